/*
 * Classifies the contents of internal tags against fixed name tables, and supplies the
 * character-level helpers the markup shares. IsTagName checks plain names, two-letter command
 * prefixes and indents before deferring to IsClosingTagName. StripTags and CellCount both read a
 * tag from "<" to the next ">". CharCount, PrefixUnits and CellCount step by CharSizeAt, so a
 * surrogate pair counts as one character.
 */
#include "markup/tags.h"

#include <algorithm>
#include <limits>

#include "markup/char_classes.h"

namespace moshu {

namespace {

constexpr std::u16string_view kClosingNames[] = {
    u"-ZW", u"-L",  u"-R",  u"-ZT", u"-ZJ", u"-TS", u"+TS", u"-YQ",
    u"-DH", u"-FM", u"-MP", u"-CP", u"-QD", u"-HZ", u"-PB", u"-P",
};
constexpr std::u16string_view kPositionPrefixes[] = {u"P=", u"M=", u"T=", u"W=", u"V="};
constexpr std::u16string_view kPlainNames[] = {
    u"ZW", u"L", u"R", u"|", u"BX", u"TT", u"DH", u"HH", u"FM",
};
constexpr std::u16string_view kCommandPrefixes[] = {
    u"PB", u"CY", u"XM", u"EZ", u"FD", u"YZ", u"BS", u"CS", u"TZ", u"TS", u"YQ", u"ZT",
    u"ZJ", u"SM", u"JM", u"BT", u"TP", u"WZ", u"HS", u"MP", u"CP", u"QD", u"HZ", u"PG",
};

bool IsAsciiSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

bool IsClosingTagName(std::u16string_view name) {
    for (std::u16string_view n : kClosingNames) {
        if (name == n) return true;
    }
    // Any content after one of these prefixes is accepted, so "P=3" and a bare "W=" both count.
    for (std::u16string_view p : kPositionPrefixes) {
        if (name.starts_with(p)) return true;
    }
    return false;
}

bool IsTagName(std::u16string_view name) {
    for (std::u16string_view n : kPlainNames) {
        if (name == n) return true;
    }
    if (name.size() >= 2) {
        const std::u16string_view head = name.substr(0, 2);
        for (std::u16string_view p : kCommandPrefixes) {
            if (head == p) return true;
        }
    }
    // The indent carries its numbers in front of the name.
    if (name.find(u"BK", 1) != std::u16string_view::npos) return true;
    // Searching from unit 1 needs at least one unit before the name: "2SJ" matches, while "SJ"
    // alone matches nothing here.
    if (name.find(u"SJ", 1) != std::u16string_view::npos) return true;
    return IsClosingTagName(name);
}

std::u16string StripTags(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find(u'<', i);
        // Without a "<", gt stays npos, so the rest is copied in one step.
        const std::size_t gt = lt == std::u16string_view::npos ? lt : text.find(u'>', lt + 1);
        if (gt == std::u16string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, lt - i));
        i = gt + 1;
    }
    return out;
}

int32_t CellCount(std::u16string_view text, int32_t mode) {
    int64_t cells = 0;
    bool tagsEnded = false;  // a "<" without ">" was seen: the rest is plain text
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'<' && !tagsEnded) {
            const std::size_t gt = text.find(u'>', i + 1);
            if (gt != std::u16string_view::npos) {
                // A picture character's tag counts one cell; every other complete tag counts none.
                if (text.substr(i + 1, gt - i - 1).starts_with(u"TZ")) ++cells;
                i = gt + 1;
                continue;
            }
            // Falling through counts this "<" and everything after it as characters.
            tagsEnded = true;
        }
        const std::size_t n = CharSizeAt(text, i);
        // A surrogate pair takes a cell whatever the mode; only single units are checked with
        // TakesNoCell.
        if (n == 2 || !TakesNoCell(text[i], mode)) ++cells;
        i += n;
    }
    return cells > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(cells);
}

std::size_t CharCount(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharSizeAt(text, i))
        ++count;
    return count;
}

std::size_t PrefixUnits(std::u16string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < chars && i < text.size(); ++k)
        i += CharSizeAt(text, i);
    return i;
}

double ReadLeadingDecimal(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    double value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i] - u'0'), 1e9);
    if (i < text.size() && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            value += (text[i] - u'0') * scale;
            scale /= 10;
        }
    }
    // The fraction can lift a clamped 1e9 above the limit, so it is cut again.
    value = std::min(value, 1e9);
    return negative ? -value : value;
}

int32_t ReadLeadingInt(std::u16string_view text, std::size_t* end) {
    std::size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const std::size_t digitsStart = i;
    // Saturates well above the 32-bit range, so no digit string can overflow.
    constexpr int64_t kCap = int64_t{1} << 40;
    int64_t value = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        // Digits past the cap are still consumed, so end points after all of them. The capped
        // value already lies beyond the 32-bit range and is clamped below.
        if (value < kCap) value = value * 10 + (text[i] - u'0');
        ++i;
    }
    // A sign or spaces with no digit read as 0 and report end 0, not the units skipped.
    if (i == digitsStart) {
        if (end) *end = 0;
        return 0;
    }
    if (end) *end = i;
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void AppendDecimal(std::u16string& out, int64_t value) {
    char16_t buf[24];
    std::size_t n = 0;
    // Work on the negative side so that INT64_MIN needs no special case.
    int64_t v = value < 0 ? value : -value;
    do {
        // Division truncates toward zero, so v % 10 is 0 or negative, and u'0' minus it gives the
        // digit: -42 yields '2', then '4'. The digits are stored in reverse, and the do-while
        // makes zero still write "0".
        buf[n++] = static_cast<char16_t>(u'0' - v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0) out.push_back(u'-');
    while (n > 0)
        out.push_back(buf[--n]);
}

}  // namespace moshu
