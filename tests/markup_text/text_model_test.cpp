#include "markup/text_model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/messages.h"
#include "files/utf.h"
#include "markup/char_classes.h"
#include "test_support.h"

namespace moshu {
namespace {

std::u16string Repeat(std::u16string_view piece, size_t times) {
    std::u16string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out.append(piece);
    return out;
}

TEST(PlainColumnText, DropsTagsKeepsCharacters) {
    struct Case {
        std::u16string column;
        std::u16string plain;
    };
    const Case cases[] = {
        {u" \t甲乙<-P>\r\n", u"甲乙"},
        {u"<TT>　　甲<ZT1>乙<-ZT>丙<T=3,0,120>", u"甲乙丙"},
        {u"<ZW><R>甲乙<-R><L>丙<-L><-ZW>丁<-P>", u"甲乙丙丁"},
        {u"<P=2>甲<M=300><TS+1>乙<+TS><YQ2>丙<-YQ><QD1>丁<-QD><ZJ2-3>戊<-ZJ>", u"甲乙丙丁戊"},
        {u"<2SJ>甲<1-2SJ>乙", u"甲乙"},  // an indent carries its number in front
        {u"甲 乙　丙", u"甲乙丙"},
        {u"甲<TZ0006-01>乙", u"甲\uFFFC乙"},
        {u"𠀀<-P>", u"𠀀"},
        // An unrecognised "<" stays a character and the text behind it is read on.
        {u"a<b>c", u"a<b>c"},
        {u"甲<x<ZT1>乙", u"甲<x乙"},
        {u"甲<乙", u"甲<乙"},
        // Long contents: an indent name anywhere after the first unit is a tag, other long
        // contents are not.
        {u"<xxxxxxxxxxxxSJ>甲", u"甲"},
        {u"<xxxxxxxxxxxxxx>甲", u"<xxxxxxxxxxxxxx>甲"},
        {u"<M=END>", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.column));
        EXPECT_EQ(PlainColumnText(c.column), c.plain);
    }
}

TEST(FindPlain, MatchesMainTextOnly) {
    struct Case {
        std::u16string text;  // display form; matched in its vertical form
        int64_t start;
        std::u16string target;
        std::u16string expectAt;  // the found unit is the last of the first occurrence of
                                  // this in the text at or after start; empty: not found
        int64_t expectFrom = 0;
    };
    const Case cases[] = {
        {u"甲乙丙丁", 0, u"乙丙", u"乙丙"},
        {u"甲乙丙丁", 2, u"乙丙", u""},
        {u"甲乙丙丁乙丙", 2, u"乙丙", u"丁乙丙", 0},
        {u"甲【ZW】乙丙【-ZW】丁", 0, u"甲乙丙丁", u"丁"},
        {u"甲【2SJ】乙【ZT1】丙【-ZT】", 0, u"甲乙丙", u"丙"},
        {u"甲\n乙　丙 丁\r\n戊", 0, u"甲乙丙丁戊", u"戊"},
        // The restart after a failed partial match finds overlapping occurrences.
        {u"甲乙甲乙甲丙", 0, u"甲乙甲丙", u"丙"},
        {u"甲甲甲乙", 0, u"甲甲乙", u"乙"},
        // Head notes and side notes never match, not even in part.
        {u"甲【MP1】乙丙【-MP】丁", 0, u"乙丙", u""},
        {u"甲【MP1】乙丙【-MP】丁", 0, u"甲丁", u"丁"},
        {u"甲【CP】乙丙【-CP】丁", 0, u"甲丁", u"丁"},
        // A note never closed loses only its tag.
        {u"甲【MP1】乙", 0, u"甲乙", u"乙"},
        // A ban-xin command is skipped to the end of its line.
        {u"【BX】甲乙\n甲乙", 0, u"甲乙", u"甲乙", 5},
        // Unrecognised brackets are characters, in their vertical forms.
        {u"【甲】乙", 0, u"︻甲︼乙", u"乙"},
        {u"甲，乙", 0, u"甲︐乙", u"乙"},
        // A picture character compares as the placeholder, found at its closing bracket.
        {u"甲【TZ0006-01】乙", 0, u"甲\uFFFC乙", u"乙"},
        {u"甲【TZ0006-01】乙", 0, u"甲\uFFFC", u"】"},
        {u"甲乙", 0, u"甲乙丙", u""},
        {u"甲乙", 0, u"", u""},
        {u"甲乙", 5, u"乙", u""},
        {u"甲乙", -3, u"乙", u"乙"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text) + " / " + Utf16ToUtf8(c.target));
        const std::u16string vertical = VerticalText(c.text);
        int64_t expected = -1;
        if (!c.expectAt.empty()) {
            const size_t at = c.text.find(c.expectAt, static_cast<size_t>(c.expectFrom));
            ASSERT_NE(at, std::u16string::npos);
            expected = static_cast<int64_t>(at + c.expectAt.size() - 1);
        }
        EXPECT_EQ(FindPlain(c.start, vertical, c.target), expected);
    }
}

TEST(FindPlain, StreamHoldsTheComparedCharacters) {
    const std::u16string text = u"甲【MP】注【-MP】 乙\n【TZ01】【BX】版心\n丙";
    const PlainStream stream = BuildPlainStream(VerticalText(text));
    EXPECT_EQ(stream.units, u"甲乙\uFFFC丙");
    EXPECT_EQ(stream.positions, (std::vector<int32_t>{0, static_cast<int32_t>(text.find(u"乙")),
                                                      static_cast<int32_t>(text.find(u"】【BX")),
                                                      static_cast<int32_t>(text.find(u"丙"))}));
}

TEST(ExtendEnd, PassesClosingTagsAndLineBreaks) {
    struct Case {
        std::u16string text;
        int64_t pos;
        std::u16string_view before;  // expected: the unit before the first occurrence of this;
                                     // empty: the last unit of the text
    };
    const Case cases[] = {
        {u"甲乙", 0, u"乙"},
        {u"甲【-ZW】\r\n【-MP】\n乙", 0, u"乙"},
        {u"甲\r\n", 0, u""},
        {u"甲乙", 1, u""},
        {u"甲乙", 7, u""},
        // An opening tag and a bracket left open end the page.
        {u"甲\n【ZW】乙", 0, u"【ZW】"},
        {u"甲【-乙", 0, u"【-乙"},
        // A closing tag is short: a "【-" far from its "】" is text.
        {u"甲【-" + Repeat(u"乙", 100) + u"】丙", 0, u"【-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        const int64_t expected = c.before.empty() ? static_cast<int64_t>(c.text.size()) - 1
                                                  : static_cast<int64_t>(c.text.find(c.before)) - 1;
        EXPECT_EQ(ExtendEnd(c.pos, VerticalText(c.text)), expected);
    }
}

TEST(VData, LoadsTheTextBesideTheDocument) {
    test::ScratchDir dir;
    test::WriteBytes(dir.File("book.txt"), "甲乙\n丙\r\n\n丁");
    std::vector<std::u16string> messages;
    SetMessageSink([&](const std::u16string& text) { messages.push_back(text); });

    VData data;
    ASSERT_TRUE(data.LoadText(Utf8ToUtf16(dir.File("book.pra"))));
    EXPECT_EQ(data.s_txtArray, (std::vector<std::u16string>{u"甲乙", u"丙", u"", u"丁"}));
    EXPECT_EQ(data.FullText(), u"甲乙\n丙\n\n丁");
    EXPECT_EQ(data.VerticalFullText().size(), data.FullText().size());

    // A missing file keeps the lines and says so.
    EXPECT_FALSE(data.LoadText(Utf8ToUtf16(dir.File("missing.txt"))));
    EXPECT_EQ(data.s_txtArray.size(), 4u);
    EXPECT_EQ(messages, std::vector<std::u16string>{u"打开预处理文本文件出错！ " +
                                                    Utf8ToUtf16(dir.File("missing.txt")) +
                                                    u": No such file or directory"});
    SetMessageSink(nullptr);

    data.s_txtArray = {u"一行"};
    EXPECT_EQ(data.FullText(), u"一行");
    EXPECT_EQ(JoinLines({}), u"");
    EXPECT_EQ(JoinLines({u"", u""}), u"\n");
}

// Long hostile texts: each function makes one pass, so these end at once; a pass that
// re-reads the text for every bracket or every failed partial match would not.
TEST(TextModelHostile, LinearOnLongInput) {
    constexpr size_t kTimes = 200000;
    const std::u16string opens = Repeat(u"<a", kTimes) + u">";
    EXPECT_EQ(PlainColumnText(opens), opens);
    EXPECT_EQ(PlainColumnText(Repeat(u"<", kTimes) + u"x>"), Repeat(u"<", kTimes) + u"x>");
    EXPECT_EQ(PlainColumnText(Repeat(u"<ZT1>甲", kTimes)), Repeat(u"甲", kTimes));

    const std::u16string brackets = VerticalText(Repeat(u"【a", kTimes) + u"】");
    EXPECT_EQ(FindPlain(0, brackets, u"b"), -1);
    const std::u16string notes = VerticalText(Repeat(u"【MP】甲", kTimes));
    EXPECT_EQ(FindPlain(0, notes, u"乙"), -1);
    EXPECT_EQ(BuildPlainStream(notes).units, Repeat(u"甲", kTimes));

    // A long target that almost matches everywhere.
    const std::u16string text = Repeat(u"甲", 2 * kTimes);
    EXPECT_EQ(FindPlain(0, text, Repeat(u"甲", kTimes) + u"乙"), -1);
    EXPECT_EQ(FindPlain(0, text, Repeat(u"甲", kTimes)), static_cast<int64_t>(kTimes) - 1);

    EXPECT_EQ(ExtendEnd(0, VerticalText(u"甲" + Repeat(u"【-ZW】\n", kTimes))),
              static_cast<int64_t>(6 * kTimes));
}

}  // namespace
}  // namespace moshu
