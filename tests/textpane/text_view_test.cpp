// The text pane without its widget: the stretch of text each view shows, where the editor
// scrolls and puts the caret in each state of m_currFunc, the 當前頁 mapping, reading the
// edits back, and the pane on a really typeset text.
#include "textpane/text_view.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/utf.h"
#include "shell/book_fixture.h"
#include "test_support.h"
#include "textpane/string_text_editor.h"
#include "typeset/typeset_fixture.h"

namespace moshu {
namespace {

struct RangeCase {
    const char* name;
    std::vector<int32_t> index;
    ViewPages pages;
    PageRange range;
};

const std::vector<int32_t> kIndex{10, 20, 20, 30, 40};

const RangeCase kRangeCases[] = {
    {"first_page", kIndex, {0, -99}, {0, 11, 0}},
    {"second_page", kIndex, {1, -99}, {11, 21, 1}},
    {"page_without_text_of_its_own", kIndex, {2, -99}, {11, 21, 2}},
    {"page_after_it", kIndex, {3, -99}, {21, 31, 3}},
    {"double_first_view", kIndex, {0, 1}, {0, 21, 1}},
    {"double_view_covers_both_pages", kIndex, {3, 4}, {21, 41, 4}},
    {"double_view_with_empty_right_page", kIndex, {2, 3}, {21, 31, 3}},
    {"cover_alone", kIndex, {0, -1}, {0, 11, 0}},
    {"back_cover_alone", kIndex, {4, -1}, {31, 41, 4}},
    {"past_the_index_is_its_last_page", kIndex, {9, -99}, {31, 41, 4}},
    {"all_pages_end_together", {5, 5, 5}, {2, -99}, {0, 6, 2}},
    {"second_page_without_text", {7, 7}, {1, -99}, {0, 8, 1}},
    {"no_index_is_the_whole_text", {}, {3, -99}, {0, -1, -1}},
};

class PageRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(PageRangeTest, RangeOfView) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(PageRangeOfView(c.index, c.pages), c.range);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageRangeTest, testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PageOfCaretCase {
    const char* name;
    std::vector<int32_t> index;
    int64_t pos;
    bool doublePage;
    int32_t hasCover;
    int32_t viewCount;
    int32_t view;
};

const PageOfCaretCase kPageOfCaretCases[] = {
    {"on_first_page", {10, 20, 30, 40}, 5, false, 0, 4, 0},
    {"at_last_character_of_first_page", {10, 20, 30, 40}, 10, false, 0, 4, 1},
    {"on_fourth_page", {10, 20, 30, 40}, 35, false, 0, 4, 3},
    {"after_the_last_page", {10, 20, 30, 40}, 40, false, 0, 4, 0},
    {"far_after_the_last_page", {10, 20, 30, 40}, 1000, false, 0, 4, 0},
    {"double_without_cover", {10, 20, 30, 40}, 35, true, 0, 2, 1},
    {"double_with_cover", {5, 10, 20, 30, 40}, 25, true, 1, 3, 2},
    {"double_cover_first_text_page", {5, 10, 20, 30, 40}, 7, true, 1, 3, 1},
    {"clamped_to_last_view", {10, 20, 30, 40}, 35, false, 0, 2, 1},
    {"no_views", {10, 20}, 15, false, 0, 0, 0},
    {"no_index", {}, 15, false, 0, 3, 0},
};

class PageOfCaretTest : public testing::TestWithParam<PageOfCaretCase> {};

TEST_P(PageOfCaretTest, ViewOfPosition) {
    const PageOfCaretCase& c = GetParam();
    EXPECT_EQ(ViewOfTextPosition(c.index, c.pos, c.doublePage, c.hasCover, c.viewCount), c.view);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageOfCaretTest, testing::ValuesIn(kPageOfCaretCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollLineForPageStart, ScrollsToTheLineBeforeTheOneReachingTheStart) {
    const std::u16string text = u"aaa\nbbb\nccc\nddd\neee";
    const std::vector<int32_t> ret{1, 1, 1, 1};
    // Line breaks of the pages before the right page are counted first.
    EXPECT_EQ(ScrollLineForPageStart(text, ret, 2, 8), 1);   // 1 + 3 + 3 + 3 reaches 8 on line 2
    EXPECT_EQ(ScrollLineForPageStart(text, ret, 0, 8), 1);   // 3 + 3 + 3
    EXPECT_EQ(ScrollLineForPageStart(text, ret, 5, 14), 2);  // 4 + 3 + 3 + 3 + 3
    EXPECT_EQ(ScrollLineForPageStart(text, ret, 0, 0), 0);
    EXPECT_EQ(ScrollLineForPageStart(text, ret, 0, 3), 0);
    EXPECT_EQ(ScrollLineForPageStart(text, ret, 0, 1000), 0);  // never reached: stays on top
    EXPECT_EQ(ScrollLineForPageStart(u"", {}, 0, 0), 0);
}

// A pane on a book of six text pages whose index the test sets.
class TextViewTest : public testing::Test {
  protected:
    TextViewTest() : composed(6, false, false), pane(editor) {
        // Six lines of six characters; page k ends with line k.
        for (int k = 0; k < 6; ++k) {
            lines.push_back(std::u16string(6, static_cast<char16_t>(u'甲' + k)));
            if (k) text += u'\n';
            text += lines.back();
        }
        pane.m_strText = text;
        pane.m_indexArray = {5, 12, 19, 26, 33, 40};
        pane.m_retArray = {0, 1, 1, 1, 1, 1};
    }

    PageComposition& composition() { return composed.composition; }
    void Show(int32_t view) {
        composition().GoToView(view);
        pane.ShowCurrPage(composition());
    }

    test::ComposedBook composed;
    StringTextEditor editor;
    TTextView pane;
    std::vector<std::u16string> lines;
    std::u16string text;
};

TEST_F(TextViewTest, OpeningShowsTheWholeTextWithTheFirstPageHighlighted) {
    editor.SetText(u"old");
    editor.Replace({0, 0}, u"x");
    Show(0);
    EXPECT_EQ(editor.text(), text);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(editor.highlight(), (TextRange{0, 6}));
    EXPECT_EQ(editor.highlightColour(), std::optional<uint32_t>(0xC8C8C8));
    EXPECT_EQ(editor.Selection(), (TextRange{0, 0}));
    EXPECT_EQ(editor.FirstVisibleLine(), 0);
    EXPECT_EQ(pane.m_currFunc, kCurrFuncFollow);
    EXPECT_EQ(editor.focusCount(), 1);
}

TEST_F(TextViewTest, FollowingTheViewsScrollsAndPutsTheCaretAtThePageStart) {
    Show(0);
    Show(3);
    EXPECT_EQ(editor.highlight(), (TextRange{20, 27}));
    EXPECT_EQ(editor.Selection(), (TextRange{20, 20}));
    // The line breaks before page 3 (0 + 1) and lines of six reach 20 on line 3: one line above.
    EXPECT_EQ(editor.FirstVisibleLine(), 2);
    // The automatic background when the system colour is chosen.
    pane.SYS_BKCOLOR_CURR_PAGE = true;
    pane.HighlightCurrentPage();
    EXPECT_EQ(editor.highlightColour(), std::nullopt);
}

TEST_F(TextViewTest, DoublePageHighlightsBothPagesOfTheView) {
    Show(0);
    composed.SetDouble(true);
    composition().GoToView(1);
    pane.ShowCurrPage(composition());
    EXPECT_EQ(editor.highlight(), (TextRange{13, 27}));
    EXPECT_EQ(editor.Selection(), (TextRange{13, 13}));
}

TEST_F(TextViewTest, RepaintOfTheSameViewLeavesTheEditorAlone) {
    Show(1);
    editor.SetSelection({2, 4});
    pane.ShowCurrPage(composition());
    EXPECT_EQ(editor.Selection(), (TextRange{2, 4}));
    // Switching the display mode shows the view again.
    composed.SetDouble(true);
    composition().GoToView(1);
    pane.ShowCurrPage(composition());
    EXPECT_EQ(editor.Selection(), (TextRange{13, 13}));
}

TEST_F(TextViewTest, TypesettingFromThePaneKeepsTextPlaceUndoAndModifiedFlag) {
    Show(0);
    editor.Replace({7, 7}, u"新");
    editor.SetSelection({8, 10});
    editor.SetFirstVisibleLine(1);

    pane.KeepPlaceForTypeSetting();
    VData data;
    EXPECT_FALSE(pane.PrepareTypeSetting(data));
    ASSERT_EQ(data.s_txtArray.size(), 6u);
    EXPECT_EQ(data.s_txtArray[1], u"新" + lines[1]);
    EXPECT_TRUE(pane.textModified);

    pane.Init(data, composed.book);   // the run ends with Init and a repaint
    EXPECT_EQ(pane.m_strText, text);  // the loaded text stays what was last loaded
    pane.ShowCurrPage(composition());
    EXPECT_EQ(editor.text(), data.FullText());
    EXPECT_EQ(editor.Selection(), (TextRange{8, 10}));
    EXPECT_EQ(editor.FirstVisibleLine(), 1);
    EXPECT_EQ(editor.UndoCount(), 1u);
    EXPECT_TRUE(pane.textModified);
    EXPECT_EQ(pane.m_currFunc, kCurrFuncFollow);

    // Saved: the edited text is the loaded one now.
    pane.MarkSaved(data);
    EXPECT_FALSE(pane.textModified);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(pane.m_strText, data.FullText());
}

TEST_F(TextViewTest, TypesettingWithoutIndexAsksForTheFirstView) {
    pane.m_indexArray.clear();
    VData data;
    EXPECT_TRUE(pane.PrepareTypeSetting(data));
}

TEST_F(TextViewTest, CurrentPageJumpsToTheCaretsViewKeepingThePlace) {
    Show(0);
    editor.SetSelection({22, 22});
    editor.SetFirstVisibleLine(3);
    const std::optional<int32_t> view = pane.CurrentPageView(composition());
    ASSERT_EQ(view, std::optional<int32_t>(3));
    EXPECT_EQ(pane.m_currFunc, kCurrFuncPageJump);
    Show(*view);
    EXPECT_EQ(editor.highlight(), (TextRange{20, 27}));
    EXPECT_EQ(editor.Selection(), (TextRange{22, 22}));
    EXPECT_EQ(editor.FirstVisibleLine(), 3);
    // Already there: nothing happens.
    EXPECT_EQ(pane.CurrentPageView(composition()), std::nullopt);
    EXPECT_EQ(pane.m_currFunc, kCurrFuncFollow);
    // After the last page: view 0.
    editor.SetSelection({41, 41});
    EXPECT_EQ(pane.CurrentPageView(composition()), std::optional<int32_t>(0));
}

TEST_F(TextViewTest, AnIndexPastTheEditedTextIsClampedToIt) {
    Show(0);
    editor.SetText(u"甲");  // much shorter than the index says
    pane.m_currFunc = kCurrFuncFollow;
    Show(4);
    EXPECT_EQ(editor.highlight(), (TextRange{1, 1}));
    EXPECT_EQ(editor.Selection(), (TextRange{1, 1}));
}

TEST_F(TextViewTest, ClearEmptiesAndReloadsAtTheNextDisplay) {
    Show(2);
    pane.textModified = true;
    pane.Clear();
    EXPECT_EQ(editor.text(), u"");
    EXPECT_TRUE(pane.m_indexArray.empty());
    EXPECT_FALSE(pane.textModified);
    EXPECT_EQ(pane.m_currFunc, kCurrFuncReload);
    // No index: the whole text is the page.
    composition().GoToView(0);
    pane.ShowTextString(composition());
    EXPECT_EQ(editor.text(), text);
    EXPECT_EQ(editor.highlight(), (TextRange{0, static_cast<int64_t>(text.size())}));
}

TEST_F(TextViewTest, GetAllTextAndSaveModifiedText) {
    VData data;
    editor.SetText(u"甲\n\n乙\n");
    EXPECT_EQ(pane.GetAllText(data), u"甲\n\n乙\n");
    EXPECT_EQ(data.s_txtArray, (std::vector<std::u16string>{u"甲", u"", u"乙", u""}));
    EXPECT_EQ(data.FullText(), u"甲\n\n乙\n");

    // Only when the editor reports changes; modified only when the text differs.
    Show(0);
    VData untouched;
    pane.SaveModifiedText(untouched);
    EXPECT_TRUE(untouched.s_txtArray.empty());
    editor.Replace({0, 1}, u"甲");
    pane.SaveModifiedText(data);
    EXPECT_FALSE(pane.textModified);
    EXPECT_TRUE(editor.IsModified());  // the editor's flag stays
    editor.Replace({0, 1}, u"乙");
    pane.SaveModifiedText(data);
    EXPECT_TRUE(pane.textModified);
    // Undone back to the loaded text, the editor reporting no changes (as the widget does):
    // the handed-over edit is taken back too.
    editor.Undo();
    editor.SetModified(false);
    pane.SaveModifiedText(data);
    EXPECT_FALSE(pane.textModified);
    EXPECT_EQ(data.FullText(), pane.m_strText);
}

TEST_F(TextViewTest, ReplaceAllReadsTheTextAndHighlightsThePageAgain) {
    Show(1);
    VData data;
    EXPECT_EQ(pane.ReplaceAll(data, u"甲", u"子"), 6);
    EXPECT_EQ(data.s_txtArray[0], lines[0]);  // read before the replacement
    EXPECT_EQ(editor.text().substr(0, 6), u"子子子子子子");
    EXPECT_EQ(editor.highlight(), (TextRange{6, 13}));
    EXPECT_EQ(editor.UndoCount(), 1u);
}

class RecordingDialogs : public UserDialogs {
  public:
    Answer Ask(const std::u16string&) override { return Answer::Cancel; }
    void Tell(const std::u16string& message) override { told.push_back(message); }
    std::optional<std::u16string> ChooseFile(const FileChoice&) override { return std::nullopt; }
    std::vector<std::u16string> told;
};

TEST(TextViewSave, AGbkTextIsWrittenBackAsUtf16WithMarkAndCrLf) {
    test::ScratchDir dir;
    const std::string base = dir.File("論語");
    test::WriteBytes(base + ".txt", "\xd1\xa7\xb6\xf8\r\n\xd7\xd3\xd4\xbb");  // 学而 / 子曰 in GBK
    VData data;
    ASSERT_TRUE(data.LoadText(U16(base)));
    StringTextEditor editor;
    TTextView pane(editor);
    pane.m_strText = data.FullText();
    editor.SetText(pane.m_strText);
    editor.Replace({2, 2}, u"之");  // 学而之\n子曰

    RecordingDialogs dialogs;
    ASSERT_TRUE(pane.Save(data, U16(base), dialogs));
    EXPECT_TRUE(dialogs.told.empty());
    EXPECT_EQ(test::ReadBytes(base + ".txt"),
              std::string("\xff\xfe\x66\x5b\x0c\x80\x4b\x4e\r\0\n\0\x50\x5b\xf0\x66", 16));
    EXPECT_FALSE(pane.textModified);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(pane.m_strText, u"学而之\n子曰");
    EXPECT_EQ(editor.UndoCount(), 1u);  // saving keeps the undo history
}

TEST(TextViewSave, AFailedSaveKeepsTheOldFileAndTheModifiedText) {
    test::ScratchDir dir;
    // A folder where the file should be: the rename over it fails.
    const std::string base = dir.File("text");
    std::filesystem::create_directory(base + ".txt");
    StringTextEditor editor;
    TTextView pane(editor);
    pane.m_strText = u"甲";
    editor.SetText(u"甲");
    editor.Replace({1, 1}, u"乙");

    VData data;
    RecordingDialogs dialogs;
    EXPECT_FALSE(pane.Save(data, U16(base), dialogs));
    ASSERT_EQ(dialogs.told.size(), 1u);
    EXPECT_EQ(dialogs.told[0].substr(0, kTextSaveError.size()), kTextSaveError);
    EXPECT_TRUE(pane.textModified);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(pane.m_strText, u"甲");
    EXPECT_TRUE(std::filesystem::is_directory(base + ".txt"));

    // Into a folder that does not exist.
    EXPECT_FALSE(pane.Save(data, U16(dir.File("missing/text")), dialogs));
    EXPECT_EQ(dialogs.told.size(), 2u);
    EXPECT_TRUE(pane.textModified);
}

// Typesets the lines with ten cells a column and walks the views: each page's stretch of
// text starts where the one before ended, and the last ends with the text.
void ExpectPagesFollowOneAnother(const std::vector<std::u16string>& lines) {
    LayoutParams params = test::DefaultParams();
    test::SetCellsPerColumn(params.styles[0].textBox, 10);
    VData data;
    data.s_txtArray = lines;
    TypesetBook book;
    ASSERT_TRUE(Typeset(params, data.s_txtArray, book));
    ASSERT_GE(book.pages.size(), 3u);
    PageComposition composition;
    composition.ComposePages(book, params);
    composition.GoToView(0);

    StringTextEditor editor;
    TTextView pane(editor);
    pane.Init(data, book);
    ASSERT_EQ(pane.m_indexArray.size(), book.pages.size());
    pane.ShowCurrPage(composition);
    EXPECT_EQ(editor.text(), data.FullText());
    EXPECT_EQ(editor.highlight().start, 0);
    EXPECT_EQ(editor.Selection(), (TextRange{0, 0}));

    int64_t previousEnd = editor.highlight().end;
    for (int32_t view = 1; view < composition.ViewCount(); ++view) {
        composition.GoToView(view);
        pane.ShowCurrPage(composition);
        EXPECT_EQ(editor.highlight().start, previousEnd) << view;
        EXPECT_GT(editor.highlight().end, editor.highlight().start) << view;
        EXPECT_EQ(editor.Selection().start, editor.highlight().start) << view;
        previousEnd = editor.highlight().end;
    }
    EXPECT_EQ(previousEnd, static_cast<int64_t>(data.FullText().size()));
}

TEST(TextViewTypeset, PagesOfARealRunFollowOneAnotherThroughTheText) {
    // Thirty lines of distinct characters.
    std::vector<std::u16string> lines;
    for (int k = 0; k < 30; ++k) {
        std::u16string line;
        for (int j = 0; j < 32; ++j)
            line += static_cast<char16_t>(0x4E00 + k * 32 + j);
        lines.push_back(line);
    }
    ExpectPagesFollowOneAnother(lines);
}

TEST(TextViewTypeset, PagesOfIdenticalLinesEachMapToTheirOwnStretch) {
    // Every page ends with the same characters: only where they were set tells the pages
    // apart. A double-line note and a head note ride along.
    ExpectPagesFollowOneAnother(std::vector<std::u16string>(
        30, u"學而時習之【ZW】說也【-ZW】不亦說乎有朋自遠方來【MP】眉批【-MP】不亦樂乎"));
}

}  // namespace
}  // namespace moshu
