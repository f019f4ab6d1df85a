// The fonts every font test sees: a fontconfig file of our own listing only the installed
// font packages, plus the shipped moshu-fonts.conf.
#pragma once

#include <string>

#include "fonts/font_faces.h"

namespace moshu::test {

inline std::string PinnedFontConfig() {
    return std::string(MOSHU_SOURCE_DIR) + "/tests/fonts/data/test-fonts.conf";
}

// One cache for the tests that only read from it (opening the CJK collections is the slow
// part); tests that count reports make their own.
inline FaceCache& SharedFaces() {
    static FaceCache cache(PinnedFontConfig());
    return cache;
}

}  // namespace moshu::test
