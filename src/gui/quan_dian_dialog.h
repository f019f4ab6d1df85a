// 圈點參數 as a modal Qt dialog bound to a QuanDianDialogModel.
#pragma once

#include <QDialog>
#include <array>

#include "dialogs/quan_dian_dialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace moshu {

class NumberField;

class QuanDianDialog : public QDialog {
    Q_OBJECT

  public:
    QuanDianDialog(const TQuanDianPara& entry, ParamDialogs& dialogs, QWidget* parent);

    const QuanDianDialogModel& model() const { return model_; }
    // OK takes what the shift fields hold; a refused text keeps the dialog open.
    void accept() override;

  private:
    struct Row {
        QLineEdit* text = nullptr;
        std::array<NumberField*, 2> shifts{};
        QPushButton* font = nullptr;
        QPushButton* remove = nullptr;
    };
    void ShowModel();

    QuanDianDialogModel model_;
    ParamDialogs& dialogs_;
    QListWidget* symbols_ = nullptr;
    std::array<Row, QuanDianDialogModel::kRowCount> rows_{};
};

}  // namespace moshu
