/*
 * Turns the shell's UserDialogs requests into Qt message boxes and file choosers over parent_. The
 * message boxes get Chinese button captions. File filters in the bar-separated form are cut to
 * their first part. Chosen paths come back with native separators, or as nullopt when nothing was
 * chosen.
 */
#include "gui/qt_user_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace moshu {

QString QtNameFilter(const std::u16string& filter) {
    const QString text = QString::fromStdU16String(filter);
    const qsizetype bar = text.indexOf(u'|');
    // Only the text before the first bar is kept; a filter without a bar passes unchanged.
    return bar < 0 ? text : text.left(bar);
}

Answer QtUserDialogs::Ask(const std::u16string& question) {
    // The buttons in the window's language: Qt's own captions would be English without its
    // translations installed.
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    QString::fromStdU16String(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    // Yes is the default button, so Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    const int button = box.exec();
    if (button == QMessageBox::Yes) return Answer::Yes;
    if (button == QMessageBox::No) return Answer::No;
    // Any other result, such as closing the box, counts as Cancel.
    return Answer::Cancel;
}

void TellUser(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("確定"));
    box.exec();
}

void QtUserDialogs::Tell(const std::u16string& message) {
    TellUser(parent_, QString::fromStdU16String(message));
}

std::optional<std::u16string> QtUserDialogs::ChooseFile(const FileChoice& choice) {
    const QString folder = QString::fromStdU16String(choice.folder);
    const QString filter = QtNameFilter(choice.filter);
    QString path;
    switch (choice.kind) {
        case FileChoice::Kind::Open:
            path = QFileDialog::getOpenFileName(parent_, {}, folder, filter);
            break;
        case FileChoice::Kind::Save: {
            // Save uses a dialog object of its own to set a default suffix and a proposed name.
            QFileDialog dialog(parent_, {}, folder, filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(QString::fromStdU16String(choice.defaultExtension));
            dialog.selectFile(QString::fromStdU16String(choice.proposedName));
            // An accepted dialog with no selected file leaves path empty.
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                path = dialog.selectedFiles().front();
            break;
        }
        case FileChoice::Kind::Folder:
            path = QFileDialog::getExistingDirectory(parent_, {}, folder);
            break;
    }
    // Every kind ends here: an empty path, from a cancel or no selection, gives nullopt.
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path).toStdU16String();
}

}  // namespace moshu
