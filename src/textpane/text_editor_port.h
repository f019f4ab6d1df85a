// What the text pane needs of its editor: the text, the selection, undoable replacement, the
// scroll position and the current-page highlight. The editor widget implements it; tests use
// StringTextEditor. Positions are UTF-16 units of the whole text, lines are separated by
// U+000A.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace moshu {

// A range of positions, start <= end; an empty range is a caret.
struct TextRange {
    int64_t start = 0;
    int64_t end = 0;

    bool empty() const { return start == end; }
    bool operator==(const TextRange&) const = default;
};

class TextEditorPort {
  public:
    virtual ~TextEditorPort() = default;

    virtual std::u16string Text() const = 0;
    virtual int64_t Length() const = 0;
    // Calls `visit` with the length of each text line (without its line break), in order,
    // until it returns false. An editor that holds its lines apart overrides this to spare the
    // copy of the whole text that the default makes.
    virtual void VisitLineLengths(const std::function<bool(int64_t)>& visit) const;
    // Replaces the whole content; the undo history is emptied, the change flag cleared and the
    // caret put at 0.
    virtual void SetText(const std::u16string& text) = 0;

    virtual TextRange Selection() const = 0;
    // Selects `range`, clamped to the text (a reversed range is ordered).
    virtual void SetSelection(TextRange range) = 0;

    // Replaces `range` (clamped to the text) by `text` as one undoable step, or as part of
    // the open undo group. Sets the change flag. The selection afterwards is a caret after
    // the inserted text.
    virtual void Replace(TextRange range, std::u16string_view text) = 0;
    // Every Replace between these two is undone at once. Groups nest; the outermost counts.
    virtual void BeginUndoGroup() = 0;
    virtual void EndUndoGroup() = 0;

    // The change flag: set by every edit, cleared by SetText and SetModified(false).
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;

    // Scrolls so that `pos` is visible.
    virtual void ScrollToPosition(int64_t pos) = 0;
    // The first visible text line, and scrolling so that `line` is the first visible one
    // (clamped to the lines there are).
    virtual int64_t FirstVisibleLine() const = 0;
    virtual void SetFirstVisibleLine(int64_t line) = 0;

    // Gives every character the default background and then `range` (clamped to the text)
    // the current-page background: `colour` (0x00BBGGRR), or the automatic background when
    // there is none.
    virtual void HighlightRange(TextRange range, std::optional<uint32_t> colour) = 0;

    virtual void Focus() = 0;
};

// Keeps an undo group open for its lifetime.
class UndoGroup {
  public:
    explicit UndoGroup(TextEditorPort& editor) : editor_(editor) { editor_.BeginUndoGroup(); }
    ~UndoGroup() { editor_.EndUndoGroup(); }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

  private:
    TextEditorPort& editor_;
};

}  // namespace moshu
