// The switch is the session's: it keeps the flag and typesets again at the view shown.
#include "gui/plain_edition.h"

#include <QApplication>

#include "gui/main_window.h"

namespace moshu {

bool PlainEditionAvailable() {
    return true;
}

void TogglePlainEdition(MainWindow& window) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window.session().TogglePlainEdition();
    QApplication::restoreOverrideCursor();
}

}  // namespace moshu
