// Writing a parameter file: the version-40 document, one tag or pair a line.
#include "files/text_line_file.h"
#include "params/pra_attached_io.h"
#include "params/pra_described_io.h"
#include "params/pra_file.h"
#include "params/pra_fonts_io.h"
#include "params/pra_syntax.h"
#include "params/rich_edit_font.h"

namespace moshu {

namespace {

using Lines = std::vector<std::u16string>;

void Pair(Lines& lines, std::u16string_view key, const std::u16string& value) {
    std::u16string line(key);
    line += u'=';
    line += value;
    line += u',';
    lines.push_back(std::move(line));
}

void Open(Lines& lines, std::u16string_view name) {
    lines.push_back(u"<" + std::u16string(name) + u">");
}

void Close(Lines& lines, std::u16string_view name) {
    lines.push_back(u"</" + std::u16string(name) + u">");
}

void FontElement(Lines& lines, std::u16string_view name, const TFontPara& font) {
    Open(lines, name);
    AppendFontBlockLines(font, lines);
    Close(lines, name);
}

std::u16string BookTypeWord(int32_t type) {
    switch (type) {
        case BOOK_XIAN_ZHUANG:
            return u"BOOK_XIAN_ZHUANG";
        case BOOK_JING_ZHE:
            return u"BOOK_JING_ZHE";
        default:
            return u"BOOK_JUAN_ZHOU";
    }
}

std::u16string GroundTypeWord(int32_t type) {
    switch (type) {
        case GROUND_SINGLE:
            return u"GROUND_SINGLE";
        case GROUND_MIRROR:
            return u"GROUND_MIRROR";
        case GROUND_DOUBLE:
            return u"GROUND_DOUBLE";
        default:
            return u"GROUND_NORMAL";
    }
}

void AppendCover(Lines& lines, const LayoutParams& set, const std::u16string& name,
                 std::u16string_view element) {
    for (const TStyleBase& cover : set.coverStyles) {
        if (cover.NAME != name) continue;
        Open(lines, element);
        FontElement(lines, u"TEXT_FONT", cover.textBox.TEXT_FONT);
        FontElement(lines, u"ZHU_FONT", cover.textBox.ZHU_FONT);
        Close(lines, element);
        return;
    }
}

void AppendFrame(Lines& lines, const TStyle& style) {
    Open(lines, u"FRAME");
    Pair(lines, u"NAME", FormatPraText(style.NAME));
    Pair(lines, u"OUT_LINE_WIDTH_H", FormatPraInt(style.OUT_LINE_WIDTH_H));
    Pair(lines, u"OUT_LINE_WIDTH_V", FormatPraInt(style.OUT_LINE_WIDTH_V));
    Pair(lines, u"IN_LINE_WIDTH_H", FormatPraInt(style.IN_LINE_WIDTH_H));
    Pair(lines, u"IN_LINE_WIDTH_V", FormatPraInt(style.IN_LINE_WIDTH_V));
    Pair(lines, u"SPACE_UP_DOWN", FormatPraInt(style.SPACE_UP_DOWN));
    Pair(lines, u"SPACE_LEFT_RIGHT", FormatPraInt(style.SPACE_LEFT_RIGHT));
    Pair(lines, u"BORDER_COLOR", FormatPraColor(style.BORDER_COLOR));
    Pair(lines, u"BACK_COLOR", FormatPraColor(style.BACK_COLOR));
    Pair(lines, u"GROUND_IMAGE", FormatPraBool(style.GROUND_IMAGE));
    Pair(lines, u"GROUND_NAME", FormatPraText(style.ground.fileName));
    Pair(lines, u"GROUND_TYPE", GroundTypeWord(style.GROUND_TYPE));
    Pair(lines, u"BORDER_PICTURE", FormatPraBool(style.BORDER_PICTURE));
    Pair(lines, u"BORDER_NAME", FormatPraText(style.border.fileName));
    Pair(lines, u"BORDER_PIC_DRAW_TYPE", FormatPraInt(style.border.drawType));
    Pair(lines, u"SHOW_STAMP", FormatPraBool(style.SHOW_STAMP));
    Close(lines, u"FRAME");
}

void AppendBox(Lines& lines, std::u16string_view element, const TBoxPara& box) {
    Open(lines, element);
    AppendDescribedRecord(box, lines);
    Close(lines, element);
}

void AppendStrip(Lines& lines, const TBanXinPara& strip) {
    Open(lines, u"BAN_XIN");
    AppendDescribedRecord(strip, lines);
    Close(lines, u"BAN_XIN");
}

void AppendPunctuation(Lines& lines, const TBiaoDianPara& marks) {
    Open(lines, u"BIAO_DIAN");
    AppendDescribedRecord(marks, lines);
    Close(lines, u"BIAO_DIAN");
}

void AppendStyle(Lines& lines, const TStyle& style) {
    Open(lines, u"STYLE");
    AppendFrame(lines, style);
    AppendBox(lines, u"TEXT_BOX", style.textBox);
    AppendBox(lines, u"HEAD_BOX", style.headBox);
    AppendStrip(lines, style.banXin);
    AppendPunctuation(lines, style.punctuation);
    Close(lines, u"STYLE");
}

}  // namespace

std::vector<std::u16string> PraDocumentLines(const LayoutParams& set) {
    Lines lines;
    lines.push_back(u"<HEAD>");
    std::u16string version = FormatPraInt(kPraVersion);
    version.insert(0, 5 - version.size(), u'0');
    lines.push_back(u"<VERSION>" + version + u"</VERSION>");
    lines.push_back(u"</HEAD>");

    Open(lines, u"PARA_COVER");
    AppendCover(lines, set, kCoverStyleName, u"STYLE_COVER");
    AppendCover(lines, set, kBackStyleName, u"STYLE_BACK");
    Close(lines, u"PARA_COVER");

    Open(lines, u"PARA_KB");
    Open(lines, u"PARA_HEAD");
    lines.push_back(u"BOOK_TYPE=" + BookTypeWord(set.BOOK_TYPE) + u",");
    // The only pair without a trailing comma.
    lines.push_back(u"FRAMES=" + FormatPraInt(static_cast<int32_t>(set.styles.size())));
    Close(lines, u"PARA_HEAD");
    Open(lines, u"STYLES");
    for (const TStyle& style : set.styles)
        AppendStyle(lines, style);
    Close(lines, u"STYLES");
    Close(lines, u"PARA_KB");

    Open(lines, u"ATTATCH_PARA");
    if (set.attached) AppendAttachedBlockLines(*set.attached, lines);
    Close(lines, u"ATTATCH_PARA");
    return lines;
}

bool WritePra(const LayoutParams& set, const std::u16string& path, std::string* error) {
    return WriteTextLines(path, PraDocumentLines(set), error);
}

}  // namespace moshu
