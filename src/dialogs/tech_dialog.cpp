/*
 * Keeps a working copy of one special-format entry and maps the dialog's controls onto its
 * members: the two lists to TYPE and SHAPE, the number fields through the kFields table, the
 * slider to WIDTH_DELTA and the colour button to the chooser in ParamDialogs. Edits touch only the
 * copy until Accept writes the seven members back.
 */
#include "dialogs/tech_dialog.h"

#include <algorithm>

namespace moshu {

TechDialogModel::TechDialogModel(const TTechPara& entry, ParamDialogs& dialogs)
    : copy_(entry), dialogs_(dialogs) {}

int32_t TechDialogModel::typeIndex() const {
    return copy_.TYPE == TECH_TYPE_KUANG ? 1 : 0;
}

void TechDialogModel::SetType(int32_t index) {
    // An index other than 0 or 1 leaves the member unchanged.
    if (index == 0) copy_.TYPE = TECH_TYPE_FANBAI;
    if (index == 1) copy_.TYPE = TECH_TYPE_KUANG;
}

int32_t TechDialogModel::shapeIndex() const {
    return copy_.SHAPE == SHAPE_SQUAE ? 1 : 0;
}

void TechDialogModel::SetShape(int32_t index) {
    if (index == 0) copy_.SHAPE = SHAPE_OCTAGON;
    if (index == 1) copy_.SHAPE = SHAPE_SQUAE;
}

std::u16string TechDialogModel::FieldText(int32_t id) const {
    return ShowField(copy_, kFields, id);
}

std::u16string TechDialogModel::TakeField(int32_t id, std::u16string_view text) {
    return moshu::TakeField(copy_, kFields, id, text);
}

int32_t TechDialogModel::sliderPosition() const {
    // Clamped only for display: a stored 150 puts the slider at 100, but the member keeps 150
    // until the slider is moved.
    return std::clamp(copy_.WIDTH_DELTA, 0, 100);
}

void TechDialogModel::MoveSlider(int32_t position) {
    copy_.WIDTH_DELTA = std::clamp(position, 0, 100);
}

void TechDialogModel::ChooseColour() {
    if (const auto colour = dialogs_.ChooseColour(copy_.COLOR)) copy_.COLOR = *colour;
}

void TechDialogModel::Accept(TTechPara& entry) const {
    entry.TYPE = copy_.TYPE;
    entry.SHAPE = copy_.SHAPE;
    entry.LINE_WIDTH = copy_.LINE_WIDTH;
    entry.COLOR = copy_.COLOR;
    entry.UP_DOWN = copy_.UP_DOWN;
    entry.LEFT_RIGHT = copy_.LEFT_RIGHT;
    entry.WIDTH_DELTA = copy_.WIDTH_DELTA;
}

}  // namespace moshu
