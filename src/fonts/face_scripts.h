// The scripts an installed face covers, as the character-set codes a font chooser lists: asked
// of fontconfig through the languages the face's files cover.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace moshu {

// The character sets the faces of family `face` cover: East Asian ones first (the native
// script of a CJK face leads), then Western and the others. Empty for a face not installed.
std::vector<int32_t> InstalledFaceCharsets(std::u16string_view face);

}  // namespace moshu
