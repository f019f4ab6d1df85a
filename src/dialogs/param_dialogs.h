// How the parameter windows and dialogs reach each other, the user and the book, without any
// window system: a model opens a sub-dialog, a colour chooser or a message through
// ParamDialogs (the window answers with its Qt dialogs, tests with scripted answers), and
// gives its applied changes to the book through ParamsHost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "params/attached_para.h"
#include "params/font_para.h"
#include "params/layout_params.h"
#include "params/rich_edit_font.h"
#include "pictures/picture_files.h"

namespace moshu {

// Which of the layout font dialog's fields a caller lets the user edit (the size fields are
// always editable): 間距 (WORD_HEIGHT), 行寬 (WORD_WIDTH), 双行 (DOUBLE_LINE).
struct FontSwitches {
    bool pitch = false;
    bool columnWidth = false;
    bool doubleLine = false;
};

// A choice among the pictures of one kind (ground, fish tail, border), as the three picture
// dialogs make it.
struct PictureChoice {
    int32_t kind = PICTURE_KIND_GROUND;  // PICTURE_KIND_GROUND, _FISH or _BORDER
    // The full paths of the pictures of that kind, as ListPictures gives them.
    std::vector<std::u16string> pictures;
    int32_t index = 0;
    // Ground: GROUND_TYPE 0 … 3 (普通, 單頁, 鏡像, 雙頁). Fish and border: 1 for 印章方式
    // (stamp), 0 for 覆蓋方式.
    int32_t option = 0;
};

// The values the punctuation dialog edits.
struct PunctuationChoice {
    bool useTextColour = true;  // USE_TEXT_COLOR
    uint32_t colour = 0;        // BIAO_DIAN_COLOR
    bool bold = false;
    int32_t xMove = 0;  // X_MOVE
    int32_t yMove = 0;  // Y_MOVE
};

// The modal dialogs a parameter window opens. Each works on the value it is given and writes
// it back only when the user closes it with OK (the return value).
class ParamDialogs {
  public:
    virtual ~ParamDialogs() = default;

    // 字體: one layout font, with the fields `switches` allows; on OK the plain values,
    // MARK_STRING, both lists and USE_MAIN_FONT come back.
    virtual bool EditLayoutFont(TFontPara& font, FontSwitches switches) = 0;
    // 字體 of the text pane. True when OK changed anything.
    virtual bool EditTextPaneFont(TRichEditFont& font) = 0;
    // 文本框參數 on a box: its BOX_SIZE numbers, DOUBLE_LINE_ZHU and its two fonts.
    // `headBox`: the 頁眉框 form (the width is the text box's).
    virtual bool EditTextBox(TBoxPara& box, bool headBox) = 0;
    // 版心參數設置 on a strip.
    virtual bool EditBanXin(TBanXinPara& strip) = 0;
    // 句讀參數; `textColour` is the text font's colour, which 正文色 shows.
    virtual bool EditPunctuation(PunctuationChoice& values, uint32_t textColour) = 0;
    // 選擇底紋, 選擇魚尾 or 選擇線框圖 by `choice.kind`.
    virtual bool ChoosePicture(PictureChoice& choice) = 0;
    // 設置特殊格式參數, 設置帶圈文字, 圈點參數 on one attached entry.
    virtual bool EditTech(TTechPara& tech) = 0;
    virtual bool EditCircle(TCirclePara& circle) = 0;
    virtual bool EditQuanDian(TQuanDianPara& quanDian) = 0;

    // The colour chooser, starting from `colour` (0x00BBGGRR); nothing on Cancel.
    virtual std::optional<uint32_t> ChooseColour(uint32_t colour) = 0;
    // A message the user acknowledges.
    virtual void Tell(const std::u16string& message) = 0;
};

// The book a parameter window edits.
class ParamsHost {
  public:
    virtual ~ParamsHost() = default;
    // The current parameter set; a window changes it in place, then calls ParamsApplied.
    virtual LayoutParams& EditableParams() = 0;
    // The set was changed: one step of the parameters' undo history, the text typeset again,
    // the pages repainted and the set marked modified.
    virtual void ParamsApplied() = 0;
    // Where the pictures of each kind are listed from.
    virtual PictureFolders PictureFolderSet() const = 0;
    // Whether pages are shown two at a time (page sizes depend on it).
    virtual bool DoublePage() const = 0;
};

}  // namespace moshu
