// Copies of fonts and styles with every length multiplied by a zoom factor, for drawing.
#include "params/layout_params.h"
#include "params/length_math.h"

namespace moshu {

using detail::ScaleLength;

namespace {

void ScaleFontList(std::vector<TFontPara>& list, const std::vector<TFontPara>& source, double x) {
    list.clear();
    list.reserve(source.size());
    for (const TFontPara& entry : source) {
        TFontPara& scaled = list.emplace_back(ScaledFont(entry, x));
        scaled.index = static_cast<int32_t>(list.size() - 1);
    }
}

// Scales one box's lengths and fits it again to whole columns and characters.
TBoxPara ScaledBox(const TBoxPara& box, double x) {
    TBoxPara s = box;  // counts, flags and the text pane's fonts are copied
    s.TOP_SPACE = ScaleLength(box.TOP_SPACE, x);
    s.BOTTOM_SPACE = ScaleLength(box.BOTTOM_SPACE, x);
    s.SPLIT_LINE_WIDTH = ScaleLength(box.SPLIT_LINE_WIDTH, x);
    s.BOX_WIDTH = ScaleLength(box.BOX_WIDTH, x);
    s.BOX_HEIGHT = ScaleLength(box.BOX_HEIGHT, x);
    NormalizeBox(s);
    s.TEXT_FONT = ScaledFont(box.TEXT_FONT, x);
    s.ZHU_FONT = ScaledFont(box.ZHU_FONT, x);
    return s;
}

TBanXinPara ScaledBanXin(const TBanXinPara& b, double x) {
    TBanXinPara s = b;  // fish kinds and pictures, page-number settings are copied
    s.MID_WIDTH = ScaleLength(b.MID_WIDTH, x);
    s.MID_UP_HEIGHT = ScaleLength(b.MID_UP_HEIGHT, x);
    s.MID_MID_HEIGHT = ScaleLength(b.MID_MID_HEIGHT, x);
    s.MID_LINE = ScaleLength(b.MID_LINE, x);
    s.MID_UP_TEXT_FONT = ScaledFont(b.MID_UP_TEXT_FONT, x);
    s.MID_UP_ZHU_FONT = ScaledFont(b.MID_UP_ZHU_FONT, x);
    s.MID_MID_TEXT_FONT = ScaledFont(b.MID_MID_TEXT_FONT, x);
    s.MID_MID_ZHU_FONT = ScaledFont(b.MID_MID_ZHU_FONT, x);
    s.MID_DOWN_TEXT_FONT = ScaledFont(b.MID_DOWN_TEXT_FONT, x);
    s.MID_DOWN_ZHU_FONT = ScaledFont(b.MID_DOWN_ZHU_FONT, x);
    return s;
}

}  // namespace

TFontPara ScaledFont(const TFontPara& font, double x) {
    TFontPara s;
    s.index = font.index;
    s.NAME = font.NAME;
    s.COLOR = font.COLOR;
    s.SIZE = ScaleLength(font.SIZE, x);
    s.WIDTH = ScaleLength(font.WIDTH, x);
    s.WORD_HEIGHT = ScaleLength(font.WORD_HEIGHT, x);
    s.WORD_WIDTH = ScaleLength(font.WORD_WIDTH, x);
    s.TYPE = font.TYPE;
    s.ALIGN = font.ALIGN;
    s.DOUBLE_LINE = font.DOUBLE_LINE;
    s.MOVE = ScaleLength(font.MOVE, x);
    s.DOWN = ScaleLength(font.DOWN, x);
    for (size_t i = 0; i < font.placement.size(); ++i)
        s.placement[i] = ScaleLength(font.placement[i], x);
    s.MARK_STRING = font.MARK_STRING;
    ScaleFontList(s.fallbackFonts, font.fallbackFonts, x);
    ScaleFontList(s.pictureCharFonts, font.pictureCharFonts, x);
    s.USE_MAIN_FONT = font.USE_MAIN_FONT;
    return s;
}

TStyle ScaledCopy(const TStyle& style, double x, bool doublePage) {
    // Starting from a copy keeps every member that is not a length (NAME, styleKind,
    // BOOK_TYPE, colours, flags, picture references with their caches, raisedHead).
    TStyle s = style;
    s.padWidth = ScaleLength(style.padWidth, x);
    s.padHeight = ScaleLength(style.padHeight, x);
    s.OUT_LINE_WIDTH_H = ScaleLength(style.OUT_LINE_WIDTH_H, x);
    s.OUT_LINE_WIDTH_V = ScaleLength(style.OUT_LINE_WIDTH_V, x);
    s.IN_LINE_WIDTH_H = ScaleLength(style.IN_LINE_WIDTH_H, x);
    s.IN_LINE_WIDTH_V = ScaleLength(style.IN_LINE_WIDTH_V, x);
    s.SPACE_UP_DOWN = ScaleLength(style.SPACE_UP_DOWN, x);
    s.SPACE_LEFT_RIGHT = ScaleLength(style.SPACE_LEFT_RIGHT, x);
    s.banXin = ScaledBanXin(style.banXin, x);
    s.textBox = ScaledBox(style.textBox, x);
    s.headBox = ScaledBox(style.headBox, x);
    s.punctuation.X_MOVE = ScaleLength(style.punctuation.X_MOVE, x);
    s.punctuation.Y_MOVE = ScaleLength(style.punctuation.Y_MOVE, x);
    // The drawing copy must never write into the set's own attached sets: it gets a scaled
    // set of its own.
    s.attached =
        style.attached ? std::make_shared<TAttachedPara>(style.attached->Scaled(x)) : nullptr;
    RecomputeStyleSizes(s, doublePage);
    return s;
}

}  // namespace moshu
