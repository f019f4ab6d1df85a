// The mark tool: its buttons, the markup each inserts at the caret or around the selection,
// where the caret goes afterwards, and the editor's context menu that offers the same markup.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "textpane/text_editor_port.h"

namespace moshu {

inline constexpr int32_t IDD_MARK_TOOL = 121;

// How a piece of markup is inserted.
enum class MarkupKind : int {
    Marker = 1,       // one marker
    Wrap = 2,         // an opening and a closing string around the selection
    Argument = 3,     // an opening prefix and "】": the selection is the tag's argument
    TagArgument = 4,  // a whole opening and closing tag; the caret goes into the opening tag
};

struct MarkupEntry {
    int32_t id;
    std::u16string_view caption;
    std::u16string_view opening;
    std::u16string_view closing;  // empty for a marker
    MarkupKind kind;
};

// The mark tool's buttons, in their order in the window.
std::span<const MarkupEntry> MarkupTable();
// The entry of `id`, null when there is none.
const MarkupEntry* FindMarkup(int32_t id);

// The editor's context menu, top to bottom.
enum class ContextAction { Cut, Copy, Paste, Find, Replace, CurrentPage, Markup };
struct ContextMenuEntry {
    ContextAction action;
    std::u16string_view caption;
    int32_t markupId = 0;  // for ContextAction::Markup
};
// 剪切 and 複製 only while text is selected.
std::vector<ContextMenuEntry> TextContextMenu(bool hasSelection);

// Inserts the markup of `id` at the selection as one undoable step and places the caret; the
// editor gets the focus. False (nothing changes) for an id outside the table.
bool InsertMarkup(TextEditorPort& editor, int32_t id);

}  // namespace moshu
