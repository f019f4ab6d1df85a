// The main window: the page view in the middle, the two toolbars, the menus, the four panes
// and the status bar, all bound to the shell's session. This file builds the window and
// routes each command to the session; the command table's actions are made by
// CommandBinding, the dialogs by QtUserDialogs, the themes by theme.cpp.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "gui/book_printing.h"
#include "gui/project_tree_pane.h"
#include "gui/qt_param_dialogs.h"
#include "gui/qt_user_dialogs.h"
#include "shell/app_session.h"
#include "shell/contents_pane.h"
#include "shell/document.h"

class QAction;
class QPrinter;
class QComboBox;
class QDockWidget;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace moshu {

class AttachedWindow;
class CommandBinding;
class PageViewWidget;
class ParamWindowsView;
class ParamDialogs;
class TextPane;

class MainWindow : public QMainWindow, private SessionView, private ViewNavigator {
    Q_OBJECT

  public:
    // `fontConfig`: a fontconfig file replacing the system's for the drawing (tests).
    // `loadSettings`: read the settings file and the window layout kept from the last run.
    explicit MainWindow(QWidget* parent = nullptr, const std::string& fontConfig = {},
                        bool loadSettings = true);
    ~MainWindow() override;

    // A folder opens as a project, anything else as a text (command line, dropping).
    bool OpenPath(const QString& path);
    bool OpenText(const QString& path);

    // Runs command `id` as its menu entry or toolbar button would, when it is enabled.
    void RunCommand(int id);
    // Tells the user something through the dialogs.
    void Tell(const QString& message);
    // Questions and messages go to `dialogs` instead of message boxes (null: back to them).
    void SetUserDialogs(UserDialogs* dialogs);
    // Messages only (older tests): each told message goes to `sink`.
    void SetMessageSink(std::function<void(const QString&)> sink);

    AppSession& session() { return session_; }
    const AppSession& session() const { return session_; }
    // Where the commands ask and tell the user (the message boxes, or what a test put there).
    UserDialogs& dialogs() { return dialogs_; }
    // Shows `view` (clamped) as the page box would.
    void ShowView(int32_t view) { GoToView(view); }
    const Document* document() const { return session_.document().get(); }
    PageViewWidget* pageView() const { return pageView_; }
    QAction* action(int id) const;
    QComboBox* box(int id) const;
    ProjectTreePane* projectTree() const { return projectTree_; }
    QTreeWidget* contentsTree() const { return contentsTree_; }
    // The text pane's editor, and the pane with its toolbar.
    QPlainTextEdit* textPane() const;
    TextPane* textPaneWidget() const { return textPane_; }
    // The text-pane font dialog goes to `dialogs` instead of the Qt one (null: back to it).
    void SetTextFontDialogs(ParamDialogs* dialogs) { textFontDialogs_ = dialogs; }
    // At start: offers the newest recovery file, if any, and restores it on Yes (the text
    // opened, the recovered text in the pane, marked modified); No removes it, Cancel keeps
    // it for the next start. True when a text was restored.
    bool OfferRecovery();
    QDockWidget* dock(int commandId) const;
    // 即時預覽 in the view menu.
    QAction* livePreviewAction() const { return livePreview_; }
    QLabel* pageStatus() const { return pageStatus_; }
    // The 版式參數 and 封面參數 windows.
    ParamWindowsView* paramWindows() const { return paramWindows_; }
    QStringList RecentFiles() const { return recentFiles_; }
    // The book on screen; null when no text is open.
    std::shared_ptr<const Document> book() const { return session_.document(); }
    // The page-setup values kept between runs (the settings store them).
    PrintSetup& printSetup() { return printSetup_; }
    // The application's printer: page setup chooses it, printing uses it.
    QPrinter& printer();

    // The parameter windows' dialogs: the Qt dialogs, or a test's (null: back to the Qt
    // ones). Taken by the parameter windows made after the call.
    void SetParamDialogs(ParamDialogs* dialogs) {
        paramDialogs_ = dialogs ? dialogs : &qtParamDialogs_;
    }
    // The 附屬參數 window; null until the command first opened it.
    AttachedWindow* attachedWindow() const { return attachedWindow_; }

    // Writes the settings file, the theme, the layout and the recent files.
    void SaveSettings();
    // Sets the enabling and checked state of every command from the program state.
    void RefreshCommands();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // SessionView
    void ShowDocument(std::shared_ptr<const Document> document, int32_t view) override;
    void ShowProjectTree(const std::vector<ProjectTreeItem>& items) override;
    void ClearPanes() override;
    ViewNavigator& Views() override { return *this; }
    // ViewNavigator
    int32_t ViewCount() const override;
    int32_t CurrentView() const override;
    void GoToView(int32_t view) override;

    void CreateDocks();
    void CreateStatusBar();
    void BindBoxes();
    void LoadSettings();
    void RunWindowKey(int keyAction, int command);
    void FocusNextPane(bool forward);
    void OnBox(int id, int index);
    void OnViewChanged(int view);
    void AfterOpening(bool opened);
    void AddRecentFile(const QString& path);
    void RebuildRecentMenu();
    void ChooseTheme(int id);
    void ShowAbout();
    // The 目錄 pane from the contents pane model; its selection jumps where the model says.
    void FillContentsTree(const Document* shown);
    void OnContentsItem(QTreeWidgetItem* item);
    CommandFacts Facts();
    // 附屬參數: made on first use, then bound to the current set and shown.
    void ShowAttachedWindow();
    // The open parameter windows follow a set that was typeset again or replaced.
    void ParamWindowsFollow();
    // ---- text pane ----
    void ConnectTextPane();
    void OnTextPaneCommand(int id);
    // Outlines the character at `offset` on its page, turning to its view; the text pane keeps
    // its caret and selection.
    void MarkCaretOnPage(qint64 offset);
    // Ctrl+S and 2281: save, or save as without a base path; the recovery file goes.
    bool SaveTextCommand();
    bool SaveTextAsCommand();
    // Ctrl+T, 2286 and the live preview: the pane's text typeset and shown.
    void TypesetFromPane(bool keepPlace);
    void OnPreviewDue();
    void OnPreviewReady();
    void EditTextPaneFont();
    void GoToCaretPage();

    QtUserDialogs qtDialogs_;
    ForwardingDialogs dialogs_;
    std::unique_ptr<UserDialogs> sinkDialogs_;
    AppSession session_;
    CommandBinding* commands_ = nullptr;
    PageViewWidget* pageView_ = nullptr;
    ProjectTreePane* projectTree_ = nullptr;
    ContentsPane contentsPane_;
    ProjectTreePane* contentsTree_ = nullptr;
    TextPane* textPane_ = nullptr;
    ParamDialogs* textFontDialogs_ = nullptr;
    // The page view turns to the character at the text pane's caret: the pane keeps its place.
    bool followingCaret_ = false;
    bool paneRun_ = false;  // a typesetting the text pane asked for: the focus stays there
    std::unique_ptr<PreviewTypesetter> previewer_;
    QAction* livePreview_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QDockWidget* listDock_ = nullptr;
    QDockWidget* contentsDock_ = nullptr;
    QDockWidget* gridDock_ = nullptr;
    QDockWidget* textDock_ = nullptr;
    QLabel* pageStatus_ = nullptr;
    QStringList recentFiles_;
    QList<QAction*> recentActions_;
    bool settingsLoaded_ = false;
    PrintSetup printSetup_;
    std::unique_ptr<QPrinter> printer_;
    QtParamDialogs qtParamDialogs_{this};
    ParamDialogs* paramDialogs_ = &qtParamDialogs_;
    AttachedWindow* attachedWindow_ = nullptr;
    ParamWindowsView* paramWindows_ = nullptr;
};

}  // namespace moshu
