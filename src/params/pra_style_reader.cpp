// One page style of a parameter file: frame, boxes, centre strip and punctuation, in every
// version the reader accepts.
#include "params/pra_style_reader.h"

#include "params/pra_attached_io.h"
#include "params/pra_described_io.h"
#include "params/pra_fonts_io.h"
#include "params/pra_syntax.h"
#include "params/rich_edit_font.h"

namespace moshu {

namespace {

std::u16string_view Element(std::u16string_view text, std::u16string_view name) {
    std::u16string open = u"<" + std::u16string(name) + u">";
    std::u16string close = u"</" + std::u16string(name) + u">";
    return ExtractElement(text, open, close);
}

// MID_LINE_TYPE of old files: 1 a thin centre line, 2 a thick one; other values change
// nothing.
void ApplyMidLineType(TBanXinPara& strip, std::u16string_view value) {
    int32_t type = ParsePraInt(value);
    if (type == 1)
        strip.MID_LINE = 100;
    else if (type == 2)
        strip.MID_LINE = 500;
}

// The strip keys that old files keep in FRAME; false for any other key.
bool ApplyOldStripPair(TBanXinPara& strip, std::u16string_view key, std::u16string_view value) {
    if (key == u"MID_WIDTH") {
        strip.MID_WIDTH = ParsePraInt(value);
    } else if (key == u"MID_UP_HEIGHT") {
        strip.MID_UP_HEIGHT = ParsePraInt(value);
    } else if (key == u"MID_MID_HEIGHT") {
        strip.MID_MID_HEIGHT = ParsePraInt(value);
    } else if (key == u"UP_FISH_TYPE") {
        strip.UP_FISH_TYPE = ParsePraInt(value);
    } else if (key == u"DOWN_FISH_TYPE") {
        strip.DOWN_FISH_TYPE = ParsePraInt(value);
    } else if (key == u"SHOW_MID_DOWN") {
        strip.SHOW_MID_DOWN = ParsePraBool(value);
    } else if (key == u"PAGE_SHOW_TYPE") {
        // Any other word leaves the page-number display as it was.
        if (value == u"PAGE_SHOW_TEXT")
            strip.PAGE_SHOW_TYPE = PAGE_SHOW_TEXT;
        else if (value == u"PAGE_SHOW_RIGHT")
            strip.PAGE_SHOW_TYPE = PAGE_SHOW_RIGHT;
        else if (value == u"PAGE_SHOW_DOUBLE")
            strip.PAGE_SHOW_TYPE = PAGE_SHOW_DOUBLE;
        else if (value == u"PAGE_SHOW_BY_ONE_PAGE")
            strip.PAGE_SHOW_TYPE = PAGE_SHOW_BY_ONE_PAGE;
    } else if (key == u"MID_LINE_TYPE") {
        ApplyMidLineType(strip, value);
    } else {
        return false;
    }
    return true;
}

void ReadStripPairs(TBanXinPara& strip, std::u16string_view content) {
    ReadDescribedPairs(strip, u"BAN_XIN_PARA", content,
                       [&](std::u16string_view key, std::u16string_view value) {
                           if (key != u"MID_LINE_TYPE") return false;
                           ApplyMidLineType(strip, value);
                           return true;
                       });
}

void ReadFramePairs(TStyle& style, std::u16string_view content) {
    ReadDescribedPairs(style, u"FRAME", content,
                       [&](std::u16string_view key, std::u16string_view value) {
                           // Old keys, one value for both directions.
                           if (key == u"OUT_BORDER") {
                               style.OUT_LINE_WIDTH_H = style.OUT_LINE_WIDTH_V = ParsePraInt(value);
                           } else if (key == u"IN_BORDER") {
                               style.IN_LINE_WIDTH_H = style.IN_LINE_WIDTH_V = ParsePraInt(value);
                           } else if (key == u"SPACE") {
                               style.SPACE_UP_DOWN = style.SPACE_LEFT_RIGHT = ParsePraInt(value);
                           } else {
                               // Old files keep the strip's pairs in the frame.
                               return ApplyOldStripPair(style.banXin, key, value);
                           }
                           return true;
                       });
}

void ReadBox(TBoxPara& box, std::u16string_view content, PraReadContext& context) {
    ReadDescribedPairs(box, u"BOX_SIZE", Element(content, u"BOX_SIZE"));
    NormalizeBox(box);

    if (context.version() >= 39) {
        ReadDescribedFonts(box, content, context);
    } else {
        std::u16string_view fonts = Element(content, u"MFONT_GROUP");
        ReadFontBlock(box.TEXT_FONT, Element(fonts, u"TEXT_FONT"), context);
        ReadFontBlock(box.ZHU_FONT, Element(fonts, u"ZHU_FONT"), context);
        std::u16string_view richFonts = Element(content, u"RICH_FONT_GROUP");
        ReadRichEditFont(box.RICH_TEXT_FONT, Element(richFonts, u"TEXT_FONT_H"));
        ReadRichEditFont(box.RICH_ZHU_FONT, Element(richFonts, u"ZHU_FONT_H"));
    }

    ReadDescribedPairs(box, u"BOX_PARA", Element(content, u"BOX_PARA"),
                       [&](std::u16string_view key, std::u16string_view value) {
                           if (key != u"SHOW_SPLIT_LINE") return false;
                           // -1 asks for a split rule as wide as the inner frame (resolved
                           // for files before version 40 once the frame is known).
                           box.SPLIT_LINE_WIDTH = ParsePraBool(value) ? -1 : 0;
                           return true;
                       });
}

void ReadStrip(TStyle& style, std::u16string_view content, PraReadContext& context) {
    TBanXinPara& strip = style.banXin;
    if (context.version() >= 39) {
        std::u16string_view block = Element(content, u"BAN_XIN");
        ReadStripPairs(strip, Element(block, u"BAN_XIN_PARA"));
        ReadDescribedFonts(strip, block, context);
        return;
    }
    // Old files: the strip pairs stand in FRAME; the fonts in one element per text.
    std::u16string_view up = Element(content, u"MID_UP_FONT");
    ReadFontBlock(strip.MID_UP_TEXT_FONT, Element(up, u"TEXT_FONT"), context);
    ReadFontBlock(strip.MID_UP_ZHU_FONT, Element(up, u"ZHU_FONT"), context);
    std::u16string_view mid = Element(content, u"MID_MID_FONT");
    ReadFontBlock(strip.MID_MID_TEXT_FONT, Element(mid, u"TEXT_FONT"), context);
    ReadFontBlock(strip.MID_MID_ZHU_FONT, Element(mid, u"ZHU_FONT"), context);
    std::u16string_view down = Element(content, u"MID_DOWN_FONT");
    ReadFontBlock(strip.MID_DOWN_TEXT_FONT, Element(down, u"TEXT_FONT"), context);
    ReadFontBlock(strip.MID_DOWN_ZHU_FONT, Element(down, u"ZHU_FONT"), context);
}

void ReadPunctuation(TStyle& style, std::u16string_view content) {
    TBiaoDianPara& marks = style.punctuation;
    ReadDescribedPairs(marks, {}, content, [&](std::u16string_view key, std::u16string_view value) {
        if (key != u"USE_TEXT_COLOR") return false;
        // Old files wrote this flag in lower case.
        marks.USE_TEXT_COLOR = value == u"TRUE" || value == u"true";
        return true;
    });

    // The shifts relative to the text font's glyph, for drawing at any size.
    double w = style.textBox.TEXT_FONT.WIDTH;
    double s = style.textBox.TEXT_FONT.SIZE;
    if (w < 1 && s < 1) return;
    if (w < 1) w = s;
    if (s < 1) s = w;
    marks.xMoveRatio = marks.X_MOVE / w;
    marks.yMoveRatio = marks.Y_MOVE / s;
}

}  // namespace

void ReadStyleBlock(TStyle& style, std::u16string_view content, TAttachedPara& shared,
                    PraReadContext& context) {
    ReadFramePairs(style, Element(content, u"FRAME"));
    ReadBox(style.textBox, Element(content, u"TEXT_BOX"), context);
    ReadBox(style.headBox, Element(content, u"HEAD_BOX"), context);

    if (context.version() < 40 && style.textBox.SPLIT_LINE_WIDTH == -1) {
        style.textBox.SPLIT_LINE_WIDTH = style.IN_LINE_WIDTH_V;
    }
    // The head box never has split rules.
    style.headBox.SPLIT_LINE_WIDTH = 0;

    ReadStrip(style, content, context);
    ReadPunctuation(style, Element(content, u"BIAO_DIAN"));

    if (context.version() < 37) MergeOldStyleLists(shared, content, context);

    SyncRichFonts(style.textBox);
    SyncRichFonts(style.headBox);
    NormalizeBox(style.textBox);
    NormalizeBox(style.headBox);
    ComputePageSize(style, context.doublePage());
}

}  // namespace moshu
