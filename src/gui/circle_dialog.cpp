/*
 * Builds a modal dialog over a CircleDialogModel: a type list, a line-width number field, a colour
 * swatch with a choose button, and a text-font check box beside a font button. Every control hands
 * its change to the model and then calls ShowModel, which copies the model's state back into all
 * the controls, so the model alone decides what each one shows. OK reads the line-width text once
 * more and keeps the dialog open when the model refuses it.
 */
#include "gui/circle_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialog_controls.h"

namespace moshu {

namespace {
using M = CircleDialogModel;
}  // namespace

CircleDialog::CircleDialog(const TCirclePara& entry, ParamDialogs& dialogs, QWidget* parent)
    : QDialog(parent), model_(entry, dialogs), dialogs_(dialogs) {
    setWindowTitle(Q(M::kCaption));
    setAccessibleName(Q(M::kCaption));
    setObjectName(QString::number(M::kTemplateId));

    type_ = Named(new QComboBox(this), M::kTypeCaption, M::kTypeList);
    for (std::u16string_view item : M::kTypeItems)
        type_->addItem(Q(item));
    // activated fires only on a user's choice, not on setCurrentIndex, so ShowModel setting the
    // index does not call SetType again.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        model_.SetType(index);
        ShowModel();
    });

    const NumberFieldInfo& width = M::kFields[0];
    lineWidth_ = Named(
        new NumberField(
            [this](std::u16string_view text) { return model_.TakeField(M::kLineWidth, text); },
            this),
        width.caption, width.id);

    colour_ = Named(new ColourSwatch(this), M::kColourCaption, M::kColourSwatch);
    auto* choose = Named(new QPushButton(Q(M::kChoose), this), M::kChoose, M::kColourButton);
    // The swatch and the choose button both open the colour choice. With autoDefault off, Enter
    // reaches OK instead of pressing whichever of these has focus.
    for (QPushButton* button : {static_cast<QPushButton*>(colour_), choose}) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this] {
            model_.ChooseColour();
            ShowModel();
        });
    }

    useTextFont_ = Named(new QCheckBox(Q(M::kUseTextFontCaption), this), M::kUseTextFontCaption,
                         M::kUseTextFont);
    connect(useTextFont_, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetUseTextFont(on);
        ShowModel();
    });
    font_ = Named(new QPushButton(Q(M::kFontCaption), this), M::kFontCaption, M::kFontButton);
    font_->setAutoDefault(false);
    connect(font_, &QPushButton::clicked, this, [this] {
        model_.EditFont();
        ShowModel();
    });

    auto* grid = new QGridLayout;
    auto label = [this](std::u16string_view caption, QWidget* buddy) {
        auto* l = new QLabel(Q(caption), this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(M::kTypeCaption, type_), 0, 0);
    grid->addWidget(type_, 0, 1);
    grid->addWidget(label(width.caption, lineWidth_), 1, 0);
    grid->addWidget(lineWidth_, 1, 1);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colour_);
    colourRow->addWidget(choose);
    colourRow->addStretch();
    grid->addWidget(label(M::kColourCaption, colour_), 2, 0);
    grid->addLayout(colourRow, 2, 1);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(useTextFont_);
    fontRow->addWidget(font_);
    grid->addLayout(fontRow, 3, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancelButtons(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowModel();
}

void CircleDialog::ShowModel() {
    {
        // toggled does fire on setChecked, so the blockers keep ShowModel from feeding the value
        // it just read back into SetUseTextFont.
        const QSignalBlocker blockType(type_);
        const QSignalBlocker blockUse(useTextFont_);
        type_->setCurrentIndex(model_.typeIndex());
        useTextFont_->setChecked(model_.useTextFont());
    }
    // While the field has focus, its text is what the user is typing, and refreshing it would
    // overwrite that text mid-edit.
    if (!lineWidth_->hasFocus()) lineWidth_->Show(model_.FieldText(M::kLineWidth));
    colour_->SetColour(model_.copy().COLOR);
    font_->setEnabled(model_.fontButtonEnabled());
}

void CircleDialog::accept() {
    // TakeTyped is handed the model's current text and returns a message when the typed text is
    // refused. In that case the message is told and the dialog stays open.
    if (const std::u16string error = lineWidth_->TakeTyped(model_.FieldText(M::kLineWidth));
        !error.empty()) {
        dialogs_.Tell(error);
        return;
    }
    QDialog::accept();
}

}  // namespace moshu
