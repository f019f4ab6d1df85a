// The page box entries after a composition and the rules of the book type box.
#include "shell/toolbar_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book_fixture.h"

namespace moshu {
namespace {

using test::ComposedBook;
using Entries = std::vector<std::u16string>;

TEST(PageBox, Entries) {
    struct Case {
        const char* what;
        int32_t textPages;
        bool cover, back, doublePage;
        Entries entries;
    };
    // Covers get their own labels. Single display lists each text page, and double display pairs
    // them as "1-2". With five pages only the two full pairs appear, and a single text page makes
    // no pair at all.
    const Case cases[] = {
        {"single, cover and back", 3, true, true, false, {u"封面頁", u"1", u"2", u"3", u"封底頁"}},
        {"single, no covers", 2, false, false, false, {u"1", u"2"}},
        {"double, cover and back", 4, true, true, true, {u"封面頁", u"1-2", u"3-4", u"封底頁"}},
        {"double, odd text page count", 5, false, false, true, {u"1-2", u"3-4"}},
        {"double, one text page: no pair", 1, true, false, true, {u"封面頁"}},
        {"a cover alone", 0, true, false, false, {u"封面頁"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComposedBook b(c.textPages, c.cover, c.back);
        b.SetDouble(c.doublePage);
        EXPECT_EQ(PageBoxEntries(b.composition), c.entries);
    }
    PageComposition empty;
    EXPECT_TRUE(PageBoxEntries(empty).empty());
}

TEST(BookTypeBox, ScrollLeavesDoubleDisplayFirst) {
    ComposedBook b(4, true, true);
    b.SetDouble(true);
    // In double display, view 0 is the cover, view 1 is pages 1-2 and view 2 is pages 3-4. In
    // single display page 3 is view 3, which is where the view must land.
    b.composition.GoToView(2);  // pages 3 and 4
    ProgramState state;
    state.doublePage = true;
    ASSERT_TRUE(SelectBookType(BOOK_JUAN_ZHOU, state, b.composition, b.params));
    EXPECT_FALSE(state.doublePage);
    EXPECT_EQ(b.composition.DoublePage, 0);
    EXPECT_EQ(b.composition.ViewIndex, 3) << "the same page stays in view";
    EXPECT_EQ(state.bookTypeIndex, BOOK_JUAN_ZHOU);
    EXPECT_EQ(b.params.BOOK_TYPE, BOOK_JUAN_ZHOU);
    for (const TStyle& s : b.params.styles)
        EXPECT_EQ(s.BOOK_TYPE, BOOK_JUAN_ZHOU);
    EXPECT_EQ(BookTypeBoxIndex(b.params), BOOK_JUAN_ZHOU);
}

TEST(BookTypeBox, OtherTypesKeepTheDisplay) {
    ComposedBook b(4, false, false);
    b.SetDouble(true);
    ProgramState state;
    state.doublePage = true;
    ASSERT_TRUE(SelectBookType(BOOK_JING_ZHE, state, b.composition, b.params));
    EXPECT_TRUE(state.doublePage);
    EXPECT_EQ(b.params.styles[0].BOOK_TYPE, BOOK_JING_ZHE);

    // Indices outside 0 to 2 are refused and leave the previous book type in state.
    for (const int32_t bad : {-1, 3, 1000}) {
        EXPECT_FALSE(SelectBookType(bad, state, b.composition, b.params));
        EXPECT_EQ(state.bookTypeIndex, BOOK_JING_ZHE);
    }
}

TEST(BookTypeBox, IndexOfAParameterSet) {
    LayoutParams params;
    EXPECT_EQ(BookTypeBoxIndex(params), 0) << "no style";
    ResetParams(params, BOOK_JUAN_ZHOU);
    EXPECT_EQ(BookTypeBoxIndex(params), 2);
    // An out-of-range book type in the first style maps to box index 0, as an empty style list
    // does.
    params.styles[0].BOOK_TYPE = 7;  // from a hostile file
    EXPECT_EQ(BookTypeBoxIndex(params), 0);
}

}  // namespace
}  // namespace moshu
