// The 版心參數設置 dialog on a copy of a style's centre strip: its heights and widths, the two
// fish tails (drawn shapes or pictures from the fish-tail folder), the lower text, where and how
// the page numbers stand, and the six fonts of the strip's texts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/member_fields.h"
#include "dialogs/param_dialogs.h"
#include "params/layout_params.h"

namespace moshu {

class BanXinDialog {
  public:
    static constexpr int32_t kTemplateId = 130;
    static constexpr std::u16string_view kCaption = u"版心參數設置";
    // Said when a fish-tail picture is to be chosen and the folder holds none.
    static constexpr std::u16string_view kNoFishMessage = u"沒有找到魚尾！";

    enum Control : int32_t {
        ID_MID_WIDTH = 1249,
        ID_MID_UP_HEIGHT = 1015,
        ID_MID_MID_HEIGHT = 1024,
        ID_MID_LINE = 1117,
        ID_UP_FISH = 1011,
        ID_DOWN_FISH = 1012,
        ID_UP_PICTURE = 1038,
        ID_DOWN_PICTURE = 1039,
        ID_UP_CHOOSE = 1279,
        ID_DOWN_CHOOSE = 1027,
        ID_UP_PREVIEW = 1280,
        ID_DOWN_PREVIEW = 1281,
        ID_SHOW_MID_DOWN = 1132,
        ID_PAGE_SHOW = 1251,
        ID_PAGE_POS = 1157,
        ID_UP_TEXT_FONT = 1097,
        ID_MID_TEXT_FONT = 1098,
        ID_DOWN_TEXT_FONT = 1099,
        ID_UP_ZHU_FONT = 1100,
        ID_MID_ZHU_FONT = 1101,
        ID_DOWN_ZHU_FONT = 1102,
    };

    // The two fish tails.
    enum Fish : int { kUpFish = 0, kDownFish = 1 };
    static constexpr std::u16string_view kFishCaptions[2] = {u"上魚尾", u"下魚尾"};
    static constexpr int32_t kFishListIds[2] = {ID_UP_FISH, ID_DOWN_FISH};
    static constexpr int32_t kPictureIds[2] = {ID_UP_PICTURE, ID_DOWN_PICTURE};
    static constexpr int32_t kChooseIds[2] = {ID_UP_CHOOSE, ID_DOWN_CHOOSE};
    static constexpr int32_t kPreviewIds[2] = {ID_UP_PREVIEW, ID_DOWN_PREVIEW};
    // The shapes of a fish tail, the low two bits of its type.
    static constexpr std::u16string_view kFishShapes[4] = {u"順向", u"逆向", u"橫線", u"無"};
    static constexpr std::u16string_view kPictureCaption = u"圖片";
    static constexpr std::u16string_view kChooseCaption = u"選擇";
    static constexpr std::u16string_view kShowMidDownCaption = u"下部文字";
    static constexpr std::u16string_view kPageShowCaption = u"頁碼顯示";
    static constexpr std::u16string_view kPageShowItems[4] = {u"大字", u"右邊小字", u"左右2邊小字",
                                                              u"單頁頁碼2邊顯示"};
    static constexpr std::u16string_view kPagePosCaption = u"頁碼位置";
    static constexpr std::u16string_view kPagePosItems[2] = {u"中段底部", u"文字末尾"};
    // The six font buttons: the big and the small characters of the upper, middle and lower
    // text.
    static constexpr std::u16string_view kTextFontCaption = u"大字字體";
    static constexpr std::u16string_view kZhuFontCaption = u"小字字體";
    static constexpr int32_t kTextFontIds[3] = {ID_UP_TEXT_FONT, ID_MID_TEXT_FONT,
                                                ID_DOWN_TEXT_FONT};
    static constexpr int32_t kZhuFontIds[3] = {ID_UP_ZHU_FONT, ID_MID_ZHU_FONT, ID_DOWN_ZHU_FONT};
    static constexpr std::u16string_view kPartCaptions[3] = {u"上部", u"中部", u"下部"};

    // The number fields in the dialog's order.
    static std::span<const NumberFieldInfo> Fields();
    static const NumberFieldInfo* Field(int32_t id);

    // `fishPictures`: the full paths of the fish-tail pictures, as ListPictures gives them.
    BanXinDialog(const TBanXinPara& strip, std::vector<std::u16string> fishPictures,
                 ParamDialogs& dialogs);

    // What a number field shows, and the text the user typed into one (the message that
    // refuses it, or empty when it was taken).
    std::u16string FieldText(int32_t id) const;
    std::u16string SetFieldText(int32_t id, std::u16string_view text);

    // The shape a fish list shows, 0 … 3; choosing one keeps the picture bit.
    int32_t fishShape(int fish) const;
    void ChooseFishShape(int fish, int32_t shape);
    // 圖片: shown while the list shows a forward or reversed tail; ticked while the tail is a
    // picture. Ticking it takes the selected picture of the folder.
    bool pictureShown(int fish) const;
    bool pictureTicked(int fish) const;
    void SetPicture(int fish, bool on);
    // The preview and 選擇 of a tail, shown while its 圖片 box is shown and ticked.
    bool chooserShown(int fish) const;
    // 選擇: the fish-tail picture dialog (or the message when the folder holds no picture).
    void ChooseFishPicture(int fish);
    // The position of the tail's picture in the folder's list.
    int32_t fishIndex(int fish) const { return fishIndex_[fish]; }
    // The file the preview of a tail draws: its picture when the folder lists it, else empty.
    std::u16string fishPreview(int fish) const;

    bool showMidDown() const { return strip_.SHOW_MID_DOWN; }
    void SetShowMidDown(bool on) { strip_.SHOW_MID_DOWN = on; }
    // 頁碼顯示: the item shown (-1 for a value without one); an item chosen.
    int32_t pageShowItem() const;
    void SetPageShowItem(int32_t item);
    // 頁碼位置: 中段底部 exactly for the bottom of the middle part, else 文字末尾.
    int32_t pagePosItem() const;
    void SetPagePosItem(int32_t item);

    // A font button: the font dialog on that font of the copy; true when it changed it.
    bool EditFont(int32_t id);

    const TBanXinPara& strip() const { return strip_; }
    const std::vector<std::u16string>& fishPictures() const { return fishPictures_; }

  private:
    int32_t& FishType(int fish);
    int32_t FishType(int fish) const;
    TPictureRef& FishPicture(int fish);
    const TPictureRef& FishPicture(int fish) const;

    TBanXinPara strip_;
    std::vector<std::u16string> fishPictures_;
    int32_t fishIndex_[2] = {0, 0};
    ParamDialogs& dialogs_;
};

}  // namespace moshu
