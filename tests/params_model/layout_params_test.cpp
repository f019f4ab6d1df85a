// Copying and comparing sets, style lookup and the text pane's fonts of a box.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "params/layout_params.h"

namespace moshu {
namespace {

// Builds a set with two page styles, the two cover styles, one tech entry and one text font in the
// shared attached set, with the maxima computed, so copies have every kind of member to carry.
LayoutParams SampleSet() {
    LayoutParams set;
    ResetParams(set, 0);
    TStyle second = set.styles[0];
    second.NAME = u"para1";
    set.styles.push_back(second);
    CoverStyle(set, kCoverStyleName);
    CoverStyle(set, kBackStyleName);
    set.attached->Tech(u"1");
    set.attached->TextFont(u"2", set.styles[0].textBox.TEXT_FONT);
    RecomputeMaxima(set);
    return set;
}

// The invariant that the copy and move tests check: the set has an attached object, and every page
// style and cover style points at that same object.
void ExpectLinked(const LayoutParams& set) {
    ASSERT_NE(set.attached, nullptr);
    for (const TStyle& s : set.styles)
        EXPECT_EQ(s.attached, set.attached);
    for (const TStyleBase& s : set.coverStyles)
        EXPECT_EQ(s.attached, set.attached);
}

TEST(LayoutParamsCopy, DeepCopiesAndRelinksAttached) {
    const LayoutParams original = SampleSet();
    // Copying makes a new attached object with equal content and points the copy's styles at it
    // rather than at the original's.
    const LayoutParams copy(original);
    EXPECT_NE(copy.attached, original.attached);
    ExpectLinked(copy);
    ExpectLinked(original);
    EXPECT_TRUE(SameParams(copy, original));

    // Typesetting the copy grows the copy's sets only.
    LayoutParams grown(original);
    // Growing the set through a style's pointer reaches the copy's shared set, which the copy's
    // top-level pointer shows too.
    grown.styles[1].attached->Tech(u"9");
    EXPECT_EQ(grown.attached->TECH_ARRAY.size(), 2u);
    EXPECT_EQ(original.attached->TECH_ARRAY.size(), 1u);
    EXPECT_FALSE(SameParams(grown, original));
}

TEST(LayoutParamsCopy, AssignmentReplacesAndRelinks) {
    const LayoutParams original = SampleSet();
    LayoutParams target;
    ResetParams(target, 2);
    // The old pointer is kept to show that assignment replaces the target's attached object
    // instead of refilling it.
    const auto oldAttached = target.attached;
    target = original;
    EXPECT_NE(target.attached, original.attached);
    EXPECT_NE(target.attached, oldAttached);
    ExpectLinked(target);
    EXPECT_TRUE(SameParams(target, original));

    LayoutParams& self = target;
    // Assigning a set to itself must leave the styles linked and the content equal.
    target = self;
    ExpectLinked(target);
    EXPECT_TRUE(SameParams(target, original));
}

TEST(LayoutParamsCopy, MoveKeepsTheLinks) {
    LayoutParams source = SampleSet();
    const auto attached = source.attached;
    // A move hands over the same attached object, so the styles' pointers stay valid.
    LayoutParams moved(std::move(source));
    EXPECT_EQ(moved.attached, attached);
    ExpectLinked(moved);

    // A moved-from set still copies and relinks into a usable set.
    LayoutParams fromEmpty(source);  // NOLINT(bugprone-use-after-move)
    ExpectLinked(fromEmpty);
    source.RelinkAttached();
    ExpectLinked(source);
}

// Each case changes one member of a different kind: derived sizes, pads, maxima, fonts, caches,
// cover styles, list lengths and the attached set. The comparison must report the change in both
// argument orders.
TEST(SameParams, EveryKindOfMemberCounts) {
    const LayoutParams base = SampleSet();
    struct Case {
        const char* name;
        void (*change)(LayoutParams&);
    };
    const Case cases[] = {
        {"derived page width", [](LayoutParams& s) { s.styles[1].pageWidth += 1; }},
        {"derived pad", [](LayoutParams& s) { s.styles[0].padHeight = 7; }},
        {"maximum", [](LayoutParams& s) { s.maxPageHeight += 1; }},
        {"book type", [](LayoutParams& s) { s.BOOK_TYPE = 1; }},
        {"style name", [](LayoutParams& s) { s.styles[1].NAME = u"x"; }},
        {"raised head", [](LayoutParams& s) { s.styles[0].raisedHead = true; }},
        {"picture cache", [](LayoutParams& s) { s.styles[0].ground.pictureCache[2] = 5; }},
        {"head box font", [](LayoutParams& s) { s.styles[0].headBox.ZHU_FONT.DOWN = 1; }},
        {"fallback font",
         [](LayoutParams& s) { s.styles[0].textBox.TEXT_FONT.fallbackFonts.emplace_back(); }},
        {"rich font back colour",
         [](LayoutParams& s) { s.styles[0].textBox.RICH_ZHU_FONT.BACK_COLOR = 1; }},
        {"strip font", [](LayoutParams& s) { s.styles[1].banXin.MID_DOWN_ZHU_FONT.SIZE = 1; }},
        {"punctuation ratio", [](LayoutParams& s) { s.styles[0].punctuation.yMoveRatio = 0.5; }},
        {"cover font", [](LayoutParams& s) { s.coverStyles[1].textBox.ZHU_FONT.COLOR = 1; }},
        {"cover kind", [](LayoutParams& s) { s.coverStyles[0].styleKind = 0; }},
        {"missing cover", [](LayoutParams& s) { s.coverStyles.pop_back(); }},
        {"extra style", [](LayoutParams& s) { s.styles.push_back(s.styles[0]); }},
        {"attached entry", [](LayoutParams& s) { s.attached->TECH_ARRAY[0].SHAPE = 1; }},
        {"attached rich font", [](LayoutParams& s) { s.attached->RICH_ZHU_FONT_ARRAY.resize(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams changed(base);
        // A fresh copy must compare equal first, or a failure below would prove nothing about the
        // change.
        ASSERT_TRUE(SameParams(changed, base));
        c.change(changed);
        EXPECT_FALSE(SameParams(changed, base));
        EXPECT_FALSE(SameParams(base, changed));
    }
}

TEST(SameStyle, AttachedComparedByContent) {
    TStyle a;
    StyleDefaults(a);
    TStyle b = a;
    a.attached = std::make_shared<TAttachedPara>();
    b.attached = std::make_shared<TAttachedPara>();
    EXPECT_TRUE(SameStyle(a, b));
    // SameStyle compares the attached sets by content, so two empty sets, or one empty set and
    // none, count as equal.
    b.attached = nullptr;  // no set holds nothing, like an empty one
    EXPECT_TRUE(SameStyle(a, b));
    a.attached->Tech(u"1");
    EXPECT_FALSE(SameStyle(a, b));
    b.attached = std::make_shared<TAttachedPara>(*a.attached);
    EXPECT_TRUE(SameStyle(a, b));
}

TEST(FindStyle, FirstExactMatch) {
    LayoutParams empty;
    // FindStyle returns -1 when no page style has the name, even for an empty name.
    EXPECT_EQ(FindStyle(empty, u"para0"), -1);
    EXPECT_EQ(FindStyle(empty, u""), -1);

    LayoutParams set = SampleSet();
    // The added duplicate shows that the first match wins. The lookups after it show that names
    // must match exactly, so case and prefixes count.
    set.styles.push_back(set.styles[1]);  // a second "para1"
    EXPECT_EQ(FindStyle(set, u"para0"), 0);
    EXPECT_EQ(FindStyle(set, u"para1"), 1);
    EXPECT_EQ(FindStyle(set, u"Para1"), -1);
    EXPECT_EQ(FindStyle(set, u"para"), -1);
    EXPECT_EQ(FindStyle(set, u"FengMian"), -1);  // cover styles are not page styles
}

TEST(SyncRichFonts, PointSizeFromWholePixels) {
    struct Case {
        int32_t size, points;
    };
    // Pixels here are SIZE / 100 truncated toward zero (3076 gives 30, where RoundToPixels gives
    // 31). The points are pixels times 0.75 rounded half away from zero. At the int32 extremes,
    // 21474836 px gives exactly 16106127 pt.
    const Case cases[] = {
        {3076, 23},  // 30 px: 22.5 pt, half up
        {3073, 23},
        {6000, 45},
        {4200, 32},  // 31.5 pt
        {4199, 31},  // 41 px: 30.75 pt
        {199, 1},
        {99, 0},
        {0, 0},
        {-4200, -32},  // halves away from zero for negative sizes too
        {-3076, -23},
        {std::numeric_limits<int32_t>::max(), 16106127},
        {std::numeric_limits<int32_t>::min(), -16106127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TBoxPara box;
        box.TEXT_FONT.SIZE = c.size;
        box.ZHU_FONT.SIZE = c.size;
        SyncRichFonts(box);
        EXPECT_EQ(box.RICH_TEXT_FONT.SIZE, c.points);
        EXPECT_EQ(box.RICH_ZHU_FONT.SIZE, c.points);
    }
}

TEST(SyncRichFonts, CopiesFaceTypeAndColourOnly) {
    TBoxPara box;
    box.TEXT_FONT.NAME = u"楷体";
    box.TEXT_FONT.TYPE = BOLD_ITALICS;
    box.TEXT_FONT.COLOR = 0x0000FF;
    box.ZHU_FONT.NAME = u"仿宋";
    box.ZHU_FONT.TYPE = ITALICS;
    box.ZHU_FONT.COLOR = 0x123456;
    // Background colours, the two system-colour flags and charset are set beforehand so the test
    // can show that syncing leaves them as they were.
    box.RICH_TEXT_FONT.BACK_COLOR = 0x010203;
    box.RICH_TEXT_FONT.SYS_BKCOLOR = false;
    box.RICH_ZHU_FONT.BACK_COLOR_CURR_PAGE = 0x040506;
    box.RICH_ZHU_FONT.SYS_BKCOLOR_CURR_PAGE = true;
    box.RICH_ZHU_FONT.charset = 134;
    SyncRichFonts(box);

    EXPECT_EQ(box.RICH_TEXT_FONT.FACE_NAME, u"楷体");
    EXPECT_EQ(box.RICH_TEXT_FONT.TYPE, BOLD_ITALICS);
    EXPECT_EQ(box.RICH_TEXT_FONT.TEXT_COLOR, 0x0000FFu);
    EXPECT_EQ(box.RICH_TEXT_FONT.BACK_COLOR, 0x010203u);
    EXPECT_FALSE(box.RICH_TEXT_FONT.SYS_BKCOLOR);
    EXPECT_EQ(box.RICH_ZHU_FONT.FACE_NAME, u"仿宋");
    EXPECT_EQ(box.RICH_ZHU_FONT.TYPE, ITALICS);
    EXPECT_EQ(box.RICH_ZHU_FONT.TEXT_COLOR, 0x123456u);
    EXPECT_EQ(box.RICH_ZHU_FONT.BACK_COLOR_CURR_PAGE, 0x040506u);
    EXPECT_TRUE(box.RICH_ZHU_FONT.SYS_BKCOLOR_CURR_PAGE);
    EXPECT_EQ(box.RICH_ZHU_FONT.charset, 134);
}

}  // namespace
}  // namespace moshu
