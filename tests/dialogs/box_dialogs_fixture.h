// A ParamDialogs with scripted answers for the models of the box, strip, punctuation and
// picture dialogs: it keeps what it was asked and answers as the test says.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cancelling_param_dialogs.h"
#include "dialogs/param_dialogs.h"

namespace moshu::test {

class ScriptedBoxDialogs : public CancellingParamDialogs {
  public:
    struct FontCall {
        std::u16string name;  // the NAME of the font the dialog was opened on
        FontSwitches switches;
    };

    bool EditLayoutFont(TFontPara& font, FontSwitches switches) override {
        fontCalls.push_back({font.NAME, switches});
        return fontAnswer ? fontAnswer(font) : false;
    }
    bool ChoosePicture(PictureChoice& choice) override {
        pictureCalls.push_back(choice);
        if (!pictureAnswer) return false;
        choice.index = pictureAnswer->index;
        choice.option = pictureAnswer->option;
        return true;
    }
    std::optional<uint32_t> ChooseColour(uint32_t colour) override {
        colourCalls.push_back(colour);
        return colourAnswer;
    }

    // Not opened by these dialogs.
    bool EditTextPaneFont(TRichEditFont&) override { return Unexpected(); }
    bool EditTextBox(TBoxPara&, bool) override { return Unexpected(); }
    bool EditBanXin(TBanXinPara&) override { return Unexpected(); }
    bool EditPunctuation(PunctuationChoice&, uint32_t) override { return Unexpected(); }
    bool EditTech(TTechPara&) override { return Unexpected(); }
    bool EditCircle(TCirclePara&) override { return Unexpected(); }
    bool EditQuanDian(TQuanDianPara&) override { return Unexpected(); }

    // Answers: the font dialog changes the font and says OK when set, else Cancel; the picture
    // dialog answers OK with this index and option when set; the colour chooser answers this.
    std::function<bool(TFontPara&)> fontAnswer;
    std::optional<PictureChoice> pictureAnswer;
    std::optional<uint32_t> colourAnswer;

    std::vector<FontCall> fontCalls;
    std::vector<PictureChoice> pictureCalls;
    std::vector<uint32_t> colourCalls;

  private:
    static bool Unexpected() {
        ADD_FAILURE() << "a dialog these models never open";
        return false;
    }
};

}  // namespace moshu::test
