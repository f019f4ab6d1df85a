// The scripts of an installed face, from fontconfig's language coverage: a CJK face lists its
// Chinese scripts first, a Latin face starts with ANSI, and a face that is not installed has
// none.
#include "fonts/face_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace moshu {
namespace {

bool Has(const std::vector<int32_t>& charsets, int32_t charset) {
    return std::find(charsets.begin(), charsets.end(), charset) != charsets.end();
}

TEST(FaceScripts, FromTheLanguagesTheFaceCovers) {
    const std::vector<int32_t> cjk = InstalledFaceCharsets(u"Noto Serif CJK SC");
    ASSERT_FALSE(cjk.empty());
    EXPECT_EQ(cjk.front(), 134);  // GB2312
    EXPECT_TRUE(Has(cjk, 0));

    const std::vector<int32_t> latin = InstalledFaceCharsets(u"DejaVu Sans");
    if (!latin.empty()) {
        EXPECT_EQ(latin.front(), 0);
        EXPECT_FALSE(Has(latin, 134));
    }

    EXPECT_TRUE(InstalledFaceCharsets(u"No Such Face 0815").empty());
    EXPECT_TRUE(InstalledFaceCharsets(u"").empty());
}

}  // namespace
}  // namespace moshu
