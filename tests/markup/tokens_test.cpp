#include "markup/tokens.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/utf.h"

namespace moshu {
namespace {

TEST(Tokens, SplitLineIntoTokens) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {u"", {u""}},  // an empty line is one empty token
        {u"甲乙", {u"甲乙"}},
        {u"甲【H】乙", {u"甲", u"【H】", u"乙"}},
        {u"【BG3-4】甲【G】乙【H】丙【-BG】",
         {u"【BG3-4】", u"甲", u"【G】", u"乙", u"【H】", u"丙", u"【-BG】"}},
        {u"【BG3-4#1#】【H】【G】", {u"【BG3-4#1#】", u"【H】", u"【G】"}},
        {u"甲【FL2-3】乙【L】丙【-FL】丁",
         {u"甲", u"【FL2-3】", u"乙", u"【L】", u"丙", u"【-FL】", u"丁"}},
        {u"【BG1】甲【L】乙【H】", {u"【BG1】", u"甲", u"【L】", u"乙", u"【H】"}},
        // A heading at the head of a piece is a token of its own.
        {u"【BT1-卷一】正文", {u"【BT1-卷一】", u"正文"}},
        {u"【BT1-卷一】", {u"【BT1-卷一】"}},
        {u"【H】【BT1-a】b【BT2-c】d", {u"【H】", u"【BT1-a】", u"b【BT2-c】d"}},
        {u"甲【BT1-卷一】乙", {u"甲【BT1-卷一】乙"}},
        {u"【BT卷一", {u"【BT卷一"}},
        // A marker tag runs to the first 】; without one nothing is cut.
        {u"【BG3【H】甲", {u"【BG3【H】", u"甲"}},
        {u"甲【BG3", {u"甲【BG3"}},
        {u"甲【H】乙【BG3", {u"甲", u"【H】", u"乙【BG3"}},
        {u"【HY】甲【-BGX】【h】", {u"【HY】甲【-BGX】【h】"}},
        {u"【【H】】", {u"【", u"【H】", u"】"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.line));
        const std::vector<std::u16string_view> tokens = SplitLineIntoTokens(c.line);
        std::vector<std::u16string> got(tokens.begin(), tokens.end());
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
}  // namespace moshu
