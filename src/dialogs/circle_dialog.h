// 設置帶圈文字: one circled-characters set on a working copy, with its own copy of the font
// the characters are drawn in. On OK the five values return to the entry; on Cancel nothing
// does, the font included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/member_fields.h"
#include "dialogs/param_dialogs.h"
#include "params/attached_para.h"

namespace moshu {

class CircleDialogModel {
  public:
    static constexpr int32_t kTemplateId = 5256;
    static constexpr std::u16string_view kCaption = u"設置帶圈文字";

    static constexpr int32_t kTypeList = 1037;
    static constexpr std::u16string_view kTypeCaption = u"類型";
    // In the order of the member's values (the opposite of a special format's).
    static constexpr std::u16string_view kTypeItems[] = {u"帶圈", u"反白"};

    static constexpr int32_t kLineWidth = 1004;
    static constexpr NumberFieldInfo kFields[] = {
        // Negative widths are taken as typed, as the special formats take them.
        {kLineWidth, u"框線粗", "LINE_WIDTH", -1000, 1000},
    };

    static constexpr int32_t kColourSwatch = 1047;
    static constexpr int32_t kColourButton = 1044;
    static constexpr std::u16string_view kColourCaption = u"框色或底色";
    static constexpr std::u16string_view kChoose = u"選擇";

    static constexpr int32_t kUseTextFont = 1038;
    static constexpr std::u16string_view kUseTextFontCaption = u"使用正文字體";
    static constexpr int32_t kFontButton = 1139;
    static constexpr std::u16string_view kFontCaption = u"字體";
    // The circle's font dialog lets every field be edited.
    static constexpr FontSwitches kFontSwitches{true, true, true};

    CircleDialogModel(const TCirclePara& entry, ParamDialogs& dialogs);

    const TCirclePara& copy() const { return copy_; }

    int32_t typeIndex() const;
    void SetType(int32_t index);

    std::u16string FieldText(int32_t id) const;
    std::u16string TakeField(int32_t id, std::u16string_view text);

    void ChooseColour();

    bool useTextFont() const { return copy_.USE_TEXT_FONT; }
    void SetUseTextFont(bool use) { copy_.USE_TEXT_FONT = use; }
    // 字體 is disabled while the characters keep the text's font.
    bool fontButtonEnabled() const { return !copy_.USE_TEXT_FONT; }
    // 字體: the font dialog on this dialog's copy of CIRCLE_FONT (nothing while disabled).
    void EditFont();

    // OK: TYPE, LINE_WIDTH, COLOR, USE_TEXT_FONT and CIRCLE_FONT into the entry.
    void Accept(TCirclePara& entry) const;

  private:
    TCirclePara copy_;
    ParamDialogs& dialogs_;
};

}  // namespace moshu
