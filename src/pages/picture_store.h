// The pictures of one drawing session, each found and decoded at most once. A picture that
// cannot be found or decoded is reported once on stderr and then skipped by every caller.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "pictures/picture_files.h"

namespace moshu {

class PictureStore {
  public:
    explicit PictureStore(PictureFolders folders) : folders_(std::move(folders)) {}

    // The decoded picture of a kind and name, or null.
    const PictureImage* Get(int32_t kind, const std::u16string& name);

    const PictureFolders& folders() const { return folders_; }

  private:
    PictureFolders folders_;
    std::map<std::pair<int32_t, std::u16string>, std::unique_ptr<PictureImage>> loaded_;
};

}  // namespace moshu
