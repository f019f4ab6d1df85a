// 設置帶圈文字 as a modal Qt dialog bound to a CircleDialogModel.
#pragma once

#include <QDialog>

#include "dialogs/circle_dialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace moshu {

class ColourSwatch;
class NumberField;

class CircleDialog : public QDialog {
    Q_OBJECT

  public:
    CircleDialog(const TCirclePara& entry, ParamDialogs& dialogs, QWidget* parent);

    const CircleDialogModel& model() const { return model_; }
    // OK takes what 框線粗 holds; a refused text keeps the dialog open.
    void accept() override;

  private:
    void ShowModel();

    CircleDialogModel model_;
    ParamDialogs& dialogs_;
    QComboBox* type_ = nullptr;
    NumberField* lineWidth_ = nullptr;
    ColourSwatch* colour_ = nullptr;
    QCheckBox* useTextFont_ = nullptr;
    QPushButton* font_ = nullptr;
};

}  // namespace moshu
