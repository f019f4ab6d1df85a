// Attached sets: lookups by mark, the values of entries made from a mark, merging old
// per-style lists, and the font that places picture characters.
#include <gtest/gtest.h>

#include <cstdint>

#include "params/attached_para.h"
#include "params/layout_params.h"

namespace moshu {
namespace {

// Builds a template where SIZE, WIDTH, WORD_WIDTH, DOWN and TYPE all differ from the defaults,
// with a named second fallback font, so the tests can tell whether an entry copied the template or
// took defaults.
TFontPara TemplateFont() {
    TFontPara f;
    f.NAME = u"楷体";
    f.COLOR = 0x0000FF;
    f.SIZE = 3076;
    f.WIDTH = 1500;
    f.WORD_HEIGHT = 3076;
    f.WORD_WIDTH = 4910;
    f.TYPE = BOLD;
    f.DOWN = 12;
    f.fallbackFonts.resize(2);
    f.fallbackFonts[1].NAME = u"SimSun-ExtB";
    return f;
}

TEST(AttachedFindOrAdd, TechFromMarkSeven) {
    TAttachedPara a;
    // A mark with no entry adds one built with the fixed defaults checked below; its index is its
    // position in TECH_ARRAY.
    TTechPara& t = a.Tech(u"7");
    ASSERT_EQ(a.TECH_ARRAY.size(), 1u);
    EXPECT_EQ(t.MARK, u"7");
    EXPECT_EQ(t.TYPE, TECH_TYPE_FANBAI);
    EXPECT_EQ(t.LINE_WIDTH, 100);
    EXPECT_EQ(t.index, 0);
    EXPECT_EQ(t.COLOR, kBlack);
    EXPECT_EQ(t.WIDTH_DELTA, 0);
    EXPECT_EQ(t.UP_DOWN, 0);
    EXPECT_EQ(t.LEFT_RIGHT, 0);
    EXPECT_EQ(t.SHAPE, SHAPE_OCTAGON);

    // The reference points into TECH_ARRAY, so the next lookup of "7" sees the change and adds
    // nothing; a new mark "8" goes to position 1.
    t.LINE_WIDTH = 300;
    EXPECT_EQ(a.Tech(u"7").LINE_WIDTH, 300);
    EXPECT_EQ(a.TECH_ARRAY.size(), 1u);
    EXPECT_EQ(a.Tech(u"8").index, 1);
    EXPECT_EQ(a.FindTech(u"7"), &a.TECH_ARRAY[0]);
}

TEST(AttachedFindOrAdd, CircleDotSetForMarkTwo) {
    TAttachedPara a;
    const int32_t textSize = 3076;
    // A new set gets one circle character whose font takes the given size for SIZE, WIDTH,
    // WORD_HEIGHT and WORD_WIDTH: 3076 / 4 = 769.
    TQuanDianPara& set = a.QuanDian(u"2", textSize / 4);
    EXPECT_EQ(set.QD_MARK, u"2");
    EXPECT_EQ(set.index, 0);
    ASSERT_EQ(set.chars.size(), 1u);
    const TQdChar& c = set.chars[0];
    EXPECT_EQ(c.QD_CHAR, u"○");
    EXPECT_EQ(c.X_MOVE, 0);
    EXPECT_EQ(c.Y_MOVE, 0);
    const TFontPara& f = c.CHAR_FONT;
    EXPECT_EQ(f.NAME, u"宋体");
    EXPECT_EQ(f.COLOR, kBlack);
    EXPECT_EQ(f.SIZE, 769);
    EXPECT_EQ(f.WIDTH, 769);
    EXPECT_EQ(f.WORD_HEIGHT, 769);
    EXPECT_EQ(f.WORD_WIDTH, 769);
    EXPECT_EQ(f.TYPE, NORMAL);
    EXPECT_EQ(f.ALIGN, ALIGN_MID);
    EXPECT_FALSE(f.DOUBLE_LINE);

    // An existing mark returns the stored set, and the size argument (1 here) is ignored, so the
    // font keeps 769.
    EXPECT_EQ(&a.QuanDian(u"2", 1), &a.QUAN_DIAN_ARRAY[0]);
    EXPECT_EQ(a.QUAN_DIAN_ARRAY[0].chars[0].CHAR_FONT.SIZE, 769);
}

TEST(AttachedFindOrAdd, SideNoteFont) {
    TAttachedPara a;
    a.CePi(u"0", u"宋体", 10);
    // The name and size passed in become the new entry's face and its four sizes; index 1 is its
    // position after the "0" entry.
    const TFontPara& f = a.CePi(u"批", u"楷体", 1536);
    ASSERT_EQ(a.CE_PI_ARRAY.size(), 2u);
    EXPECT_EQ(f.MARK_STRING, u"批");
    EXPECT_EQ(f.index, 1);
    EXPECT_EQ(f.NAME, u"楷体");
    EXPECT_EQ(f.COLOR, kBlack);
    EXPECT_EQ(f.SIZE, 1536);
    EXPECT_EQ(f.WIDTH, 1536);
    EXPECT_EQ(f.WORD_HEIGHT, 1536);
    EXPECT_EQ(f.WORD_WIDTH, 1536);
    EXPECT_EQ(f.TYPE, NORMAL);
    EXPECT_EQ(f.ALIGN, ALIGN_MID);
    EXPECT_FALSE(f.DOUBLE_LINE);
}

TEST(AttachedFindOrAdd, FontsCopyTheTemplate) {
    TAttachedPara a;
    const TFontPara tmpl = TemplateFont();
    // Text fonts are copied whole from the template, fallback fonts included; only MARK_STRING and
    // index are set from the call.
    a.TextFont(u"1", tmpl);
    const TFontPara& text = a.TextFont(u"3", tmpl);
    TFontPara expected = tmpl;
    expected.MARK_STRING = u"3";
    expected.index = 1;
    EXPECT_EQ(text, expected);

    const TFontPara& zhu = a.ZhuFont(u"3", tmpl);
    EXPECT_EQ(zhu.index, 0);  // a list of its own
    EXPECT_EQ(a.ATTATCH_ZHU_FONT_ARRAY.size(), 1u);
    // No text-pane font is made for the new entries.
    EXPECT_TRUE(a.RICH_TEXT_FONT_ARRAY.empty());
    EXPECT_TRUE(a.RICH_ZHU_FONT_ARRAY.empty());

    // A new circle copies the template into CIRCLE_FONT and takes USE_TEXT_FONT true, while the
    // other fields get fixed defaults.
    TCirclePara& circle = a.Circle(u"1", tmpl);
    EXPECT_EQ(circle.CIRCLE_FONT, tmpl);
    EXPECT_TRUE(circle.USE_TEXT_FONT);
    EXPECT_EQ(circle.TYPE, CIRCLE_TYPE_KUANG);
    EXPECT_EQ(circle.LINE_WIDTH, 100);
    EXPECT_EQ(circle.COLOR, kBlack);
    EXPECT_EQ(circle.MARK, u"1");
    EXPECT_EQ(circle.index, 0);
}

// Every lookup compares marks exactly and returns the first of equal marks; a lookup without
// creating never adds.
TEST(AttachedLookups, FirstExactMatchInEveryList) {
    TAttachedPara a;
    // Builds entries whose marks are "a", "1", "1", and whose second field is 1, 2, 3, so a lookup
    // returning 2 proves it stopped at the first "1".
    auto font = [](const char16_t* mark, int32_t size) {
        TFontPara f;
        f.MARK_STRING = mark;
        f.SIZE = size;
        return f;
    };
    a.ATTATCH_TEXT_FONT_ARRAY = {font(u"a", 1), font(u"1", 2), font(u"1", 3)};
    a.ATTATCH_ZHU_FONT_ARRAY = a.ATTATCH_TEXT_FONT_ARRAY;
    a.CE_PI_ARRAY = a.ATTATCH_TEXT_FONT_ARRAY;
    a.TECH_ARRAY.resize(3);
    a.CIRCLE_ARRAY.resize(3);
    a.QUAN_DIAN_ARRAY.resize(3);
    const char16_t* marks[] = {u"a", u"1", u"1"};
    for (int i = 0; i < 3; ++i) {
        a.TECH_ARRAY[i].MARK = marks[i];
        a.TECH_ARRAY[i].LINE_WIDTH = i + 1;
        a.CIRCLE_ARRAY[i].MARK = marks[i];
        a.CIRCLE_ARRAY[i].LINE_WIDTH = i + 1;
        a.QUAN_DIAN_ARRAY[i].QD_MARK = marks[i];
        a.QUAN_DIAN_ARRAY[i].index = i + 1;
    }
    const TAttachedPara before = a;

    EXPECT_EQ(a.FindTextFont(u"1")->SIZE, 2);
    EXPECT_EQ(a.FindZhuFont(u"1")->SIZE, 2);
    EXPECT_EQ(a.FindCePi(u"1")->SIZE, 2);
    EXPECT_EQ(a.FindTech(u"1")->LINE_WIDTH, 2);
    EXPECT_EQ(a.FindCircle(u"1")->LINE_WIDTH, 2);
    EXPECT_EQ(a.FindQuanDian(u"1")->index, 2);
    // The absent marks differ by case or a trailing space, or are empty or simply unlisted; each
    // must miss in all six lists.
    for (const char16_t* absent : {u"A", u"1 ", u"", u"2"}) {
        EXPECT_EQ(a.FindTextFont(absent), nullptr);
        EXPECT_EQ(a.FindZhuFont(absent), nullptr);
        EXPECT_EQ(a.FindCePi(absent), nullptr);
        EXPECT_EQ(a.FindTech(absent), nullptr);
        EXPECT_EQ(a.FindCircle(absent), nullptr);
        EXPECT_EQ(a.FindQuanDian(absent), nullptr);
    }
    EXPECT_EQ(a, before);

    const TFontPara tmpl = TemplateFont();
    // Find-or-add on an existing mark returns the stored entry, ignores the template, name or size
    // arguments, and changes nothing.
    EXPECT_EQ(a.TextFont(u"1", tmpl).SIZE, 2);
    EXPECT_EQ(a.ZhuFont(u"1", tmpl).SIZE, 2);
    EXPECT_EQ(a.CePi(u"1", u"x", 9).SIZE, 2);
    EXPECT_EQ(a.Tech(u"1").LINE_WIDTH, 2);
    EXPECT_EQ(a.Circle(u"1", tmpl).LINE_WIDTH, 2);
    EXPECT_EQ(a.QuanDian(u"1", 9).index, 2);
    EXPECT_EQ(a, before);
}

TEST(AttachedClear, EmptiesAllEightLists) {
    TAttachedPara a;
    // Each list gets an entry, the two text-pane lists by direct resize, so Clear must empty all
    // eight to equal a default-constructed set.
    a.TextFont(u"1", {});
    a.ZhuFont(u"1", {});
    a.RICH_TEXT_FONT_ARRAY.resize(1);
    a.RICH_ZHU_FONT_ARRAY.resize(1);
    a.Tech(u"1");
    a.Circle(u"1", {});
    a.QuanDian(u"1", 1);
    a.CePi(u"1", u"", 1);
    a.Clear();
    EXPECT_EQ(a, TAttachedPara{});
}

TEST(AttachedMerge, OverwritesByMarkAndAppendsTheRest) {
    TAttachedPara shared;
    // The shared set starts with two tech marks, one each of circle, dot set, text font and side
    // note, and one text-pane font.
    shared.Tech(u"1").LINE_WIDTH = 11;
    shared.Tech(u"2").LINE_WIDTH = 22;
    shared.Circle(u"c", {}).LINE_WIDTH = 5;
    shared.QuanDian(u"q", 100);
    TFontPara tmpl = TemplateFont();
    shared.TextFont(u"t", tmpl);
    shared.CePi(u"p", u"宋体", 10);
    shared.RICH_TEXT_FONT_ARRAY.resize(1);
    shared.RICH_TEXT_FONT_ARRAY[0].SIZE = 30;

    TAttachedPara old;
    TTechPara two;
    two.MARK = u"2";
    two.LINE_WIDTH = 300;
    two.SHAPE = SHAPE_SQUAE;
    // The old list's own index values are not kept: merged entries are renumbered by their
    // position in the shared list.
    two.index = 0;
    TTechPara nine;
    nine.MARK = u"9";
    nine.LINE_WIDTH = 50;
    nine.index = 1;
    old.TECH_ARRAY = {two, nine};
    old.Circle(u"c", tmpl).LINE_WIDTH = 7;
    old.QuanDian(u"r", 200);
    old.TextFont(u"t", {}).SIZE = 999;
    old.ZhuFont(u"z", tmpl);
    old.CePi(u"p", u"楷体", 20);
    old.RICH_TEXT_FONT_ARRAY.resize(3);
    old.RICH_ZHU_FONT_ARRAY.resize(2);

    // For each old entry, an entry in shared with the same mark is overwritten whole; otherwise
    // the entry is appended. Tech "1" is untouched, "2" is replaced at position 1 and "9" lands at
    // position 2.
    shared.MergeFrom(old);
    ASSERT_EQ(shared.TECH_ARRAY.size(), 3u);
    EXPECT_EQ(shared.TECH_ARRAY[0].LINE_WIDTH, 11);
    EXPECT_EQ(shared.TECH_ARRAY[1].LINE_WIDTH, 300);
    EXPECT_EQ(shared.TECH_ARRAY[1].SHAPE, SHAPE_SQUAE);
    EXPECT_EQ(shared.TECH_ARRAY[1].index, 1);
    EXPECT_EQ(shared.TECH_ARRAY[2].MARK, u"9");
    EXPECT_EQ(shared.TECH_ARRAY[2].index, 2);

    // The circle and text font with matching marks come from the old set whole, including the
    // fonts: the circle gets the template and the text font gets the empty fallback list of the {}
    // template.
    ASSERT_EQ(shared.CIRCLE_ARRAY.size(), 1u);
    EXPECT_EQ(shared.CIRCLE_ARRAY[0].LINE_WIDTH, 7);
    EXPECT_EQ(shared.CIRCLE_ARRAY[0].CIRCLE_FONT, tmpl);
    // "r" is new, so it is appended at index 1 and keeps the 200 size its circle character was
    // built with.
    ASSERT_EQ(shared.QUAN_DIAN_ARRAY.size(), 2u);
    EXPECT_EQ(shared.QUAN_DIAN_ARRAY[1].QD_MARK, u"r");
    EXPECT_EQ(shared.QUAN_DIAN_ARRAY[1].index, 1);
    EXPECT_EQ(shared.QUAN_DIAN_ARRAY[1].chars.at(0).CHAR_FONT.SIZE, 200);
    ASSERT_EQ(shared.ATTATCH_TEXT_FONT_ARRAY.size(), 1u);
    EXPECT_EQ(shared.ATTATCH_TEXT_FONT_ARRAY[0].SIZE, 999);
    EXPECT_TRUE(shared.ATTATCH_TEXT_FONT_ARRAY[0].fallbackFonts.empty());
    ASSERT_EQ(shared.ATTATCH_ZHU_FONT_ARRAY.size(), 1u);
    EXPECT_EQ(shared.ATTATCH_ZHU_FONT_ARRAY[0].MARK_STRING, u"z");
    ASSERT_EQ(shared.CE_PI_ARRAY.size(), 1u);
    EXPECT_EQ(shared.CE_PI_ARRAY[0].NAME, u"楷体");
    EXPECT_EQ(shared.CE_PI_ARRAY[0].SIZE, 20);

    // The text-pane font lists have no marks to merge by: the shared ones stay as they were.
    ASSERT_EQ(shared.RICH_TEXT_FONT_ARRAY.size(), 1u);
    EXPECT_EQ(shared.RICH_TEXT_FONT_ARRAY[0].SIZE, 30);
    EXPECT_TRUE(shared.RICH_ZHU_FONT_ARRAY.empty());
}

TEST(AttachedMerge, RepeatedMarkInOldListEndsWithTheLast) {
    TAttachedPara shared;
    TAttachedPara old;
    // Both old entries share mark "1": the first is appended, and the second matches it and
    // overwrites it, leaving one entry with width 2.
    old.TECH_ARRAY.resize(2);
    old.TECH_ARRAY[0].MARK = old.TECH_ARRAY[1].MARK = u"1";
    old.TECH_ARRAY[0].LINE_WIDTH = 1;
    old.TECH_ARRAY[1].LINE_WIDTH = 2;
    shared.MergeFrom(old);
    ASSERT_EQ(shared.TECH_ARRAY.size(), 1u);
    EXPECT_EQ(shared.TECH_ARRAY[0].LINE_WIDTH, 2);
    EXPECT_EQ(shared.TECH_ARRAY[0].index, 0);

    const TAttachedPara before = shared;
    // Merging a set into itself matches every entry to itself, so nothing is added or changed.
    shared.MergeFrom(shared);
    EXPECT_EQ(shared, before);
}

TEST(PictureCharFont, MainFontIsItself) {
    TFontPara f = TemplateFont();
    f.USE_MAIN_FONT = true;
    const TFontPara before = f;
    // With USE_MAIN_FONT set, the font itself is the result and nothing in it is altered.
    EXPECT_EQ(&PictureCharFont(f), &f);
    EXPECT_EQ(f, before);
}

TEST(PictureCharFont, FirstUseStartsFromThePlainValues) {
    TFontPara f = TemplateFont();
    f.USE_MAIN_FONT = false;
    f.ALIGN = ALIGN_MOVE;
    f.MOVE = 40;
    f.DOUBLE_LINE = true;
    f.MARK_STRING = u"m";
    f.index = 3;
    f.placement = {9, 9, 9, 9, 9};

    // An empty pictureCharFonts list gets one entry copied from the font with NAME, MARK_STRING
    // and fallbacks cleared, index 0 and USE_MAIN_FONT true. Its placement is rebuilt as {SIZE /
    // 100, 0, 0, WIDTH / 100, SIZE / 100}: 3076 gives 30 and 1500 gives 15, so the 9s are dropped.
    TFontPara& p = PictureCharFont(f);
    ASSERT_EQ(f.pictureCharFonts.size(), 1u);
    EXPECT_EQ(&p, &f.pictureCharFonts[0]);
    EXPECT_EQ(p.index, 0);
    EXPECT_TRUE(p.NAME.empty());
    EXPECT_EQ(p.COLOR, f.COLOR);
    EXPECT_EQ(p.SIZE, 3076);
    EXPECT_EQ(p.WIDTH, 1500);
    EXPECT_EQ(p.WORD_HEIGHT, 3076);
    EXPECT_EQ(p.WORD_WIDTH, 4910);
    EXPECT_EQ(p.TYPE, BOLD);
    EXPECT_EQ(p.ALIGN, ALIGN_MOVE);
    EXPECT_TRUE(p.DOUBLE_LINE);
    EXPECT_EQ(p.MOVE, 40);
    EXPECT_EQ(p.DOWN, 12);
    EXPECT_EQ(p.placement, (std::array<int32_t, 5>{30, 0, 0, 15, 30}));
    EXPECT_TRUE(p.MARK_STRING.empty());
    EXPECT_TRUE(p.fallbackFonts.empty());
    EXPECT_TRUE(p.USE_MAIN_FONT);
    EXPECT_EQ(f.NAME, u"楷体");  // the font itself keeps its face
}

TEST(PictureCharFont, LaterCallsUseTheFirstEntry) {
    TFontPara f = TemplateFont();
    f.USE_MAIN_FONT = false;
    TFontPara first;
    first.NAME = u"x";
    first.SIZE = -150;
    first.WIDTH = 2099;
    TFontPara second;
    second.SIZE = 5000;
    f.pictureCharFonts = {first, second};

    // With entries present, the first is returned, the list is not grown and the second entry is
    // ignored. Its NAME is cleared and its placement rebuilt: -150 / 100 = -1 and 2099 / 100 = 20.
    TFontPara& p = PictureCharFont(f);
    EXPECT_EQ(&p, &f.pictureCharFonts[0]);
    EXPECT_EQ(f.pictureCharFonts.size(), 2u);
    EXPECT_TRUE(p.NAME.empty());
    // From the entry's own sizes, not the font's; integer divisions truncate toward zero.
    EXPECT_EQ(p.placement, (std::array<int32_t, 5>{-1, 0, 0, 20, -1}));

    // Each call clears NAME again and redoes the placement from the entry's current SIZE: 4200
    // gives 42.
    p.SIZE = 4200;
    p.NAME = u"y";
    EXPECT_EQ(PictureCharFont(f).placement, (std::array<int32_t, 5>{42, 0, 0, 20, 42}));
    EXPECT_TRUE(f.pictureCharFonts[0].NAME.empty());
}

}  // namespace
}  // namespace moshu
