#include "gui/qt_param_dialogs.h"

#include <QColorDialog>
#include <QMessageBox>

#include "files/data_folders.h"
#include "gui/ban_xin_dialog.h"
#include "gui/dialog_controls.h"
#include "gui/picture_dialog.h"
#include "gui/punctuation_dialog.h"
#include "gui/text_box_dialog.h"

namespace moshu {

// Each dialog's method is one block, kept apart from the others.

// --- layout font dialog ---
bool QtParamDialogs::EditLayoutFont(TFontPara&, FontSwitches) {
    return false;
}

// --- text-pane font dialog ---
bool QtParamDialogs::EditTextPaneFont(TRichEditFont&) {
    return false;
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
    values = dialog.model().values();
    return true;
}

// --- picture dialogs ---
bool QtParamDialogs::ChoosePicture(PictureChoice& choice) {
    QtPictureDialog dialog(choice, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = dialog.model().choice();
    return true;
}

// --- special-format dialog ---
bool QtParamDialogs::EditTech(TTechPara&) {
    return false;
}

// --- circle dialog ---
bool QtParamDialogs::EditCircle(TCirclePara&) {
    return false;
}

// --- circle-dot dialog ---
bool QtParamDialogs::EditQuanDian(TQuanDianPara&) {
    return false;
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
