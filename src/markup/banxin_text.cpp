/*
 * Rewrites the ban-xin text in one pass into vertical forms and "<$>" markers. It then splits the
 * result at the first two bars and runs each field through ConvertNotes before joining the fields
 * with bars.
 */
#include "markup/banxin_text.h"

#include <cstddef>

#include "markup/char_classes.h"
#include "markup/notes.h"

namespace moshu {

std::u16string BanXinText(std::u16string_view text) {
    constexpr std::size_t npos = std::u16string_view::npos;
    // Vertical forms and "<|>" → "<$>" in one pass ("<|>" holds no character with a
    // vertical form, so the order of the two does not matter).
    std::u16string vertical;
    vertical.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with(u"<|>")) {
            vertical.append(u"<$>");
            // With the loop's ++i this skips all three units, so the bar inside "<|>" never
            // becomes a field separator.
            i += 2;
        } else {
            vertical.push_back(VerticalForm(text[i]));
        }
    }

    const std::u16string_view all = vertical;
    const std::size_t bar1 = all.find(u'|');
    const std::size_t bar2 = bar1 == npos ? npos : all.find(u'|', bar1 + 1);
    const std::u16string_view upper = all.substr(0, bar1);
    // With one bar only, bar2 is npos and substr clamps the length, so "甲|乙" gives middle "乙" and
    // the default lower field.
    const std::u16string_view middle =
        bar1 == npos ? std::u16string_view() : all.substr(bar1 + 1, bar2 - (bar1 + 1));
    std::u16string_view lower = bar2 == npos ? std::u16string_view() : all.substr(bar2 + 1);
    if (lower.empty()) lower = kDefaultBanXinLowerField;

    std::u16string out = ConvertNotes(upper);
    out.push_back(u'|');
    out.append(ConvertNotes(middle));
    out.push_back(u'|');
    out.append(ConvertNotes(lower));
    return out;
}

}  // namespace moshu
