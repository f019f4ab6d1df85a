// Helpers of the drawing tests: small pictures made in memory and fonts from the pinned
// font folders.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "fonts/font_faces.h"
#include "fonts/system_font.h"
#include "pictures/picture_files.h"

namespace moshu::test {

inline constexpr uint32_t kWhite = 0xffffff;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kRed = 0x0000ff;  // 0x00BBGGRR
inline constexpr uint32_t kGreen = 0x00ff00;
inline constexpr uint32_t kBlue = 0xff0000;

// An opaque picture of one row per line of colours (0x00BBGGRR), as a decoder leaves it.
inline PictureImage MakePicture(std::initializer_list<std::initializer_list<uint32_t>> rows,
                                const std::u16string& path = u"/pics/test.png") {
    PictureImage p;
    p.height = static_cast<int32_t>(rows.size());
    for (const auto& row : rows) {
        p.width = static_cast<int32_t>(row.size());
        for (uint32_t c : row) {
            p.argb.push_back(0xff000000u | ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff));
        }
    }
    p.path = path;
    p.fileType = PICTURE_TYPE_PNG;
    return p;
}

inline std::string TestFontsConf() {
    return std::string(MOSHU_SOURCE_DIR) + "/tests/render/data/test-fonts.conf";
}

// A font of `family` at an em of `px` pixels, TYPE as in the parameters.
inline SystemFont FontOf(FaceCache& cache, const std::u16string& family, int32_t px,
                         int32_t type = NORMAL) {
    TFontPara para;
    para.NAME = family;
    para.SIZE = px * 100;
    para.TYPE = type;
    return MakeSystemFont(cache, para);
}

}  // namespace moshu::test
