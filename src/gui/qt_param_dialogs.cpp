#include "gui/qt_param_dialogs.h"

#include <QColorDialog>
#include <QMessageBox>

#include "gui/circle_dialog.h"
#include "gui/dialog_controls.h"
#include "gui/layout_font_dialog.h"
#include "gui/quan_dian_dialog.h"
#include "gui/tech_dialog.h"
#include "gui/text_font_dialog.h"

namespace moshu {

// Each dialog's method is one block, kept apart from the others.

// --- layout font dialog ---
bool QtParamDialogs::EditLayoutFont(TFontPara& font, FontSwitches switches) {
    LayoutFontDialog dialog(font, switches, *this, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The plain values, MARK_STRING, both lists and USE_MAIN_FONT: the whole working copy.
    font = dialog.model().mainCopy();
    return true;
}

// --- text-pane font dialog ---
bool QtParamDialogs::EditTextPaneFont(TRichEditFont& font) {
    TextFontDialog dialog(font, *this, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    return dialog.model().Accept(font);
}

// --- text box dialog ---
bool QtParamDialogs::EditTextBox(TBoxPara&, bool) {
    return false;
}

// --- centre-strip dialog ---
bool QtParamDialogs::EditBanXin(TBanXinPara&) {
    return false;
}

// --- punctuation dialog ---
bool QtParamDialogs::EditPunctuation(PunctuationChoice&, uint32_t) {
    return false;
}

// --- picture dialogs ---
bool QtParamDialogs::ChoosePicture(PictureChoice&) {
    return false;
}

// --- special-format dialog ---
bool QtParamDialogs::EditTech(TTechPara& tech) {
    TechDialog dialog(tech, *this, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.model().Accept(tech);
    return true;
}

// --- circle dialog ---
bool QtParamDialogs::EditCircle(TCirclePara& circle) {
    CircleDialog dialog(circle, *this, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.model().Accept(circle);
    return true;
}

// --- circle-dot dialog ---
bool QtParamDialogs::EditQuanDian(TQuanDianPara& quanDian) {
    QuanDianDialog dialog(quanDian, *this, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.model().Accept(quanDian);
    return true;
}

// --- shared ---
std::optional<uint32_t> QtParamDialogs::ChooseColour(uint32_t colour) {
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), parent_);
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
}

void QtParamDialogs::Tell(const std::u16string& message) {
    QMessageBox::information(parent_, QString(), Q(message));
}

}  // namespace moshu
