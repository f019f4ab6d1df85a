/*
 * Builds the find and find-and-replace dialog and routes its buttons. Find next and replace call
 * the editor functions directly, with the direction taken from the 向下 radio button. Replace all
 * goes through the injected callback, and any search that finds nothing is reported through tell_.
 * SetReplacing shows or hides the replace field, its label and the two replace buttons, and
 * retitles the window. The constructor calls it with false, so the dialog starts in find-only
 * mode.
 */
#include "gui/find_replace_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "textpane/find_replace.h"

namespace moshu {

namespace {
// %1 receives the text as typed in the find field.
const QString kNotFound = QStringLiteral("找不到“%1”");
}

FindReplaceDialog::FindReplaceDialog(
    QWidget* parent, TextEditorPort& editor,
    std::function<int64_t(std::u16string_view, std::u16string_view)> replaceAll,
    std::function<void(const QString&)> tell)
    : QDialog(parent), editor_(editor), replaceAll_(std::move(replaceAll)), tell_(std::move(tell)) {
    // Being modeless lets the user keep working in the editor between searches.
    setModal(false);
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QVBoxLayout;
    auto* form = new QFormLayout;
    what_ = new QLineEdit(this);
    what_->setAccessibleName(QStringLiteral("查找內容"));
    with_ = new QLineEdit(this);
    with_->setAccessibleName(QStringLiteral("替換為"));
    form->addRow(QStringLiteral("查找內容："), what_);
    form->addRow(QStringLiteral("替換為："), with_);
    fields->addLayout(form);
    auto* direction = new QHBoxLayout;
    up_ = new QRadioButton(QStringLiteral("向上"), this);
    down_ = new QRadioButton(QStringLiteral("向下"), this);
    // Searching starts downward; the up button is only read indirectly, as "down not checked".
    down_->setChecked(true);
    for (QRadioButton* b : {up_, down_})
        b->setAccessibleName(b->text());
    direction->addWidget(new QLabel(QStringLiteral("方向："), this));
    direction->addWidget(up_);
    direction->addWidget(down_);
    direction->addStretch();
    fields->addLayout(direction);
    layout->addLayout(fields);

    auto* buttons = new QVBoxLayout;
    auto* next = new QPushButton(QStringLiteral("查找下一個"), this);
    // As the default button, find next is what Return presses from either field.
    next->setDefault(true);
    replace_ = new QPushButton(QStringLiteral("替換"), this);
    replaceAll_button_ = new QPushButton(QStringLiteral("全部替換"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {next, replace_, replaceAll_button_, cancel}) {
        b->setAccessibleName(b->text());
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, &FindReplaceDialog::FindNextClicked);
    connect(replace_, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceClicked);
    connect(replaceAll_button_, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceAllClicked);
    // Cancel only hides the dialog, so the object and its typed texts stay for the next time it is
    // shown.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    SetReplacing(false);
}

void FindReplaceDialog::SetReplacing(bool replacing) {
    replacing_ = replacing;
    setWindowTitle(replacing ? QStringLiteral("替換") : QStringLiteral("查找"));
    with_->setVisible(replacing);
    // The label is looked up through the form because it was created inside addRow and no pointer
    // to it is kept.
    if (auto* form = findChild<QFormLayout*>()) {
        if (QWidget* label = form->labelForField(with_)) label->setVisible(replacing);
    }
    replace_->setVisible(replacing);
    replaceAll_button_->setVisible(replacing);
    // Without resizing, the dialog would keep the space left by the hidden row and buttons, or
    // clip them when they are shown again.
    adjustSize();
}

void FindReplaceDialog::FindNextClicked() {
    const std::u16string what = what_->text().toStdU16String();
    // An empty search does nothing and says nothing.
    if (what.empty()) return;
    if (!FindNext(editor_, what, down_->isChecked())) tell_(kNotFound.arg(what_->text()));
}

void FindReplaceDialog::ReplaceClicked() {
    const std::u16string what = what_->text().toStdU16String();
    if (what.empty()) return;
    if (!ReplaceNext(editor_, what, with_->text().toStdU16String(), down_->isChecked()))
        tell_(kNotFound.arg(what_->text()));
}

void FindReplaceDialog::ReplaceAllClicked() {
    const std::u16string what = what_->text().toStdU16String();
    if (what.empty()) return;
    // Only a count of zero reports "not found"; any positive count passes silently.
    if (replaceAll_(what, with_->text().toStdU16String()) == 0) tell_(kNotFound.arg(what_->text()));
}

}  // namespace moshu
