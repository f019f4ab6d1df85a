#include "gui/qt_user_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace moshu {

QString QtNameFilter(const std::u16string& filter) {
    const QString text = QString::fromStdU16String(filter);
    const qsizetype bar = text.indexOf(u'|');
    return bar < 0 ? text : text.left(bar);
}

Answer QtUserDialogs::Ask(const std::u16string& question) {
    const auto button = QMessageBox::question(
        parent_, QApplication::applicationDisplayName(), QString::fromStdU16String(question),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (button == QMessageBox::Yes) return Answer::Yes;
    if (button == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

void QtUserDialogs::Tell(const std::u16string& message) {
    QMessageBox::information(parent_, QApplication::applicationDisplayName(),
                             QString::fromStdU16String(message));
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
            QFileDialog dialog(parent_, {}, folder, filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(QString::fromStdU16String(choice.defaultExtension));
            dialog.selectFile(QString::fromStdU16String(choice.proposedName));
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                path = dialog.selectedFiles().front();
            break;
        }
        case FileChoice::Kind::Folder:
            path = QFileDialog::getExistingDirectory(parent_, {}, folder);
            break;
    }
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path).toStdU16String();
}

}  // namespace moshu
