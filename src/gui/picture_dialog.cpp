/*
 * Builds a Qt dialog around a PictureDialog model copied from the choice: an icon-mode list with
 * one thumbnail tile per picture, and a row of radio buttons with one per option caption. Each
 * user action goes to the model first, and ShowModel then copies the model's selection and option
 * back onto the widgets. Callers read the result through model().
 */
#include "gui/picture_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialog_controls.h"
#include "gui/picture_thumbnails.h"

namespace moshu {

QtPictureDialog::QtPictureDialog(const PictureChoice& choice, QWidget* parent)
    : QDialog(parent), model_(choice) {
    setWindowTitle(Q(model_.caption()));
    setAccessibleName(Q(model_.caption()));
    setObjectName(QString::number(model_.templateId()));
    auto* layout = new QVBoxLayout(this);

    list_ = Named(new QListWidget(this), model_.caption(), PictureDialog::ID_LIST);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    // Each grid cell is the tile plus room for the name below it: 80 + 24 = 104 wide and 80 + 28 =
    // 108 tall.
    list_->setGridSize(QSize(kThumbnailSide + 24, kThumbnailSide + 28));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setWrapping(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setWordWrap(true);
    // Room for four columns and two rows of cells plus 8 pixels: 4 × 104 + 8 = 424 by 2 × 108 + 8
    // = 224.
    list_->setMinimumSize(4 * (kThumbnailSide + 24) + 8, 2 * (kThumbnailSide + 28) + 8);
    for (size_t i = 0; i < model_.pictures().size(); ++i) {
        const QString name = Q(model_.PictureName(i));
        auto* item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(ThumbnailTile(model_.pictures()[i], kThumbnailSide))), name,
            list_);
        item->setToolTip(name);
    }
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.Select(row);
        ShowModel();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    layout->addWidget(list_);

    auto* radios = new QHBoxLayout;
    const auto captions = model_.optionCaptions();
    for (size_t i = 0; i < captions.size(); ++i) {
        // kOptionIds is indexed by the caption's position, so it needs an entry for each caption.
        auto* radio = Named(new QRadioButton(Q(captions[i]), this), captions[i],
                            PictureDialog::kOptionIds[i]);
        const int32_t option = static_cast<int32_t>(i);
        connect(radio, &QRadioButton::clicked, this, [this, option] {
            model_.SetOption(option);
            ShowModel();
        });
        options_.push_back(radio);
        radios->addWidget(radio);
    }
    radios->addStretch();
    layout->addLayout(radios);

    auto* buttons = OkCancelButtons(this);
    layout->addWidget(buttons);
    ShowModel();
}

void QtPictureDialog::ShowModel() {
    {
        // Blocked so that setting the row does not fire currentRowChanged, which would call Select
        // and ShowModel again.
        const QSignalBlocker blocker(list_);
        list_->setCurrentRow(model_.selected());
    }
    for (size_t i = 0; i < options_.size(); ++i)
        options_[i]->setChecked(static_cast<int32_t>(i) == model_.option());
}

}  // namespace moshu
