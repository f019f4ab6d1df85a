// The 文本框參數 dialog on the text box or the head box of a style: the box's size in columns
// and characters, its spaces and split rule, 小字雙行 and its two fonts. The model keeps a copy
// of the box and of its fonts; what a field changes is normalised at once (the columns for the
// width, the split rule and the count of columns, the characters for the rest) and the fonts'
// cells follow; the caller takes the edited members back on OK.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/member_fields.h"
#include "dialogs/param_dialogs.h"
#include "params/layout_params.h"

namespace moshu {

class TextBoxDialog {
  public:
    static constexpr int32_t kTemplateId = 1233;
    static constexpr std::u16string_view kTextBoxCaption = u"正文框參數";
    static constexpr std::u16string_view kHeadBoxCaption = u"頁眉框參數";

    enum Control : int32_t {
        ID_BOX_WIDTH = 1234,
        ID_BOX_HEIGHT = 1235,
        ID_TOP_SPACE = 1240,
        ID_BOTTOM_SPACE = 1243,
        ID_LINES = 1236,
        ID_TEXT_PER_LINE = 1238,
        ID_ZHU_PER_LINE = 1241,
        ID_COLUMN_WIDTH = 1237,
        ID_CHAR_HEIGHT = 1239,
        ID_ZHU_HEIGHT = 1242,
        ID_SPLIT_LINE = 1001,
        ID_DOUBLE_LINE_ZHU = 1246,
        ID_TEXT_FONT = 1244,
        ID_ZHU_FONT = 1245,
    };
    static constexpr std::u16string_view kDoubleLineCaption = u"小字雙行";
    static constexpr std::u16string_view kTextFontCaption = u"正文字體";
    static constexpr std::u16string_view kZhuFontCaption = u"注文字體";

    // The largest count a field takes: more columns or characters than this are no book.
    static constexpr int64_t kMaxCount = 1000;

    // The number fields in the dialog's order.
    static std::span<const NumberFieldInfo> Fields();
    static const NumberFieldInfo* Field(int32_t id);
    // Whether a field only shows a size derived from the others (行寬, 大字間距, 小字間距).
    static bool ShownOnly(int32_t id);

    // The members of a box the dialog edits: what OK gives back.
    static constexpr std::array<std::string_view, 14> kEditedMembers = {
        "BOX_WIDTH",        "BOX_HEIGHT",      "LINES",       "TEXT_PER_LINE", "ZHU_PER_LINE",
        "charHeight",       "zhuHeight",       "columnWidth", "TOP_SPACE",     "BOTTOM_SPACE",
        "SPLIT_LINE_WIDTH", "DOUBLE_LINE_ZHU", "TEXT_FONT",   "ZHU_FONT"};

    // `headBox`: the 頁眉框 form, whose width is the text box's and not edited here. The font
    // buttons open their dialog through `dialogs`.
    TextBoxDialog(const TBoxPara& box, bool headBox, ParamDialogs& dialogs);

    std::u16string_view caption() const { return headBox_ ? kHeadBoxCaption : kTextBoxCaption; }
    bool headBox() const { return headBox_; }

    // What a number field shows.
    std::u16string FieldText(int32_t id) const;
    // A field's text typed by the user: the member is set and the rules run, or nothing
    // changes and the message that refuses the text comes back.
    std::u16string SetFieldText(int32_t id, std::u16string_view text);
    // Whether a control may be edited, and whether its label is shown.
    bool Enabled(int32_t id) const;
    bool LabelShown(int32_t id) const;

    bool doubleLineZhu() const { return box_.DOUBLE_LINE_ZHU; }
    // 小字雙行: the box's flag and the note font's double-line flag together.
    void SetDoubleLineZhu(bool on);

    // 正文字體 and 注文字體: the font dialog on the copy; true when it was changed.
    bool EditTextFont();
    bool EditZhuFont();

    const TBoxPara& box() const { return box_; }
    // OK: the edited members into `target`, nothing else.
    void WriteBack(TBoxPara& target) const;

  private:
    void ColumnsChanged();
    void CharactersChanged();

    TBoxPara box_;
    bool headBox_;
    ParamDialogs& dialogs_;
};

}  // namespace moshu
