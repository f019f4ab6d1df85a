// Printing's arithmetic: the printer's edges from its resolution and the margins, the factor
// at which the largest page fits, the view of each sheet, and the screen's zoom and view
// given back however printing ends.
#include "shell/print_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "book_fixture.h"

namespace moshu {
namespace {

using test::ComposedBook;

// An A4 sheet in portrait at 600 dpi: 4961 × 7016 pixels.
constexpr PrinterCaps kA4At600{4961, 7016, 600, 600};

TEST(PrinterMetrics, EdgesFromTheMargins) {
    const auto m = ComputePrinterMetrics(kA4At600, PrintMargins{});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->printableWidth, 4960);
    EXPECT_EQ(m->printableHeight, 7015);
    EXPECT_NEAR(m->kx, 236.2205, 1e-4);
    EXPECT_EQ(m->left, 47);  // 236.22 × 0.2 cm
    EXPECT_EQ(m->top, 47);
    EXPECT_EQ(m->right, 4912);   // 236.22 × (20.997 − 0.2)
    EXPECT_EQ(m->bottom, 6967);  // 7015 − 47.24, truncated as a whole

    // Different resolutions across and down; margins of 1 cm, 2 cm, 0 and 5 mm.
    const auto n = ComputePrinterMetrics({1200, 900, 300, 150}, {1000, 2000, 0, 500});
    ASSERT_TRUE(n);
    EXPECT_EQ(n->left, 118);    // 118.11
    EXPECT_EQ(n->top, 118);     // 59.06 × 2
    EXPECT_EQ(n->right, 1199);  // no right margin: the printable width
    EXPECT_EQ(n->bottom, 869);  // 899 − 29.53
}

TEST(PrinterMetrics, APrinterThatCannotBeMeasuredKeepsThePreviousValues) {
    for (const PrinterCaps& bad : {PrinterCaps{}, PrinterCaps{4961, 7016, 0, 600},
                                   PrinterCaps{1, 7016, 600, 600}, PrinterCaps{-5, -5, -1, -1}})
        EXPECT_FALSE(ComputePrinterMetrics(bad, PrintMargins{}));

    PrinterSetup setup;
    EXPECT_FALSE(setup.Update(PrinterCaps{}, PrintMargins{}));
    EXPECT_FALSE(setup.measured());
    ASSERT_TRUE(setup.Update(kA4At600, PrintMargins{}));
    const PrinterMetrics before = setup.metrics();
    EXPECT_FALSE(setup.Update(PrinterCaps{0, 0, 0, 0}, PrintMargins{}));
    EXPECT_EQ(setup.metrics(), before);
}

TEST(PrinterMetrics, PrintingFactor) {
    const PrinterMetrics m = *ComputePrinterMetrics(kA4At600, PrintMargins{});
    // Between the margins: 4865 × 6920 pixels for a page of 1000 × 700.
    EXPECT_DOUBLE_EQ(PrintingFactor(m, 1000, 700, false), 4.865);
    EXPECT_DOUBLE_EQ(PrintingFactor(m, 100, 1384, false), 5.0);
    // The cover uses the whole printable area.
    EXPECT_DOUBLE_EQ(PrintingFactor(m, 1000, 700, true), 4.96);

    // Margins wider than the sheet leave no room: the whole printable area is used.
    const PrinterMetrics wide = *ComputePrinterMetrics(kA4At600, {15000, 200, 15000, 200});
    ASSERT_LT(wide.right, wide.left);
    EXPECT_DOUBLE_EQ(PrintingFactor(wide, 1000, 700, false), 4.96);

    // Nothing known of the page, or of the printer.
    EXPECT_DOUBLE_EQ(PrintingFactor(m, 0, 700, false), 1.0);
    EXPECT_DOUBLE_EQ(PrintingFactor(m, 1000, -1, false), 1.0);
    EXPECT_DOUBLE_EQ(PrintingFactor(PrinterMetrics{}, 1000, 700, false), 1.0);
}

TEST(Sheets, OneViewPerSheet) {
    for (const bool doublePage : {false, true}) {
        SCOPED_TRACE(doublePage);
        ComposedBook b(4, false, false);
        b.SetDouble(doublePage);
        std::vector<ViewPages> sheets;
        for (int32_t sheet = 1; sheet <= 5; ++sheet) {
            if (const auto view = ViewOfSheet(sheet, b.composition.ViewCount()))
                sheets.push_back(b.composition.PagesOfView(*view));
        }
        if (doublePage)
            EXPECT_EQ(sheets, (std::vector<ViewPages>{{0, 1}, {2, 3}})) << "a whole leaf a sheet";
        else
            EXPECT_EQ(sheets, (std::vector<ViewPages>{{0, -99}, {1, -99}, {2, -99}, {3, -99}}));
    }
    EXPECT_EQ(ViewOfSheet(0, 4), std::nullopt);
    EXPECT_EQ(ViewOfSheet(1, 0), std::nullopt) << "no pages, nothing printed";
}

TEST(Sheets, RangesAreClampedToTheViews) {
    struct Case {
        int32_t from, to, views;
        std::optional<SheetRange> range;
    };
    const Case cases[] = {
        {0, 0, 5, SheetRange{1, 5}},   // all
        {2, 4, 5, SheetRange{2, 4}},   //
        {3, 99, 5, SheetRange{3, 5}},  // past the end
        {-7, 2, 5, SheetRange{1, 2}},  //
        {6, 9, 5, std::nullopt},       // wholly past the end
        {4, 2, 5, std::nullopt},       // reversed
        {1, 1, 0, std::nullopt},       // no views
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to << " of " << c.views);
        EXPECT_EQ(SheetsToPrint(c.from, c.to, c.views), c.range);
    }
}

class Views : public ViewNavigator {
  public:
    int32_t ViewCount() const override { return 10; }
    int32_t CurrentView() const override { return view; }
    void GoToView(int32_t v) override {
        view = v;
        shown.push_back(v);
    }
    int32_t view = 6;
    std::vector<int32_t> shown;
};

TEST(PrintingGuard, GivesZoomAndViewBackOnEveryPath) {
    PageViewLayout layout;
    layout.ChooseZoom(5);
    Views views;
    try {
        PrintingGuard guard(layout, views, 4.2);
        EXPECT_TRUE(layout.printing());
        EXPECT_DOUBLE_EQ(layout.zoomFactor(), 4.2);
        views.GoToView(0);  // the sheets move the view
        views.GoToView(9);
        throw std::runtime_error("the printer went away");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(layout.printing());
    EXPECT_DOUBLE_EQ(layout.zoomFactor(), 3.0);
    EXPECT_EQ(views.view, 6);
    EXPECT_EQ(views.shown.back(), 6);

    // Nothing was shown before printing: no view is forced afterwards.
    views.view = -1;
    views.shown.clear();
    { PrintingGuard guard(layout, views, 2.0); }
    EXPECT_TRUE(views.shown.empty());
}

}  // namespace
}  // namespace moshu
