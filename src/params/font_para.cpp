// The font that places picture characters (characters drawn as pictures) set in a font.
#include "params/font_para.h"

namespace moshu {

TFontPara& PictureCharFont(TFontPara& font) {
    if (font.USE_MAIN_FONT) return font;

    if (font.pictureCharFonts.empty()) {
        // The first use starts from the font's own plain values; marks and lists stay those
        // of a new entry.
        TFontPara entry;
        entry.index = 0;
        entry.NAME = font.NAME;
        entry.COLOR = font.COLOR;
        entry.SIZE = font.SIZE;
        entry.WIDTH = font.WIDTH;
        entry.WORD_HEIGHT = font.WORD_HEIGHT;
        entry.WORD_WIDTH = font.WORD_WIDTH;
        entry.TYPE = font.TYPE;
        entry.ALIGN = font.ALIGN;
        entry.DOUBLE_LINE = font.DOUBLE_LINE;
        entry.MOVE = font.MOVE;
        entry.DOWN = font.DOWN;
        entry.placement = font.placement;
        font.pictureCharFonts.push_back(std::move(entry));
    }

    // A picture character has no face; its placement follows the entry's own sizes in whole
    // pixels: the drawing takes the fourth and fifth values as the picture's width and height.
    TFontPara& result = font.pictureCharFonts.front();
    result.NAME.clear();
    result.placement = {result.SIZE / 100, 0, 0, result.WIDTH / 100, result.SIZE / 100};
    return result;
}

}  // namespace moshu
