// The mark tool's insertions: the text each button leaves and where the caret stands, with and
// without a selection, each undone by one undo; and the context menu that offers them.
#include "textpane/mark_tool.h"

#include <gtest/gtest.h>

#include <set>

#include "files/utf.h"
#include "textpane/string_text_editor.h"

namespace moshu {
namespace {

// One button press: the markup id, the text with its selection before, and the expected text with
// the caret after.
struct InsertCase {
    const char* name;
    int32_t id;
    const char* before;  // the selection between '[' and ']', the caret at '^'
    const char* after;   // the caret at '^'
};

// Splits a case's text into the text and its selection.
std::pair<std::u16string, TextRange> Parse(const char* marked) {
    // The markers '[', ']' and '^' are dropped from the text.
    const std::u16string s = U16(marked);
    std::u16string text;
    TextRange sel;
    for (char16_t c : s) {
        // The length of the text built so far is the position, so markers before a character never
        // shift it. For example, "甲[乙丙]丁" gives "甲乙丙丁" with selection {1,3}.
        const auto pos = static_cast<int64_t>(text.size());
        if (c == u'[')
            sel.start = pos;
        else if (c == u']')
            sel.end = pos;
        else if (c == u'^')
            sel = {pos, pos};
        else
            text += c;
    }
    return {text, sel};
}

// Ids index MarkupTable. Each expected caret is given in the after text, whether inside the
// opening, between opening and closing, or after the insertion.
const InsertCase kInsertCases[] = {
    // Nothing selected: between opening and closing, or after the marker.
    {"note", 1175, "甲^乙", "甲【ZW】^【-ZW】乙"},
    {"split", 1165, "甲^乙", "甲【|】^乙"},
    {"font", 1144, "^", "【ZT】^【-ZT】"},
    {"picture", 1166, "甲^", "甲【TP##^】"},
    {"seal", 1170, "^", "【YZ^】"},
    {"heading_without_selection", 1162, "^", "【BT-^】"},
    {"indent_number_in_front_of_SJ", 1163, "甲^", "甲【^SJ】"},
    {"column_count_before_bracket", 1174, "^甲", "【HS^】甲"},
    {"raise", 1173, "^甲", "【TT】^甲"},
    {"head_note", 1205, "^", "【MP】^【-MP】"},
    {"side_note", 1201, "^", "【CP】^【-CP】"},
    // A selection: wrapped, the caret after the inserted text unless a rule says otherwise.
    {"note_selected_caret_before_closing", 1175, "甲[乙丙]丁", "甲【ZW】乙丙^【-ZW】丁"},
    {"heading_selected_caret_before_dash", 1162, "[卷一]", "【BT^-卷一】"},
    {"font_selected_caret_in_opening", 1144, "[ABC]", "【ZT^】ABC【-ZT】"},
    {"side_note_selected", 1201, "甲[批]", "甲【CP^】批【-CP】"},
    {"change_char_selected", 1265, "[字]", "【HZ^】字【-HZ】"},
    {"volume_selected_is_argument", 1161, "[卷一]乙", "【JM卷一】^乙"},
    {"picture_selected", 1166, "[a.png]", "【TP##a.png】^"},
    {"cover_selected", 1176, "[封]", "【FM】封【-FM】^"},
    {"head_note_selected", 1205, "[眉]", "【MP】眉【-MP】^"},
    // A marker with a selection goes in front of it and keeps it.
    {"new_page_before_selection", 1196, "甲[乙丙]", "甲【HY】^乙丙"},
    {"indent_with_selection_caret_after", 1163, "[乙]", "【SJ】^乙"},
    {"columns_with_selection_caret_after", 1174, "[乙]", "【HS】^乙"},
    // Positions count UTF-16 units: a character outside the BMP is two.
    {"after_supplementary_character", 1175, "𠀀^", "𠀀【ZW】^【-ZW】"},
    {"selected_supplementary_character", 1175, "[𠀀]", "【ZW】𠀀^【-ZW】"},
};

class InsertMarkupTest : public testing::TestWithParam<InsertCase> {};

// The expected text and caret come from the same Parse as the input. The comparison is made in
// UTF-8 so that failures print readably.
TEST_P(InsertMarkupTest, TextCaretAndOneUndo) {
    const InsertCase& c = GetParam();
    const auto [text, sel] = Parse(c.before);
    const auto [expected, caret] = Parse(c.after);
    StringTextEditor editor(text);
    editor.SetSelection(sel);

    ASSERT_TRUE(InsertMarkup(editor, c.id));
    EXPECT_EQ(Utf16ToUtf8(editor.text()), Utf16ToUtf8(expected));
    EXPECT_EQ(editor.Selection(), caret);
    // The editor gets the focus exactly once per insertion.
    EXPECT_EQ(editor.focusCount(), 1);

    // One undo restores the original and leaves nothing more to undo, so an insertion is a single
    // undo step.
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Utf16ToUtf8(editor.text()), Utf16ToUtf8(text));
    EXPECT_FALSE(editor.CanUndo());
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertMarkupTest, testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every table entry is applied to the selection 乙 in "甲乙". Markers put their opening before the
// selected text and add no closing. Wrapping kinds enclose it. Only the text is checked here, not
// the caret.
TEST(InsertMarkup, EveryButtonInsertsItsOpeningAndClosingAroundTheSelection) {
    for (const MarkupEntry& e : MarkupTable()) {
        SCOPED_TRACE(e.id);
        StringTextEditor editor(u"甲乙");
        editor.SetSelection({1, 2});
        ASSERT_TRUE(InsertMarkup(editor, e.id));
        std::u16string expected = u"甲";
        if (e.kind == MarkupKind::Marker)
            expected += std::u16string(e.opening) + u"乙";
        else
            expected += std::u16string(e.opening) + u"乙" + std::u16string(e.closing);
        EXPECT_EQ(editor.text(), expected);
        EXPECT_EQ(editor.UndoCount(), 1u);
    }
}

// Each id below is missing from the table. InsertMarkup returns false and keeps the text, the
// selection and the modified flag as they were.
TEST(InsertMarkup, AnIdOutsideTheTableChangesNothing) {
    for (int32_t id : {0, -1, 1100, 2291, 1198}) {
        StringTextEditor editor(u"甲乙");
        editor.SetSelection({0, 1});
        EXPECT_FALSE(InsertMarkup(editor, id));
        EXPECT_EQ(editor.text(), u"甲乙");
        EXPECT_EQ(editor.Selection(), (TextRange{0, 1}));
        EXPECT_FALSE(editor.IsModified());
    }
}

// The table has 28 buttons. Their captions, joined in table order, must spell the fixed string.
TEST(MarkupTable, ButtonsInTheirOrderWithUniqueIds) {
    const auto table = MarkupTable();
    ASSERT_EQ(table.size(), 28u);
    std::u16string captions;
    std::set<int32_t> ids;
    for (const MarkupEntry& e : table) {
        captions += e.caption;
        ids.insert(e.id);
        // Wrapping kinds have a closing string, markers none.
        EXPECT_EQ(e.closing.empty(), e.kind == MarkupKind::Marker) << e.id;
    }
    EXPECT_EQ(
        captions,
        u"注文分割字體字距特殊帶圈圖片印章書名圖字卷名標題縮進擡頭版心行數版式參數斷行換行封面"
        u"封底圈點眉批側批換字換頁半頁");
    // The set collapses duplicates, so equal sizes prove that every id is distinct.
    EXPECT_EQ(ids.size(), table.size());
    EXPECT_EQ(table.front().id, 1175);
    EXPECT_EQ(table.back().id, 1197);
}

// A menu with a selection has two more entries, 剪切 and 複製, and they come first. The rest is
// compared on the menu built without a selection.
TEST(TextContextMenu, OrderAndTheMarkupEachEntryInserts) {
    const auto withSelection = TextContextMenu(true);
    const auto without = TextContextMenu(false);
    ASSERT_EQ(withSelection.size(), without.size() + 2);
    EXPECT_EQ(withSelection[0].caption, u"剪切");
    EXPECT_EQ(withSelection[1].caption, u"複製");

    std::u16string captions;
    std::vector<int32_t> ids;
    for (const ContextMenuEntry& e : without) {
        captions += e.caption;
        // Each caption is followed by a space, which is why the expected string ends with one.
        captions += u' ';
        if (e.action == ContextAction::Markup) {
            ids.push_back(e.markupId);
            // Each markup entry must name an id that FindMarkup resolves. Its caption may differ
            // from the table's caption for the same id.
            EXPECT_NE(FindMarkup(e.markupId), nullptr) << e.markupId;
        }
    }
    EXPECT_EQ(
        captions,
        u"粘貼 查找 替換 當前頁 註文 分割 字體 字距 特殊 帶圈 圖片 印章 圖字 卷名 標題 縮進 抬頭 "
        u"眉批 側批 圈點 換字體 ");
    // These are the markup ids in menu order. Non-markup entries such as 粘貼 add nothing here.
    EXPECT_EQ(ids, (std::vector<int32_t>{1175, 1165, 1144, 1158, 1115, 1159, 1166, 1170, 1167, 1161,
                                         1162, 1163, 1173, 1205, 1201, 1195, 1265}));
}

}  // namespace
}  // namespace moshu
