// The parameter dialogs as modal Qt dialogs over a parent window: each method builds the
// dialog's widget on its model, runs it and hands the result back as ParamDialogs says.
#pragma once

#include <QWidget>

#include "dialogs/param_dialogs.h"

namespace moshu {

class QtParamDialogs : public ParamDialogs {
  public:
    explicit QtParamDialogs(QWidget* parent) : parent_(parent) {}

    bool EditLayoutFont(TFontPara& font, FontSwitches switches) override;
    bool EditTextPaneFont(TRichEditFont& font) override;
    bool EditTextBox(TBoxPara& box, bool headBox) override;
    bool EditBanXin(TBanXinPara& strip) override;
    bool EditPunctuation(PunctuationChoice& values, uint32_t textColour) override;
    bool ChoosePicture(PictureChoice& choice) override;
    bool EditTech(TTechPara& tech) override;
    bool EditCircle(TCirclePara& circle) override;
    bool EditQuanDian(TQuanDianPara& quanDian) override;
    std::optional<uint32_t> ChooseColour(uint32_t colour) override;
    void Tell(const std::u16string& message) override;

  private:
    QWidget* parent_;
};

}  // namespace moshu
