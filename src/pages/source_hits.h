// The characters of a drawn view with where they came from in the text: a canvas that draws
// nothing and keeps, for every glyph of a typeset column, its cell and the source of the
// column's character it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/canvas.h"
#include "typeset/typeset_book.h"

namespace moshu {

struct GlyphSource {
    Rect cell;           // device pixels of the canvas
    int32_t source = 0;  // offset in the full text
    int32_t length = 1;  // its units there (2 for a surrogate pair)
};

class SourceHitCanvas final : public NullCanvas {
  public:
    // The glyphs with a source, in drawing order.
    const std::vector<GlyphSource>& hits() {
        Flush();
        return hits_;
    }

  protected:
    void onStretchPicture(const PictureImage& picture, const Rect& source, int32_t x, int32_t y,
                          int32_t width, int32_t height, RasterOp op) override;
    void onDrawChar(const SystemFont& font, uint32_t color, uint32_t glyphIndex,
                    std::u16string_view shown, std::u16string_view written, int32_t x,
                    int32_t y) override;
    void onBeginSourceColumn(const ColumnEntry* entry) override;

  private:
    // Pairs the glyphs drawn for the current column with its plain units, in order.
    void Flush();

    struct Drawn {
        Rect cell;
        std::u16string shown;
        std::u16string written;
    };
    const ColumnEntry* entry_ = nullptr;
    std::vector<Drawn> drawn_;
    std::vector<GlyphSource> hits_;
};

}  // namespace moshu
