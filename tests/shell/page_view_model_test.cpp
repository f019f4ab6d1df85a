// The page view's model over a real typeset book: the zoom box and the fit entries, GoToView
// and the paint that follows it, the arrow keys, printing, and switching the display.
#include <gtest/gtest.h>

#include <memory>

#include "files/utf.h"
#include "shell/document.h"
#include "shell/page_view_model.h"
#include "test_support.h"

namespace moshu {
namespace {

const std::u16string kSample = Utf8ToUtf16(MOSHU_SOURCE_DIR "/data/samples/daxue-zhongyong.txt");

std::shared_ptr<Document> OpenBook(const std::u16string& path, DocumentOptions options = {}) {
    auto document = std::make_shared<Document>();
    std::u16string error;
    if (!document->Open(path, options, error)) return nullptr;
    return document;
}

TEST(PageViewModel, ZoomBoxFitEntriesAndTheCurrentView) {
    const auto book = OpenBook(kSample);
    ASSERT_TRUE(book);
    PageViewModel model;
    EXPECT_FALSE(model.HasBook());
    EXPECT_FALSE(model.GoToView(3));
    EXPECT_TRUE(model.Paint(0).views.empty());

    model.SetBook(book);
    model.SetClientSize(1200, 800);
    EXPECT_EQ(model.zoomIndex(), kDefaultZoomIndex);
    EXPECT_EQ(model.zoom(), 1.0);

    // GoToView scrolls so that the view is the left-most one: a paint there keeps it current.
    const auto x = model.GoToView(6);
    ASSERT_TRUE(x);
    const PaintPlan plan = model.Paint(*x);
    EXPECT_EQ(plan.currentView, 6);
    EXPECT_EQ(plan.views.back().view, 6);
    EXPECT_EQ(plan.views.back().left, 0);
    EXPECT_EQ(plan.statusText, model.StatusText());
    EXPECT_NE(plan.statusText.find(u"第"), std::u16string::npos);
    // A view beyond the last is clamped.
    ASSERT_TRUE(model.GoToView(100000));
    EXPECT_EQ(model.currentView(), model.ViewCount() - 1);
    EXPECT_FALSE(model.ArrowTarget(ArrowKey::Right));
    EXPECT_EQ(model.ArrowTarget(ArrowKey::Left), model.ViewCount() - 2);

    // The fit width entry follows the client area; a fixed entry does not.
    ASSERT_TRUE(model.ChooseZoom(kFitWidthIndex));
    const double wide = model.zoom();
    EXPECT_TRUE(model.SetClientSize(600, 800));
    EXPECT_NEAR(model.zoom(), wide / 2, wide * 0.02);
    EXPECT_FALSE(model.SetClientSize(600, 800));
    ASSERT_TRUE(model.ChooseZoom(-5));
    EXPECT_EQ(model.zoomIndex(), 0);
    EXPECT_FALSE(model.SetClientSize(1200, 800));
    EXPECT_EQ(model.zoom(), 0.25);
    // The strip's sizes follow the zoom.
    const int64_t small = model.scrollSizes().width;
    ASSERT_TRUE(model.ChooseZoom(6));
    EXPECT_GT(model.scrollSizes().width, 10 * small);

    // While sheets are printed at the printer's factor the screen keeps its strip; the arrow
    // keys do nothing.
    const int64_t x0 = *model.GoToView(3);
    const StripRect before = model.ViewRect(3);
    model.layout().BeginPrinting(7.5);
    EXPECT_EQ(model.zoom(), 7.5);
    EXPECT_EQ(model.stripZoom(), 4.0);
    EXPECT_EQ(model.Paint(x0).currentView, 3);
    EXPECT_EQ(model.ViewRect(3).width, before.width);
    EXPECT_FALSE(model.ArrowTarget(ArrowKey::Left));
    model.layout().EndPrinting();
    EXPECT_EQ(model.zoom(), 4.0);
}

TEST(DocumentDisplay, TheOtherDisplayKeepsThePageInView) {
    const auto single = OpenBook(kSample);
    ASSERT_TRUE(single);
    const int32_t singleViews = single->composition.ViewCount();
    const int32_t hasCover = single->composition.HasCover;
    const auto twice = single->WithDoublePage(true, 7);
    ASSERT_TRUE(twice);
    EXPECT_TRUE(twice->doublePage());
    EXPECT_FALSE(single->doublePage());  // the shown book is left as it is
    EXPECT_EQ(single->composition.ViewCount(), singleViews);
    EXPECT_EQ(twice->composition.ViewIndex, (7 + hasCover) / 2);
    EXPECT_LT(twice->composition.ViewCount(), singleViews);
    EXPECT_GT(twice->params.maxPageWidth, single->params.maxPageWidth);
    EXPECT_EQ(twice->book.pages.size(), single->book.pages.size());

    const auto back = twice->WithDoublePage(false, twice->composition.ViewIndex);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->composition.ViewCount(), singleViews);
    EXPECT_EQ(back->params.maxPageWidth, single->params.maxPageWidth);
    EXPECT_EQ(back->composition.ViewIndex, 2 * twice->composition.ViewIndex - hasCover);
}

TEST(DocumentDisplay, AScrollHasNoDoubleDisplay) {
    test::ScratchDir dir;
    test::WriteBytes(dir.File("scroll.txt"), "天地玄黃宇宙洪荒\n");
    DocumentOptions options;
    options.bookType = BOOK_JUAN_ZHOU;
    const auto scroll = OpenBook(Utf8ToUtf16(dir.File("scroll.txt")), options);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->WithDoublePage(true, 0), nullptr);
    EXPECT_FALSE(scroll->doublePage());
}

}  // namespace
}  // namespace moshu
