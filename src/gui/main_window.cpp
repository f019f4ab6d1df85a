#include "gui/main_window.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QStatusBar>

#include "gui/page_view_widget.h"

namespace moshu {

namespace {

const QString kProductName = QStringLiteral("墨枢");
const QString kTextFilter = QStringLiteral("預處理文本文件(*.txt)");
const QString kTextReadError = QStringLiteral("打开预处理文本文件出错！");

}  // namespace

MainWindow::MainWindow(QWidget* parent, const std::string& fontConfig) : QMainWindow(parent) {
    setWindowTitle(kProductName);
    pageView_ = new PageViewWidget(this, fontConfig);
    setCentralWidget(pageView_);
    CreateActions();
    CreateMenus();
    CreateStatusBar();
    resize(1200, 800);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateActions() {
    openTextAction_ = new QAction(QStringLiteral("打開預處理文本"), this);
    openTextAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(openTextAction_, &QAction::triggered, this, &MainWindow::ChooseAndOpenText);
    exitAction_ = new QAction(QStringLiteral("退出(&X)"), this);
    connect(exitAction_, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->setAccessibleName(file->title());
    file->addAction(openTextAction_);
    file->addSeparator();
    file->addAction(exitAction_);
}

void MainWindow::CreateStatusBar() {
    pageStatus_ = new QLabel(this);
    pageStatus_->setAccessibleName(QStringLiteral("頁面狀態"));
    statusBar()->addWidget(pageStatus_, 1);
    connect(pageView_, &PageViewWidget::statusTextChanged, pageStatus_, &QLabel::setText);
}

void MainWindow::ChooseAndOpenText() {
    const QString path =
        QFileDialog::getOpenFileName(this, openTextAction_->text(), lastFolder_, kTextFilter);
    if (!path.isEmpty()) OpenText(path);
}

bool MainWindow::OpenPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir()) return OpenText(path);
    // Until folders open as projects, the folder's first text in name order stands for it.
    const QStringList texts =
        QDir(path).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
    if (texts.isEmpty()) {
        Tell(kTextReadError + QStringLiteral("\n") + path);
        return false;
    }
    return OpenText(QDir(path).filePath(texts.front()));
}

bool MainWindow::OpenText(const QString& path) {
    auto document = std::make_shared<Document>();
    DocumentOptions options;  // a freshly opened text starts in single-page display
    std::u16string error;
    if (!document->Open(QFileInfo(path).absoluteFilePath().toStdU16String(), options, error)) {
        Tell(QString::fromStdU16String(error));
        return false;
    }
    lastFolder_ = QFileInfo(path).absolutePath();
    document_ = std::move(document);
    pageView_->SetBook(document_);
    pageView_->setFocus();  // the arrow keys page through the new book at once
    setWindowTitle(QString::fromStdU16String(document_->title()) + QStringLiteral(" - ") +
                   kProductName);
    return true;
}

const Document* MainWindow::document() const {
    return pageView_->book().get();
}

std::shared_ptr<const Document> MainWindow::book() const {
    return pageView_->book();
}

QPrinter& MainWindow::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void MainWindow::Tell(const QString& message) {
    if (tell_) {
        tell_(message);
        return;
    }
    QMessageBox::warning(this, kProductName, message);
}

}  // namespace moshu
