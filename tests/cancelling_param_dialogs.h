// ParamDialogs where every dialog is cancelled, the colour chooser too, and messages are kept:
// a test's fake overrides only the dialogs it scripts.
#pragma once

#include <string>
#include <vector>

#include "dialogs/param_dialogs.h"

namespace moshu::test {

class CancellingParamDialogs : public ParamDialogs {
  public:
    bool EditLayoutFont(TFontPara&, FontSwitches) override { return false; }
    bool EditTextPaneFont(TRichEditFont&) override { return false; }
    bool EditTextBox(TBoxPara&, bool) override { return false; }
    bool EditBanXin(TBanXinPara&) override { return false; }
    bool EditPunctuation(PunctuationChoice&, uint32_t) override { return false; }
    bool ChoosePicture(PictureChoice&) override { return false; }
    bool EditTech(TTechPara&) override { return false; }
    bool EditCircle(TCirclePara&) override { return false; }
    bool EditQuanDian(TQuanDianPara&) override { return false; }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    void Tell(const std::u16string& message) override { told.push_back(message); }

    std::vector<std::u16string> told;
};

}  // namespace moshu::test
