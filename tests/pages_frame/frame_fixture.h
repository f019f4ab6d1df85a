// A page style, a book, pictures in a scratch data folder and a recording canvas: what the
// frame tests draw with.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/utf.h"
#include "fonts/font_faces.h"
#include "pages/draw_context.h"
#include "pages/picture_store.h"
#include "params/layout_params.h"
#include "render/output_documents.h"
#include "render/recording_canvas.h"
#include "test_support.h"
#include "typeset/typeset_book.h"

namespace moshu::test {

inline FaceCache& FrameFaces() {
    static FaceCache cache(std::string(MOSHU_SOURCE_DIR) + "/tests/fonts/data/test-fonts.conf");
    return cache;
}

// A PNG of `width` × `height` pixels split into a left part of `left` and a right part of
// `right` (colours 0x00BBGGRR), written to `path`.
inline void WriteTwoColourPng(const std::string& path, int32_t width, int32_t height, uint32_t left,
                              uint32_t right) {
    PngWriter png(width, height);
    png.canvas().FillRect(0, 0, width / 2, height, left);
    png.canvas().FillRect(width / 2, 0, width, height, right);
    std::string error;
    ASSERT_TRUE(png.Write(path, &error)) << error;
}

struct FrameFixture {
    ScratchDir dir;
    LayoutParams params;
    TStyle style;  // the scaled drawing copy
    TypesetBook book;
    RecordingCanvas canvas;
    std::unique_ptr<PictureStore> pictures;
    double zoom = 1.0;
    bool doublePage = false;
    bool printing = false;
    int32_t hasCover = 0;
    int32_t hasBack = 0;

    // Default style of a book type; `edit` may change the unscaled style before scaling.
    template <typename Edit>
    FrameFixture(int32_t bookType, bool doubleDisplay, double z, int32_t pages, Edit edit)
        : zoom(z), doublePage(doubleDisplay) {
        ResetParams(params, bookType, doubleDisplay);
        edit(params.styles[0]);
        RecomputeStyleSizes(params.styles[0], doubleDisplay);
        RecomputeMaxima(params, doubleDisplay);
        style = ScaledCopy(params.styles[0], zoom, doubleDisplay);
        book.pages.resize(pages);
        for (int32_t i = 0; i < pages; ++i)
            book.pages[i].index = i;
        PictureFolders folders;
        folders.dataFolder = Utf8ToUtf16(dir.path());
        pictures = std::make_unique<PictureStore>(folders);
    }
    FrameFixture(int32_t bookType, bool doubleDisplay, double z = 1.0, int32_t pages = 2)
        : FrameFixture(bookType, doubleDisplay, z, pages, [](TStyle&) {}) {}

    DrawContext Context(Canvas& c) {
        return DrawContext{c,
                           FrameFaces(),
                           *pictures,
                           style,
                           *style.attached,
                           zoom,
                           doublePage,
                           printing,
                           hasCover,
                           hasBack,
                           static_cast<int32_t>(book.pages.size())};
    }
    DrawContext Context() { return Context(canvas); }

    // A picture file in a data subfolder ("grounds", "borders", "fishes", "covers", "pics").
    void AddPicture(const std::string& folder, const std::string& name, int32_t width,
                    int32_t height, uint32_t left = 0x0000ff, uint32_t right = 0xff0000) {
        const std::string sub = dir.File(folder);
        std::filesystem::create_directories(sub);
        WriteTwoColourPng(sub + "/" + name, width, height, left, right);
    }

    bool Has(const std::string& line) const {
        const auto& lines = canvas.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Index of the first line starting with `prefix`, or -1.
    int Find(const std::string& prefix) const {
        const auto& lines = canvas.lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    }
};

// "fill" line of an inclusive band.
inline std::string Band(int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                        const std::string& colour = "#000000") {
    return "fill " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1 + 1) +
           " " + std::to_string(y1 + 1) + " " + colour;
}

}  // namespace moshu::test
