/*
 * Implements each ParamDialogs method by building the matching Qt dialog over parent_ and running
 * it modally. On OK, the model's result is copied into the caller's value. Most dialogs also
 * receive this object as their ParamDialogs. A cancel returns false and leaves the caller's value
 * untouched.
 */
#include "gui/qt_param_dialogs.h"

#include <QColorDialog>

#include "files/data_folders.h"
#include "gui/ban_xin_dialog.h"
#include "gui/circle_dialog.h"
#include "gui/dialog_controls.h"
#include "gui/layout_font_dialog.h"
#include "gui/picture_dialog.h"
#include "gui/punctuation_dialog.h"
#include "gui/qt_user_dialogs.h"
#include "gui/quan_dian_dialog.h"
#include "gui/tech_dialog.h"
#include "gui/text_box_dialog.h"
#include "gui/text_font_dialog.h"

namespace moshu {

// Each dialog's method is one block, kept apart from the others.

// --- layout font dialog ---
bool QtParamDialogs::EditLayoutFont(TFontPara& font, FontSwitches switches) {
    // The switches go to the dialog only; after OK, font is overwritten from the model.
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
    // Unlike the other methods, the result after OK is whatever Accept returns.
    return dialog.model().Accept(font);
}

// --- text box dialog ---
bool QtParamDialogs::EditTextBox(TBoxPara& box, bool headBox) {
    QtTextBoxDialog dialog(box, headBox, *this, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.model().WriteBack(box);
    return true;
}

// --- centre-strip dialog ---
bool QtParamDialogs::EditBanXin(TBanXinPara& strip) {
    // Fish tails are listed from the data folder alone, whatever text or project is open.
    PictureFolders folders;
    folders.dataFolder = DataFolder();
    std::vector<std::u16string> fishes;
    // With no data folder, the fish list stays empty and no listing is made.
    if (!folders.dataFolder.empty()) fishes = ListPictures(folders, PICTURE_FISH);
    QtBanXinDialog dialog(strip, std::move(fishes), *this, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    strip = dialog.model().strip();
    return true;
}

// --- punctuation dialog ---
bool QtParamDialogs::EditPunctuation(PunctuationChoice& values, uint32_t textColour) {
    QtPunctuationDialog dialog(values, textColour, *this, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only the values come back; the text colour is input to the dialog only.
    values = dialog.model().values();
    return true;
}

// --- picture dialogs ---
bool QtParamDialogs::ChoosePicture(PictureChoice& choice) {
    QtPictureDialog dialog(choice, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The whole choice is replaced by the model's.
    choice = dialog.model().choice();
    return true;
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
    // Colours travel as BGR words; they are converted to a QColor for the chooser and back again.
    const QColor chosen = QColorDialog::getColor(ColorFromBgr(colour), parent_);
    // QColorDialog gives an invalid colour when cancelled, which becomes nullopt.
    if (!chosen.isValid()) return std::nullopt;
    return BgrFromColor(chosen);
}

void QtParamDialogs::Tell(const std::u16string& message) {
    // Messages use the same box as the user dialogs, with its 確定 button.
    TellUser(parent_, Q(message));
}

}  // namespace moshu
