// The 句讀參數 dialog as a Qt dialog bound to a PunctuationDialog model.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "dialogs/punctuation_dialog.h"
#include "gui/bound_field_widgets.h"

namespace moshu {

// Qt face of a PunctuationDialog model: the model holds the values, and the widgets only show and
// edit them.
class QtPunctuationDialog : public QDialog {
    Q_OBJECT

  public:
    QtPunctuationDialog(const PunctuationChoice& values, uint32_t textColour, ParamDialogs& dialogs,
                        QWidget* parent = nullptr);

    PunctuationDialog& model() { return model_; }
    NumberField* field(int32_t id) const { return fields_.field(id); }

    void accept() override;

  private:
    void ShowModel();

    PunctuationDialog model_;
    // Held by reference, so the ParamDialogs must outlive the dialog.
    ParamDialogs& dialogs_;
    // Declared after model_ so that it is built on an existing model.
    BoundFieldWidgets fields_;
    QCheckBox* useTextColour_ = nullptr;
    ColourSwatch* swatch_ = nullptr;
    QPushButton* choose_ = nullptr;
    QCheckBox* bold_ = nullptr;
};

}  // namespace moshu
