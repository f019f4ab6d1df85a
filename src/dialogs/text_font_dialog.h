// The 字體 dialog of the text pane: face, style, size, script and the three colours in which
// the pane shows the text. The model works on a copy of the TRichEditFont and says on OK
// whether anything changed; the widget lists the faces, draws the sample and reports choices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/param_dialogs.h"
#include "params/rich_edit_font.h"

namespace moshu {

// The character sets a face is installed with, in the order the platform reports them; codes
// outside the script table are ignored.
using FaceCharsets = std::function<std::vector<int32_t>(std::u16string_view face)>;

// The script table: the name of each character set the dialog lists.
struct ScriptName {
    int32_t charset;
    std::u16string_view name;
};
inline constexpr ScriptName kScriptNames[] = {
    {0, u"ANSI"},           {1, u"Default"},         {2, u"Symbol"},    {77, u"Mac"},
    {128, u"ShiftJIS"},     {129, u"Hangul"},        {130, u"Johab"},   {134, u"GB2312"},
    {136, u"Chinese Big5"}, {161, u"Greek"},         {162, u"Turkish"}, {163, u"Vietamese"},
    {177, u"Hebrew"},       {178, u"Arabic"},        {186, u"Baltic"},  {204, u"Russian"},
    {222, u"Thai"},         {238, u"East European"}, {255, u"OEM"},
};
// The name of a character set, or empty when the table has none.
std::u16string_view ScriptNameOf(int32_t charset);

// The font the sample is shown in, as the platform makes a font: a negative height is the
// em height in pixels.
struct SampleFont {
    std::u16string face;
    int32_t charset = 1;
    int32_t height = 0;
    int32_t weight = 400;
    bool italic = false;
    uint32_t textColour = 0;
    uint32_t backColour = 0xFFFFFF;
};

class CDlgFont {
  public:
    static constexpr int32_t kTemplateId = 311;
    static constexpr std::u16string_view kCaption = u"字體";

    static constexpr int32_t kFace = 1034;
    static constexpr int32_t kStyle = 1037;
    static constexpr int32_t kSize = 1039;
    static constexpr int32_t kScript = 1043;
    static constexpr int32_t kSample = 1042;
    static constexpr int32_t kTextSwatch = 1047;
    static constexpr int32_t kTextChoose = 1044;
    static constexpr int32_t kBackSwatch = 40201;
    static constexpr int32_t kBackChoose = 40205;
    static constexpr int32_t kBackSystem = 40203;
    static constexpr int32_t kPageSwatch = 40202;
    static constexpr int32_t kPageChoose = 40206;
    static constexpr int32_t kPageSystem = 40204;

    static constexpr std::u16string_view kFaceCaption = u"字體";
    static constexpr std::u16string_view kStyleCaption = u"字形";
    static constexpr std::u16string_view kStyleNames[] = {u"常規", u"斜體", u"粗體", u"粗斜體"};
    static constexpr std::u16string_view kSizeCaption = u"大小";
    static constexpr std::u16string_view kSizes[] = {u"8",  u"9",  u"10", u"11", u"12", u"14",
                                                     u"16", u"18", u"20", u"22", u"24", u"26",
                                                     u"28", u"36", u"48", u"72"};
    static constexpr std::u16string_view kScriptCaption = u"字符集";
    static constexpr std::u16string_view kSampleCaption = u"示例";
    static constexpr std::u16string_view kSampleText = u"字體舉例 Sample Text";
    static constexpr std::u16string_view kTextColourCaption = u"文字色";
    static constexpr std::u16string_view kBackColourCaption = u"背景色";
    static constexpr std::u16string_view kPageColourCaption = u"當前頁背景色";
    static constexpr std::u16string_view kChooseCaption = u"選擇";
    static constexpr std::u16string_view kSystemCaption = u"系統色";
    static constexpr int32_t kMinSize = 8;
    static constexpr int32_t kMaxSize = 72;

    // Opens on a copy of `font`. `faces`: the installed faces (sorted, each once); the font's
    // own face is added when it is not among them, so that the dialog shows what the font
    // holds. `faceMayChange`: false keeps the face list disabled and the face out of OK's
    // comparison.
    CDlgFont(const TRichEditFont& font, std::vector<std::u16string> faces,
             FaceCharsets faceCharsets, ParamDialogs& dialogs, bool faceMayChange = true);

    const std::vector<std::u16string>& faces() const { return faces_; }
    const std::u16string& face() const { return face_; }
    bool faceEnabled() const { return faceMayChange_; }
    // The face chosen: its scripts are listed again and the first one taken.
    void SetFace(std::u16string_view face);

    int32_t style() const { return style_; }
    void SetStyle(int32_t style);  // 0 … 3; other values are ignored

    int32_t size() const { return size_; }
    std::u16string sizeText() const;
    // An item chosen or a text typed: taken only when a whole number from 8 to 72.
    void SetSizeText(std::u16string_view text);

    // The scripts of the face: the table's names, each once, with their character sets.
    const std::vector<ScriptName>& scripts() const { return scripts_; }
    int32_t charset() const { return charset_; }
    // The index into scripts() of the script chosen, or -1 when the list has none of it.
    int32_t scriptIndex() const;
    void ChooseScript(int32_t index);

    uint32_t textColour() const { return textColour_; }
    uint32_t backColour() const { return backColour_; }
    uint32_t pageColour() const { return pageColour_; }
    bool backSystem() const { return backSystem_; }
    bool pageSystem() const { return pageSystem_; }
    // 選擇 beside a swatch (kTextChoose, kBackChoose or kPageChoose): the colour chooser.
    void ChooseColour(int32_t chooseId);
    // 系統色 ticked or cleared (kBackSystem or kPageSystem). Ticking the background's sets
    // it to white; the current page's keeps its colour for when the box is cleared again.
    void SetSystem(int32_t systemId, bool ticked);
    // Whether a 選擇 button is shown: not while its colour is the system's.
    bool Visible(int32_t id) const;

    // The sample's font at a screen of `pixelsPerInch` vertical pixels per inch.
    SampleFont Sample(int32_t pixelsPerInch) const;

    // OK: true when anything differs from `font`; the values are then copied into it.
    bool Accept(TRichEditFont& font) const;

  private:
    void ListScripts();

    FaceCharsets faceCharsets_;
    ParamDialogs& dialogs_;
    bool faceMayChange_;
    std::vector<std::u16string> faces_;
    std::u16string face_;
    int32_t charset_;
    int32_t size_;
    int32_t style_;
    uint32_t textColour_;
    uint32_t backColour_;
    bool backSystem_;
    uint32_t pageColour_;
    bool pageSystem_;
    std::vector<ScriptName> scripts_;
};

}  // namespace moshu
