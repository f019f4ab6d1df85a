// The 白文 edition: the text with its notes, head notes and side notes left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/utf.h"
#include "markup/plain_text.h"

namespace moshu {
namespace {

std::vector<std::string> Plain(const std::vector<std::string>& lines, int32_t* unclosed = nullptr) {
    std::vector<std::u16string> in;
    for (const std::string& l : lines)
        in.push_back(Utf8ToUtf16(l));
    const PlainTextResult result = PlainText(in);
    if (unclosed) *unclosed = result.unclosedNoteLine;
    std::vector<std::string> out;
    for (const std::u16string& l : result.lines)
        out.push_back(Utf16ToUtf8(l));
    return out;
}

TEST(PlainTextTest, LeavesOutNotesHeadNotesAndSideNotes) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> plain;
    };
    const Case cases[] = {
        {"display note", {"甲【ZW】注【-ZW】乙"}, {"甲乙"}},
        {"internal note", {"甲<E>注</E>乙"}, {"甲乙"}},
        {"mixed forms", {"甲【ZW】一</E>乙<E>二【-ZW】丙"}, {"甲乙丙"}},
        {"several", {"甲【ZW】一【-ZW】乙【ZW】二【|】三【-ZW】丙"}, {"甲乙丙"}},
        {"head and side notes", {"甲【MP2】眉批【-MP】乙【CP1】側批【-CP】丙"}, {"甲乙丙"}},
        {"note in a head note", {"甲【MP】眉【ZW】注【-ZW】批【-MP】乙"}, {"甲乙"}},
        {"head note in a note", {"甲【ZW】注【MP】眉【-MP】文【-ZW】乙"}, {"甲乙"}},
        {"other tags stay",
         {"【2SJ】【ZT1】甲【ZW】注【-ZW】乙【-ZT】"},
         {"【2SJ】【ZT1】甲乙【-ZT】"}},
        // Pairs do not nest with themselves: the first closing tag ends the note, and the
        // stray one stays, as the typesetting run reads it.
        {"nested", {"甲【ZW】一【ZW】二【-ZW】三【-ZW】乙"}, {"甲三【-ZW】乙"}},
        {"stray closings", {"甲【-ZW】乙</E>丙【-MP】"}, {"甲【-ZW】乙</E>丙【-MP】"}},
        // A head or side note without its closing tag is set as text: it stays.
        {"unclosed head note", {"甲【MP】眉批乙"}, {"甲【MP】眉批乙"}},
        {"unclosed side note", {"甲【CP1】側批", "乙【-CP】"}, {"甲【CP1】側批", "乙【-CP】"}},
        // A side note is taken out within its token: a table marker between its tags
        // leaves it.
        {"side note across a marker", {"甲【CP】側【H】批【-CP】"}, {"甲【CP】側【H】批【-CP】"}},
        // A note goes on across tokens and lines; the commands it meets are executed.
        {"note across a marker", {"甲【ZW】注【H】文【-ZW】乙"}, {"甲【H】乙"}},
        {"note across lines", {"甲【ZW】注", "續注", "【HY】文【-ZW】乙"}, {"甲", "【HY】乙"}},
        // A line of commentary leaves no line behind; an empty line of the text stays.
        {"lines", {"甲", "", "【ZW】注【-ZW】", "【MP】眉批【-MP】", "乙"}, {"甲", "", "乙"}},
        // The ban-xin text is not part of the flow.
        {"ban-xin",
         {"【HY】【BX】論語|卷一|【ZW】墨枢<$>【-ZW】", "甲【ZW】注【-ZW】"},
         {"【HY】【BX】論語|卷一|【ZW】墨枢<$>【-ZW】", "甲"}},
        {"surrogates", {"𠀀【ZW】𠀁【-ZW】𠀂"}, {"𠀀𠀂"}},
        {"empty text", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t unclosed = 0;
        EXPECT_EQ(Plain(c.lines, &unclosed), c.plain);
        EXPECT_EQ(unclosed, -1);
    }
}

// A note never closed runs to the end of the text in the typeset book; the plain edition
// leaves all of it out and tells where it began.
TEST(PlainTextTest, UnclosedNoteTakesTheRestOfTheText) {
    int32_t unclosed = -1;
    EXPECT_EQ(Plain({"甲", "乙【ZW】注", "丙", "丁【-MP】"}, &unclosed),
              (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(unclosed, 1);
    EXPECT_EQ(Plain({"甲【ZW】一【-ZW】乙<E>二"}, &unclosed), (std::vector<std::string>{"甲乙"}));
    EXPECT_EQ(unclosed, 0);
}

// A long token with many notes, and a long one after an unclosed opening.
TEST(PlainTextTest, LongTokens) {
    std::u16string line;
    for (int i = 0; i < 200000; ++i)
        line += u"甲【ZW】注【-ZW】";
    const PlainTextResult many = PlainText({line});
    ASSERT_EQ(many.lines.size(), 1u);
    EXPECT_EQ(many.lines[0], std::u16string(200000, u'甲'));

    const PlainTextResult open = PlainText({u"甲<E>" + std::u16string(1000000, u'注')});
    EXPECT_EQ(open.lines, std::vector<std::u16string>{u"甲"});
}

}  // namespace
}  // namespace moshu
