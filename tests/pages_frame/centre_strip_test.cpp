/*
 * Tests the drawing and placement of the strip between the two halves of a view. DrawFishTail
 * draws a drawn shape or a picture into a 140-pixel box and returns the height it used.
 * PlanStripTexts splits a '|'-separated label into upper, middle and lower texts and page numbers,
 * and gives each a y position in hundredths of a pixel. DrawCentreStrip draws the fish tails and
 * lines for a whole strip. Each case builds a fresh FrameFixture, so its recording canvas holds
 * only that case's output, and compares the recorded lines or planned texts with exact
 * expectations.
 */
#include "pages/centre_strip.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "pages/fish_tail.h"
#include "pages/strip_texts.h"

namespace moshu {
namespace {

using test::FrameFixture;

// A box 140 pixels wide makes every fraction of the drawn fish tail a whole number.
TEST(FishTail, DrawnKinds) {
    // In the recorded lines, fill takes two corners and polygon takes a list of points; the bar
    // covers the full box width, and the returned height of the three-part kinds is 141, one more
    // than the 140-pixel box.
    const std::string bar = "fill 0 0 140 12 #000000";
    // Since 140 is even, the point of the notch is split over columns 69 and 70 rather than placed
    // on one middle column.
    const std::string swallow = "polygon pen=1 #000000 fill 0,35 0,90 69,45 70,45 140,90 140,35";
    const std::string chevron =
        "polygon pen=1 #000000 fill 0,125 0,140 69,95 70,95 140,140 140,125 69,80 70,80";
    // The upward kinds are the downward ones flipped as y' = 140 − y: the bar's 0 … 12 becomes 128
    // … 140, and the swallow's 35, 90 and 45 become 105, 50 and 95.
    const std::string barUp = "fill 0 128 140 140 #000000";
    const std::string swallowUp =
        "polygon pen=1 #000000 fill 0,105 0,50 69,95 70,95 140,50 140,105";
    const std::string chevronUp =
        "polygon pen=1 #000000 fill 0,15 0,0 69,45 70,45 140,0 140,15 69,60 70,60";
    struct Case {
        int32_t kind;
        int32_t height;
        std::vector<std::string> expected;
    };
    // Kinds 8 and −1 lie outside the named kinds, and like FISH_NONE they draw nothing and return
    // 0.
    const Case cases[] = {
        {FISH_DOWN, 141, {bar, swallow, chevron}},
        {FISH_UP, 141, {barUp, swallowUp, chevronUp}},
        {FISH_BAR, 13, {bar}},
        {FISH_NONE, 0, {}},
        // Pictures that cannot be loaded fall back to the drawn kind of their orientation.
        {FISH_PICTURE, 141, {bar, swallow, chevron}},
        {FISH_PICTURE_UP, 141, {barUp, swallowUp, chevronUp}},
        {FISH_BAR_TOO, 13, {bar}},
        {FISH_NONE_TOO, 0, {}},
        {8, 0, {}},
        {-1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FrameFixture f(BOOK_XIAN_ZHUANG, true);
        DrawContext ctx = f.Context();
        // No picture is added to the fixture, so "nofish" cannot be found and the picture kinds
        // must fall back to the drawn shapes.
        TPictureRef missing;
        missing.fileName = u"nofish";
        EXPECT_EQ(DrawFishTail(ctx, c.kind, missing, 0, 0, 140, 140), c.height);
        EXPECT_EQ(f.canvas.lines(), c.expected);
    }
}

TEST(FishTail, Pictures) {
    struct Case {
        int32_t kind;
        int32_t drawType;
        std::string expected;
    };
    // Width f + 1 = 141, height 141 × 10 / 20 = 70; upside down through a negative height.
    const Case cases[] = {
        {FISH_PICTURE, 2, "stretch pic=fish.png 20x10 src=0 0 20 10 dst=0 0 141 70 op=copy"},
        {FISH_PICTURE, 3, "stretch pic=fish.png 20x10 src=0 0 20 10 dst=0 0 141 70 op=and"},
        {FISH_PICTURE_UP, 2, "stretch pic=fish.png 20x10 src=0 0 20 10 dst=0 69 141 -70 op=copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        FrameFixture f(BOOK_XIAN_ZHUANG, true);
        // The reference names the picture without its extension, and the expected line shows it
        // resolved to fish.png in the "fishes" folder.
        f.AddPicture("fishes", "fish.png", 20, 10);
        DrawContext ctx = f.Context();
        TPictureRef ref;
        ref.kind = PICTURE_KIND_FISH;
        ref.fileName = u"fish";
        ref.drawType = c.drawType;
        // The 71 is the 70 picture rows plus one, the same pattern as 141 for the drawn 140-pixel
        // shapes; drawType 3 records op=and and drawType 2 records op=copy.
        EXPECT_EQ(DrawFishTail(ctx, c.kind, ref, 0, 0, 140, 140), 71);
        EXPECT_EQ(f.canvas.lines(), std::vector<std::string>{c.expected});
    }
}

// The strip of the default double view is (512, 11) … (551, 660); with fish tails 41 high
// the middle section starts at 1100 + 12000 and its text at 17200 (hundredths).
TEST(StripTexts, PageNumberStylesAndPositions) {
    // 30 characters of 卷 with a tag after the first 10; the tag does not appear in the folded
    // output of the case that uses it.
    const std::u16string longMiddle =
        std::u16string(10, u'卷') + u"<BT1>" + std::u16string(20, u'卷');
    struct Case {
        const char* name;
        int32_t show;
        int32_t pos;
        bool showDown;
        std::u16string label;
        std::vector<StripText> expected;
    };
    // The label fields are upper text, middle text, lower text, then page numbers; a
    // PAGE_SHOW_DOUBLE strip puts a single number on both the right and left lines, while
    // PAGE_SHOW_RIGHT leaves the left line empty.
    const Case cases[] = {
        {"text number at the foot",
         PAGE_SHOW_TEXT,
         PAGE_POS_BOTTOM,
         true,
         u"書名|卷一|序|三",
         {{STRIP_UPPER, u"書名", 1300},
          {STRIP_MIDDLE, u"卷一", 17200},
          {STRIP_MIDDLE, u"三", 48100 - 3000 - 600},
          {STRIP_LOWER, u"序", 48100 + 4100}}},
        {"no bar: all of it is the upper text",
         PAGE_SHOW_TEXT,
         PAGE_POS_BOTTOM,
         true,
         u"書名",
         {{STRIP_UPPER, u"書名", 1300}}},
        {"lower text hidden",
         PAGE_SHOW_TEXT,
         PAGE_POS_TEXT_TAIL,
         false,
         u"書名|卷一|序|三",
         {{STRIP_UPPER, u"書名", 1300}, {STRIP_MIDDLE, u"卷一三", 17200}}},
        {"one number per page, aligned by the longer",
         PAGE_SHOW_BY_ONE_PAGE,
         PAGE_POS_BOTTOM,
         true,
         u"|||九|一○",
         {{STRIP_MIDDLE, u"<ZW><R>九<-R><L>一○<-L><-ZW>", 48100 - 2 * 1400 - 280}}},
        {"right line at the foot",
         PAGE_SHOW_RIGHT,
         PAGE_POS_BOTTOM,
         true,
         u"|卷一||三",
         {{STRIP_MIDDLE, u"卷一", 17200},
          {STRIP_MIDDLE, u"<ZW><R>三<-R><L><-L><-ZW>", 48100 - 1400 - 280}}},
        {"both lines after the text",
         PAGE_SHOW_DOUBLE,
         PAGE_POS_TEXT_TAIL,
         true,
         u"|卷一||三",
         {{STRIP_MIDDLE, u"卷一<ZW><R>三<-R><L>三<-L><-ZW>", 17200}}},
        {"right line after the text, short",
         PAGE_SHOW_RIGHT,
         PAGE_POS_TEXT_TAIL,
         true,
         u"|<BT1>卷一||三",
         {{STRIP_MIDDLE, u"<ZW><R>卷一三<-R><L><-L><-ZW>", 17200}}},
        // 32 characters of 1400 from 17200 pass the section's end at 48100: the first
        // (48100 − 17200) / 1400 = 22 stay on the right, the rest fold to the left.
        {"right line after the text, folded",
         PAGE_SHOW_RIGHT,
         PAGE_POS_TEXT_TAIL,
         true,
         u"|" + longMiddle + u"||十二",
         {{STRIP_MIDDLE,
           u"<ZW><R>" + std::u16string(22, u'卷') + u"<-R><L>" + std::u16string(8, u'卷') +
               u"十二<-L><-ZW>",
           17200}}},
        {"no number: the middle text alone",
         PAGE_SHOW_DOUBLE,
         PAGE_POS_BOTTOM,
         true,
         u"|卷一|序",
         {{STRIP_MIDDLE, u"卷一", 17200}, {STRIP_LOWER, u"序", 52200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda changes the unscaled style before the fixture rescales it, so each case plans
        // with its own page-number settings.
        FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 2, [&](TStyle& s) {
            s.banXin.PAGE_SHOW_TYPE = c.show;
            s.banXin.PAGE_POS_TYPE = c.pos;
            s.banXin.SHOW_MID_DOWN = c.showDown;
        });
        const std::vector<StripText> texts =
            PlanStripTexts(f.style, {512, 11, 551, 660}, c.label, 41, 41);
        // ASSERT rather than EXPECT stops the case before the loop could index past the shorter
        // vector.
        ASSERT_EQ(texts.size(), c.expected.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(texts[i].section, c.expected[i].section);
            EXPECT_EQ(texts[i].text, c.expected[i].text);
            EXPECT_EQ(texts[i].y100, c.expected[i].y100);
        }
    }
}

TEST(CentreStrip, FishTailsAndElephantTrunkLines) {
    {
        SCOPED_TRACE("defaults");
        FrameFixture f(BOOK_XIAN_ZHUANG, true);
        DrawContext ctx = f.Context();
        // An empty label leaves only the drawn shapes: three lines for each of the two fish tails,
        // with each tail's bar first, at indexes 0 and 3.
        DrawCentreStrip(ctx, {512, 11, 551, 660}, u"");
        // Fish tail boxes: (511, 131) and (511, 481), 41 wide; the lower one upside down.
        const auto& lines = f.canvas.lines();
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], "fill 511 131 552 134 #000000");
        EXPECT_EQ(lines[3], "fill 511 517 552 520 #000000");
    }
    {
        SCOPED_TRACE("no upper part");
        FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 2, [](TStyle& s) {
            s.banXin.MID_UP_HEIGHT = 0;
            s.banXin.MID_LINE = 300;
        });
        DrawContext ctx = f.Context();
        DrawCentreStrip(ctx, {512, 11, 551, 660}, u"");
        // Only the lower fish tail (at 11 + 350) and the lower line below it, 3 wide.
        const auto& lines = f.canvas.lines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "fill 511 397 552 400 #000000");
        EXPECT_EQ(lines[3], "fill 530 402 533 660 #000000");
        const std::vector<StripText> texts =
            PlanStripTexts(f.style, {512, 11, 551, 660}, u"|卷一", 0, 41);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].y100, 1100);  // the middle text starts at the strip top
    }
    // In single display these two book types draw nothing in the strip, even with a full four-part
    // label.
    for (int32_t type : {BOOK_JING_ZHE, BOOK_JUAN_ZHOU}) {
        SCOPED_TRACE(type);
        FrameFixture f(type, false);
        DrawContext ctx = f.Context();
        DrawCentreStrip(ctx, {512, 11, 551, 660}, u"書名|卷一|序|三");
        EXPECT_TRUE(f.canvas.lines().empty());
    }
}

}  // namespace
}  // namespace moshu
