#include "textpane/pane_font.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

TEST(PaneFont, TheSettingsBlockAndTheFontRecordBothWays) {
    // The defaults: 宋体 14 points, the system background, the current page in 200, 200, 200.
    const TRichEditFont defaults = PaneFontFromSettings(TextPaneSettings{});
    EXPECT_EQ(defaults.FACE_NAME, u"宋体");
    EXPECT_EQ(defaults.SIZE, 14);
    EXPECT_EQ(defaults.TYPE, 0);
    EXPECT_TRUE(defaults.SYS_BKCOLOR);
    EXPECT_FALSE(defaults.SYS_BKCOLOR_CURR_PAGE);
    EXPECT_EQ(defaults.BACK_COLOR_CURR_PAGE, 0xC8C8C8u);

    TRichEditFont font = defaults;
    font.FACE_NAME = u"楷体";
    font.SIZE = 18;
    font.TYPE = 3;
    font.underline = true;
    font.SYS_BKCOLOR = false;
    font.BACK_COLOR = 0x102030;
    font.SYS_BKCOLOR_CURR_PAGE = true;
    font.BACK_COLOR_CURR_PAGE = 0x405060;
    TextPaneSettings settings;
    settings.format.effects |= 0x40000000;  // a bit the pane does not use stays
    StorePaneFont(font, settings);
    EXPECT_EQ(settings.format.height, 360);
    EXPECT_EQ(settings.format.effects, 0x40000000 | kEffectBold | kEffectItalic | kEffectUnderline);
    EXPECT_EQ(PaneFontFromSettings(settings), font);

    // A hostile height never asks for a font of no size.
    settings.format.height = -400;
    EXPECT_EQ(PaneFontFromSettings(settings).SIZE, 1);
    settings.format.height = INT32_MAX;
    EXPECT_EQ(PaneFontFromSettings(settings).SIZE, 1638);
}

}  // namespace
}  // namespace moshu
