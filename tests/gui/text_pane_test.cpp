// The text pane in the real window: opening, editing, typesetting from the pane, saving,
// the prompts, the mark tool, the live preview and the recovery file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <deque>
#include <filesystem>

#include "cancelling_param_dialogs.h"
#include "dialogs/param_dialogs.h"
#include "files/text_line_file.h"
#include "fonts/pinned_fonts.h"
#include "gui/find_replace_dialog.h"
#include "gui/main_window.h"
#include "gui/mark_tool_window.h"
#include "gui/page_view_widget.h"
#include "gui/text_pane.h"
#include "gui/theme.h"
#include "scripted_user_dialogs.h"
#include "shell/recovery_file.h"
#include "shell/shell_prompts.h"
#include "test_support.h"
#include "textpane/string_text_editor.h"
#include "textpane/text_pane_toolbar.h"
#include "textpane/text_view.h"

namespace moshu {
namespace {

std::u16string U(const std::string& text) {
    return QString::fromStdString(text).toStdU16String();
}

using PaneDialogs = test::ScriptedUserDialogs;

// Lines long enough to fill several pages of the default layout.
std::string ManyPages(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "子曰學而時習之不亦說乎有朋自遠方來不亦樂乎人不知而不慍不亦君子乎";
        text += "【ZW】注文在此【-ZW】其為人也孝弟而好犯上者鮮矣\n";
    }
    return text;
}

class TextPaneTest : public ::testing::Test {
  protected:
    void SetUp() override { window_ = MakeWindow(); }
    void TearDown() override {
        // A test's window goes without the close prompts.
        window_.reset();
    }

    std::unique_ptr<MainWindow> MakeWindow() {
        auto window = std::make_unique<MainWindow>(nullptr, test::PinnedFontConfig(), false);
        window->SetUserDialogs(&dialogs_);
        window->resize(1400, 900);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->textPaneWidget()->SetLivePreview(false, 300);
        return window;
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.path() + "/" + name;
        test::WriteBytes(path, bytes);
        return path;
    }

    bool Open(const std::string& path) { return window_->OpenText(QString::fromStdString(path)); }
    QPlainTextEdit& Edit() { return *window_->textPane(); }
    TextPane& Pane() { return *window_->textPaneWidget(); }
    QString Text() { return Edit().toPlainText(); }
    void TypeAt(int pos, const QString& text) {
        QTextCursor c = Edit().textCursor();
        c.setPosition(pos);
        Edit().setTextCursor(c);
        // A key press that carries the text, as an input method hands over its characters.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&Edit(), &press);
    }
    std::u16string Highlight() {
        const auto selections = Edit().extraSelections();
        return selections.isEmpty() ? std::u16string()
                                    : selections.front().cursor.selectedText().toStdU16String();
    }

    test::ScratchDir dir_;
    PaneDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(TextPaneTest, OpeningShowsTheWholeTextWithTheFirstPageHighlighted) {
    const std::string text = ManyPages(40);
    ASSERT_TRUE(Open(Write("a.txt", text)));
    EXPECT_EQ(Text().size(), QString::fromStdString(text).size());
    EXPECT_EQ(Text(), QString::fromStdString(text));
    EXPECT_FALSE(Edit().isReadOnly());
    EXPECT_EQ(Edit().textCursor().position(), 0);
    const auto selections = Edit().extraSelections();
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections.front().format.background().color(), QColor(200, 200, 200));
    EXPECT_EQ(selections.front().cursor.selectionStart(), 0);
    const int firstEnd = selections.front().cursor.selectionEnd();
    EXPECT_GT(firstEnd, 10);
    EXPECT_LT(firstEnd, Text().size());

    // The next view: its passage highlighted, the caret at its start; the keyboard stays
    // with the page view.
    window_->pageView()->setFocus();
    window_->ShowView(1);
    const auto next = Edit().extraSelections();
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next.front().cursor.selectionStart(), firstEnd);
    EXPECT_EQ(Edit().textCursor().position(), firstEnd);
    EXPECT_TRUE(window_->pageView()->hasFocus());

    // The pane's toolbar: ids, captions and tooltips in order, and its enabling.
    QStringList captions;
    for (const TextPaneButton& b : TextPaneToolbar()) {
        QAction* a = Pane().action(b.id);
        ASSERT_NE(a, nullptr) << b.id;
        captions << a->text();
    }
    EXPECT_EQ(captions, (QStringList{"打開", "保存", "撤銷", "恢復", "排版", "上一頁", "下一頁",
                                     "換行", "字體", "標記工具"}));
    EXPECT_EQ(Pane().action(ID_TEXT_PANE_TYPESET)->toolTip(),
              QStringLiteral("按照當前預處理文本排版"));
    EXPECT_FALSE(Pane().action(ID_TEXT_PANE_SAVE)->isEnabled());
    EXPECT_FALSE(Pane().action(ID_TEXT_PANE_UNDO)->isEnabled());
    EXPECT_TRUE(Pane().action(ID_TEXT_PANE_PREV_VIEW)->isEnabled());
    EXPECT_TRUE(Pane().action(ID_TEXT_PANE_LINE_BREAK)->isChecked());
    Pane().action(ID_TEXT_PANE_PREV_VIEW)->trigger();
    EXPECT_EQ(window_->pageView()->currentView(), 0);
    EXPECT_FALSE(Pane().action(ID_TEXT_PANE_PREV_VIEW)->isEnabled());
    TypeAt(3, QStringLiteral("甲"));
    EXPECT_TRUE(Pane().action(ID_TEXT_PANE_SAVE)->isEnabled());
    EXPECT_TRUE(Pane().action(ID_TEXT_PANE_UNDO)->isEnabled());
    Pane().action(ID_TEXT_PANE_LINE_BREAK)->trigger();
    EXPECT_EQ(Edit().lineWrapMode(), QPlainTextEdit::NoWrap);

    // 當前頁: the view of the caret's page, the caret staying where it is.
    Pane().port().SetSelection({firstEnd + 5, firstEnd + 5});
    emit Pane().currentPageRequested();
    EXPECT_EQ(window_->pageView()->currentView(), 1);
    EXPECT_EQ(Edit().textCursor().position(), firstEnd + 5);
    EXPECT_EQ(Edit().extraSelections().front().cursor.selectionStart(), firstEnd);
}

TEST_F(TextPaneTest, TypesettingFromThePaneKeepsCaretScrollAndUndo) {
    ASSERT_TRUE(Open(Write("a.txt", ManyPages(120))));
    const auto before = window_->document();
    TypeAt(2, QStringLiteral("新字"));
    Edit().verticalScrollBar()->setValue(40);
    QTextCursor c = Edit().textCursor();
    c.setPosition(500);
    c.setPosition(505, QTextCursor::KeepAnchor);
    Edit().setTextCursor(c);
    Edit().verticalScrollBar()->setValue(40);

    Pane().action(ID_TEXT_PANE_TYPESET)->trigger();
    EXPECT_NE(window_->document(), before);
    EXPECT_EQ(window_->session().lines().front().substr(0, 4), u"子曰新字");
    EXPECT_EQ(Edit().textCursor().selectionStart(), 500);
    EXPECT_EQ(Edit().textCursor().selectionEnd(), 505);
    EXPECT_EQ(Edit().verticalScrollBar()->value(), 40);
    EXPECT_TRUE(window_->session().state.textModified);
    EXPECT_TRUE(Pane().action(ID_TEXT_PANE_SAVE)->isEnabled());
    // The edit is still one undo away.
    ASSERT_TRUE(Edit().document()->isUndoAvailable());
    Edit().undo();
    EXPECT_TRUE(Text().startsWith(QStringLiteral("子曰學")));

    // Ctrl+T: the same run, the view following the page start.
    TypeAt(0, QStringLiteral("乙"));
    QTest::keyClick(&Edit(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(window_->session().lines().front().substr(0, 3), u"乙子曰");
}

TEST_F(TextPaneTest, SavingAGbkTextWritesItBackAsUtf16) {
    // 子曰 / 学而 in GBK, CR LF between the lines.
    const std::string path = Write("g.txt", "\xD7\xD3\xD4\xBB\r\n\xD1\xA7\xB6\xF8");
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(Text(), QStringLiteral("子曰\n学而"));
    TypeAt(2, QStringLiteral("之"));
    QTest::keyClick(&Edit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs_.told.empty());
    const std::string bytes = test::ReadBytes(path);
    const std::u16string expected = u"\uFEFF子曰之\r\n学而";
    EXPECT_EQ(bytes,
              std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2));
    EXPECT_FALSE(window_->session().state.textModified);
    EXPECT_FALSE(Edit().document()->isModified());
    EXPECT_FALSE(Pane().action(ID_TEXT_PANE_SAVE)->isEnabled());

    // A folder that cannot be written: the message, the text still modified, the old file
    // as it was.
    TypeAt(0, QStringLiteral("甲"));
    window_->session().state.basePath = U(dir_.path() + "/missing/folder/g");
    QTest::keyClick(&Edit(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.told.size(), 1u);
    EXPECT_TRUE(dialogs_.told.front().starts_with(kTextSaveError));
    EXPECT_TRUE(window_->session().state.textModified);
    EXPECT_TRUE(Edit().document()->isModified());
    EXPECT_EQ(test::ReadBytes(path), bytes);
}

TEST_F(TextPaneTest, ClosingAsksAboutAModifiedText) {
    const std::string path = Write("a.txt", "子曰學而時習之");
    ASSERT_TRUE(Open(path));
    EXPECT_TRUE(window_->close());  // unmodified: no question
    EXPECT_TRUE(dialogs_.asked.empty());

    window_ = MakeWindow();
    ASSERT_TRUE(Open(path));
    TypeAt(0, QStringLiteral("甲"));
    dialogs_.answers = {Answer::Cancel};
    EXPECT_FALSE(window_->close());
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked.front(), kAskSaveText);
    EXPECT_TRUE(window_->isVisible());

    dialogs_.answers = {Answer::Yes};
    EXPECT_TRUE(window_->close());
    std::vector<std::u16string> lines;
    ASSERT_TRUE(ReadTextLines(U(path), lines));
    EXPECT_EQ(lines, std::vector<std::u16string>{u"甲子曰學而時習之"});

    // Opening another text asks the same; No drops the edit.
    window_ = MakeWindow();
    ASSERT_TRUE(Open(path));
    TypeAt(0, QStringLiteral("乙"));
    dialogs_.asked.clear();
    dialogs_.answers = {Answer::No};
    ASSERT_TRUE(Open(Write("b.txt", "學而")));
    EXPECT_EQ(dialogs_.asked, std::vector<std::u16string>{std::u16string(kAskSaveText)});
    EXPECT_EQ(Text(), QStringLiteral("學而"));
    ASSERT_TRUE(ReadTextLines(U(path), lines));
    EXPECT_EQ(lines.front(), u"甲子曰學而時習之");

    // An edit typeset and then undone leaves nothing to save: no question.
    TypeAt(0, QStringLiteral("丙"));
    Pane().action(ID_TEXT_PANE_TYPESET)->trigger();
    Edit().undo();
    dialogs_.asked.clear();
    EXPECT_TRUE(window_->close());
    EXPECT_TRUE(dialogs_.asked.empty());
}

TEST_F(TextPaneTest, TheMarkToolInsertsAsOneUndoStep) {
    ASSERT_TRUE(Open(Write("a.txt", "卷一子曰")));
    Pane().action(ID_TEXT_PANE_MARK_TOOL)->trigger();
    MarkToolWindow* tool = Pane().markTool();
    ASSERT_NE(tool, nullptr);
    QStringList captions;
    for (QPushButton* b : tool->findChildren<QPushButton*>())
        captions << b->text();
    EXPECT_EQ(captions.size(), 28);
    EXPECT_EQ(captions.front(), QStringLiteral("注文"));
    EXPECT_EQ(captions.back(), QStringLiteral("半頁"));

    struct Case {
        int id;
        int from, to;  // the selection
        QString text;
        int caret;
    };
    for (const Case& c : {Case{1162, 0, 2, QStringLiteral("【BT-卷一】子曰"), 3},
                          Case{1175, 2, 4, QStringLiteral("卷一【ZW】子曰【-ZW】"), 8},
                          Case{1163, 1, 1, QStringLiteral("卷【SJ】一子曰"), 2}}) {
        QTextCursor cursor = Edit().textCursor();
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        Edit().setTextCursor(cursor);
        QTest::mouseClick(tool->button(c.id), Qt::LeftButton);
        QApplication::processEvents();  // the insertion is posted
        EXPECT_EQ(Text(), c.text) << c.id;
        EXPECT_EQ(Edit().textCursor().position(), c.caret) << c.id;
        Edit().undo();
        EXPECT_EQ(Text(), QStringLiteral("卷一子曰")) << c.id;
    }
    // Closing destroys it; the command makes it again.
    tool->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Pane().markTool(), nullptr);
    Pane().action(ID_TEXT_PANE_MARK_TOOL)->trigger();
    EXPECT_NE(Pane().markTool(), nullptr);
}

TEST_F(TextPaneTest, LivePreviewLeavesTheUserWhereTheyAre) {
    ASSERT_TRUE(Open(Write("a.txt", ManyPages(120))));
    Pane().SetLivePreview(true, 50);
    Edit().setFocus();
    TypeAt(10, QStringLiteral("丙丁"));
    QTextCursor c = Edit().textCursor();
    c.setPosition(800);
    c.setPosition(790, QTextCursor::KeepAnchor);  // a selection made upward
    Edit().setTextCursor(c);
    Edit().verticalScrollBar()->setValue(33);
    QApplication::processEvents();  // the editor lays out what it shows
    const int scroll = Edit().verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    const auto before = window_->document();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->document() != before; }, 3000));
    EXPECT_EQ(window_->session().lines().front().substr(10, 2), u"丙丁");
    EXPECT_EQ(Edit().textCursor().anchor(), 800);
    EXPECT_EQ(Edit().textCursor().position(), 790);
    EXPECT_EQ(Edit().verticalScrollBar()->value(), scroll);
    EXPECT_TRUE(Edit().document()->isUndoAvailable());
    Edit().undo();
    EXPECT_FALSE(Text().contains(QStringLiteral("丙丁")));
}

TEST_F(TextPaneTest, RecoveryIsOfferedAndRestored) {
    const std::string path = Write("r.txt", "子曰學而");
    ASSERT_TRUE(Open(path));
    TypeAt(2, QStringLiteral("新"));
    Pane().WriteRecoveryNow();
    // A crash: the window goes without closing.
    window_.reset();

    window_ = MakeWindow();
    dialogs_.answers = {Answer::Yes};
    ASSERT_TRUE(window_->OfferRecovery());
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_NE(dialogs_.asked.front().find(U(path)), std::u16string::npos);
    EXPECT_EQ(Text(), QStringLiteral("子曰新學而"));
    EXPECT_TRUE(window_->session().state.textModified);
    // Undo gives back the file's text.
    Edit().undo();
    EXPECT_EQ(Text(), QStringLiteral("子曰學而"));
    Edit().redo();

    // A save removes the recovery file: nothing is offered at the next start.
    QTest::keyClick(&Edit(), Qt::Key_S, Qt::ControlModifier);
    window_.reset();
    window_ = MakeWindow();
    dialogs_.asked.clear();
    EXPECT_FALSE(window_->OfferRecovery());
    EXPECT_TRUE(dialogs_.asked.empty());

    // Cancel keeps the file for the next start; No gives it up.
    ASSERT_TRUE(Open(path));
    TypeAt(0, QStringLiteral("乙"));
    Pane().WriteRecoveryNow();
    window_.reset();
    window_ = MakeWindow();
    dialogs_.answers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(window_->OfferRecovery());
    EXPECT_FALSE(window_->OfferRecovery());
    EXPECT_EQ(dialogs_.asked.size(), 2u);
    EXPECT_FALSE(window_->OfferRecovery());
    EXPECT_EQ(dialogs_.asked.size(), 2u);
    EXPECT_EQ(window_->document(), nullptr);
}

}  // namespace
}  // namespace moshu

namespace moshu {
namespace {

// The widget's editor keeps the contract the pane's logic was tested on with the string one:
// the same steps give the same text, selection, change flag and undo.
TEST(QtTextEditorTest, BehavesAsTheStringEditor) {
    PaneTextEdit widget;
    QtTextEditor qt(widget);
    StringTextEditor plain;
    auto same = [&](const char* step) {
        EXPECT_EQ(qt.Text(), plain.text()) << step;
        EXPECT_EQ(qt.Length(), plain.Length()) << step;
        EXPECT_EQ(qt.Selection(), plain.Selection()) << step;
        std::vector<int64_t> qtLines, plainLines;
        qt.VisitLineLengths([&](int64_t n) { return qtLines.push_back(n), true; });
        plain.VisitLineLengths([&](int64_t n) { return plainLines.push_back(n), true; });
        EXPECT_EQ(qtLines, plainLines) << step;
    };
    for (TextEditorPort* e :
         {static_cast<TextEditorPort*>(&qt), static_cast<TextEditorPort*>(&plain)})
        e->SetText(u"子曰學而\n時習之");
    same("set");
    EXPECT_FALSE(widget.document()->isUndoAvailable());
    for (TextEditorPort* e :
         {static_cast<TextEditorPort*>(&qt), static_cast<TextEditorPort*>(&plain)}) {
        e->SetSelection({7, 3});      // reversed: ordered
        e->Replace({100, 6}, u"乎");  // clamped to the end
        e->BeginUndoGroup();
        e->Replace({0, 2}, u"孔子曰");
        e->Replace({0, 0}, u"【ZW】");
        e->EndUndoGroup();
    }
    same("edits");
    EXPECT_EQ(qt.Text(), u"【ZW】孔子曰學而\n時乎");
    widget.undo();  // the group at once
    plain.Undo();
    same("undo the group");
    widget.undo();
    plain.Undo();
    same("undo the replacement");
    EXPECT_EQ(qt.Text(), u"子曰學而\n時習之");
    // Back at the loaded text the widget reports no changes (the pane reads it again then).
    EXPECT_FALSE(qt.IsModified());
    // Line and paragraph separators typed into the widget read as line breaks.
    qt.Replace({4, 4}, u"\u2028");
    EXPECT_EQ(qt.Text().substr(0, 6), u"子曰學而\n\n");
}

// A font dialog that answers with a font of its own.
class FontDialogs : public test::CancellingParamDialogs {
  public:
    bool EditTextPaneFont(TRichEditFont& font) override {
        shown = font;
        font.SIZE = 20;
        font.TYPE = 2;
        font.BACK_COLOR_CURR_PAGE = 0x00FFEE;
        return true;
    }

    TRichEditFont shown;
};

TEST_F(TextPaneTest, FontFindReplaceContextMenuAndTheCaretBothWays) {
    ASSERT_TRUE(Open(Write("a.txt", "子曰學而時習之\n學而篇學而")));

    // 字體: the dialog starts from the pane's font, its answer is applied and kept.
    FontDialogs fonts;
    window_->SetTextFontDialogs(&fonts);
    Pane().action(ID_TEXT_PANE_FONT)->trigger();
    EXPECT_EQ(fonts.shown.SIZE, 14);
    EXPECT_EQ(fonts.shown.BACK_COLOR_CURR_PAGE, 0xC8C8C8u);
    EXPECT_TRUE(Edit().font().bold());
    EXPECT_EQ(Edit().extraSelections().front().format.background().color(), QColor(0xEE, 0xFF, 0));
    const AppSettings kept = window_->session().Settings();
    EXPECT_EQ(kept.textPane.format.height, 400);
    EXPECT_EQ(kept.textPane.currentPageColour, 0x00FFEEu);
    // 即時預覽 in the view menu switches the live preview and is kept.
    window_->livePreviewAction()->setChecked(false);
    EXPECT_FALSE(Pane().livePreview());
    EXPECT_FALSE(window_->session().Settings().livePreview);
    window_->livePreviewAction()->setChecked(true);
    EXPECT_TRUE(Pane().livePreview());

    // The context menu in its order; 剪切 and 複製 only with a selection.
    QStringList entries;
    const std::unique_ptr<QMenu> menu = Pane().ContextMenu();
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) entries << a->text();
    EXPECT_EQ(entries.mid(0, 5), (QStringList{"粘貼", "查找", "替換", "當前頁", "註文"}));
    EXPECT_EQ(entries.size(), 21);
    EXPECT_EQ(entries.back(), QStringLiteral("換字體"));
    Pane().port().SetSelection({0, 2});
    EXPECT_EQ(Pane().ContextMenu()->actions().front()->text(), QStringLiteral("剪切"));

    // Replace all: every 學而, one undo step.
    QTest::keyClick(&Edit(), Qt::Key_H, Qt::ControlModifier);
    FindReplaceDialog* find = Pane().findDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->replacing());
    find->findField()->setText(QStringLiteral("學而"));
    find->replaceField()->setText(QStringLiteral("甲"));
    find->ReplaceAllClicked();
    EXPECT_EQ(Text(), QStringLiteral("子曰甲時習之\n甲篇甲"));
    Edit().undo();
    EXPECT_EQ(Text(), QStringLiteral("子曰學而時習之\n學而篇學而"));
    // Find next from the caret, downward.
    Pane().port().SetSelection({0, 0});
    find->FindNextClicked();
    EXPECT_EQ(Pane().port().Selection(), (TextRange{2, 4}));
    find->findField()->setText(QStringLiteral("無"));
    find->FindNextClicked();
    ASSERT_FALSE(dialogs_.told.empty());
    EXPECT_EQ(Pane().port().Selection(), (TextRange{2, 4}));

    // Caret ↔ page: the offset of a page's character selects it; a moved caret is told.
    std::vector<qint64> moved;
    QObject::connect(&Pane(), &TextPane::caretMoved, [&](qint64 at) { moved.push_back(at); });
    Pane().SelectSource(9);
    EXPECT_EQ(Edit().textCursor().selectedText(), QStringLiteral("而"));
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back(), 10);
    Pane().SelectSource(1000);  // past the end: the last character
    EXPECT_EQ(Edit().textCursor().selectedText(), QStringLiteral("而"));
}

// The window links text and page both ways: the caret the user moves outlines its character
// on the page and turns to its view without moving the caret; a double-click on a page's
// character selects it in the text. The text repeats one line, so only the positions the
// typesetting kept for each character tell its pages apart.
TEST_F(TextPaneTest, TheWindowLinksCaretAndPageBothWays) {
    const std::string text = ManyPages(40);
    ASSERT_TRUE(Open(Write("a.txt", text)));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Edit().setFocus();
    ASSERT_TRUE(Edit().hasFocus());

    const int lineLength = QString::fromStdString(text).indexOf(QLatin1Char('\n')) + 1;
    const int deep = 30 * lineLength + 3;
    Pane().port().SetSelection({deep, deep});
    const int view = window_->pageView()->currentView();
    EXPECT_GT(view, 0);
    EXPECT_EQ(window_->pageView()->markedSource(), deep);
    EXPECT_FALSE(window_->pageView()->markedCell().isEmpty());
    EXPECT_EQ(Edit().textCursor().position(), deep);  // the pane kept the user's place
    EXPECT_EQ(Edit().textCursor().selectionStart(), deep);

    // A character of the first page double-clicked: the text selects it, the view turns.
    window_->pageView()->setFocus();
    emit window_->pageView()->sourceDoubleClicked(5);
    EXPECT_EQ(Edit().textCursor().selectionStart(), 5);
    EXPECT_EQ(Edit().textCursor().selectedText(), QString::fromStdString(text).mid(5, 1));
    EXPECT_EQ(window_->pageView()->currentView(), 0);
    EXPECT_EQ(window_->pageView()->markedSource(), 5);
}

// Hostile input: 10 MB pasted, characters that are not valid text; the window keeps working
// and nothing is lost.
TEST_F(TextPaneTest, BadInputKeepsTheWindowWorking) {
    // UTF-16 LE with a lone high surrogate, a NUL and U+FFFF among the characters.
    std::string bytes = "\xFF\xFE";
    for (char16_t u : std::u16string(u"子曰") + char16_t(0xD800) + u"a" + char16_t(0) + u"b" +
                          char16_t(0xFFFF) + u"\n學而")
        bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    const std::string path = Write("bad.txt", bytes);
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(Text().size(), 10);
    TypeAt(0, QStringLiteral("甲"));
    QTest::keyClick(&Edit(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(dialogs_.told.empty());
    std::vector<std::u16string> lines;
    ASSERT_TRUE(ReadTextLines(U(path), lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::u16string(u"甲子曰") + char16_t(0xD800) + u"a" + char16_t(0) + u"b" +
                            char16_t(0xFFFF));  // unit for unit, the odd ones included
    EXPECT_EQ(lines[0][3], char16_t(0xD800));

    // 10 MB pasted at once: one undo step, typeset again, still editable.
    QString big;
    for (int i = 0; i < 100000; ++i)
        big += QStringLiteral(
            "子曰學而時習之不亦說乎有朋自遠方來不亦樂乎人不知而不慍不亦君子乎"
            "【ZW】注【-ZW】其為人也孝弟而好犯上者鮮矣\n");
    ASSERT_GT(big.size() * 2, 10'000'000);
    QApplication::clipboard()->setText(big);
    QTextCursor end = Edit().textCursor();
    end.movePosition(QTextCursor::End);
    Edit().setTextCursor(end);
    QTest::keyClick(&Edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text().size(), 10 + 1 + big.size());
    Pane().action(ID_TEXT_PANE_TYPESET)->trigger();
    EXPECT_GT(window_->document()->composition.ViewCount(), 1000);
    Edit().undo();
    EXPECT_EQ(Text().size(), 11);
    TypeAt(0, QStringLiteral("乙"));
    EXPECT_TRUE(Text().startsWith(QStringLiteral("乙甲")));
}

// What a person sees: 論語 with the current page highlighted, the markup colours, the mark
// tool. Written only when MOSHU_SCREENSHOT_DIR names a folder (run under Xvfb).
TEST_F(TextPaneTest, OnScreen) {
    const QByteArray dir = qgetenv("MOSHU_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MOSHU_SCREENSHOT_DIR not set";
    std::string text = test::ReadBytes("/work/shared/corpus/lunyu.txt");
    if (text.empty()) text = test::ReadBytes(MOSHU_SOURCE_DIR "/data/samples/daxue-zhongyong.txt");
    // Markup for the colours: a heading, a double-line note, a head note.
    text =
        "【BT1-學而第一】\n子曰【ZW】孔子也【-ZW】學而時習之【MP】眉批在此【-MP】不亦說乎\n" + text;
    ASSERT_TRUE(Open(Write("lunyu.txt", text)));
    window_->ShowView(2);
    QTest::qWait(1500);
    window_->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("text-pane-lunyu.png"));
    window_->ShowView(0);
    Pane().action(ID_TEXT_PANE_MARK_TOOL)->trigger();
    QTest::qWait(1500);
    window_->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("text-pane-colours.png"));
    window_->RunCommand(217);  // 深色: the pane follows a dark theme
    QTest::qWait(500);
    window_->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("text-pane-dark.png"));
    window_->RunCommand(kDefaultTheme);
    Pane().markTool()->grab().save(
        QDir(QString::fromLocal8Bit(dir)).filePath("text-pane-mark-tool.png"));
}

}  // namespace
}  // namespace moshu
