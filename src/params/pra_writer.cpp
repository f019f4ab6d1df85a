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

// Any type other than the two listed, including an unknown code, is written as BOOK_JUAN_ZHOU.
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

// Only the first cover style whose NAME matches is written, and only its text box's two fonts;
// with no match, not even the element appears.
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

// The style's pairs and sub-elements come from its record description, in that description's
// writing order.
void AppendStyle(Lines& lines, const TStyle& style) {
    Open(lines, u"STYLE");
    AppendDescribedRecord(style, lines);
    Close(lines, u"STYLE");
}

}  // namespace

std::vector<std::u16string> PraDocumentLines(const LayoutParams& set) {
    Lines lines;
    lines.push_back(u"<HEAD>");
    std::u16string version = FormatPraInt(kPraVersion);
    // Left-pads the version with zeros to five digits, so 40 becomes "00040".
    version.insert(0, 5 - version.size(), u'0');
    lines.push_back(u"<VERSION>" + version + u"</VERSION>");
    lines.push_back(u"</HEAD>");

    Open(lines, u"PARA_COVER");
    AppendCover(lines, set, kCoverStyleName, u"STYLE_COVER");
    AppendCover(lines, set, kBackStyleName, u"STYLE_BACK");
    Close(lines, u"PARA_COVER");

    Open(lines, u"PARA_KB");
    Open(lines, u"PARA_HEAD");
    // The book type is stored once here for the whole set, not in each style.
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
    // The ATTATCH_PARA element is written even without an attached set; it is then empty.
    if (set.attached) AppendAttachedBlockLines(*set.attached, lines);
    Close(lines, u"ATTATCH_PARA");
    return lines;
}

// Whether writing succeeded, and any error text, come from WriteTextLines.
bool WritePra(const LayoutParams& set, const std::u16string& path, std::string* error) {
    return WriteTextLines(path, PraDocumentLines(set), error);
}

}  // namespace moshu
