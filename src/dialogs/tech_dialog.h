// 設置特殊格式參數: one special format (a frame or a reversed ground drawn around a run) on a
// working copy. The widget shows what the model says (the label of the colour, whether the
// line width is shown, the slider's position) and hands its edits back; OK returns the seven
// values to the entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/member_fields.h"
#include "dialogs/param_dialogs.h"
#include "params/attached_para.h"

namespace moshu {

class TechDialogModel {
  public:
    static constexpr int32_t kTemplateId = 116;
    static constexpr std::u16string_view kCaption = u"設置特殊格式參數";

    // The two lists, in the order of the members' values.
    static constexpr int32_t kTypeList = 1037;
    static constexpr std::u16string_view kTypeCaption = u"類型";
    static constexpr std::u16string_view kTypeItems[] = {u"反白", u"線框"};
    static constexpr int32_t kShapeList = 1263;
    static constexpr std::u16string_view kShapeCaption = u"樣式";
    static constexpr std::u16string_view kShapeItems[] = {u"八角", u"方角"};

    // The number fields.
    static constexpr int32_t kLineWidth = 1004;
    static constexpr int32_t kLineWidthLabel = 1254;
    static constexpr int32_t kUpDown = 1266;
    static constexpr int32_t kLeftRight = 1001;
    static constexpr int32_t kWidthDelta = 1264;
    static constexpr NumberFieldInfo kFields[] = {
        // Negative widths are taken as typed: the drawing draws at least a one-pixel line.
        {kLineWidth, u"線粗", "LINE_WIDTH", -1000, 1000},
        {kUpDown, u"上下", "UP_DOWN", -10000, 10000},
        {kLeftRight, u"左右", "LEFT_RIGHT", -10000, 10000},
        {kWidthDelta, u"寬度增量", "WIDTH_DELTA", 0, 100, true},
    };

    // The slider beside 寬度增量, between its two end captions.
    static constexpr int32_t kSlider = 1262;
    static constexpr std::u16string_view kSliderLow = u"與字同寬";
    static constexpr std::u16string_view kSliderHigh = u"與行同寬";

    // The colour: its label names what the colour fills for the type.
    static constexpr int32_t kColourLabel = 1138;
    static constexpr int32_t kColourSwatch = 1047;
    static constexpr int32_t kColourButton = 1044;
    static constexpr std::u16string_view kFrameColour = u"框色";
    static constexpr std::u16string_view kGroundColour = u"底色";
    static constexpr std::u16string_view kChoose = u"選擇";

    TechDialogModel(const TTechPara& entry, ParamDialogs& dialogs);

    const TTechPara& copy() const { return copy_; }

    // The selected item of each list (a value without an item shows the first).
    int32_t typeIndex() const;
    void SetType(int32_t index);
    int32_t shapeIndex() const;
    void SetShape(int32_t index);

    // 線粗 and its label are shown only for a frame; the colour's label follows the type.
    bool lineWidthShown() const { return copy_.TYPE == TECH_TYPE_KUANG; }
    std::u16string_view colourLabel() const {
        return copy_.TYPE == TECH_TYPE_KUANG ? kFrameColour : kGroundColour;
    }

    // A number field's text, and the text the user typed: the refusing message, or empty
    // when the value was stored.
    std::u16string FieldText(int32_t id) const;
    std::u16string TakeField(int32_t id, std::u16string_view text);

    // The slider follows 寬度增量 (within its 0 … 100) and moving it sets 寬度增量.
    int32_t sliderPosition() const;
    void MoveSlider(int32_t position);

    // 選擇: the colour chooser, starting from the colour.
    void ChooseColour();

    // OK: the seven values into the entry (its mark and position stay).
    void Accept(TTechPara& entry) const;

  private:
    TTechPara copy_;
    ParamDialogs& dialogs_;
};

}  // namespace moshu
