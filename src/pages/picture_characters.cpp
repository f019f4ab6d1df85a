// Picture characters: glyphs no font has, drawn from the pictures of the gwords folders in
// the cell of a character.
#include <algorithm>
#include <string>

#include "pages/char_drawing.h"
#include "pictures/picture_files.h"

namespace moshu {

namespace {

int32_t NominalPixels(int32_t hundredths) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(hundredths / 100, 0, static_cast<int64_t>(kMaxEmPixels)));
}

void StretchWhole(CharDrawState& state, std::u16string_view name, int32_t x, int32_t y, int32_t cw,
                  int32_t ch, RasterOp op) {
    if (cw <= 0 || ch <= 0 || state.ctx.canvas.measuring()) return;
    const auto picture = state.ctx.pictures.Get(PICTURE_CHARACTER, std::u16string(name));
    if (!picture) return;  // skipped; the cell is still taken
    state.ctx.canvas.StretchPicture(*picture, Rect{0, 0, picture->width, picture->height}, x, y, cw,
                                    ch, op);
}

}  // namespace

void PictureCellSize(FaceCache& faces, const TFontPara& font, TFontPara& metricsFont, int32_t& cw,
                     int32_t& ch) {
    if (font.USE_MAIN_FONT) {
        metricsFont = font;
        const SystemFont system = MakeSystemFont(faces, font);
        cw = system.metrics.cw;
        ch = system.metrics.ch;
        return;
    }
    TFontPara copy = font;
    metricsFont = PictureCharFont(copy);
    // Nominal metrics: the picture fills the entry's em. An entry without a width of its own
    // is as wide as it is high, as a font of WIDTH 0 is.
    ch = NominalPixels(metricsFont.SIZE);
    cw = metricsFont.WIDTH > 0 ? NominalPixels(metricsFont.WIDTH) : ch;
}

void DrawPictureCharacter(CharDrawState& state, std::u16string_view name, const TFontPara& font,
                          const LineCell& cell, int64_t y, int64_t a) {
    TFontPara metricsFont;
    int32_t cw = 0, ch = 0;
    PictureCellSize(state.ctx.faces, font, metricsFont, cw, ch);
    const CellOffset o = GlyphOffsets(metricsFont, cw, ch, cell.kind, cell.w, a);
    const int64_t x = cell.x + o.dx;
    const int64_t top = y + o.dy;
    StretchWhole(state, name, ToPixel(x), ToPixel(top), cw, ch,
                 state.reversed ? RasterOp::PatPaint : RasterOp::And);
    state.UniteDrawn(x, top, x + static_cast<int64_t>(cw) * 100 - 1, y + a);
    state.havePrevious = true;
    state.previousX = cell.x;
    state.previousY = y;
    state.previousDx = o.dx;
    state.previousDy = o.dy;
}

void DrawPictureAtPixel(CharDrawState& state, std::u16string_view name, const TFontPara& font,
                        int32_t x, int32_t y) {
    TFontPara metricsFont;
    int32_t cw = 0, ch = 0;
    PictureCellSize(state.ctx.faces, font, metricsFont, cw, ch);
    StretchWhole(state, name, x, y, cw, ch, RasterOp::And);
}

}  // namespace moshu
