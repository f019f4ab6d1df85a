// Rounding to pixels, page sizes of a style and the maxima of a set.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "params/layout_params.h"

namespace moshu {
namespace {

// The int32 extremes used to check that rounding and sizing neither overflow nor wrap.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(RoundToPixels, TruncatesAfterAddingAHalf) {
    struct Case {
        int32_t v, pixels;
    };
    // RoundToPixels adds 50 and divides by 100, truncating toward zero. So negatives round toward
    // zero too (-50 and -51 give 0, -166 gives -1). kMax gives 21474836 without overflowing, and
    // kMin gives (kMin + 50) / 100 = -21474835.
    const Case cases[] = {
        {149, 1},     {150, 2}, {0, 0},        {49, 0},          {50, 1},
        {-49, 0},     {-50, 0}, {-51, 0},      {-150, -1},       {-166, -1},
        {64996, 650}, {4, 0},   {99990, 1000}, {kMax, 21474836}, {kMin, -21474835},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(RoundToPixels(c.v), c.pixels);
    }
}

// Every term of the formulas has its own value, chosen so that a swapped or missing term,
// or M / 2 in place of (M + 1) / 2, changes the result.
TStyle DistinctStyle(int32_t bookType) {
    TStyle s;
    s.BOOK_TYPE = bookType;
    // Each value is in hundredths of a pixel, and the trailing comment gives its rounded pixel
    // value r. Every term is rounded on its own before the sum is scaled back by 100.
    s.banXin.MID_WIDTH = 2899;          // r = 29; r((M + 1) / 2) = r(1450) = 15
    s.IN_LINE_WIDTH_V = 300;            // 3
    s.SPACE_LEFT_RIGHT = 700;           // 7
    s.OUT_LINE_WIDTH_V = 1100;          // 11
    s.textBox.BOX_WIDTH = 40000;        // 400 (not normalised: sizes use what is stored)
    s.textBox.SPLIT_LINE_WIDTH = 1300;  // 13
    s.textBox.BOX_HEIGHT = 60049;       // 600
    s.headBox.BOX_HEIGHT = 5050;        // 51
    s.SPACE_UP_DOWN = 250;              // 3
    s.IN_LINE_WIDTH_H = 149;            // 1
    s.OUT_LINE_WIDTH_H = 1700;          // 17
    return s;
}

TEST(ComputePageSize, WidthOfEachBookTypeAndDisplay) {
    struct Case {
        int32_t bookType;
        bool doublePage;
        int32_t width;
    };
    const Case cases[] = {
        {0, false, 43900},  // half: 15 + 2*3 + 7 + 11 + 400
        {0, true, 87700},   // full: 29 + 2*(7 + 2*3 + 11 + 400)
        {1, false, 43500},  // fold: 29 + 2*3 + 400
        {1, true, 87000},   // 2 * fold
        {2, false, 41300},  // split rule + box: 13 + 400
        {2, true, 87000},   // 2 * fold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bookType << (c.doublePage ? " double" : " single"));
        TStyle s = DistinctStyle(c.bookType);
        const TStyle before = s;
        // Page sizes come back in hundredths of a pixel: 439 px become 43900. In double display,
        // book type 2 uses twice the fold width, not twice its single width.
        ComputePageSize(s, c.doublePage);
        EXPECT_EQ(s.pageWidth, c.width);
        EXPECT_EQ(s.pageHeight, 69300);        // 100 * (600 + 51 + 2 * (3 + 1 + 17))
        EXPECT_EQ(s.textBox, before.textBox);  // no normalisation
    }
}

// With every length at the same extreme, each formula's sum lies beyond the int32 range, and both
// page sizes must clamp to that extreme rather than wrap.
TEST(ComputePageSize, HostileLengthsClampInsteadOfOverflowing) {
    for (int32_t v : {kMax, kMin}) {
        for (int32_t type : {0, 1, 2}) {
            for (bool doublePage : {false, true}) {
                SCOPED_TRACE(testing::Message() << v << " " << type << " " << doublePage);
                TStyle s;
                s.BOOK_TYPE = type;
                s.OUT_LINE_WIDTH_H = s.OUT_LINE_WIDTH_V = s.IN_LINE_WIDTH_H = v;
                s.IN_LINE_WIDTH_V = s.SPACE_UP_DOWN = s.SPACE_LEFT_RIGHT = v;
                s.banXin.MID_WIDTH = v;
                s.textBox.BOX_WIDTH = s.textBox.BOX_HEIGHT = s.textBox.SPLIT_LINE_WIDTH = v;
                s.headBox.BOX_HEIGHT = v;
                ComputePageSize(s, doublePage);
                EXPECT_EQ(s.pageWidth, v);
                EXPECT_EQ(s.pageHeight, v);
            }
        }
    }
}

TEST(RecomputeStyleSizes, NormalisesThenSizes) {
    TStyle s;
    StyleDefaults(s);
    s.textBox.BOX_HEIGHT = 70000;
    s.textBox.LINES = 0;
    RecomputeStyleSizes(s);
    EXPECT_EQ(s.textBox.LINES, 1);
    EXPECT_EQ(s.textBox.BOX_WIDTH, 50000);
    EXPECT_EQ(s.textBox.charHeight, 3314);   // 69600 / 21
    EXPECT_EQ(s.textBox.BOX_HEIGHT, 69994);  // 400 + 21 * 3314
    EXPECT_EQ(s.pageHeight, 72200);          // 100 * (700 + 22)
}

// Two styles of book type 0: the first is the default (53200 x 67200), the second is taller
// and narrower (SPACE_UP_DOWN 1000: 68200; SPACE_LEFT_RIGHT 0: 52700).
LayoutParams TwoStyleSet() {
    LayoutParams set;
    ResetParams(set, 0);
    TStyle second = set.styles[0];
    second.NAME = u"para1";
    second.SPACE_UP_DOWN = 1000;
    second.SPACE_LEFT_RIGHT = 0;
    set.styles.push_back(second);
    return set;
}

TEST(RecomputeMaxima, PadsAndMaxima) {
    LayoutParams set = TwoStyleSet();
    // Each pad is the maximum minus the style's own size. Style 0 is widest (pad 0 across) but
    // 1000 shorter. Style 1 is the tallest but 500 narrower.
    RecomputeMaxima(set);
    EXPECT_EQ(set.maxPageWidth, 53200);
    EXPECT_EQ(set.maxPageHeight, 68200);
    EXPECT_EQ(set.styles[0].padWidth, 0);
    EXPECT_EQ(set.styles[0].padHeight, 1000);
    EXPECT_EQ(set.styles[1].padWidth, 500);
    EXPECT_EQ(set.styles[1].padHeight, 0);

    // Double display doubles the widths: 2 * 53200 = 106400 and 2 * 52700 = 105400, so style 1's
    // pad becomes 1000.
    RecomputeMaxima(set, true);
    EXPECT_EQ(set.maxPageWidth, 106400);
    EXPECT_EQ(set.styles[1].pageWidth, 105400);
    EXPECT_EQ(set.styles[1].padWidth, 1000);
}

TEST(RecomputeMaxima, RaisedHeadAddsACharacterToTheMaximumOnly) {
    LayoutParams set = TwoStyleSet();
    // The raised character adds 3076 to style 0's height only when taking the maximum: 67200 +
    // 3076 = 70276. The style's own pageHeight stays 67200, and its pad is the full 3076.
    set.styles[0].raisedHead = true;
    RecomputeMaxima(set);
    EXPECT_EQ(set.maxPageHeight, 67200 + 3076);
    EXPECT_EQ(set.styles[0].pageHeight, 67200);
    EXPECT_EQ(set.styles[0].padHeight, 3076);
    EXPECT_EQ(set.styles[1].padHeight, 70276 - 68200);
}

TEST(RecomputeMaxima, UsesStoredBoxesWithoutNormalising) {
    LayoutParams set;
    ResetParams(set, 0);
    // The stored width is rounded as it stands, r(50051) = 501 px, adding 100 to the page width.
    set.styles[0].textBox.BOX_WIDTH = 50051;
    RecomputeMaxima(set);
    EXPECT_EQ(set.styles[0].textBox.BOX_WIDTH, 50051);
    EXPECT_EQ(set.maxPageWidth, 53300);
}

TEST(RecomputeMaxima, CoversTakeMaximaAndFirstTextBoxSize) {
    LayoutParams set = TwoStyleSet();
    set.styles[0].textBox.BOX_HEIGHT = 60000;
    // Cover styles take the set's maximum page sizes and the text box size of the first page
    // style, whatever their own values were.
    CoverStyle(set, kCoverStyleName);
    CoverStyle(set, kBackStyleName);
    RecomputeMaxima(set);
    for (const TStyleBase& cover : set.coverStyles) {
        SCOPED_TRACE(std::string(cover.NAME.begin(), cover.NAME.end()));
        EXPECT_EQ(cover.pageWidth, set.maxPageWidth);
        EXPECT_EQ(cover.pageHeight, set.maxPageHeight);
        EXPECT_EQ(cover.textBox.BOX_WIDTH, 50000);
        EXPECT_EQ(cover.textBox.BOX_HEIGHT, 60000);
        EXPECT_EQ(cover.textBox.TEXT_FONT.SIZE, 6000);  // fonts untouched
    }
}

TEST(RecomputeMaxima, EmptySetLeavesCoversAlone) {
    LayoutParams set;
    set.maxPageWidth = 1234;
    set.maxPageHeight = 5678;
    CoverStyle(set, kCoverStyleName);
    // With no page styles, the maxima are reset to 0, but the cover keeps its own page sizes and
    // box width.
    RecomputeMaxima(set);
    EXPECT_EQ(set.maxPageWidth, 0);
    EXPECT_EQ(set.maxPageHeight, 0);
    EXPECT_EQ(set.coverStyles[0].pageWidth, 100000);
    EXPECT_EQ(set.coverStyles[0].pageHeight, 65000);
    EXPECT_EQ(set.coverStyles[0].textBox.BOX_WIDTH, 0);
}

TEST(RecomputeMaxima, NegativeAndHostileSizes) {
    LayoutParams set;
    set.styles.resize(2);
    // Negative page sizes: the maxima still start from 0.
    set.styles[0].OUT_LINE_WIDTH_H = -100050;  // r = -1000
    set.styles[0].OUT_LINE_WIDTH_V = -100050;
    set.styles[0].IN_LINE_WIDTH_V = 0;
    set.styles[0].SPACE_LEFT_RIGHT = 0;
    set.styles[0].SPACE_UP_DOWN = 0;
    set.styles[0].IN_LINE_WIDTH_H = 0;
    set.styles[0].banXin.MID_WIDTH = 0;
    set.styles[1] = set.styles[0];
    set.styles[1].raisedHead = true;
    set.styles[1].textBox.charHeight = kMin;
    // Both sides are -1000 px, giving a page height of 100 * (2 * -1000) = -200000. The maximum
    // stays at its floor of 0, even with a kMin raised character added, so the pad is 0 -
    // (-200000).
    RecomputeMaxima(set);
    EXPECT_EQ(set.styles[0].pageHeight, -200000);
    EXPECT_EQ(set.maxPageHeight, 0);
    EXPECT_EQ(set.maxPageWidth, 0);
    EXPECT_EQ(set.styles[0].padHeight, 200000);

    // Huge sizes and a huge raised character clamp; the pads never overflow.
    set.styles[0].textBox.BOX_HEIGHT = kMax;
    set.styles[0].OUT_LINE_WIDTH_H = kMax;
    set.styles[1].textBox.charHeight = kMax;
    set.styles[1].OUT_LINE_WIDTH_H = kMin;
    // Style 0's height clamps to kMax, and so does the maximum. Style 1's pad, kMax - kMin, would
    // overflow, so it clamps to kMax.
    RecomputeMaxima(set);
    EXPECT_EQ(set.maxPageHeight, kMax);
    EXPECT_EQ(set.styles[1].pageHeight, kMin);
    EXPECT_EQ(set.styles[1].padHeight, kMax);
    EXPECT_EQ(set.styles[0].padHeight, 0);
}

TEST(SetBookType, StoresTypeEverywhereAndRecomputes) {
    LayoutParams set = TwoStyleSet();
    CoverStyle(set, kCoverStyleName);
    // The type is written to the set and each page style, and the sizes and maxima are redone; the
    // cover's width follows the new maximum.
    SetBookType(set, BOOK_JUAN_ZHOU);
    EXPECT_EQ(set.BOOK_TYPE, BOOK_JUAN_ZHOU);
    for (const TStyle& s : set.styles)
        EXPECT_EQ(s.BOOK_TYPE, BOOK_JUAN_ZHOU);
    // The frame values stay those of book type 0; only the width formula changes:
    // r(split 100) + r(50000).
    EXPECT_EQ(set.styles[0].pageWidth, 50100);
    EXPECT_EQ(set.maxPageWidth, 50100);
    EXPECT_EQ(set.styles[0].SPACE_LEFT_RIGHT, 500);
    EXPECT_EQ(set.coverStyles[0].pageWidth, 50100);
}

}  // namespace
}  // namespace moshu
