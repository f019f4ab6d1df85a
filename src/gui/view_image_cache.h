// The drawn images of views, kept by view, zoom and device pixel ratio, within a budget of
// bytes: the images used longest ago go first.
#pragma once

#include <QImage>
#include <cstdint>
#include <list>
#include <map>
#include <tuple>

namespace moshu {

struct ViewImageKey {
    int32_t view = 0;
    double zoom = 1.0;
    double devicePixelRatio = 1.0;

    bool operator<(const ViewImageKey& o) const {
        return std::tie(view, zoom, devicePixelRatio) <
               std::tie(o.view, o.zoom, o.devicePixelRatio);
    }
};

class ViewImageCache {
  public:
    explicit ViewImageCache(int64_t budgetBytes = int64_t{256} << 20) : budget_(budgetBytes) {}

    // A new budget, applied at the next insertion. The page view raises it to hold twice what
    // the screen shows, so the views on screen never push each other out (and are drawn
    // again, for ever) at a high zoom.
    void SetBudget(int64_t budgetBytes) { budget_ = budgetBytes; }
    int64_t budget() const { return budget_; }

    // The image, or a null image when it is not here. A found image becomes the newest.
    QImage Find(const ViewImageKey& key);
    bool Contains(const ViewImageKey& key) const { return entries_.count(key) != 0; }
    // Keeps the image (a null image marks a view that cannot be drawn, so it is not asked
    // for again) and drops the oldest images beyond the budget; the newest always stays.
    void Insert(const ViewImageKey& key, const QImage& image);
    void Clear();

    int64_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        QImage image;
        std::list<ViewImageKey>::iterator age;
    };
    void Remove(std::map<ViewImageKey, Entry>::iterator it);

    int64_t budget_;
    int64_t bytes_ = 0;
    std::map<ViewImageKey, Entry> entries_;
    std::list<ViewImageKey> ages_;  // newest first
};

}  // namespace moshu
