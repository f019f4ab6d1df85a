// The layout 字體 dialog as a Qt dialog bound to an MDlgFont: the main font on the left, the
// fallback or picture-character font in a right panel that widens the dialog while it is
// shown, and the list of fallback fonts with its context menu. The model decides what every
// control shows and whether it is enabled; the widget reflects it after each action.
#pragma once

#include <QDialog>
#include <map>
#include <vector>

#include "dialogs/layout_font_dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QTableWidget;

namespace moshu {

class ColourSwatch;
class NumberField;

class LayoutFontDialog : public QDialog {
    Q_OBJECT

  public:
    LayoutFontDialog(const TFontPara& font, FontSwitches switches, ParamDialogs& dialogs,
                     QWidget* parent = nullptr);

    const MDlgFont& model() const { return model_; }
    // The list's context menu with `row` selected (-1: none), as the user would open it;
    // `choose` picks an entry by its caption (tests), else the menu is shown.
    void OpenListMenu(int row, const QString& choose = {});

    void accept() override;
    void done(int result) override;

  private:
    struct PanelWidgets {
        QComboBox* face = nullptr;
        QComboBox* style = nullptr;
        ColourSwatch* swatch = nullptr;
        QCheckBox* doubleLine = nullptr;
        QButtonGroup* align = nullptr;
    };
    QWidget* BuildPanel(FontPanel panel, QWidget* parent);
    // Registers a control (and the label that names it, if any) under its id.
    template <typename W>
    W* Control(W* widget, std::u16string_view caption, int32_t id, QWidget* label = nullptr);
    // Shows what the model holds.
    void Refresh();
    void RefreshList();

    MDlgFont model_;
    ParamDialogs& dialogs_;
    PanelWidgets panels_[2];
    std::map<int32_t, std::vector<QWidget*>> controls_;
    std::map<int32_t, NumberField*> fields_;
    QGroupBox* panelGroup_ = nullptr;
    QTableWidget* list_ = nullptr;
    QCheckBox* useMainFont_ = nullptr;
};

}  // namespace moshu
