#include "gui/desktop_app.h"

#include <QApplication>
#include <QUrl>

#include "gui/main_window.h"

namespace moshu {

int RunDesktopApp(int argc, char** argv) {
    QApplication app(argc, argv);
    // Where the toolkit keeps the theme, the recent files and the window layout.
    QApplication::setOrganizationName(QStringLiteral("moshu"));
    QApplication::setApplicationName(QStringLiteral("moshu"));
    QApplication::setApplicationDisplayName(QStringLiteral("墨枢"));
    MainWindow window;
    const QStringList arguments = QApplication::arguments();
    window.showMaximized();
    // What a crash left unsaved comes first; a restored text stands in for the argument.
    if (!window.OfferRecovery() && arguments.size() > 1) {
        // A file manager may hand over a URL (a desktop entry's %U) instead of a path.
        const QUrl url(arguments.at(1));
        window.OpenPath(url.isLocalFile() ? url.toLocalFile() : arguments.at(1));
    }
    return app.exec();
}

}  // namespace moshu
