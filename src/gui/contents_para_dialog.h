// The 目錄參數 dialog as a Qt dialog: its controls bound to a CDlgContentsPara working copy,
// which decides what they show and whether OK may close it.
#pragma once

#include <QDialog>
#include <optional>

#include "dialogs/contents_para_dialog.h"
#include "shell/user_dialogs.h"

class QAbstractSpinBox;
class QLineEdit;
class QRadioButton;

namespace moshu {

class ContentsParaDialog : public QDialog {
    Q_OBJECT

  public:
    // `dialogs` says why OK did not close the dialog.
    ContentsParaDialog(const ContentsOptions& initial, UserDialogs& dialogs,
                       QWidget* parent = nullptr);

    // The options chosen once the dialog was accepted.
    const std::optional<ContentsOptions>& chosen() const { return chosen_; }
    const CDlgContentsPara& model() const { return model_; }

    // Runs the dialog: the options chosen, or nothing when it was cancelled.
    static std::optional<ContentsOptions> Choose(const ContentsOptions& initial,
                                                 UserDialogs& dialogs, QWidget* parent);

    void accept() override;

  private:
    // Shows what the model holds.
    void ShowModel();

    CDlgContentsPara model_;
    UserDialogs& dialogs_;
    std::optional<ContentsOptions> chosen_;
    QAbstractSpinBox* width_ = nullptr;
    QRadioButton* pageUnits_[2] = {};
    QRadioButton* leaders_[3] = {};
    QLineEdit* customLeader_ = nullptr;
};

}  // namespace moshu
