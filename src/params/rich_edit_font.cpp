// The eight-line text form of the text pane's font record, as parameter files store it.
#include "params/rich_edit_font.h"

#include "params/pra_syntax.h"

namespace moshu {

namespace {

std::u16string TypeWord(int32_t type) {
    switch (type) {
        case 1:
            return u"ITALICS";
        case 2:
            return u"BOLD";
        case 3:
            return u"BOLD_ITALICS";
        default:
            return u"NORMAL";
    }
}

}  // namespace

std::vector<std::u16string> RichEditFontLines(const TRichEditFont& font) {
    return {
        u"FACE_NAME=" + FormatPraText(font.FACE_NAME) + u",",
        u"TYPE=" + TypeWord(font.TYPE) + u",",
        u"SIZE=" + FormatPraInt(font.SIZE) + u",",
        u"TEXT_COLOR=" + FormatPraColor(font.TEXT_COLOR) + u",",
        u"BACK_COLOR=" + FormatPraColor(font.BACK_COLOR) + u",",
        u"SYS_BKCOLOR=" + FormatPraBool(font.SYS_BKCOLOR) + u",",
        u"BACK_COLOR_CURR_PAGE=" + FormatPraColor(font.BACK_COLOR_CURR_PAGE) + u",",
        u"SYS_BKCOLOR_CURR_PAGE=" + FormatPraBool(font.SYS_BKCOLOR_CURR_PAGE) + u",",
    };
}

void ReadRichEditFont(TRichEditFont& font, std::u16string_view content) {
    for (const auto& [key, value] : SplitPairs(content)) {
        if (key == u"FACE_NAME") {
            font.FACE_NAME = value;
        } else if (key == u"TYPE") {
            // Any other word leaves the style as it was.
            if (value == u"NORMAL")
                font.TYPE = 0;
            else if (value == u"ITALICS")
                font.TYPE = 1;
            else if (value == u"BOLD")
                font.TYPE = 2;
            else if (value == u"BOLD_ITALICS")
                font.TYPE = 3;
        } else if (key == u"SIZE") {
            font.SIZE = ParsePraInt(value);
        } else if (key == u"TEXT_COLOR") {
            font.TEXT_COLOR = ParsePraColor(value);
        } else if (key == u"BACK_COLOR") {
            font.BACK_COLOR = ParsePraColor(value);
        } else if (key == u"SYS_BKCOLOR") {
            font.SYS_BKCOLOR = ParsePraBool(value);
        } else if (key == u"BACK_COLOR_CURR_PAGE") {
            font.BACK_COLOR_CURR_PAGE = ParsePraColor(value);
        } else if (key == u"SYS_BKCOLOR_CURR_PAGE") {
            font.SYS_BKCOLOR_CURR_PAGE = ParsePraBool(value);
        }
    }
}

}  // namespace moshu
