// The text pane's 字體 dialog as a Qt dialog bound to a CDlgFont: the installed faces, style,
// size, the face's scripts, a live sample and the three colours of the pane.
#pragma once

#include <QDialog>

#include "dialogs/text_font_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace moshu {

class ColourSwatch;

class TextFontDialog : public QDialog {
    Q_OBJECT

  public:
    // `faceCharsets`: the scripts of a face (the installed ones when not given).
    TextFontDialog(const TRichEditFont& font, ParamDialogs& dialogs, QWidget* parent = nullptr,
                   FaceCharsets faceCharsets = {});

    const CDlgFont& model() const { return model_; }
    // The sample as it is drawn (tests and screenshots).
    const QLabel& sample() const { return *sample_; }

  private:
    // Shows what the model holds and draws the sample.
    void Refresh();

    CDlgFont model_;
    QListWidget* faces_ = nullptr;
    QListWidget* styles_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* scripts_ = nullptr;
    QLabel* sample_ = nullptr;
    ColourSwatch* swatches_[3] = {};
    QPushButton* chooses_[3] = {};
    QCheckBox* systems_[2] = {};
};

}  // namespace moshu
