// The 封面參數 window on its model: the two font buttons of the cover style. Modeless, with
// the parameters' 撤銷 and 恢復 like the 版式參數 window.
#pragma once

#include <QDialog>

#include "dialogs/layout_window.h"
#include "gui/layout_window.h"

namespace moshu {

class CoverWindowWidget : public QDialog {
    Q_OBJECT
  public:
    CoverWindowWidget(CoverWindow& model, const HistorySteps& steps, QWidget* parent);

  signals:
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace moshu
