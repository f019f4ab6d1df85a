#include "pages/picture_store.h"

#include <cstdio>

#include "files/utf.h"

namespace moshu {

const PictureImage* PictureStore::Get(int32_t kind, const std::u16string& name) {
    if (name.empty()) return nullptr;
    auto key = std::make_pair(kind, name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();

    std::u16string path = FindPicture(folders_, kind, name);
    auto image = std::make_unique<PictureImage>();
    std::string error;
    if (path.empty()) {
        std::fprintf(stderr, "moshu: picture '%s' not found\n", Utf16ToUtf8(name).c_str());
        image.reset();
    } else if (!LoadPicture(path, *image, &error)) {
        std::fprintf(stderr, "moshu: picture '%s' skipped: %s\n", Utf16ToUtf8(path).c_str(),
                     error.c_str());
        image.reset();
    }
    const PictureImage* result = image.get();
    loaded_.emplace(std::move(key), std::move(image));
    return result;
}

}  // namespace moshu
