/*
 * Runs the application's main window: the page view in the centre, four docked panes, the status
 * bar, and the menus, toolbar and boxes built by CommandBinding. A session object holds the open
 * book and its state and calls back into this window to show documents, trees and views. Commands
 * arrive from CommandBinding signals, from the text pane and from an application-wide key filter,
 * and each path ends in RefreshCommands, which asks the session what is enabled and checked. The
 * text pane's live preview hands typesetting to a worker and takes the result back through a
 * queued call. Settings are read at construction and written on a close the session allows.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/attached_window.h"
#include "gui/command_binding.h"
#include "gui/contents_commands.h"
#include "gui/dialog_controls.h"
#include "gui/layout_window.h"
#include "gui/page_view_widget.h"
#include "gui/param_windows.h"
#include "gui/plain_edition.h"
#include "gui/print_commands.h"
#include "gui/project_tree_pane.h"
#include "gui/qt_param_dialogs.h"
#include "gui/text_pane.h"
#include "gui/theme.h"
#include "shell/recovery_file.h"
#include "shell/settings_file.h"
#include "shell/toolbar_boxes.h"
#include "textpane/pane_font.h"
#include "textpane/text_pane_toolbar.h"

#ifndef MOSHU_HOMEPAGE_URL
// A build that defines neither macro gets empty text in the about box and an empty address for the
// web site command.
#define MOSHU_HOMEPAGE_URL ""
#endif
#ifndef MOSHU_VERSION
#define MOSHU_VERSION ""
#endif

namespace moshu {

namespace {

const QString kProductName = QStringLiteral("墨枢");
constexpr int kPaneSize = 230;
// The recent list is cut to this many paths when it is loaded and after each addition.
constexpr int kRecentFileCount = 4;
// Keys in QSettings, written only by SaveSettings and read only by LoadSettings; the layout is
// saveState's arrangement of docks and toolbars.
const char* const kRecentKey = "RecentFiles";
const char* const kLayoutKey = "WindowState";
const char* const kGeometryKey = "WindowGeometry";

// Tells every message to a function; answers questions with Cancel, chooses nothing.
class SinkDialogs : public UserDialogs {
  public:
    explicit SinkDialogs(std::function<void(const QString&)> sink) : sink_(std::move(sink)) {}
    // Every question is answered with Cancel, so OfferRecovery, for one, leaves its recovery file
    // in place and recovers nothing.
    Answer Ask(const std::u16string&) override { return Answer::Cancel; }
    void Tell(const std::u16string& message) override { sink_(QString::fromStdU16String(message)); }
    // No file is ever chosen, so the commands that ask for a file open nothing.
    std::optional<std::u16string> ChooseFile(const FileChoice&) override { return std::nullopt; }

  private:
    std::function<void(const QString&)> sink_;
};

QDockWidget* MakeDock(const QString& caption, const QString& name, QWidget* content,
                      QMainWindow* window) {
    auto* dock = new QDockWidget(caption, window);
    // restoreState matches docks by object name, so each dock needs a distinct, stable name for
    // the stored layout to come back.
    dock->setObjectName(name);
    dock->setAccessibleName(caption);
    content->setAccessibleName(caption);
    dock->setWidget(content);
    // A starting size for the content; CreateDocks sets the dock sizes again with resizeDocks.
    content->resize(kPaneSize, kPaneSize);
    return dock;
}

// A wait cursor for as long as a typesetting runs.
class WaitCursor {
  public:
    // Override cursors stack in Qt, so each WaitCursor pushes exactly one cursor and pops exactly
    // one; copying is deleted so that no second destructor can pop another.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

MainWindow::MainWindow(QWidget* parent, const std::string& fontConfig, bool loadSettings)
    : QMainWindow(parent), qtDialogs_(this), dialogs_(&qtDialogs_), session_(*this, dialogs_) {
    setWindowTitle(kProductName);
    setAcceptDrops(true);
    pageView_ = new PageViewWidget(this, fontConfig);
    setCentralWidget(pageView_);

    commands_ = new CommandBinding(this);
    // The menus, toolbar, actions and boxes exist only after Build; everything below that looks up
    // an action or a box depends on it.
    commands_->Build();
    // The PDF export stands beside the printing commands.
    auto* exportPdf = new QAction(QStringLiteral("導出PDF"), this);
    exportPdf->setObjectName(QStringLiteral("exportPdf"));
    commands_->fileMenu()->insertAction(commands_->action(ID_APP_EXIT), exportPdf);
    connect(exportPdf, &QAction::triggered, this, [this] { ExportPdfCommand(*this); });
    // The live preview of the text pane is switched in the view menu and kept in the settings.
    livePreview_ = new QAction(QStringLiteral("即時預覽"), this);
    livePreview_->setObjectName(QStringLiteral("livePreview"));
    livePreview_->setCheckable(true);
    // Checked before the toggled connection is made, so the handler, which uses textPane_, cannot
    // run before CreateDocks creates the pane.
    livePreview_->setChecked(true);
    commands_->viewMenu()->addSeparator();
    commands_->viewMenu()->addAction(livePreview_);
    // Runs for the user's toggle and also when LoadSettings sets a different value, and each time
    // it writes the choice into the session's kept settings.
    connect(livePreview_, &QAction::toggled, this, [this](bool on) {
        AppSettings& kept = session_.keptSettings();
        kept.livePreview = on;
        textPane_->SetLivePreview(on, kept.previewDelay);
    });
    connect(commands_, &CommandBinding::commandTriggered, this, &MainWindow::RunCommand);
    connect(commands_, &CommandBinding::boxActivated, this, &MainWindow::OnBox);

    // The docks come before the status bar, the boxes and paramWindows_, so textPane_ and
    // gridDock_ exist by the time anything reaches RefreshCommands.
    CreateDocks();
    CreateStatusBar();
    BindBoxes();
    paramWindows_ = new ParamWindowsView(session_, qtParamDialogs_, this);
    connect(pageView_, &PageViewWidget::currentViewChanged, this, &MainWindow::OnViewChanged);
    // A zoom made in the view itself, not through the box, is copied into the session state and
    // the box so the three never disagree.
    connect(pageView_, &PageViewWidget::zoomChanged, this, [this] {
        session_.state.zoomIndex = pageView_->zoomIndex();
        if (QComboBox* zoom = box(ID_ZOOM_BOX)) zoom->setCurrentIndex(session_.state.zoomIndex);
        RefreshCommands();
    });
    // Installed on the application, so key presses in any widget pass through eventFilter, which
    // then keeps only those aimed at this window.
    qApp->installEventFilter(this);

    // A default size, replaced by the stored geometry when settings are loaded and a geometry was
    // stored.
    resize(1200, 800);
    // Without loadSettings, settingsLoaded_ stays false and closeEvent writes no settings either.
    if (loadSettings) LoadSettings();
    RebuildRecentMenu();
    RefreshCommands();
}

MainWindow::~MainWindow() {
    previewer_.reset();  // its worker may still be typesetting: it ends here
    // From here on no key can reach eventFilter while members are being torn down.
    qApp->removeEventFilter(this);
    // The session lets go of the text pane's view before the pane, a child widget, is destroyed.
    session_.AttachTextView(nullptr);
    // The parameter windows edit the session, which goes before the children do.
    delete attachedWindow_;
    attachedWindow_ = nullptr;
    delete paramWindows_;
    paramWindows_ = nullptr;
    // The children go after this class: nothing they signal may reach it any more.
    for (QObject* sender : std::initializer_list<QObject*>{pageView_, listDock_, contentsDock_,
                                                           gridDock_, textDock_, projectTree_})
        QObject::disconnect(sender, nullptr, this, nullptr);
    // With commands_ cleared, RefreshCommands returns at once if anything still asks for it during
    // the teardown.
    commands_ = nullptr;
}

void MainWindow::CreateDocks() {
    // Two ProjectTreePane instances: this one lists the project's files, and contentsTree_ holds
    // the book's table of contents.
    projectTree_ = new ProjectTreePane(this);
    connect(projectTree_, &ProjectTreePane::itemChosen, this, [this](uint32_t value, bool root) {
        // A file of the open project: the recent files keep the project.
        session_.SelectTreeItem(value, root);
        RefreshCommands();
    });
    contentsTree_ = new ProjectTreePane(this);
    contentsTree_->setObjectName(QStringLiteral("contentsTree"));
    // Moving the current item, by mouse or by keys, turns the page view to that entry's view.
    connect(contentsTree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnContentsItem(current); });
    textPane_ = new TextPane(this);
    // Connecting also attaches the pane's text view to the session, which the destructor undoes.
    ConnectTextPane();

    auto* gridPane = new QWidget(this);
    auto* gridLayout = new QVBoxLayout(gridPane);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // The grid pane is a toolbar over the table, with no margins, wrapped in one widget for its
    // dock.
    auto* gridBar = new QToolBar(gridPane);
    gridBar->setAccessibleName(QStringLiteral("編輯工具欄"));
    grid_ = new QTableWidget(gridPane);
    grid_->setAccessibleName(QStringLiteral("編輯"));
    gridLayout->addWidget(gridBar);
    gridLayout->addWidget(grid_);

    listDock_ = MakeDock(QStringLiteral("列表"), QStringLiteral("listPane"), projectTree_, this);
    contentsDock_ =
        MakeDock(QStringLiteral("目錄"), QStringLiteral("contentsPane"), contentsTree_, this);
    gridDock_ = MakeDock(QStringLiteral("編輯"), QStringLiteral("gridPane"), gridPane, this);
    textDock_ = MakeDock(QStringLiteral("預處理文本"), QStringLiteral("textPane"), textPane_, this);

    // List and contents are tabbed together on the left, text and grid on the right; raise brings
    // the list and text tabs to the front.
    addDockWidget(Qt::LeftDockWidgetArea, listDock_);
    tabifyDockWidget(listDock_, contentsDock_);
    addDockWidget(Qt::RightDockWidgetArea, textDock_);
    tabifyDockWidget(textDock_, gridDock_);
    listDock_->raise();
    textDock_->raise();
    // Both directions are set, so the side panes start at kPaneSize in width and height whatever
    // the window's size.
    resizeDocks({listDock_, textDock_}, {kPaneSize, kPaneSize}, Qt::Horizontal);
    resizeDocks({listDock_, textDock_}, {kPaneSize, kPaneSize}, Qt::Vertical);
    // Showing or hiding any pane refreshes the checked state of the command that toggles it.
    for (QDockWidget* d : {listDock_, contentsDock_, gridDock_, textDock_})
        connect(d, &QDockWidget::visibilityChanged, this, &MainWindow::RefreshCommands);
}

void MainWindow::CreateStatusBar() {
    // Four panes; the second carries the page status text.
    auto* state = new QLabel(QStringLiteral("就緒"), this);
    state->setAccessibleName(QStringLiteral("狀態"));
    pageStatus_ = new QLabel(this);
    pageStatus_->setAccessibleName(QStringLiteral("頁面狀態"));
    auto* third = new QLabel(this);
    auto* fourth = new QLabel(this);
    // The state label stretches by 1 and the page status by 2, so the page status gets twice the
    // spare width; the last two labels stay empty at the right edge.
    statusBar()->addWidget(state, 1);
    statusBar()->addWidget(pageStatus_, 2);
    statusBar()->addPermanentWidget(third);
    statusBar()->addPermanentWidget(fourth);
    // The view updates the page status itself through this signal; OnViewChanged also sets it
    // directly.
    connect(pageView_, &PageViewWidget::statusTextChanged, pageStatus_, &QLabel::setText);
}

void MainWindow::BindBoxes() {
    QComboBox* zoom = box(ID_ZOOM_BOX);
    // The entries follow kZoomBoxEntries in order, so a box index is a zoom index; the book type
    // box below works the same way.
    for (std::u16string_view entry : kZoomBoxEntries)
        zoom->addItem(Q(entry));
    zoom->setCurrentIndex(session_.state.zoomIndex);
    QComboBox* bookType = box(ID_BOOK_TYPE_BOX);
    for (std::u16string_view entry : kBookTypeBoxEntries)
        bookType->addItem(Q(entry));
    bookType->setCurrentIndex(session_.state.bookTypeIndex);
    // Keeps room for six characters even while the page box is empty.
    box(ID_PAGE_BOX)->setMinimumContentsLength(6);
}

QAction* MainWindow::action(int id) const {
    return commands_->action(id);
}

QComboBox* MainWindow::box(int id) const {
    return commands_->box(id);
}

QDockWidget* MainWindow::dock(int commandId) const {
    // Maps the four pane toggle commands to their docks; any other id gives nullptr.
    switch (commandId) {
        case ID_VIEW_LIST_PANE:
            return listDock_;
        case ID_VIEW_CONTENTS_PANE:
            return contentsDock_;
        case ID_VIEW_TEXT_PANE:
            return textDock_;
        case ID_VIEW_GRID_PANE:
            return gridDock_;
        default:
            return nullptr;
    }
}

// ---- Settings --------------------------------------------------------------------------

void MainWindow::LoadSettings() {
    // Set first, so a later close writes the settings back.
    settingsLoaded_ = true;
    AppSettings settings;
    ReadSettingsFile(SettingsFilePath(), settings);  // a missing or broken file: defaults
    session_.ApplySettings(settings);
    textPane_->ApplyFont(PaneFontFromSettings(settings.textPane));
    textPane_->SetLivePreview(settings.livePreview, settings.previewDelay);
    livePreview_->setChecked(settings.livePreview);
    printSetup_ = PrintSetupFromSettings(settings);
    // The view may not take the stored index as it is, so the state and the box take back the
    // index it settled on.
    pageView_->SetZoomIndex(session_.state.zoomIndex);
    session_.state.zoomIndex = pageView_->zoomIndex();
    box(ID_ZOOM_BOX)->setCurrentIndex(session_.state.zoomIndex);

    session_.state.theme = StoredTheme();
    ApplyTheme(session_.state.theme);
    QSettings stored;
    // A stored list longer than kRecentFileCount is cut to its first kRecentFileCount entries.
    recentFiles_ = stored.value(kRecentKey).toStringList().mid(0, kRecentFileCount);
    // Geometry first, then the dock and toolbar layout; with nothing stored, both calls fail and
    // the window keeps its default size and docks.
    restoreGeometry(stored.value(kGeometryKey).toByteArray());
    restoreState(stored.value(kLayoutKey).toByteArray());
}

void MainWindow::SaveSettings() {
    std::string error;
    AppSettings settings = session_.Settings();
    StorePrintSetup(printSetup_, settings);
    // A failed write is reported only as a warning, and only when it comes with error text; the
    // theme and the QSettings values are stored regardless.
    if (!WriteSettingsFile(SettingsFilePath(), settings, &error) && !error.empty())
        qWarning("%s", error.c_str());
    StoreTheme(session_.state.theme);
    QSettings stored;
    stored.setValue(kRecentKey, recentFiles_);
    stored.setValue(kGeometryKey, saveGeometry());
    stored.setValue(kLayoutKey, saveState());
}

void MainWindow::AddRecentFile(const QString& path) {
    if (path.isEmpty()) return;
    // Removing before prepending moves a path already in the list to the front instead of listing
    // it twice: with a, b, c, d, adding c gives c, a, b, d, and adding e gives e, a, b, c once the
    // loop drops the last.
    recentFiles_.removeAll(path);
    recentFiles_.prepend(path);
    while (recentFiles_.size() > kRecentFileCount)
        recentFiles_.removeLast();
    RebuildRecentMenu();
}

void MainWindow::RebuildRecentMenu() {
    // The old entries are deleted, which takes them out of the menu, before new ones are built
    // from recentFiles_.
    qDeleteAll(recentActions_);
    recentActions_.clear();
    QMenu* file = commands_->fileMenu();
    QAction* before = commands_->exitAction();
    for (int i = 0; i < recentFiles_.size(); ++i) {
        const QString path = recentFiles_.at(i);
        // Entries are numbered from 1 with &, so each entry's digit is its mnemonic in the menu.
        auto* recent = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), this);
        recent->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        // The path is captured by value, so each entry keeps opening the file it was built for.
        connect(recent, &QAction::triggered, this, [this, path] { OpenPath(path); });
        file->insertAction(before, recent);
        recentActions_ << recent;
    }
    // The separator goes between the recent entries and the exit entry, and only when there are
    // entries.
    if (!recentFiles_.isEmpty()) {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        file->insertAction(before, separator);
        recentActions_ << separator;
    }
}

void MainWindow::ChooseTheme(int id) {
    // ValidTheme turns the command id into the theme to keep; it is applied and stored at once
    // rather than at close.
    session_.state.theme = ValidTheme(id);
    ApplyTheme(session_.state.theme);
    StoreTheme(session_.state.theme);
}

// ---- Opening ---------------------------------------------------------------------------

void MainWindow::SetUserDialogs(UserDialogs* dialogs) {
    // A null target brings back the Qt dialogs.
    dialogs_.SetTarget(dialogs ? dialogs : &qtDialogs_);
}

void MainWindow::SetMessageSink(std::function<void(const QString&)> sink) {
    // The new sink replaces and destroys any earlier one; the window owns it for as long as it is
    // the target.
    sinkDialogs_ = std::make_unique<SinkDialogs>(std::move(sink));
    SetUserDialogs(sinkDialogs_.get());
}

QPrinter& MainWindow::printer() {
    // Created on first use and then kept, so settings made on the printer carry from one print
    // command to the next.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void MainWindow::Tell(const QString& message) {
    dialogs_.Tell(message.toStdU16String());
}

bool MainWindow::OpenPath(const QString& path) {
    // The path is made absolute first, so the session and the recent list see a full path even for
    // a relative argument.
    const bool opened = session_.OpenPath(QFileInfo(path).absoluteFilePath().toStdU16String());
    AfterOpening(opened);
    return opened;
}

bool MainWindow::OpenText(const QString& path) {
    const bool opened = session_.OpenText(QFileInfo(path).absoluteFilePath().toStdU16String());
    AfterOpening(opened);
    return opened;
}

void MainWindow::AfterOpening(bool opened) {
    // The recent list gets the path the session reports after opening, which need not be the path
    // that was passed in.
    if (opened) AddRecentFile(QString::fromStdU16String(session_.RecentPath()));
    RefreshCommands();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // Only the first URL decides; a drag whose first item is not a local file is not accepted.
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first dropped file is opened; the rest are ignored.
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    OpenPath(urls.front().toLocalFile());
}

// ---- What the session shows ------------------------------------------------------------

void MainWindow::ShowDocument(std::shared_ptr<const Document> document, int32_t view) {
    // The page view gets the new book, possibly null, before the boxes and trees are rebuilt for
    // it.
    pageView_->SetBook(document);
    ParamWindowsFollow();
    QComboBox* pages = box(ID_PAGE_BOX);
    // Blocked while clearing and refilling, so the page box cannot report a view change for
    // entries still being built.
    const QSignalBlocker blockPages(pages);
    pages->clear();
    FillContentsTree(document.get());
    // Without a document the page box and contents tree stay empty and the title goes back to the
    // product name.
    if (!document) {
        setWindowTitle(kProductName);
        RefreshCommands();
        return;
    }
    for (const std::u16string& entry : PageBoxEntries(document->composition))
        pages->addItem(QString::fromStdU16String(entry));
    {
        // The book type box shows the session's index without reporting it as a choice.
        const QSignalBlocker blockType(box(ID_BOOK_TYPE_BOX));
        box(ID_BOOK_TYPE_BOX)->setCurrentIndex(session_.state.bookTypeIndex);
    }
    if (document->textPath() != textPane_->recoveryTextPath()) {
        // Another text: whatever the prompts decided for the last one, its recovery file
        // has done its work.
        textPane_->ForgetRecovery();
        textPane_->SetRecoveryText(document->textPath(), RecoveryFolder());
    }
    // A new book shows the text pane and hides the grid pane.
    gridDock_->hide();
    textDock_->show();
    // Only a project has files in the list to mark.
    if (session_.project()) projectTree_->ShowCurrentFile(session_.state.currentFile);
    setWindowTitle(QString::fromStdU16String(session_.state.title) + QStringLiteral(" - ") +
                   kProductName);
    // A negative view leaves the page view where SetBook put it; OnViewChanged runs in both cases
    // to bring the boxes, status and text pane into line.
    if (view >= 0) pageView_->GoToView(view);
    OnViewChanged(pageView_->currentView());
    // The arrow keys page through a new book at once; a run the text pane asked for leaves
    // the keyboard with the text.
    if (!paneRun_) pageView_->setFocus();
}

void MainWindow::FillContentsTree(const Document* shown) {
    // The contents pane model is filled from the book's contents tree, or cleared when there is no
    // book, and the tree widget then shows its items.
    if (shown)
        contentsPane_.Fill(session_.state.title, shown->composition.ContentsTree,
                           shown->composition.ViewCount());
    else
        contentsPane_.Clear();
    contentsTree_->Fill(contentsPane_.items());
}

void MainWindow::OnContentsItem(QTreeWidgetItem* item) {
    const Document* shown = document();
    // currentItemChanged also fires with a null item when the tree is emptied; that case, like a
    // missing book, does nothing.
    if (!item || !shown) return;
    // Select may find no view for the entry, and then the page stays where it is.
    const auto view = contentsPane_.Select(ProjectTreePane::PathOf(item), shown->composition);
    if (view) GoToView(*view);
}

void MainWindow::ShowProjectTree(const std::vector<ProjectTreeItem>& items) {
    projectTree_->Fill(items);
    // The list pane is shown and brought to the front even if the user had hidden it.
    listDock_->show();
    listDock_->raise();
}

void MainWindow::ClearPanes() {
    projectTree_->Fill({});
    contentsPane_.Clear();
    contentsTree_->Fill({});
    // Recovery is forgotten and bound to no text, so nothing more is kept for the text that was
    // shown.
    textPane_->ForgetRecovery();
    textPane_->SetRecoveryText({}, {});
    const QSignalBlocker blockPages(box(ID_PAGE_BOX));
    box(ID_PAGE_BOX)->clear();
}

int32_t MainWindow::ViewCount() const {
    return pageView_->viewCount();
}

int32_t MainWindow::CurrentView() const {
    return pageView_->currentView();
}

void MainWindow::GoToView(int32_t view) {
    // OnViewChanged gets the view the page view reports afterwards, not the one that was asked
    // for.
    pageView_->GoToView(view);
    OnViewChanged(CurrentView());
}

void MainWindow::OnViewChanged(int view) {
    session_.ViewShown(view);
    QComboBox* pages = box(ID_PAGE_BOX);
    // A view outside the page box's entries, -1 included, leaves the box's selection as it was.
    if (view >= 0 && view < pages->count()) {
        const QSignalBlocker blocker(pages);
        pages->setCurrentIndex(view);
    }
    pageStatus_->setText(pageView_->StatusText());
    // The parameter windows follow the page in view (and a new book or set).
    if (paramWindows_) paramWindows_->ShowParamWindow(false);
    // The text pane gets a copy of the composition pointing at the shown view, so it marks that
    // page's text; with no book or no view it is told there is none.
    if (const Document* shown = document(); shown && view >= 0) {
        PageComposition composition = shown->composition;
        composition.ViewIndex = view;
        // Set only while MarkCaretOnPage runs, so a turn caused by the caret keeps the pane's
        // place instead of moving it to the page's text.
        if (followingCaret_) textPane_->textView().KeepPlaceForPageJump();
        textPane_->ShowCurrPage(composition);
    } else {
        textPane_->SetViewFacts(-1, 0);
    }
    RefreshCommands();
}

void MainWindow::OnBox(int id, int index) {
    switch (id) {
        case ID_PAGE_BOX:
            GoToView(index);
            break;
        case ID_ZOOM_BOX:
            // The box index is clamped before it reaches the view.
            pageView_->SetZoomIndex(ClampZoomIndex(index));
            // The state and the box keep the zoom the view took.
            session_.state.zoomIndex = pageView_->zoomIndex();
            box(ID_ZOOM_BOX)->setCurrentIndex(session_.state.zoomIndex);
            break;
        case ID_BOOK_TYPE_BOX: {
            // Choosing a book type typesets under a wait cursor.
            const WaitCursor wait;
            session_.SelectBookType(index);
            break;
        }
        default:
            break;
    }
    RefreshCommands();
}

// ---- Commands --------------------------------------------------------------------------

CommandFacts MainWindow::Facts() {
    // A snapshot of what the enable and check rules need besides the session state: navigation,
    // plain text, and which bars and panes are shown.
    CommandFacts facts;
    facts.navigation = session_.Navigation();
    facts.plainText = session_.plain();
    facts.toolbarVisible = !commands_->mainToolBar()->isHidden();
    facts.statusBarVisible = !statusBar()->isHidden();
    facts.listPaneVisible = !listDock_->isHidden();
    facts.contentsPaneVisible = !contentsDock_->isHidden();
    facts.textPaneVisible = !textDock_->isHidden();
    facts.gridPaneVisible = !gridDock_->isHidden();
    return facts;
}

void MainWindow::RefreshCommands() {
    // Returns early while the window is still being built and after the destructor has cleared
    // commands_.
    if (!commands_ || !gridDock_) return;
    const CommandFacts facts = Facts();
    commands_->Refresh(
        [&](int32_t id) {
            // The plain text command is off whenever plain editing is unavailable, whatever the
            // session says.
            if (id == ID_PLAIN_TEXT && !PlainEditionAvailable()) return false;
            return session_.IsEnabled(id, facts);
        },
        [&](int32_t id) { return IsCommandChecked(id, session_.state, facts); });
}

void MainWindow::RunCommand(int id) {
    // States are refreshed first, so a command that arrives from a key binding rather than through
    // its action is still refused when disabled; an id with no action is not refused here.
    RefreshCommands();
    if (QAction* a = action(id); a && !a->isEnabled()) return;
    // Flips visibility: a hidden widget is shown and a shown one is hidden.
    auto toggle = [](QWidget* widget) { widget->setVisible(widget->isHidden()); };
    // Set only by the three choose-and-open commands; a successful one adds the session's recent
    // path below.
    bool opened = false;
    switch (id) {
        case ID_FILE_NEW:
            session_.NewDocument();
            break;
        case ID_FILE_OPEN:
            opened = session_.ChooseAndOpenText();
            break;
        case ID_OPEN_FOLDER:
            opened = session_.ChooseAndOpenFolder();
            break;
        case ID_OPEN_PROJECT:
            opened = session_.ChooseAndOpenLegacyFile();
            break;
        case ID_FILE_SAVE_AS:
            SaveTextAsCommand();
            break;
        case ID_IMPORT_PARAMS: {
            const WaitCursor wait;
            session_.ImportParams();
            break;
        }
        case ID_EXPORT_PARAMS:
            session_.ExportParams();
            break;
        case ID_LAYOUT_PARAMS:
            paramWindows_->ShowParamWindow(true);
            break;
        case ID_EXPORT_BOOKMARKS:
            ExportContentsCommand(*this, ContentsExportKind::Bookmarks);
            break;
        case ID_EXPORT_CONTENTS:
            ExportContentsCommand(*this, ContentsExportKind::Contents);
            break;
        case ID_FILE_PRINT:
            PrintBookCommand(*this);
            break;
        case ID_FILE_PRINT_SETUP:
            PageSetupCommand(*this);
            break;
        case ID_FILE_PRINT_PREVIEW:
            PrintPreviewCommand(*this);
            break;
        case ID_APP_EXIT:
            close();
            break;
        case ID_VIEW_TOOLBAR:
            toggle(commands_->mainToolBar());
            break;
        case ID_VIEW_STATUS_BAR:
            toggle(statusBar());
            break;
        case ID_VIEW_LIST_PANE:
        case ID_VIEW_CONTENTS_PANE:
        case ID_VIEW_TEXT_PANE:
        case ID_VIEW_GRID_PANE:
            toggle(dock(id));
            break;
        case ID_DOUBLE_PAGE: {
            const WaitCursor wait;
            session_.ToggleDoublePage();
            break;
        }
        case ID_PLAIN_TEXT:
            TogglePlainEdition(*this);
            break;
        case ID_GRID_FONT: {
            bool ok = false;
            // The chosen font applies only to the grid table and is not put into the settings
            // here.
            const QFont font = QFontDialog::getFont(&ok, grid_->font(), this);
            if (ok) grid_->setFont(font);
            break;
        }
        case ID_FIRST_PAGE:
        case ID_PREV_FILE:
        case ID_PREV_PAGE:
        case ID_NEXT_PAGE:
        case ID_NEXT_FILE:
        case ID_LAST_PAGE:
            session_.Navigate(id);
            break;
        case ID_ATTACHED_PARAMS:
            ShowAttachedWindow();
            break;
        case ID_APP_ABOUT:
            ShowAbout();
            break;
        case ID_WEB_SITE:
            QDesktopServices::openUrl(QUrl(QStringLiteral(MOSHU_HOMEPAGE_URL)));
            break;
        case ID_ZOOM_IN:
            pageView_->ZoomIn();
            break;
        case ID_ZOOM_OUT:
            pageView_->ZoomOut();
            break;
        case ID_NEXT_PANE:
        case ID_PREV_PANE:
            FocusNextPane(id == ID_NEXT_PANE);
            break;
        default:
            // Ids from kFirstTheme through kLastTheme choose a theme; any other unknown id does
            // nothing.
            if (id >= kFirstTheme && id <= kLastTheme) ChooseTheme(id);
            break;
    }
    // Only a successful choose-and-open adds a recent file here; OpenPath and OpenText add theirs
    // through AfterOpening.
    if (opened) AddRecentFile(QString::fromStdU16String(session_.RecentPath()));
    // A set imported or reset without a text to typeset shows no new book.
    ParamWindowsFollow();
    RefreshCommands();
}

// ---- Parameter windows -------------------------------------------------------------------

void MainWindow::ShowAttachedWindow() {
    // Built on first use and then kept; later calls only show it again.
    if (!attachedWindow_) {
        attachedWindow_ = new AttachedWindow(session_, *paramDialogs_, this);
        attachedWindow_->setWindowFlag(Qt::Tool);  // beside the book, as 版式參數
        // The parameters' undo and redo, as in the 版式參數 window.
        AddHistoryActions(
            attachedWindow_,
            HistorySteps{[this] { session_.UndoParams(); }, [this] { session_.RedoParams(); },
                         [this] { return session_.CanUndoParams(); },
                         [this] { return session_.CanRedoParams(); }});
    }
    attachedWindow_->ShowBound();
}

void MainWindow::ParamWindowsFollow() {
    // Does nothing until the attached window has been opened once.
    if (attachedWindow_) attachedWindow_->FollowSet();
}

void MainWindow::ShowAbout() {
    // The about box takes its title from the about command's caption and shows the build's version
    // and the version of the Qt it runs on.
    const CommandInfo* about = FindCommand(ID_APP_ABOUT);
    QMessageBox::about(
        this, Q(about->caption),
        QStringLiteral("<p><b>墨枢</b> %1</p><p>仿刻本古籍排版：把古典漢文排成綫裝書的版面，"
                       "逐頁閱讀、打印、導出。</p><p>以 Qt %2 構建。</p>")
            .arg(QStringLiteral(MOSHU_VERSION), QString::fromLatin1(qVersion())));
}

void MainWindow::FocusNextPane(bool forward) {
    // The cycle is the page view first, then each dock that is not hidden, in the order list,
    // contents, grid, text.
    QList<QWidget*> panes{pageView_};
    for (QDockWidget* d : {listDock_, contentsDock_, gridDock_, textDock_})
        if (!d->isHidden()) panes << d->widget();
    QWidget* focused = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < panes.size(); ++i)
        if (focused && (panes[i] == focused || panes[i]->isAncestorOf(focused))) at = i;
    const qsizetype count = panes.size();
    // Stepping back adds count-1 instead of subtracting 1, which keeps the result non-negative:
    // with three panes and the focus in the first, back gives (0+2)%3 = 2, the last pane, and
    // forward from the last gives 0.
    const qsizetype next = at < 0 ? 0 : (at + (forward ? 1 : count - 1)) % count;
    QWidget* target = panes[next];
    // A pane in a tabbed dock is raised so that its tab comes to the front before it takes the
    // focus.
    if (auto* d = qobject_cast<QDockWidget*>(target->parentWidget())) d->raise();
    target->setFocus(Qt::OtherFocusReason);
}

void MainWindow::RunWindowKey(int keyAction, int command) {
    // keyAction is a WindowKey passed as int; command is used only by WindowKey::Command.
    switch (static_cast<WindowKey>(keyAction)) {
        case WindowKey::Copy:
            textPane()->copy();
            break;
        case WindowKey::Cut:
            textPane()->cut();
            break;
        case WindowKey::Paste:
            // Paste is tried only when the editor can paste.
            if (textPane()->canPaste()) textPane()->paste();
            break;
        case WindowKey::Find:
        case WindowKey::Replace:
            // Find and Replace first make sure the text pane's dock is shown and in front.
            textDock_->show();
            textDock_->raise();
            textPane_->OpenFind(static_cast<WindowKey>(keyAction) == WindowKey::Replace);
            break;
        case WindowKey::SaveText:
            SaveTextCommand();
            break;
        case WindowKey::TypesetAgain:
            // Typesetting again from a key does not keep the pane's place, unlike the pane's own
            // typeset command.
            TypesetFromPane(false);
            break;
        case WindowKey::Command:
            RunCommand(command);
            break;
        // Swallow does nothing, but the filter still reports the key as handled, so it goes no
        // further.
        case WindowKey::Swallow:
            break;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    // The filter sees every object's events: non-widgets pass on, and because isAncestorOf stops
    // at top-level windows, widgets in another window, a floating dock among them, keep their
    // keys.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys meant for this window; a dialog of its own handles its keys itself.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is dropped so that a key on the keypad matches the same binding as on
    // the main keys, for instance Ctrl with keypad plus as Ctrl++.
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    // Accelerators are tried before window keys and the first match wins, so an accelerator takes
    // a key that both tables bind.
    for (const auto& bindings : {Accelerators(), WindowKeys()}) {
        for (const KeyBinding& binding : bindings) {
            // Each binding's key text is parsed in portable form on every key press and compared
            // with the whole pressed combination.
            const QKeySequence keys = QKeySequence::fromString(
                QString::fromUtf8(binding.keys.data(), binding.keys.size()),
                QKeySequence::PortableText);
            if (keys != pressed) continue;
            RunWindowKey(static_cast<int>(binding.action), binding.command);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // If the session does not allow closing, the window stays open and nothing below runs.
    if (!session_.BeforeClosing()) {
        event->ignore();
        return;
    }
    // A clean close: what was not saved was given up on purpose.
    textPane_->ForgetRecovery();
    // Settings are written only by a window that loaded them, so one built without them leaves the
    // stored settings untouched.
    if (settingsLoaded_) SaveSettings();
    const QSignalBlocker blocker(box(ID_PAGE_BOX));
    box(ID_PAGE_BOX)->clear();
    event->accept();
}

// ---- Text pane -------------------------------------------------------------------------

QPlainTextEdit* MainWindow::textPane() const {
    return textPane_->editor();
}

void MainWindow::ConnectTextPane() {
    // The session works on the pane's text view; the destructor detaches it again.
    session_.AttachTextView(&textPane_->textView());
    // The pane's toolbar commands, its request for the caret's page, its live preview timer and
    // its messages all come back to this window.
    connect(textPane_, &TextPane::commandRequested, this, &MainWindow::OnTextPaneCommand);
    connect(textPane_, &TextPane::currentPageRequested, this, &MainWindow::GoToCaretPage);
    connect(textPane_, &TextPane::previewDue, this, &MainWindow::OnPreviewDue);
    connect(textPane_, &TextPane::told, this, &MainWindow::Tell);
    // Text and page, both ways: a double-click on a character of a page selects it in the text;
    // the caret moved by the user outlines its character on the page, turning to its view.
    connect(pageView_, &PageViewWidget::sourceDoubleClicked, this, [this](qint64 offset) {
        textPane_->SelectSource(offset);
        MarkCaretOnPage(offset);
    });
    connect(textPane_, &TextPane::caretMoved, this, [this](qint64 offset) {
        if (textPane_->editor()->hasFocus()) MarkCaretOnPage(offset);  // else: following the view
    });
}

void MainWindow::MarkCaretOnPage(qint64 offset) {
    // The pane keeps its place through the turn of the view; the cursor is put back whole so
    // that a selection made upward keeps its direction, and the scroll to the pixel.
    QPlainTextEdit* editor = textPane_->editor();
    const QTextCursor cursor = editor->textCursor();
    const int scroll = editor->verticalScrollBar()->value();
    // followingCaret_ is true only around MarkSource, so OnViewChanged, reached if the mark turns
    // the view, asks the pane to keep its place.
    followingCaret_ = true;
    pageView_->MarkSource(offset);
    followingCaret_ = false;
    // Put back only when the turn changed it, with the editor's signals blocked so that restoring
    // the cursor does not report a caret move.
    if (editor->textCursor() != cursor) {
        const QSignalBlocker blocker(editor);
        editor->setTextCursor(cursor);
    }
    // The scroll is restored in every case, to the value read before the turn.
    editor->verticalScrollBar()->setValue(scroll);
}

void MainWindow::OnTextPaneCommand(int id) {
    switch (id) {
        case ID_TEXT_PANE_OPEN:
            // Open goes through RunCommand, so its enabled check and the recent list apply just as
            // for the menu command.
            RunCommand(ID_FILE_OPEN);
            break;
        case ID_TEXT_PANE_SAVE:
            SaveTextCommand();
            break;
        case ID_TEXT_PANE_TYPESET:
            TypesetFromPane(true);
            break;
        case ID_TEXT_PANE_PREV_VIEW:
        case ID_TEXT_PANE_NEXT_VIEW:
            // TextPaneStepView may give no view, and then the page stays.
            if (const auto view = TextPaneStepView(id, CurrentView(), ViewCount())) GoToView(*view);
            break;
        case ID_TEXT_PANE_FONT:
            EditTextPaneFont();
            break;
        default:
            break;
    }
    // The pane's toolbar is refreshed after every pane command, handled or not.
    textPane_->RefreshToolbar();
}

bool MainWindow::SaveTextCommand() {
    if (!document()) return false;
    // A text never saved has no base path and goes through save as.
    if (session_.state.basePath.empty()) return SaveTextAsCommand();
    const bool saved = session_.SaveText();
    if (saved) {
        // The new name after a save as; the file holds what the recovery file kept.
        textPane_->ForgetRecovery();
        // The recovery file is bound again to the saved text, named by the base path with .txt.
        textPane_->SetRecoveryText(session_.state.basePath + u".txt", RecoveryFolder());
    }
    textPane_->RefreshToolbar();
    RefreshCommands();
    return saved;
}

bool MainWindow::SaveTextAsCommand() {
    // A save as that fails or is cancelled changes nothing here.
    if (!session_.SaveTextAs()) return false;
    textPane_->ForgetRecovery();
    textPane_->SetRecoveryText(session_.state.basePath + u".txt", RecoveryFolder());
    setWindowTitle(QString::fromStdU16String(session_.state.title) + QStringLiteral(" - ") +
                   kProductName);
    AddRecentFile(QString::fromStdU16String(session_.state.basePath + u".txt"));
    textPane_->RefreshToolbar();
    return true;
}

void MainWindow::TypesetFromPane(bool keepPlace) {
    if (!document()) return;
    const WaitCursor wait;
    // The pane keeps the first visible text line; a wrapped line scrolled half way is kept
    // to the pixel row here.
    const TextPane::Place place = textPane_->SavePlace();
    // paneRun_ is true only during the run, so the ShowDocument it causes leaves the focus in the
    // text pane.
    paneRun_ = true;
    session_.TypesetFromPane(keepPlace);
    paneRun_ = false;
    // The key's run passes false, and the saved place is then not restored.
    if (keepPlace) textPane_->RestorePlace(place);
    textPane_->RefreshToolbar();
}

void MainWindow::OnPreviewDue() {
    // Nothing is typeset while live preview is off, and nothing when the session has no job to
    // give.
    if (!textPane_->livePreview()) return;
    std::optional<PreviewJob> job = session_.PreparePreview();
    if (!job) return;
    // Typing goes on while the worker typesets a copy of the text.
    if (!previewer_) {
        // The worker is made on the first due preview and kept until the destructor resets it; its
        // callback only posts OnPreviewReady, queued, so the result is taken in this window's
        // event loop whichever thread calls it.
        previewer_ = std::make_unique<PreviewTypesetter>([this] {
            QMetaObject::invokeMethod(this, &MainWindow::OnPreviewReady, Qt::QueuedConnection);
        });
    }
    previewer_->Submit(std::move(*job));
    textPane_->RefreshToolbar();
}

void MainWindow::OnPreviewReady() {
    // A posted call may find the worker gone or its result already taken, and then it returns.
    if (!previewer_) return;
    std::optional<PreviewResult> result = previewer_->TakeResult();
    if (!result) return;
    // Showing must not move the user: caret, selection, scroll and focus come back exactly.
    const TextPane::Place place = textPane_->SavePlace();
    // QPointer goes null if the focused widget is deleted while the preview is shown, so the focus
    // is given back only to a widget that still exists.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    paneRun_ = true;
    const bool shown = session_.ShowPreview(std::move(*result));
    paneRun_ = false;
    // A preview the session did not show leaves place, focus and toolbar as they are.
    if (!shown) return;
    textPane_->RestorePlace(place);
    if (focused && focused != QApplication::focusWidget()) focused->setFocus();
    textPane_->RefreshToolbar();
    RefreshCommands();
}

void MainWindow::EditTextPaneFont() {
    QtParamDialogs qtDialogs(this);
    // textFontDialogs_, when set, replaces the Qt dialogs for this one edit; the local Qt dialogs
    // live only for this call.
    ParamDialogs& dialogs = textFontDialogs_ ? *textFontDialogs_ : qtDialogs;
    TRichEditFont font = textPane_->CurrentFont();
    // A cancelled dialog changes nothing.
    if (!dialogs.EditTextPaneFont(font)) return;
    textPane_->ApplyFont(font);
    // The font is also written into the session's kept settings.
    StorePaneFont(font, session_.keptSettings().textPane);
}

void MainWindow::GoToCaretPage() {
    const Document* shown = document();
    if (!shown) return;
    PageComposition composition = shown->composition;
    // The composition is copied with the current view as its view index before the text view looks
    // up the caret's page; if no page is found the view stays where it is.
    composition.ViewIndex = CurrentView();
    if (const auto view = textPane_->textView().CurrentPageView(composition)) GoToView(*view);
}

bool MainWindow::OfferRecovery() {
    const std::u16string folder = RecoveryFolder();
    // No recovery folder or no recovery file means there is nothing to offer.
    if (folder.empty()) return false;
    const std::vector<RecoveryEntry> entries = ListRecoveryFiles(folder, 1);
    if (entries.empty()) return false;
    // Only the first listed recovery file is offered.
    const RecoveryEntry& entry = entries.front();
    // The save time is stored as seconds since the epoch and shown in local time.
    const QString when = QDateTime::fromSecsSinceEpoch(entry.savedAt)
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const std::u16string question =
        (QStringLiteral("上次未正常結束，以下文本有未保存的修改（%1）：\n%2\n是否恢復？")
             .arg(when, QString::fromStdU16String(entry.textPath)))
            .toStdU16String();
    // Cancel keeps the file for the next start, No deletes it, and Yes goes on to recover.
    switch (dialogs_.Ask(question)) {
        case Answer::Cancel:
            return false;  // asked again at the next start
        case Answer::No:
            RemoveRecoveryFile(folder, entry.textPath);
            return false;
        case Answer::Yes:
            break;
    }
    const std::optional<RecoveryText> recovered = ReadRecoveryFile(entry.file);
    if (!recovered || !OpenText(QString::fromStdU16String(recovered->textPath))) {
        // The file stays: nothing of it is lost by a text that cannot be opened now.
        Tell(QStringLiteral("恢復失敗：") + QString::fromStdU16String(entry.textPath));
        return false;
    }
    // One undoable step over the opened text, so that undo gives back the file's version.
    TextEditorPort& editor = textPane_->port();
    // The whole text, from 0 to its length, is replaced by the recovered text in one edit, and the
    // selection then goes to the start.
    editor.Replace({0, editor.Length()}, recovered->text);
    editor.SetSelection({0, 0});
    session_.HandOverTextEdits();
    textPane_->RefreshToolbar();
    // True only when the recovered text was opened and put in place.
    return true;
}

}  // namespace moshu
