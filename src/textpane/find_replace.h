// Find, replace and replace all on the editor's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textpane/text_editor_port.h"

namespace moshu {

// The first match of `what` in `text` at or after `from` (downward) or the last one ending at
// or before `from` (upward), ignoring letter case; -1 when there is none or `what` is empty.
int64_t FindInText(std::u16string_view text, std::u16string_view what, int64_t from, bool down);

// Find next: searches downward from the end of the selection or upward from its start; a
// match becomes the selection and is scrolled into view. False when there is none (nothing
// changes).
bool FindNext(TextEditorPort& editor, std::u16string_view what, bool down);

// Replace: when the selection is exactly `what`, or finding the next match succeeds, the
// selection is replaced by `with` as one undoable step and the next match is selected. False
// when nothing was replaced.
bool ReplaceNext(TextEditorPort& editor, std::u16string_view what, std::u16string_view with,
                 bool down);

// Every exact (case-sensitive) occurrence of `what` in `text`, left to right, continuing after
// each replacement. Nothing when `what` is empty or the result would hold more than INT32_MAX
// units (positions the page index cannot hold).
struct ReplaceAllResult {
    bool ok = false;
    int64_t count = 0;
    std::u16string text;
};
ReplaceAllResult ReplaceAllInText(std::u16string_view text, std::u16string_view what,
                                  std::u16string_view with);

// ReplaceAll on the editor: the whole content is replaced by the result as one undoable step;
// the first visible line and the previous selection (clamped) are kept. The number of
// replacements; 0 changes nothing.
int64_t ReplaceAll(TextEditorPort& editor, std::u16string_view what, std::u16string_view with);

}  // namespace moshu
