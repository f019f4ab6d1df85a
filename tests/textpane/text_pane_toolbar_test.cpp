// The pane toolbar: its buttons in order and the rules that enable them.
#include "textpane/text_pane_toolbar.h"

#include <gtest/gtest.h>

#include <string>

namespace moshu {
namespace {

// The toolbar has ten buttons in this order, each with a caption. The tooltips are joined with
// '|'. The last button's tooltip is empty, hence the closing "||".
TEST(TextPaneToolbar, ButtonsInOrderWithTheirTooltips) {
    std::vector<int32_t> ids;
    std::u16string tooltips;
    for (const TextPaneButton& b : TextPaneToolbar()) {
        ids.push_back(b.id);
        EXPECT_FALSE(b.caption.empty()) << b.id;
        tooltips += b.tooltip;
        tooltips += u'|';
    }
    EXPECT_EQ(ids,
              (std::vector<int32_t>{2280, 2281, 2284, 2285, 2286, 2287, 2288, 2289, 2290, 2291}));
    EXPECT_EQ(tooltips,
              u"打開文本排版|保存預處理文本|撤銷上一操作|恢復上一撤銷|按照當前預處理文本排版|"
              u"顯示上一頁|顯示下一頁|自動換行|設置字體||");
}

// One enabling rule: a button id, the pane's state and whether the button should be enabled.
struct EnableCase {
    const char* name;
    int32_t id;
    TextPaneFacts facts;
    bool enabled;
};

// This builds TextPaneFacts in field order. The fifth field is always true here. View 0 of 3 is
// the default unless a case names another.
TextPaneFacts Facts(bool textModified, bool editorModified, bool canUndo, bool canRedo,
                    int32_t view = 0, int32_t viewCount = 3) {
    return {textModified, editorModified, canUndo, canRedo, true, view, viewCount};
}

// Save needs either modified flag. Undo needs both the editor's modified flag and canUndo.
// Previous needs view > 0, and next needs view < viewCount - 1, so it is off with 0 views. Unknown
// 2282 stays off even with every fact true.
const EnableCase kEnableCases[] = {
    {"open_always", 2280, Facts(false, false, false, false, -1, 0), true},
    {"save_when_text_modified", 2281, Facts(true, false, false, false), true},
    {"save_when_editor_changed", 2281, Facts(false, true, false, false), true},
    {"save_not_when_unchanged", 2281, Facts(false, false, true, true), false},
    {"undo_when_modified_and_possible", 2284, Facts(false, true, true, false), true},
    {"undo_not_after_save", 2284, Facts(false, false, true, false), false},
    {"undo_not_when_nothing_to_undo", 2284, Facts(true, true, false, false), false},
    {"redo_when_possible", 2285, Facts(false, false, false, true), true},
    {"redo_not_otherwise", 2285, Facts(true, true, true, false), false},
    {"typeset_always", 2286, Facts(false, false, false, false, -1, 0), true},
    {"previous_from_second_view", 2287, Facts(false, false, false, false, 1, 3), true},
    {"previous_not_on_first_view", 2287, Facts(false, false, false, false, 0, 3), false},
    {"next_before_last_view", 2288, Facts(false, false, false, false, 1, 3), true},
    {"next_not_on_last_view", 2288, Facts(false, false, false, false, 2, 3), false},
    {"next_not_without_views", 2288, Facts(false, false, false, false, 0, 0), false},
    {"line_break_always", 2289, Facts(false, false, false, false), true},
    {"font_always", 2290, Facts(false, false, false, false), true},
    {"mark_tool_always", 2291, Facts(false, false, false, false), true},
    {"other_id", 2282, Facts(true, true, true, true), false},
};

class TextPaneEnableTest : public testing::TestWithParam<EnableCase> {};

// Each case checks only the enabled state for its id.
TEST_P(TextPaneEnableTest, Rule) {
    const EnableCase& c = GetParam();
    EXPECT_EQ(IsTextPaneCommandEnabled(c.id, c.facts), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPaneEnableTest, testing::ValuesIn(kEnableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// TextPaneStepView gives the neighbouring view for previous (2287) and next (2288). It gives
// nothing past either end of 3 views, or for any other id.
TEST(TextPaneToolbar, StepsAndLineBreakCheck) {
    EXPECT_EQ(TextPaneStepView(2287, 2, 3), std::optional<int32_t>(1));
    EXPECT_EQ(TextPaneStepView(2288, 1, 3), std::optional<int32_t>(2));
    EXPECT_EQ(TextPaneStepView(2288, 2, 3), std::nullopt);
    EXPECT_EQ(TextPaneStepView(2287, 0, 3), std::nullopt);
    EXPECT_EQ(TextPaneStepView(2286, 1, 3), std::nullopt);
    // Default-built facts have automatic line breaks on, so 2289 shows checked until that flag is
    // cleared. The font button 2290 shows unchecked with these defaults.
    TextPaneFacts facts;
    EXPECT_TRUE(IsTextPaneCommandChecked(2289, facts));
    facts.autoLineBreak = false;
    EXPECT_FALSE(IsTextPaneCommandChecked(2289, facts));
    EXPECT_FALSE(IsTextPaneCommandChecked(2290, TextPaneFacts{}));
}

}  // namespace
}  // namespace moshu
