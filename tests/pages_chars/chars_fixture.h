// What the character-drawing tests share: a style, attached sets, a recording canvas, pinned
// fonts, a scratch folder for pictures, and the glyphs of a log read back as numbers.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/utf.h"
#include "fonts/pinned_fonts.h"
#include "pages/draw_context.h"
#include "pages/page_geometry.h"
#include "pages/picture_store.h"
#include "params/layout_params.h"
#include "render/recording_canvas.h"
#include "test_support.h"

namespace moshu::test {

// Width is set equal to the height, so each font built here has square glyph cells, and it is
// centred in its column.
inline TFontPara Font(const char* name, int32_t size, int32_t wordHeight, uint32_t color = 0) {
    TFontPara f;
    f.NAME = U16(name);
    f.SIZE = size;
    f.WORD_HEIGHT = wordHeight;
    f.WORD_WIDTH = wordHeight;
    f.COLOR = color;
    f.ALIGN = ALIGN_MID;
    return f;
}

// A box of ten columns 50 pixels apart: boundary i at x = 599 − 50 i, top 50; the last
// boundary closes column 9 at 98.
inline BoxGeometry TenColumns() {
    BoxGeometry g;
    g.box = PixelBox{100, 50, 599, 549};
    for (int i = 0; i < 10; ++i)
        g.boundaries.push_back(ColumnBoundary{599 - 50 * i, 50});
    g.boundaries.push_back(ColumnBoundary{98, 50});
    // One gap list per boundary, eleven in all, so a picture drawn into the box can record where
    // it interrupts each column rule.
    g.gaps.resize(g.boundaries.size());
    g.present = true;
    return g;
}

inline void SavePng(const std::string& path, int w, int h) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);
    // The fill value is RGBA, so the image is opaque black.
    gdk_pixbuf_fill(pixbuf, 0x000000ff);
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);
}

struct CharsFixture {
    // Members are built in declaration order, not initializer order: dir exists before pictures
    // reads its path, and ctx binds references to canvas, pictures, style and attached, all
    // declared before it, so the fields must not be reordered.
    explicit CharsFixture(double zoom = 1.0, FaceCache& faces = SharedFaces())
        : style(MakeStyle()),
          pictures(PictureFolders{u"", U16(dir.path()), u""}),
          ctx{canvas, faces, pictures, style, attached, zoom} {}

    // Starts from the reset parameters of the first style and overrides the text box: ten columns
    // of ten cells, each 5000 high and 4900 wide, which draw as 50 and 49 pixels at zoom 1.
    static TStyle MakeStyle() {
        LayoutParams set;
        ResetParams(set, BOOK_XIAN_ZHUANG);
        TStyle s = set.styles[0];
        TBoxPara& b = s.textBox;
        b.LINES = 10;
        b.TEXT_PER_LINE = 10;
        b.charHeight = 5000;
        b.columnWidth = 4900;
        b.SPLIT_LINE_WIDTH = 100;
        b.TOP_SPACE = 0;
        b.TEXT_FONT = Font("宋体", 3000, 4000);
        b.ZHU_FONT = Font("宋体", 2000, 2000);
        s.IN_LINE_WIDTH_V = 100;
        s.punctuation = TBiaoDianPara{};
        return s;
    }

    const TFontPara& textFont() const { return style.textBox.TEXT_FONT; }
    const TFontPara& noteFont() const { return style.textBox.ZHU_FONT; }

    ScratchDir dir;
    TStyle style;
    TAttachedPara attached;
    RecordingCanvas canvas;
    PictureStore pictures;
    DrawContext ctx;
};

// One "char" line of a recording.
struct Glyph {
    std::string cp;  // "U+4E4B"
    std::string face;
    std::string em;  // "30x30"
    int x = 0;
    int y = 0;
    std::string color;  // "#rrggbb"
};

inline std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return {};
    // Skips the leading space, the key and the "=": for "char U+7532 x=551 y=60" and key "x" it
    // returns "551"; with no later space the npos length takes the rest of the line.
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

inline std::vector<Glyph> Glyphs(const RecordingCanvas& canvas) {
    std::vector<Glyph> out;
    for (const std::string& line : canvas.lines()) {
        // Only "char " lines are glyphs; std::stoi throws if such a line lacks its x or y field.
        if (line.rfind("char ", 0) != 0) continue;
        Glyph g;
        g.cp = line.substr(5, line.find(' ', 5) - 5);
        g.face = Field(line, "face");
        g.em = Field(line, "em");
        g.x = std::stoi(Field(line, "x"));
        g.y = std::stoi(Field(line, "y"));
        g.color = Field(line, "color");
        out.push_back(g);
    }
    return out;
}

// The lines of a recording that start with `kind` ("polyline", "stretch"...).
inline std::vector<std::string> LinesOf(const RecordingCanvas& canvas, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : canvas.lines())
        if (line.rfind(kind + " ", 0) == 0) out.push_back(line);
    return out;
}

inline std::string Cps(const std::vector<Glyph>& glyphs) {
    std::string s;
    for (const Glyph& g : glyphs)
        s += (s.empty() ? "" : " ") + g.cp;
    return s;
}

}  // namespace moshu::test
