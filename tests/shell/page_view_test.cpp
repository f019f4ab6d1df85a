// The page view's arithmetic: zoom entries and fitting, zooming in and out, the strip's
// sizes, where views stand, which views a scroll position shows and which one is current,
// and the arrow keys.
#include <gtest/gtest.h>

#include <vector>

#include "book_fixture.h"
#include "shell/page_strip.h"
#include "shell/page_view_layout.h"
#include "shell/page_view_paint.h"
#include "shell/zoom_rules.h"

namespace moshu {
namespace {

using test::ComposedBook;

ZoomTable Table(double fitWidth, double fitHeight, double fitPage) {
    return MakeZoomTable({fitWidth, fitHeight, fitPage});
}

TEST(ZoomRules, ZoomInAndOutChooseTheNearestEntry) {
    struct Case {
        const char* what;
        int32_t from;
        ZoomTable table;
        int32_t in, out;
    };
    const Case cases[] = {
        {"from 400 % to a fit width of 5.2", 6, Table(5.2, 3, 3), 7, 5},
        {"from 400 % with every fit entry below", 6, Table(3.9, 1.5, 1.5), 6, 7},
        {"a fit entry equal to 200 %: the fixed entry wins the tie", 3, Table(2, 2, 2), 4, 2},
        {"the fit entries tie among themselves: the lowest index", 3, Table(1.5, 1.5, 1.5), 7, 2},
        {"from 25 % down to a smaller fit", 0, Table(0.1, 0.2, 0.1), 1, 8},
        {"from a fit entry", 9, Table(1.2, 0.6, 0.6), 2, 1},
        {"an entry equal to the current one is no step", 8, Table(0.6, 0.5, 0.5), 7, 0},
        {"differences of 100 or more do not count", 6, Table(104, 200, 104), 6, 5},
        {"an index out of range counts as the nearest end", 12, Table(5, 5, 5), 9, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZoomInIndex(c.from, c.table), c.in);
        EXPECT_EQ(ZoomOutIndex(c.from, c.table), c.out);
    }
}

TEST(ZoomRules, FitFactors) {
    // A thread-bound book keeps 10 pixels more in width; every book 10 more in height.
    FitFactors f = ComputeFitFactors(1000, 610, 490, 600, true);
    EXPECT_DOUBLE_EQ(f.width, 2.0);
    EXPECT_DOUBLE_EQ(f.height, 1.0);
    EXPECT_DOUBLE_EQ(f.page, 1.0);
    f = ComputeFitFactors(980, 610, 490, 600, false);
    EXPECT_DOUBLE_EQ(f.width, 2.0);

    // Nothing known, a page of almost no size, a window of no size: bounded factors.
    f = ComputeFitFactors(800, 600, 0, -5, true);
    EXPECT_DOUBLE_EQ(f.width, 1.0);
    EXPECT_DOUBLE_EQ(f.height, 1.0);
    f = ComputeFitFactors(4000, 3000, 1e-9, 1e-9, false);
    EXPECT_DOUBLE_EQ(f.width, kMaxFitZoom);
    EXPECT_DOUBLE_EQ(f.height, kMaxFitZoom);
    f = ComputeFitFactors(0, -20, 500, 700, true);
    EXPECT_DOUBLE_EQ(f.width, kMinFitZoom);
    EXPECT_DOUBLE_EQ(f.page, kMinFitZoom);
}

TEST(PageViewLayout, LargestPageInPixels) {
    ComposedBook b(1, false, false);
    b.params.maxPageWidth = 53249;  // 532.49 pixels
    b.params.maxPageHeight = 67250;
    const PageExtent e = LargestPage(b.params);
    EXPECT_DOUBLE_EQ(e.width, 532);
    EXPECT_DOUBLE_EQ(e.height, 673);
    b.params.maxPageWidth = INT32_MIN;
    EXPECT_LT(LargestPage(b.params).width, 0) << "the fit factors then fall back to 1.0";
}

TEST(PageViewLayout, ZoomIndexAndFitting) {
    PageViewLayout layout;
    EXPECT_EQ(layout.zoomIndex(), 3);
    EXPECT_DOUBLE_EQ(layout.zoomFactor(), 1.0);
    layout.SetPageExtent(490, 600, true);
    EXPECT_FALSE(layout.SetClientSize(1000, 610)) << "a fixed entry does not follow the window";

    EXPECT_TRUE(layout.ChooseZoom(kFitWidthIndex));
    EXPECT_DOUBLE_EQ(layout.zoomFactor(), 2.0);
    EXPECT_TRUE(layout.SetClientSize(1500, 610));
    EXPECT_DOUBLE_EQ(layout.zoomFactor(), 3.0);
    EXPECT_FALSE(layout.SetClientSize(1500, 610)) << "same size, same factor";

    EXPECT_TRUE(layout.ChooseZoom(99));
    EXPECT_EQ(layout.zoomIndex(), 9);
    EXPECT_TRUE(layout.ChooseZoom(-4));
    EXPECT_EQ(layout.zoomIndex(), 0);
    EXPECT_FALSE(layout.ZoomOut()) << "nothing below 25 %";
    EXPECT_TRUE(layout.ZoomIn());
    EXPECT_EQ(layout.zoomIndex(), 1);

    // While printing the printer's factor rules and the window's size is not followed.
    layout.ChooseZoom(kFitPageIndex);
    const double before = layout.zoomFactor();
    layout.BeginPrinting(7.5);
    EXPECT_DOUBLE_EQ(layout.zoomFactor(), 7.5);
    EXPECT_FALSE(layout.SetClientSize(300, 300));
    layout.EndPrinting();
    EXPECT_DOUBLE_EQ(layout.zoomFactor(), before);
}

// Four single pages 100 wide with gaps of 10 in a window 200 wide: the strip is 540 wide and
// views stand at 330, 220, 110 and 0.
StripMetrics SmallStrip(const PageComposition& c) {
    StripMetrics m;
    m.pageWidth = c.DoublePage ? 200 : 100;
    m.pageHeight = 150;
    m.gapX = 10;
    m.gapY = 5;
    m.pageCount = c.PageCount();
    m.doublePage = c.DoublePage != 0;
    return m;
}

TEST(PageStrip, ScrollSizesAndViewPositions) {
    ComposedBook b(4, false, false);
    const StripMetrics m = SmallStrip(b.composition);
    const ScrollSizes s = ComputeScrollSizes(m, 200, 300);
    EXPECT_EQ(s.width, 540);
    EXPECT_EQ(s.height, 400);  // max(150 + 10, 300) + 100
    EXPECT_EQ(s.pageX, 55);
    EXPECT_EQ(s.pageY, 100);
    for (int32_t v = 0; v < 4; ++v)
        EXPECT_EQ(ViewX(m, b.composition, v, 200), 330 - 110 * v);

    // A window wider than the pages: the strip is the window.
    EXPECT_EQ(ComputeScrollSizes(m, 2000, 100).width, 2000);
    // No page size at all: a page step of 100.
    EXPECT_EQ(ComputeScrollSizes(StripMetrics{}, 0, 0).pageX, 100);

    StripMetrics scroll = m;
    scroll.scroll = true;
    scroll.scrollExtraWidth = 40;
    scroll.scrollEndMargin = 15;
    EXPECT_EQ(ComputeScrollSizes(scroll, 200, 300).width, 580);
    // The first and the last text page move left by the frame's end margin.
    EXPECT_EQ(ViewX(scroll, b.composition, 0, 200), 480 - 110 - 15);
    EXPECT_EQ(ViewX(scroll, b.composition, 1, 200), 480 - 220);
    EXPECT_EQ(ViewX(scroll, b.composition, 3, 200), 480 - 440 - 15);
}

// Scrolling to a view's position makes that view current, in every display and window size.
TEST(PageStrip, GoingToAViewMakesItCurrent) {
    for (const bool cover : {false, true}) {
        for (const bool doublePage : {false, true}) {
            for (const int32_t clientWidth : {50, 200, 1000}) {
                SCOPED_TRACE(testing::Message() << "cover " << cover << " double " << doublePage
                                                << " width " << clientWidth);
                ComposedBook b(6, cover, cover);
                b.SetDouble(doublePage);
                const StripMetrics m = SmallStrip(b.composition);
                for (int32_t v = 0; v < b.composition.ViewCount(); ++v) {
                    const int64_t x0 = ViewX(m, b.composition, v, clientWidth);
                    const auto drawn = VisibleViews(m, b.composition, x0, clientWidth);
                    EXPECT_EQ(CurrentViewOf(drawn, clientWidth), v) << "view " << v;
                }
            }
        }
    }
}

TEST(PageStrip, VisibleViewsAndTheCurrentOne) {
    ComposedBook b(4, false, false);
    const StripMetrics m = SmallStrip(b.composition);
    // Scrolled to view 3: views 2 and 3 are in the window 200 wide.
    EXPECT_EQ(VisibleViews(m, b.composition, 0, 200),
              (std::vector<DrawnView>{{2, 110, 210}, {3, 0, 100}}));
    // A window narrower than half a page over the gap between views 1 and 0: the view showing
    // more of itself is current.
    auto drawn = VisibleViews(m, b.composition, 300, 40);
    EXPECT_EQ(drawn, (std::vector<DrawnView>{{0, 30, 130}, {1, -80, 20}}));
    EXPECT_EQ(CurrentViewOf(drawn, 40), 1);  // 20 pixels of view 1, 10 of view 0
    EXPECT_EQ(CurrentViewOf(VisibleViews(m, b.composition, 315, 40), 40), 0);  // 5 and 25
    // A tie goes to the left-most view.
    EXPECT_EQ(CurrentViewOf({{0, 10, 110}, {1, -100, 0}}, 10), 1);
    EXPECT_EQ(CurrentViewOf({{0, 5, 105}, {1, -95, 5}}, 10), 1);

    EXPECT_EQ(CurrentViewOf({}, 200), -1);
}

TEST(PageStrip, AnyScrollPositionEnds) {
    ComposedBook b(4, true, true);
    b.SetDouble(true);
    const StripMetrics m = SmallStrip(b.composition);
    for (const int64_t x0 : {INT64_C(-1000000), INT64_C(0), INT64_C(539), INT64_C(100000000)}) {
        const auto drawn = VisibleViews(m, b.composition, x0, 200);
        for (const DrawnView& d : drawn) {
            EXPECT_GE(d.view, 0);
            EXPECT_LT(d.view, b.composition.ViewCount());
        }
    }
    PageComposition empty;
    EXPECT_TRUE(VisibleViews(m, empty, 0, 200).empty());
    StripMetrics zero;
    EXPECT_EQ(SlotWidth(zero), 1) << "never a division by zero";
    EXPECT_NO_FATAL_FAILURE(VisibleViews(zero, b.composition, 12345, 200));
}

TEST(PageStrip, ArrowKeysWalkTheViews) {
    ComposedBook b(4, true, true);
    b.SetDouble(true);
    std::vector<ViewPages> walked{b.composition.PagesOfView(0)};
    int32_t view = 0;
    while (auto next = ArrowKeyTarget(ArrowKey::Right, true, view, b.composition.ViewCount())) {
        view = *next;
        walked.push_back(b.composition.PagesOfView(view));
    }
    EXPECT_EQ(walked, (std::vector<ViewPages>{{0, -1}, {1, 2}, {3, 4}, {5, -1}}));
    EXPECT_EQ(ArrowKeyTarget(ArrowKey::Left, true, 3, 4), 2);
    EXPECT_EQ(ArrowKeyTarget(ArrowKey::Left, true, 0, 4), std::nullopt);
    EXPECT_EQ(ArrowKeyTarget(ArrowKey::Right, false, 0, 4), std::nullopt) << "not ready";
}

TEST(PageViewPaint, JumpThenPaintSetsViewAndStatus) {
    ComposedBook b(4, true, true);
    b.SetDouble(true);
    const StripMetrics m = SmallStrip(b.composition);
    struct Case {
        int32_t goTo;
        int32_t view;
        const char16_t* status;
    };
    const Case cases[] = {
        {0, 0, u"論語 封面頁，正文共4頁"},
        {2, 2, u"論語 第3-4頁，正文共4頁"},
        {3, 3, u"論語 封底頁，正文共4頁"},
        {40, 3, u"論語 封底頁，正文共4頁"},  // clamped to the last view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goTo);
        const auto x0 = GoToViewScroll(b.composition, m, c.goTo, 200);
        ASSERT_TRUE(x0);
        b.composition.GoToView(0);  // the paint alone must find the view again
        const PaintPlan plan = PlanPaint(b.composition, m, *x0, 200, u"論語", true);
        EXPECT_EQ(plan.currentView, c.view);
        EXPECT_EQ(b.composition.ViewIndex, c.view);
        EXPECT_EQ(plan.statusText, c.status);
    }

    // Nothing drawn while not ready; no view at all when there is nothing to show.
    EXPECT_TRUE(PlanPaint(b.composition, m, 0, 200, u"論語", false).views.empty());
    EXPECT_EQ(GoToViewScroll(b.composition, m, -1, 200), std::nullopt);
    EXPECT_EQ(b.composition.ViewIndex, -1);
    PageComposition empty;
    const PaintPlan none = PlanPaint(empty, m, 0, 200, u"論語", true);
    EXPECT_EQ(none.currentView, -1);
    EXPECT_TRUE(none.statusText.empty());
}

TEST(PageStrip, MetricsOfAStyle) {
    struct Case {
        int32_t bookType;
        int32_t gapX, gapEnd;
        bool scroll;
    };
    const Case cases[] = {
        {BOOK_XIAN_ZHUANG, 10, 0, false},
        {BOOK_JING_ZHE, 0, 10, false},
        {BOOK_JUAN_ZHOU, 0, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookType);
        ComposedBook b(4, false, false, c.bookType);
        const StripMetrics m = ComputeStripMetrics(b.params.styles[0], b.composition, 2.0);
        EXPECT_EQ(m.gapX, c.gapX);
        EXPECT_EQ(m.gapY, 10);
        EXPECT_EQ(m.gapEnd, c.gapEnd);
        EXPECT_EQ(m.scroll, c.scroll);
        EXPECT_EQ(m.pageCount, 4);
        EXPECT_GT(m.pageWidth, 0);
        EXPECT_GT(m.lineWidth, 0);
        EXPECT_EQ(m.scrollExtraWidth > 0, c.scroll);
    }
    // The default thread-bound double view is 1064 pixels wide at zoom 1.
    ComposedBook b(4, false, false);
    b.SetDouble(true);
    EXPECT_EQ(ComputeStripMetrics(b.params.styles[0], b.composition, 1.0).pageWidth, 1064);
}

}  // namespace
}  // namespace moshu
