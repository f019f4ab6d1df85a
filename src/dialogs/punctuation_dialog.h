// The 句讀參數 dialog: the colour of the 句讀 and 句點 marks (the text's own or one chosen),
// whether they are bold, and how far they are shifted from their place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/member_fields.h"
#include "dialogs/param_dialogs.h"

namespace moshu {

class PunctuationDialog {
  public:
    static constexpr int32_t kTemplateId = 129;
    static constexpr std::u16string_view kCaption = u"句讀參數";

    enum Control : int32_t {
        ID_USE_TEXT_COLOUR = 1084,
        ID_COLOUR_SWATCH = 1103,
        ID_CHOOSE_COLOUR = 1203,
        ID_BOLD = 1202,
        ID_X_MOVE = 40111,
        ID_Y_MOVE = 40112,
    };
    static constexpr std::u16string_view kUseTextColourCaption = u"正文色";
    static constexpr std::u16string_view kChooseCaption = u"選擇";
    static constexpr std::u16string_view kBoldCaption = u"粗體";
    // A mark is shifted by at most this many layout pixels either way.
    static constexpr double kMaxShift = 1000;

    // The two shift fields.
    static std::span<const NumberFieldInfo> Fields();
    static const NumberFieldInfo* Field(int32_t id);

    // `textColour`: the colour of the text font, which 正文色 gives the marks.
    PunctuationDialog(const PunctuationChoice& values, uint32_t textColour, ParamDialogs& dialogs);

    bool useTextColour() const { return values_.useTextColour; }
    // 正文色: ticked, the marks take the text's colour and 選擇 is disabled.
    void SetUseTextColour(bool on);
    bool chooseEnabled() const { return !values_.useTextColour; }
    // The colour of the marks as they are drawn: the swatch shows it.
    uint32_t shownColour() const;
    // 選擇: the colour chooser; nothing while 正文色 is ticked.
    void ChooseColour();

    bool bold() const { return values_.bold; }
    void SetBold(bool on) { values_.bold = on; }

    std::u16string FieldText(int32_t id) const;
    // The shift typed: taken, or refused with the message when outside -1000 … 1000.
    std::u16string SetFieldText(int32_t id, std::u16string_view text);

    // OK: the five values.
    const PunctuationChoice& values() const { return values_; }

  private:
    PunctuationChoice values_;
    uint32_t textColour_;
    ParamDialogs& dialogs_;
};

}  // namespace moshu
