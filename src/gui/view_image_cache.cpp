/*
 * Pairs a map of images with a list of their keys, newest first; each entry stores its own list
 * iterator, so a hit moves it to the front and a removal unlinks it without searching the list.
 */
#include "gui/view_image_cache.h"

namespace moshu {

QImage ViewImageCache::Find(const ViewImageKey& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return QImage();
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return it->second.image;
}

void ViewImageCache::Insert(const ViewImageKey& key, const QImage& image) {
    // Removing an existing entry first keeps bytes_ equal to the sum of the stored images.
    if (auto it = entries_.find(key); it != entries_.end()) Remove(it);
    ages_.push_front(key);
    entries_[key] = Entry{image, ages_.begin()};
    bytes_ += image.sizeInBytes();
    // Even when the newest image alone exceeds the budget, the size check keeps it.
    while (bytes_ > budget_ && ages_.size() > 1)
        Remove(entries_.find(ages_.back()));
}

void ViewImageCache::Clear() {
    entries_.clear();
    ages_.clear();
    bytes_ = 0;
}

void ViewImageCache::Remove(std::map<ViewImageKey, Entry>::iterator it) {
    bytes_ -= it->second.image.sizeInBytes();
    ages_.erase(it->second.age);
    entries_.erase(it);
}

}  // namespace moshu
