// The main window against the real widgets, on the offscreen platform: its commands, boxes,
// panes and prompts reach the shell's session, and what the session holds reaches them.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <deque>
#include <filesystem>

#include "fonts/pinned_fonts.h"
#include "gui/contents_para_dialog.h"
#include "gui/main_window.h"
#include "gui/page_view_widget.h"
#include "gui/project_tree_pane.h"
#include "gui/theme.h"
#include "scripted_user_dialogs.h"
#include "shell/command_table.h"
#include "shell/contents_files.h"
#include "shell/program_state.h"
#include "shell/settings_file.h"
#include "test_support.h"

// Readable failures: strings as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace moshu {
namespace {

const std::string kSample = MOSHU_SOURCE_DIR "/data/samples/daxue-zhongyong.txt";

// Answers the window's questions from a script and keeps what it was asked and told.
using ScriptedDialogs = test::ScriptedUserDialogs;

std::u16string U(const std::string& path) {
    return QString::fromStdString(path).toStdU16String();
}

// A text of a few columns, so that it typesets quickly.
void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    test::WriteBytes(path, text);
}

// What an assistive tool reads for a toolbar entry. A combo box reads out its current entry
// as its name on Linux, so its own accessible name is what carries the caption.
QString AccessibleName(QToolBar* bar, QAction* action) {
    QWidget* widget = bar->widgetForAction(action);
    if (auto* box = qobject_cast<QComboBox*>(widget)) return box->accessibleName();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(nullptr, test::PinnedFontConfig(), false);
        window_->SetUserDialogs(&dialogs_);
        window_->resize(1400, 900);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void Screenshot(const QString& name) {
        const QByteArray dir = qgetenv("MOSHU_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QTest::qWait(1500);  // the drawings of the visible views arrive
        window_->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
    }

    bool Enabled(int id) { return window_->action(id)->isEnabled(); }
    QComboBox& PageBox() { return *window_->box(ID_PAGE_BOX); }
    ProgramState& State() { return window_->session().state; }

    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, EveryCommandAndPaneCarriesItsCaption) {
    for (const CommandInfo& info : CommandTable()) {
        const QString label = QString::fromUtf16(info.label.data(), info.label.size());
        if (info.kind == CommandKind::ComboBox) {
            QComboBox* box = window_->box(info.id);
            ASSERT_NE(box, nullptr) << info.id;
            EXPECT_EQ(box->accessibleName(), label) << info.id;
            continue;
        }
        QAction* action = window_->action(info.id);
        ASSERT_NE(action, nullptr) << info.id;
        EXPECT_EQ(action->text(), label) << info.id;
        if (!info.shortcut.empty()) {
            EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                      QString::fromUtf8(info.shortcut.data(), info.shortcut.size()));
        }
    }
    // The toolbars hold their commands in their order, each button named by its caption
    // for assistive tools.
    for (const auto& [which, bar] :
         {std::pair{Toolbar::Main, window_->findChild<QToolBar*>("mainToolBar")},
          std::pair{Toolbar::Zoom, window_->findChild<QToolBar*>("zoomToolBar")}}) {
        ASSERT_NE(bar, nullptr);
        QStringList names, expected;
        for (QAction* action : bar->actions())
            names << AccessibleName(bar, action);
        for (int32_t id : ToolbarCommands(which)) {
            const CommandInfo& info = *FindCommand(id);
            expected << QString::fromUtf16(info.label.data(), info.label.size());
        }
        EXPECT_EQ(names, expected);
    }
    const QStringList main = {"新建(N)",  "第一頁",   "前一冊",   "前一頁",  "頁碼",
                              "下一頁",   "下一冊",   "最後一頁", "裝幀",    "單/雙頁切換",
                              "版式參數", "附屬參數", "関於墨枢", "墨枢網站"};
    QStringList mainNames;
    auto* mainBar = window_->findChild<QToolBar*>("mainToolBar");
    for (QAction* action : mainBar->actions())
        mainNames << AccessibleName(mainBar, action);
    EXPECT_EQ(mainNames, main);

    for (const auto& [id, caption] :
         {std::pair{ID_VIEW_LIST_PANE, "列表"}, std::pair{ID_VIEW_CONTENTS_PANE, "目錄"},
          std::pair{ID_VIEW_TEXT_PANE, "預處理文本"}, std::pair{ID_VIEW_GRID_PANE, "編輯"}}) {
        QDockWidget* dock = window_->dock(id);
        EXPECT_EQ(dock->windowTitle(), QString::fromUtf8(caption));
        EXPECT_EQ(dock->accessibleName(), QString::fromUtf8(caption));
    }
    // 列表 and 目錄 share the left group, 預處理文本 and 編輯 the right one.
    EXPECT_TRUE(window_->tabifiedDockWidgets(window_->dock(ID_VIEW_LIST_PANE))
                    .contains(window_->dock(ID_VIEW_CONTENTS_PANE)));
    EXPECT_TRUE(window_->tabifiedDockWidgets(window_->dock(ID_VIEW_TEXT_PANE))
                    .contains(window_->dock(ID_VIEW_GRID_PANE)));
    EXPECT_EQ(window_->dockWidgetArea(window_->dock(ID_VIEW_LIST_PANE)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(window_->dockWidgetArea(window_->dock(ID_VIEW_TEXT_PANE)), Qt::RightDockWidgetArea);

    QStringList zoomEntries;
    for (int i = 0; i < window_->box(ID_ZOOM_BOX)->count(); ++i)
        zoomEntries << window_->box(ID_ZOOM_BOX)->itemText(i);
    EXPECT_EQ(zoomEntries, (QStringList{"25%", "50%", "75%", "100%", "200%", "300%", "400%",
                                        "適合寬度", "適合高度", "適合頁面"}));
    EXPECT_EQ(window_->box(ID_BOOK_TYPE_BOX)->count(), 3);
    EXPECT_EQ(window_->box(ID_BOOK_TYPE_BOX)->itemText(2), QStringLiteral("卷軸裝"));
}

TEST_F(MainWindowTest, EnablingAndCheckingFollowTheState) {
    // Nothing open: only the commands that need no pages.
    EXPECT_TRUE(Enabled(ID_FILE_NEW));
    EXPECT_TRUE(Enabled(ID_FILE_OPEN));
    for (int id : {ID_EXPORT_PARAMS, ID_DOUBLE_PAGE, ID_FIRST_PAGE, ID_NEXT_PAGE, ID_LAST_PAGE,
                   ID_NEXT_FILE, ID_LAYOUT_PARAMS, ID_ATTACHED_PARAMS, ID_PLAIN_TEXT})
        EXPECT_FALSE(Enabled(id)) << id;

    ASSERT_TRUE(window_->OpenPath(QString::fromStdString(kSample)));
    EXPECT_TRUE(Enabled(ID_EXPORT_PARAMS));
    EXPECT_TRUE(Enabled(ID_NEXT_PAGE));
    EXPECT_TRUE(Enabled(ID_LAST_PAGE));
    EXPECT_FALSE(Enabled(ID_FIRST_PAGE));
    EXPECT_FALSE(Enabled(ID_NEXT_FILE));  // no project
    // A freshly opened text is shown single (every full reset switches double display off).
    EXPECT_FALSE(window_->action(ID_DOUBLE_PAGE)->isChecked());

    window_->RunCommand(ID_LAST_PAGE);
    EXPECT_FALSE(Enabled(ID_NEXT_PAGE));
    EXPECT_TRUE(Enabled(ID_FIRST_PAGE));
    EXPECT_TRUE(Enabled(ID_PREV_PAGE));

    // The busy grid disables what needs pages.
    State().busy = true;
    window_->RefreshCommands();
    EXPECT_FALSE(Enabled(ID_EXPORT_PARAMS));
    EXPECT_FALSE(Enabled(ID_FIRST_PAGE));
    State().busy = false;
    window_->RefreshCommands();

    // Panes: hiding one unchecks its command.
    EXPECT_TRUE(window_->action(ID_VIEW_LIST_PANE)->isChecked());
    window_->RunCommand(ID_VIEW_LIST_PANE);
    EXPECT_TRUE(window_->dock(ID_VIEW_LIST_PANE)->isHidden());
    EXPECT_FALSE(window_->action(ID_VIEW_LIST_PANE)->isChecked());
    // Opening a text hides the 編輯 pane and shows the text pane, which holds the text.
    EXPECT_TRUE(window_->dock(ID_VIEW_GRID_PANE)->isHidden());
    EXPECT_FALSE(window_->action(ID_VIEW_GRID_PANE)->isChecked());
    EXPECT_TRUE(window_->textPane()->toPlainText().startsWith(QStringLiteral("【FM】")));
    EXPECT_FALSE(window_->textPane()->isReadOnly());  // the text is edited there

    // Themes: one checked, the choice kept.
    window_->RunCommand(217);
    EXPECT_TRUE(window_->action(217)->isChecked());
    EXPECT_FALSE(window_->action(kDefaultTheme)->isChecked());
    EXPECT_EQ(StoredTheme(), 217);
    window_->RunCommand(kDefaultTheme);
    EXPECT_EQ(StoredTheme(), kDefaultTheme);
}

TEST_F(MainWindowTest, PageBoxAndStatusFollowTheView) {
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(kSample)));
    const Document& document = *window_->document();
    EXPECT_EQ(PageBox().count(), document.composition.ViewCount());
    EXPECT_EQ(PageBox().itemText(0), QStringLiteral("封面頁"));
    EXPECT_EQ(PageBox().currentIndex(), 0);
    EXPECT_EQ(window_->pageStatus()->text(), window_->pageView()->StatusText());
    EXPECT_EQ(window_->statusBar()->findChildren<QLabel*>().size(), 4);

    window_->RunCommand(ID_NEXT_PAGE);
    window_->RunCommand(ID_NEXT_PAGE);
    EXPECT_EQ(window_->pageView()->currentView(), 2);
    EXPECT_EQ(PageBox().currentIndex(), 2);
    EXPECT_EQ(window_->pageStatus()->text(), window_->pageView()->StatusText());
    EXPECT_EQ(window_->pageView()->accessibleDescription(), window_->pageStatus()->text());

    // Choosing an entry of the page box shows that view.
    PageBox().activated(5);
    EXPECT_EQ(window_->pageView()->currentView(), 5);
    EXPECT_EQ(State().currentView, 5);

    window_->RunCommand(ID_LAST_PAGE);
    EXPECT_EQ(PageBox().currentIndex(), PageBox().count() - 1);
    window_->RunCommand(ID_FIRST_PAGE);
    EXPECT_EQ(PageBox().currentIndex(), 0);

    // Double display: the pages come in pairs, and the page box with them.
    const int singleCount = PageBox().count();
    window_->RunCommand(ID_DOUBLE_PAGE);
    EXPECT_TRUE(State().doublePage);
    EXPECT_TRUE(window_->action(ID_DOUBLE_PAGE)->isChecked());
    EXPECT_LT(PageBox().count(), singleCount);
    EXPECT_TRUE(PageBox().itemText(1).contains(u'-'));
    // Ctrl+D is one of the window's own keys.
    QTest::keyClick(window_->pageView(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(State().doublePage);
    EXPECT_EQ(PageBox().count(), singleCount);

    // The zoom box and the zoom commands follow each other.
    window_->box(ID_ZOOM_BOX)->activated(1);
    EXPECT_EQ(window_->pageView()->zoomIndex(), 1);
    window_->RunCommand(ID_ZOOM_IN);
    EXPECT_EQ(window_->box(ID_ZOOM_BOX)->currentIndex(), 2);
    EXPECT_EQ(State().zoomIndex, 2);

    // 卷軸裝 has no double display: choosing it with double display on switches it off.
    window_->RunCommand(ID_DOUBLE_PAGE);
    ASSERT_TRUE(State().doublePage);
    window_->box(ID_BOOK_TYPE_BOX)->activated(2);
    EXPECT_FALSE(State().doublePage);
    EXPECT_EQ(State().bookTypeIndex, 2);
    EXPECT_EQ(window_->box(ID_BOOK_TYPE_BOX)->currentIndex(), 2);
    EXPECT_EQ(window_->document()->params.styles.front().BOOK_TYPE, 2);
}

TEST_F(MainWindowTest, AFolderOpensAsAProjectWithItsTree) {
    test::ScratchDir dir;
    const std::string root = dir.path() + "/書";
    WriteText(root + "/b.txt", "【ZW】乙之文。\n");
    WriteText(root + "/a.txt", "【ZW】甲之文。\n");
    WriteText(root + "/S/c.txt", "【ZW】丙之文。\n");
    ASSERT_TRUE(window_->OpenPath(QString::fromStdString(root)));

    // The tree: 書 ▸ S ▸ c, then a, b; c is file 0 and opens first.
    QTreeWidget& tree = *window_->projectTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral("書"));
    EXPECT_TRUE(top->font(0).bold());
    ASSERT_EQ(top->childCount(), 3);
    EXPECT_EQ(top->child(0)->text(0), QStringLiteral("S"));
    EXPECT_EQ(top->child(0)->child(0)->text(0), QStringLiteral("c"));
    EXPECT_EQ(top->child(1)->text(0), QStringLiteral("a"));
    EXPECT_TRUE(top->child(0)->isExpanded());
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/S/c.txt"));
    EXPECT_EQ(tree.currentItem(), top->child(0)->child(0));
    EXPECT_TRUE(State().folderMode);
    EXPECT_TRUE(Enabled(ID_NEXT_FILE));
    EXPECT_FALSE(Enabled(ID_PREV_FILE));

    // Choosing an item opens its file; a folder item opens nothing.
    tree.setCurrentItem(top->child(2));
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/b.txt"));
    EXPECT_EQ(State().currentFile, 2);
    tree.setCurrentItem(top->child(0));
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/b.txt"));

    // Paging crosses files: back from the first view of b opens a at its last view.
    window_->RunCommand(ID_PREV_PAGE);
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/a.txt"));
    EXPECT_EQ(tree.currentItem(), top->child(1));  // the tree follows
    EXPECT_EQ(State().currentView, window_->document()->composition.ViewCount() - 1);
    window_->RunCommand(ID_FIRST_PAGE);
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/S/c.txt"));
    window_->RunCommand(ID_LAST_PAGE);
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/b.txt"));
    EXPECT_FALSE(Enabled(ID_NEXT_FILE));
    EXPECT_FALSE(Enabled(ID_NEXT_PAGE));

    // The folder's parameter file is the parameter path.
    EXPECT_EQ(window_->session().ParamsPath(), U(root + "/書.pra"));
    // Opening the same folder again changes nothing; a single text ends the project.
    EXPECT_FALSE(window_->OpenPath(QString::fromStdString(root)));
    EXPECT_TRUE(dialogs_.asked.empty());
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(kSample)));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_FALSE(State().projectOpen);
    EXPECT_TRUE(dialogs_.told.empty());
    Screenshot(QStringLiteral("window-after-project"));
}

TEST_F(MainWindowTest, CompanionParametersApplyAndABrokenOneLeavesTheDefaults) {
    test::ScratchDir dir;
    WriteText(dir.File("甲.txt"), "【ZW】天地玄黃，宇宙洪荒。\n");
    // A companion that is no parameter file: the defaults stay and nothing is overwritten.
    test::WriteBytes(dir.File("甲.pra"), "\x01\x02 not a parameter file");
    ASSERT_TRUE(window_->OpenPath(QString::fromStdString(dir.File("甲.txt"))));
    EXPECT_TRUE(dialogs_.told.empty());
    EXPECT_EQ(test::ReadBytes(dir.File("甲.pra")), "\x01\x02 not a parameter file");

    // Exporting writes a parameter file the next opening reads.
    dialogs_.files.push_back(U(dir.File("乙.pra")));
    window_->RunCommand(ID_EXPORT_PARAMS);
    ASSERT_EQ(dialogs_.told.size(), 1u);
    EXPECT_EQ(dialogs_.told.back(), u"参数保存结束！");
    EXPECT_EQ(dialogs_.choices.back().kind, FileChoice::Kind::Save);
    EXPECT_EQ(dialogs_.choices.back().proposedName, u"甲.pra");
    EXPECT_TRUE(std::filesystem::exists(dir.File("乙.pra")));

    // Importing a file that is no parameter file says so.
    dialogs_.files.push_back(U(dir.File("甲.pra")));
    window_->RunCommand(ID_IMPORT_PARAMS);
    EXPECT_EQ(dialogs_.told.back(), u"打开版式參數文件出错！");
    EXPECT_FALSE(State().paramsModified);
    // Importing a good one marks the parameters modified.
    dialogs_.files.push_back(U(dir.File("乙.pra")));
    window_->RunCommand(ID_IMPORT_PARAMS);
    EXPECT_TRUE(State().paramsModified);

    // Exporting where nothing can be written says so instead of "saved".
    dialogs_.files.push_back(u"/nonexistent/folder/x.pra");
    window_->RunCommand(ID_EXPORT_PARAMS);
    EXPECT_EQ(dialogs_.told.back(), u"打開文件寫出錯！\n/nonexistent/folder/x.pra");
}

TEST_F(MainWindowTest, PromptsDecideWhatHappensToUnsavedParameters) {
    test::ScratchDir dir;
    WriteText(dir.File("甲.txt"), "【ZW】天地玄黃。\n");
    WriteText(dir.File("乙.txt"), "【ZW】宇宙洪荒。\n");
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(dir.File("甲.txt"))));
    State().paramsModified = true;

    // Cancel abandons the opening.
    dialogs_.answers = {Answer::Cancel};
    EXPECT_FALSE(window_->OpenText(QString::fromStdString(dir.File("乙.txt"))));
    ASSERT_EQ(dialogs_.asked, std::vector<std::u16string>{u"是否保存當前版式參數？"});
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/甲.txt"));

    // The same text again: nothing happens, not even a question.
    EXPECT_FALSE(window_->OpenText(QString::fromStdString(dir.File("甲.txt"))));
    EXPECT_EQ(dialogs_.asked.size(), 1u);

    // New document, Yes: the parameters are written to the text's parameter file first.
    dialogs_.answers = {Answer::Yes};
    window_->RunCommand(ID_FILE_NEW);
    EXPECT_EQ(dialogs_.asked.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(dir.File("甲.pra")));
    EXPECT_EQ(window_->document(), nullptr);
    EXPECT_EQ(PageBox().count(), 0);
    EXPECT_TRUE(window_->textPane()->toPlainText().isEmpty());
    EXPECT_FALSE(Enabled(ID_NEXT_PAGE));

    // No: nothing written, the new text opens.
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(dir.File("乙.txt"))));
    State().paramsModified = true;
    dialogs_.answers = {Answer::No};
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(dir.File("甲.txt"))));
    EXPECT_FALSE(std::filesystem::exists(dir.File("乙.pra")));

    // Closing asks too; Cancel keeps the window open.
    State().paramsModified = true;
    dialogs_.answers = {Answer::Cancel};
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(MainWindowTest, LegacyProjectFilesSayWhyTheyCannotOpen) {
    test::ScratchDir dir;
    WriteText(dir.File("甲.txt"), "【ZW】天地玄黃。\n");
    const std::string old = std::string("\x14\x00\x00\x00", 4);  // version 20
    test::WriteBytes(dir.File("old.xmk"), old);
    std::string body = std::string("\x28\x00\x00\x00", 4);  // version 40, the magic, a body
    for (char16_t c : std::u16string(u"OBJECT_KB"))
        body += {static_cast<char>(c), '\0'};
    body += std::string(2, '\0') + "body";
    test::WriteBytes(dir.File("甲.xmk"), body);

    for (const auto& [file, message] :
         {std::pair{dir.File("old.xmk"), std::u16string(u"不支持此項目文件！")},
          std::pair{dir.File("甲.xmk"), std::u16string(u"打开项目文件出错！")},
          std::pair{dir.File("missing.xmk"), std::u16string(u"打开项目文件出错！")}}) {
        dialogs_.files.push_back(U(file));
        window_->RunCommand(ID_OPEN_PROJECT);
        ASSERT_FALSE(dialogs_.told.empty()) << file;
        EXPECT_EQ(dialogs_.told.back(), message) << file;
        EXPECT_EQ(dialogs_.choices.back().filter, u"項目文件(*.xmk)|*.xmk||");
    }
    // The body this program cannot read writes no parameter file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("甲.pra")));
    EXPECT_EQ(window_->document(), nullptr);
}

TEST_F(MainWindowTest, DroppingATextOrAFolderOpensIt) {
    test::ScratchDir dir;
    WriteText(dir.File("書/a.txt"), "【ZW】甲之文。\n");
    auto drop = [&](const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &event);
    };
    drop(kSample);
    ASSERT_NE(window_->document(), nullptr);
    EXPECT_EQ(window_->document()->textPath(), U(kSample));
    drop(dir.File("書"));
    EXPECT_TRUE(State().projectOpen);
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/a.txt"));
    // Both are in the recent files, the last first.
    EXPECT_EQ(window_->RecentFiles().size(), 2);
    EXPECT_TRUE(window_->RecentFiles().front().endsWith(QStringLiteral("書")));
}

TEST_F(MainWindowTest, TheSampleBookOnScreen) {
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(kSample)));
    window_->RunCommand(ID_NEXT_PAGE);
    window_->RunCommand(ID_NEXT_PAGE);
    Screenshot(QStringLiteral("window-sample"));
    window_->RunCommand(ID_DOUBLE_PAGE);
    Screenshot(QStringLiteral("window-sample-double"));
    window_->RunCommand(217);
    Screenshot(QStringLiteral("window-sample-dark"));
    window_->RunCommand(kDefaultTheme);
}

// A folder of real texts to look at: MOSHU_SCREENSHOT_PROJECT names it.
TEST_F(MainWindowTest, AFolderProjectOnScreen) {
    const QByteArray folder = qgetenv("MOSHU_SCREENSHOT_PROJECT");
    if (folder.isEmpty()) GTEST_SKIP() << "MOSHU_SCREENSHOT_PROJECT names no folder";
    ASSERT_TRUE(window_->OpenPath(QString::fromLocal8Bit(folder)));
    Screenshot(QStringLiteral("window-project"));
    window_->RunCommand(ID_NEXT_FILE);
    window_->RunCommand(ID_NEXT_FILE);
    Screenshot(QStringLiteral("window-project-third-file"));
}

}  // namespace
}  // namespace moshu

namespace moshu {
namespace {

TEST_F(MainWindowTest, TheWindowsOwnKeys) {
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(kSample)));
    window_->pageView()->setFocus();
    // Ctrl+comma and Ctrl+period zoom, whichever pane has the focus.
    const int zoom = State().zoomIndex;
    QTest::keyClick(window_->textPane(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(State().zoomIndex, zoom - 1);
    QTest::keyClick(window_->pageView(), Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(State().zoomIndex, zoom);
    // Ctrl+O asks for a text to open.
    QTest::keyClick(window_->pageView(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs_.choices.size(), 1u);
    EXPECT_EQ(dialogs_.choices.back().filter, u"預處理文本文件(*.txt)|*.txt||");
    // F6 and Shift+F6 move between the page view and the panes.
    QTest::keyClick(window_->pageView(), Qt::Key_F6);
    EXPECT_FALSE(window_->pageView()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(window_->pageView()->hasFocus());
    // Ctrl+W shows and hides the text pane.
    QTest::keyClick(window_->pageView(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window_->dock(ID_VIEW_TEXT_PANE)->isHidden());
    QTest::keyClick(window_->pageView(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window_->dock(ID_VIEW_TEXT_PANE)->isHidden());
}

TEST(MainWindowSettings, KeptFromOneRunToTheNext) {
    // The last folder becomes the current directory; the suite's own comes back afterwards.
    struct KeepDirectory {
        std::filesystem::path kept = std::filesystem::current_path();
        ~KeepDirectory() { std::filesystem::current_path(kept); }
    } keep;
    const QString sample = QString::fromStdString(kSample);
    {
        MainWindow window(nullptr, test::PinnedFontConfig(), true);
        window.show();
        window.box(ID_ZOOM_BOX)->activated(1);
        ASSERT_TRUE(window.OpenText(sample));
        window.RunCommand(216);
        EXPECT_TRUE(window.close());
    }
    EXPECT_TRUE(
        std::filesystem::exists(QString::fromStdU16String(SettingsFilePath()).toStdString()));
    MainWindow window(nullptr, test::PinnedFontConfig(), true);
    EXPECT_EQ(window.session().state.zoomIndex, 1);
    EXPECT_EQ(window.box(ID_ZOOM_BOX)->currentIndex(), 1);
    EXPECT_EQ(window.pageView()->zoomIndex(), 1);
    EXPECT_EQ(window.session().state.theme, 216);
    EXPECT_TRUE(window.action(216)->isChecked());
    EXPECT_EQ(window.RecentFiles(), QStringList{sample});
    EXPECT_EQ(window.session().state.lastFolder, QFileInfo(sample).absolutePath().toStdU16String());
    window.RunCommand(kDefaultTheme);
}

}  // namespace
}  // namespace moshu

namespace moshu {
namespace {

// Headings over several pages in one volume: 甲章, then 乙章 with 乙一 below it, each with
// notes.
std::string HeadingsText() {
    std::string body;
    for (int i = 0; i < 60; ++i)
        body += "天地玄黃【ZW】宇宙洪荒日月盈昃【-ZW】";
    return "【JM卷一】\n【BT1-甲章】甲章\n" + body + "\n【BT1-乙章】乙章\n" + body +
           "\n【BT2-乙一】乙一\n" + body + "\n";
}

int ShownView(MainWindow& window) {
    return window.pageView()->currentView();
}

TEST_F(MainWindowTest, TheContentsTreeShowsTheHeadingsAndJumpsToThem) {
    test::ScratchDir dir;
    WriteText(dir.File("甲.txt"), HeadingsText());
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(dir.File("甲.txt"))));
    QTreeWidget& tree = *window_->contentsTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("甲"));
    EXPECT_TRUE(root->font(0).bold());
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem* volume = root->child(0);
    EXPECT_EQ(volume->text(0), QStringLiteral("卷一"));
    EXPECT_FALSE(volume->font(0).bold());
    ASSERT_EQ(volume->childCount(), 2);
    EXPECT_EQ(volume->child(0)->text(0), QStringLiteral("甲章"));
    QTreeWidgetItem* second = volume->child(1);
    EXPECT_EQ(second->text(0), QStringLiteral("乙章"));
    ASSERT_EQ(second->childCount(), 1);
    QTreeWidgetItem* third = second->child(0);
    EXPECT_EQ(third->text(0), QStringLiteral("乙一"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(second->isExpanded());
    EXPECT_EQ(tree.currentItem(), nullptr);

    // Each heading item carries its page; choosing it shows that page's view.
    const PageComposition& composition = window_->document()->composition;
    const int32_t page = composition.ContentsTree.at(0).children.at(1).children.at(0).page;
    EXPECT_EQ(ProjectTreePane::ValueOf(third), static_cast<uint32_t>(page));
    const int32_t expected = PageToView(page, composition.HasCover, false);
    ASSERT_GT(expected, 0);
    tree.setCurrentItem(third);
    EXPECT_EQ(ShownView(*window_), expected);
    EXPECT_EQ(State().currentView, expected);
    EXPECT_EQ(PageBox().currentIndex(), expected);
    // The root item shows nothing new.
    tree.setCurrentItem(root);
    EXPECT_EQ(ShownView(*window_), expected);

    // Double display typesets again: the tree is filled anew, nothing chosen, and a heading
    // now shows the pair that holds its page.
    window_->RunCommand(ID_DOUBLE_PAGE);
    ASSERT_TRUE(State().doublePage);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.currentItem(), nullptr);
    const PageComposition& pairs = window_->document()->composition;
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(1));
    EXPECT_EQ(ShownView(*window_),
              PageToView(pairs.ContentsTree.at(0).children.at(1).page, pairs.HasCover, true));

    // A new document empties it.
    window_->RunCommand(ID_FILE_NEW);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(MainWindowTest, ThePlainEditionSwitch) {
    test::ScratchDir dir;
    WriteText(dir.File("甲.txt"), HeadingsText());
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(dir.File("甲.txt"))));
    QAction& plain = *window_->action(ID_PLAIN_TEXT);
    EXPECT_TRUE(plain.isCheckable());
    EXPECT_TRUE(plain.isEnabled());
    EXPECT_FALSE(plain.isChecked());
    const int32_t fullViews = window_->document()->composition.ViewCount();
    window_->RunCommand(ID_LAST_PAGE);

    window_->RunCommand(ID_PLAIN_TEXT);
    EXPECT_TRUE(plain.isChecked());
    ASSERT_TRUE(window_->document()->plain());
    const int32_t plainViews = window_->document()->composition.ViewCount();
    EXPECT_LT(plainViews, fullViews);
    // The last view stands in for the views the plain edition does not have.
    EXPECT_EQ(ShownView(*window_), plainViews - 1);
    EXPECT_EQ(PageBox().count(), plainViews);
    EXPECT_EQ(window_->contentsTree()->topLevelItem(0)->child(0)->childCount(), 2);

    window_->RunCommand(ID_PLAIN_TEXT);
    EXPECT_FALSE(plain.isChecked());
    EXPECT_FALSE(window_->document()->plain());
    EXPECT_EQ(window_->document()->composition.ViewCount(), fullViews);
    EXPECT_EQ(ShownView(*window_), plainViews - 1);
}

// Runs `act` on the 目錄參數 dialog once it is open, from inside its own event loop.
void WhenContentsParaOpens(MainWindow& window, std::function<void(ContentsParaDialog&)> act) {
    QTimer::singleShot(0, &window, [&window, act] {
        auto* dialog = window.findChild<ContentsParaDialog*>();
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST_F(MainWindowTest, ExportsOfOneTextWriteTheChosenFile) {
    test::ScratchDir dir;
    WriteText(dir.File("甲.txt"), HeadingsText());
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(dir.File("甲.txt"))));

    dialogs_.files = {U(dir.File("out/甲.mrk"))};
    window_->RunCommand(ID_EXPORT_BOOKMARKS);
    ASSERT_EQ(dialogs_.choices.size(), 1u);
    EXPECT_EQ(dialogs_.choices[0].proposedName, u"甲");
    EXPECT_EQ(dialogs_.choices[0].defaultExtension, u"mrk");
    EXPECT_EQ(dialogs_.choices[0].folder, U(dir.File("Marks")));
    ASSERT_FALSE(dialogs_.told.empty());
    EXPECT_EQ(dialogs_.told.back(), u"生成書籤文件成功！");
    const std::string marks = test::ReadBytes(dir.File("out/甲.mrk"));
    EXPECT_EQ(marks.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(window_->findChild<QProgressDialog*>(), nullptr);  // one text: no progress

    // Cancel in the 目錄參數 dialog ends the command without a word.
    dialogs_.told.clear();
    WhenContentsParaOpens(*window_, [](ContentsParaDialog& d) { d.reject(); });
    window_->RunCommand(ID_EXPORT_CONTENTS);
    EXPECT_EQ(dialogs_.choices.size(), 1u);
    EXPECT_TRUE(dialogs_.told.empty());

    // A custom leader and a single-page unit go into the file.
    dialogs_.files = {U(dir.File("out/甲.cnts"))};
    WhenContentsParaOpens(*window_, [](ContentsParaDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("leaderCustom"))->click();
        d.findChild<QRadioButton*>(QStringLiteral("pageUnitSingle"))->click();
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("customLeader")),
                         QStringLiteral("·"));
        d.accept();
    });
    window_->RunCommand(ID_EXPORT_CONTENTS);
    ASSERT_EQ(dialogs_.choices.size(), 2u);
    EXPECT_EQ(dialogs_.choices[1].defaultExtension, u"cnts");
    EXPECT_EQ(dialogs_.told, std::vector<std::u16string>{u"生成目錄文件成功！"});
    const std::string contents = test::ReadBytes(dir.File("out/甲.cnts"));
    const std::u16string text(reinterpret_cast<const char16_t*>(contents.data() + 2),
                              (contents.size() - 2) / 2);
    // The volume's line, then 甲章 indented by one.
    const size_t line = text.find(u"\r\n");
    ASSERT_NE(line, std::u16string::npos);
    EXPECT_EQ(text.substr(line + 2, 8), u"\u3000甲章·····");
}

TEST_F(MainWindowTest, AProjectExportStopsWhenItsProgressIsCancelled) {
    test::ScratchDir dir;
    const std::string root = dir.path() + "/書";
    for (const char* name : {"a", "b", "c"})
        WriteText(root + "/" + name + ".txt", "【BT1-一章】一章\n天地玄黃\n");
    ASSERT_TRUE(window_->OpenPath(QString::fromStdString(root)));
    window_->RunCommand(ID_NEXT_FILE);
    ASSERT_TRUE(window_->document()->textPath().ends_with(u"/b.txt"));

    // The user cancels while the second file is on screen: it is still written, the third
    // is not, and the file shown before comes back.
    QObject::connect(window_.get(), &QWidget::windowTitleChanged, window_.get(),
                     [this](const QString& title) {
                         auto* progress = window_->findChild<QProgressDialog*>();
                         if (progress && title.startsWith(QStringLiteral("b "))) progress->cancel();
                     });
    window_->RunCommand(ID_EXPORT_BOOKMARKS);
    EXPECT_TRUE(std::filesystem::exists(root + "/Marks/a.mrk"));
    EXPECT_TRUE(std::filesystem::exists(root + "/Marks/b.mrk"));
    EXPECT_FALSE(std::filesystem::exists(root + "/Marks/c.mrk"));
    EXPECT_EQ(dialogs_.told, std::vector<std::u16string>{u"用戶取消生成書籤文件！"});
    EXPECT_TRUE(dialogs_.choices.empty());
    EXPECT_TRUE(window_->document()->textPath().ends_with(u"/b.txt"));
    EXPECT_EQ(State().currentFile, 1);
    EXPECT_EQ(window_->findChild<QProgressDialog*>(), nullptr);  // gone with the command
}

TEST(ContentsParaDialogTest, ControlsFollowTheModel) {
    ScriptedDialogs dialogs;
    ContentsParaDialog dialog(ContentsOptions{}, dialogs);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("目錄參數"));
    for (const auto& [name, caption] :
         {std::pair{"titleWidth", "標題字數"}, std::pair{"pageUnitDouble", "雙頁為一頁"},
          std::pair{"pageUnitSingle", "單頁為一頁"}, std::pair{"leaderSpace", "空格"},
          std::pair{"leaderEllipsis", "…"}, std::pair{"leaderCustom", "自定義"},
          std::pair{"customLeader", "自定義"}}) {
        QWidget* control = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->accessibleName(), QString::fromUtf8(caption)) << name;
    }
    dialog.show();
    auto* spin = dialog.findChild<QAbstractSpinBox*>(QStringLiteral("titleWidth"));
    auto* custom = dialog.findChild<QLineEdit*>(QStringLiteral("customLeader"));
    EXPECT_EQ(spin->text(), QStringLiteral("16"));
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("pageUnitDouble"))->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("leaderEllipsis"))->isChecked());
    EXPECT_FALSE(custom->isVisible());
    dialog.findChild<QRadioButton*>(QStringLiteral("leaderCustom"))->click();
    EXPECT_TRUE(custom->isVisible());
    dialog.findChild<QRadioButton*>(QStringLiteral("leaderSpace"))->click();
    EXPECT_FALSE(custom->isVisible());

    // The spin steps within 1 … 100.
    spin->stepBy(90);
    EXPECT_EQ(spin->text(), QStringLiteral("100"));
    // A width that is no number from 1 to 100 keeps the dialog open with the message.
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("0"));
    EXPECT_EQ(dialog.model().widthText(), u"0");
    dialog.accept();
    EXPECT_EQ(dialogs.told,
              std::vector<std::u16string>{std::u16string(CDlgContentsPara::kWidthError)});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.chosen());
    QTest::keyClicks(edit, QStringLiteral("8"));  // "08"
    dialog.accept();
    ASSERT_TRUE(dialog.chosen());
    EXPECT_EQ(dialog.chosen()->width, 8);
    EXPECT_EQ(dialog.chosen()->leaderChoice, kLeaderIdeographicSpace);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The sample book with its contents pane, then as 白文, and the 目錄參數 dialog, to look at.
TEST_F(MainWindowTest, TheContentsPaneAndItsDialogOnScreen) {
    ASSERT_TRUE(window_->OpenText(QString::fromStdString(kSample)));
    window_->dock(ID_VIEW_CONTENTS_PANE)->raise();
    QTreeWidget& tree = *window_->contentsTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    ASSERT_GT(tree.topLevelItem(0)->childCount(), 0);
    tree.setCurrentItem(tree.topLevelItem(0)->child(tree.topLevelItem(0)->childCount() - 1));
    EXPECT_GT(State().currentView, 0);
    Screenshot(QStringLiteral("window-contents"));
    window_->RunCommand(ID_PLAIN_TEXT);
    ASSERT_TRUE(window_->document()->plain());
    Screenshot(QStringLiteral("window-contents-plain"));

    const QByteArray shots = qgetenv("MOSHU_SCREENSHOT_DIR");
    if (shots.isEmpty()) return;
    ContentsParaDialog dialog(ContentsOptions{}, dialogs_, window_.get());
    dialog.show();
    dialog.findChild<QRadioButton*>(QStringLiteral("leaderCustom"))->click();
    QTest::qWait(300);
    dialog.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("contents-para-dialog.png"));
}

}  // namespace
}  // namespace moshu
