/*
 * Edits a circle-dot set on a working copy whose mark characters live in copy_.chars. Append adds
 * characters only while there are fewer than kRowCount. rowOneFont_ keeps the first row's font, so
 * a symbol appended after every row was removed still gets it. Accept copies only the characters
 * back.
 */
#include "dialogs/quan_dian_dialog.h"

#include <iterator>

namespace moshu {

namespace {

// Used when the set starts with no characters: default face, black, and kNewMarkSize in all four
// size members.
TFontPara NewMarkFont() {
    TFontPara font;
    font.NAME = kDefaultFaceName;
    font.COLOR = kBlack;
    font.SIZE = font.WIDTH = font.WORD_HEIGHT = font.WORD_WIDTH = QuanDianDialogModel::kNewMarkSize;
    return font;
}

}  // namespace

QuanDianDialogModel::QuanDianDialogModel(const TQuanDianPara& entry, ParamDialogs& dialogs)
    : copy_(entry), dialogs_(dialogs) {
    rowOneFont_ = copy_.chars.empty() ? NewMarkFont() : copy_.chars.front().CHAR_FONT;
}

void QuanDianDialogModel::SelectSymbol(int32_t index) {
    const auto count = static_cast<int32_t>(std::size(kSymbols));
    // An index outside the list clears the choice, so Append refuses until a symbol is chosen
    // again.
    selectedSymbol_ = index >= 0 && index < count ? index : -1;
}

bool QuanDianDialogModel::Append() {
    if (copy_.chars.size() >= kRowCount || selectedSymbol_ < 0) return false;
    // Taken again here because EditFont may have changed row 1's font since construction.
    if (!copy_.chars.empty()) rowOneFont_ = copy_.chars.front().CHAR_FONT;
    TQdChar& added = copy_.chars.emplace_back();
    added.QD_CHAR = std::u16string(kSymbols[selectedSymbol_]);
    added.CHAR_FONT = rowOneFont_;
    return true;
}

bool QuanDianDialogModel::hasCharacter(int32_t row) const {
    // The copy may hold more characters than rows; only the first kRowCount are reachable.
    return row >= 0 && row < kRowCount && static_cast<size_t>(row) < copy_.chars.size();
}

std::u16string QuanDianDialogModel::CharText(int32_t row) const {
    return hasCharacter(row) ? copy_.chars[row].QD_CHAR : std::u16string();
}

void QuanDianDialogModel::SetCharText(int32_t row, std::u16string_view text) {
    if (!hasCharacter(row)) return;
    std::u16string kept;
    for (char16_t c : text)
        if (c != u'\r' && c != u'\n') kept.push_back(c);
    copy_.chars[row].QD_CHAR = std::move(kept);
}

std::u16string QuanDianDialogModel::ShiftText(int32_t row, int32_t field) const {
    // field indexes kShiftFields directly: 0 is kXMove, 1 is kYMove.
    if (!hasCharacter(row) || field < 0 || field > 1) return {};
    return ShowField(copy_.chars[row], kShiftFields[field]);
}

std::u16string QuanDianDialogModel::TakeShift(int32_t row, int32_t field,
                                              std::u16string_view text) {
    if (!hasCharacter(row) || field < 0 || field > 1) return {};
    return TakeField(copy_.chars[row], kShiftFields[field], text);
}

void QuanDianDialogModel::EditFont(int32_t row) {
    if (!hasCharacter(row)) return;
    // The OK result is not needed: the dialog writes the font only on OK, so Cancel leaves it
    // unchanged.
    dialogs_.EditLayoutFont(copy_.chars[row].CHAR_FONT, kFontSwitches);
}

void QuanDianDialogModel::Remove(int32_t row) {
    if (!hasCharacter(row)) return;
    // Saved before erasing so that removing the last remaining character still leaves its font for
    // the next Append.
    if (row == 0) rowOneFont_ = copy_.chars.front().CHAR_FONT;
    copy_.chars.erase(copy_.chars.begin() + row);
}

void QuanDianDialogModel::Accept(TQuanDianPara& entry) const {
    // Only the characters are replaced; every other member of entry keeps its value.
    entry.chars = copy_.chars;
}

}  // namespace moshu
