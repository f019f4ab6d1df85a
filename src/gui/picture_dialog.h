// The picture dialogs (選擇底紋, 選擇魚尾, 選擇線框圖) as one Qt dialog bound to a PictureDialog
// model: the pictures as 80 × 80 thumbnails in a list, and the radio buttons of the kind.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QRadioButton>
#include <vector>

#include "dialogs/picture_dialog.h"

namespace moshu {

class QtPictureDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kThumbnailSide = 80;

    explicit QtPictureDialog(const PictureChoice& choice, QWidget* parent = nullptr);

    PictureDialog& model() { return model_; }
    QListWidget* list() const { return list_; }

  private:
    void ShowModel();

    PictureDialog model_;
    QListWidget* list_ = nullptr;
    std::vector<QRadioButton*> options_;
};

}  // namespace moshu
