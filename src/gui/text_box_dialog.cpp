/*
 * Lays out the box dialog's number fields from kGrid, binding each one to the TextBoxDialog model
 * through BoundFieldWidgets, and adds the double-line check box and the two font buttons. Every
 * action changes the model, then ShowModel refreshes the fields and the check box from it. accept
 * closes the dialog only when the fields report that they are ready.
 */
#include "gui/text_box_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_controls.h"

namespace moshu {

namespace {

// The fields in two columns: what the user sets on the left, the box's other sizes and the
// cells they give on the right.
constexpr int32_t kGrid[][2] = {
    {TextBoxDialog::ID_BOX_WIDTH, TextBoxDialog::ID_BOX_HEIGHT},
    {TextBoxDialog::ID_TOP_SPACE, TextBoxDialog::ID_BOTTOM_SPACE},
    {TextBoxDialog::ID_LINES, TextBoxDialog::ID_COLUMN_WIDTH},
    {TextBoxDialog::ID_TEXT_PER_LINE, TextBoxDialog::ID_CHAR_HEIGHT},
    {TextBoxDialog::ID_ZHU_PER_LINE, TextBoxDialog::ID_ZHU_HEIGHT},
    {TextBoxDialog::ID_SPLIT_LINE, 0},
};

}  // namespace

// fields_ is built from model_ in the initializer list. This works only because model_ is declared
// before fields_ in the class and is therefore constructed first.
QtTextBoxDialog::QtTextBoxDialog(const TBoxPara& box, bool headBox, ParamDialogs& dialogs,
                                 QWidget* parent)
    : QDialog(parent),
      model_(box, headBox, dialogs),
      dialogs_(dialogs),
      fields_(BoundFieldWidgets::Of(model_, [this] { ShowModel(); })) {
    setWindowTitle(Q(model_.caption()));
    setAccessibleName(Q(model_.caption()));
    setObjectName(QString::number(TextBoxDialog::kTemplateId));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    for (int row = 0; row < static_cast<int>(std::size(kGrid)); ++row) {
        for (int column = 0; column < 2; ++column) {
            // Grid column c puts the label at layout column 2c and the field at 2c+1; for example,
            // ID_LINES at row 2, column 0 fills layout columns 0 and 1. An id of 0 leaves the cell
            // empty, and the double-line box fills it at row 5, columns 2 and 3.
            const int32_t id = kGrid[row][column];
            if (id == 0) continue;
            NumberField* field =
                fields_.Make(*TextBoxDialog::Field(id), TextBoxDialog::ShownOnly(id), this);
            grid->addWidget(fields_.label(id), row, column * 2);
            grid->addWidget(field, row, column * 2 + 1);
        }
    }
    doubleLine_ = Named(new QCheckBox(Q(TextBoxDialog::kDoubleLineCaption), this),
                        TextBoxDialog::kDoubleLineCaption, TextBoxDialog::ID_DOUBLE_LINE_ZHU);
    connect(doubleLine_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetDoubleLineZhu(on);
        ShowModel();
    });
    grid->addWidget(doubleLine_, 5, 2, 1, 2);
    layout->addLayout(grid);

    auto* fonts = new QHBoxLayout;
    auto* textFont = Named(new QPushButton(Q(TextBoxDialog::kTextFontCaption), this),
                           TextBoxDialog::kTextFontCaption, TextBoxDialog::ID_TEXT_FONT);
    auto* zhuFont = Named(new QPushButton(Q(TextBoxDialog::kZhuFontCaption), this),
                          TextBoxDialog::kZhuFontCaption, TextBoxDialog::ID_ZHU_FONT);
    connect(textFont, &QPushButton::clicked, this, [this] {
        model_.EditTextFont();
        ShowModel();
    });
    connect(zhuFont, &QPushButton::clicked, this, [this] {
        model_.EditZhuFont();
        ShowModel();
    });
    fonts->addWidget(textFont);
    fonts->addWidget(zhuFont);
    fonts->addStretch();
    layout->addLayout(fonts);

    auto* buttons = OkCancelButtons(this);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enabled state and label visibility are set once here, not in ShowModel, so they stay as the
    // model gave them when the dialog opened. A shown-only field stays enabled even when the model
    // disables it.
    for (const NumberFieldInfo& bound : TextBoxDialog::Fields()) {
        fields_.field(bound.id)->setEnabled(model_.Enabled(bound.id) ||
                                            TextBoxDialog::ShownOnly(bound.id));
        fields_.label(bound.id)->setVisible(model_.LabelShown(bound.id));
    }
    ShowModel();
}

void QtTextBoxDialog::ShowModel() {
    fields_.Show();
    doubleLine_->setChecked(model_.doubleLineZhu());
}

void QtTextBoxDialog::accept() {
    if (fields_.ReadyToClose(dialogs_)) QDialog::accept();
}

}  // namespace moshu
