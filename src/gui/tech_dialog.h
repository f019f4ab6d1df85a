// 設置特殊格式參數 as a modal Qt dialog bound to a TechDialogModel.
#pragma once

#include <QDialog>

#include "dialogs/tech_dialog.h"

class QComboBox;
class QLabel;
class QSlider;

namespace moshu {

class ColourSwatch;
class NumberField;

class TechDialog : public QDialog {
    Q_OBJECT

  public:
    TechDialog(const TTechPara& entry, ParamDialogs& dialogs, QWidget* parent);

    const TechDialogModel& model() const { return model_; }
    // OK takes what the fields hold; a field whose text is refused keeps the dialog open.
    void accept() override;

  private:
    // Shows what the model holds: the values, the colour's label and whether 線粗 shows.
    void ShowModel();

    TechDialogModel model_;
    ParamDialogs& dialogs_;
    QComboBox* type_ = nullptr;
    QComboBox* shape_ = nullptr;
    QLabel* lineWidthLabel_ = nullptr;
    QLabel* colourLabel_ = nullptr;
    ColourSwatch* colour_ = nullptr;
    QSlider* slider_ = nullptr;
    std::vector<std::pair<int32_t, NumberField*>> fields_;
};

}  // namespace moshu
