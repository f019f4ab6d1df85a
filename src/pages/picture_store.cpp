/*
 * Resolves picture names to decoded images in three cached steps. First, a kind and name become a
 * path through the paths cache. Next, the opened file's id is looked up among the kept images, so
 * several names sharing one file share a single decoding. Finally, new decodings go to the front
 * of the recently-used list and Trim drops entries from its back.
 */
#include "pages/picture_store.h"

#include <cstdio>

#include "files/paths.h"
#include "files/utf.h"

namespace moshu {

const std::u16string& PictureStore::PathOf(int32_t kind, const std::u16string& name) {
    auto key = std::make_pair(kind, name);
    auto it = paths_.find(key);
    if (it == paths_.end())
        it = paths_.emplace(std::move(key), FindPicture(folders_, kind, name)).first;
    return it->second;
}

void PictureStore::Report(const std::string& line) {
    // Each distinct message is printed only the first time.
    if (reported_.insert(line).second) std::fprintf(stderr, "moshu: %s\n", line.c_str());
}

std::shared_ptr<const PictureImage> PictureStore::Get(int32_t kind, const std::u16string& name) {
    if (name.empty()) return nullptr;
    if (!IsPlainFileName(name)) {
        Report("picture name '" + Utf16ToUtf8(name) +
               "' refused: a picture is named by its file name alone");
        return nullptr;
    }
    const std::u16string& path = PathOf(kind, name);
    if (path.empty()) {
        Report("picture '" + Utf16ToUtf8(name) + "' not found");
        return nullptr;
    }
    PictureFile file;
    std::string error;
    if (!file.Open(path, &error)) {
        Report("picture '" + Utf16ToUtf8(path) + "' skipped: " + error);
        return nullptr;
    }
    if (auto found = byId_.find(file.id()); found != byId_.end()) {
        // The splice moves the entry to the front without invalidating the iterator kept in byId_.
        kept_.splice(kept_.begin(), kept_, found->second);
        return found->second->image;
    }
    // A file id that once failed to decode is refused at once, with no new attempt.
    if (failed_.count(file.id())) return nullptr;

    auto image = std::make_shared<PictureImage>();
    ++decodings_;
    if (!LoadPicture(file, *image, &error)) {
        Report("picture '" + Utf16ToUtf8(path) + "' skipped: " + error);
        failed_.insert(file.id());
        return nullptr;
    }
    kept_.push_front(Kept{file.id(), image});
    byId_[file.id()] = kept_.begin();
    bytes_ += image->bytes();
    Trim();
    return image;
}

void PictureStore::Trim() {
    // The picture just used always stays, even alone over the limit.
    while (bytes_ > maxBytes_ && kept_.size() > 1) {
        const Kept& last = kept_.back();
        bytes_ -= last.image->bytes();
        byId_.erase(last.id);
        kept_.pop_back();
    }
}

}  // namespace moshu
