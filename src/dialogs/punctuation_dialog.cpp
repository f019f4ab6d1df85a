/*
 * Edits the 句讀參數 values on a copy. 正文色 ties the marks' colour to the text font's colour. The two
 * shift fields are shown and read as hundredths through the file's field table, within ±kMaxShift.
 */
#include "dialogs/punctuation_dialog.h"

namespace moshu {

namespace {

// The values travel in a PunctuationChoice; the fields name the punctuation record's members,
// which the window copies in and out.
constexpr NumberFieldInfo kFields[] = {
    {PunctuationDialog::ID_X_MOVE, u"左右", "X_MOVE", -PunctuationDialog::kMaxShift,
     PunctuationDialog::kMaxShift},
    {PunctuationDialog::ID_Y_MOVE, u"上下", "Y_MOVE", -PunctuationDialog::kMaxShift,
     PunctuationDialog::kMaxShift},
};

// Any id other than ID_X_MOVE selects yMove, so callers first look the id up in kFields, as
// FieldText and SetFieldText do.
int32_t& Shift(PunctuationChoice& values, int32_t id) {
    return id == PunctuationDialog::ID_X_MOVE ? values.xMove : values.yMove;
}
int32_t Shift(const PunctuationChoice& values, int32_t id) {
    return id == PunctuationDialog::ID_X_MOVE ? values.xMove : values.yMove;
}

}  // namespace

std::span<const NumberFieldInfo> PunctuationDialog::Fields() {
    return kFields;
}

const NumberFieldInfo* PunctuationDialog::Field(int32_t id) {
    return FindField(kFields, id);
}

PunctuationDialog::PunctuationDialog(const PunctuationChoice& values, uint32_t textColour,
                                     ParamDialogs& dialogs)
    : values_(values), textColour_(textColour), dialogs_(dialogs) {}

void PunctuationDialog::SetUseTextColour(bool on) {
    values_.useTextColour = on;
    // Ticking copies the text colour into colour, so a later 選擇 starts the chooser from it.
    // Unticking keeps whatever colour is held.
    if (on) values_.colour = textColour_;
}

uint32_t PunctuationDialog::shownColour() const {
    return values_.useTextColour ? textColour_ : values_.colour;
}

void PunctuationDialog::ChooseColour() {
    if (!chooseEnabled()) return;
    // Cancel leaves the colour as it was.
    if (const std::optional<uint32_t> colour = dialogs_.ChooseColour(values_.colour)) {
        values_.colour = *colour;
    }
}

std::u16string PunctuationDialog::FieldText(int32_t id) const {
    return Field(id) ? ShowHundredths(Shift(values_, id)) : std::u16string();
}

std::u16string PunctuationDialog::SetFieldText(int32_t id, std::u16string_view text) {
    const NumberFieldInfo* field = Field(id);
    if (!field) return {};
    // The limits are in shown units, so the stored value ranges over -100000 … 100000; for
    // example, "12.5" is stored as 1250.
    const FieldValue read = ReadHundredths(text, field->lo, field->hi);
    // Refused text leaves the shift unchanged.
    if (!read.value) return read.error;
    Shift(values_, id) = *read.value;
    return {};
}

}  // namespace moshu
