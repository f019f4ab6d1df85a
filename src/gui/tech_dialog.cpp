/*
 * Builds a modal dialog over a TechDialogModel, which holds every value, while the widgets only
 * pass user actions to it. Each handler changes the model and then calls ShowModel. ShowModel
 * rewrites the combos, the slider, the unfocused fields, the line-width row's visibility and the
 * colour label from the model. It blocks signals while doing so, so the rewrite does not re-enter
 * the handlers. Number fields hand finished text to TakeField and keep a refused text, and accept
 * makes each visible field take its typed text, staying open on the first error.
 */
#include "gui/tech_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "gui/dialog_controls.h"

namespace moshu {

namespace {

using M = TechDialogModel;

// Items are added in span order, so a combo index is the item's position in items, and that index
// is what SetType and SetShape receive.
QComboBox* ListOf(std::span<const std::u16string_view> items, std::u16string_view caption,
                  int32_t id, QWidget* parent) {
    auto* box = Named(new QComboBox(parent), caption, id);
    for (std::u16string_view item : items)
        box->addItem(Q(item));
    return box;
}

}  // namespace

TechDialog::TechDialog(const TTechPara& entry, ParamDialogs& dialogs, QWidget* parent)
    : QDialog(parent), model_(entry, dialogs), dialogs_(dialogs) {
    setWindowTitle(Q(M::kCaption));
    setAccessibleName(Q(M::kCaption));
    setObjectName(QString::number(M::kTemplateId));

    auto* grid = new QGridLayout;
    type_ = ListOf(M::kTypeItems, M::kTypeCaption, M::kTypeList, this);
    shape_ = ListOf(M::kShapeItems, M::kShapeCaption, M::kShapeList, this);
    connect(type_, &QComboBox::activated, this, [this](int index) {
        model_.SetType(index);
        ShowModel();
    });
    connect(shape_, &QComboBox::activated, this, [this](int index) {
        model_.SetShape(index);
        ShowModel();
    });
    // Makes a number field for id, which must be in kFields because FindField's result is
    // dereferenced. Its callback returns TakeField's error text, where empty means accepted, and
    // only then is the model shown again. fields_ keeps the creation order that ShowModel and
    // accept walk.
    auto field = [this](int32_t id) {
        const NumberFieldInfo& info = *FindField(M::kFields, id);
        auto* f = Named(new NumberField(
                            [this, id](std::u16string_view text) {
                                std::u16string error = model_.TakeField(id, text);
                                // A refused text stays in the field to be corrected.
                                if (error.empty()) ShowModel();
                                return error;
                            },
                            this),
                        info.caption, id);
        fields_.emplace_back(id, f);
        return f;
    };
    auto label = [this](std::u16string_view caption, QWidget* buddy) {
        auto* l = new QLabel(Q(caption), this);
        l->setBuddy(buddy);
        return l;
    };

    grid->addWidget(label(M::kTypeCaption, type_), 0, 0);
    grid->addWidget(type_, 0, 1);
    grid->addWidget(label(M::kShapeCaption, shape_), 0, 2);
    grid->addWidget(shape_, 0, 3);

    NumberField* lineWidth = field(M::kLineWidth);
    // Kept as a member so ShowModel can hide it together with its field when the model says the
    // line width is not shown.
    lineWidthLabel_ = label(FindField(M::kFields, M::kLineWidth)->caption, lineWidth);
    lineWidthLabel_->setObjectName(QString::number(M::kLineWidthLabel));
    grid->addWidget(lineWidthLabel_, 1, 0);
    grid->addWidget(lineWidth, 1, 1);

    colour_ = Named(new ColourSwatch(this), M::kGroundColour, M::kColourSwatch);
    auto* choose = Named(new QPushButton(Q(M::kChoose), this), M::kChoose, M::kColourButton);
    colourLabel_ = label(M::kGroundColour, colour_);
    colourLabel_->setObjectName(QString::number(M::kColourLabel));
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colour_);
    colourRow->addWidget(choose);
    colourRow->addStretch();
    grid->addWidget(colourLabel_, 1, 2);
    grid->addLayout(colourRow, 1, 3);
    // The swatch and the button do the same thing. Auto-default is off so that neither becomes the
    // default button when it has focus, and Enter does not open the colour chooser.
    for (QPushButton* button : {static_cast<QPushButton*>(colour_), choose}) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this] {
            model_.ChooseColour();
            ShowModel();
        });
    }

    NumberField* upDown = field(M::kUpDown);
    NumberField* leftRight = field(M::kLeftRight);
    grid->addWidget(label(FindField(M::kFields, M::kUpDown)->caption, upDown), 2, 0);
    grid->addWidget(upDown, 2, 1);
    grid->addWidget(label(FindField(M::kFields, M::kLeftRight)->caption, leftRight), 2, 2);
    grid->addWidget(leftRight, 2, 3);

    NumberField* widthDelta = field(M::kWidthDelta);
    // Typing moves the slider as soon as the model takes the text; the field itself says
    // why a finished text is refused.
    connect(widthDelta, &QLineEdit::textEdited, this, [this](const QString& text) {
        // This runs before slider_ is created in the constructor, but it reads slider_ only when
        // text is edited. TakeField's error is dropped here. The blocker stops the slider's
        // valueChanged from calling MoveSlider, which would set the value again from the slider
        // position and rerun ShowModel.
        model_.TakeField(M::kWidthDelta, text.toStdU16String());
        const QSignalBlocker blocker(slider_);
        slider_->setValue(model_.sliderPosition());
    });
    slider_ = Named(new QSlider(Qt::Horizontal, this),
                    FindField(M::kFields, M::kWidthDelta)->caption, M::kSlider);
    // Positions run from 0 to 100, and QSlider clamps any sliderPosition outside that range.
    slider_->setRange(0, 100);
    slider_->setMinimumWidth(160);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        model_.MoveSlider(position);
        ShowModel();
    });
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(new QLabel(Q(M::kSliderLow), this));
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(new QLabel(Q(M::kSliderHigh), this));
    grid->addWidget(label(FindField(M::kFields, M::kWidthDelta)->caption, widthDelta), 3, 0);
    grid->addWidget(widthDelta, 3, 1);
    grid->addLayout(sliderRow, 3, 2, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancelButtons(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowModel();
}

void TechDialog::ShowModel() {
    {
        const QSignalBlocker blockType(type_);
        const QSignalBlocker blockShape(shape_);
        // Blocked because setValue emits valueChanged, whose handler would call MoveSlider and
        // ShowModel again.
        const QSignalBlocker blockSlider(slider_);
        type_->setCurrentIndex(model_.typeIndex());
        shape_->setCurrentIndex(model_.shapeIndex());
        slider_->setValue(model_.sliderPosition());
    }
    for (const auto& [id, field] : fields_) {
        // A field being typed into keeps its text until it is finished.
        if (!field->hasFocus()) field->Show(model_.FieldText(id));
        if (id == M::kLineWidth) field->setVisible(model_.lineWidthShown());
    }
    lineWidthLabel_->setVisible(model_.lineWidthShown());
    colourLabel_->setText(Q(model_.colourLabel()));
    colour_->setAccessibleName(Q(model_.colourLabel()));
    colour_->SetColour(model_.copy().COLOR);
}

void TechDialog::accept() {
    for (const auto& [id, field] : fields_) {
        // Hidden fields are skipped, such as the line width when the model hides it. Fields are
        // checked in creation order, and the first error is told through dialogs_ with the dialog
        // left open.
        if (field->isHidden()) continue;
        if (const std::u16string error = field->TakeTyped(model_.FieldText(id)); !error.empty()) {
            dialogs_.Tell(error);
            return;
        }
    }
    QDialog::accept();
}

}  // namespace moshu
