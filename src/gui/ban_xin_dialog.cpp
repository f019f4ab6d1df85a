/*
 * Lays out the strip dialog in four bands: the numeric size fields two to a row, the upper and
 * lower fish tails, the lower-text and page-number choices, and a group of six font buttons. Every
 * control calls the BanXinDialog model and then ShowModel. ShowModel is the one path from the
 * model to the widgets: it re-reads the fields, the fish shapes, the picture ticks and what is
 * visible, and the page choices, and it reloads a preview only when its path changed. accept
 * closes the dialog only when the bound fields report they are ready.
 */
#include "gui/ban_xin_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialog_controls.h"
#include "gui/picture_thumbnails.h"

namespace moshu {

namespace {

// Both preview labels are fixed at this size, and its height of 44 pixels is the height asked of
// each thumbnail.
constexpr QSize kPreviewSize(56, 44);

// Items are added in the given order, so the index that activated reports is the item's position
// in `items`, which the lambdas pass straight to the model.
QComboBox* List(std::u16string_view caption, int32_t id, std::span<const std::u16string_view> items,
                QWidget* parent) {
    auto* list = Named(new QComboBox(parent), caption, id);
    for (std::u16string_view item : items)
        list->addItem(Q(item));
    return list;
}

}  // namespace

QtBanXinDialog::QtBanXinDialog(const TBanXinPara& strip, std::vector<std::u16string> fishPictures,
                               ParamDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      model_(strip, std::move(fishPictures), dialogs),
      dialogs_(dialogs),
      fields_(BoundFieldWidgets::Of(model_, [this] { ShowModel(); })) {
    setWindowTitle(Q(BanXinDialog::kCaption));
    setAccessibleName(Q(BanXinDialog::kCaption));
    setObjectName(QString::number(BanXinDialog::kTemplateId));
    auto* layout = new QVBoxLayout(this);

    // The sizes, two to a row.
    auto* sizes = new QGridLayout;
    sizes->setHorizontalSpacing(10);
    // Field n goes to row n / 2, its label in column 0 or 2 and its box one column to the right:
    // the third field (n = 2) lands in row 1, label column 0, box column 1, and the fourth in row
    // 1, columns 2 and 3.
    int n = 0;
    for (const NumberFieldInfo& bound : BanXinDialog::Fields()) {
        NumberField* field = fields_.Make(bound, false, this);
        sizes->addWidget(fields_.label(bound.id), n / 2, (n % 2) * 2);
        sizes->addWidget(field, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    layout->addLayout(sizes);

    // The fish tails: shape, 圖片, its preview and 選擇.
    auto* fishes = new QGridLayout;
    fishes->setHorizontalSpacing(10);
    // Each fish value both indexes the two-element widget arrays and picks the grid row, so
    // kUpFish and kDownFish must each be 0 or 1.
    for (int fish : {BanXinDialog::kUpFish, BanXinDialog::kDownFish}) {
        auto* label = new QLabel(Q(BanXinDialog::kFishCaptions[fish]), this);
        fishLists_[fish] = List(BanXinDialog::kFishCaptions[fish], BanXinDialog::kFishListIds[fish],
                                BanXinDialog::kFishShapes, this);
        label->setBuddy(fishLists_[fish]);
        pictures_[fish] = Named(new QCheckBox(Q(BanXinDialog::kPictureCaption), this),
                                BanXinDialog::kPictureCaption, BanXinDialog::kPictureIds[fish]);
        previews_[fish] = Named(new QLabel(this), BanXinDialog::kFishCaptions[fish],
                                BanXinDialog::kPreviewIds[fish]);
        previews_[fish]->setFixedSize(kPreviewSize);
        previews_[fish]->setAlignment(Qt::AlignCenter);
        choose_[fish] = Named(new QPushButton(Q(BanXinDialog::kChooseCaption), this),
                              BanXinDialog::kChooseCaption, BanXinDialog::kChooseIds[fish]);
        // Both 選擇 buttons share one caption; the description names the fish each belongs to.
        choose_[fish]->setAccessibleDescription(Q(BanXinDialog::kFishCaptions[fish]));
        // Each fish control changes the model and then reruns ShowModel, which sets again whether
        // the picture box, the preview and the chooser are visible.
        connect(fishLists_[fish], &QComboBox::activated, this, [this, fish](int shape) {
            model_.ChooseFishShape(fish, shape);
            ShowModel();
        });
        connect(pictures_[fish], &QCheckBox::clicked, this, [this, fish](bool on) {
            model_.SetPicture(fish, on);
            ShowModel();
        });
        connect(choose_[fish], &QPushButton::clicked, this, [this, fish] {
            model_.ChooseFishPicture(fish);
            ShowModel();
        });
        fishes->addWidget(label, fish, 0);
        fishes->addWidget(fishLists_[fish], fish, 1);
        fishes->addWidget(pictures_[fish], fish, 2);
        fishes->addWidget(previews_[fish], fish, 3);
        fishes->addWidget(choose_[fish], fish, 4);
    }
    // Column 5 is empty; its stretch takes the spare width, keeping the five used columns packed
    // at the left.
    fishes->setColumnStretch(5, 1);
    layout->addLayout(fishes);

    // The lower text and the page numbers.
    auto* pages = new QGridLayout;
    pages->setHorizontalSpacing(10);
    showMidDown_ = Named(new QCheckBox(Q(BanXinDialog::kShowMidDownCaption), this),
                         BanXinDialog::kShowMidDownCaption, BanXinDialog::ID_SHOW_MID_DOWN);
    connect(showMidDown_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetShowMidDown(on);
        ShowModel();
    });
    pages->addWidget(showMidDown_, 0, 0, 1, 2);
    pageShow_ = List(BanXinDialog::kPageShowCaption, BanXinDialog::ID_PAGE_SHOW,
                     BanXinDialog::kPageShowItems, this);
    pagePos_ = List(BanXinDialog::kPagePosCaption, BanXinDialog::ID_PAGE_POS,
                    BanXinDialog::kPagePosItems, this);
    connect(pageShow_, &QComboBox::activated, this, [this](int item) {
        model_.SetPageShowItem(item);
        ShowModel();
    });
    connect(pagePos_, &QComboBox::activated, this, [this](int item) {
        model_.SetPagePosItem(item);
        ShowModel();
    });
    auto* pageShowLabel = new QLabel(Q(BanXinDialog::kPageShowCaption), this);
    auto* pagePosLabel = new QLabel(Q(BanXinDialog::kPagePosCaption), this);
    pageShowLabel->setBuddy(pageShow_);
    pagePosLabel->setBuddy(pagePos_);
    pages->addWidget(pageShowLabel, 1, 0);
    pages->addWidget(pageShow_, 1, 1);
    pages->addWidget(pagePosLabel, 1, 2);
    pages->addWidget(pagePos_, 1, 3);
    pages->setColumnStretch(4, 1);
    layout->addLayout(pages);

    // The six fonts: the upper, middle and lower text, big and small characters.
    auto* fontBox = new QGroupBox(this);
    auto* fonts = new QGridLayout(fontBox);
    // One column per part: a centred heading in row 0, the text-font button in row 1 and the
    // kZhuFontCaption button in row 2.
    for (int part = 0; part < 3; ++part) {
        auto* heading = new QLabel(Q(BanXinDialog::kPartCaptions[part]), fontBox);
        heading->setAlignment(Qt::AlignCenter);
        fonts->addWidget(heading, 0, part);
        const struct {
            std::u16string_view caption;
            int32_t id;
        } buttons[] = {{BanXinDialog::kTextFontCaption, BanXinDialog::kTextFontIds[part]},
                       {BanXinDialog::kZhuFontCaption, BanXinDialog::kZhuFontIds[part]}};
        for (int row = 0; row < 2; ++row) {
            auto* button = Named(new QPushButton(Q(buttons[row].caption), fontBox),
                                 buttons[row].caption, buttons[row].id);
            button->setAccessibleDescription(Q(BanXinDialog::kPartCaptions[part]));
            // The id is copied out of the loop-local array, so each lambda keeps its own value
            // after the loop ends.
            const int32_t id = buttons[row].id;
            connect(button, &QPushButton::clicked, this, [this, id] {
                model_.EditFont(id);
                ShowModel();
            });
            fonts->addWidget(button, row + 1, part);
        }
    }
    layout->addWidget(fontBox);

    auto* buttons = OkCancelButtons(this);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The widgets start out showing the model's state.
    ShowModel();
}

void QtBanXinDialog::ShowModel() {
    fields_.Show();
    for (int fish : {BanXinDialog::kUpFish, BanXinDialog::kDownFish}) {
        fishLists_[fish]->setCurrentIndex(model_.fishShape(fish));
        pictures_[fish]->setVisible(model_.pictureShown(fish));
        pictures_[fish]->setChecked(model_.pictureTicked(fish));
        previews_[fish]->setVisible(model_.chooserShown(fish));
        choose_[fish]->setVisible(model_.chooserShown(fish));
        ShowPreview(fish);
    }
    showMidDown_->setChecked(model_.showMidDown());
    pageShow_->setCurrentIndex(model_.pageShowItem());
    pagePos_->setCurrentIndex(model_.pagePosItem());
}

void QtBanXinDialog::ShowPreview(int fish) {
    const std::u16string path = model_.fishPreview(fish);
    // A preview is reloaded only when its path changed or no pixmap is shown yet, so a null pixmap
    // is tried again on every call.
    if (path == previewShown_[fish] && !previews_[fish]->pixmap().isNull()) return;
    previewShown_[fish] = path;
    previews_[fish]->setPixmap(QPixmap::fromImage(ThumbnailTile(path, kPreviewSize.height())));
}

void QtBanXinDialog::accept() {
    // OK closes the dialog only when the bound fields say they are ready; otherwise the dialog
    // stays open.
    if (fields_.ReadyToClose(dialogs_)) QDialog::accept();
}

}  // namespace moshu
