// Page composition: cover and back detection, views in single and double display, the
// status texts, the display switch, view clamping, style selection, leaf labels and the
// contents tree.
#include "pages/composition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/utf.h"
#include "markup/tags.h"

namespace moshu {
namespace {

// One page of a test book; each setter returns a changed copy, so descriptions chain from the
// default P, as in P.Volume(u"卷一").Ym().
struct PageDesc {
    std::u16string style = u"正文";
    std::u16string volume;
    std::u16string banXin;
    bool ym = false;
    std::vector<std::u16string> headings;

    PageDesc Style(std::u16string s) const {
        return With([&](PageDesc& p) { p.style = s; });
    }
    PageDesc Volume(std::u16string v) const {
        return With([&](PageDesc& p) { p.volume = v; });
    }
    PageDesc BanXin(std::u16string b) const {
        return With([&](PageDesc& p) { p.banXin = b; });
    }
    PageDesc Ym() const {
        return With([](PageDesc& p) { p.ym = true; });
    }
    PageDesc Headings(std::vector<std::u16string> h) const {
        return With([&](PageDesc& p) { p.headings = h; });
    }

  private:
    // Changes a copy and returns it, leaving *this as it was, so the shared P stays the default
    // page.
    template <typename F>
    PageDesc With(F change) const {
        PageDesc copy = *this;
        change(copy);
        return copy;
    }
};
// The default page: style 正文, no volume name, no strip text, no ym flag and no headings.
const PageDesc P;

// Each page's index is its position in the list, so a test's page numbers are the indexes of its
// descriptions.
TypesetBook MakeBook(const std::vector<PageDesc>& descs) {
    TypesetBook book;
    for (const PageDesc& desc : descs) {
        TypesetPage page;
        page.index = static_cast<int32_t>(book.pages.size());
        page.styleName = desc.style;
        page.volumeName = desc.volume;
        page.banXinText = desc.banXin;
        page.ymFlag = desc.ym;
        page.headings = desc.headings;
        book.pages.push_back(std::move(page));
    }
    return book;
}

// Frame styles 正文 and 單頁 (numbered by page), and both cover styles.
LayoutParams MakeParams() {
    // The order matters to the tests: frame style 0 is 正文 and 1 is 單頁, cover style 0 is the front
    // cover FengMian and 1 the back cover FengDi.
    LayoutParams params;
    TStyle text;
    text.NAME = u"正文";
    params.styles.push_back(text);
    TStyle byPage;
    byPage.NAME = u"單頁";
    byPage.banXin.PAGE_SHOW_TYPE = PAGE_SHOW_BY_ONE_PAGE;
    params.styles.push_back(byPage);
    TStyleBase cover;
    cover.NAME = u"FengMian";
    params.coverStyles.push_back(cover);
    TStyleBase back;
    back.NAME = u"FengDi";
    params.coverStyles.push_back(back);
    return params;
}

// One default page per style name, in order.
std::vector<PageDesc> Styled(const std::vector<std::u16string>& styles) {
    std::vector<PageDesc> descs;
    for (const auto& style : styles)
        descs.push_back(P.Style(style));
    return descs;
}

// Each view gives its right page, then its left: -99 fills the left in single display, -1 marks an
// empty left half in double display. The status counts only text pages and numbers them from 1
// after any front cover, so in the six-page book pages 1 and 2 read 第1-2頁 of 4.
TEST(PageComposition, ViewsAndStatusTexts) {
    struct Case {
        const char* name;
        std::vector<std::u16string> styles;
        bool doublePage;
        int32_t hasCover, hasBack, textPages;
        std::vector<ViewPages> views;
        std::vector<std::string> pageTexts;  // of each view
    };
    const std::u16string F = u"FengMian", B = u"FengDi", T = u"正文";
    const Case cases[] = {
        {"cover only, single", {F}, false, 1, 0, 0, {{0, -99}}, {"封面頁，正文共0頁"}},
        {"cover only, double", {F}, true, 1, 0, 0, {{0, -1}}, {"封面頁，正文共0頁"}},
        {"two text pages, double", {T, T}, true, 0, 0, 2, {{0, 1}}, {"第1-2頁，正文共2頁"}},
        {"cover, back, four pages, double",
         {F, T, T, T, T, B},
         true,
         1,
         1,
         4,
         {{0, -1}, {1, 2}, {3, 4}, {5, -1}},
         {"封面頁，正文共4頁", "第1-2頁，正文共4頁", "第3-4頁，正文共4頁", "封底頁，正文共4頁"}},
        {"cover, back, two pages, single",
         {F, T, T, B},
         false,
         1,
         1,
         2,
         {{0, -99}, {1, -99}, {2, -99}, {3, -99}},
         {"封面頁，正文共2頁", "第1頁，正文共2頁", "第2頁，正文共2頁", "封底頁，正文共2頁"}},
        // Without a front cover the back cover is still the back cover, not page 3 of 2.
        {"back without cover, double",
         {T, T, B},
         true,
         0,
         1,
         2,
         {{0, 1}, {2, -1}},
         {"第1-2頁，正文共2頁", "封底頁，正文共2頁"}},
        {"back without cover, single",
         {T, B},
         false,
         0,
         1,
         1,
         {{0, -99}, {1, -99}},
         {"第1頁，正文共1頁", "封底頁，正文共1頁"}},
        // Style names are compared whole and case-sensitively.
        {"near names are text pages",
         {u"fengmian", u"FengDi2"},
         false,
         0,
         0,
         2,
         {{0, -99}, {1, -99}},
         {"第1頁，正文共2頁", "第2頁，正文共2頁"}},
    };
    const LayoutParams params = MakeParams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypesetBook book = MakeBook(Styled(c.styles));
        PageComposition composition;
        composition.DoublePage = c.doublePage ? 1 : 0;
        composition.ComposePages(book, params);
        EXPECT_EQ(composition.HasCover, c.hasCover);
        EXPECT_EQ(composition.HasBack, c.hasBack);
        EXPECT_EQ(composition.TextPageCount, c.textPages);
        ASSERT_EQ(composition.ViewCount(), static_cast<int32_t>(c.views.size()));
        for (size_t v = 0; v < c.views.size(); ++v) {
            SCOPED_TRACE(v);
            EXPECT_EQ(composition.PagesOfView(static_cast<int32_t>(v)), c.views[v]);
            // GoToView sets RightPage and LeftPage, while PagesOfView only reports them, so both
            // are checked against the same view.
            ASSERT_TRUE(composition.GoToView(static_cast<int32_t>(v)));
            EXPECT_EQ(composition.RightPage, c.views[v].RightPage);
            EXPECT_EQ(composition.LeftPage, c.views[v].LeftPage);
            EXPECT_EQ(composition.StatusText(u"書名"), u"書名 " + U16(c.pageTexts[v]));
        }
    }
}

// With no views, GoToView fails and leaves ViewIndex at -1, and no status text or style is given.
TEST(PageComposition, NothingToShow) {
    const LayoutParams params = MakeParams();
    const TypesetBook empty;
    PageComposition composition;
    EXPECT_EQ(composition.ViewCount(), 0);
    EXPECT_EQ(composition.StatusText(u"書名"), u"");
    composition.ComposePages(empty, params);
    EXPECT_EQ(composition.ViewCount(), 0);
    EXPECT_FALSE(composition.GoToView(0));
    EXPECT_EQ(composition.ViewIndex, -1);
    EXPECT_EQ(composition.StatusText(u"書名"), u"");
    EXPECT_FALSE(composition.SelectPageStyle(0));

    // Pages but no style table: nothing is drawn, so no status either.
    const TypesetBook book = MakeBook(Styled({u"正文"}));
    // Pages with an empty style table still make a view, so GoToView succeeds, but no status or
    // style comes out.
    const LayoutParams noStyles;
    composition.ComposePages(book, noStyles);
    EXPECT_TRUE(composition.GoToView(0));
    EXPECT_EQ(composition.StatusText(u"書名"), u"");
    EXPECT_FALSE(composition.SelectPageStyle(0));
    EXPECT_EQ(composition.CurrentTextStyle(), nullptr);
}

// Requests past the last view land on it (99 and INT32_MAX give view 3), while negative requests
// fail and set ViewIndex to -1. In double display FirstPageOfView gives the view's left page when
// it has one, otherwise its right page: view 1 {1, 2} gives 2, view 3 {5, -1} gives 5.
TEST(PageComposition, GoToViewClampsAndFirstPageOfView) {
    const LayoutParams params = MakeParams();
    const TypesetBook book =
        MakeBook(Styled({u"FengMian", u"正文", u"正文", u"正文", u"正文", u"FengDi"}));
    PageComposition composition;
    composition.DoublePage = 1;
    composition.ComposePages(book, params);
    EXPECT_EQ(composition.ViewIndex, -1);  // composing does not move the view

    struct Case {
        int32_t request, view, firstPage;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, 0, true},  {1, 1, 2, true},         {2, 2, 4, true},     {3, 3, 5, true},
        {99, 3, 5, true}, {INT32_MAX, 3, 5, true}, {-1, -1, -1, false}, {INT32_MIN, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(composition.GoToView(c.request), c.shown);
        EXPECT_EQ(composition.ViewIndex, c.view);
        if (c.shown) {
            EXPECT_EQ(composition.FirstPageOfView(), c.firstPage);
        }
    }
    // In single display view n is page n.
    composition.DoublePage = 0;
    EXPECT_EQ(composition.FirstPageOfView(4), 4);
}

// Switching keeps the shown page: single view 4 (page 4) becomes double view 2 (pages 3 and 4),
// and going back gives single view 3, the right page of that double view.
TEST(PageComposition, ToggleKeepsThePageInView) {
    const LayoutParams params = MakeParams();
    const TypesetBook book =
        MakeBook(Styled({u"FengMian", u"正文", u"正文", u"正文", u"正文", u"FengDi"}));
    PageComposition composition;
    composition.ComposePages(book, params);
    ASSERT_TRUE(composition.GoToView(4));
    ASSERT_TRUE(composition.ToggleDoublePage());
    EXPECT_EQ(composition.DoublePage, 1);
    EXPECT_EQ(composition.ViewIndex, 2);
    EXPECT_EQ(composition.RightPage, 3);
    EXPECT_EQ(composition.LeftPage, 4);
    ASSERT_TRUE(composition.ToggleDoublePage());
    EXPECT_EQ(composition.DoublePage, 0);
    EXPECT_EQ(composition.ViewIndex, 3);

    // Without a cover the double views are {0, 1}, {2, 3}, so single view 3 becomes double view 1
    // and double view 1 becomes single view 2; view -1 stays -1.
    struct Case {
        bool fromDouble;
        int32_t hasCoverPages;  // 1: the book above, 0: the same without a cover
        int32_t from, to;
    };
    const TypesetBook noCover = MakeBook(Styled({u"正文", u"正文", u"正文", u"正文"}));
    const Case cases[] = {
        {false, 1, 0, 0}, {false, 1, 1, 1}, {false, 1, 5, 3}, {true, 1, 0, 0},    {true, 1, 1, 1},
        {true, 1, 3, 5},  {false, 0, 3, 1}, {true, 0, 1, 2},  {false, 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromDouble << " " << c.hasCoverPages << " " << c.from);
        PageComposition toggled;
        toggled.ComposePages(c.hasCoverPages ? book : noCover, params);
        toggled.DoublePage = c.fromDouble ? 1 : 0;
        toggled.ViewIndex = c.from;
        ASSERT_TRUE(toggled.ToggleDoublePage());
        EXPECT_EQ(toggled.ViewIndex, c.to);
    }
}

// A scroll book in the first frame style refuses double display: the switch returns false and
// leaves DoublePage and ViewIndex as they were. Leaving double display is still allowed: double
// view 1 is {2, -1} here and becomes single view 2.
TEST(PageComposition, ScrollBooksStayInSingleDisplay) {
    LayoutParams params = MakeParams();
    params.styles[0].BOOK_TYPE = BOOK_JUAN_ZHOU;
    const TypesetBook book = MakeBook(Styled({u"正文", u"正文", u"正文"}));
    PageComposition composition;
    composition.ComposePages(book, params);
    ASSERT_TRUE(composition.GoToView(2));
    EXPECT_FALSE(composition.ToggleDoublePage());
    EXPECT_EQ(composition.DoublePage, 0);
    EXPECT_EQ(composition.ViewIndex, 2);
    // A scroll book that is somehow in double display may still leave it.
    composition.DoublePage = 1;
    composition.ViewIndex = 1;
    EXPECT_TRUE(composition.ToggleDoublePage());
    EXPECT_EQ(composition.DoublePage, 0);
    EXPECT_EQ(composition.ViewIndex, 2);
    // Only the first frame style decides.
    params.styles[0].BOOK_TYPE = BOOK_XIAN_ZHUANG;
    params.styles[1].BOOK_TYPE = BOOK_JUAN_ZHOU;
    EXPECT_TRUE(composition.ToggleDoublePage());
}

// SelectPageStyle reports true only when the current style changes. A text style and a cover style
// are never current together: choosing one sets the other index to -1. A page whose style matches
// nothing (page 4) keeps whatever is current, and pages out of range return false and change
// nothing.
TEST(PageComposition, SelectPageStyle) {
    const LayoutParams params = MakeParams();
    const TypesetBook book =
        MakeBook(Styled({u"FengMian", u"正文", u"正文", u"單頁", u"無此樣式", u"FengDi"}));
    PageComposition composition;
    composition.ComposePages(book, params);
    struct Step {
        int32_t page;
        bool changed;
        int32_t text, cover;  // current indexes afterwards
    };
    const Step steps[] = {
        {1, true, 0, -1}, {2, false, 0, -1},  {3, true, 1, -1},  {4, false, 1, -1},
        {0, true, -1, 0}, {0, false, -1, 0},  {5, true, -1, 1},  {4, false, -1, 1},
        {2, true, 0, -1}, {-1, false, 0, -1}, {6, false, 0, -1}, {INT32_MAX, false, 0, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        EXPECT_EQ(composition.SelectPageStyle(s.page), s.changed);
        EXPECT_EQ(composition.CurrentTextStyleIndex(), s.text);
        EXPECT_EQ(composition.CurrentCoverStyleIndex(), s.cover);
    }
    // The current style points into the given params, not into a copy, so params has to outlive
    // the composition's use of it.
    EXPECT_EQ(composition.CurrentTextStyle(), &params.styles[0]);
    EXPECT_EQ(composition.CurrentCoverStyle(), nullptr);

    // A new composition forgets the current style, so the drawing copy is rebuilt.
    composition.ComposePages(book, params);
    // Page 2's style was already current, yet this reports a change because composing again clears
    // the current style.
    EXPECT_TRUE(composition.SelectPageStyle(2));

    // Before any style is current, a page whose style matches nothing (a cover page without
    // a cover style counts too) is drawn with the first frame style.
    LayoutParams noCovers = MakeParams();
    noCovers.coverStyles.clear();
    // The cover page 0 (with no cover styles) and the unknown style of page 4 both fall back to
    // frame style 0; asking again changes nothing.
    for (int32_t page : {0, 4}) {
        PageComposition fresh;
        fresh.ComposePages(book, noCovers);
        EXPECT_TRUE(fresh.SelectPageStyle(page));
        EXPECT_EQ(fresh.CurrentTextStyleIndex(), 0);
        EXPECT_FALSE(fresh.SelectPageStyle(page));
    }
}

// A label is the strip text, which carries forward until a page sets a new one, then "|" and the
// leaf number. Two pages make a leaf, and an odd last page gets a leaf of its own. A new volume
// name restarts the count and a repeated one does not. A ym page restarts the count and also opens
// a new leaf, so page 2 of the fifth case stands alone. In 單頁 style each leaf shows both page
// numbers digit by digit, counting every earlier page, so page 10 is 一○ and the mixed case reads
// 三|四.
TEST(PageComposition, LeafLabels) {
    struct Case {
        const char* name;
        std::vector<PageDesc> pages;
        std::vector<std::string> labels;
    };
    const std::u16string bx1 = u"上|中|下", bx2 = u"乙||";
    std::vector<PageDesc> byPage(9, P.Style(u"單頁"));
    byPage[0].banXin = u"某書||";
    std::vector<PageDesc> mixed(4);
    mixed[2].style = u"單頁";
    mixed[3].style = u"無此樣式";  // keeps the by-page numbering of the page before
    const Case cases[] = {
        {"one segment", {P.BanXin(bx1), {}, {}, {}}, {"上|中|下|一", "上|中|下|二"}},
        {"strip text changes",
         {P.BanXin(bx1), {}, P.BanXin(bx2), {}, {}},
         {"上|中|下|一", "乙|||二", "乙|||三"}},
        {"repeated volume name",
         {P.Volume(u"卷一"), {}, P.Volume(u"卷一"), {}, P.Volume(u"卷二"), {}},
         {"|一", "|二", "|一"}},
        {"ym with a new volume name",
         {P.Volume(u"卷一"), {}, P.Volume(u"卷二").Ym(), {}},
         {"|一", "|一"}},
        {"ym restarts, also with the same name",
         {P.Volume(u"卷一"), {}, {}, P.Volume(u"卷一").Ym(), {}, P.Ym()},
         {"|一", "|二", "|一", "|一"}},
        {"cover is not numbered",
         {P.Style(u"FengMian"), {}, {}, {}, {}, P.Style(u"FengDi")},
         {"|一", "|二", "|三"}},
        {"by page",
         byPage,
         {"某書|||一|二", "某書|||三|四", "某書|||五|六", "某書|||七|八", "某書|||九|一○"}},
        {"mixed styles", mixed, {"|一", "|三|四"}},
    };
    const LayoutParams params = MakeParams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypesetBook book = MakeBook(c.pages);
        PageComposition composition;
        composition.ComposePages(book, params);
        std::vector<std::u16string> expected;
        for (const auto& label : c.labels)
            expected.push_back(U16(label));
        EXPECT_EQ(composition.LeafLabels, expected);
    }
}

// Builds an expected node from UTF-8 test text.
ContentsNode Node(const char* title, int32_t page, std::vector<ContentsNode> children = {}) {
    return ContentsNode{U16(title), page, std::move(children)};
}

// A heading "n-title" sits at level n, and a missing or non-numeric level reads as 0. A deeper
// level nests under the deepest open node whatever the gap (3-深 goes straight under the top node),
// and a shallower one closes back. A heading with no dash joins the current top node and leaves
// the open levels alone, so 跋 still nests under 卷二 while 序 follows it. Each volume name starts a
// top node at its page, even when repeated. Headings before any volume go under an empty-titled
// node at the first non-cover page.
TEST(PageComposition, ContentsTree) {
    struct Case {
        const char* name;
        std::vector<PageDesc> pages;
        ContentsNodes expected;
    };
    const Case cases[] = {
        {"no headings", {{}, {}}, {}},
        {"levels under an empty-titled top node",
         {P.Headings({u"0-卷一", u"1-第一章", u"1-第二章", u"2-一節", u"0-卷二"}),
          P.Headings({u"序", u"3-跋"})},
         {Node("", 0,
               {Node("卷一", 0, {Node("第一章", 0), Node("第二章", 0, {Node("一節", 0)})}),
                Node("卷二", 0, {Node("跋", 1)}), Node("序", 1)})}},
        {"padding: a deep level first, then shallower ones",
         {P.Headings({u"3-深", u"4-更深", u"1-淺", u"2-次", u"9-遠"})},
         {Node(
             "", 0,
             {Node("深", 0, {Node("更深", 0)}), Node("淺", 0, {Node("次", 0, {Node("遠", 0)})})})}},
        {"no number before the dash reads as level 0",
         {P.Headings({u"-甲", u"x-乙", u" 1-丙-丁"})},
         {Node("", 0, {Node("甲", 0), Node("乙", 0, {Node("丙-丁", 0)})})}},
        {"volumes take the headings of their pages",
         {P.Volume(u"卷一").Headings({u"1-甲"}), P.Headings({u"乙"}),
          P.Volume(u"卷一").Headings({u"0-丙"}), P.Volume(u"卷二")},
         {Node("卷一", 0, {Node("甲", 0), Node("乙", 1)}), Node("卷一", 2, {Node("丙", 2)}),
          Node("卷二", 3)}},
        {"headings before the first volume",
         {P.Headings({u"凡例"}), P.Volume(u"卷一").Headings({u"目"})},
         {Node("", 0, {Node("凡例", 0)}), Node("卷一", 1, {Node("目", 1)})}},
        {"the cover page is skipped",
         {P.Style(u"FengMian").Volume(u"封").Headings({u"封題"}), P.Headings({u"正"})},
         {Node("", 1, {Node("正", 1)})}},
    };
    const LayoutParams params = MakeParams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypesetBook book = MakeBook(c.pages);
        PageComposition composition;
        composition.ComposePages(book, params);
        EXPECT_EQ(composition.ContentsTree, c.expected);
    }
}

// Counts nodes on the longest path from the root; an empty list has depth 0.
int32_t Depth(const ContentsNodes& nodes) {
    int32_t depth = 0;
    for (const ContentsNode& node : nodes)
        depth = std::max(depth, 1 + Depth(node.children));
    return depth;
}

// 甲 and 乙 both clamp to kMaxHeadingLevel, so they are siblings and 甲 stays childless. 丙 and the
// level-0 深 close back to the top node. Levels 1 … 999 then nest in a chain under 深 only up to the
// limit, and every level beyond it becomes a sibling at that level.
TEST(PageComposition, HugeHeadingLevelsStayBounded) {
    // Levels past the limit read as the limit, so the stack and the tree stay small.
    PageDesc page;
    page.headings = {u"99999999999-甲", u"2147483647-乙", u"9-丙"};
    for (int32_t level = 0; level < 1000; ++level) {
        std::u16string entry;
        AppendDecimal(entry, level);
        page.headings.push_back(entry + u"-深");
    }
    const TypesetBook book = MakeBook({page});
    PageComposition composition;
    const LayoutParams params = MakeParams();
    composition.ComposePages(book, params);
    ASSERT_EQ(composition.ContentsTree.size(), 1u);
    const ContentsNodes& top = composition.ContentsTree[0].children;
    // Both huge levels read as the same level, so 乙 is 甲's sibling.
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].title, u"甲");
    EXPECT_TRUE(top[0].children.empty());
    EXPECT_EQ(top[1].title, u"乙");
    EXPECT_EQ(top[2].title, u"丙");
    EXPECT_EQ(top[3].title, u"深");
    // The empty-titled top node, then 深 at level 0, then one node for each level from 1 to
    // kMaxHeadingLevel.
    EXPECT_EQ(Depth(composition.ContentsTree), kMaxHeadingLevel + 2);
}

}  // namespace
}  // namespace moshu
