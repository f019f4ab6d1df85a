// The 文本框參數 dialog (正文框參數 or 頁眉框參數) as a Qt dialog bound to a TextBoxDialog model.
#pragma once

#include <QCheckBox>
#include <QDialog>

#include "dialogs/text_box_dialog.h"
#include "gui/bound_field_widgets.h"

namespace moshu {

class QtTextBoxDialog : public QDialog {
    Q_OBJECT

  public:
    QtTextBoxDialog(const TBoxPara& box, bool headBox, ParamDialogs& dialogs,
                    QWidget* parent = nullptr);

    TextBoxDialog& model() { return model_; }
    NumberField* field(int32_t id) const { return fields_.field(id); }

    void accept() override;

  private:
    void ShowModel();

    TextBoxDialog model_;
    ParamDialogs& dialogs_;
    BoundFieldWidgets fields_;
    QCheckBox* doubleLine_ = nullptr;
};

}  // namespace moshu
