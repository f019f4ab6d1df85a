/*
 * Connects a QPlainTextEdit to the text view logic. QtTextEditor implements the editor port over
 * the widget, turning ranges into clamped QTextCursor positions. TextPane owns the widget, that
 * port and a TTextView built on it, and wires the document's signals to the toolbar, the markup
 * colouring, the live-preview timer and the recovery timer. Each edit reaches OnContentsChange,
 * which, unless the port is loading a text, restarts the preview countdown and schedules a
 * recovery write. Undo, redo, line wrapping and the mark tool are handled in place; every other
 * toolbar id leaves as commandRequested.
 */
#include "gui/text_pane.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "gui/dialog_controls.h"
#include "gui/find_replace_dialog.h"
#include "gui/mark_tool_window.h"
#include "gui/rich_edit_font_qt.h"
#include "textpane/mark_tool.h"
#include "textpane/markup_colours.h"
#include "textpane/pane_font.h"
#include "textpane/text_pane_toolbar.h"

namespace moshu {

namespace {

// The tags and the text of notes, on a light and on a dark background.
const QColor kTagColour(0x1F, 0x4E, 0xA8);
const QColor kNoteColour(0x9A, 0x3B, 0x12);
const QColor kTagColourOnDark(0x7F, 0xB2, 0xFF);
const QColor kNoteColourOnDark(0xF0, 0xA0, 0x6C);

// QColor lightness runs 0 to 255, so anything below the midpoint counts as dark; a lightness of
// 100 is dark and 200 is light.
bool IsDark(const QColor& colour) {
    return colour.lightness() < 128;
}

// The largest valid cursor position is characterCount - 1, because characterCount includes the
// final block's separator; negative positions become 0. For the text "abc", characterCount is 4,
// so 10 clamps to 3.
int Clamp(int64_t pos, const QTextDocument& doc) {
    return static_cast<int>(std::clamp<int64_t>(pos, 0, doc.characterCount() - 1));
}

// The markup in colour, line by line.
class MarkupHighlighter : public QSyntaxHighlighter {
  public:
    // Starts with the light-background colours; FollowPalette switches them once the editor's real
    // background is known.
    explicit MarkupHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) { SetDark(false); }

    // Colours that read on the editor's background; true when they changed.
    bool SetDark(bool dark) {
        const QColor tag = dark ? kTagColourOnDark : kTagColour;
        // The tag colour alone decides whether anything changes, because both colours always
        // switch together; returning false lets the caller skip a full rehighlight.
        if (tag_.foreground().color() == tag) return false;
        tag_.setForeground(tag);
        note_.setForeground(dark ? kNoteColourOnDark : kNoteColour);
        return true;
    }

  protected:
    // Called once per block. QString's UTF-16 buffer is viewed as char16_t without copying, so
    // span offsets from ScanMarkupLine are in UTF-16 units, the same units setFormat takes.
    void highlightBlock(const QString& text) override {
        const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<size_t>(text.size()));
        for (const MarkupSpan& span : ScanMarkupLine(line))
            setFormat(span.start, span.length, span.kind == MarkupSpanKind::Tag ? tag_ : note_);
    }

  private:
    QTextCharFormat tag_;
    QTextCharFormat note_;
};

}  // namespace

// ---- The editor ------------------------------------------------------------------------

void PaneTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The standard QPlainTextEdit menu is not shown; the screen position goes to the pane, which
    // builds its own menu.
    emit contextMenuAsked(event->globalPos());
}

std::u16string QtTextEditor::Text() const {
    // toRawText keeps the document's characters unchanged, one per position, so offsets in the
    // returned string match cursor positions.
    QString text = edit_.document()->toRawText();
    // Line and paragraph separators are line breaks of the text.
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return text.toStdU16String();
}

// block.length() counts the block's own separator, so length - 1 is the line's character count.
// The walk stops as soon as visit returns false.
void QtTextEditor::VisitLineLengths(const std::function<bool(int64_t)>& visit) const {
    // A block is a line; a line separator inside one (from pasted text) is not counted apart,
    // which only moves the scroll of the page start by a line.
    for (QTextBlock block = edit_.document()->begin(); block.isValid(); block = block.next())
        if (!visit(block.length() - 1)) return;
}

int64_t QtTextEditor::Length() const {
    // Drops the extra character counted for the last block's separator, so an empty document has
    // length 0.
    return edit_.document()->characterCount() - 1;
}

void QtTextEditor::SetText(const std::u16string& text) {
    // OnContentsChange runs synchronously inside setPlainText; with loading_ set, it treats the
    // load as not being an edit, so there is no preview and no recovery write.
    loading_ = true;
    edit_.setPlainText(Q(text));
    // A freshly loaded text counts as unchanged.
    edit_.document()->setModified(false);
    loading_ = false;
    SetSelection({0, 0});
}

TextRange QtTextEditor::Selection() const {
    const QTextCursor c = edit_.textCursor();
    // Returned in document order whichever end holds the caret.
    return {c.selectionStart(), c.selectionEnd()};
}

void QtTextEditor::SetSelection(TextRange range) {
    const QTextDocument& doc = *edit_.document();
    QTextCursor c(edit_.document());
    // The ends are ordered and clamped, so the anchor is at the lower end and the caret at the
    // higher one. A range {5, 2} selects 2..5 with the caret at 5.
    const int a = Clamp(std::min(range.start, range.end), doc);
    const int b = Clamp(std::max(range.start, range.end), doc);
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    edit_.setTextCursor(c);
}

void QtTextEditor::Replace(TextRange range, std::u16string_view text) {
    const QTextDocument& doc = *edit_.document();
    QTextCursor c(edit_.document());
    c.setPosition(Clamp(std::min(range.start, range.end), doc));
    c.setPosition(Clamp(std::max(range.start, range.end), doc), QTextCursor::KeepAnchor);
    // One undo step: the removal and the insertion together.
    if (groupDepth_ == 0) c.beginEditBlock();
    c.insertText(Q(text));
    if (groupDepth_ == 0) c.endEditBlock();
    // After the insertion the caret sits at the end of the new text. Replacing 3..7 with "ab"
    // leaves the caret at 5.
    c.clearSelection();
    edit_.setTextCursor(c);
}

void QtTextEditor::BeginUndoGroup() {
    // Groups nest by count. Only the outermost Begin opens an edit block, on a cursor kept in
    // group_, and only the matching outermost End closes it. Every Replace in between becomes one
    // undo step.
    if (groupDepth_++ == 0) {
        group_ = std::make_unique<QTextCursor>(edit_.document());
        group_->beginEditBlock();
    }
}

void QtTextEditor::EndUndoGroup() {
    // An End without a Begin is ignored, so the depth never goes below zero.
    if (groupDepth_ == 0) return;
    if (--groupDepth_ == 0) {
        group_->endEditBlock();
        group_.reset();
    }
}

bool QtTextEditor::IsModified() const {
    return edit_.document()->isModified();
}

void QtTextEditor::SetModified(bool modified) {
    edit_.document()->setModified(modified);
}

void QtTextEditor::ScrollToPosition(int64_t pos) {
    const QTextCursor c = edit_.textCursor();
    // If the position is already inside the selection, scrolling to the caret is enough. Otherwise
    // the scroll bar is set to the first line of the block holding the position.
    if (c.selectionStart() <= pos && pos <= c.selectionEnd()) {
        edit_.ensureCursorVisible();
        return;
    }
    const QTextBlock block = edit_.document()->findBlock(Clamp(pos, *edit_.document()));
    edit_.verticalScrollBar()->setValue(block.firstLineNumber());
}

int64_t QtTextEditor::FirstVisibleLine() const {
    // A block number, the same unit SetFirstVisibleLine takes back.
    return edit_.FirstVisibleBlockNumber();
}

void QtTextEditor::SetFirstVisibleLine(int64_t line) {
    QTextDocument& doc = *edit_.document();
    const int number = static_cast<int>(std::clamp<int64_t>(line, 0, doc.blockCount() - 1));
    edit_.verticalScrollBar()->setValue(doc.findBlockByNumber(number).firstLineNumber());
}

void QtTextEditor::HighlightRange(TextRange range, std::optional<uint32_t> colour) {
    // Each call replaces every extra selection, so a call with no colour clears the highlight.
    QList<QTextEdit::ExtraSelection> selections;
    if (colour) {
        // An extra selection paints the background without touching the text, its undo
        // history or its change flag.
        QTextEdit::ExtraSelection page;
        page.cursor = QTextCursor(edit_.document());
        const QTextDocument& doc = *edit_.document();
        page.cursor.setPosition(Clamp(std::min(range.start, range.end), doc));
        page.cursor.setPosition(Clamp(std::max(range.start, range.end), doc),
                                QTextCursor::KeepAnchor);
        // The colour arrives packed as BGR and is converted by ColorFromBgr.
        const QColor background = ColorFromBgr(*colour);
        page.format.setBackground(background);
        // Light text of a dark theme on a light page colour (or the reverse) would not read.
        const QColor text = edit_.palette().color(QPalette::Text);
        // The forced colour applies only when text and page are both dark or both light. For
        // example, a dark theme's light text on a light page colour becomes black.
        if (IsDark(text) == IsDark(background))
            page.format.setForeground(IsDark(background) ? Qt::white : Qt::black);
        selections << page;
    }
    edit_.setExtraSelections(selections);
}

void QtTextEditor::Focus() {
    // ShowCurrPage sets keepFocus_ around page following, so those Focus calls leave the keyboard
    // where it is.
    if (keepFocus_) return;
    // The window is activated first, since a widget in an inactive window gets keyboard input only
    // once its window becomes active.
    if (!edit_.window()->isActiveWindow()) edit_.window()->activateWindow();
    edit_.setFocus(Qt::OtherFocusReason);
}

// ---- The pane --------------------------------------------------------------------------

TextPane::TextPane(QWidget* parent)
    : QWidget(parent), edit_(new PaneTextEdit(this)), port_(*edit_), view_(port_) {
    setObjectName(QStringLiteral("textPaneWidget"));
    auto* layout = new QVBoxLayout(this);
    // The toolbar sits above the editor with no gap; there is a one-pixel margin on the left,
    // right and bottom.
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setSpacing(0);
    BuildToolbar();
    layout->addWidget(toolbar_);
    layout->addWidget(edit_);
    edit_->setAccessibleName(QStringLiteral("預處理文本"));
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setTabChangesFocus(false);
    // Constructed on the document, which becomes its Qt parent.
    highlighter_ = new MarkupHighlighter(edit_->document());

    QTextDocument* doc = edit_->document();
    // contentsChange also fires for colouring-only changes; OnContentsChange filters those out by
    // revision.
    connect(doc, &QTextDocument::contentsChange, this, &TextPane::OnContentsChange);
    // Undo and redo availability and the modified flag each feed into which buttons are enabled.
    for (auto signal : {&QTextDocument::undoAvailable, &QTextDocument::redoAvailable,
                        &QTextDocument::modificationChanged})
        connect(doc, signal, this, &TextPane::RefreshToolbar);
    connect(edit_, &PaneTextEdit::contextMenuAsked, this, &TextPane::ShowContextMenu);
    connect(edit_, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { emit caretMoved(edit_->textCursor().position()); });

    // Single-shot, and each edit calls start() again, so previewDue fires once, a full interval
    // after the last edit.
    previewTimer_.setSingleShot(true);
    previewTimer_.setInterval(kDefaultPreviewDelay);
    connect(&previewTimer_, &QTimer::timeout, this, &TextPane::previewDue);
    // This timer has no fixed interval; ScheduleRecovery gives it one on each start.
    recoveryTimer_.setSingleShot(true);
    connect(&recoveryTimer_, &QTimer::timeout, this, &TextPane::WriteRecoveryNow);

    // The font is applied before the first toolbar refresh, so the palette and the markup colours
    // are set from the start.
    ApplyFont(PaneFontFromSettings(TextPaneSettings{}));
    RefreshToolbar();
}

TextPane::~TextPane() {
    // The mark tool and the find dialog are windows of their own: they go with the pane.
    delete markTool_.data();
    delete find_.data();
}

void TextPane::BuildToolbar() {
    // One action is made per TextPaneToolbar entry. Its id is stored as decimal text in the object
    // name, which action() and RefreshToolbar read back. actions_ holds ten slots, and at() throws
    // std::out_of_range on an eleventh.
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("textPaneToolBar"));
    toolbar_->setAccessibleName(QStringLiteral("預處理文本工具欄"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    size_t i = 0;
    for (const TextPaneButton& button : TextPaneToolbar()) {
        auto* a = new QAction(Q(button.caption), this);
        a->setObjectName(QString::number(button.id));
        if (!button.tooltip.empty()) a->setToolTip(Q(button.tooltip));
        // Only the line-break button holds a checked state.
        a->setCheckable(button.id == ID_TEXT_PANE_LINE_BREAK);
        connect(a, &QAction::triggered, this, [this, id = button.id] { OnToolbar(id); });
        toolbar_->addAction(a);
        // widgetForAction can return null, so the accessible name is set only when a button widget
        // exists.
        if (QWidget* w = toolbar_->widgetForAction(a)) w->setAccessibleName(a->text());
        actions_.at(i++) = a;
    }
}

QAction* TextPane::action(int id) const {
    // Searches by object name; slots never filled stay null and are skipped, and an unknown id
    // gives null.
    for (QAction* a : actions_)
        if (a && a->objectName() == QString::number(id)) return a;
    return nullptr;
}

void TextPane::SetViewFacts(int32_t view, int32_t viewCount) {
    view_index_ = view;
    viewCount_ = viewCount;
    RefreshToolbar();
}

void TextPane::RefreshToolbar() {
    // The facts are rebuilt on every call from the document's undo and modified state and the
    // view's state; each action's enabled and checked state is then decided by its id alone.
    TextPaneFacts facts;
    const QTextDocument* doc = edit_->document();
    facts.textModified = view_.textModified;
    facts.editorModified = doc->isModified();
    facts.canUndo = doc->isUndoAvailable();
    facts.canRedo = doc->isRedoAvailable();
    facts.autoLineBreak = view_.autoLineBreak;
    facts.view = view_index_;
    facts.viewCount = viewCount_;
    for (QAction* a : actions_) {
        const int id = a->objectName().toInt();
        a->setEnabled(IsTextPaneCommandEnabled(id, facts));
        if (a->isCheckable()) a->setChecked(IsTextPaneCommandChecked(id, facts));
    }
}

void TextPane::ShowCurrPage(const PageComposition& composition) {
    // Following the page view moves the caret but leaves the keyboard where the user has it,
    // unless the run or the jump came from the pane itself.
    const bool fromPane =
        view_.m_currFunc == kCurrFuncTypeset || view_.m_currFunc == kCurrFuncPageJump;
    // The focus stays put when the run came from elsewhere, and also while a text is loading. The
    // flag is cleared again right after, so later Focus calls act normally.
    port_.SetKeepFocus(!fromPane || port_.loading());
    view_.ShowCurrPage(composition);
    port_.SetKeepFocus(false);
    SetViewFacts(composition.ViewIndex, composition.ViewCount());
}

void TextPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The editor takes its new palette after the pane: look once the change is through.
    if (event->type() == QEvent::PaletteChange)
        QMetaObject::invokeMethod(this, &TextPane::FollowPalette, Qt::QueuedConnection);
}

void TextPane::FollowPalette() {
    // Judged by the editor's Base colour; for example, a base of (30, 30, 30) has lightness well
    // under 128, so it counts as dark.
    const bool dark = IsDark(edit_->palette().color(QPalette::Base));
    // The cast holds because the constructor always creates a MarkupHighlighter here. The page
    // highlight is redone afterwards because its contrast check in HighlightRange reads the
    // palette's text colour.
    if (static_cast<MarkupHighlighter*>(highlighter_)->SetDark(dark)) highlighter_->rehighlight();
    view_.HighlightCurrentPage();
}

void TextPane::ApplyFont(const TRichEditFont& font) {
    const QTextCharFormat format = ToCharFormat(font);
    QFont qfont = format.font();
    edit_->setFont(qfont);
    // The automatic background is the theme's, and so is the text colour that goes with it
    // while the record keeps the default black: dark themes stay readable.
    QPalette palette;  // nothing set: every role follows the application's theme
    // With no background from the record, Base stays unset and follows the theme.
    if (const auto background = EditorBackground(font))
        palette.setColor(QPalette::Base, *background);
    if (!font.SYS_BKCOLOR || font.TEXT_COLOR != 0)
        palette.setColor(QPalette::Text, ColorFromBgr(font.TEXT_COLOR));
    edit_->setPalette(palette);
    // The record is kept so that CurrentFont can return its colour fields, which the editor's font
    // does not carry.
    font_ = font;
    view_.SYS_BKCOLOR_CURR_PAGE = font.SYS_BKCOLOR_CURR_PAGE;
    view_.BACK_COLOR_CURR_PAGE = font.BACK_COLOR_CURR_PAGE;
    FollowPalette();
}

TRichEditFont TextPane::CurrentFont() const {
    QTextCharFormat format;
    format.setFont(edit_->font());
    // Only the font comes from the editor. The colours come from the stored record, and the
    // current-page fields come from the view, which may have changed them since ApplyFont.
    TRichEditFont font = FromCharFormat(format, font_);
    font.TEXT_COLOR = font_.TEXT_COLOR;
    font.SYS_BKCOLOR = font_.SYS_BKCOLOR;
    font.BACK_COLOR = font_.BACK_COLOR;
    font.SYS_BKCOLOR_CURR_PAGE = view_.SYS_BKCOLOR_CURR_PAGE;
    font.BACK_COLOR_CURR_PAGE = view_.BACK_COLOR_CURR_PAGE;
    return font;
}

void TextPane::SetLivePreview(bool on, int delay) {
    livePreview_ = on;
    // Clamped into kMinPreviewDelay..kMaxPreviewDelay. Turning preview off drops any pending
    // preview; turning it on starts nothing until the next edit.
    previewTimer_.setInterval(std::clamp(delay, kMinPreviewDelay, kMaxPreviewDelay));
    if (!on) previewTimer_.stop();
}

TextPane::Place TextPane::SavePlace() const {
    const QTextCursor c = edit_->textCursor();
    // Both anchor and position are kept, so the direction of a selection survives the round trip.
    return {c.anchor(), c.position(), edit_->verticalScrollBar()->value(),
            edit_->horizontalScrollBar()->value()};
}

void TextPane::RestorePlace(const Place& place) {
    QTextCursor c(edit_->document());
    const QTextDocument& doc = *edit_->document();
    // Clamped in case the text got shorter while the place was held.
    c.setPosition(Clamp(place.anchor, doc));
    c.setPosition(Clamp(place.position, doc), QTextCursor::KeepAnchor);
    {
        const QSignalBlocker quiet(edit_);  // the caret is back where it was: no news
        edit_->setTextCursor(c);
    }
    // The scroll bars are set after the cursor, so the saved scroll wins over any scrolling that
    // the cursor change causes.
    edit_->verticalScrollBar()->setValue(place.vertical);
    edit_->horizontalScrollBar()->setValue(place.horizontal);
}

// ---- Recovery --------------------------------------------------------------------------

void TextPane::SetRecoveryText(const std::u16string& textPath, const std::u16string& folder) {
    recoveryPath_ = textPath;
    recoveryFolder_ = folder;
    // Writing is on only when both path and folder are given. Clearing the debounce and the timer
    // keeps a write meant for the previous text from firing.
    recoveryOn_ = !textPath.empty() && !folder.empty();
    recoveryDebounce_.Clear();
    recoveryTimer_.stop();
}

void TextPane::ScheduleRecovery() {
    if (!recoveryOn_) return;
    const auto now = RecoveryDebounce::Clock::now();
    // Each edit is reported to the debounce; the timer then waits until its due time. If no due
    // time is given it fires at once, and a negative wait becomes 0.
    recoveryDebounce_.Changed(now);
    const auto due = recoveryDebounce_.dueAt().value_or(now);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - now);
    recoveryTimer_.start(static_cast<int>(std::max<int64_t>(wait.count(), 0)));
}

void TextPane::WriteRecoveryNow() {
    // Stopping the timer keeps a direct call from being followed by a second, scheduled write.
    recoveryTimer_.stop();
    if (!recoveryOn_) return;
    recoveryDebounce_.Clear();
    RecoveryText recovery;
    recovery.textPath = recoveryPath_;
    // Whole seconds since the system clock's epoch.
    recovery.savedAt = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    recovery.text = port_.Text();
    std::string error;
    // A failed write is only logged; the pane carries on as before.
    if (!WriteRecoveryFile(recoveryFolder_, recovery, &error))
        qWarning("recovery file not written: %s", error.c_str());
}

void TextPane::ForgetRecovery() {
    recoveryTimer_.stop();
    recoveryDebounce_.Clear();
    // Does not depend on recoveryOn_: the file is removed whenever both path and folder are known.
    if (!recoveryFolder_.empty() && !recoveryPath_.empty())
        RemoveRecoveryFile(recoveryFolder_, recoveryPath_);
}

// ---- Commands --------------------------------------------------------------------------

void TextPane::ShowMarkTool() {
    // Made once and kept. QPointer becomes null if the window is destroyed, and the next call then
    // makes a new one.
    if (!markTool_) {
        markTool_ = new MarkToolWindow(this, [this](int id) { PostInsertMarkup(id); });
        // Placed 90 pixels above the pane's top-left corner on screen.
        markTool_->move(mapToGlobal(QPoint(0, 0)) - QPoint(0, 90));
    }
    markTool_->show();
    markTool_->raise();
}

void TextPane::PostInsertMarkup(int id) {
    // After the input event that asked for it, as a posted request.
    QMetaObject::invokeMethod(
        this, [this, id] { InsertMarkup(port_, id); }, Qt::QueuedConnection);
}

void TextPane::OpenFind(bool replace) {
    if (!find_) {
        // Made once, with the port and two callbacks: replace-all runs through the view with a
        // throwaway VData, and messages leave as told.
        find_ = new FindReplaceDialog(
            this, port_,
            [this](std::u16string_view what, std::u16string_view with) {
                VData scratch;
                return view_.ReplaceAll(scratch, what, with);
            },
            [this](const QString& message) { emit told(message); });
    }
    find_->SetReplacing(replace);
    const QString selected = edit_->textCursor().selectedText();
    // selectedText marks line breaks with U+2029, so only a selection within a single line becomes
    // the search text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        find_->findField()->setText(selected);
    find_->show();
    find_->raise();
    find_->activateWindow();
    find_->findField()->setFocus();
}

void TextPane::ToggleLineBreak() {
    // The view's flag and the editor's wrap mode change together, so the line-break button's
    // checked state always matches the wrapping.
    view_.autoLineBreak = !view_.autoLineBreak;
    edit_->setLineWrapMode(view_.autoLineBreak ? QPlainTextEdit::WidgetWidth
                                               : QPlainTextEdit::NoWrap);
    RefreshToolbar();
}

void TextPane::OnToolbar(int id) {
    switch (id) {
        case ID_TEXT_PANE_UNDO:
            edit_->undo();
            break;
        case ID_TEXT_PANE_REDO:
            edit_->redo();
            break;
        case ID_TEXT_PANE_LINE_BREAK:
            ToggleLineBreak();
            break;
        case ID_TEXT_PANE_MARK_TOOL:
            ShowMarkTool();
            break;
        default:
            emit commandRequested(id);
            break;
    }
    // Refreshed after every command, since undo and redo change what is available next.
    RefreshToolbar();
}

void TextPane::ShowContextMenu(QPoint globalPos) {
    // exec blocks until the menu closes; the unique_ptr then frees the menu.
    ContextMenu()->exec(globalPos);
}

std::unique_ptr<QMenu> TextPane::ContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    // TextContextMenu picks the entries from whether text is selected.
    const bool selected = edit_->textCursor().hasSelection();
    for (const ContextMenuEntry& entry : TextContextMenu(selected)) {
        QAction* a = menu->addAction(Q(entry.caption));
        switch (entry.action) {
            case ContextAction::Cut:
                connect(a, &QAction::triggered, edit_, &QPlainTextEdit::cut);
                break;
            case ContextAction::Copy:
                connect(a, &QAction::triggered, edit_, &QPlainTextEdit::copy);
                break;
            case ContextAction::Paste:
                // Paste is enabled only when the clipboard holds something the editor can take.
                a->setEnabled(edit_->canPaste());
                connect(a, &QAction::triggered, edit_, &QPlainTextEdit::paste);
                break;
            case ContextAction::Find:
                connect(a, &QAction::triggered, this, [this] { OpenFind(false); });
                break;
            case ContextAction::Replace:
                connect(a, &QAction::triggered, this, [this] { OpenFind(true); });
                break;
            case ContextAction::CurrentPage:
                connect(a, &QAction::triggered, this, &TextPane::currentPageRequested);
                // A separator follows the current-page entry.
                menu->addSeparator();
                break;
            case ContextAction::Markup:
                connect(a, &QAction::triggered, this,
                        [this, id = entry.markupId] { PostInsertMarkup(id); });
                break;
        }
    }
    return menu;
}

void TextPane::OnContentsChange(int, int, int) {
    // Format changes of the colouring come here too; only an edit moves the revision.
    const int revision = edit_->document()->revision();
    // A format-only change leaves the revision as it is, so it is ignored here.
    if (revision == lastRevision_) return;
    lastRevision_ = revision;
    // The revision is recorded before the loading check, so the next real edit after a load is not
    // mistaken for a repeat.
    if (port_.loading()) return;
    if (livePreview_) previewTimer_.start();
    ScheduleRecovery();
}

void TextPane::SelectSource(qint64 offset) {
    const int64_t length = port_.Length();
    // Nothing is selected in an empty text.
    if (length <= 0) return;
    // Clamped to the last character: with length 10, an offset of 50 selects position 9.
    const int64_t at = std::clamp<int64_t>(offset, 0, length - 1);
    // A character outside the basic plane is two units: both are selected.
    const QChar first = edit_->document()->characterAt(static_cast<int>(at));
    // Two units are selected only when a second unit exists; a high surrogate at the very end
    // selects one.
    port_.SetSelection({at, at + (first.isHighSurrogate() && at + 1 < length ? 2 : 1)});
    edit_->ensureCursorVisible();
}

}  // namespace moshu
