// The program state's initial values, the box entries and the clamping of stored values.
#include "shell/program_state.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

TEST(ProgramState, BoxesAndStoredValues) {
    EXPECT_EQ(kZoomBoxEntries.front(), u"25%");
    EXPECT_EQ(kZoomBoxEntries[kDefaultZoomIndex], u"100%");
    EXPECT_EQ(kZoomBoxEntries.back(), u"適合頁面");
    EXPECT_EQ(kBookTypeBoxEntries[BOOK_JUAN_ZHOU], u"卷軸裝");
    // Stored zoom indexes are clamped into the box: 12 comes back as 9, and any negative value,
    // even INT64_MIN, comes back as 0, so a damaged setting still selects an entry.
    EXPECT_EQ(ClampZoomIndex(12), 9);
    EXPECT_EQ(ClampZoomIndex(-1), 0);
    EXPECT_EQ(ClampZoomIndex(INT64_MIN), 0);
    // A theme value is kept only when it is valid; 209 and a value beyond 32 bits both fall back
    // to kDefaultTheme.
    EXPECT_EQ(ValidTheme(217), 217);
    EXPECT_EQ(ValidTheme(209), kDefaultTheme);
    EXPECT_EQ(ValidTheme(1LL << 40), kDefaultTheme);

    const ProgramState initial;
    EXPECT_TRUE(initial.doublePage);
    EXPECT_EQ(initial.currentView, -1);
    EXPECT_EQ(initial.printMargins, (PrintMargins{200, 200, 200, 200}));
    EXPECT_EQ(initial.printOrientation, kPrintLandscape);
    EXPECT_FALSE(initial.ready());
}

}  // namespace
}  // namespace moshu
