// Scaled copies of fonts, styles and attached sets for drawing at a zoom factor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "params/layout_params.h"

namespace moshu {
namespace {

// The ends of the int32 range, used both as hostile input lengths and as the clamped results a
// scaled length must land on.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Builds a small font whose size and word height are equal, so a scaled copy can be checked
// through either member; the tests use it to fill fallback and picture-character lists.
TFontPara Font(int32_t size) {
    TFontPara f;
    f.NAME = u"宋体";
    f.SIZE = f.WORD_HEIGHT = size;
    return f;
}

// A set of book type 0 with a second style, covers, every kind of attached entry and the
// members that a plain default style leaves empty.
LayoutParams RichSet(bool doublePage) {
    // ResetParams gives one default style of the chosen book type. The rest of the function fills
    // members a plain default leaves empty, so a scaled copy meets every kind of value.
    LayoutParams set;
    ResetParams(set, 0, doublePage);
    TStyle& s = set.styles[0];
    s.raisedHead = true;
    s.GROUND_IMAGE = true;
    s.ground = {PICTURE_KIND_GROUND, 2, u"paper.jpg", {1, 2, 3, 4}};
    s.border = {PICTURE_KIND_BORDER, 3, u"border.png", {-1, -1, -1, -1}};
    s.banXin.upFish = {PICTURE_KIND_FISH, 2, u"fish.bmp", {5, 6, 7, 8}};
    s.punctuation.X_MOVE = 30;
    s.punctuation.Y_MOVE = -30;
    s.punctuation.xMoveRatio = 0.25;
    TFontPara& text = s.textBox.TEXT_FONT;
    text.MOVE = 10;
    text.DOWN = -10;
    text.placement = {400, 1, 2, 200, 400};
    text.fallbackFonts = {Font(3000), Font(2000)};
    // The list indexes are set to their positions, which is what the scaled copy renumbers them
    // to, so at factor one the lists still compare equal.
    text.fallbackFonts[0].index = 0;
    text.fallbackFonts[1].index = 1;
    text.pictureCharFonts = {Font(1000)};
    text.pictureCharFonts[0].index = 0;
    text.USE_MAIN_FONT = false;
    s.textBox.RICH_TEXT_FONT.BACK_COLOR = 0x010203;

    TStyle second = s;
    second.NAME = u"para1";
    second.raisedHead = false;
    second.SPACE_UP_DOWN = 1000;
    second.SPACE_LEFT_RIGHT = 0;
    set.styles.push_back(second);  // `s` is no longer valid
    CoverStyle(set, kCoverStyleName);

    // Taken from the vector again after the push_back, since a reference taken before it may
    // dangle.
    const TBoxPara& box = set.styles[0].textBox;
    TAttachedPara& a = *set.attached;
    TTechPara& tech = a.Tech(u"7");
    tech.UP_DOWN = 30;
    tech.LEFT_RIGHT = -30;
    tech.WIDTH_DELTA = 50;
    tech.COLOR = 0x00FF00;
    // The attached entries are built from the first style's own box fonts, so their scaled sizes
    // match the text box figures, for example 3076 becoming 769 in both places.
    a.Circle(u"1", box.TEXT_FONT);
    TQdChar& qd = a.QuanDian(u"2", 769).chars[0];
    qd.X_MOVE = 10;
    qd.Y_MOVE = -10;
    a.CePi(u"3", u"楷体", 1536);
    a.TextFont(u"4", box.TEXT_FONT);
    a.ZhuFont(u"5", box.ZHU_FONT);
    a.RICH_TEXT_FONT_ARRAY.resize(1);
    a.RICH_TEXT_FONT_ARRAY[0].SIZE = 40;
    // Called after every style and the cover exist; the factor-one test then asserts non-zero pads
    // on the result, so pads take part in its comparison.
    RecomputeMaxima(set, doublePage);
    return set;
}

TEST(ScaledCopy, FactorOneReproducesTheStyle) {
    for (bool doublePage : {false, true}) {
        for (int32_t type : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << type << (doublePage ? " double" : " single"));
            LayoutParams set;
            ResetParams(set, type, doublePage);
            // At factor 1 every length is multiplied by 1 and truncated back to itself, so the
            // copy must compare equal under SameStyle for each book type and page mode.
            EXPECT_TRUE(SameStyle(ScaledCopy(set.styles[0], 1.0, doublePage), set.styles[0]));
        }
        const LayoutParams set = RichSet(doublePage);
        // Preconditions: without non-zero pads, the comparison below would not show that pads are
        // carried into the copy.
        ASSERT_NE(set.styles[0].padHeight, 0);
        ASSERT_NE(set.styles[1].padWidth, 0);
        for (const TStyle& s : set.styles) {
            const TStyle copy = ScaledCopy(s, 1.0, doublePage);
            EXPECT_TRUE(SameStyle(copy, s));
            // The content is equal but the pointer differs, so the copy owns a scaled attached set
            // instead of sharing the original's.
            EXPECT_NE(copy.attached, s.attached);  // a set of its own
        }
    }
}

TEST(ScaledCopy, QuarterScale) {
    const LayoutParams set = RichSet(false);
    TStyle base = set.styles[0];
    // Odd pad values show truncation toward zero: 1001 * 0.25 = 250.25 gives 250, and -1001 gives
    // -250, not -251.
    base.padWidth = 1001;
    base.padHeight = -1001;
    // With the page-mode argument left out, the width below is the single-page figure; passing
    // true gives 26400.
    const TStyle s = ScaledCopy(base, 0.25);

    // Copied as they are.
    EXPECT_EQ(s.NAME, u"para0");
    EXPECT_EQ(s.BOOK_TYPE, 0);
    EXPECT_TRUE(s.raisedHead);
    EXPECT_EQ(s.ground, base.ground);
    EXPECT_EQ(s.border, base.border);
    EXPECT_EQ(s.banXin.upFish, base.banXin.upFish);
    EXPECT_EQ(s.banXin.DOWN_FISH_TYPE, 1);
    // xMoveRatio is a ratio, not a length, so it stays 0.25 while X_MOVE is scaled.
    EXPECT_EQ(s.punctuation.xMoveRatio, 0.25);
    EXPECT_EQ(s.textBox.RICH_TEXT_FONT, base.textBox.RICH_TEXT_FONT);
    EXPECT_EQ(s.textBox.LINES, 10);
    EXPECT_TRUE(s.textBox.DOUBLE_LINE_ZHU);

    // Frame, pads, punctuation and strip.
    EXPECT_EQ(s.padWidth, 250);
    EXPECT_EQ(s.padHeight, -250);
    EXPECT_EQ(s.OUT_LINE_WIDTH_H, 125);
    EXPECT_EQ(s.IN_LINE_WIDTH_V, 25);
    EXPECT_EQ(s.SPACE_UP_DOWN, 125);
    // 30 * 0.25 = 7.5 and -30 * 0.25 = -7.5, truncated toward zero to 7 and -7.
    EXPECT_EQ(s.punctuation.X_MOVE, 7);
    EXPECT_EQ(s.punctuation.Y_MOVE, -7);
    EXPECT_EQ(s.banXin.MID_WIDTH, 1000);
    EXPECT_EQ(s.banXin.MID_UP_HEIGHT, 3000);
    EXPECT_EQ(s.banXin.MID_MID_HEIGHT, 8750);
    EXPECT_EQ(s.banXin.MID_UP_TEXT_FONT.SIZE, 600);
    EXPECT_EQ(s.banXin.MID_UP_TEXT_FONT.WORD_WIDTH, 1000);
    EXPECT_EQ(s.banXin.MID_DOWN_ZHU_FONT.SIZE, 350);

    // Text box 12500 x 16249 with split 25 and spaces 50: 10 columns of pitch 1252.
    const TBoxPara& t = s.textBox;
    EXPECT_EQ(t.TOP_SPACE, 50);
    EXPECT_EQ(t.SPLIT_LINE_WIDTH, 25);
    // The scaled width 12500 is normalised again: pitch (12500 + 25) / 10 = 1252, column 1252 - 25
    // = 1227, width 10 * 1252 - 25 = 12495.
    EXPECT_EQ(t.BOX_WIDTH, 12495);
    EXPECT_EQ(t.columnWidth, 1227);
    // The scaled height 64996 * 0.25 = 16249 fits exactly: (16249 - 50 - 50) / 21 = 769, and 21 *
    // 769 + 100 = 16249.
    EXPECT_EQ(t.BOX_HEIGHT, 16249);
    EXPECT_EQ(t.charHeight, 769);
    EXPECT_EQ(t.zhuHeight, 769);
    // Head box: 1 high with 125 above and below: -249 / 6 = -41, height 4 again.
    EXPECT_EQ(s.headBox.BOX_WIDTH, 12500);
    EXPECT_EQ(s.headBox.charHeight, -41);
    EXPECT_EQ(s.headBox.BOX_HEIGHT, 4);
    EXPECT_EQ(s.pageHeight, 16600);  // 100 * (162 + 0 + 2 * (1 + 0 + 1))
    EXPECT_EQ(s.pageWidth, 13200);   // 100 * (5 + 0 + 1 + 1 + 125)
    EXPECT_EQ(ScaledCopy(base, 0.25, true).pageWidth, 26400);

    // Fonts: lengths truncated, lists scaled and renumbered.
    const TFontPara& f = t.TEXT_FONT;
    EXPECT_EQ(f.SIZE, 769);
    EXPECT_EQ(f.WORD_HEIGHT, 769);
    // 4910 * 0.25 = 1227.5 truncates to 1227, which here equals the normalised column width.
    EXPECT_EQ(f.WORD_WIDTH, 1227);
    EXPECT_EQ(f.MOVE, 2);
    EXPECT_EQ(f.DOWN, -2);
    // Each placement entry is scaled on its own, so 1 and 2 fall to 0 after truncation.
    EXPECT_EQ(f.placement, (std::array<int32_t, 5>{100, 0, 0, 50, 100}));
    EXPECT_EQ(f.TYPE, BOLD);
    EXPECT_FALSE(f.USE_MAIN_FONT);
    ASSERT_EQ(f.fallbackFonts.size(), 2u);
    // The fallback Font(2000) becomes 500 and keeps its face name.
    EXPECT_EQ(f.fallbackFonts[1].SIZE, 500);
    EXPECT_EQ(f.fallbackFonts[1].NAME, u"宋体");
    ASSERT_EQ(f.pictureCharFonts.size(), 1u);
    EXPECT_EQ(f.pictureCharFonts[0].WORD_HEIGHT, 250);
    // 3073 * 0.25 = 768.25 gives 768, one less than the text font's 769; the width 1536 becomes
    // 384.
    EXPECT_EQ(t.ZHU_FONT.SIZE, 768);
    EXPECT_EQ(t.ZHU_FONT.WIDTH, 384);

    // The attached sets of the copy.
    ASSERT_NE(s.attached, nullptr);
    // The copy has its own attached set, which lets the last checks show the source entries
    // untouched.
    ASSERT_NE(s.attached, set.attached);
    const TAttachedPara& a = *s.attached;
    const TTechPara& tech = a.TECH_ARRAY.at(0);
    EXPECT_EQ(tech.LINE_WIDTH, 25);
    EXPECT_EQ(tech.UP_DOWN, 7);
    EXPECT_EQ(tech.LEFT_RIGHT, -7);
    // WIDTH_DELTA and COLOR keep their values, while LINE_WIDTH 100 and the two moves are scaled.
    EXPECT_EQ(tech.WIDTH_DELTA, 50);
    EXPECT_EQ(tech.COLOR, 0x00FF00u);
    EXPECT_EQ(tech.MARK, u"7");
    const TCirclePara& circle = a.CIRCLE_ARRAY.at(0);
    EXPECT_EQ(circle.LINE_WIDTH, 25);
    EXPECT_EQ(circle.CIRCLE_FONT.SIZE, 769);
    EXPECT_EQ(circle.CIRCLE_FONT.fallbackFonts.at(0).SIZE, 750);
    EXPECT_EQ(circle.MARK, u"1");
    const TQdChar& qd = a.QUAN_DIAN_ARRAY.at(0).chars.at(0);
    // The quan dian entry was made with size 769, so its character font becomes 769 * 0.25 =
    // 192.25, truncated to 192.
    EXPECT_EQ(qd.CHAR_FONT.SIZE, 192);
    EXPECT_EQ(qd.CHAR_FONT.WORD_WIDTH, 192);
    EXPECT_EQ(qd.X_MOVE, 2);
    EXPECT_EQ(qd.Y_MOVE, -2);
    EXPECT_EQ(qd.QD_CHAR, u"○");
    EXPECT_EQ(a.QUAN_DIAN_ARRAY[0].QD_MARK, u"2");
    EXPECT_EQ(a.CE_PI_ARRAY.at(0).WIDTH, 384);
    EXPECT_EQ(a.CE_PI_ARRAY[0].NAME, u"楷体");
    EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY.at(0).SIZE, 769);
    EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY[0].MARK_STRING, u"4");
    EXPECT_EQ(a.ATTATCH_ZHU_FONT_ARRAY.at(0).WIDTH, 384);
    // Rich font sizes in the attached set, such as 40, are not scaled.
    EXPECT_EQ(a.RICH_TEXT_FONT_ARRAY, set.attached->RICH_TEXT_FONT_ARRAY);

    // The set's own entries are untouched.
    EXPECT_EQ(set.attached->TECH_ARRAY[0].LINE_WIDTH, 100);
    EXPECT_EQ(set.styles[0].textBox.TEXT_FONT.SIZE, 3076);
}

TEST(ScaledCopy, StyleWithoutAttachedSets) {
    TStyle s;
    StyleDefaults(s);
    // With no attached set in the source, the copy has none either, rather than an empty one.
    EXPECT_EQ(ScaledCopy(s, 0.5).attached, nullptr);
}

TEST(ScaledAttached, EntriesAreRenumbered) {
    TAttachedPara a;
    a.TECH_ARRAY.resize(3);
    // An out-of-order index of 9 must come back as its position, 2.
    a.TECH_ARRAY[2].index = 9;
    a.CE_PI_ARRAY.resize(2);
    a.QUAN_DIAN_ARRAY.resize(2);
    a.CIRCLE_ARRAY.resize(1);
    const TAttachedPara s = a.Scaled(2.0);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(s.TECH_ARRAY[i].index, i);
    EXPECT_EQ(s.CE_PI_ARRAY[1].index, 1);
    EXPECT_EQ(s.QUAN_DIAN_ARRAY[1].index, 1);
    EXPECT_EQ(s.CIRCLE_ARRAY[0].index, 0);
    // The default tech line width of 100 doubles to 200.
    EXPECT_EQ(s.TECH_ARRAY[0].LINE_WIDTH, 200);
}

TEST(ScaledFont, KeepsOwnIndexAndRenumbersLists) {
    TFontPara f = Font(100);
    f.index = 4;
    f.fallbackFonts = {Font(10), Font(20)};
    f.fallbackFonts[0].index = 7;
    f.fallbackFonts[1].fallbackFonts = {Font(30)};
    const TFontPara s = ScaledFont(f, 3.0);
    // The font's own index 4 is kept. Only list entries take their positions, at every level of
    // nesting: the nested Font(30) becomes 90 with index 0.
    EXPECT_EQ(s.index, 4);
    EXPECT_EQ(s.SIZE, 300);
    EXPECT_EQ(s.fallbackFonts[0].index, 0);
    EXPECT_EQ(s.fallbackFonts[1].index, 1);
    EXPECT_EQ(s.fallbackFonts[1].fallbackFonts[0].SIZE, 90);
    EXPECT_EQ(s.fallbackFonts[1].fallbackFonts[0].index, 0);
}

// Factors and lengths from anywhere: zero, negative, huge, not a number. Nothing overflows;
// a length that would leave the int32 range is clamped, a NaN product is 0.
TEST(ScaledCopy, HostileFactorsAndLengths) {
    TStyle hostile;
    StyleDefaults(hostile);
    // Lengths sit at the ends of the int32 range and the counts are zero or negative, so scaling
    // and normalising must clamp and raise the values rather than overflow or divide by zero.
    hostile.textBox.BOX_WIDTH = kMax;
    hostile.textBox.BOX_HEIGHT = kMin;
    hostile.textBox.LINES = 0;
    hostile.textBox.TEXT_PER_LINE = -5;
    hostile.headBox.TOP_SPACE = kMax;
    hostile.headBox.BOTTOM_SPACE = kMax;
    hostile.padWidth = kMin;
    hostile.banXin.MID_WIDTH = kMax;
    hostile.textBox.TEXT_FONT.placement = {kMin, kMax, 0, kMin, kMax};
    hostile.attached = std::make_shared<TAttachedPara>();
    hostile.attached->QuanDian(u"1", kMin).chars[0].X_MOVE = kMax;
    hostile.attached->Tech(u"2").LINE_WIDTH = kMin;

    const double inf = std::numeric_limits<double>::infinity();
    // The factors cover zero, both signs, magnitudes far beyond the range, both infinities and
    // NaN, each tried in both page modes.
    for (double x : {0.0, -1.0, 1e12, -1e12, inf, -inf, std::nan("")}) {
        SCOPED_TRACE(x);
        for (bool doublePage : {false, true}) {
            const TStyle s = ScaledCopy(hostile, x, doublePage);
            // Counts are raised to at least 1 whatever the factor.
            EXPECT_GE(s.textBox.LINES, 1);
            EXPECT_GE(s.textBox.TEXT_PER_LINE, 1);
            if (std::isnan(x)) {
                EXPECT_EQ(s.SPACE_UP_DOWN, 0);
                EXPECT_EQ(s.padWidth, 0);
            }
            if (x == 1e12) {
                // kMin * 1e12 clamps to kMin, a positive default spacing clamps to kMax, and a
                // quan dian made with size kMin stays at kMin.
                EXPECT_EQ(s.padWidth, kMin);
                EXPECT_EQ(s.SPACE_UP_DOWN, kMax);
                EXPECT_EQ(s.attached->QUAN_DIAN_ARRAY[0].chars[0].CHAR_FONT.SIZE, kMin);
            }
        }
    }
}

}  // namespace
}  // namespace moshu
