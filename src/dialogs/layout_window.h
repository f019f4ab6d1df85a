// 版式參數: the modeless window that edits the frame, the boxes, the strip, the punctuation
// and the page ground of the style shown, and the small 封面參數 window of the cover page.
// Each change is applied to the style at once (ApplyIfChanged), so the pages follow the user's
// edits. ParamWindows decides which of the two windows the current page shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/param_dialogs.h"
#include "params/layout_params.h"

namespace moshu {

// Whether a control of a window can be used and is shown.
struct ControlState {
    bool enabled = true;
    bool shown = true;
    bool operator==(const ControlState&) const = default;
};

class LayoutWindow {
  public:
    static constexpr int32_t kTemplateId = 310;
    static constexpr std::u16string_view kCaption = u"版式參數";
    static constexpr std::u16string_view kTitlePrefix = u"版式參數--";
    static constexpr std::u16string_view kNoBorderPicture = u"沒有框線圖片！";

    // Control ids of the window.
    enum Control : int32_t {
        kOutLineH = 1087,
        kOutLineV = 1211,
        kInLineH = 1210,
        kInLineV = 1212,
        kSpaceUpDown = 1209,
        kSpaceLeftRight = 1208,
        kBorderColourSwatch = 1049,
        kBorderColourButton = 1046,
        kGroundColourRadio = 1022,
        kGroundPictureRadio = 1023,
        kBackColourSwatch = 1048,
        kGroundPreview = 1021,
        kGroundButton = 1020,
        kPunctuationList = 1073,
        kPunctuationButton = 1232,
        kTextBoxButton = 1249,
        kHeadBoxButton = 1247,
        kBanXinButton = 1164,
        kPageGapLabel = 1248,
        kPageGapField = 1105,
        kBorderPictureCheck = 1038,
        kBorderButton = 1283,
        kDefaultsButton = 1261,
    };

    // The number fields: id, caption.
    struct Field {
        int32_t id;
        std::u16string_view caption;
    };
    static constexpr std::array<Field, 7> kFields = {{
        {kOutLineH, u"外框橫綫"},
        {kOutLineV, u"外框竪綫"},
        {kInLineH, u"内框橫綫"},
        {kInLineV, u"内框竪綫"},
        {kSpaceUpDown, u"框橫綫間留白"},
        {kSpaceLeftRight, u"框豎綫間留白"},
        {kPageGapField, u"頁間空白"},
    }};
    // The entries of 標點, BIAODIAN_TYPE 0 … 4.
    static constexpr std::array<std::u16string_view, 5> kPunctuationEntries = {
        u"無標點", u"句讀", u"句點", u"標點(全高)", u"標點(部分半高)"};
    // The largest length a field takes, in layout pixels: far beyond any page, and small
    // enough that the page sizes summed from the lengths stay inside their integers.
    static constexpr double kMaxLength = 10000.0;

    LayoutWindow(ParamsHost& host, ParamDialogs& dialogs);

    // Binds the window to the page style named `name` (the first style when no style has
    // that name) and loads the working copy from it. Binding writes nothing to the style.
    void Bind(const std::u16string& name);
    // The name of the bound style; the window's title.
    const std::u16string& styleName() const { return styleName_; }
    std::u16string Title() const { return std::u16string(kTitlePrefix) + styleName_; }

    // The working copy: the values the controls show.
    const TStyle& workingCopy() const { return copy_; }
    ControlState State(int32_t control) const;
    // The text of number field `id`.
    std::u16string FieldText(int32_t id) const;
    bool groundPictureChosen() const { return groundPicture_; }
    int32_t groundIndex() const { return groundIndex_; }
    // The full path of the chosen ground picture; empty with 底色, without pictures, or when
    // the style's ground is not in the list.
    std::u16string GroundPreviewPath() const;
    bool borderPictureTicked() const { return copy_.BORDER_PICTURE; }
    int32_t borderIndex() const { return borderIndex_; }
    const std::vector<std::u16string>& groundPictures() const { return groundPictures_; }
    const std::vector<std::u16string>& borderPictures() const { return borderPictures_; }
    // The captions of the 正文框 and 頁眉框 buttons.
    std::u16string TextBoxCaption() const;
    std::u16string HeadBoxCaption() const;

    // What the user does. Each runs the control rules and ApplyIfChanged.
    // A number field finished with `text`: the message that refuses it, or empty.
    std::u16string TakeField(int32_t id, std::u16string_view text);
    void ChooseBorderColour();
    void ChooseBackColour();
    void SetGroundPicture(bool picture);  // the radio pair 底色 / 底紋
    void ChooseGround();
    void SetPunctuationType(int32_t type);
    void EditPunctuation();
    void EditTextBox();
    void EditHeadBox();
    void EditBanXin();
    void SetBorderPicture(bool ticked);
    void ChooseBorder();
    void Defaults();

    // Writes the working copy back to the style when it differs, then the host typesets
    // again. Nothing happens when nothing differs.
    void ApplyIfChanged();

    // Called after the working copy changed, so that a widget shows it again.
    std::function<void()> changed;

  private:
    TStyle* BoundStyle();
    void Load(const TStyle& style);
    void RunControlRules();
    bool Differs(const TStyle& style) const;
    void WriteBack(TStyle& style) const;
    void AfterEdit();
    int32_t* FieldMember(int32_t id);
    const int32_t* FieldMember(int32_t id) const;

    ParamsHost& host_;
    ParamDialogs& dialogs_;
    std::u16string styleName_;
    TStyle copy_;
    bool groundPicture_ = false;  // 底紋 chosen
    int32_t groundIndex_ = 0;
    std::u16string groundName_;  // the ground picture written with 底紋
    int32_t borderIndex_ = 0;
    std::vector<std::u16string> groundPictures_;
    std::vector<std::u16string> borderPictures_;
    bool applying_ = false;
};

// 封面參數: the two fonts of the cover style.
class CoverWindow {
  public:
    static constexpr int32_t kTemplateId = 115;
    static constexpr std::u16string_view kCaption = u"封面參數";
    static constexpr std::u16string_view kTitle = u"版式參數--封面";
    enum Control : int32_t { kBigFontButton = 1091, kSmallFontButton = 1092 };
    static constexpr std::u16string_view kBigFontCaption = u"大字字體";
    static constexpr std::u16string_view kSmallFontCaption = u"小字字體";

    CoverWindow(ParamsHost& host, ParamDialogs& dialogs);

    // Binds the window to the cover style and copies its two fonts.
    void Bind();
    const TFontPara& bigFont() const { return bigFont_; }
    const TFontPara& smallFont() const { return smallFont_; }
    // The font dialog on a copy; on OK, when either copy differs from the cover style, both
    // are written to it and the book is typeset again.
    void EditBigFont();
    void EditSmallFont();

  private:
    void Edit(TFontPara& font);

    ParamsHost& host_;
    ParamDialogs& dialogs_;
    TFontPara bigFont_;
    TFontPara smallFont_;
};

// Which parameter window the current page shows. A window exists from its first showing
// until the user closes it; ShowParamWindow shows, hides and binds the existing ones.
class ParamWindows {
  public:
    ParamWindows(ParamsHost& host, ParamDialogs& dialogs);

    // show: the command 版式參數 asked for the window; false: the current page changed.
    // `pageStyleName`: the style name of the current page; none when no page is shown.
    void ShowParamWindow(bool show, const std::optional<std::u16string>& pageStyleName);
    // The user closed a window: it goes, and comes back only with the command.
    void CloseMain();
    void CloseCover();

    LayoutWindow* main() { return main_ ? &*main_ : nullptr; }
    CoverWindow* cover() { return cover_ ? &*cover_ : nullptr; }
    bool mainVisible() const { return main_ && mainVisible_; }
    bool coverVisible() const { return cover_ && coverVisible_; }
    // The title of each window.
    std::u16string mainTitle() const { return main_ ? main_->Title() : std::u16string(); }
    std::u16string coverTitle() const { return std::u16string(CoverWindow::kTitle); }

  private:
    ParamsHost& host_;
    ParamDialogs& dialogs_;
    std::optional<LayoutWindow> main_;
    std::optional<CoverWindow> cover_;
    bool mainVisible_ = false;
    bool coverVisible_ = false;
};

}  // namespace moshu
