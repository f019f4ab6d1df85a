// The main window: the page view in the middle, a file menu to open a text, the page status
// text in the status bar. Toolbars, panes, the command table and the settings join it later;
// each part is made by one function below so that the window grows part by part.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "gui/book_printing.h"
#include "shell/document.h"

class QAction;
class QPrinter;
class QLabel;

namespace moshu {

class PageViewWidget;

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // `fontConfig`: a fontconfig file replacing the system's for the drawing (tests).
    explicit MainWindow(QWidget* parent = nullptr, const std::string& fontConfig = {});
    ~MainWindow() override;

    // Opens a text, or the first text of a folder (a stand-in until folders open as
    // projects). False, after telling the user, when nothing could be opened.
    bool OpenPath(const QString& path);
    bool OpenText(const QString& path);

    PageViewWidget* pageView() const { return pageView_; }
    // The book on screen (the page view's: switching the display typesets it anew); null
    // when no text is open.
    const Document* document() const;
    std::shared_ptr<const Document> book() const;
    // The page-setup values kept between runs (the settings store them).
    PrintSetup& printSetup() { return printSetup_; }
    // The application's printer: page setup chooses it, printing uses it.
    QPrinter& printer();
    // Tells the user (a message box unless a test replaced it).
    void Tell(const QString& message);
    // How messages reach the user: a message box unless a test replaces it.
    void SetMessageSink(std::function<void(const QString&)> sink) { tell_ = std::move(sink); }

  private:
    void CreateActions();
    void CreateMenus();
    void CreateStatusBar();
    void ChooseAndOpenText();

    PageViewWidget* pageView_ = nullptr;
    QLabel* pageStatus_ = nullptr;
    QAction* openTextAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    std::shared_ptr<const Document> document_;
    PrintSetup printSetup_;
    std::unique_ptr<QPrinter> printer_;
    QString lastFolder_;
    std::function<void(const QString&)> tell_;
};

}  // namespace moshu
