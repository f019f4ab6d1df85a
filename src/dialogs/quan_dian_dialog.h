// 圈點參數: one circle-dot set (the marks drawn beside the characters of a run) on a working
// copy. Three rows show the set's first three mark characters; -> appends the chosen symbol,
// × removes a row's character. Fields are stored into the copy as they are typed, so a row
// that moves up keeps what was typed in it; OK hands the whole copy back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/member_fields.h"
#include "dialogs/param_dialogs.h"
#include "params/attached_para.h"

namespace moshu {

class QuanDianDialogModel {
  public:
    static constexpr int32_t kTemplateId = 123;
    static constexpr std::u16string_view kCaption = u"圈點參數";

    // 可選符號: the marks offered.
    static constexpr int32_t kSymbolList = 1182;
    static constexpr std::u16string_view kSymbolCaption = u"可選符號";
    static constexpr std::u16string_view kSymbols[] = {u"\u25CB", u"\u25CE", u"\u25CF", u"\u2714",
                                                       u"\u2609"};
    static constexpr int32_t kAppendButton = 1196;
    static constexpr std::u16string_view kAppendCaption = u"->";

    // The controls of one row.
    struct RowIds {
        int32_t text, xMove, yMove, font, remove;
    };
    static constexpr int32_t kRowCount = 3;
    static constexpr RowIds kRows[kRowCount] = {
        {1088, 1184, 1087, 1185, 1197},
        {1089, 1186, 1187, 1144, 1115},
        {1090, 1188, 1189, 1158, 1159},
    };
    static constexpr std::u16string_view kXMoveCaption = u"左右移動";
    static constexpr std::u16string_view kYMoveCaption = u"上下移動";
    static constexpr std::u16string_view kFontCaption = u"字體";
    static constexpr std::u16string_view kRemoveCaption = u"×";
    // The shift fields of a row, bound to the members of its mark character.
    static constexpr NumberFieldInfo kShiftFields[] = {
        {0, kXMoveCaption, "X_MOVE", -10000, 10000},
        {1, kYMoveCaption, "Y_MOVE", -10000, 10000},
    };
    static constexpr int32_t kXMove = 0;
    static constexpr int32_t kYMove = 1;
    // A mark's font dialog: 間距 and 行寬 on, 双行 off.
    static constexpr FontSwitches kFontSwitches{true, true, false};
    // The font a symbol gets when the set has no first row to copy it from: the face and
    // size a new circle-dot set gives its mark (a quarter of the default text size).
    static constexpr int32_t kNewMarkSize = 769;

    QuanDianDialogModel(const TQuanDianPara& entry, ParamDialogs& dialogs);

    const TQuanDianPara& copy() const { return copy_; }

    // -1 while no symbol is chosen.
    int32_t selectedSymbol() const { return selectedSymbol_; }
    void SelectSymbol(int32_t index);
    // ->: appends the chosen symbol with a copy of row 1's font while the set has fewer
    // than three characters. False when it was ignored.
    bool Append();

    // A row without a character hides its fields and buttons, except that row 1 keeps its
    // fields (disabled, having nothing to edit) and hides only its ×.
    bool hasCharacter(int32_t row) const;
    bool rowShown(int32_t row) const { return row == 0 || hasCharacter(row); }
    bool removeShown(int32_t row) const { return hasCharacter(row); }

    // The row's texts; `field` is kXMove or kYMove.
    std::u16string CharText(int32_t row) const;
    void SetCharText(int32_t row, std::u16string_view text);
    std::u16string ShiftText(int32_t row, int32_t field) const;
    // The refusing message, or empty when stored.
    std::u16string TakeShift(int32_t row, int32_t field, std::u16string_view text);
    // 字體: the font dialog on the row's font.
    void EditFont(int32_t row);
    // ×: removes the row's character; the rows below move up.
    void Remove(int32_t row);

    // OK: the whole set replaces the entry, its mark and position unchanged.
    void Accept(TQuanDianPara& entry) const;

  private:
    TQuanDianPara copy_;
    ParamDialogs& dialogs_;
    int32_t selectedSymbol_ = -1;
    // Row 1's font as last seen, for a symbol appended after row 1 was removed.
    TFontPara rowOneFont_;
};

}  // namespace moshu
