// Helpers of the picture, band and table tests: a box of round numbers (columns of pitch 5000,
// cells of 1000), a folder of small pictures written by the test, and runs that look there.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/utf.h"
#include "test_support.h"
#include "typeset/typeset_fixture.h"

namespace moshu::test {

inline constexpr int32_t kPitch = 5000;  // column pitch of RoundParams
inline constexpr int32_t kCell = 1000;   // cell height of RoundParams

// Ten columns of pitch 5000 (width 4900 and a rule of 100), twenty cells of 1000, no space
// above or below the text.
inline LayoutParams RoundParams() {
    LayoutParams params = DefaultParams();
    TBoxPara& box = params.styles[0].textBox;
    box.LINES = 10;
    box.SPLIT_LINE_WIDTH = 100;
    box.BOX_WIDTH = 49900;
    box.TOP_SPACE = 0;
    box.BOTTOM_SPACE = 0;
    box.BOX_HEIGHT = 20000;
    SetCellsPerColumn(box, 20);
    return params;
}

// A folder of pictures for one test; runs with it as the text's folder.
class PictureFolder {
  public:
    PictureFolder() { options.pictureFolders.textFolder = U16(dir.path()); }

    // A w × h PNG named name + ".png".
    void Png(const std::string& name, int w, int h) {
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);
        gdk_pixbuf_fill(pixbuf, 0x336699ff);
        ASSERT_TRUE(
            gdk_pixbuf_save(pixbuf, dir.File(name + ".png").c_str(), "png", nullptr, nullptr));
        g_object_unref(pixbuf);
    }
    void Bytes(const std::string& file, const std::string& bytes) {
        WriteBytes(dir.File(file), bytes);
    }
    TypesetBook Run(LayoutParams& params, const std::vector<std::string>& lines) const {
        return RunText(params, lines, options);
    }

    ScratchDir dir;
    TypesetOptions options;
};

// The chinese characters of a column, tags left out.
inline std::u16string Plain(const std::u16string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'<') {
            const std::size_t gt = text.find(u'>', i);
            if (gt != std::u16string::npos) {
                i = gt;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Every character the text boxes hold, in runs, side runs and table blocks.
inline std::size_t CountChars(const TypesetBook& book, char16_t ch) {
    std::size_t n = 0;
    auto count = [&](const BoxContent& box) {
        for (const ColumnRun& r : box.runs)
            for (const ColumnEntry& e : r.columns)
                for (char16_t c : Plain(e.text))
                    n += c == ch;
    };
    for (const TypesetPage& page : book.pages) {
        count(page.textBox);
        for (const TableBlock& block : page.textBox.tables)
            for (const BoxContent& band : block.bands)
                count(band);
    }
    return n;
}

}  // namespace moshu::test
