/*
 * Checks the UTF-8 and UTF-16 converters: ill-formed input becomes U+FFFD, well-formed text
 * converts exactly, every scalar value round-trips, and appending leaves earlier text in place.
 */
#include "files/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace moshu {
namespace {

TEST(Utf, Utf8ToUtf16ReplacesEachIllFormedPart) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // A valid but cut-off sequence gives one U+FFFD, while a byte that cannot continue its lead
    // gives one per byte: E0 80 80 is three, since 80 may not follow E0.
    const Case cases[] = {
        {"ascii", "abc", u"abc"},
        {"two three four bytes", "\xC3\xA9\xE8\xAB\x96\xF0\xAA\x9A\xA5", u"\u00E9\u8AD6\U0002A6A5"},
        {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"truncated at end", "a\xE8\xAB", u"a\uFFFD"},
        {"truncated before ascii",
         "\xE8\xAB"
         "b",
         u"\uFFFDb"},
        {"stray continuation", "\x80\xBF", u"\uFFFD\uFFFD"},
        {"invalid lead bytes", "\xC0\x80\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"largest scalar", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"lead then new lead", "\xE8\xC3\xA9", u"\uFFFD\u00E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf, Utf16ToUtf8ReplacesLoneSurrogates) {
    struct Case {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    };
    // Each unpaired surrogate, high or low, becomes EF BF BD, the UTF-8 of U+FFFD; a low before a
    // high is two lone ones.
    const Case cases[] = {
        {"pair", u"\U0002A6A5", "\xF0\xAA\x9A\xA5"},
        {"lone high at end", u"a\xD800", "a\xEF\xBF\xBD"},
        {"lone high before ascii", u"\xD800z", "\xEF\xBF\xBDz"},
        {"lone low", u"\xDC00", "\xEF\xBF\xBD"},
        {"reversed pair", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"bmp", u"\u00E9\u8AD6\uFFFF", "\xC3\xA9\xE8\xAB\x96\xEF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf, EveryScalarValueRoundTrips) {
    std::u16string all;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogate code points are no scalar values and would come back as U+FFFD, so they are
        // left out.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        if (cp < 0x10000) {
            all.push_back(static_cast<char16_t>(cp));
        } else {
            // For 0x2A6A5 the offset 0x1A6A5 splits into high 0xD869 and low 0xDEA5.
            all.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            all.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    // EXPECT_TRUE keeps a failure from printing both strings of over a million units.
    EXPECT_TRUE(Utf8ToUtf16(Utf16ToUtf8(all)) == all);
}

TEST(Utf, AppendKeepsWhatIsThere) {
    std::u16string out = u"x";
    AppendUtf8AsUtf16("\xE8\xAB\x96", out);
    EXPECT_EQ(out, u"x\u8AD6");
}

}  // namespace
}  // namespace moshu
