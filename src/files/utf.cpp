/*
 * Converts between UTF-8 and UTF-16 by hand and never fails: each ill-formed UTF-8 sequence and
 * each unpaired surrogate becomes U+FFFD. Utf8ToUtf16 only runs AppendUtf8AsUtf16 on an empty
 * string. The appending form decodes one code point per step, checks the lead byte and the
 * narrowed range of the second byte, and splits code points above U+FFFF into surrogate pairs.
 * Utf16ToUtf8 goes the other way: it joins surrogate pairs and writes each code point in one to
 * four bytes.
 */
#include "files/utf.h"

#include <cstdint>

namespace moshu {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

// Each maximal ill-formed subsequence becomes one U+FFFD (the usual practice of UTF-8
// decoders): a valid lead byte followed by too few valid continuation bytes is replaced
// once, and decoding resumes at the first byte that did not fit.
std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    AppendUtf8AsUtf16(utf8, out);
    return out;
}

void AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out) {
    // Reserving one unit per input byte is enough, because no byte yields more than one UTF-16
    // unit; a four-byte sequence yields only two.
    out.reserve(out.size() + utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b0 = p[i];
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int need;
        uint32_t cp;
        // The allowed range of the second byte excludes overlong forms, surrogates and
        // code points above U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        // The else branch takes lead bytes C0, C1 and F5–FF as well as stray continuation bytes,
        // and writes one U+FFFD for each such byte.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            // E0 needs its second byte in A0..BF, so the overlong E0 80 80 is refused. ED stops at
            // 9F, so ED A0 80, which would be U+D800, is refused as well.
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            // F0 starting at 90 refuses overlong forms below U+10000, and F4 ending at 8F keeps
            // the result at or below U+10FFFF.
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            if (j >= n) {
                ok = false;
                break;
            }
            const unsigned char b = p[j];
            // Only the second byte has the narrowed range; the later bytes just need the 10xxxxxx
            // form.
            const bool inRange = k == 0 ? (b >= lo && b <= hi) : IsContinuation(b);
            if (!inRange) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // For E2 82 41, the bytes E2 and 82 pass and 41 fails with j at 41, so one U+FFFD is
            // written and 41 is then decoded as 'A'. A sequence cut off at the end leaves j at n,
            // which ends the loop.
            i = j;  // resume at the byte that broke the sequence
            continue;
        }
        // For U+1F600, cp - 0x10000 is 0xF600, giving the high unit D800 + 0x3D = D83D and the low
        // unit DC00 + 0x200 = DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i = j;
    }
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Three bytes per unit is the most needed: a lone unit takes up to three bytes, and a pair of
    // two units takes four.
    out.reserve(utf16.size() * 3);
    const size_t n = utf16.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // For D83D DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // This catches a lone low surrogate, and a high surrogate at the end or not followed
            // by a low one.
            cp = kReplacement;  // a surrogate without its partner
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace moshu
