// The text pane's toolbar as data: its buttons in order with ids, captions and tooltips, and
// the rules that enable and check them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace moshu {

inline constexpr int32_t ID_TEXT_PANE_OPEN = 2280;
inline constexpr int32_t ID_TEXT_PANE_SAVE = 2281;
inline constexpr int32_t ID_TEXT_PANE_UNDO = 2284;
inline constexpr int32_t ID_TEXT_PANE_REDO = 2285;
inline constexpr int32_t ID_TEXT_PANE_TYPESET = 2286;
inline constexpr int32_t ID_TEXT_PANE_PREV_VIEW = 2287;
inline constexpr int32_t ID_TEXT_PANE_NEXT_VIEW = 2288;
inline constexpr int32_t ID_TEXT_PANE_LINE_BREAK = 2289;
inline constexpr int32_t ID_TEXT_PANE_FONT = 2290;
inline constexpr int32_t ID_TEXT_PANE_MARK_TOOL = 2291;

struct TextPaneButton {
    int32_t id;
    std::u16string_view caption;
    std::u16string_view tooltip;  // empty: none
};

// The buttons, left to right.
std::span<const TextPaneButton> TextPaneToolbar();

// What the enabling rules read.
struct TextPaneFacts {
    bool textModified = false;    // the pane's flag (SaveModifiedText)
    bool editorModified = false;  // the editor reports changes
    bool canUndo = false;
    bool canRedo = false;
    bool autoLineBreak = true;
    int32_t view = -1;  // the current view
    int32_t viewCount = 0;
};

// False for an id that is not the toolbar's.
bool IsTextPaneCommandEnabled(int32_t id, const TextPaneFacts& facts);
// 換行 is checked while long lines wrap.
bool IsTextPaneCommandChecked(int32_t id, const TextPaneFacts& facts);

// The view 上一頁 or 下一頁 shows, nothing when there is none to go to (or another id).
std::optional<int32_t> TextPaneStepView(int32_t id, int32_t view, int32_t viewCount);

}  // namespace moshu
