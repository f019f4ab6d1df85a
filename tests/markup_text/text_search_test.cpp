#include "markup/text_search.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace moshu {
namespace {

int64_t BruteFind(std::u16string_view text, std::u16string_view pattern, size_t from) {
    if (pattern.empty() || from > text.size()) return -1;
    const size_t at = text.find(pattern, from);
    return at == std::u16string_view::npos ? -1 : static_cast<int64_t>(at);
}

TEST(TextSearch, FindUnitsEdges) {
    struct Case {
        std::u16string_view text;
        std::u16string_view needle;
        int64_t from;
        int64_t expected;
    };
    const Case cases[] = {
        {u"abcabd", u"abd", 0, 3}, {u"aaab", u"aab", 0, 1}, {u"abab", u"ab", 1, 2},
        {u"abab", u"ab", -4, 0},   {u"abab", u"", 0, -1},   {u"ab", u"abc", 0, -1},
        {u"ab", u"b", 2, -1},      {u"", u"a", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from);
        EXPECT_EQ(FindUnits(c.text, c.needle, c.from), c.expected);
    }
}

// Every pattern of up to four units over a small alphabet, from every start, in random
// texts: the index and the searcher agree with a plain search.
TEST(TextSearch, IndexAndSearcherAgreeWithPlainSearch) {
    std::mt19937 random(7);
    std::vector<std::u16string> patterns;
    for (size_t length = 1; length <= 4; ++length) {
        const size_t count = size_t{1} << (2 * length);
        for (size_t code = 0; code < count; ++code) {
            std::u16string p;
            for (size_t k = 0, c = code; k < length; ++k, c >>= 2)
                p.push_back(static_cast<char16_t>(u'a' + (c & 3)));
            patterns.push_back(p);
        }
    }
    for (int round = 0; round < 20; ++round) {
        std::u16string text;
        const size_t size = random() % 40;
        for (size_t i = 0; i < size; ++i)
            text.push_back(static_cast<char16_t>(u'a' + random() % (round % 2 ? 2 : 4)));
        const OccurrenceIndex index(text);
        for (const std::u16string& p : patterns) {
            for (size_t from = 0; from <= text.size(); ++from) {
                const int64_t expected = BruteFind(text, p, from);
                ASSERT_EQ(index.OccursAtOrAfter(p, from), expected >= 0)
                    << "text " << text.size() << " from " << from;
                ASSERT_EQ(FindUnits(text, p, static_cast<int64_t>(from)), expected);
            }
            // A searcher asked from starts that only grow.
            ForwardSearcher searcher(text);
            for (size_t from = 0; from < text.size(); from += 1 + random() % 3) {
                const int64_t start = BruteFind(text, p, from);
                const int64_t expected =
                    start < 0 ? -1 : start + static_cast<int64_t>(p.size()) - 1;
                ASSERT_EQ(searcher.FindEnd(p, from), expected);
            }
        }
    }
}

// Many searches that find nothing in a long text: once they have scanned twice the text the
// index answers them, so this ends at once; scanning the rest of the text for each would not.
TEST(TextSearch, FailedSearchesDoNotRescanTheText) {
    constexpr size_t kSize = 400000;
    const std::u16string text(kSize, u'甲');
    ForwardSearcher searcher(text);
    for (size_t from = 0; from < kSize; from += 20)
        ASSERT_EQ(searcher.FindEnd(u"甲甲乙", from), -1);
    EXPECT_EQ(searcher.FindEnd(u"甲甲", kSize - 2), static_cast<int64_t>(kSize) - 1);
    EXPECT_EQ(searcher.FindEnd(u"甲甲", kSize - 1), -1);
}

}  // namespace
}  // namespace moshu
