// The three picture dialogs (選擇底紋, 選擇魚尾, 選擇線框圖) as one model with a kind: the pictures
// of one folder, one of them selected, and how the chosen picture is drawn (the ground's four
// ways of covering the page, or a fish tail's or a border's 覆蓋方式 and 印章方式).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/param_dialogs.h"

namespace moshu {

// The position in `pictures` (full paths) of the file named `fileName`; 0 when the name is
// empty or not listed.
int32_t PicturePosition(const std::vector<std::u16string>& pictures,
                        const std::u16string& fileName);

class PictureDialog {
  public:
    static constexpr int32_t kGroundTemplateId = 103;
    static constexpr int32_t kFishTemplateId = 5260;
    static constexpr int32_t kBorderTemplateId = 5261;
    static constexpr int32_t ID_LIST = 1000;  // the list of thumbnails
    // The ids of the radio buttons, in their order.
    static constexpr int32_t kOptionIds[4] = {1001, 1002, 1003, 1004};

    static constexpr std::u16string_view kGroundOptions[4] = {u"普通", u"單頁", u"鏡像", u"雙頁"};
    static constexpr std::u16string_view kStampOptions[2] = {u"覆蓋方式", u"印章方式"};

    // `choice.kind` says which dialog: PICTURE_KIND_GROUND, _FISH or _BORDER (any other kind is
    // taken as a ground). An index outside the list selects the first picture; an option
    // outside the radio buttons selects the first button.
    explicit PictureDialog(const PictureChoice& choice);

    int32_t templateId() const;
    std::u16string_view caption() const;
    // The radio buttons' captions, in order.
    std::span<const std::u16string_view> optionCaptions() const;

    // The pictures listed: their full paths and the names shown under the thumbnails.
    const std::vector<std::u16string>& pictures() const { return choice_.pictures; }
    std::u16string PictureName(size_t i) const;

    // The selected picture, -1 when the list is empty.
    int32_t selected() const;
    void Select(int32_t index);  // ignored outside the list
    int32_t option() const { return choice_.option; }
    void SetOption(int32_t option);  // ignored outside the radio buttons

    // OK: the index and the option chosen.
    const PictureChoice& choice() const { return choice_; }

  private:
    PictureChoice choice_;
};

}  // namespace moshu
