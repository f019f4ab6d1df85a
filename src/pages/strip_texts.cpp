/*
 * Turns a leaf label into the centre strip's texts. SplitLeafLabel cuts the label at "|", and
 * PlanStripTexts places the upper text at the text box's top space, the middle text and leaf
 * number below the upper fish tail, and the lower text below the lower fish tail. The page-number
 * style decides how the number is marked up (plain, or a two-line note with nothing, itself or the
 * second page's number), and PAGE_POS_TYPE decides whether it follows the middle text or ends near
 * the middle section's end. All y values are hundredths of a pixel.
 */
#include "pages/strip_texts.h"

#include <algorithm>
#include <cmath>

#include "params/length_math.h"

namespace moshu {

namespace {

using detail::ClampToInt32;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters, a surrogate pair counting as one.
int64_t CharCount(std::u16string_view s) {
    int64_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // A high surrogate counts together with a following low surrogate; a lone surrogate counts
        // as one character.
        if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) ++i;
        ++n;
    }
    return n;
}

// The units of the first `count` characters.
size_t UnitsOf(std::u16string_view s, int64_t count) {
    size_t i = 0;
    // The loop also stops at the string's end, so a count past the characters returns s.size().
    for (int64_t n = 0; n < count && i < s.size(); ++n) {
        if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) ++i;
        ++i;
    }
    return i;
}

// Every stretch from a "<" to the next ">" removed; a "<" that no ">" follows stays text.
std::u16string WithoutTags(std::u16string_view s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == u'<') {
            const size_t close = s.find(u'>', i + 1);
            if (close != std::u16string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(s[i++]);
    }
    return out;
}

std::u16string TwoLineNote(std::u16string_view right, std::u16string_view left) {
    std::u16string s = u"<ZW><R>";
    s += right;
    s += u"<-R><L>";
    s += left;
    s += u"<-L><-ZW>";
    return s;
}

}  // namespace

std::vector<std::u16string> SplitLeafLabel(std::u16string_view label) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    // An empty label gives one empty part, and "a||b" gives "a", "" and "b".
    while (true) {
        const size_t bar = label.find(u'|', start);
        if (bar == std::u16string_view::npos) {
            parts.emplace_back(label.substr(start));
            return parts;
        }
        parts.emplace_back(label.substr(start, bar - start));
        start = bar + 1;
    }
}

std::vector<StripText> PlanStripTexts(const TStyle& style, const PixelBox& strip,
                                      std::u16string_view label, int32_t upperFishHeight,
                                      int32_t lowerFishHeight) {
    const TBanXinPara& bx = style.banXin;
    const std::vector<std::u16string> parts = SplitLeafLabel(label);
    // Parts missing from a short label come out empty.
    auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::u16string(); };
    const std::u16string upper = part(0), middle = part(1), lower = part(2), number = part(3);

    std::vector<StripText> texts;
    auto add = [&](int32_t section, std::u16string text, int64_t y100) {
        texts.push_back({section, std::move(text), ClampToInt32(y100)});
    };

    const int64_t top100 = int64_t{strip.top} * 100;
    if (!upper.empty()) add(STRIP_UPPER, upper, top100 + style.textBox.TOP_SPACE);

    const int64_t y0 = top100 + bx.MID_UP_HEIGHT;  // origin of the middle section
    // The middle text starts below the upper fish tail, whose height is converted from pixels to
    // hundredths.
    const int64_t t = y0 + int64_t{upperFishHeight} * 100;
    const int64_t middleEnd = y0 + bx.MID_MID_HEIGHT;
    const bool textTail = bx.PAGE_POS_TYPE != PAGE_POS_BOTTOM;

    if (number.empty()) {
        if (!middle.empty()) add(STRIP_MIDDLE, middle, t);
    } else if (bx.PAGE_SHOW_TYPE == PAGE_SHOW_RIGHT && textTail) {
        // The middle text and the number as one note, folded into the left line where it
        // would run past the middle section.
        const std::u16string all = WithoutTags(middle) + number;
        const int64_t n = CharCount(all);
        const int64_t h = bx.MID_MID_ZHU_FONT.WORD_HEIGHT;
        const int64_t limit = std::min<int64_t>(middleEnd, int64_t{strip.bottom} * 100);
        size_t split = all.size();
        // The right line keeps as many characters as fit between t and the limit. Example: t 0,
        // limit 1000, h 300 and 5 characters need 1500, so 3 characters stay right and 2 go left.
        if (h > 0 && limit < t + n * h) split = UnitsOf(all, std::max<int64_t>(0, (limit - t) / h));
        add(STRIP_MIDDLE,
            TwoLineNote(std::u16string_view(all).substr(0, split),
                        std::u16string_view(all).substr(split)),
            t);
    } else {
        const bool byPage = bx.PAGE_SHOW_TYPE == PAGE_SHOW_BY_ONE_PAGE;
        // A second number is used only for one number per page, and only when the label has a
        // fifth part.
        const std::u16string second = (byPage && parts.size() >= 5) ? parts[4] : u"";
        std::u16string numberText;
        int64_t h = bx.MID_MID_ZHU_FONT.WORD_HEIGHT;
        int64_t count = CharCount(number);
        switch (bx.PAGE_SHOW_TYPE) {
            case PAGE_SHOW_RIGHT:
                numberText = TwoLineNote(number, u"");
                break;
            case PAGE_SHOW_DOUBLE:
                numberText = TwoLineNote(number, number);
                break;
            case PAGE_SHOW_BY_ONE_PAGE:
                numberText = TwoLineNote(number, second);
                // The lines' height is that of the longer of the two numbers.
                count = std::max(count, CharCount(second));
                break;
            default:  // PAGE_SHOW_TEXT
                numberText = number;
                h = bx.MID_MID_TEXT_FONT.WORD_HEIGHT;
                break;
        }
        if (textTail) {
            add(STRIP_MIDDLE, middle + numberText, t);
        } else {
            if (!middle.empty()) add(STRIP_MIDDLE, middle, t);
            // The number ends just above the lower fish tail.
            const double y = double(middleEnd) - double(count) * double(h) - 0.2 * double(h);
            add(STRIP_MIDDLE, numberText, static_cast<int64_t>(detail::TruncToInt32(y)));
        }
    }

    // The lower text is placed only when SHOW_MID_DOWN is set, below the lower fish tail at the
    // middle section's end.
    if (bx.SHOW_MID_DOWN && !lower.empty())
        add(STRIP_LOWER, lower, middleEnd + int64_t{lowerFishHeight} * 100);
    return texts;
}

}  // namespace moshu
