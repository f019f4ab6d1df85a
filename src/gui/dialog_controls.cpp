/*
 * Implements the shared controls. NumberField keeps in shown_ the last text that the model showed
 * or accepted, so finishing an unchanged field makes no call, and a refused text stays selected
 * with the model's message. The swatch paints its colour as an icon, and the free helpers clear
 * default buttons, build the 確定/取消 box and list the installed faces.
 */
#include "gui/dialog_controls.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

namespace moshu {

NumberField::NumberField(std::function<std::u16string(std::u16string_view)> take, QWidget* parent)
    : QLineEdit(parent), take_(std::move(take)) {
    connect(this, &QLineEdit::editingFinished, this, &NumberField::Finish);
}

// Recording shown_ here is what keeps Finish from sending the model's own text back to it; setText
// is skipped when the text is equal, so the cursor and selection stay put.
void NumberField::Show(const std::u16string& text) {
    shown_ = Q(text);
    if (this->text() != shown_) setText(shown_);
}

// Both "unchanged" and "taken" return empty, so the caller only has to check for a message.
std::u16string NumberField::TakeTyped(const std::u16string& modelText) {
    const std::u16string typed = text().toStdU16String();
    if (typed == modelText) return {};
    std::u16string error = take_(typed);
    if (!error.empty()) {
        selectAll();
        setFocus();
    }
    return error;
}

// editingFinished fires on Return and on leaving the field. On refusal shown_ is left unchanged,
// so the next finish tries the same text again.
void NumberField::Finish() {
    if (text() == shown_) return;
    const std::u16string error = take_(text().toStdU16String());
    if (error.empty()) {
        shown_ = text();
        return;
    }
    // The tooltip sits at the field's bottom-left corner, mapped to screen coordinates; the
    // accessible description carries the same message for screen readers.
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), Q(error), this);
    setAccessibleDescription(Q(error));
    selectAll();
    setFocus();
}

ColourSwatch::ColourSwatch(QWidget* parent) : QPushButton(parent) {
    setFixedSize(48, 22);
    setAutoDefault(false);  // Return in a field beside it must not open the colour chooser
}

void ColourSwatch::SetColour(uint32_t colour) {
    QPixmap pixmap(36, 14);
    pixmap.fill(ColorFromBgr(colour));
    QPainter painter(&pixmap);
    painter.setPen(palette().color(QPalette::WindowText));
    // The frame is shrunk by one pixel so that its right and bottom edges fall inside the 36×14
    // pixmap instead of at x=36 and y=14, which lie outside it.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(pixmap));
    setIconSize(pixmap.size());
    setToolTip(ColorFromBgr(colour).name());
}

// Both flags are cleared because an auto-default button becomes the default while it has the
// focus.
void WithoutDefaultButton(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("確定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    for (QAbstractButton* button : buttons->buttons())
        button->setAccessibleName(button->text());
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QStringList InstalledFaces() {
    QStringList faces = QFontDatabase::families();
    faces.sort(Qt::CaseInsensitive);
    faces.removeDuplicates();
    return faces;
}

}  // namespace moshu
