/*
 * Builds the punctuation dialog around a PunctuationDialog model. It has a text-colour checkbox
 * with a swatch and a choose button, a bold checkbox, and a grid of number fields made by
 * BoundFieldWidgets. Every control writes into the model and then calls ShowModel, which refreshes
 * all widgets from the model. OK closes the dialog only when the bound fields are ready.
 */
#include "gui/punctuation_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/dialog_controls.h"

namespace moshu {

QtPunctuationDialog::QtPunctuationDialog(const PunctuationChoice& values, uint32_t textColour,
                                         ParamDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      model_(values, textColour, dialogs),
      dialogs_(dialogs),
      fields_(BoundFieldWidgets::Of(model_, [this] { ShowModel(); })) {
    setWindowTitle(Q(PunctuationDialog::kCaption));
    setAccessibleName(Q(PunctuationDialog::kCaption));
    setObjectName(QString::number(PunctuationDialog::kTemplateId));
    auto* layout = new QVBoxLayout(this);

    auto* colour = new QHBoxLayout;
    useTextColour_ =
        Named(new QCheckBox(Q(PunctuationDialog::kUseTextColourCaption), this),
              PunctuationDialog::kUseTextColourCaption, PunctuationDialog::ID_USE_TEXT_COLOUR);
    swatch_ = Named(new ColourSwatch(this), PunctuationDialog::kChooseCaption,
                    PunctuationDialog::ID_COLOUR_SWATCH);
    choose_ = Named(new QPushButton(Q(PunctuationDialog::kChooseCaption), this),
                    PunctuationDialog::kChooseCaption, PunctuationDialog::ID_CHOOSE_COLOUR);
    connect(useTextColour_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetUseTextColour(on);
        ShowModel();
    });
    // The swatch and the button do the same thing: ask the model to choose a colour, then redraw.
    for (QPushButton* button : {static_cast<QPushButton*>(swatch_), choose_}) {
        connect(button, &QPushButton::clicked, this, [this] {
            model_.ChooseColour();
            ShowModel();
        });
    }
    colour->addWidget(useTextColour_);
    colour->addWidget(swatch_);
    colour->addWidget(choose_);
    colour->addStretch();
    layout->addLayout(colour);

    bold_ = Named(new QCheckBox(Q(PunctuationDialog::kBoldCaption), this),
                  PunctuationDialog::kBoldCaption, PunctuationDialog::ID_BOLD);
    connect(bold_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetBold(on);
        ShowModel();
    });
    layout->addWidget(bold_);

    auto* shifts = new QGridLayout;
    int row = 0;
    for (const NumberFieldInfo& bound : PunctuationDialog::Fields()) {
        // Each field shares its row with the label fields_ keeps for it; column 2 takes the spare
        // width.
        NumberField* field = fields_.Make(bound, false, this);
        shifts->addWidget(fields_.label(bound.id), row, 0);
        shifts->addWidget(field, row, 1);
        ++row;
    }
    shifts->setColumnStretch(2, 1);
    layout->addLayout(shifts);

    auto* buttons = OkCancelButtons(this);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowModel();
}

void QtPunctuationDialog::ShowModel() {
    fields_.Show();
    useTextColour_->setChecked(model_.useTextColour());
    swatch_->SetColour(model_.shownColour());
    // The swatch and the choose button are enabled together, both by chooseEnabled.
    swatch_->setEnabled(model_.chooseEnabled());
    choose_->setEnabled(model_.chooseEnabled());
    bold_->setChecked(model_.bold());
}

void QtPunctuationDialog::accept() {
    // ReadyToClose is given dialogs_; when it returns false, the dialog stays open.
    if (fields_.ReadyToClose(dialogs_)) QDialog::accept();
}

}  // namespace moshu
