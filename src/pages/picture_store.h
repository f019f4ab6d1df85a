// The pictures of one drawing session. A name is looked up once; a file is decoded once however
// many names or kinds lead to it, and again only when it has changed. The decoded pictures kept
// are bounded in bytes, the least recently used let go first. A picture that cannot be found,
// opened or decoded is reported once on stderr and then skipped by every caller.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "pictures/picture_files.h"

namespace moshu {

// How many bytes of decoded pictures a store keeps by default.
inline constexpr int64_t kPictureStoreBytes = 256LL * 1024 * 1024;

class PictureStore {
  public:
    explicit PictureStore(PictureFolders folders, int64_t maxBytes = kPictureStoreBytes)
        : folders_(std::move(folders)), maxBytes_(maxBytes) {}

    // The decoded picture of a kind and name, or null. It stays valid while the caller holds it,
    // even when the store lets it go.
    std::shared_ptr<const PictureImage> Get(int32_t kind, const std::u16string& name);

    const PictureFolders& folders() const { return folders_; }
    // The bytes of the decoded pictures kept, and how many files were decoded so far.
    int64_t bytes() const { return bytes_; }
    int64_t decodings() const { return decodings_; }

  private:
    struct Kept {
        PictureFileId id;
        std::shared_ptr<const PictureImage> image;
    };
    const std::u16string& PathOf(int32_t kind, const std::u16string& name);
    void Report(const std::string& line);
    void Trim();

    PictureFolders folders_;
    int64_t maxBytes_;
    int64_t bytes_ = 0;
    int64_t decodings_ = 0;
    std::map<std::pair<int32_t, std::u16string>, std::u16string> paths_;
    std::list<Kept> kept_;  // the most recently used first
    std::map<PictureFileId, std::list<Kept>::iterator> byId_;
    std::set<PictureFileId> failed_;
    std::set<std::string> reported_;
};

}  // namespace moshu
