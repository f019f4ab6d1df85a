// Scripted stand-ins for the attached parameter window's surroundings: a book that counts
// how often it was typeset again, and dialogs that record what was opened and answer with a
// scripted edit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cancelling_param_dialogs.h"
#include "dialogs/param_dialogs.h"

namespace moshu::test {

class CountingHost : public ParamsHost {
  public:
    LayoutParams& EditableParams() override { return params; }
    void ParamsApplied() override { ++applied; }
    PictureFolders PictureFolderSet() const override { return {}; }
    bool DoublePage() const override { return false; }

    LayoutParams params;
    int applied = 0;
};

// Each Edit… call is recorded as its dialog's name; the matching function (when set) edits
// the value and gives the dialog's result, else the dialog is cancelled untouched.
class ScriptedParamDialogs : public CancellingParamDialogs {
  public:
    bool EditLayoutFont(TFontPara& font, FontSwitches switches) override {
        opened.push_back("font");
        fontSwitches.push_back(switches);
        return font_ ? font_(font) : false;
    }
    bool EditTech(TTechPara& tech) override {
        opened.push_back("tech");
        return tech_ ? tech_(tech) : false;
    }
    bool EditCircle(TCirclePara& circle) override {
        opened.push_back("circle");
        return circle_ ? circle_(circle) : false;
    }
    bool EditQuanDian(TQuanDianPara& quanDian) override {
        opened.push_back("quanDian");
        return quanDian_ ? quanDian_(quanDian) : false;
    }
    std::optional<uint32_t> ChooseColour(uint32_t) override {
        opened.push_back("colour");
        return colour;
    }

    std::function<bool(TFontPara&)> font_;
    std::function<bool(TTechPara&)> tech_;
    std::function<bool(TCirclePara&)> circle_;
    std::function<bool(TQuanDianPara&)> quanDian_;
    std::optional<uint32_t> colour;

    std::vector<std::string> opened;
    std::vector<FontSwitches> fontSwitches;
};

}  // namespace moshu::test
