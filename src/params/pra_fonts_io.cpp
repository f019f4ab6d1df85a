// Font pairs and font blocks of parameter files, both ways.
#include "params/pra_fonts_io.h"

#include "params/pra_described_io.h"
#include "params/pra_syntax.h"

namespace moshu {

namespace {

// The value after its first four characters (a surrogate pair counts as one).
std::u16string_view AfterFourCharacters(std::u16string_view value) {
    // "MOVE250" stops at index 4 and gives "250"; a high surrogate with no low surrogate after it
    // counts as one character on its own.
    size_t at = 0;
    for (int count = 0; count < 4 && at < value.size(); ++count) {
        bool pair = value[at] >= 0xD800 && value[at] <= 0xDBFF && at + 1 < value.size() &&
                    value[at + 1] >= 0xDC00 && value[at + 1] <= 0xDFFF;
        at += pair ? 2 : 1;
    }
    return value.substr(at);
}

// Only the pairs of each entry are written, with no mark or nested lists, and ReadFontList reads
// them back as plain pairs; fallback and picture-character fonts go one level deep only.
void AppendFontList(const std::vector<TFontPara>& list, std::vector<std::u16string>& lines) {
    for (size_t i = 0; i < list.size(); ++i) {
        lines.push_back(u"<FONT" + FormatPraInt(static_cast<int32_t>(i)) + u">");
        AppendFontPairLines(list[i], lines);
        lines.push_back(u"</FONT>");
    }
}

void ReadFontList(std::vector<TFontPara>& list, std::u16string_view container,
                  PraReadContext& context) {
    ForEachListElement(container, u"FONT", {}, context,
                       [&](std::u16string_view content, int32_t n) {
                           TFontPara& entry = list.emplace_back();
                           ReadFontPairs(entry, content, false);
                           entry.index = n;
                       });
}

}  // namespace

// ALIGN_MID and any value not listed write "MID"; ALIGN_MOVE writes its shift, e.g. MOVE 250
// writes "MOVE250".
std::u16string FormatFontAlign(const TFontPara& font) {
    switch (font.ALIGN) {
        case ALIGN_LEFT:
            return u"LEFT";
        case ALIGN_RIGHT:
            return u"RIGHT";
        case ALIGN_CLOSE:
            return u"CLOSE";
        case ALIGN_MOVE:
            return u"MOVE" + FormatPraInt(font.MOVE);
        default:
            return u"MID";
    }
}

// The exact words are checked before the MOVE search; a word that is none of them and holds no
// MOVE leaves ALIGN and MOVE unchanged.
void ParseFontAlign(TFontPara& font, std::u16string_view value) {
    if (value == u"LEFT") {
        font.ALIGN = ALIGN_LEFT;
    } else if (value == u"MID") {
        font.ALIGN = ALIGN_MID;
    } else if (value == u"RIGHT") {
        font.ALIGN = ALIGN_RIGHT;
    } else if (value == u"CLOSE") {
        font.ALIGN = ALIGN_CLOSE;
    } else if (value.find(u"MOVE") != std::u16string_view::npos) {
        // "MOVE250" shifts by 250; the number is read after the first four characters
        // wherever "MOVE" stands ("XMOVE5" gives 0).
        font.ALIGN = ALIGN_MOVE;
        font.MOVE = ParsePraInt(AfterFourCharacters(value));
    }
}

void AppendFontPairLines(const TFontPara& font, std::vector<std::u16string>& lines) {
    AppendDescribedPairs(font, u"BASE_DATA", lines);
}

void AppendFontBlockLines(const TFontPara& font, std::vector<std::u16string>& lines) {
    lines.push_back(u"<BASE_DATA>");
    AppendFontPairLines(font, lines);
    lines.push_back(u"</BASE_DATA>");
    // Decided on the written form, so that a mark that writes as nothing is left out the
    // same way the second time.
    std::u16string mark = FormatPraText(font.MARK_STRING);
    if (!mark.empty()) {
        lines.push_back(u"<MARK_STRING>");
        lines.push_back(u"MARKSTRING=" + mark + u",");
        lines.push_back(u"</MARK_STRING>");
    }
    // Fallback fonts are left out when there are none, but the picture-character element below is
    // always written, even empty.
    if (!font.fallbackFonts.empty()) {
        lines.push_back(u"<FALL_BACK_FONT>");
        AppendFontList(font.fallbackFonts, lines);
        lines.push_back(u"</FALL_BACK_FONT>");
    }
    lines.push_back(u"<TU_PIAN_HAN_ZI_PARA>");
    AppendFontList(font.pictureCharFonts, lines);
    lines.push_back(u"</TU_PIAN_HAN_ZI_PARA>");
    lines.push_back(u"<USE_PARA>");
    AppendDescribedPairs(font, u"USE_PARA", lines);
    lines.push_back(u"</USE_PARA>");
}

// The special keys are checked before the description, so HEIGHT and LINE_WIDTH fill the current
// cell sizes.
void ReadFontPairs(TFontPara& font, std::u16string_view content, bool withMarkString) {
    ReadDescribedPairs(font, u"BASE_DATA", content,
                       [&](std::u16string_view key, std::u16string_view value) {
                           // Old names of the cell sizes.
                           if (key == u"HEIGHT") {
                               font.WORD_HEIGHT = ParsePraInt(value);
                           } else if (key == u"LINE_WIDTH") {
                               font.WORD_WIDTH = ParsePraInt(value);
                           } else if (withMarkString && key == u"MARKSTRING") {
                               font.MARK_STRING = value;
                           } else {
                               return false;
                           }
                           return true;
                       });
}

void ReadFontBlock(TFontPara& font, std::u16string_view content, PraReadContext& context) {
    // Up to version 38 a block is plain pairs holding the mark, and the two font lists are not
    // touched.
    if (context.version() <= 38) {
        ReadFontPairs(font, content, true);
        return;
    }
    ReadFontPairs(font, ExtractElement(content, u"<BASE_DATA>", u"</BASE_DATA>"), false);

    // Emptied even when the element is absent; when MARKSTRING appears more than once, the last
    // one wins.
    font.MARK_STRING.clear();
    for (const auto& [key, value] :
         SplitPairs(ExtractElement(content, u"<MARK_STRING>", u"</MARK_STRING>"))) {
        if (key == u"MARKSTRING") font.MARK_STRING = value;
    }

    // Both lists are emptied before being read, so the block's own entries replace what the font
    // held.
    font.fallbackFonts.clear();
    ReadFontList(font.fallbackFonts,
                 ExtractElement(content, u"<FALL_BACK_FONT>", u"</FALL_BACK_FONT>"), context);

    font.pictureCharFonts.clear();
    ReadFontList(font.pictureCharFonts,
                 ExtractElement(content, u"<TU_PIAN_HAN_ZI_PARA>", u"</TU_PIAN_HAN_ZI_PARA>"),
                 context);

    ReadDescribedPairs(font, u"USE_PARA", ExtractElement(content, u"<USE_PARA>", u"</USE_PARA>"));
}

}  // namespace moshu
