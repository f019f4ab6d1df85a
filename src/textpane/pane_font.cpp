/*
 * Converts the text pane's stored font between the settings record and the TRichEditFont the font
 * dialog edits. Size is kept as twips in the settings and divided by 20 for the record, clamped to
 * 1 … 1638 both ways. Bold and italic combine into TYPE as 2 and 1.
 */
#include "textpane/pane_font.h"

#include <algorithm>

namespace moshu {

TRichEditFont PaneFontFromSettings(const TextPaneSettings& settings) {
    TRichEditFont font;
    const StoredCharFormat& format = settings.format;
    if (!format.face.empty()) font.FACE_NAME = format.face;
    font.charset = format.charSet;
    // A hostile file's height stays within the sizes an editor can show.
    font.SIZE = std::clamp(format.height / 20, 1, 1638);
    const bool bold = format.effects & kEffectBold;
    const bool italic = format.effects & kEffectItalic;
    font.TYPE = (bold ? 2 : 0) + (italic ? 1 : 0);
    font.underline = format.effects & kEffectUnderline;
    font.SYS_BKCOLOR = format.effects & kEffectAutoBackground;
    // Only the low 24 bits of each colour are kept, both here and when storing.
    font.BACK_COLOR = settings.backColour & 0xFFFFFF;
    font.SYS_BKCOLOR_CURR_PAGE = settings.sysCurrentPageColour != 0;
    font.BACK_COLOR_CURR_PAGE = settings.currentPageColour & 0xFFFFFF;
    return font;
}

void StorePaneFont(const TRichEditFont& font, TextPaneSettings& settings) {
    StoredCharFormat& format = settings.format;
    format.face = font.FACE_NAME;
    format.charSet = static_cast<uint8_t>(font.charset);
    format.height = std::clamp(font.SIZE, 1, 1638) * 20;
    // Clearing just these four bits first keeps every other stored effect bit as it was.
    int32_t effects =
        format.effects & ~(kEffectBold | kEffectItalic | kEffectUnderline | kEffectAutoBackground);
    if (font.TYPE == 2 || font.TYPE == 3) effects |= kEffectBold;
    if (font.TYPE == 1 || font.TYPE == 3) effects |= kEffectItalic;
    if (font.underline) effects |= kEffectUnderline;
    if (font.SYS_BKCOLOR) effects |= kEffectAutoBackground;
    format.effects = effects;
    settings.backColour = font.BACK_COLOR & 0xFFFFFF;
    settings.sysCurrentPageColour = font.SYS_BKCOLOR_CURR_PAGE ? 1 : 0;
    settings.currentPageColour = font.BACK_COLOR_CURR_PAGE & 0xFFFFFF;
}

}  // namespace moshu
