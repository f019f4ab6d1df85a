// The drawing copies of a parameter set's styles: each style scaled to a zoom once, on first
// use, and kept until the set changes. A book that switches styles page after page then
// draws every page from a copy made once, and the attached sets, which all styles of a set
// share and which may be long, are scaled once per zoom, not once per style.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "params/layout_params.h"

namespace moshu {

class ScaledStyles {
  public:
    // The copies made for this many zooms are kept; a further zoom starts afresh.
    static constexpr std::size_t kMaxZooms = 4;

    // The scaled copy of a page style. Its attached sets are the scaled `attached` when the
    // style has none of its own.
    const TStyle& Style(const TStyle& style, const std::shared_ptr<TAttachedPara>& attached,
                        double zoom, bool doublePage);
    // The scaled copy of a cover or back-cover style, drawn in the frame of `frame` (the
    // first page style; null: a default frame) with the cover's own boxes and page size.
    const TStyle& Cover(const TStyleBase& cover, const TStyle* frame,
                        const std::shared_ptr<TAttachedPara>& attached, double zoom,
                        bool doublePage);

    // Forgets every copy: call whenever the set or any of its styles changes.
    void Clear();
    std::size_t size() const { return styles_.size(); }

  private:
    using Key = std::tuple<const void*, const void*, double, bool>;
    const TStyle& Make(const Key& key, TStyle style, const std::shared_ptr<TAttachedPara>& attached,
                       double zoom, bool doublePage);
    std::shared_ptr<TAttachedPara> ScaledAttached(const std::shared_ptr<TAttachedPara>& source,
                                                  double zoom);

    std::map<Key, std::unique_ptr<TStyle>> styles_;
    std::map<std::pair<const TAttachedPara*, double>, std::shared_ptr<TAttachedPara>> attached_;
    std::vector<double> zooms_;
};

}  // namespace moshu
