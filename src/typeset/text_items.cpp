// Positioned text items (【WZ[w[*h]-]x[+y][D mark | X mark]】text): the text after the tag,
// up to the next command of its token, leaves the flow and is drawn at (x, y) of the last
// page, scaled from the reference size w × h to the page's text box, in an attached font.
#include "markup/tags.h"
#include "typeset/text_proc.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

}  // namespace

void TTextProc::PositionedTextCommand(std::u16string_view name, std::u16string_view& rest) {
    RunState& run = *run_;
    // The item's text runs to the next 【 of the token and leaves the flow.
    const std::size_t next = rest.find(u'【');
    const std::u16string_view text = rest.substr(0, next);
    rest = next == npos ? std::u16string_view() : rest.substr(next);

    const std::u16string_view spec = name.substr(2);
    TextItem item;
    item.text = std::u16string(text);
    std::u16string_view numbers = spec;
    const std::size_t letter = spec.find_first_of(u"DX");
    if (letter != npos) {
        numbers = spec.substr(0, letter);
        item.fontMark = std::u16string(spec.substr(letter + 1));
        // An "X" mark selects a note font, unless it stands first in the spec.
        item.textFont = !(spec[letter] == u'X' && letter > 0);
    }
    std::u16string_view position = numbers;
    const std::size_t dash = numbers.find(u'-');
    if (dash != npos) {
        const std::u16string_view reference = numbers.substr(0, dash);
        position = numbers.substr(dash + 1);
        const std::size_t star = reference.find(u'*');
        item.referenceWidth = ReadLeadingInt(reference.substr(0, star));
        item.referenceHeight =
            star == npos ? item.referenceWidth : ReadLeadingInt(reference.substr(star + 1));
    }
    const std::size_t plus = position.find(u'+');
    item.x = ReadLeadingInt(position.substr(0, plus));
    item.y = plus == npos ? item.x : ReadLeadingInt(position.substr(plus + 1));

    if (!item.fontMark.empty()) {
        // The mark names an attached font, made from the box's own when missing.
        const TBoxPara& textBox = run.Style().textBox;
        if (item.textFont) {
            Attached().TextFont(item.fontMark, textBox.TEXT_FONT);
        } else {
            Attached().ZhuFont(item.fontMark, textBox.ZHU_FONT);
        }
    }
    if (!run.book->pages.empty()) run.book->pages.back().textBox.items.push_back(std::move(item));
}

}  // namespace moshu
