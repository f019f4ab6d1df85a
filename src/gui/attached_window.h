// The 附屬參數 window as a modeless Qt dialog bound to an AttachedWindowModel: six drop-down
// lists of marks, each with its 設置 button. The main window owns it; closing it hides it.
#pragma once

#include <QDialog>
#include <array>

#include "dialogs/attached_window.h"

class QComboBox;
class QPushButton;

namespace moshu {

class AttachedWindow : public QDialog {
    Q_OBJECT

  public:
    AttachedWindow(ParamsHost& host, ParamDialogs& dialogs, QWidget* parent);

    // The command 附屬參數: the working lists taken from the current set, the lists refilled,
    // the window shown and raised.
    void ShowBound();
    // The book was typeset again or another set was loaded: the lists follow the set.
    void FollowSet();

    const AttachedWindowModel& model() const { return model_; }
    QComboBox* list(AttachedList which) const { return lists_[static_cast<size_t>(which)]; }
    QPushButton* setButton(AttachedList which) const {
        return setButtons_[static_cast<size_t>(which)];
    }

  private:
    // Shows the marks and selections the model holds.
    void Refill();

    AttachedWindowModel model_;
    std::array<QComboBox*, kAttachedListCount> lists_{};
    std::array<QPushButton*, kAttachedListCount> setButtons_{};
};

}  // namespace moshu
