// The 確定 and 取消 buttons of the attached-entry dialogs, named for assistive tools.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace moshu {

// The box is parented to the dialog, which therefore owns it; it is given the same captions and
// object names "1" and "2" as the shared helper.
inline QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("確定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    // This runs after the captions are renamed, so the accessible names read 確定 and 取消.
    for (QAbstractButton* button : buttons->buttons())
        button->setAccessibleName(button->text());
    // The connection goes through the virtual accept, so a dialog that overrides accept gets its
    // own check on OK.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace moshu
