// Internal-form tags ("<" content ">"): recognition, stripping and cell counting, and the
// small text helpers the markup shares (characters with surrogate pairs, leading numbers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace moshu {

// Whether the content of an internal tag (the text between "<" and ">") is a tag of the
// language: ZW, L, R, |, BX, TT, DH, HH, FM; anything starting with a two-letter command
// name (PB, CY, XM, EZ, FD, YZ, BS, CS, TZ, TS, YQ, ZT, ZJ, SM, JM, BT, TP, WZ, HS, MP, CP,
// QD, HZ, PG); an indent (BK or SJ after at least one character, "2SJ", "1-2SJ"); or a
// closing name.
bool IsTagName(std::u16string_view name);
// The closing and positioning names: -ZW -L -R -ZT -ZJ -TS +TS -YQ -DH -FM -MP -CP -QD -HZ
// -PB -P, and anything beginning with P= M= T= W= V=.
bool IsClosingTagName(std::u16string_view name);

// Removes every run from "<" to the next ">", left to right; a "<" without a later ">"
// ends the stripping and the rest is kept as it is.
std::u16string StripTags(std::u16string_view text);

// The character cells a piece of internal-form text occupies under punctuation mode
// `mode` (BIAODIAN_TYPE): one per "<TZ…>" picture character, plus one per character
// outside tags that is not a no-cell mark of the mode. Text after a "<" without ">" counts
// as characters. A surrogate pair is one character. Saturates at INT32_MAX.
int32_t CellCount(std::u16string_view text, int32_t mode);

// Code units of the character at `pos`: 2 for a surrogate pair, else 1 (also for a lone
// surrogate). `pos` must be below text.size().
inline std::size_t CharSizeAt(std::u16string_view text, std::size_t pos) {
    const char16_t c = text[pos];
    if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < text.size()) {
        const char16_t d = text[pos + 1];
        if (d >= 0xDC00 && d <= 0xDFFF) return 2;
    }
    return 1;
}
// Characters in `text`, a surrogate pair counting once.
std::size_t CharCount(std::u16string_view text);
// Code units taken by the first `chars` characters of `text` (all of it when shorter).
std::size_t PrefixUnits(std::u16string_view text, std::size_t chars);

// The C library's decimal reading (atoi/wcstol): leading ASCII white space, an optional
// sign, then the leading digits; no digits reads as 0. Values beyond 32 bits are clamped
// to INT32_MIN / INT32_MAX. `end`, when given, receives the units consumed (0 when no
// digits were found).
int32_t ReadLeadingInt(std::u16string_view text, std::size_t* end = nullptr);

// A leading decimal number with an optional fraction ("2", "1.5", "-.5"), after leading ASCII
// white space and an optional sign; no digits read as 0. The same in every locale (the C
// library's strtod follows LC_NUMERIC, which a desktop session may set to a decimal comma).
// Values are cut to ±1e9, far beyond any count of cells or spacing factor.
double ReadLeadingDecimal(std::u16string_view text);

// Rewrites every run from `open` to the first `close` after it, left to right: the text
// between them is handed to write(inner, out), which appends what replaces the whole run;
// the rest is copied. An `open` without a later `close` ends the rewriting and the rest is
// copied as it is. Linear in the length of the text.
template <typename Write>
std::u16string RewriteEnclosed(std::u16string_view text, std::u16string_view open,
                               std::u16string_view close, Write write) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        const std::size_t p = text.find(open, i);
        if (p == std::u16string_view::npos) break;
        const std::size_t start = p + open.size();
        const std::size_t q = text.find(close, start);
        if (q == std::u16string_view::npos) break;
        out.append(text.substr(i, p - i));
        write(text.substr(start, q - start), out);
        i = q + close.size();
    }
    out.append(text.substr(i));
    return out;
}

// Appends the decimal form of `value`.
void AppendDecimal(std::u16string& out, int64_t value);

}  // namespace moshu
