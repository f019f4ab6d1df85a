// The syntax layer: elements with nesting, numbered lists, pairs, values.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "files/utf.h"
#include "params/pra_syntax.h"

namespace moshu {
namespace {

TEST(ExtractElement, FindsTheContentOfTheFirstElementSkippingNestedOnes) {
    struct Case {
        const char* name;
        std::u16string text, open, close, expected;
    };
    // The close tag is matched by depth. An open tag with the same name, or the same name with any
    // digits and then '>', nests deeper. Other names such as FONT_H0, and '<FONT7' without '>', do
    // not nest. If the depth never returns to zero, the result is empty. Close tags seen before
    // the open tag are ignored.
    const std::vector<Case> cases = {
        {"simple", u"x<A>abc</A>y", u"<A>", u"</A>", u"abc"},
        {"first of several", u"<A>1</A><A>2</A>", u"<A>", u"</A>", u"1"},
        {"named nesting", u"<A>a<A>b</A>c</A>d</A>", u"<A>", u"</A>", u"a<A>b</A>c"},
        {"nested numbered of any number", u"<FONT3>a<FONT12>b</FONT>c</FONT><FONT4>", u"<FONT3>",
         u"</FONT>", u"a<FONT12>b</FONT>c"},
        {"numbered list inside a numbered entry",
         u"<FONT0>a<FALL_BACK_FONT><FONT0>x</FONT><FONT1>y</FONT></FALL_BACK_FONT>b</FONT>"
         u"<FONT1>z</FONT>",
         u"<FONT0>", u"</FONT>",
         u"a<FALL_BACK_FONT><FONT0>x</FONT><FONT1>y</FONT></FALL_BACK_FONT>b"},
        {"another list name is not nesting", u"<FONT0>a<FONT_H0>b</FONT></FONT>", u"<FONT0>",
         u"</FONT>", u"a<FONT_H0>b"},
        {"rich-edit list closed by another name", u"<FONT_H0>a<FONT_H1>b</TFONT_H>c</TFONT_H>",
         u"<FONT_H0>", u"</TFONT_H>", u"a<FONT_H1>b</TFONT_H>c"},
        {"number must match exactly", u"<FONT10>x</FONT><FONT1>y</FONT>", u"<FONT1>", u"</FONT>",
         u"y"},
        {"digits without > are no open tag", u"<FONT0>a<FONT7b</FONT>", u"<FONT0>", u"</FONT>",
         u"a<FONT7b"},
        {"missing close", u"<A>abc", u"<A>", u"</A>", u""},
        {"close only of the nested element", u"<A>x<A>y</A>", u"<A>", u"</A>", u""},
        {"no open tag", u"abc</A>", u"<A>", u"</A>", u""},
        {"case-sensitive", u"<a>x</a>", u"<A>", u"</A>", u""},
        {"empty content", u"<A></A>", u"<A>", u"</A>", u""},
        {"close before open is skipped", u"</A><A>q</A>", u"<A>", u"</A>", u"q"},
    };
    // SCOPED_TRACE names the failing case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractElement(c.text, c.open, c.close), c.expected);
    }
}

TEST(SplitPairs, SplitsAtCommasAndTheFirstEqualsSign) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::pair<std::u16string, std::u16string>> expected;
    };
    // Text is split at every comma and then at the first '='. Items with no '=' or an empty key
    // are dropped. The value keeps any later '=' signs, and nothing is trimmed. A trailing comma
    // is optional, so the last pair of PARA_HEAD (FRAMES=2) is still read.
    const std::vector<Case> cases = {
        {"two pairs", u"A=1,B=2,", {{u"A", u"1"}, {u"B", u"2"}}},
        {"empty item between", u"A=1,,B=2,", {{u"A", u"1"}, {u"B", u"2"}}},
        {"item starting with =", u"=x,A=1,", {{u"A", u"1"}}},
        {"two = signs", u"A=b=c,", {{u"A", u"b=c"}}},
        {"empty value", u"A=,", {{u"A", u""}}},
        {"item without =", u"NOEQ,A=1,", {{u"A", u"1"}}},
        {"last pair without comma",
         u"BOOK_TYPE=X,FRAMES=2",
         {{u"BOOK_TYPE", u"X"}, {u"FRAMES", u"2"}}},
        {"keys are not trimmed", u" A=1 ,", {{u" A", u"1 "}}},
        {"empty text", u"", {}},
        {"only commas", u",,,", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pairs = SplitPairs(c.text);
        ASSERT_EQ(pairs.size(), c.expected.size());
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(pairs[i].first, c.expected[i].first);
            EXPECT_EQ(pairs[i].second, c.expected[i].second);
        }
    }
}

TEST(ReadNumberedList, ReadsInOrderUntilTheFirstMissingOrEmptyElement) {
    struct Case {
        const char* name;
        std::u16string text, name_, close;
        std::vector<std::u16string> expected;
    };
    // Entries are looked up as name0, name1 and so on, each search starting after the previous
    // element. In the fourth case T0 is found, but T1 appears only before it, so the list is just
    // "a". An empty close means '</' + name + '>'.
    const std::vector<Case> cases = {
        {"gap ends the list", u"<T0>a</T><T1>b</T><T3>d</T>", u"T", u"", {u"a", u"b"}},
        {"empty element ends the list", u"<T0>a</T><T1></T><T2>c</T>", u"T", u"", {u"a"}},
        {"entries with nested lists",
         u"<FONT0>a<FB><FONT0>x</FONT></FB></FONT><FONT1>b</FONT>",
         u"FONT",
         u"",
         {u"a<FB><FONT0>x</FONT></FB>", u"b"}},
        {"the search continues after the previous element",
         u"<T1>x</T><T0>a</T>",
         u"T",
         u"",
         {u"a"}},
        {"own close tag",
         u"<FONT_H0>p</TFONT_H><FONT_H1>q</TFONT_H>",
         u"FONT_H",
         u"</TFONT_H>",
         {u"p", u"q"}},
        {"nothing", u"", u"T", u"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The close argument is passed unchanged, so empty and explicit close tags take the same
        // call.
        auto list = ReadNumberedList(c.text, c.name_, c.close);
        ASSERT_EQ(list.size(), c.expected.size());
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i], c.expected[i]);
    }
}

TEST(PraValues, IntegersStopAtTheFirstOtherCharacterAndClampTo32Bits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        std::u16string text;
        int32_t expected;
    };
    // Leading spaces or tabs and one sign are accepted, then digits up to the first other
    // character. No digits gives 0. Overflow clamps: 2147483648 gives kMax and -2147483649 gives
    // kMin.
    const std::vector<Case> cases = {
        {u"123", 123},
        {u"-45", -45},
        {u"  +7x", 7},
        {u"\t12", 12},
        {u"", 0},
        {u"abc", 0},
        {u"-", 0},
        {u"0012", 12},
        {u"1 2", 1},
        {u"2147483647", kMax},
        {u"2147483648", kMax},
        {u"99999999999999999999999", kMax},
        {u"-2147483648", kMin},
        {u"-2147483649", kMin},
        {u"-99999999999999999999", kMin},
        {u"\uFF11", 0},  // full-width digits are no digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(ParsePraInt(c.text), c.expected);
    }
    // Formatting is plain decimal with a minus sign and no padding, including the extremes.
    EXPECT_EQ(FormatPraInt(-5), u"-5");
    EXPECT_EQ(FormatPraInt(kMin), u"-2147483648");
    EXPECT_EQ(FormatPraInt(kMax), u"2147483647");
}

TEST(PraValues, BooleansAreTrueOnlyForUpperCaseTrue) {
    EXPECT_TRUE(ParsePraBool(u"TRUE"));
    // No trimming, case folding or numeric form: only the exact text TRUE is true.
    for (const char16_t* text : {u"true", u"True", u"TRUE ", u" TRUE", u"1", u"", u"FALSE"}) {
        EXPECT_FALSE(ParsePraBool(text)) << Utf16ToUtf8(text);
    }
    EXPECT_EQ(FormatPraBool(true), u"TRUE");
    EXPECT_EQ(FormatPraBool(false), u"FALSE");
}

TEST(PraValues, ColoursAreRedGreenBlueAtFixedPlaces) {
    struct Case {
        std::u16string text;
        uint32_t expected;  // 0x00BBGGRR
    };
    // The text is RRGGBB, and each two-character component is read on its own at places 0, 2 and
    // 4. For "123456": R 0x12, G 0x34, B 0x56, stored as 0x563412. For "zz00ff": R becomes 0, so
    // the value is 0xff0000.
    const std::vector<Case> cases = {
        {u"ff0000", 0x0000ff},   {u"00ff00", 0x00ff00},
        {u"0000ff", 0xff0000},   {u"FF8000", 0x0080ff},
        {u"123456", 0x563412},   {u"ff", 0x0000ff},  // short: the missing components are 0
        {u"ff00f", 0x0000ff},                        // a component of one digit is 0
        {u"zz00ff", 0xff0000},  // a component that is not hexadecimal is 0, the others stay
        {u"g0a0b0", 0xb0a000},   {u"", 0},
        {u"12345678", 0x563412},  // characters after the sixth are ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(ParsePraColor(c.text), c.expected);
    }
    EXPECT_EQ(FormatPraColor(0x0000ff), u"ff0000");
    EXPECT_EQ(FormatPraColor(0x563412), u"123456");
    // The top byte is dropped. 0xAB0A0B0C gives R 0x0C, G 0x0B, B 0x0A, so the text is "0c0b0a".
    EXPECT_EQ(FormatPraColor(0xAB0A0B0C), u"0c0b0a");  // the byte above blue is not a colour
}

// Commas become U+FF0C and angle brackets U+FF1C/U+FF1E, and CR and LF are removed. '=' and spaces
// stay, since a value ends only at a comma and a pair splits at its first '='.
TEST(PraValues, TextValuesAreWrittenWithoutTheCharactersThatWouldEndThem) {
    EXPECT_EQ(FormatPraText(u"a,TYPE=BOLD"), u"a\uFF0CTYPE=BOLD");
    EXPECT_EQ(FormatPraText(u"x</STYLE>y"), u"x\uFF1C/STYLE\uFF1Ey");
    EXPECT_EQ(FormatPraText(u"a\r\nb"), u"ab");
    EXPECT_EQ(FormatPraText(u"宋体 = 1"), u"宋体 = 1");
}

}  // namespace
}  // namespace moshu
