/*
 * Serves the toolbar table and decides, from one TextPaneFacts snapshot, which buttons are enabled
 * or checked. The page-turn buttons are enabled exactly when TextPaneStepView finds a view to turn
 * to, so enabling and stepping follow one rule.
 */
#include "textpane/text_pane_toolbar.h"

#include <array>

namespace moshu {
namespace {

// The order here is the order on the toolbar; an empty tooltip, as for the mark tool, means the
// button shows none.
constexpr std::array<TextPaneButton, 10> kButtons{{
    {ID_TEXT_PANE_OPEN, u"打開", u"打開文本排版"},
    {ID_TEXT_PANE_SAVE, u"保存", u"保存預處理文本"},
    {ID_TEXT_PANE_UNDO, u"撤銷", u"撤銷上一操作"},
    {ID_TEXT_PANE_REDO, u"恢復", u"恢復上一撤銷"},
    {ID_TEXT_PANE_TYPESET, u"排版", u"按照當前預處理文本排版"},
    {ID_TEXT_PANE_PREV_VIEW, u"上一頁", u"顯示上一頁"},
    {ID_TEXT_PANE_NEXT_VIEW, u"下一頁", u"顯示下一頁"},
    {ID_TEXT_PANE_LINE_BREAK, u"換行", u"自動換行"},
    {ID_TEXT_PANE_FONT, u"字體", u"設置字體"},
    {ID_TEXT_PANE_MARK_TOOL, u"標記工具", u""},
}};

}  // namespace

std::span<const TextPaneButton> TextPaneToolbar() {
    return kButtons;
}

bool IsTextPaneCommandEnabled(int32_t id, const TextPaneFacts& facts) {
    switch (id) {
        case ID_TEXT_PANE_OPEN:
        case ID_TEXT_PANE_TYPESET:
        case ID_TEXT_PANE_LINE_BREAK:
        case ID_TEXT_PANE_FONT:
        case ID_TEXT_PANE_MARK_TOOL:
            return true;
        // Save stays available while the pane holds handed-over edits not yet written, even when
        // the editor itself no longer reports changes.
        case ID_TEXT_PANE_SAVE:
            return facts.textModified || facts.editorModified;
        case ID_TEXT_PANE_UNDO:
            return facts.editorModified && facts.canUndo;
        case ID_TEXT_PANE_REDO:
            return facts.canRedo;
        case ID_TEXT_PANE_PREV_VIEW:
        case ID_TEXT_PANE_NEXT_VIEW:
            return TextPaneStepView(id, facts.view, facts.viewCount).has_value();
        default:
            return false;
    }
}

bool IsTextPaneCommandChecked(int32_t id, const TextPaneFacts& facts) {
    return id == ID_TEXT_PANE_LINE_BREAK && facts.autoLineBreak;
}

std::optional<int32_t> TextPaneStepView(int32_t id, int32_t view, int32_t viewCount) {
    if (id == ID_TEXT_PANE_PREV_VIEW && view > 0) return view - 1;
    // Widened to 64 bits so view + 1 cannot overflow at the int32 maximum. With view -1 and
    // viewCount 1, NEXT gives 0 and PREV gives nothing.
    if (id == ID_TEXT_PANE_NEXT_VIEW && int64_t{view} + 1 < viewCount) return view + 1;
    return std::nullopt;
}

}  // namespace moshu
