/*
 * Measures text for column filling: each unit (a character, a surrogate pair or a whole tag) gets
 * a length and a cell flag under a punctuation mode, and the units are summed against a room to
 * find where an item splits. ReadTextUnit judges one unit, WalkUnitsWithLastGt sums units until
 * the room is exceeded, and ItemLength and SplitAt build on that walk, with SplitAt moving the
 * split for book-title marks. A "<" counts as a tag only before the text's last ">" (lastGt). The
 * spacing functions turn a "c-n" descriptor into a pitch or a step between characters.
 */
#include "typeset/layout_items.h"

#include <cmath>
#include <limits>
#include <string>

#include "markup/char_classes.h"
#include "markup/tags.h"
#include "params/layout_params.h"
#include "params/length_math.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

int32_t NormalMode(int32_t mode) {
    // Any mode outside 0..4 is read as BIAODIAN_NO.
    return mode >= 0 && mode <= 4 ? mode : BIAODIAN_NO;
}

bool IsOpeningTitleMark(char32_t ch) {
    return ch == U'《' || ch == U'〈' || ch == U'︽' || ch == U'︿';
}
bool IsClosingTitleMark(char32_t ch) {
    return ch == U'》' || ch == U'〉' || ch == U'︾' || ch == U'﹀';
}

// Reads "c-n" into c (integer) and n (may carry a fraction). False when there is no "-" or
// c ≤ 0 (a run that counts no cell cannot be spread).
bool ParseDescriptor(std::u16string_view d, int64_t& c, double& n) {
    // The search starts at index 1, so a leading "-" is read as the sign of c: "-3-2" splits at
    // index 2, giving c = -3, which is rejected.
    const std::size_t dash = d.find(u'-', d.empty() ? 0 : 1);
    if (dash == npos) return false;
    c = ReadLeadingInt(d.substr(0, dash));
    if (c <= 0) return false;
    n = ReadLeadingDecimal(d.substr(dash + 1));
    return true;
}

}  // namespace

int32_t ClampPitch(int64_t pitch) {
    if (pitch < 0) return 0;
    if (pitch > kMaxPitch) return kMaxPitch;
    return static_cast<int32_t>(pitch);
}

int32_t SpacingPitch(int32_t basePitch, std::u16string_view descriptor) {
    int64_t c = 0;
    double n = 0;
    if (!ParseDescriptor(descriptor, c, n)) return basePitch;
    // Example: base 100 with "4-3" gives total 300 and pitch 300 / 4 = 75.
    const double total = static_cast<double>(basePitch) * n;
    return ClampPitch(detail::TruncToInt32(total / static_cast<double>(c)));
}

int32_t SpacingStep(int32_t basePitch, std::u16string_view descriptor, int32_t characters) {
    int64_t c = 0;
    double n = 0;
    if (!ParseDescriptor(descriptor, c, n)) return basePitch;
    const double total = static_cast<double>(basePitch) * n;
    const int32_t q = ClampPitch(detail::TruncToInt32(total / static_cast<double>(c)));
    // A compressed or even run steps by its pitch.
    if (q <= basePitch) return q;
    if (characters <= 1) return ClampPitch(detail::TruncToInt32(total));
    const int64_t spread =
        detail::TruncToInt32(static_cast<double>(characters) * total / static_cast<double>(c));
    // Example: base 100, "2-3", 3 characters: total 300, spread = trunc(3 × 300 / 2) = 450, step =
    // (450 − 100) / 2 + 1 = 176.
    return ClampPitch((spread - basePitch) / (characters - 1) + 1);
}

char32_t CharAt(std::u16string_view text, std::size_t pos) {
    // A pair is decoded as 0x10000 + ((high − 0xD800) << 10) + (low − 0xDC00).
    if (CharSizeAt(text, pos) == 2) {
        return 0x10000 + ((static_cast<char32_t>(text[pos]) - 0xD800) << 10) +
               (static_cast<char32_t>(text[pos + 1]) - 0xDC00);
    }
    return text[pos];
}

bool IsCellTakingMark(char32_t ch, int32_t mode) {
    return IsPunctuationMark(ch) && !TakesNoCell(ch, mode);
}

bool IsFullStop(char32_t ch) {
    return ch == U'。' || ch == U'︒';
}

std::size_t TagEnd(std::u16string_view text, std::size_t pos) {
    // Searching from pos + 1 skips the "<" itself.
    const std::size_t gt = text.find(u'>', pos + 1);
    return gt == npos ? npos : gt + 1;
}

bool IsClosingTagContent(std::u16string_view content) {
    return !content.empty() && (content[0] == u'-' || content[0] == u'+' || content[0] == u'/');
}

namespace {

// The first character after `pos` that is not inside a zero-length tag; 0 at the end.
// A picture character counts as a character that is no mark.
char32_t NextCharAfter(std::u16string_view text, std::size_t pos, std::size_t lastGt) {
    std::size_t i = pos;
    while (i < text.size()) {
        // Because i < lastGt, a ">" exists after i, so TagEnd cannot return npos here.
        if (text[i] == u'<' && lastGt != npos && i < lastGt) {
            const std::size_t e = TagEnd(text, i);
            if (text.substr(i + 1, 2) == u"TZ") return U'\uE000';
            i = e;
            continue;
        }
        return CharAt(text, i);
    }
    return 0;
}

}  // namespace

TextUnit ReadTextUnit(std::u16string_view text, std::size_t i, int32_t pitch, int32_t mode,
                      std::size_t lastGt) {
    mode = NormalMode(mode);
    TextUnit u;
    u.begin = i;
    if (text[i] == u'<' && lastGt != npos && i < lastGt) {
        u.end = TagEnd(text, i);
        u.isTag = true;
        // The content excludes the "<" and the ">", hence the minus 2.
        const std::u16string_view content = text.substr(i + 1, u.end - i - 2);
        if (content.starts_with(u"TZ")) {
            u.length = pitch;
            u.cell = true;
        } else {
            u.closing = IsClosingTagContent(content);
        }
        return u;
    }
    u.end = i + CharSizeAt(text, i);
    u.ch = CharAt(text, i);
    // A surrogate pair always takes one full pitch and a cell, with no mark test.
    if (u.end - i == 2) {
        u.cell = true;
        u.length = pitch;
        return u;
    }
    // A no-cell mark keeps length 0 and cell false.
    if (TakesNoCell(u.ch, mode)) return u;
    u.cell = true;
    if (mode == BIAODIAN_ZHINENG) {
        if (IsHalfCell(u.ch)) {
            u.length = pitch / 2;
            return u;
        }
        if (IsFullStop(u.ch)) {
            const char32_t next = NextCharAfter(text, u.end, lastGt);
            // At the end of the text (next == 0) the full stop keeps a full pitch.
            u.length = next != 0 && IsCellTakingMark(next, mode) ? pitch / 2 : pitch;
            return u;
        }
    }
    u.length = pitch;
    return u;
}

std::size_t WalkUnits(std::u16string_view text, std::size_t from, int32_t pitch, int64_t room,
                      int32_t mode, std::vector<TextUnit>& units, bool& reachedEnd) {
    return WalkUnitsWithLastGt(text, from, pitch, room, mode, text.rfind(u'>'), units, reachedEnd);
}

std::size_t WalkUnitsWithLastGt(std::u16string_view text, std::size_t from, int32_t pitch,
                                int64_t room, int32_t mode, std::size_t lastGt,
                                std::vector<TextUnit>& units, bool& reachedEnd) {
    mode = NormalMode(mode);
    units.clear();
    int64_t sum = 0;
    std::size_t committed = 0;
    std::size_t i = from;
    while (i < text.size()) {
        const TextUnit u = ReadTextUnit(text, i, pitch, mode, lastGt);
        units.push_back(u);
        i = u.end;
        // An opening tag waits for the character it belongs to.
        if (u.isTag && u.length == 0 && !u.closing) continue;
        // Zero-length closing tags pass this test unless room is negative, so they are committed
        // with the character before them.
        if (sum + u.length > room) {
            reachedEnd = false;
            return committed;
        }
        sum += u.length;
        committed = units.size();
    }
    reachedEnd = true;
    // When the text ends, trailing opening tags count as fitting too.
    return units.size();
}

std::size_t AdjustSplitForTitleMarks(const std::vector<TextUnit>& units, std::size_t k) {
    // An opening title mark just before the split goes with the rest.
    std::size_t j = k;
    // Zero-length tags are skipped to reach the last real unit before the split.
    while (j > 0 && units[j - 1].isTag && units[j - 1].length == 0)
        --j;
    if (j > 0 && !units[j - 1].isTag && IsOpeningTitleMark(units[j - 1].ch)) {
        std::size_t s = j - 1;
        // Opening tags just before the mark move with it. Example: units [字, 《, 書] with k = 2
        // gives 1.
        while (s > 0 && units[s - 1].isTag && units[s - 1].length == 0 && !units[s - 1].closing)
            --s;
        return s;
    }
    // A closing title mark just after it stays.
    std::size_t m = k;
    while (m < units.size() && units[m].isTag && units[m].length == 0 && !units[m].closing)
        ++m;
    // Keeping the closing mark can return more units than fit the room; the mark's length is added
    // by SplitAt.
    if (m < units.size() && !units[m].isTag && IsClosingTitleMark(units[m].ch)) {
        std::size_t e = m + 1;
        // Closing tags after the mark stay with it.
        while (e < units.size() && units[e].isTag && units[e].closing)
            ++e;
        return e;
    }
    return k;
}

int32_t ItemLength(std::u16string_view text, int32_t pitch, int32_t mode) {
    std::vector<TextUnit> units;
    bool reachedEnd = false;
    const std::size_t n =
        WalkUnits(text, 0, pitch, std::numeric_limits<int64_t>::max() / 2, mode, units, reachedEnd);
    int64_t sum = 0;
    for (std::size_t k = 0; k < n; ++k)
        sum += units[k].length;
    return detail::ClampToInt32(sum);
}

SplitResult SplitAt(std::u16string_view text, int32_t pitch, int32_t room, int32_t mode) {
    std::vector<TextUnit> units;
    bool reachedEnd = false;
    std::size_t k = WalkUnits(text, 0, pitch, room, mode, units, reachedEnd);
    SplitResult r;
    // The title-mark rule applies only when the split falls inside the text.
    if (!reachedEnd) k = AdjustSplitForTitleMarks(units, k);
    int64_t sum = 0;
    for (std::size_t j = 0; j < k; ++j) {
        sum += units[j].length;
        if (units[j].cell) ++r.cells;
    }
    r.length = detail::ClampToInt32(sum);
    // The index is the end of the last kept unit, or 0 when none fits.
    r.index = k == 0 ? 0 : units[k - 1].end;
    // When every unit fits, the index is the whole text, including an empty one.
    if (reachedEnd && k == units.size()) r.index = text.size();
    return r;
}

}  // namespace moshu
