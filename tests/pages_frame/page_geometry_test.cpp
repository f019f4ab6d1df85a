#include "pages/page_geometry.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace moshu {
namespace {

using test::FrameFixture;

void ExpectBox(const PixelBox& b, int32_t l, int32_t t, int32_t r, int32_t bottom) {
    EXPECT_EQ(b.left, l);
    EXPECT_EQ(b.top, t);
    EXPECT_EQ(b.right, r);
    EXPECT_EQ(b.bottom, bottom);
}

// The defaults of a thread-bound book in double display at zoom 1, placed at (L, t).
TEST(PageGeometry, DefaultDoubleViewOfAThreadBoundBook) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true);
    DrawContext ctx = f.Context();
    const PixelSize size = ViewPixelSize(ctx, 0);
    EXPECT_EQ(size.width, 1064);
    EXPECT_EQ(size.height, 672);

    const int32_t L = 100, t = 20;
    ViewPlacement at;
    at.x = L;
    at.y = t;
    const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, at);
    ExpectBox(g.background, L, t, L + 1063, t + 671);
    ExpectBox(g.page, L, t, L + 1063, t + 671);
    ExpectBox(g.leftBox.box, L + 11, t + 11, L + 510, t + 660);
    ExpectBox(g.strip, L + 512, t + 11, L + 551, t + 660);
    ExpectBox(g.rightBox.box, L + 553, t + 11, L + 1052, t + 660);

    ASSERT_EQ(g.rightBox.boundaries.size(), 11u);
    ASSERT_EQ(g.rightBox.gaps.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(g.rightBox.boundaries[i].x, L + 1052 - 50 * i) << i;
        EXPECT_EQ(g.rightBox.boundaries[i].top, t + 11);
    }
    // The closing boundary: column 9 spans L + 553 … L + 602.
    EXPECT_EQ(g.rightBox.boundaries[10].x, L + 551);
    ASSERT_EQ(g.leftBox.boundaries.size(), 11u);
    EXPECT_EQ(g.leftBox.boundaries[0].x, L + 510);
    EXPECT_EQ(g.leftBox.boundaries[10].x, L + 9);
}

TEST(PageGeometry, BoxesOfTheThreeBookTypes) {
    struct Case {
        const char* name;
        int32_t bookType;
        bool doublePage;
        int32_t page;
        int32_t pages;
        PixelSize size;
        PixelBox right, left, strip;
    };
    const PixelBox none;
    const Case cases[] = {
        // Half leaves: the strip of the right half reaches out of the page on the left.
        {"thread single right half",
         BOOK_XIAN_ZHUANG,
         false,
         0,
         2,
         {532, 672},
         {21, 11, 520, 660},
         none,
         {-21, 11, 19, 660}},
        {"thread single left half",
         BOOK_XIAN_ZHUANG,
         false,
         1,
         2,
         {532, 672},
         {11, 11, 510, 660},
         none,
         {512, 11, 552, 660}},
        // Accordion: no vertical widths, half the strip width on each side of a panel.
        {"accordion double",
         BOOK_JING_ZHE,
         true,
         0,
         2,
         {740, 670},
         {390, 10, 719, 659},
         {20, 10, 349, 659},
         none},
        {"accordion single even",
         BOOK_JING_ZHE,
         false,
         0,
         2,
         {370, 670},
         {20, 10, 349, 659},
         none,
         none},
        {"accordion single odd",
         BOOK_JING_ZHE,
         false,
         1,
         2,
         {370, 670},
         {20, 10, 349, 659},
         none,
         none},
        // Scroll: the end pages carry the frame's end margins.
        {"scroll first page",
         BOOK_JUAN_ZHOU,
         false,
         0,
         3,
         {1011, 670},
         {0, 10, 999, 659},
         none,
         none},
        {"scroll middle page",
         BOOK_JUAN_ZHOU,
         false,
         1,
         3,
         {1000, 670},
         {0, 10, 999, 659},
         none,
         none},
        {"scroll last page",
         BOOK_JUAN_ZHOU,
         false,
         2,
         3,
         {1011, 670},
         {11, 10, 1010, 659},
         none,
         none},
        {"scroll single page",
         BOOK_JUAN_ZHOU,
         false,
         0,
         1,
         {1022, 670},
         {11, 10, 1010, 659},
         none,
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture f(c.bookType, c.doublePage, 1.0, c.pages);
        DrawContext ctx = f.Context();
        const PixelSize size = ViewPixelSize(ctx, c.page);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
        const PageGeometry g =
            ComputePageGeometry(ctx, f.book, c.page, c.doublePage ? c.page + 1 : -99, {});
        ExpectBox(g.rightBox.box, c.right.left, c.right.top, c.right.right, c.right.bottom);
        EXPECT_TRUE(g.rightBox.present);
        EXPECT_EQ(g.leftBox.present, c.doublePage);
        if (c.doublePage)
            ExpectBox(g.leftBox.box, c.left.left, c.left.top, c.left.right, c.left.bottom);
        ExpectBox(g.strip, c.strip.left, c.strip.top, c.strip.right, c.strip.bottom);
    }
}

// A column whose text starts with <TT> in a run at the top of the box is raised by one
// character height; the view's image grows by as much above the page.
TEST(PageGeometry, RaisedColumnsAndTheImageOrigin) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 2, [](TStyle& s) { s.raisedHead = true; });
    ColumnRun top;
    top.firstColumn = 1;
    top.columns = {{u"甲乙", 0}, {u"<TT>丙丁", 0}};
    ColumnRun lower = top;
    lower.firstColumn = 5;
    lower.top = 3076;  // not at the top of the box: never raised
    lower.columns = {{u"<TT>戊", 0}};
    f.book.pages[0].textBox.runs = {top, lower};
    DrawContext ctx = f.Context();

    const int32_t raise = 31;  // px(3076)
    const PixelSize size = ViewPixelSize(ctx, 0);
    EXPECT_EQ(size.width, 1064);
    EXPECT_EQ(size.height, 672 + raise);

    const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
    ExpectBox(g.background, 0, 0, 1063, 671 + raise);
    EXPECT_EQ(g.page.top, raise);
    const int32_t T = raise + 11;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.rightBox.boundaries[i].top, i == 2 ? T - raise : T);
        EXPECT_EQ(g.leftBox.boundaries[i].top, T);
    }
    EXPECT_EQ(g.rightBox.boundaries[10].top, T);

    // Without the style's flag nothing is raised.
    FrameFixture plain(BOOK_XIAN_ZHUANG, true);
    plain.book.pages[0].textBox.runs = {top};
    DrawContext plainCtx = plain.Context();
    const PageGeometry p = ComputePageGeometry(plainCtx, plain.book, 0, 1, {});
    EXPECT_EQ(p.rightBox.boundaries[2].top, 11);
}

TEST(PageGeometry, OwnColumnCountAndProportionalBoundaries) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true);
    f.book.pages[1].textBox.columnCount = 3;
    DrawContext ctx = f.Context();
    const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
    // l = 11, r = 510, SPLIT = 1: r − nearest(i × 500 / 3) = 510, 343, 177; closing at 9.
    ASSERT_EQ(g.leftBox.boundaries.size(), 4u);
    EXPECT_EQ(g.leftBox.boundaries[0].x, 510);
    EXPECT_EQ(g.leftBox.boundaries[1].x, 343);
    EXPECT_EQ(g.leftBox.boundaries[2].x, 177);
    EXPECT_EQ(g.leftBox.boundaries[3].x, 9);
    EXPECT_EQ(g.rightBox.boundaries.size(), 11u);

    // A hostile column count is bounded.
    const auto many = ComputeColumnBoundaries({0, 0, 99, 99}, 1 << 30, 1, {}, 0);
    EXPECT_EQ(many.size(), static_cast<size_t>(kMaxDrawnColumns) + 1);
}

// The page view adds the gaps between pages and the pads of smaller pages; a printed cover
// fills the printable area.
TEST(PageGeometry, ScreenGapsAndPrinting) {
    FrameFixture f(BOOK_XIAN_ZHUANG, false, 1.0, 3);
    f.hasCover = 1;
    DrawContext ctx = f.Context();
    ViewPlacement screen;
    screen.x = 1000;
    screen.y = 0;
    screen.screenGaps = true;
    // Page 1 is the first text page: the right half of a leaf, no horizontal gap.
    ExpectBox(ComputePageGeometry(ctx, f.book, 1, -99, screen).page, 1000, 5, 1531, 676);
    // Page 2 is a left half: GX = px(500 · s) moves it right.
    ExpectBox(ComputePageGeometry(ctx, f.book, 2, -99, screen).page, 1005, 5, 1536, 676);
    // The cover: GX and GY.
    ExpectBox(ComputePageGeometry(ctx, f.book, 0, -99, screen).page, 1005, 5, 1536, 676);

    f.printing = true;
    DrawContext print = f.Context();
    ViewPlacement sheet;
    sheet.x = 47;
    sheet.y = 40;
    sheet.printableWidth = 3000;
    sheet.printableHeight = 2000;
    const PageGeometry g = ComputePageGeometry(print, f.book, 1, -99, sheet);
    ExpectBox(g.page, 47, 40, 578, 711);
    ExpectBox(g.background, 0, 0, 2999, 1999);
    ExpectBox(ComputePageGeometry(print, f.book, 0, -99, sheet).page, 0, 0, 2999, 1999);
}

// Line widths: at least one pixel when the scaled value is above 0, none when it is 0.
TEST(PageGeometry, LineWidthsAtSmallZooms) {
    struct Case {
        int32_t width;
        double zoom;
        int32_t pixels;
    };
    const Case cases[] = {{30, 0.25, 1}, {3, 0.25, 0},  {100, 1.0, 1}, {149, 1.0, 1},
                          {150, 1.0, 2}, {500, 0.5, 3}, {0, 4.0, 0},   {-200, 1.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " at " << c.zoom);
        FrameFixture f(BOOK_XIAN_ZHUANG, true, c.zoom, 2,
                       [&](TStyle& s) { s.IN_LINE_WIDTH_H = c.width; });
        EXPECT_EQ(ComputeFrameMetrics(f.style).inH, c.pixels);
    }
}

}  // namespace
}  // namespace moshu
