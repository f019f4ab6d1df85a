// The 字體 dialog of the layout: one TFontPara edited in a left panel, and in a right panel
// that comes and goes either one of its fallback fonts (後備字體) or the font that places its
// picture characters (圖片漢字). The model holds the working copies, says for every control
// whether it is enabled and shown, and carries out every button, list and menu action; the
// widget only shows what it says and reports clicks and typed text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/param_dialogs.h"
#include "params/font_para.h"

namespace moshu {

enum class FontPanel { Left, Right };

class MDlgFont {
  public:
    static constexpr int32_t kTemplateId = 312;
    static constexpr std::u16string_view kCaption = u"字體";

    // The controls of one panel, by their ids.
    struct PanelIds {
        int32_t face;
        int32_t style;
        int32_t size;         // 字高
        int32_t width;        // 字寬
        int32_t pitch;        // 間距
        int32_t columnWidth;  // 行寬
        int32_t swatch;       // 顏色
        int32_t choose;       // 選擇
        int32_t doubleLine;   // 双行
        int32_t align[5];     // 靠左, 居中, 靠右, 靠攏, 右移 (ALIGN 0 … 4)
        int32_t move;         // the number beside 右移
        int32_t down;         // 下移
    };
    static constexpr PanelIds kLeft{1034, 1037, 1018, 1001, 1019,
                                    1004, 1047, 1044, 1023, {1020, 1022, 1021, 1025, 1128},
                                    1129, 1208};
    static constexpr PanelIds kRight{1035, 1038, 1024, 1002, 1026,
                                     1006, 1048, 1045, 1027, {1028, 1029, 1030, 1031, 1131},
                                     1132, 1209};
    static constexpr int32_t kUseMainFont = 1277;  // right panel, picture mode only
    static constexpr int32_t kFallbackList = 1275;
    static constexpr int32_t kFallbackButton = 1144;
    static constexpr int32_t kPictureButton = 1158;
    static constexpr int32_t kPanelGroup = 1271;
    static constexpr int32_t kAdd = 1196;
    static constexpr int32_t kOk = 1;
    static constexpr int32_t kCancel = 2;

    static constexpr std::u16string_view kFaceCaption = u"字體";
    static constexpr std::u16string_view kStyleCaption = u"字形";
    static constexpr std::u16string_view kStyleNames[] = {u"常規", u"斜體", u"粗體", u"粗斜體"};
    static constexpr std::u16string_view kSizeCaption = u"字高";
    static constexpr std::u16string_view kWidthCaption = u"字寬";
    static constexpr std::u16string_view kPitchCaption = u"間距";
    static constexpr std::u16string_view kColumnWidthCaption = u"行寬";
    static constexpr std::u16string_view kColourCaption = u"顏色";
    static constexpr std::u16string_view kChooseCaption = u"選擇";
    static constexpr std::u16string_view kDoubleLineCaption = u"双行";
    static constexpr std::u16string_view kAlignCaptions[] = {u"靠左", u"居中", u"靠右", u"靠攏",
                                                             u"右移"};
    static constexpr std::u16string_view kMoveCaption = u"右移距離";
    static constexpr std::u16string_view kDownCaption = u"下移";
    static constexpr std::u16string_view kUseMainFontCaption = u"使用主字體參數";
    static constexpr std::u16string_view kFallbackListCaption = u"後備";
    static constexpr std::u16string_view kFallbackButtonCaption = u"後備字體";
    static constexpr std::u16string_view kPictureButtonCaption = u"圖片漢字";
    static constexpr std::u16string_view kAddCaption = u"添加";
    static constexpr std::u16string_view kOkCaption = u"確定";
    static constexpr std::u16string_view kCancelCaption = u"取消";
    static constexpr std::u16string_view kFallbackGroupCaption = u"後備字體參數";
    static constexpr std::u16string_view kPictureGroupCaption = u"圖片漢字位置參數";
    // The fallback list's columns: caption and width.
    static constexpr std::u16string_view kListColumns[] = {u"", u"後備字體名"};
    static constexpr int32_t kListColumnWidths[] = {23, 138};
    // The list's context menu.
    static constexpr std::u16string_view kMenuAdd = u"添加";
    static constexpr std::u16string_view kMenuDelete = u"刪除";
    static constexpr std::u16string_view kMenuMoveToTop = u"移到頂部";
    // The row the menu's 添加 appends until the list is rebuilt.
    static constexpr std::u16string_view kNewRowText = u"新成員";
    // Said by 確定 when a panel's font has neither a height nor a width.
    static constexpr std::u16string_view kZeroSizeMessage = u"字體尺寸不可以為0！";

    // Opens on a copy of `font`; `dialogs` gives the colour chooser and the message.
    MDlgFont(const TFontPara& font, FontSwitches switches, ParamDialogs& dialogs);

    // The working copies: the whole font (left panel, lists, USE_MAIN_FONT) and the plain
    // values the right panel shows.
    const TFontPara& mainCopy() const { return main_; }
    const TFontPara& panelCopy() const { return panel_; }
    const TFontPara& PanelFont(FontPanel panel) const {
        return panel == FontPanel::Left ? main_ : panel_;
    }
    static const PanelIds& Ids(FontPanel panel) {
        return panel == FontPanel::Left ? kLeft : kRight;
    }
    int32_t currentFallback() const { return current_; }
    bool pictureMode() const { return pictureMode_; }
    bool panelShown() const { return panelShown_; }
    bool refilling() const { return refilling_; }

    // What every control shows: enabled and shown by id (a control the model never names
    // is enabled and shown). The right panel's controls lie outside the dialog while the
    // panel is hidden.
    bool Enabled(int32_t id) const;
    bool Visible(int32_t id) const;
    std::u16string_view groupCaption() const {
        return pictureMode_ ? kPictureGroupCaption : kFallbackGroupCaption;
    }

    // The number fields: the text a field shows (v / 100) and the text typed into it, which
    // is stored at once or refused with the message returned (nothing stored then).
    static bool IsNumberField(int32_t id);
    std::u16string FieldText(int32_t id) const;
    std::u16string SetField(int32_t id, std::u16string_view text);

    void SetFace(FontPanel panel, std::u16string_view face);
    void SetStyle(FontPanel panel, int32_t type);  // 0 … 3; other values are ignored
    // A click on one of the five alignment buttons (0 … 4); 右移 enables the number beside it,
    // the others disable it.
    void SetAlign(FontPanel panel, int32_t align);
    void ToggleDoubleLine(FontPanel panel);
    // 選擇: the colour chooser starting from the panel's COLOR.
    void ChooseColour(FontPanel panel);

    void FallbackButton();     // 後備字體
    void PictureButton();      // 圖片漢字
    void ToggleUseMainFont();  // 使用主字體參數
    void AddButton();          // 添加

    // The fallback list: one row per fallback font, "%d" (or "%d>" at the current fallback
    // position) and its NAME; after the menu's 添加, one more row until the list is rebuilt.
    struct Row {
        std::u16string number;
        std::u16string name;
    };
    const std::vector<Row>& rows() const { return rows_; }
    void ClickRow(int32_t row);
    // The entries the context menu offers with `selectedRow` selected (-1: none).
    static std::vector<std::u16string_view> MenuEntries(int32_t selectedRow);
    void MenuAdd();
    void MenuDelete(int32_t row);
    void MenuMoveToTop(int32_t row);

    // 確定: true when the dialog may close; otherwise the message was said.
    bool Ok();
    // The dialog closes: the list removes its rows without deleting fallback fonts.
    void Closing();

  private:
    TFontPara& Edited(FontPanel panel) { return panel == FontPanel::Left ? main_ : panel_; }
    TFontPara NewFallbackCopy() const;
    void LoadPanel(const TFontPara& font);
    void StorePanel();
    bool PanelIsStored() const;
    void RebuildList();
    void Fit();
    void SetPanelLook();
    void Set(int32_t id, bool enabled) { enabled_[id] = enabled; }
    void Show(int32_t id, bool shown) { visible_[id] = shown; }
    bool ValidFallback(int32_t position) const {
        return position >= 0 && position < static_cast<int32_t>(main_.fallbackFonts.size());
    }
    void RenumberFallbacks();

    ParamDialogs& dialogs_;
    FontSwitches switches_;
    TFontPara main_;
    TFontPara panel_;
    int32_t current_ = -1;
    bool pictureMode_ = false;
    bool panelShown_ = false;
    bool refilling_ = false;
    std::vector<Row> rows_;
    std::map<int32_t, bool> enabled_;
    std::map<int32_t, bool> visible_;
};

// Copies the plain values of a font (NAME, COLOR, sizes, TYPE, ALIGN, DOUBLE_LINE, MOVE, DOWN,
// placement) into another, keeping the target's index, mark and lists.
void CopyPlainFontValues(const TFontPara& from, TFontPara& to);

}  // namespace moshu
