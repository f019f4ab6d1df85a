// Defaults of a fresh style by book type, box normalisation, fresh sets and cover styles.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "params/layout_params.h"

namespace moshu {
namespace {

// The ends of the int32 range, used by the hostile normalisation cases.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// BOOK_TYPE is set before StyleDefaults because the defaults differ by book type.
TStyle DefaultStyle(int32_t bookType, bool doublePage = false) {
    TStyle s;
    s.BOOK_TYPE = bookType;
    StyleDefaults(s, doublePage);
    return s;
}

TEST(StyleDefaults, BoxesFrameAndPageOfEachBookType) {
    struct Case {
        int32_t bookType;
        int32_t frame[6];  // OUT_H, OUT_V, IN_H, IN_V, SPACE_UP_DOWN, SPACE_LEFT_RIGHT
        int32_t lines, textPerLine, split;
        int32_t boxWidth, boxHeight, charHeight, columnWidth;
        int32_t headLines, headWidth, headColumnWidth;
        int32_t pageHeight, singleWidth, doubleWidth;
    };
    // Widths follow pitch = (width + split) / lines, column = pitch - split and width = lines *
    // pitch - split, so type 2 gives 100000 / 15 = 6666 and width 99990. Heights follow char =
    // (height - top - bottom) / count and height = count * char + top + bottom, so type 0 gives
    // 64600 / 21 = 3076 and height 64996.
    const Case cases[] = {
        {0,
         {500, 500, 100, 100, 500, 500},
         10,
         21,
         100,
         50000,
         64996,
         3076,
         4910,
         20,
         50000,
         2500,
         67200,
         53200,
         106400},
        {1,
         {500, 0, 100, 0, 400, 0},
         5,
         17,
         0,
         33000,
         65000,
         3800,
         6600,
         5,
         33000,
         6600,
         67000,
         37000,
         74000},
        {2,
         {500, 500, 100, 100, 400, 500},
         15,
         17,
         0,
         99990,
         65000,
         3800,
         6666,
         5,
         100000,
         20000,
         67000,
         100000,
         208400},
    };
    // The head boxes use the same column rule: 50000 / 20 = 2500, 33000 / 5 = 6600 and 100000 / 5
    // = 20000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookType);
        const TStyle s = DefaultStyle(c.bookType);
        EXPECT_EQ(s.OUT_LINE_WIDTH_H, c.frame[0]);
        EXPECT_EQ(s.OUT_LINE_WIDTH_V, c.frame[1]);
        EXPECT_EQ(s.IN_LINE_WIDTH_H, c.frame[2]);
        EXPECT_EQ(s.IN_LINE_WIDTH_V, c.frame[3]);
        EXPECT_EQ(s.SPACE_UP_DOWN, c.frame[4]);
        EXPECT_EQ(s.SPACE_LEFT_RIGHT, c.frame[5]);

        const TBoxPara& t = s.textBox;
        EXPECT_EQ(t.LINES, c.lines);
        EXPECT_EQ(t.TEXT_PER_LINE, c.textPerLine);
        // In every default the note count equals the text count, so zhuHeight is checked against
        // charHeight.
        EXPECT_EQ(t.ZHU_PER_LINE, c.textPerLine);
        EXPECT_EQ(t.SPLIT_LINE_WIDTH, c.split);
        EXPECT_EQ(t.BOX_WIDTH, c.boxWidth);
        EXPECT_EQ(t.BOX_HEIGHT, c.boxHeight);
        EXPECT_EQ(t.charHeight, c.charHeight);
        EXPECT_EQ(t.zhuHeight, c.charHeight);
        EXPECT_EQ(t.columnWidth, c.columnWidth);
        EXPECT_EQ(t.TOP_SPACE, 200);
        EXPECT_EQ(t.BOTTOM_SPACE, 200);
        EXPECT_TRUE(t.DOUBLE_LINE_ZHU);
        EXPECT_TRUE(t.AUTO_RICH_FONT);

        // The head box is 0 high with 500 above and below: -1000 / 6 truncates to -166 and
        // the height becomes 1000 - 996 = 4, which rounds to no pixel in the page height.
        const TBoxPara& h = s.headBox;
        EXPECT_EQ(h.LINES, c.headLines);
        EXPECT_EQ(h.TEXT_PER_LINE, 6);
        EXPECT_EQ(h.ZHU_PER_LINE, 6);
        EXPECT_EQ(h.BOX_WIDTH, c.headWidth);
        EXPECT_EQ(h.columnWidth, c.headColumnWidth);
        EXPECT_EQ(h.BOX_HEIGHT, 4);
        EXPECT_EQ(h.charHeight, -166);
        EXPECT_EQ(h.zhuHeight, -166);
        EXPECT_EQ(h.TOP_SPACE, 500);
        EXPECT_EQ(h.BOTTOM_SPACE, 500);
        EXPECT_EQ(h.SPLIT_LINE_WIDTH, 0);
        EXPECT_FALSE(h.DOUBLE_LINE_ZHU);
        EXPECT_TRUE(h.AUTO_RICH_FONT);

        EXPECT_EQ(s.pageHeight, c.pageHeight);
        EXPECT_EQ(s.pageWidth, c.singleWidth);
        // The double-page width comes from a second default style. It is twice the single width
        // for types 0 and 1 (106400 and 74000) but not for type 2 (208400).
        EXPECT_EQ(DefaultStyle(c.bookType, true).pageWidth, c.doubleWidth);

        EXPECT_TRUE(s.SHOW_STAMP);
        EXPECT_EQ(s.BORDER_COLOR, kBlack);
        EXPECT_EQ(s.BACK_COLOR, kWhite);
        EXPECT_FALSE(s.raisedHead);
        EXPECT_EQ(s.ground.kind, PICTURE_KIND_NONE);
        EXPECT_EQ(s.banXin.MID_WIDTH, 4000);
    }
}

void ExpectFont(const TFontPara& f, int32_t size, int32_t width, int32_t wordHeight,
                int32_t wordWidth, int32_t type, bool doubleLine) {
    // Every default font shares the face, colour, alignment, an index of -1, an empty mark string
    // and USE_MAIN_FONT; callers pass only sizes, type and the double-line flag.
    EXPECT_EQ(f.NAME, kDefaultFaceName);
    EXPECT_EQ(f.COLOR, kBlack);
    EXPECT_EQ(f.ALIGN, ALIGN_MID);
    EXPECT_EQ(f.SIZE, size);
    EXPECT_EQ(f.WIDTH, width);
    EXPECT_EQ(f.WORD_HEIGHT, wordHeight);
    EXPECT_EQ(f.WORD_WIDTH, wordWidth);
    EXPECT_EQ(f.TYPE, type);
    EXPECT_EQ(f.DOUBLE_LINE, doubleLine);
    EXPECT_EQ(f.index, -1);
    EXPECT_TRUE(f.MARK_STRING.empty());
    EXPECT_TRUE(f.USE_MAIN_FONT);
}

TEST(StyleDefaults, FontsOfBookTypeZero) {
    const TStyle s = DefaultStyle(0);
    // The head box takes the text box's cell sizes, not its own (-166).
    for (const TBoxPara* box : {&s.textBox, &s.headBox}) {
        // For type 0 the word height and width are the text box's charHeight 3076 and columnWidth
        // 4910 with WIDTH 0; the note font differs only in size 3073 and width 1536.
        ExpectFont(box->TEXT_FONT, 3076, 0, 3076, 4910, BOLD, false);
        ExpectFont(box->ZHU_FONT, 3073, 1536, 3076, 4910, NORMAL, true);
        // 30 whole pixels are 22.5 points, rounded up.
        EXPECT_EQ(box->RICH_TEXT_FONT.FACE_NAME, kDefaultFaceName);
        EXPECT_EQ(box->RICH_TEXT_FONT.SIZE, 23);
        EXPECT_EQ(box->RICH_TEXT_FONT.TYPE, BOLD);
        EXPECT_EQ(box->RICH_ZHU_FONT.SIZE, 23);
        EXPECT_EQ(box->RICH_ZHU_FONT.TYPE, NORMAL);
    }
    const TBanXinPara& b = s.banXin;
    // Strip fonts take a word width of 4000, the default MID_WIDTH, and a word height equal to
    // their own size.
    ExpectFont(b.MID_UP_TEXT_FONT, 2400, 0, 2400, 4000, BOLD, false);
    ExpectFont(b.MID_MID_TEXT_FONT, 3000, 0, 3000, 4000, NORMAL, false);
    ExpectFont(b.MID_DOWN_TEXT_FONT, 2000, 0, 2000, 4000, NORMAL, false);
    for (const TFontPara* f : {&b.MID_UP_ZHU_FONT, &b.MID_MID_ZHU_FONT, &b.MID_DOWN_ZHU_FONT})
        ExpectFont(*f, 1400, 0, 1400, 4000, NORMAL, true);
}

TEST(StyleDefaults, FontsFollowTheBoxesOfOtherBookTypes) {
    for (int32_t type : {1, 2}) {
        SCOPED_TRACE(type);
        const TStyle s = DefaultStyle(type);
        // cw is the text box's column width, not the head box's (20000 for type 2), so the head
        // fonts follow the text box in these types too.
        const int32_t cw = type == 1 ? 6600 : 6666;
        ExpectFont(s.headBox.TEXT_FONT, 3800, 0, 3800, cw, BOLD, false);
        ExpectFont(s.headBox.ZHU_FONT, 3797, 1898, 3800, cw, NORMAL, true);
    }
}

TEST(StyleDefaults, ReplacesEverythingButTheStylesIdentity) {
    // Only the name, the book type and the attached pointer should survive StyleDefaults; every
    // other member set here must return to its default.
    auto attached = std::make_shared<TAttachedPara>();
    TStyle s;
    s.NAME = u"卷一";
    s.BOOK_TYPE = 1;
    s.attached = attached;
    s.raisedHead = true;
    s.SHOW_STAMP = false;
    s.textBox.LINES = 0;
    s.textBox.TEXT_FONT.fallbackFonts.resize(3);
    s.banXin.MID_WIDTH = 1;
    s.punctuation.BIAODIAN_TYPE = BIAODIAN_PUTONG;
    StyleDefaults(s);

    // Built the same way from a blank style and then given the kept identity, so SameStyle
    // compares everything else.
    TStyle expected;
    expected.BOOK_TYPE = 1;
    StyleDefaults(expected);
    expected.NAME = u"卷一";
    expected.attached = attached;
    EXPECT_TRUE(SameStyle(s, expected));
    // The same shared set, not a copy of it.
    EXPECT_EQ(s.attached, attached);
}

// A book type outside 0..2 is read from a file as 2 and written as 2; the model agrees.
TEST(StyleDefaults, UnknownBookTypeBehavesAsScroll) {
    TStyle odd = DefaultStyle(7);
    TStyle scroll = DefaultStyle(2);
    // BOOK_TYPE is the only difference left, so it is set to 2 before comparing; the rest of a
    // type 7 default must match type 2.
    odd.BOOK_TYPE = 2;
    EXPECT_TRUE(SameStyle(odd, scroll));
}

TEST(NormalizeBox, ColumnsAndCharacters) {
    struct Case {
        const char* name;
        TBoxPara in;
        int32_t width, height, columnWidth, charHeight, zhuHeight;
    };
    auto box = [](int32_t w, int32_t h, int32_t lines, int32_t tpl, int32_t zpl, int32_t top,
                  int32_t bottom, int32_t split) {
        TBoxPara b;
        b.BOX_WIDTH = w;
        b.BOX_HEIGHT = h;
        b.LINES = lines;
        b.TEXT_PER_LINE = tpl;
        b.ZHU_PER_LINE = zpl;
        b.TOP_SPACE = top;
        b.BOTTOM_SPACE = bottom;
        b.SPLIT_LINE_WIDTH = split;
        return b;
    };
    // Example from the negative-width case: pitch (-7 + 3) / 2 = -2, column -2 - 3 = -5, width 2 *
    // -2 - 3 = -7. Zero and negative counts are raised to 1, so the "no columns" case gives pitch
    // 12345 + 10, column 12345 and char 1000.
    const Case cases[] = {
        {"type 0 text box", box(50000, 65000, 10, 21, 21, 200, 200, 100), 50000, 64996, 4910, 3076,
         3076},
        {"type 2 width", box(100000, 65000, 15, 17, 17, 200, 200, 0), 99990, 65000, 6666, 3800,
         3800},
        {"more note characters", box(30000, 10400, 3, 10, 25, 200, 200, 0), 30000, 10400, 10000,
         1000, 400},
        {"negative width truncates toward zero", box(-7, 0, 2, 1, 1, 0, 0, 3), -7, 0, -5, 0, 0},
        // Counts below 1 would divide by zero; they are raised to 1.
        {"no columns", box(12345, 1000, 0, 0, 0, 0, 0, 10), 12345, 1000, 12345, 1000, 1000},
        {"negative counts", box(12345, 1000, -5, -5, -5, 100, 100, 0), 12345, 1000, 12345, 800,
         800},
        {"extreme counts", box(kMax, kMax, kMin, kMin, kMin, 0, 0, 0), kMax, kMax, kMax, kMax,
         kMax},
        {"hostile width", box(kMax, 0, 1, 1, 1, 0, 0, kMax), kMax, 0, kMax, 0, 0},
        {"hostile height", box(0, kMin, 1, 1, 1, kMax, kMax, kMin), 0, kMin, 0, kMin, kMin},
        {"many columns", box(100, 100, kMax, kMax, kMax, 0, 0, 0), 0, 0, 0, 0, 0},
    };
    // In the hostile width case, width + split is 2 * kMax, beyond int32, yet column and width
    // come back as kMax. In the many-columns case the pitch 100 / kMax is 0, so column, width and
    // heights are all 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoxPara b = c.in;
        NormalizeBox(b);
        EXPECT_EQ(b.BOX_WIDTH, c.width);
        EXPECT_EQ(b.BOX_HEIGHT, c.height);
        EXPECT_EQ(b.columnWidth, c.columnWidth);
        EXPECT_EQ(b.charHeight, c.charHeight);
        EXPECT_EQ(b.zhuHeight, c.zhuHeight);
        EXPECT_GE(b.LINES, 1);
        EXPECT_GE(b.TEXT_PER_LINE, 1);
        EXPECT_GE(b.ZHU_PER_LINE, 1);
        // A normalised box stays as it is.
        TBoxPara again = b;
        NormalizeBox(again);
        EXPECT_EQ(again, b);
    }
}

TEST(NormalizeBox, RaisedCountIsStored) {
    TBoxPara b;
    b.LINES = 0;
    b.TEXT_PER_LINE = -5;
    b.ZHU_PER_LINE = std::numeric_limits<int32_t>::min();
    NormalizeBox(b);
    // The raised counts are written back into the box, not only used for the division.
    EXPECT_EQ(b.LINES, 1);
    EXPECT_EQ(b.TEXT_PER_LINE, 1);
    EXPECT_EQ(b.ZHU_PER_LINE, 1);
}

TEST(NormalizeBox, ColumnsAndCharactersAreStepsOfTheirOwn) {
    TBoxPara box;
    box.BOX_WIDTH = 50007;
    box.BOX_HEIGHT = 65000;
    box.LINES = 12;
    box.TEXT_PER_LINE = 0;  // raised by the characters step only
    box.ZHU_PER_LINE = 25;
    box.TOP_SPACE = 200;
    box.BOTTOM_SPACE = 300;
    box.SPLIT_LINE_WIDTH = 100;

    TBoxPara columns = box;
    // The columns step alone: pitch (50007 + 100) / 12 = 4175, column 4075, width 12 * 4175 - 100
    // = 50000. TEXT_PER_LINE stays 0 and no heights are set.
    NormalizeBoxColumns(columns);
    TBoxPara expected = box;
    expected.columnWidth = 4075;
    expected.BOX_WIDTH = 50000;
    EXPECT_EQ(columns, expected);

    TBoxPara characters = box;
    // The characters step alone raises TEXT_PER_LINE to 1: char (65000 - 500) / 1 = 64500, notes
    // 64500 / 25 = 2580, and the width stays 50007.
    NormalizeBoxCharacters(characters);
    expected = box;
    expected.TEXT_PER_LINE = 1;
    expected.charHeight = 64500;
    expected.zhuHeight = 2580;
    EXPECT_EQ(characters, expected);

    TBoxPara whole = box;
    NormalizeBox(whole);
    // Running the columns step after the characters step reproduces NormalizeBox, so here neither
    // step depends on the other's output.
    NormalizeBoxColumns(characters);  // characters, then columns: the same box
    EXPECT_EQ(characters, whole);
}

TEST(ResetParams, OneDefaultStyleAndEmptyLists) {
    LayoutParams set;
    // Three styles, a cover, a tech entry and two rich fonts give ResetParams something to clear.
    set.styles.resize(3);
    CoverStyle(set, kCoverStyleName);
    set.attached->Tech(u"1");
    set.attached->RICH_TEXT_FONT_ARRAY.resize(2);
    // Kept to show that ResetParams empties the existing attached set instead of replacing the
    // pointer.
    const auto attached = set.attached;

    ResetParams(set, 1);
    ASSERT_EQ(set.styles.size(), 1u);
    EXPECT_TRUE(set.coverStyles.empty());
    EXPECT_EQ(*set.attached, TAttachedPara{});
    EXPECT_EQ(set.attached, attached);  // emptied in place, still shared
    const TStyle& s = set.styles[0];
    EXPECT_EQ(s.NAME, u"para0");
    EXPECT_EQ(s.styleKind, STYLE_KIND_PAGE);
    EXPECT_EQ(s.attached, set.attached);
    EXPECT_EQ(s.BOOK_TYPE, 1);
    EXPECT_EQ(set.BOOK_TYPE, 1);
    EXPECT_EQ(s.textBox.BOX_WIDTH, 33000);
    // The maxima are recomputed for the single default style, using type 1's single-page width
    // 37000 and height 67000.
    EXPECT_EQ(set.maxPageWidth, 37000);
    EXPECT_EQ(set.maxPageHeight, 67000);
    EXPECT_EQ(s.padWidth, 0);
    EXPECT_EQ(s.padHeight, 0);
}

TEST(CoverStyle, DefaultsAndAppendOnce) {
    LayoutParams set;
    ResetParams(set, 0);
    // CoverStyle returns a reference into coverStyles, adding an entry with cover defaults when no
    // entry has that name.
    TStyleBase& cover = CoverStyle(set, kCoverStyleName);
    ASSERT_EQ(set.coverStyles.size(), 1u);
    EXPECT_EQ(cover.NAME, u"FengMian");
    EXPECT_EQ(cover.styleKind, STYLE_KIND_COVER);
    EXPECT_EQ(cover.attached, set.attached);
    EXPECT_EQ(cover.pageWidth, 100000);
    EXPECT_EQ(cover.pageHeight, 65000);
    ExpectFont(cover.textBox.TEXT_FONT, 6000, 0, 6000, 6000, BOLD, false);
    ExpectFont(cover.textBox.ZHU_FONT, 3000, 3000, 3000, 3000, NORMAL, true);
    EXPECT_EQ(cover.punctuation.BIAODIAN_TYPE, BIAODIAN_NO);
    EXPECT_EQ(cover.punctuation.xMoveRatio, 1.0);

    // Changed through the reference, so the second lookup can show it finds the same entry and
    // does not reset it.
    cover.textBox.TEXT_FONT.SIZE = 7000;
    TStyleBase& again = CoverStyle(set, kCoverStyleName);
    EXPECT_EQ(&again, &set.coverStyles[0]);
    EXPECT_EQ(again.textBox.TEXT_FONT.SIZE, 7000);
    ASSERT_EQ(set.coverStyles.size(), 1u);

    // Appending the back cover may move the vector's storage, so the cover is looked up again
    // below instead of being read through the earlier reference.
    TStyleBase& back = CoverStyle(set, kBackStyleName);
    EXPECT_EQ(back.NAME, u"FengDi");
    ASSERT_EQ(set.coverStyles.size(), 2u);
    EXPECT_EQ(&CoverStyle(set, kCoverStyleName), &set.coverStyles[0]);
    EXPECT_EQ(set.coverStyles.size(), 2u);
}

TEST(CoverStyle, ExistingEntryIsRelinkedAndMarked) {
    LayoutParams set;
    // An entry already in the list under the back name, but marked as a page style and not yet
    // linked to the set's attached pointer.
    TStyleBase stray = NewCoverStyle(kBackStyleName);
    stray.styleKind = STYLE_KIND_PAGE;
    set.coverStyles.push_back(stray);
    // The entry is found by name rather than appended, then given the cover kind and the set's
    // attached pointer.
    TStyleBase& back = CoverStyle(set, kBackStyleName);
    EXPECT_EQ(set.coverStyles.size(), 1u);
    EXPECT_EQ(back.styleKind, STYLE_KIND_COVER);
    EXPECT_EQ(back.attached, set.attached);
}

}  // namespace
}  // namespace moshu
