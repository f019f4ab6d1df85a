// The 版心參數設置 dialog as a Qt dialog bound to a BanXinDialog model.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "dialogs/ban_xin_dialog.h"
#include "gui/bound_field_widgets.h"

namespace moshu {

// The Qt dialog over BanXinDialog: every control writes to model_, and ShowModel redraws all
// widgets from it.
class QtBanXinDialog : public QDialog {
    Q_OBJECT

  public:
    QtBanXinDialog(const TBanXinPara& strip, std::vector<std::u16string> fishPictures,
                   ParamDialogs& dialogs, QWidget* parent = nullptr);

    BanXinDialog& model() { return model_; }
    NumberField* field(int32_t id) const { return fields_.field(id); }

    void accept() override;

  private:
    void ShowModel();
    void ShowPreview(int fish);

    // model_ must stay declared before fields_, because the constructor builds fields_ from it.
    BanXinDialog model_;
    ParamDialogs& dialogs_;
    BoundFieldWidgets fields_;
    QComboBox* fishLists_[2] = {};
    QCheckBox* pictures_[2] = {};
    QLabel* previews_[2] = {};
    QPushButton* choose_[2] = {};
    // The path each preview was last loaded from, so ShowPreview can skip an unchanged thumbnail.
    std::u16string previewShown_[2];
    QCheckBox* showMidDown_ = nullptr;
    QComboBox* pageShow_ = nullptr;
    QComboBox* pagePos_ = nullptr;
};

}  // namespace moshu
