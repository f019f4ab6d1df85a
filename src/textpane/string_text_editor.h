// An editor over a plain string with an undo stack: the text pane's logic runs on it without
// a window (tests, benchmarks).
#pragma once

#include <vector>

#include "textpane/text_editor_port.h"

namespace moshu {

// Keeps its text, selection and undo steps in members, and records scroll, highlight and focus
// calls so tests can read what a window would have done.
class StringTextEditor : public TextEditorPort {
  public:
    StringTextEditor() = default;
    // Starts unmodified with an empty undo stack and the selection at 0.
    explicit StringTextEditor(std::u16string text) : text_(std::move(text)) {}

    std::u16string Text() const override { return text_; }
    int64_t Length() const override { return static_cast<int64_t>(text_.size()); }
    void SetText(const std::u16string& text) override;
    TextRange Selection() const override { return selection_; }
    void SetSelection(TextRange range) override;
    void Replace(TextRange range, std::u16string_view text) override;
    void BeginUndoGroup() override;
    void EndUndoGroup() override;
    bool IsModified() const override { return modified_; }
    void SetModified(bool modified) override { modified_ = modified; }
    void ScrollToPosition(int64_t pos) override { scrolledTo_ = pos; }
    int64_t FirstVisibleLine() const override { return firstLine_; }
    void SetFirstVisibleLine(int64_t line) override;
    void HighlightRange(TextRange range, std::optional<uint32_t> colour) override;
    void Focus() override { ++focusCount_; }

    // Undoes the last step (or group); false when there is none.
    bool Undo();
    bool CanUndo() const { return !undo_.empty(); }
    // The number of steps, each group counting once.
    size_t UndoCount() const { return undo_.size(); }

    // What the widget would show.
    const std::u16string& text() const { return text_; }
    TextRange highlight() const { return highlight_; }
    std::optional<uint32_t> highlightColour() const { return highlightColour_; }
    int64_t scrolledTo() const { return scrolledTo_; }
    int focusCount() const { return focusCount_; }

  private:
    // One replacement: at start, removed was replaced by inserted, and Undo swaps them back.
    struct Edit {
        int64_t start = 0;
        std::u16string removed;
        std::u16string inserted;
    };
    using Step = std::vector<Edit>;

    TextRange Clamp(TextRange range) const;

    std::u16string text_;
    TextRange selection_;
    bool modified_ = false;
    // Each step is what one Undo reverts.
    std::vector<Step> undo_;
    // Nesting depth of undo groups; groupHasStep_ says whether the current outermost group has
    // already opened its step.
    int groupDepth_ = 0;
    bool groupHasStep_ = false;
    int64_t firstLine_ = 0;
    // Stays -1 until ScrollToPosition is called.
    int64_t scrolledTo_ = -1;
    TextRange highlight_;
    std::optional<uint32_t> highlightColour_;
    // Counts Focus calls; e.g. each successful InsertMarkup adds one.
    int focusCount_ = 0;
};

}  // namespace moshu
