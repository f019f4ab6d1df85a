// The 預處理文本 pane: the editor of the whole text with its toolbar, its context menu, the
// markup colours, the current-page highlight, find and replace, the mark tool, the live
// preview's timing and the recovery file's. The logic is TTextView's (src/textpane); this
// binds it to a QPlainTextEdit. What needs the session (open, save, typeset, turning to a
// view, the font dialog) goes to the main window as a request.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "gui/find_replace_dialog.h"
#include "gui/mark_tool_window.h"
#include "params/rich_edit_font.h"
#include "shell/recovery_file.h"
#include "textpane/text_editor_port.h"
#include "textpane/text_view.h"

class QAction;
class QMenu;
class QToolBar;
class QSyntaxHighlighter;

namespace moshu {

// The editor widget: a plain-text editor whose context menu is the pane's.
class PaneTextEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    using QPlainTextEdit::QPlainTextEdit;
    // The text line at the top of the viewport.
    int FirstVisibleBlockNumber() const { return firstVisibleBlock().blockNumber(); }

  signals:
    void contextMenuAsked(QPoint globalPos);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// TextEditorPort over the editor widget. Positions are the document's: one UTF-16 unit per
// character, one per line break.
class QtTextEditor : public TextEditorPort {
  public:
    explicit QtTextEditor(PaneTextEdit& edit) : edit_(edit) {}

    std::u16string Text() const override;
    int64_t Length() const override;
    void VisitLineLengths(const std::function<bool(int64_t)>& visit) const override;
    void SetText(const std::u16string& text) override;
    TextRange Selection() const override;
    void SetSelection(TextRange range) override;
    void Replace(TextRange range, std::u16string_view text) override;
    void BeginUndoGroup() override;
    void EndUndoGroup() override;
    bool IsModified() const override;
    void SetModified(bool modified) override;
    void ScrollToPosition(int64_t pos) override;
    int64_t FirstVisibleLine() const override;
    void SetFirstVisibleLine(int64_t line) override;
    void HighlightRange(TextRange range, std::optional<uint32_t> colour) override;
    void Focus() override;

    // While the pane loads a text (SetText), changes are not the user's.
    bool loading() const { return loading_; }
    // Focus() does nothing while this is set: following the page view leaves the focus
    // where the user has it.
    void SetKeepFocus(bool keep) { keepFocus_ = keep; }

  private:
    PaneTextEdit& edit_;
    std::unique_ptr<QTextCursor> group_;
    int groupDepth_ = 0;
    bool loading_ = false;
    bool keepFocus_ = false;
};

class TextPane : public QWidget {
    Q_OBJECT

  public:
    explicit TextPane(QWidget* parent = nullptr);
    ~TextPane() override;

    PaneTextEdit* editor() const { return edit_; }
    TextEditorPort& port() { return port_; }
    TTextView& textView() { return view_; }
    // The toolbar button of `id` (2280 … 2291), null for another id.
    QAction* action(int id) const;
    // The mark tool window while it exists.
    MarkToolWindow* markTool() const { return markTool_; }
    FindReplaceDialog* findDialog() const { return find_; }

    // The page view's current view and count, for 上一頁 and 下一頁.
    void SetViewFacts(int32_t view, int32_t viewCount);
    // Enables and checks the toolbar from the pane's state.
    void RefreshToolbar();
    // ShowCurrPage with the focus left where it is.
    void ShowCurrPage(const PageComposition& composition);

    // The font, window background and current-page highlight of the font record.
    void ApplyFont(const TRichEditFont& font);
    // The record of the editor's default format with the pane's current-page fields.
    TRichEditFont CurrentFont() const;

    // Live preview: `delay` milliseconds after the last edit previewDue() is emitted.
    void SetLivePreview(bool on, int delay);
    bool livePreview() const { return livePreview_; }
    QTimer& previewTimer() { return previewTimer_; }

    // The user's place in the editor, kept exactly across a preview run.
    struct Place {
        int anchor = 0;
        int position = 0;
        int vertical = 0;
        int horizontal = 0;
    };
    Place SavePlace() const;
    void RestorePlace(const Place& place);

    // Recovery: the text the file belongs to (empty: none is written), written
    // kDefaultDelay after edits stop; Forget removes the file (after a save, a clean close,
    // or when the text is given up).
    void SetRecoveryText(const std::u16string& textPath, const std::u16string& folder);
    void WriteRecoveryNow();
    void ForgetRecovery();
    const std::u16string& recoveryTextPath() const { return recoveryPath_; }

    void ShowMarkTool();
    void OpenFind(bool replace);
    // Inserts markup `id` after the current input event, as the mark tool asks.
    void PostInsertMarkup(int id);
    void ToggleLineBreak();
    // The editor's context menu as the right button shows it.
    std::unique_ptr<QMenu> ContextMenu();

  signals:
    // A toolbar button the main window carries out (open, save, typeset, views, font).
    void commandRequested(int id);
    void currentPageRequested();
    void previewDue();
    // A message for the user (find found nothing, …).
    void told(const QString& message);
    // The caret moved to `offset` in the editor's text.
    void caretMoved(qint64 offset);

  public slots:
    // Puts the caret on the character at `offset` and selects it.
    void SelectSource(qint64 offset);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // The markup colours and the page highlight follow a change of theme or background.
    void FollowPalette();
    void BuildToolbar();
    void ShowContextMenu(QPoint globalPos);
    void OnContentsChange(int position, int removed, int added);
    void OnToolbar(int id);
    void ScheduleRecovery();

    PaneTextEdit* edit_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::array<QAction*, 10> actions_{};
    QtTextEditor port_;
    TTextView view_;
    QSyntaxHighlighter* highlighter_ = nullptr;
    QPointer<MarkToolWindow> markTool_;
    QPointer<FindReplaceDialog> find_;
    int32_t view_index_ = -1;
    int32_t viewCount_ = 0;
    bool livePreview_ = true;
    QTimer previewTimer_;
    QTimer recoveryTimer_;
    RecoveryDebounce recoveryDebounce_;
    std::u16string recoveryPath_;
    std::u16string recoveryFolder_;
    bool recoveryOn_ = false;
    TRichEditFont font_;
    int lastRevision_ = -1;
};

}  // namespace moshu
