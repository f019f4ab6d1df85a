/*
 * Maps between offsets in the text and the glyph cells drawn in page views. The constructor
 * records, for each page, the lowest and highest source offsets its text and head boxes reach.
 * Locate uses these ranges to pick candidate pages and then searches the glyphs of each page's
 * view. SourceAt and Locate both go through HitsOfView, which draws one view on a SourceHitCanvas
 * and keeps the result only for the last view and zoom, so asking for two views in turn redraws
 * each one.
 */
#include "shell/source_lookup.h"

#include <algorithm>
#include <limits>

#include "typeset/source_spans.h"

namespace moshu {

namespace {

// lowest starts at -1, meaning none yet, so the first extent replaces it; entries without a source
// extent are skipped.
void TakeRuns(const std::vector<ColumnRun>& runs, int32_t& lowest, int32_t& highest) {
    for (const ColumnRun& run : runs) {
        for (const ColumnEntry& entry : run.columns) {
            int32_t low = 0;
            int32_t high = 0;
            if (!SourceExtent(entry, low, high)) continue;
            lowest = lowest < 0 ? low : std::min(lowest, low);
            highest = std::max(highest, high);
        }
    }
}

// Table bands are boxes themselves, so nested tables are walked recursively.
void TakeBox(const BoxContent& box, int32_t& lowest, int32_t& highest) {
    TakeRuns(box.runs, lowest, highest);
    TakeRuns(box.sideRuns, lowest, highest);
    for (const TableBlock& block : box.tables) {
        for (const BoxContent& band : block.bands)
            TakeBox(band, lowest, highest);
    }
}

// Half-open: a point on the right or bottom edge is outside, which matches the +1 in Distance2.
bool Contains(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Squared distance from a point to a rectangle (0 inside).
int64_t Distance2(const Rect& r, Point p) {
    // A point at x == right is one pixel outside, so dx is 1 there; for left 10, right 20 and x
    // 25, dx is 6.
    const int64_t dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
    const int64_t dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

}  // namespace

SourceLookup::SourceLookup(const Document& document, FaceCache& faces)
    : document_(document), renderer_(document, faces) {
    // One range per page, in page order; a page whose boxes hold no sources keeps -1.
    pages_.resize(document.book.pages.size());
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const TypesetPage& page = document.book.pages[i];
        TakeBox(page.textBox, pages_[i].lowest, pages_[i].highest);
        TakeBox(page.headBox, pages_[i].lowest, pages_[i].highest);
    }
}

int32_t SourceLookup::ViewOfPage(int32_t page) const {
    const PageComposition& c = document_.composition;
    for (int32_t v = 0; v < c.ViewCount(); ++v) {
        const ViewPages pages = c.PagesOfView(v);
        // The first view showing the page on either side wins; -1 when no view shows it.
        if (pages.RightPage == page || pages.LeftPage == page) return v;
    }
    return -1;
}

const std::vector<GlyphSource>& SourceLookup::HitsOfView(int32_t view, double zoom) {
    // Zoom is compared exactly, so any other double redraws. The returned reference is valid only
    // until a call asks for another view or zoom.
    if (view == cachedView_ && zoom == cachedZoom_) return cached_;
    cached_.clear();
    cachedView_ = view;
    cachedZoom_ = zoom;
    // An out-of-range view is cached as an empty result, so asking again returns it at once.
    if (view < 0 || view >= renderer_.ViewCount()) return cached_;
    SourceHitCanvas canvas;
    renderer_.DrawViewOn(canvas, view, zoom);
    cached_ = canvas.hits();
    return cached_;
}

int64_t SourceLookup::SourceAt(int32_t view, double zoom, Point point) {
    const std::vector<GlyphSource>& hits = HitsOfView(view, zoom);
    const GlyphSource* nearest = nullptr;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const GlyphSource& hit : hits) {
        // The first cell that holds the point wins without looking further.
        if (Contains(hit.cell, point)) return hit.source;
        const int64_t d = Distance2(hit.cell, point);
        if (d < best) {
            best = d;
            nearest = &hit;
        }
    }
    // Beside a cell: within half its smaller side (the gaps between characters and columns).
    if (nearest) {
        const int64_t half = std::min(nearest->cell.right - nearest->cell.left,
                                      nearest->cell.bottom - nearest->cell.top) /
                             2;
        // For a 20 × 30 cell, half is 10, so a squared distance up to 100 is accepted; a point 11
        // pixels to the side, 121, is not.
        if (best <= half * half) return nearest->source;
    }
    return -1;
}

std::optional<SourcePlace> SourceLookup::Locate(int64_t offset, double zoom) {
    // The pages whose characters reach around the offset, in page order; then the first page
    // after it, or the last page with characters.
    std::vector<int32_t> candidates;
    int32_t after = -1;
    int32_t lastWithSources = -1;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const PageSources& p = pages_[i];
        // Pages without sources are neither candidates nor the last page with sources.
        if (p.lowest < 0) continue;
        lastWithSources = static_cast<int32_t>(i);
        if (p.lowest <= offset && offset <= p.highest) {
            candidates.push_back(static_cast<int32_t>(i));
        } else if (p.lowest > offset &&
                   (after < 0 || p.lowest < pages_[static_cast<std::size_t>(after)].lowest)) {
            after = static_cast<int32_t>(i);
        }
    }
    if (after >= 0) candidates.push_back(after);
    if (candidates.empty() && lastWithSources >= 0) candidates.push_back(lastWithSources);

    std::optional<SourcePlace> fallback;
    int32_t lastView = -1;
    for (const int32_t page : candidates) {
        const int32_t view = ViewOfPage(page);
        // Consecutive candidates in the same view, such as two pages of one spread, search that
        // view only once.
        if (view < 0 || view == lastView) continue;
        lastView = view;
        const GlyphSource* exact = nullptr;
        const GlyphSource* next = nullptr;
        const GlyphSource* previous = nullptr;
        for (const GlyphSource& hit : HitsOfView(view, zoom)) {
            // A glyph covers length units from its source, so with length 2 either unit of a
            // surrogate pair matches.
            if (hit.source <= offset && offset < int64_t{hit.source} + hit.length) {
                exact = &hit;
                break;
            }
            // Without an exact match, the closest glyph after the offset and the closest before it
            // are tracked.
            if (hit.source > offset && (!next || hit.source < next->source)) next = &hit;
            if (hit.source < offset && (!previous || hit.source > previous->source))
                previous = &hit;
        }
        if (exact) return SourcePlace{view, exact->cell, exact->source};
        const GlyphSource* near = next ? next : previous;
        // The fallback comes from the first view that had any glyph and prefers the next glyph
        // over the previous one; an exact hit in a later view still wins.
        if (near && !fallback) fallback = SourcePlace{view, near->cell, near->source};
    }
    // Empty when no candidate view held any glyph.
    return fallback;
}

}  // namespace moshu
