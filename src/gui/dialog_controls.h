// Controls shared by the parameter windows and dialogs: captions from the models' texts,
// object names from the controls' ids, number fields that hand their text to a model, colour
// swatches, and the installed faces the font dialogs list.
#pragma once

#include <QColor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/rich_edit_font_qt.h"  // ColorFromBgr, BgrFromColor: colours as the files hold them

namespace moshu {

inline QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A control with its caption as its accessible name and its id (the dialog template's control
// number, e.g. "1087") as its object name, so that tests and assistive tools find it.
template <typename W>
W* Named(W* widget, std::u16string_view caption, int32_t id) {
    widget->setAccessibleName(Q(caption));
    widget->setObjectName(QString::number(id));
    return widget;
}

// A number field: shows the model's text and gives the text back when the user finishes
// editing (Return or leaving the field). `take` returns the model's message when it refuses
// the text (empty when taken); the field then shows the message beside the field, keeps the
// typed text selected for correction and keeps the focus.
class NumberField : public QLineEdit {
    Q_OBJECT
  public:
    NumberField(std::function<std::u16string(std::u16string_view)> take, QWidget* parent);
    // Shows the model's value without reporting it back.
    void Show(const std::u16string& text);
    // OK of the dialog: text typed but never finished (OK clicked from the field) goes to the
    // model now, unless it is what the model shows (`modelText`). The model's message, with
    // the text selected and the focus kept for correction, or empty.
    std::u16string TakeTyped(const std::u16string& modelText);

  private:
    void Finish();
    std::function<std::u16string(std::u16string_view)> take_;
    QString shown_;
};

// A button that shows a colour and opens nothing by itself: the dialog connects its click.
class ColourSwatch : public QPushButton {
    Q_OBJECT
  public:
    explicit ColourSwatch(QWidget* parent);
    void SetColour(uint32_t colour);
};

// A window that stays open beside the book has no default button: Return in one of its number
// fields finishes the field and must not press a button (a colour chooser would open).
void WithoutDefaultButton(QWidget* window);

// The 確定 and 取消 buttons of a modal dialog, with their captions as accessible names and the
// ids 1 and 2 as object names, connected to the dialog's accept and reject.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

// The installed font families, sorted, each once: what the font dialogs offer.
QStringList InstalledFaces();

}  // namespace moshu
