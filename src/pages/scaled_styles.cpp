/*
 * Keeps scaled copies of styles in a map keyed by the source style's address, the frame's address
 * (null for page styles), the zoom and the double-page flag, so Style and Cover return the kept
 * copy when one exists and otherwise build it through Make. Make records each new zoom and scales
 * the attached sets through ScaledAttached, which keys them by source pointer and zoom so that
 * styles sharing a set share one scaled set. A returned reference lasts until Clear runs,
 * including the Clear that Make itself triggers on a zoom past the limit.
 */
#include "pages/scaled_styles.h"

#include <algorithm>
#include <utility>

namespace moshu {

const TStyle& ScaledStyles::Style(const TStyle& style,
                                  const std::shared_ptr<TAttachedPara>& attached, double zoom,
                                  bool doublePage) {
    const Key key{&style, nullptr, zoom, doublePage};
    if (auto it = styles_.find(key); it != styles_.end()) return *it->second;
    return Make(key, style, attached, zoom, doublePage);
}

const TStyle& ScaledStyles::Cover(const TStyleBase& cover, const TStyle* frame,
                                  const std::shared_ptr<TAttachedPara>& attached, double zoom,
                                  bool doublePage) {
    const Key key{&cover, frame, zoom, doublePage};
    if (auto it = styles_.find(key); it != styles_.end()) return *it->second;
    TStyle style;
    if (frame) style = *frame;
    // Only the base part is overwritten: the frame's other fields stay, while the cover's own base
    // fields replace the frame's.
    static_cast<TStyleBase&>(style) = cover;
    return Make(key, std::move(style), attached, zoom, doublePage);
}

const TStyle& ScaledStyles::Make(const Key& key, TStyle style,
                                 const std::shared_ptr<TAttachedPara>& attached, double zoom,
                                 bool doublePage) {
    if (std::find(zooms_.begin(), zooms_.end(), zoom) == zooms_.end()) {
        // A fifth distinct zoom empties all three maps before it is recorded.
        if (zooms_.size() >= kMaxZooms) Clear();
        zooms_.push_back(zoom);
    }
    // The copy is made without its attached sets, which are scaled once for all styles.
    std::shared_ptr<TAttachedPara> source = style.attached ? style.attached : attached;
    // The set is cleared before scaling so that ScaledCopy does not scale it once per style; it is
    // filled in on the result afterwards.
    style.attached = nullptr;
    auto scaled = std::make_unique<TStyle>(ScaledCopy(style, zoom, doublePage));
    // With no set from either the style or the caller, an empty set is given, so the copy's
    // attached is never null.
    scaled->attached = source ? ScaledAttached(source, zoom) : std::make_shared<TAttachedPara>();
    return *styles_.emplace(key, std::move(scaled)).first->second;
}

std::shared_ptr<TAttachedPara> ScaledStyles::ScaledAttached(
    const std::shared_ptr<TAttachedPara>& source, double zoom) {
    // try_emplace adds an empty entry only on the first request for this source and zoom, and only
    // then is the set scaled.
    auto [it, added] = attached_.try_emplace({source.get(), zoom});
    if (added) it->second = std::make_shared<TAttachedPara>(source->Scaled(zoom));
    return it->second;
}

void ScaledStyles::Clear() {
    styles_.clear();
    attached_.clear();
    zooms_.clear();
}

}  // namespace moshu
