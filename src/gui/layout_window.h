// The 版式參數 window on its model: number fields, colour swatches, the ground radio pair
// with its colour or picture preview, the 標點 list, the buttons that open the sub-dialogs,
// 框線圖片 and 默認值. Modeless: it stays beside the page view and shows the model after every
// change. 撤銷 and 恢復 (Ctrl+Z, Ctrl+Shift+Z) step the parameters' history.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>

#include "dialogs/layout_window.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace moshu {

class ColourSwatch;
class NumberField;

// The undo and redo steps of the parameters, as the window's context menu and keys offer them.
struct HistorySteps {
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<bool()> canUndo;
    std::function<bool()> canRedo;
};

// Adds 撤銷 and 恢復 to a parameter window: its context menu and its keys.
void AddHistoryActions(QWidget* window, const HistorySteps& steps);

class LayoutWindowWidget : public QDialog {
    Q_OBJECT
  public:
    LayoutWindowWidget(LayoutWindow& model, const HistorySteps& steps, QWidget* parent);
    ~LayoutWindowWidget() override;

    // Shows the model's working copy and control states.
    void Refresh();
    QWidget* control(int32_t id) const;

  signals:
    // The user closed the window.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowPreview();

    LayoutWindow& model_;
    std::map<int32_t, NumberField*> fields_;
    std::map<int32_t, QWidget*> controls_;
    ColourSwatch* borderSwatch_ = nullptr;
    ColourSwatch* backSwatch_ = nullptr;
    QLabel* preview_ = nullptr;
    QString previewPath_;
    QRadioButton* colourRadio_ = nullptr;
    QRadioButton* pictureRadio_ = nullptr;
    QComboBox* punctuation_ = nullptr;
    QPushButton* textBox_ = nullptr;
    QPushButton* headBox_ = nullptr;
    QCheckBox* borderPicture_ = nullptr;
};

}  // namespace moshu
