#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "pages/frame_drawing.h"

namespace moshu {
namespace {

using test::Band;
using test::FrameFixture;

// A thread-bound double view without raised columns draws exactly the bands of the reference
// table, then the column rules of both boxes.
TEST(FrameLines, ReferenceBandsOfADoubleView) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true);
    DrawContext ctx = f.Context();
    const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
    DrawFrameLines(ctx, f.book, g, 0, 1);

    const int IN_V = 1, SPACE_LR = 5, OUT_V = 5, IN_H = 1, SPACE_UD = 5, OUT_H = 5;
    const int rl = 553, rr = 1052, ll = 11, lr = 510, T = 11, B = 660;
    const int PL = 0, PT = 0, PR = 1063, PB = 671;
    std::vector<std::string> expected = {
        Band(ll - IN_V - SPACE_LR - OUT_V, rr + IN_V + SPACE_LR + OUT_V,
             T - IN_H - SPACE_UD - OUT_H, T - IN_H - SPACE_UD - 1),
        Band(ll - IN_V, rr + IN_V, T - IN_H, T - 1),
        Band(rr + IN_V + SPACE_LR + 1, rr + IN_V + SPACE_LR + OUT_V, PT + 1,
             B + IN_H + SPACE_UD + OUT_H - 1),
        Band(rr + 1, rr + IN_V, T - IN_H, B + IN_H),
        Band(rl - IN_V, rl - 1, T - IN_H, B + IN_H),
        Band(lr + 1, lr + IN_V, T - IN_H, B + IN_H),
        Band(ll - IN_V, ll - 1, T - IN_H, B + IN_H),
        Band(ll - IN_V - SPACE_LR - OUT_V, ll - IN_V - SPACE_LR - 1, PT + 1,
             B + IN_H + SPACE_UD + OUT_H - 1),
        Band(ll - IN_V, rr + IN_V - 1, B + 1, B + IN_H),
        Band(PL, PR, PB - OUT_H + 1, PB),
    };
    // One-pixel rules at L + 1003, 953, … 603 and, in the left box, at 461 … 61.
    for (int j = 1; j < 10; ++j)
        expected.push_back(Band(1003 - 50 * (j - 1), 1003 - 50 * (j - 1), T - IN_H, B + IN_H));
    for (int j = 1; j < 10; ++j)
        expected.push_back(Band(461 - 50 * (j - 1), 461 - 50 * (j - 1), T - IN_H, B + IN_H));
    EXPECT_EQ(f.canvas.lines(), expected);
    // The outer lines fill columns 0 … 4 and 1059 … 1063 and rows 0 … 4 and 667 … 671.
    EXPECT_EQ(expected[0], "fill 0 0 1064 5 #000000");
    EXPECT_EQ(expected[9], "fill 0 667 1064 672 #000000");
}

// One raised column makes a notch px(c) high in both top lines; the rules beside it start at
// the lower top.
TEST(FrameLines, RaisedColumnNotch) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 2, [](TStyle& s) { s.raisedHead = true; });
    ColumnRun run;
    run.firstColumn = 2;
    run.columns = {{u"<TT>甲", 0}};
    f.book.pages[0].textBox.runs = {run};
    DrawContext ctx = f.Context();
    const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
    DrawFrameLines(ctx, f.book, g, 0, 1);

    const int c = 31, T = c + 11;  // the image starts at the raised top
    // Column 2 spans 904 … 952; columns 0–1 and the rest of the view stay at T.
    const std::vector<std::string> expected = {
        // Outer top line: right run, the raised column widened by OUT_H, the rest, two steps.
        Band(953, 1063, T - 11, T - 7),
        Band(899, 957, T - c - 11, T - c - 7),
        Band(0, 903, T - 11, T - 7),
        Band(953, 957, T - c - 11, T - 7),
        Band(899, 903, T - c - 11, T - 7),
        // Inner top line likewise, IN_H high and wide.
        Band(953, 1053, T - 1, T - 1),
        Band(903, 953, T - c - 1, T - c - 1),
        Band(10, 903, T - 1, T - 1),
        Band(953, 953, T - c - 1, T - 1),
        Band(903, 903, T - c - 1, T - 1),
    };
    const auto& lines = f.canvas.lines();
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
    // Rules on both sides of the raised column start at the lower top.
    EXPECT_TRUE(f.Has(Band(953, 953, T - 1, 660 + c + 1)));
    EXPECT_TRUE(f.Has(Band(903, 903, T - 1, 660 + c + 1)));
}

TEST(FrameLines, ColumnRuleGapsAndTableBlocks) {
    struct Case {
        const char* name;
        bool ruled;
        std::vector<std::string> present, absent;
    };
    const int T = 11, B = 660;
    const Case cases[] = {
        {"unruled block: only its outer rules",
         false,
         {Band(953, 953, T - 1, B + 1), Band(803, 803, T - 1, B + 1),
          // Rules between the bands: y = top + px(S), S = 10000, then + 100 + 20000.
          "fill 803 111 953 112 #000000", "fill 803 312 953 313 #000000"},
         {Band(903, 903, T - 1, B + 1), Band(853, 853, T - 1, B + 1)}},
        {"ruled block", true, {Band(853, 853, T - 1, B + 1), "fill 803 111 953 112 #000000"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture f(BOOK_XIAN_ZHUANG, true);
        TableBlock table;
        table.firstColumn = 2;
        table.lastColumn = 4;
        table.ruled = c.ruled;
        table.bands.resize(3);
        table.bands[0].height = 10000;
        table.bands[1].height = 20000;
        table.bands[2].height = 5000;
        f.book.pages[0].textBox.tables = {table};
        DrawContext ctx = f.Context();
        PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
        // A picture interrupted the rule at boundary 1 from row 100 to row 199.
        g.rightBox.gaps[1] = {{100, 200}};
        DrawFrameLines(ctx, f.book, g, 0, 1);
        for (const std::string& line : c.present)
            EXPECT_TRUE(f.Has(line)) << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(f.Has(line)) << line;
        EXPECT_TRUE(f.Has(Band(1003, 1003, T - 1, 99)));
        EXPECT_TRUE(f.Has(Band(1003, 1003, 200, B + 1)));
        EXPECT_FALSE(f.Has(Band(1003, 1003, T - 1, B + 1)));
    }
}

// A width whose scaled value rounds to 0 pixels still draws one; a scaled 0 draws nothing.
TEST(FrameLines, ThinInnerLinesAtQuarterZoom) {
    for (int32_t width : {30, 3}) {
        SCOPED_TRACE(width);
        FrameFixture f(BOOK_XIAN_ZHUANG, true, 0.25, 2,
                       [&](TStyle& s) { s.IN_LINE_WIDTH_H = width; });
        DrawContext ctx = f.Context();
        const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
        DrawFrameLines(ctx, f.book, g, 0, 1);
        const int32_t T = g.rightBox.box.top, B = g.rightBox.box.bottom;
        const int32_t innerTop = f.Find("fill " + std::to_string(g.leftBox.box.left - 1) + " " +
                                        std::to_string(T - 1) + " ");
        const int32_t innerBottom = f.Find("fill " + std::to_string(g.leftBox.box.left - 1) + " " +
                                           std::to_string(B + 1) + " ");
        if (width == 30) {
            EXPECT_GE(innerTop, 0);
            EXPECT_GE(innerBottom, 0);
            EXPECT_TRUE(
                f.Has(Band(g.leftBox.box.left - 1, g.rightBox.box.right + 1, T - 1, T - 1)));
        } else {
            EXPECT_EQ(innerTop, -1);
            EXPECT_EQ(innerBottom, -1);
        }
    }
}

TEST(FrameLines, AccordionAndScrollEnds) {
    {
        SCOPED_TRACE("accordion double: straight lines one pixel beyond the page on the left");
        FrameFixture f(BOOK_JING_ZHE, true);
        DrawContext ctx = f.Context();
        const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
        DrawFrameLines(ctx, f.book, g, 0, 1);
        // No vertical widths and no rules by default: only the four horizontal lines.
        const std::vector<std::string> expected = {Band(-1, 739, -1, 3), Band(-1, 739, 8, 8),
                                                   Band(-1, 739, 660, 660),
                                                   Band(-1, 739, 665, 669)};
        EXPECT_EQ(f.canvas.lines(), expected);
    }
    {
        SCOPED_TRACE("accordion with vertical widths: the left box's lines only");
        FrameFixture f(BOOK_JING_ZHE, true, 1.0, 2, [](TStyle& s) {
            s.IN_LINE_WIDTH_V = 100;
            s.OUT_LINE_WIDTH_V = 200;
            s.SPACE_LEFT_RIGHT = 300;
        });
        DrawContext ctx = f.Context();
        const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
        DrawFrameLines(ctx, f.book, g, 0, 1);
        const PixelBox& lb = g.leftBox.box;
        EXPECT_TRUE(f.Has(Band(lb.right + 1, lb.right + 1, lb.top - 1, lb.bottom + 1)));
        EXPECT_TRUE(f.Has(Band(lb.left - 1, lb.left - 1, lb.top - 1, lb.bottom + 1)));
        EXPECT_TRUE(f.Has(Band(lb.left - 6, lb.left - 5, g.page.top + 1, g.page.bottom - 1)));
        EXPECT_EQ(f.canvas.lines().size(), 7u);
    }
    struct Case {
        int32_t page;
        bool rightEnd, leftEnd;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}}) {
        SCOPED_TRACE(testing::Message() << "scroll page " << c.page);
        FrameFixture f(BOOK_JUAN_ZHOU, false, 1.0, 3,
                       [](TStyle& s) { s.textBox.SPLIT_LINE_WIDTH = 100; });
        DrawContext ctx = f.Context();
        const PageGeometry g = ComputePageGeometry(ctx, f.book, c.page, -99, {});
        DrawFrameLines(ctx, f.book, g, c.page, -99);
        const PixelBox& b = g.rightBox.box;
        const bool rightInner = f.Has(Band(b.right + 1, b.right + 1, b.top - 1, b.bottom + 1));
        const bool leftInner = f.Has(Band(b.left - 1, b.left - 1, b.top - 1, b.bottom + 1));
        // Pages after the first: the rule at the right edge is the inner line's stand-in.
        EXPECT_TRUE(rightInner);
        EXPECT_EQ(leftInner, c.leftEnd);
        const bool rightOuter = f.Find("fill " + std::to_string(g.page.right - 4) + " ") >= 0;
        EXPECT_EQ(rightOuter, c.rightEnd);
        // The outer bottom line spans the page.
        EXPECT_TRUE(f.Has(Band(g.page.left, g.page.right, g.page.bottom - 4, g.page.bottom)));
    }
}

}  // namespace
}  // namespace moshu
