// Between the text and the drawn pages: which character of the text a point of a view shows,
// and in which view and where the character from a position of the text is drawn. Both draw
// one view on a canvas that only keeps the cells of the glyphs and their sources, so the
// answer is where the page view shows the character, at any zoom.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "fonts/font_faces.h"
#include "pages/source_hits.h"
#include "shell/book_render.h"
#include "shell/document.h"

namespace moshu {

struct SourcePlace {
    int32_t view = -1;
    Rect cell;            // in the view's image at the zoom asked for
    int32_t source = -1;  // the offset of the character found
};

class SourceLookup {
  public:
    // Reads `document`, which must outlive the lookup and not change while it lives (a new
    // typesetting run makes a new lookup); draws with `faces`.
    SourceLookup(const Document& document, FaceCache& faces);

    // The source of the character whose cell holds `point` (pixels of the view's image at
    // `zoom`), or of the nearest one when the point falls in the gap beside a cell; -1 when no
    // character with a source is there.
    int64_t SourceAt(int32_t view, double zoom, Point point);
    // The character from `offset` of the full text (either unit of a surrogate pair), or,
    // when none is drawn from it (a tag,
    // a line feed, a note left out), the first drawn after it (the last one when none
    // follows). Nothing when the book draws no character with a source.
    std::optional<SourcePlace> Locate(int64_t offset, double zoom);

    // The glyphs of a view with their sources (the last view asked for is kept).
    const std::vector<GlyphSource>& HitsOfView(int32_t view, double zoom);
    int32_t ViewOfPage(int32_t page) const;

  private:
    struct PageSources {
        int32_t lowest = -1;  // -1: the page has no character with a source
        int32_t highest = -1;
    };

    const Document& document_;
    BookRenderer renderer_;
    std::vector<PageSources> pages_;
    int32_t cachedView_ = -1;
    double cachedZoom_ = 0;
    std::vector<GlyphSource> cached_;
};

}  // namespace moshu
