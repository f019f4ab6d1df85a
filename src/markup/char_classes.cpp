/*
 * Answers punctuation questions from one compile-time table that holds a byte of class bits per
 * BMP code point, so each class query is one lookup and a mask. Vertical forms are a plain switch.
 * MarkOffset gives per-mark shifts only under the two modern modes. ConvertForDrawing walks a text
 * once, copying complete tags whole and rewriting or dropping marks by mode. Every mode-taking
 * entry point goes through NormalMode first.
 */
#include "markup/char_classes.h"

#include <array>
#include <cstddef>

namespace moshu {

namespace {

constexpr int32_t kModeNo = 0;
constexpr int32_t kModeJuDou = 1;
constexpr int32_t kModeJuDian = 2;
constexpr int32_t kModePuTong = 3;
constexpr int32_t kModeZhiNeng = 4;

// Any value outside 0..4, negative ones included, maps to 0.
int32_t NormalMode(int32_t mode) {
    return mode >= kModeNo && mode <= kModeZhiNeng ? mode : kModeNo;
}

// Seven of the eight bits of the table's byte are used; a ninth class would need a wider element
// type.
enum ClassBit : uint8_t {
    kPunctuation = 1 << 0,  // no cell under NO / JUDOU / JUDIAN
    kNoCellModern = 1 << 1,
    kHalfCell = 1 << 2,
    kNoColumnStart = 1 << 3,
    kNoColumnEnd = 1 << 4,
    kRemovedReading = 1 << 5,
    kBookTitle = 1 << 6,
};

struct Range {
    char16_t first;
    char16_t last;
};

// The sets as ranges of code points; a single character is a range of one.
constexpr Range kPunctuationSet[] = {
    {0x00B7, 0x00B7}, {0x2014, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2026, 0x2026},
    {0x3001, 0x3002}, {0x3008, 0x3011}, {0x301D, 0x301E}, {0xFE10, 0xFE12}, {0xFE13, 0xFE16},
    {0xFE19, 0xFE19}, {0xFE31, 0xFE31}, {0xFE35, 0xFE44}, {0xFF01, 0xFF01}, {0xFF08, 0xFF09},
    {0xFF0C, 0xFF0D}, {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF1F}, {0xFF3B, 0xFF3B}, {0xFF3D, 0xFF3D},
    {0xFF5B, 0xFF5B}, {0xFF5D, 0xFF5D},
};
constexpr Range kNoCellModernSet[] = {
    {0x00B7, 0x00B7}, {0x3008, 0x300B}, {0x301D, 0x301E}, {0xFE3D, 0xFE40}, {0xFF0D, 0xFF0D},
};
constexpr Range kHalfCellSet[] = {
    {0x2018, 0x2019}, {0x201C, 0x201D}, {0x3001, 0x3001}, {0x300C, 0x3011},
    {0xFE10, 0xFE11}, {0xFE35, 0xFE36}, {0xFE39, 0xFE3C}, {0xFE41, 0xFE44},
    {0xFF08, 0xFF09}, {0xFF0C, 0xFF0C}, {0xFF3B, 0xFF3B}, {0xFF3D, 0xFF3D},
};
constexpr Range kNoColumnStartSet[] = {
    {0x2019, 0x2019}, {0x201D, 0x201D}, {0x3001, 0x3002}, {0x3009, 0x3009}, {0x300B, 0x300B},
    {0x300D, 0x300D}, {0x300F, 0x300F}, {0x3011, 0x3011}, {0x3015, 0x3015}, {0x3017, 0x3017},
    {0x3019, 0x3019}, {0x301B, 0x301B}, {0xFE10, 0xFE16}, {0xFE36, 0xFE36}, {0xFE38, 0xFE38},
    {0xFE3A, 0xFE3A}, {0xFE3C, 0xFE3C}, {0xFE3E, 0xFE3E}, {0xFE40, 0xFE40}, {0xFE42, 0xFE42},
    {0xFE44, 0xFE44}, {0xFF01, 0xFF01}, {0xFF09, 0xFF09}, {0xFF0C, 0xFF0C}, {0xFF1A, 0xFF1B},
    {0xFF1F, 0xFF1F}, {0xFF3D, 0xFF3D}, {0xFF5D, 0xFF5D},
};
constexpr Range kNoColumnEndSet[] = {
    {0x2018, 0x2018}, {0x201C, 0x201C}, {0x3008, 0x3008}, {0x300A, 0x300A}, {0x300C, 0x300C},
    {0x300E, 0x300E}, {0x3010, 0x3010}, {0x3014, 0x3014}, {0x3016, 0x3016}, {0x3018, 0x3018},
    {0x301A, 0x301A}, {0xFE35, 0xFE35}, {0xFE37, 0xFE37}, {0xFE39, 0xFE39}, {0xFE3B, 0xFE3B},
    {0xFE3D, 0xFE3D}, {0xFE3F, 0xFE3F}, {0xFE41, 0xFE41}, {0xFE43, 0xFE43}, {0xFF08, 0xFF08},
    {0xFF3B, 0xFF3B}, {0xFF5B, 0xFF5B},
};
constexpr Range kRemovedReadingSet[] = {
    {0x00B7, 0x00B7}, {0x2014, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D},
    {0x2026, 0x2026}, {0x3008, 0x3011}, {0x301D, 0x301E}, {0xFE19, 0xFE19},
    {0xFE31, 0xFE31}, {0xFE35, 0xFE44}, {0xFF08, 0xFF09}, {0xFF0D, 0xFF0D},
    {0xFF3B, 0xFF3B}, {0xFF3D, 0xFF3D}, {0xFF5B, 0xFF5B}, {0xFF5D, 0xFF5D},
};
constexpr Range kBookTitleSet[] = {{0x3008, 0x300B}, {0xFE3D, 0xFE40}};

// One byte of class bits per BMP code point, built at compile time.
using ClassTable = std::array<uint8_t, 0x10000>;

// Sets `bit` on every code point of every range; overlapping or repeated ranges only set the bit
// again.
template <std::size_t N>
constexpr void Mark(ClassTable& table, const Range (&set)[N], uint8_t bit) {
    for (const Range& r : set) {
        // The counter is 32-bit so that a range ending at 0xFFFF still stops; a char16_t counter
        // would wrap to 0 and never exceed `last`.
        for (uint32_t c = r.first; c <= r.last; ++c)
            table[c] |= bit;
    }
}

constexpr ClassTable BuildClassTable() {
    ClassTable table{};
    Mark(table, kPunctuationSet, kPunctuation);
    Mark(table, kNoCellModernSet, kNoCellModern);
    Mark(table, kHalfCellSet, kHalfCell);
    Mark(table, kNoColumnStartSet, kNoColumnStart);
    Mark(table, kNoColumnEndSet, kNoColumnEnd);
    Mark(table, kRemovedReadingSet, kRemovedReading);
    Mark(table, kBookTitleSet, kBookTitle);
    return table;
}

// Evaluated at compile time, so lookups need no start-up work; the table is 64 KiB of constant
// data.
constexpr ClassTable kClassTable = BuildClassTable();

// Code points beyond the BMP belong to no class.
inline uint8_t ClassBits(char32_t ch) {
    return ch < 0x10000 ? kClassTable[ch] : 0;
}

// A complete tag "<…>" starting at `pos`, or 0 when `pos` holds no "<" or the "<" has no
// later ">". `noMoreTags` is set once a "<" without ">" was seen: no later "<" can close.
std::size_t TagLengthAt(std::u16string_view text, std::size_t pos, bool& noMoreTags) {
    // Once noMoreTags is set, a later "<" returns 0 without searching and is copied as a plain
    // character; it could not be closed anyway, since no ">" follows the earlier "<".
    if (noMoreTags || text[pos] != u'<') return 0;
    const std::size_t gt = text.find(u'>', pos + 1);
    if (gt == std::u16string_view::npos) {
        noMoreTags = true;
        return 0;
    }
    // The length includes both brackets: "<QD1>" at pos gives 5.
    return gt - pos + 1;
}

bool IsQdOpening(std::u16string_view tag) {
    // Any tag starting "<QD" counts, so "<QD>" and "<QD12>" are openings; "<-QD>" is not.
    return tag.starts_with(u"<QD");
}

}  // namespace

bool IsPunctuationMark(char32_t ch) {
    return (ClassBits(ch) & kPunctuation) != 0;
}

bool TakesNoCell(char32_t ch, int32_t mode) {
    const int32_t m = NormalMode(mode);
    // E.g. ， (U+FF0C) takes no cell under mode 1 but takes one under mode 3, since only the
    // punctuation set contains it.
    const uint8_t bit = (m == kModePuTong || m == kModeZhiNeng) ? kNoCellModern : kPunctuation;
    return (ClassBits(ch) & bit) != 0;
}

bool IsHalfCell(char32_t ch) {
    return (ClassBits(ch) & kHalfCell) != 0;
}
bool MayNotStartColumn(char32_t ch) {
    return (ClassBits(ch) & kNoColumnStart) != 0;
}
bool MayNotEndColumn(char32_t ch) {
    return (ClassBits(ch) & kNoColumnEnd) != 0;
}
bool IsRemovedForReadingMarks(char32_t ch) {
    return (ClassBits(ch) & kRemovedReading) != 0;
}
bool IsBookTitleMark(char32_t ch) {
    return (ClassBits(ch) & kBookTitle) != 0;
}

// Several sources share one form (U+2018 and U+300E both give U+FE43), so the mapping cannot be
// reversed.
char16_t VerticalForm(char16_t ch) {
    switch (ch) {
        case 0x2014:
            return 0xFE31;  // —
        case 0x2018:
            return 0xFE43;  // ‘
        case 0x300E:
            return 0xFE43;  // 『
        case 0x2019:
            return 0xFE44;  // ’
        case 0x300F:
            return 0xFE44;  // 』
        case 0x201C:
            return 0xFE41;  // “
        case 0x300C:
            return 0xFE41;  // 「
        case 0x201D:
            return 0xFE42;  // ”
        case 0x300D:
            return 0xFE42;  // 」
        case 0x2026:
            return 0xFE19;  // …
        case 0x3001:
            return 0xFE11;  // 、
        case 0x3002:
            return 0xFE12;  // 。
        case 0x3008:
            return 0xFE3F;  // 〈
        case 0x3009:
            return 0xFE40;  // 〉
        case 0x300A:
            return 0xFE3D;  // 《
        case 0x300B:
            return 0xFE3E;  // 》
        case 0x3010:
            return 0xFE3B;  // 【
        case 0x3011:
            return 0xFE3C;  // 】
        case 0x3016:
            return 0xFE17;  // 〖
        case 0x3017:
            return 0xFE18;  // 〗
        case 0xFF01:
            return 0xFE15;  // ！
        case 0xFF08:
            return 0xFE35;  // （
        case 0xFF09:
            return 0xFE36;  // ）
        case 0xFF0C:
            return 0xFE10;  // ，
        case 0xFF1A:
            return 0xFE13;  // ：
        case 0xFF1B:
            return 0xFE14;  // ；
        case 0xFF1F:
            return 0xFE16;  // ？
        case 0xFF3B:
            return 0xFE39;  // ［
        case 0xFF3D:
            return 0xFE3A;  // ］
        case 0xFF5B:
            return 0xFE37;  // ｛
        case 0xFF5D:
            return 0xFE38;  // ｝
        default:
            return ch;
    }
}

// Maps unit by unit on a copy, so out[i] always corresponds to text[i].
std::u16string VerticalText(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        c = VerticalForm(c);
    return out;
}

MarkShift MarkOffset(char32_t ch, int32_t mode, int32_t width, int32_t size, MarkShift current) {
    const int32_t m = NormalMode(mode);
    if (m != kModePuTong && m != kModeZhiNeng) return current;
    const bool smart = m == kModeZhiNeng;
    // With width 0 and size 24, 、 gets dx 12 and dy 12.
    if (width == 0) width = size;
    // Products with a fraction are truncated, as integer division is.
    const auto times = [](int32_t v, double f) { return static_cast<int32_t>(v * f); };
    // Starting from `current` means a mark that sets one axis keeps the caller's other one: ！
    // changes dx and leaves dy as passed in.
    MarkShift s = current;
    switch (ch) {
        case 0x3001:  // 、
            s.dx = width / 2;
            s.dy = size / 2;
            break;
        case 0x3002:  // 。
            s.dx = times(width, 0.5);
            s.dy = size / 2;
            break;
        case 0xFF0C:  // ，
            s.dx = times(width, 0.5);
            // Size 24 gives dy = times(24, 0.6) = 14, the 14.4 truncated.
            s.dy = times(size, 0.6);
            break;
        case 0xFF01:  // ！
        case 0xFF1F:  // ？
            s.dx = smart ? width / 4 : width / 2;
            break;
        case 0xFE3C:  // ︼ and the other closing vertical brackets
        case 0xFE18:
        case 0xFE42:
        case 0xFE44:
        case 0xFE3A:
        case 0xFE36:
            // Under PUTONG the bracket's dy is reset to 0 rather than left as in `current`.
            s.dy = smart ? times(size, 0.2) : 0;
            break;
        case 0xFE3B:  // ︻ and the other opening vertical brackets
        case 0xFE17:
        case 0xFE41:
        case 0xFE43:
        case 0xFE39:
        case 0xFE35:
            s.dy = smart ? times(size, 0.3) : 0;
            break;
        case 0xFF1A:  // ：
        case 0xFF1B:  // ；
            s.dx = smart ? width / 4 : width / 2;
            // Width 24, size 24: ZHINENG gives dx 6 and dy 4 (4.8 truncated), PUTONG dx 12 and dy
            // 7 (7.2 truncated).
            s.dy = smart ? times(size, 0.2) : times(size, 0.3);
            break;
        default:
            break;
    }
    return s;
}

std::u16string ConvertForDrawing(std::u16string_view text, int32_t mode) {
    const int32_t m = NormalMode(mode);
    if (m == kModePuTong || m == kModeZhiNeng) return std::u16string(text);

    std::u16string out;
    out.reserve(text.size());
    bool noMoreTags = false;
    // NO: a "<QD…>" right after a dropped mark goes with it.
    bool afterDroppedMark = false;
    // JUDOU / JUDIAN: the last thing written was a "<QD…>" opening tag, so a following one
    // (with only dropped marks between) is merged into it.
    bool afterQdOpening = false;
    std::size_t i = 0;
    while (i < text.size()) {
        // A tag is tested first at each position, so characters inside "<…>" are never classed as
        // punctuation.
        const std::size_t tagLength = TagLengthAt(text, i, noMoreTags);
        if (tagLength > 0) {
            const std::u16string_view tag = text.substr(i, tagLength);
            i += tagLength;
            if (IsQdOpening(tag)) {
                // Under NO only one "<QD…>" is swallowed per dropped mark, since the flag is
                // cleared here; "甲，<QD1>乙" gives "甲乙".
                if (m == kModeNo && afterDroppedMark) {
                    afterDroppedMark = false;
                    continue;
                }
                // Under JUDOU and JUDIAN a removed 「 leaves afterQdOpening set, so "<QD1>「<QD2>乙"
                // gives "<QD1>乙".
                if (m != kModeNo && afterQdOpening) continue;
                afterQdOpening = true;
            } else {
                // Any other tag ends the run, so "<QD1><E><QD2>" keeps both openings.
                afterQdOpening = false;
            }
            afterDroppedMark = false;
            out.append(tag);
            continue;
        }
        const char16_t c = text[i++];
        // Cleared for every character; only a dropped mark sets it again, so "甲乙<QD1>" keeps its
        // tag.
        afterDroppedMark = false;
        if (m == kModeNo) {
            if (IsPunctuationMark(c)) {
                afterDroppedMark = true;
                continue;
            }
            out.push_back(c);
            continue;
        }
        // Removed marks are skipped before the mapping and leave afterQdOpening untouched, so they
        // never break a run of openings.
        if (IsRemovedForReadingMarks(c)) continue;
        char16_t drawn = c;
        switch (c) {
            case 0x3001:  // 、
            case 0xFE10:  // ︐
            case 0xFE11:  // ︑
            case 0xFE13:  // ︓
            case 0xFF0C:  // ，
            case 0xFF1A:  // ：
                // JUDOU draws commas and colons as 、 and JUDIAN as 。; "甲，乙。" gives "甲、乙。" under
                // JUDOU and "甲。乙。" under JUDIAN.
                drawn = m == kModeJuDou ? 0x3001 : 0x3002;
                break;
            case 0x3002:  // 。
            case 0xFE12:  // ︒
            case 0xFE14:  // ︔
            case 0xFE15:  // ︕
            case 0xFE16:  // ︖
            case 0xFF01:  // ！
            case 0xFF1B:  // ；
            case 0xFF1F:  // ？
                drawn = 0x3002;
                break;
            default:
                break;
        }
        out.push_back(drawn);
        afterQdOpening = false;
    }
    return out;
}

}  // namespace moshu
