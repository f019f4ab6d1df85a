#include "pages/source_hits.h"

#include <algorithm>
#include <cmath>

#include "markup/char_classes.h"
#include "typeset/source_spans.h"

namespace moshu {

void SourceHitCanvas::onDrawChar(const SystemFont& font, uint32_t /*color*/,
                                 uint32_t /*glyphIndex*/, std::u16string_view shown,
                                 std::u16string_view written, int32_t x, int32_t y) {
    // Decorations (side lines, reading marks, circle-dot marks) stand for no text.
    if (!entry_ || written.empty() || shown.empty()) return;
    const double w = std::max(font.emWidth, static_cast<double>(font.metrics.cw));
    const double h = std::max(font.emHeight, static_cast<double>(font.metrics.textHeight));
    const int64_t right = static_cast<int64_t>(x) + std::max<int64_t>(1, std::llround(w));
    const int64_t bottom = static_cast<int64_t>(y) + std::max<int64_t>(1, std::llround(h));
    drawn_.push_back(Drawn{Rect{x, y, static_cast<int32_t>(std::min<int64_t>(right, INT32_MAX)),
                                static_cast<int32_t>(std::min<int64_t>(bottom, INT32_MAX))},
                           std::u16string(shown), std::u16string(written)});
}

void SourceHitCanvas::onStretchPicture(const PictureImage& /*picture*/, const Rect& /*source*/,
                                       int32_t x, int32_t y, int32_t width, int32_t height,
                                       RasterOp /*op*/) {
    // In a column, a picture is a picture character: "<" stands for its "<TZ…>" unit.
    if (!entry_ || width == 0 || height <= 0) return;
    const int32_t left = width < 0 ? x + width : x;
    const int32_t right = width < 0 ? x : x + width;
    drawn_.push_back(Drawn{Rect{left, y, right, y + height}, u"<", u"<"});
}

void SourceHitCanvas::onBeginSourceColumn(const ColumnEntry* entry) {
    Flush();
    entry_ = entry;
}

void SourceHitCanvas::Flush() {
    if (!entry_ || drawn_.empty()) {
        drawn_.clear();
        return;
    }
    // The plain units of the column, each with its ordinal.
    std::u16string units;
    ForEachPlainUnit(entry_->text,
                     [&](std::size_t i, int32_t) { units.push_back(entry_->text[i]); });
    const std::u16string_view all = units;
    std::size_t cursor = 0;
    for (const Drawn& d : drawn_) {
        // The character drawn is the column's, or (a mark the drawing turned into another
        // form) the one it stands for.
        std::size_t at = all.find(d.shown, cursor);
        std::size_t length = d.shown.size();
        if (at == std::u16string_view::npos && !d.written.empty()) {
            const char16_t last = d.written.back();
            for (std::size_t k = cursor; k < all.size(); ++k) {
                if (all[k] == last || all[k] == VerticalForm(last)) {
                    at = k;
                    length = 1;
                    break;
                }
            }
        }
        if (at == std::u16string_view::npos) continue;
        cursor = at + length;
        const int32_t source = SourceOfPlainUnit(*entry_, static_cast<int32_t>(at));
        // A character of two units has both from consecutive places of the text.
        const int32_t units =
            length == 2 && SourceOfPlainUnit(*entry_, static_cast<int32_t>(at) + 1) == source + 1
                ? 2
                : 1;
        if (source >= 0) hits_.push_back(GlyphSource{d.cell, source, units});
    }
    drawn_.clear();
}

}  // namespace moshu
