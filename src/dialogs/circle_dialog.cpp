/*
 * Setters and buttons change only copy_, with the colour and font choices handed to the shared
 * ParamDialogs; Accept is the one way back to the entry, so Cancel needs no undo.
 */
#include "dialogs/circle_dialog.h"

namespace moshu {

CircleDialogModel::CircleDialogModel(const TCirclePara& entry, ParamDialogs& dialogs)
    : copy_(entry), dialogs_(dialogs) {}

int32_t CircleDialogModel::typeIndex() const {
    // Any TYPE other than CIRCLE_TYPE_FANBAI, an unknown value included, shows as item 0.
    return copy_.TYPE == CIRCLE_TYPE_FANBAI ? 1 : 0;
}

// Indices other than 0 and 1 leave TYPE as it was.
void CircleDialogModel::SetType(int32_t index) {
    if (index == 0) copy_.TYPE = CIRCLE_TYPE_KUANG;
    if (index == 1) copy_.TYPE = CIRCLE_TYPE_FANBAI;
}

std::u16string CircleDialogModel::FieldText(int32_t id) const {
    return ShowField(copy_, kFields, id);
}

std::u16string CircleDialogModel::TakeField(int32_t id, std::u16string_view text) {
    return moshu::TakeField(copy_, kFields, id, text);
}

void CircleDialogModel::ChooseColour() {
    // When ChooseColour gives no value, COLOR is kept.
    if (const auto colour = dialogs_.ChooseColour(copy_.COLOR)) copy_.COLOR = *colour;
}

void CircleDialogModel::EditFont() {
    // The guard matches the disabled button, so a stray call cannot edit the font while the text's
    // font is in use.
    if (!fontButtonEnabled()) return;
    dialogs_.EditLayoutFont(copy_.CIRCLE_FONT, kFontSwitches);
}

void CircleDialogModel::Accept(TCirclePara& entry) const {
    entry.TYPE = copy_.TYPE;
    entry.LINE_WIDTH = copy_.LINE_WIDTH;
    entry.COLOR = copy_.COLOR;
    entry.USE_TEXT_FONT = copy_.USE_TEXT_FONT;
    entry.CIRCLE_FONT = copy_.CIRCLE_FONT;
}

}  // namespace moshu
