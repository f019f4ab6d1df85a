/*
 * Tests the helpers for tag markup: recognising tag and closing-tag names, stripping <…> runs,
 * counting characters and cells with surrogate pairs and lone surrogates, and reading and writing
 * the numbers found in tag arguments. Every test is a table of inputs with expected results,
 * checked in a loop under SCOPED_TRACE so that a failing case names its input. The number readers
 * are checked both for the value and for where reading stopped, including clamping at the ends of
 * the range.
 */
#include "markup/tags.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "files/utf.h"

namespace moshu {
namespace {

TEST(Tags, IsTagName) {
    struct Case {
        std::u16string name;
        bool expected;
    };
    // Fixed names must match exactly ("ZWX" and "zw" fail), while names that take arguments accept
    // any text after their prefix ("EZx", "FD封底"). The indent names SJ and BK need their numbers
    // in front, and "E", "/E" and "$" are not tag names.
    const Case cases[] = {
        {u"ZW", true},
        {u"L", true},
        {u"R", true},
        {u"|", true},
        {u"BX", true},
        {u"TT", true},
        {u"DH", true},
        {u"HH", true},
        {u"FM", true},
        {u"PB", true},
        {u"CY1", true},
        {u"XM", true},
        {u"EZx", true},
        {u"FD封底", true},
        {u"YZ印-1-2-3-4", true},
        {u"BS版", true},
        {u"CS參數", true},
        {u"TZ0006-01", true},
        {u"TS+0", true},
        {u"YQ0", true},
        {u"ZT1", true},
        {u"ZJ5", true},
        {u"SM書", true},
        {u"JM卷", true},
        {u"BT0-卷一", true},
        {u"TP", true},
        {u"WZ", true},
        {u"HS8", true},
        {u"MP0", true},
        {u"CP12", true},
        {u"QD", true},
        {u"HZD1", true},
        {u"PG", true},
        // The indent carries its numbers in front of the name.
        {u"2SJ", true},
        {u"1-2SJ", true},
        {u"3BK", true},
        {u"xSJy", true},
        {u"SJ2", false},
        {u"SJ", false},
        {u"BK", false},
        // Closing and positioning names.
        {u"-ZW", true},
        {u"+TS", true},
        {u"-P", true},
        {u"P=3", true},
        {u"M=END", true},
        {u"T=1,0,30", true},
        {u"W=2", true},
        {u"V=", true},
        // Not tags.
        {u"", false},
        {u"E", false},
        {u"/E", false},
        {u"$", false},
        {u"Z", false},
        {u"ZWX", false},
        {u"zw", false},
        {u"-E", false},
        {u"-PX", false},
        {u"+TS1", false},
        {u"a<b", false},
        {u"P", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        EXPECT_EQ(IsTagName(c.name), c.expected);
    }
}

TEST(Tags, IsClosingTagName) {
    // Accepted are the "-" closings of paired tags, "+TS", and the positioning names with "=",
    // where anything after "=" counts, even nothing. Rejected are trailing spaces, lowercase
    // letters, an argument after the closing name, and "+YQ".
    for (std::u16string name :
         {u"-ZW", u"-L",  u"-R",    u"-ZT",     u"-ZJ", u"-TS", u"+TS", u"-YQ",
          u"-DH", u"-FM", u"-MP",   u"-CP",     u"-QD", u"-HZ", u"-PB", u"-P",
          u"P=",  u"P=3", u"M=END", u"T=1,2,3", u"W=x", u"V=5"}) {
        SCOPED_TRACE(Utf16ToUtf8(name));
        EXPECT_TRUE(IsClosingTagName(name));
    }
    for (std::u16string name : {u"", u"ZW", u"-E", u"/E", u"-BT", u"-SJ", u"P", u"-TS1", u"-ZW ",
                                u"+YQ", u"p=3", u"X=1"}) {
        SCOPED_TRACE(Utf16ToUtf8(name));
        EXPECT_FALSE(IsClosingTagName(name));
    }
}

TEST(Tags, StripTags) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    // Each run from a "<" to the next ">" is removed, and a "<" inside a run starts nothing new.
    // Trace of "<a>b<c<d>e": "<a>" goes, b stays, "<c<d>" goes, and e stays, giving "be".
    const Case cases[] = {
        {u"", u""},
        {u"甲<ZT1>乙<-ZT>丙", u"甲乙丙"},
        {u"<>甲", u"甲"},
        {u"a<b", u"a<b"},        // an unclosed "<" ends the stripping
        {u"<a>b<c<d>e", u"be"},  // "<c<d>" is one run
        {u"<a>b<c", u"b<c"},
        {u"<a<b>c>", u"c>"},
        {u"x>y", u"x>y"},
        {u"<TZ1>𠀀<E>", u"𠀀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(StripTags(c.text), c.expected);
    }
}

TEST(Tags, CellCount) {
    struct Case {
        std::u16string text;
        int32_t mode;
        int32_t expected;
    };
    // Modes 0–2 give no cell to any punctuation mark, while modes 3 and 4 drop only class B. So
    // "甲，乙。" counts two cells in mode 0 and four in mode 3. Text after an unclosed "<" still
    // follows the mode: in "<a>甲<b，" the cells are 甲, "<" and "b", and the comma adds none, making
    // three.
    const Case cases[] = {
        {u"", 0, 0},
        {u"甲乙丙", 3, 3},
        // Stops and commas take no cell under the reading-mark modes, one under the modern.
        {u"甲，乙。", 0, 2},
        {u"甲，乙。", 1, 2},
        {u"甲，乙。", 2, 2},
        {u"甲，乙。", 3, 4},
        {u"甲，乙。", 4, 4},
        // Title marks take none in every mode; corner brackets only under modern modes.
        {u"《書》〈篇〉", 0, 2},
        {u"《書》〈篇〉", 3, 2},
        {u"︽書︾︿篇﹀", 4, 2},
        {u"「書」", 0, 1},
        {u"「書」", 3, 3},
        {u"「書」", 4, 3},  // half-width marks still occupy a cell of their own
        {u"－·〝〞", 3, 0},
        {u"—…", 3, 2},
        {u"—…", 0, 0},
        // Picture characters are one cell each, other tags none.
        {u"<TZ0006-01>甲", 0, 2},
        {u"<TZ1><TZ2>", 3, 2},
        {u"<TZ>", 3, 1},
        {u"<ZT1>甲<-ZT><E>乙</E><P=3>", 3, 2},
        {u"<ZT1><-ZT>，", 0, 0},
        // A surrogate pair is one character.
        {u"𠀀𠀁甲", 0, 3},
        // After a "<" without ">" everything counts as text.
        {u"甲<ZT1", 0, 5},
        {u"<TZ1", 0, 4},
        {u"<a>甲<b，", 0, 3},
        {u"，", 7, 0},  // an unknown mode behaves as NO
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(CellCount(c.text, c.mode), c.expected);
    }
    // Lone surrogate units count as characters too.
    const std::u16string lone = {char16_t{0xD800}, u'甲', char16_t{0xDC00}, char16_t{0xD800}};
    EXPECT_EQ(CellCount(lone, 0), 4);
    EXPECT_EQ(CharCount(lone), 4u);
}

TEST(Tags, CharactersWithSurrogatePairs) {
    // The units are 甲 (one), 𠀀 (two), 乙 (one) and 𠀁 (two). CharSizeAt takes a unit index, and
    // PrefixUnits turns a character count into units, stopping at the end of the text.
    const std::u16string text = u"甲𠀀乙𠀁";
    EXPECT_EQ(text.size(), 6u);
    EXPECT_EQ(CharCount(text), 4u);
    EXPECT_EQ(CharSizeAt(text, 0), 1u);
    EXPECT_EQ(CharSizeAt(text, 1), 2u);
    EXPECT_EQ(CharSizeAt(text, 2), 1u);  // a trail unit by itself
    EXPECT_EQ(PrefixUnits(text, 2), 3u);
    EXPECT_EQ(PrefixUnits(text, 4), 6u);
    EXPECT_EQ(PrefixUnits(text, 99), 6u);
    const std::u16string cutPair = {u'甲', char16_t{0xD840}};
    EXPECT_EQ(CharSizeAt(cutPair, 1), 1u);
    EXPECT_EQ(CharCount(cutPair), 2u);
}

TEST(Tags, ReadLeadingInt) {
    struct Case {
        std::u16string text;
        int32_t value;
        size_t end;
    };
    // Leading whitespace and one sign are skipped, then ASCII digits are read. The end is the
    // index after the last digit, or 0 when there is no digit, even after a sign. An out-of-range
    // value clamps to int32 while the end still covers every digit: the "-99…9x" case stops at 33,
    // the sign plus 32 digits.
    const Case cases[] = {
        {u"", 0, 0},
        {u"abc", 0, 0},
        {u"-", 0, 0},
        {u"12abc", 12, 2},
        {u"  -7", -7, 4},
        {u"\t+5-6", 5, 3},
        {u"007", 7, 3},
        {u"０", 0, 0},  // only ASCII digits
        {u"2147483647", INT32_MAX, 10},
        {u"2147483648", INT32_MAX, 10},
        {u"-2147483648", INT32_MIN, 11},
        {u"-2147483649", INT32_MIN, 11},
        {u"99999999999999999999999999999999", INT32_MAX, 32},
        {u"-99999999999999999999999999999999x", INT32_MIN, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        size_t end = 99;
        EXPECT_EQ(ReadLeadingInt(c.text, &end), c.value);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(ReadLeadingInt(c.text), c.value);
    }
}

// Fractions of cells and spacing factors: a point is the decimal mark in every locale.
TEST(Tags, ReadLeadingDecimal) {
    // A comma or an exponent ends the number ("3,5" reads 3 and "1e5" reads 1), and results clamp
    // to ±1e9.
    const std::pair<std::u16string, double> cases[] = {
        {u"", 0},
        {u"x", 0},
        {u"2", 2},
        {u" 1.5-3", 1.5},
        {u"-.5", -0.5},
        {u"+2.25", 2.25},
        {u"3,5", 3},
        {u"1e5", 1},
        {u"99999999999999999999.9", 1e9},
        {u"-99999999999", -1e9},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(Utf16ToUtf8(text));
        EXPECT_DOUBLE_EQ(ReadLeadingDecimal(text), value);
    }
}

TEST(Tags, AppendDecimal) {
    // Digits are appended after the existing "<" rather than replacing it, and INT64_MIN, whose
    // size exceeds INT64_MAX, still prints in full.
    const std::pair<int64_t, std::u16string> cases[] = {
        {0, u"0"},
        {42, u"42"},
        {-5, u"-5"},
        {INT64_MAX, u"9223372036854775807"},
        {INT64_MIN, u"-9223372036854775808"},
    };
    for (const auto& [value, expected] : cases) {
        std::u16string out = u"<";
        AppendDecimal(out, value);
        EXPECT_EQ(out, u"<" + expected) << value;
    }
}

}  // namespace
}  // namespace moshu
