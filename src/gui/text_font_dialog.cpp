/*
 * Builds the font dialog over a CDlgFont model, with a face list, a style list, an editable size
 * combo, a script combo, a live sample and three colour rows. Every user action goes to the model,
 * and then Refresh rewrites the selections, script items, swatches, Choose buttons' visibility and
 * sample from it. Refresh blocks the list signals so the rewrite does not loop back. The size text
 * and the system check boxes are set once in the constructor and are not rewritten by Refresh.
 */
#include "gui/text_font_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "fonts/face_scripts.h"
#include "gui/dialog_controls.h"

namespace moshu {

namespace {

// Installed face names converted to UTF-16 in the order InstalledFaces gives them, which becomes
// the row order of the face list.
std::vector<std::u16string> FaceNames() {
    std::vector<std::u16string> faces;
    for (const QString& face : InstalledFaces())
        faces.push_back(face.toStdU16String());
    return faces;
}

}  // namespace

// An empty faceCharsets falls back to InstalledFaceCharsets.
TextFontDialog::TextFontDialog(const TRichEditFont& font, ParamDialogs& dialogs, QWidget* parent,
                               FaceCharsets faceCharsets)
    : QDialog(parent),
      model_(font, FaceNames(), faceCharsets ? std::move(faceCharsets) : InstalledFaceCharsets,
             dialogs) {
    setWindowTitle(Q(CDlgFont::kCaption));
    setAccessibleName(Q(CDlgFont::kCaption));
    setObjectName(QString::number(CDlgFont::kTemplateId));
    auto* layout = new QVBoxLayout(this);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(Q(CDlgFont::kFaceCaption), this), 0, 0);
    lists->addWidget(new QLabel(Q(CDlgFont::kStyleCaption), this), 0, 1);
    lists->addWidget(new QLabel(Q(CDlgFont::kSizeCaption), this), 0, 2);
    faces_ = Named(new QListWidget(this), CDlgFont::kFaceCaption, CDlgFont::kFace);
    for (const auto& face : model_.faces())
        faces_->addItem(Q(face));
    faces_->setFixedSize(220, 150);
    // Fires on selection changes made by the user; Refresh's setCurrentRow is blocked, so this
    // handler does not loop.
    connect(faces_, &QListWidget::currentTextChanged, this, [this](const QString& face) {
        model_.SetFace(face.toStdU16String());
        Refresh();
    });
    styles_ = Named(new QListWidget(this), CDlgFont::kStyleCaption, CDlgFont::kStyle);
    for (auto name : CDlgFont::kStyleNames)
        styles_->addItem(Q(name));
    styles_->setFixedSize(90, 150);
    connect(styles_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.SetStyle(row);
        Refresh();
    });
    size_ = Named(new QComboBox(this), CDlgFont::kSizeCaption, CDlgFont::kSize);
    size_->setEditable(true);
    // NoInsert keeps typed sizes out of the item list, while the text itself still goes to
    // SetSizeText.
    size_->setInsertPolicy(QComboBox::NoInsert);
    for (auto size : CDlgFont::kSizes)
        size_->addItem(Q(size));
    size_->setFixedWidth(70);
    // A chosen item redraws the sample; typed text only sets the size.
    connect(size_, &QComboBox::textActivated, this, [this](const QString& text) {
        model_.SetSizeText(text.toStdU16String());
        Refresh();
    });
    connect(size_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetSizeText(text.toStdU16String()); });
    lists->addWidget(faces_, 1, 0);
    lists->addWidget(styles_, 1, 1);
    lists->addWidget(size_, 1, 2, Qt::AlignTop);
    layout->addLayout(lists);

    auto* sampleBox = new QGroupBox(Q(CDlgFont::kSampleCaption), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sample_ = Named(new QLabel(Q(CDlgFont::kSampleText), sampleBox), CDlgFont::kSampleCaption,
                    CDlgFont::kSample);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setAutoFillBackground(true);
    sample_->setFrameShape(QFrame::StyledPanel);
    // A large size shows part of the text rather than stretching the dialog.
    sample_->setFixedSize(380, 72);
    sampleLayout->addWidget(sample_);
    scripts_ = Named(new QComboBox(sampleBox), CDlgFont::kScriptCaption, CDlgFont::kScript);
    connect(scripts_, &QComboBox::activated, this, [this](int index) {
        model_.ChooseScript(index);
        Refresh();
    });
    sampleLayout->addWidget(scripts_);
    layout->addWidget(sampleBox);

    auto* colours = new QGridLayout;
    const struct {
        std::u16string_view caption;
        int32_t swatch, choose, system;
    } rows[] = {
        {CDlgFont::kTextColourCaption, CDlgFont::kTextSwatch, CDlgFont::kTextChoose, 0},
        {CDlgFont::kBackColourCaption, CDlgFont::kBackSwatch, CDlgFont::kBackChoose,
         CDlgFont::kBackSystem},
        {CDlgFont::kPageColourCaption, CDlgFont::kPageSwatch, CDlgFont::kPageChoose,
         CDlgFont::kPageSystem},
    };
    // Row 0 is the text colour and has no system box. Rows 1 and 2 each have one, stored at
    // systems_[i - 1], so systems_[0] belongs to the background and systems_[1] to the page. The
    // swatch and the Choose button both call ChooseColour with the row's choose id.
    for (int i = 0; i < 3; ++i) {
        const auto& row = rows[i];
        colours->addWidget(new QLabel(Q(row.caption), this), i, 0);
        swatches_[i] = Named(new ColourSwatch(this), row.caption, row.swatch);
        chooses_[i] = Named(new QPushButton(Q(CDlgFont::kChooseCaption), this),
                            CDlgFont::kChooseCaption, row.choose);
        for (QPushButton* button : {static_cast<QPushButton*>(swatches_[i]), chooses_[i]}) {
            connect(button, &QPushButton::clicked, this, [this, id = row.choose] {
                model_.ChooseColour(id);
                Refresh();
            });
        }
        colours->addWidget(swatches_[i], i, 1);
        colours->addWidget(chooses_[i], i, 2);
        if (row.system) {
            auto* system = Named(new QCheckBox(Q(CDlgFont::kSystemCaption), this),
                                 CDlgFont::kSystemCaption, row.system);
            // Ticked before toggled is connected, so setting the initial state does not call
            // SetSystem.
            system->setChecked(row.system == CDlgFont::kBackSystem ? model_.backSystem()
                                                                   : model_.pageSystem());
            connect(system, &QCheckBox::toggled, this, [this, id = row.system](bool ticked) {
                model_.SetSystem(id, ticked);
                Refresh();
            });
            colours->addWidget(system, i, 3);
            systems_[i - 1] = system;
        }
    }
    colours->setColumnStretch(4, 1);
    layout->addLayout(colours);

    auto* buttons = OkCancelButtons(this);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The size text is written only here, because Refresh leaves the combo alone so that typed
    // text is not overwritten.
    faces_->setEnabled(model_.faceEnabled());
    size_->setEditText(Q(model_.sizeText()));
    Refresh();
    // Refresh has selected the model's face by this point, so it is scrolled into view.
    if (QListWidgetItem* current = faces_->currentItem()) faces_->scrollToItem(current);
}

void TextFontDialog::Refresh() {
    {
        const QSignalBlocker blocker(faces_);
        const auto& faces = model_.faces();
        // A face that is not in the list gives row -1, which clears the selection.
        const auto it = std::find(faces.begin(), faces.end(), model_.face());
        faces_->setCurrentRow(it == faces.end() ? -1 : static_cast<int>(it - faces.begin()));
    }
    {
        const QSignalBlocker blocker(styles_);
        styles_->setCurrentRow(model_.style());
    }
    {
        const QSignalBlocker blocker(scripts_);
        // The items are rebuilt from the model's scripts on each refresh, and each item carries
        // its charset as data.
        scripts_->clear();
        for (const auto& script : model_.scripts())
            scripts_->addItem(Q(script.name), script.charset);
        scripts_->setCurrentIndex(model_.scriptIndex());
    }
    swatches_[0]->SetColour(model_.textColour());
    swatches_[1]->SetColour(model_.backColour());
    swatches_[2]->SetColour(model_.pageColour());
    // The text colour's Choose button is always shown; only the background and page buttons follow
    // the model.
    chooses_[1]->setVisible(model_.Visible(CDlgFont::kBackChoose));
    chooses_[2]->setVisible(model_.Visible(CDlgFont::kPageChoose));

    const SampleFont sample = model_.Sample(logicalDpiY());
    QFont font(Q(sample.face));
    // The sample's height is negated into a pixel size of at least 1, so a height of -24 gives 24
    // pixels, while 0 or a positive height gives 1.
    font.setPixelSize(std::max(1, -sample.height));
    // A weight of 700 or more draws bold, so for example 400 draws normal.
    font.setWeight(sample.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(sample.italic);
    sample_->setFont(font);
    QPalette palette = sample_->palette();
    // Window is the background that setAutoFillBackground fills. Colours are 0x00BBGGRR, so
    // 0x000000FF shows red.
    palette.setColor(QPalette::Window, ColorFromBgr(sample.backColour));
    palette.setColor(QPalette::WindowText, ColorFromBgr(sample.textColour));
    sample_->setPalette(palette);
}

}  // namespace moshu
