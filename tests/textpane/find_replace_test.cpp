// Find in both directions, replace and replace all on the editor.
#include "textpane/find_replace.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "files/utf.h"
#include "textpane/string_text_editor.h"

namespace moshu {
namespace {

// One search: the text, the selection to start from, the direction and the expected start of the
// match. Positions count UTF-16 units.
struct FindCase {
    const char* name;
    const char* text;
    const char* what;
    TextRange selection;
    bool down;
    int64_t found;  // start of the match, -1 for none
};

// In these cases a downward search starts at the selection's end, so {0,3} in "abcabc" finds 3. An
// upward search takes the last match that ends at or before the selection's start. From caret 5
// the match at 3 ends at 6, which is too late, so 0 is found. In "aaaa" with the caret at 3, the
// match at 1..3 is the last that fits.
const FindCase kFindCases[] = {
    {"down_from_caret", "abcabc", "abc", {1, 1}, true, 3},
    {"down_starts_at_selection_end", "abcabc", "abc", {0, 3}, true, 3},
    {"down_match_at_caret", "abcabc", "abc", {0, 0}, true, 0},
    {"down_nothing_after", "abcabc", "abc", {4, 4}, true, -1},
    {"up_from_selection_start", "abcabc", "abc", {3, 6}, false, 0},
    {"up_match_must_end_before_start", "abcabc", "abc", {5, 5}, false, 0},
    {"up_match_ending_at_caret", "abcabc", "abc", {6, 6}, false, 3},
    {"up_nothing_before", "xabc", "abc", {2, 2}, false, -1},
    {"up_overlapping_matches", "aaaa", "aa", {4, 4}, false, 2},
    {"up_overlapping_before_caret", "aaaa", "aa", {3, 3}, false, 1},
    {"down_after_partial_match", "aabaab", "aab", {1, 1}, true, 3},
    {"up_after_partial_match", "abaabx", "aab", {6, 6}, false, 2},
    {"ignores_ascii_case", "xAbC", "aBc", {0, 0}, true, 1},
    {"ignores_fullwidth_case", "甲ＡＢ", "ａｂ", {0, 0}, true, 1},
    {"chinese", "學而時習之學", "學", {1, 1}, true, 5},
    {"chinese_up", "學而時習之學", "學", {5, 5}, false, 0},
    {"empty_search_text", "abc", "", {0, 0}, true, -1},
    {"longer_than_text", "ab", "abc", {0, 0}, true, -1},
};

class FindNextTest : public testing::TestWithParam<FindCase> {};

// On a match the match becomes the selection and the editor scrolls to its start. On no match the
// selection stays and scrolledTo remains at -1. A search never modifies the text.
TEST_P(FindNextTest, MatchBecomesTheSelection) {
    const FindCase& c = GetParam();
    StringTextEditor editor(U16(c.text));
    editor.SetSelection(c.selection);
    const bool found = FindNext(editor, U16(c.what), c.down);
    EXPECT_EQ(found, c.found >= 0);
    if (c.found >= 0) {
        // The end is the start plus the length of the search text in UTF-16 units. For "ａｂ" that
        // is 1 + 2 = 3.
        const TextRange match{c.found, c.found + static_cast<int64_t>(U16(c.what).size())};
        EXPECT_EQ(editor.Selection(), match);
        EXPECT_EQ(editor.scrolledTo(), c.found);
    } else {
        EXPECT_EQ(editor.Selection(), c.selection);  // no match changes nothing
        EXPECT_EQ(editor.scrolledTo(), -1);
    }
    EXPECT_FALSE(editor.IsModified());
}

// Each case's name becomes its test name, so names must be valid identifiers: letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, FindNextTest, testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The selection already holds the search text, so it is replaced. The search then goes on down
// from after the replacement and finds the 甲 at 5. One undo step takes back the whole call.
TEST(ReplaceNext, ReplacesTheSelectedMatchThenSelectsTheNext) {
    StringTextEditor editor(u"甲乙甲乙甲");
    editor.SetSelection({2, 3});  // exactly the search text
    ASSERT_TRUE(ReplaceNext(editor, u"甲", u"丙丁", true));
    EXPECT_EQ(editor.text(), u"甲乙丙丁乙甲");
    EXPECT_EQ(editor.Selection(), (TextRange{5, 6}));
    EXPECT_EQ(editor.UndoCount(), 1u);
    editor.Undo();
    EXPECT_EQ(editor.text(), u"甲乙甲乙甲");
}

// "Abc" at 0 lies before the caret, so the search from 1 finds "abc" at 4. That match is replaced
// in the same call, giving "Abc x".
TEST(ReplaceNext, FindsFirstWhenTheSelectionIsNotTheSearchText) {
    StringTextEditor editor(u"Abc abc");
    editor.SetSelection({1, 1});
    // The search ignores case, the check of the selection does not.
    ASSERT_TRUE(ReplaceNext(editor, u"ABC", u"x", true));
    EXPECT_EQ(editor.text(), u"Abc x");
    EXPECT_EQ(editor.Selection(), (TextRange{5, 5}));  // no further match: caret after

    // The upward search from 8 finds "ab" at 6 and replaces it. It then searches up again from 6
    // and selects the "ab" at 3..5.
    StringTextEditor upward(u"ab ab ab");
    upward.SetSelection({8, 8});
    ASSERT_TRUE(ReplaceNext(upward, u"ab", u"X", false));
    EXPECT_EQ(upward.text(), u"ab ab X");
    EXPECT_EQ(upward.Selection(), (TextRange{3, 5}));
}

// Both a missing search text and an empty one return false and leave the text and the modified
// flag untouched.
TEST(ReplaceNext, NothingToReplace) {
    StringTextEditor editor(u"甲乙");
    editor.SetSelection({0, 1});
    EXPECT_FALSE(ReplaceNext(editor, u"丙", u"丁", true));
    EXPECT_FALSE(ReplaceNext(editor, u"", u"丁", true));
    EXPECT_EQ(editor.text(), u"甲乙");
    EXPECT_FALSE(editor.IsModified());
}

// One replace-all run: the text, the search and replacement texts, the expected result and the
// count of replacements.
struct ReplaceAllCase {
    const char* name;
    const char* text;
    const char* what;
    const char* with;
    const char* result;
    int64_t count;
};

// The search resumes after each inserted text. So "a" to "aa" in "aaa" stops at 3 replacements,
// and "aaaa" matches "aa" only at 0 and 2. Unlike FindNext, case counts here.
const ReplaceAllCase kReplaceAllCases[] = {
    {"every_occurrence", "甲乙甲乙甲", "甲", "丙", "丙乙丙乙丙", 3},
    {"case_sensitive", "aAa", "a", "b", "bAb", 2},
    {"continues_after_replacement", "aaa", "a", "aa", "aaaaaa", 3},
    {"left_to_right_without_overlap", "aaaa", "aa", "b", "bb", 2},
    {"to_nothing", "【ZW】注【-ZW】", "【ZW】", "", "注【-ZW】", 1},
    {"across_lines", "甲\n乙\n甲", "\n", "", "甲乙甲", 2},
    {"none", "甲乙", "丙", "丁", "甲乙", 0},
};

class ReplaceAllTest : public testing::TestWithParam<ReplaceAllCase> {};

TEST_P(ReplaceAllTest, OneUndoStepKeepingThePlace) {
    const ReplaceAllCase& c = GetParam();
    const std::u16string text = U16(c.text);
    StringTextEditor editor(text);
    editor.SetSelection({1, 1});
    editor.SetFirstVisibleLine(1);
    const int64_t firstLine = editor.FirstVisibleLine();

    EXPECT_EQ(ReplaceAll(editor, U16(c.what), U16(c.with)), c.count);
    EXPECT_EQ(Utf16ToUtf8(editor.text()), c.result);
    EXPECT_EQ(editor.Selection(), (TextRange{1, 1}));
    const std::string result = c.result;
    // The line count is the number of '\n' plus one. For "甲乙甲" the first visible line is clamped
    // from 1 to min(1, 0) = 0.
    const int64_t lines = 1 + std::count(result.begin(), result.end(), '\n');
    EXPECT_EQ(editor.FirstVisibleLine(), std::min(firstLine, lines - 1));
    EXPECT_EQ(editor.UndoCount(), c.count ? 1u : 0u);
    if (c.count) {
        editor.Undo();
        EXPECT_EQ(editor.text(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTest, testing::ValuesIn(kReplaceAllCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Removing "乙丙丁" leaves one unit, so the old selection {3,4} is clamped to {1,1}.
TEST(ReplaceAll, SelectionPastTheNewEndIsClamped) {
    StringTextEditor editor(u"甲乙丙丁");
    editor.SetSelection({3, 4});
    EXPECT_EQ(ReplaceAll(editor, u"乙丙丁", u""), 1);
    EXPECT_EQ(editor.text(), u"甲");
    EXPECT_EQ(editor.Selection(), (TextRange{1, 1}));
}

// The 1000 'A's match the 'a's because FindInText ignores case. The trailing 'b' fails only at the
// last step.
TEST(FindInText, RepetitiveTextAndPatternStayLinear) {
    // A naive search compares most of the pattern at every position: billions of steps here.
    std::u16string text(2'000'000, u'a');
    std::u16string what(1000, u'A');
    what += u'b';
    EXPECT_EQ(FindInText(text, what, 0, true), -1);
    EXPECT_EQ(FindInText(text, what, static_cast<int64_t>(text.size()), false), -1);
    text += u'B';
    // The pattern is 1001 units long and now ends at the added 'B', so it starts at 2,000,000 -
    // 1000. Searching up from the end finds the same place.
    EXPECT_EQ(FindInText(text, what, 0, true), 2'000'000 - 1000);
    EXPECT_EQ(FindInText(text, what, static_cast<int64_t>(text.size()), false), 2'000'000 - 1000);
    const ReplaceAllResult result = ReplaceAllInText(text, u"aaaaaaaaab", u"x");
    EXPECT_EQ(result.count, 0);  // case-sensitive: "B" is no "b"
    EXPECT_EQ(result.text, text);
}

// With an empty search text there is no result: ok is false.
TEST(ReplaceAllInText, AnEmptySearchTextOrAnOversizedResultIsRefused) {
    EXPECT_FALSE(ReplaceAllInText(u"abc", u"", u"x").ok);
    // 65,536 occurrences each grown to 65,536 units would pass INT32_MAX units: refused before
    // anything is allocated.
    const std::u16string text(65536, u'a');
    // The total is 65,536 × 65,536 = 2^32 units, which is above 2^31 - 1.
    const std::u16string with(65536, u'b');
    const ReplaceAllResult result = ReplaceAllInText(text, u"a", with);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.text.empty());
}

}  // namespace
}  // namespace moshu
