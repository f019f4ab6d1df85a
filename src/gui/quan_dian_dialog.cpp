/*
 * Builds a dialog over a QuanDianDialogModel. It has a list of symbols with an append button, and
 * a grid of kRowCount rows, each with a text field, two shift fields, a font button and a remove
 * button. Each action goes to the model, and ShowModel then rewrites every row from it, filling,
 * showing and enabling widgets as the model says. accept re-reads the typed shifts of the rows
 * that have a character and keeps the dialog open at the first error.
 */
#include "gui/quan_dian_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialog_controls.h"

namespace moshu {

namespace {
using M = QuanDianDialogModel;
}  // namespace

QuanDianDialog::QuanDianDialog(const TQuanDianPara& entry, ParamDialogs& dialogs, QWidget* parent)
    : QDialog(parent), model_(entry, dialogs), dialogs_(dialogs) {
    setWindowTitle(Q(M::kCaption));
    setAccessibleName(Q(M::kCaption));
    setObjectName(QString::number(M::kTemplateId));

    symbols_ = Named(new QListWidget(this), M::kSymbolCaption, M::kSymbolList);
    for (std::u16string_view symbol : M::kSymbols)
        symbols_->addItem(Q(symbol));
    QFont big = symbols_->font();
    // Symbols are drawn at one and a half times the list's font size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    symbols_->setFont(big);
    // Fixed to three advances of ◎, the sample glyph.
    symbols_->setFixedWidth(symbols_->fontMetrics().horizontalAdvance(QStringLiteral("◎")) * 3);
    // Tall enough for the five symbols and no more.
    symbols_->setFixedHeight(symbols_->sizeHintForRow(0) * symbols_->count() +
                             2 * symbols_->frameWidth() + 4);
    connect(symbols_, &QListWidget::currentRowChanged, this,
            [this](int row) { model_.SelectSymbol(row); });
    auto* append =
        Named(new QPushButton(Q(M::kAppendCaption), this), M::kAppendCaption, M::kAppendButton);
    // Not auto-default, so Enter in a field goes to OK and not to this button.
    append->setAutoDefault(false);
    append->setFixedWidth(append->fontMetrics().horizontalAdvance(QStringLiteral("->")) + 24);
    connect(append, &QPushButton::clicked, this, [this] {
        model_.Append();
        ShowModel();
    });
    auto* symbolColumn = new QVBoxLayout;
    symbolColumn->addWidget(new QLabel(Q(M::kSymbolCaption), this));
    symbolColumn->addWidget(symbols_);
    auto* appendColumn = new QVBoxLayout;
    appendColumn->addStretch();
    appendColumn->addWidget(append);
    appendColumn->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Q(M::kXMoveCaption), this), 0, 1);
    grid->addWidget(new QLabel(Q(M::kYMoveCaption), this), 0, 2);
    // r is captured by value in each handler, so every row's handlers address their own row.
    for (int32_t r = 0; r < M::kRowCount; ++r) {
        const M::RowIds& ids = M::kRows[r];
        Row& row = rows_[r];
        row.text = Named(new QLineEdit(this), u"", ids.text);
        // The row's mark has no caption of its own: assistive tools read its row.
        row.text->setAccessibleName(QStringLiteral("符號 %1").arg(r + 1));
        row.text->setMaximumWidth(row.text->fontMetrics().horizontalAdvance(QStringLiteral("◎◎◎")));
        connect(row.text, &QLineEdit::textEdited, this,
                [this, r](const QString& text) { model_.SetCharText(r, text.toStdU16String()); });
        const int32_t shiftIds[2] = {ids.xMove, ids.yMove};
        for (int32_t f = 0; f < 2; ++f) {
            row.shifts[f] = Named(
                new NumberField(
                    [this, r, f](std::u16string_view text) { return model_.TakeShift(r, f, text); },
                    this),
                M::kShiftFields[f].caption, shiftIds[f]);
            row.shifts[f]->setMaximumWidth(80);
        }
        row.font = Named(new QPushButton(Q(M::kFontCaption), this), M::kFontCaption, ids.font);
        row.remove =
            Named(new QPushButton(Q(M::kRemoveCaption), this), M::kRemoveCaption, ids.remove);
        for (QPushButton* button : {row.font, row.remove})
            button->setAutoDefault(false);
        row.remove->setFixedWidth(
            row.remove->fontMetrics().horizontalAdvance(Q(M::kRemoveCaption)) + 24);
        connect(row.font, &QPushButton::clicked, this, [this, r] {
            model_.EditFont(r);
            ShowModel();
        });
        connect(row.remove, &QPushButton::clicked, this, [this, r] {
            model_.Remove(r);
            ShowModel();
        });
        grid->addWidget(row.text, r + 1, 0);
        grid->addWidget(row.shifts[0], r + 1, 1);
        grid->addWidget(row.shifts[1], r + 1, 2);
        grid->addWidget(row.font, r + 1, 3);
        grid->addWidget(row.remove, r + 1, 4);
    }
    // The stretch goes in the row below the last, so the rows stay packed at the top.
    grid->setRowStretch(M::kRowCount + 1, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(symbolColumn);
    body->addLayout(appendColumn);
    body->addLayout(grid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(OkCancelButtons(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowModel();
}

void QuanDianDialog::ShowModel() {
    for (int32_t r = 0; r < M::kRowCount; ++r) {
        Row& row = rows_[r];
        const bool shown = model_.rowShown(r);
        const bool editable = model_.hasCharacter(r);
        const QString text = Q(model_.CharText(r));
        // The text is set only when it differs, and with signals blocked, so the text and cursor
        // of a field being edited are left alone.
        if (row.text->text() != text) {
            const QSignalBlocker blocker(row.text);
            row.text->setText(text);
        }
        for (int32_t f = 0; f < 2; ++f)
            row.shifts[f]->Show(model_.ShiftText(r, f));
        // The text, the shifts and the font button follow rowShown and hasCharacter; the remove
        // button follows removeShown alone.
        for (QWidget* w : {static_cast<QWidget*>(row.text), static_cast<QWidget*>(row.shifts[0]),
                           static_cast<QWidget*>(row.shifts[1]), static_cast<QWidget*>(row.font)}) {
            w->setVisible(shown);
            w->setEnabled(editable);
        }
        row.remove->setVisible(model_.removeShown(r));
    }
}

void QuanDianDialog::accept() {
    for (int32_t r = 0; r < M::kRowCount; ++r) {
        for (int32_t f = 0; f < 2; ++f) {
            NumberField* field = rows_[r].shifts[f];
            // Rows without a character are skipped; their fields are disabled.
            if (!model_.hasCharacter(r)) continue;
            // TakeTyped is given the model's current text. A non-empty return is an error message:
            // it is shown, and the dialog stays open at the first one.
            if (const std::u16string error = field->TakeTyped(model_.ShiftText(r, f));
                !error.empty()) {
                dialogs_.Tell(error);
                return;
            }
        }
    }
    QDialog::accept();
}

}  // namespace moshu
