// The 目錄 pane: its items after a composition, and the view each choice shows in single and
// double display.
#include "shell/contents_pane.h"

#include <gtest/gtest.h>

#include "book_fixture.h"

namespace moshu {
namespace {

ContentsNodes Tree() {
    return {ContentsNode{u"序", 1, {ContentsNode{u"凡例", 3, {}}}},
            ContentsNode{u"卷一", 5, {ContentsNode{u"上", 6, {ContentsNode{u"甲", 7, {}}}}}}};
}

ContentsPaneItem Item(std::u16string text, uint32_t value,
                      std::vector<ContentsPaneItem> children = {}) {
    return ContentsPaneItem{std::move(text), value, false, std::move(children)};
}

TEST(ContentsPane, FillGivesTheTitleInBoldAndEveryHeadingWithItsPage) {
    ContentsPane pane;
    pane.Fill(u"論語", Tree(), 12);
    ContentsPaneItem root{
        u"論語",
        0,
        true,
        {Item(u"序", 1, {Item(u"凡例", 3)}), Item(u"卷一", 5, {Item(u"上", 6, {Item(u"甲", 7)})})}};
    ASSERT_EQ(pane.items().size(), 1u);
    EXPECT_EQ(pane.items()[0], root);
    EXPECT_EQ(pane.viewCount(), 12);

    // A text without headings still has its root; a refill replaces everything.
    pane.Fill(u"空", {}, 1);
    ASSERT_EQ(pane.items().size(), 1u);
    EXPECT_EQ(pane.items()[0], (ContentsPaneItem{u"空", 0, true, {}}));
    pane.Clear();
    EXPECT_TRUE(pane.items().empty());
}

TEST(ContentsPane, ChoosingAHeadingShowsTheViewOfItsPageAsDisplayedNow) {
    test::ComposedBook book(10, /*cover=*/true, /*back=*/false);
    ContentsPane pane;
    pane.Fill(u"書", Tree(), book.composition.ViewCount());

    struct Case {
        std::vector<size_t> path;
        std::optional<int32_t> single, dual;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},         // the root item
        {{0}, 1, 1},                              // 序, page 1
        {{0, 0}, 3, 2},                           // 凡例, page 3: 1 + (3 − 1) / 2
        {{1, 0, 0}, 7, 4},                        // 甲, page 7
        {{2}, std::nullopt, std::nullopt},        // no such item
        {{0, 0, 0}, std::nullopt, std::nullopt},  // no such item
    };
    for (bool dual : {false, true}) {
        // Switching the display does not refill the pane.
        book.SetDouble(dual);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << dual << " " << c.path.size());
            pane.Select({1}, book.composition);  // another item first, so each is a change
            EXPECT_EQ(pane.Select(c.path, book.composition), dual ? c.dual : c.single);
        }
    }
}

TEST(ContentsPane, OnlyAChangeOfSelectionJumpsAndARefillForgetsIt) {
    test::ComposedBook book(10, false, false);
    ContentsPane pane;
    pane.Fill(u"書", Tree(), 10);
    EXPECT_EQ(pane.Select({1}, book.composition), 5);
    EXPECT_EQ(pane.Select({1}, book.composition), std::nullopt);
    pane.Fill(u"書", Tree(), 10);
    EXPECT_EQ(pane.Select({1}, book.composition), 5);
    pane.Clear();
    EXPECT_EQ(pane.Select({1}, book.composition), std::nullopt);
}

TEST(ContentsPane, ValuesFromTheFileRangeOnShowNothing) {
    struct Case {
        uint32_t value;
        bool root;
        std::optional<int32_t> view;
    };
    const Case cases[] = {{0, false, 0},
                          {65535, false, 65535},
                          {65536, false, std::nullopt},
                          {4, true, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ContentsJumpView(c.value, c.root, 0, false), c.view) << c.value;
}

}  // namespace
}  // namespace moshu
