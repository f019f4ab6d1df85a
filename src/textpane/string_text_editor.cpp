/*
 * Implements the in-memory editor. Every edit goes through Replace, which clamps the range and
 * records the removed and inserted text so Undo can restore it. Between BeginUndoGroup and the
 * matching EndUndoGroup, replacements join the group's first step, so one Undo reverses them all.
 */
#include "textpane/string_text_editor.h"

#include <algorithm>

namespace moshu {

TextRange StringTextEditor::Clamp(TextRange range) const {
    const int64_t n = Length();
    range.start = std::clamp<int64_t>(range.start, 0, n);
    range.end = std::clamp<int64_t>(range.end, 0, n);
    // Reversed ends are swapped, so {9, 3} becomes {3, 9}.
    if (range.start > range.end) std::swap(range.start, range.end);
    return range;
}

void StringTextEditor::SetText(const std::u16string& text) {
    text_ = text;
    undo_.clear();
    groupHasStep_ = false;
    modified_ = false;
    selection_ = {};
    firstLine_ = 0;
}

void StringTextEditor::SetSelection(TextRange range) {
    selection_ = Clamp(range);
}

void StringTextEditor::Replace(TextRange range, std::u16string_view text) {
    range = Clamp(range);
    Edit edit{range.start,
              text_.substr(static_cast<size_t>(range.start),
                           static_cast<size_t>(range.end - range.start)),
              std::u16string(text)};
    text_.replace(static_cast<size_t>(range.start), static_cast<size_t>(range.end - range.start),
                  text);
    // Inside a group the first replacement opens a new step and later ones append to it; outside a
    // group each replacement is its own step.
    if (groupDepth_ > 0 && groupHasStep_) {
        undo_.back().push_back(std::move(edit));
    } else {
        undo_.push_back(Step{std::move(edit)});
        if (groupDepth_ > 0) groupHasStep_ = true;
    }
    modified_ = true;
    const int64_t caret = range.start + static_cast<int64_t>(text.size());
    selection_ = {caret, caret};
}

void StringTextEditor::BeginUndoGroup() {
    // Only the outermost begin resets the flag, so nested groups fold into one step.
    if (groupDepth_++ == 0) groupHasStep_ = false;
}

void StringTextEditor::EndUndoGroup() {
    if (groupDepth_ > 0 && --groupDepth_ == 0) groupHasStep_ = false;
}

bool StringTextEditor::Undo() {
    if (undo_.empty()) return false;
    const Step step = std::move(undo_.back());
    undo_.pop_back();
    // Edits are reverted last first, each putting back what it removed in place of what it
    // inserted; the caret ends behind the text restored by the step's first edit.
    for (auto it = step.rbegin(); it != step.rend(); ++it) {
        text_.replace(static_cast<size_t>(it->start), it->inserted.size(), it->removed);
        const int64_t caret = it->start + static_cast<int64_t>(it->removed.size());
        selection_ = {caret, caret};
    }
    modified_ = true;
    return true;
}

void StringTextEditor::SetFirstVisibleLine(int64_t line) {
    const int64_t lines = 1 + std::count(text_.begin(), text_.end(), u'\n');
    firstLine_ = std::clamp<int64_t>(line, 0, lines - 1);
}

void StringTextEditor::HighlightRange(TextRange range, std::optional<uint32_t> colour) {
    highlight_ = Clamp(range);
    highlightColour_ = colour;
}

}  // namespace moshu
