// The bookmark and contents exports: view numbers, pre-order with indentation, the line
// breaking and leaders of the contents file, and the exact bytes written.
#include "shell/contents_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/utf.h"
#include "test_support.h"

namespace moshu {
namespace {

using Lines = std::vector<std::u16string>;

// Builds a node from a UTF-8 title so the trees below read as plain literals; the children default
// to none, which makes every leaf a two-argument call.
ContentsNode Node(const char* title, int32_t page, std::vector<ContentsNode> children = {}) {
    return ContentsNode{U16(title), page, std::move(children)};
}

// The functions under test return UTF-16 lines, so the expected UTF-8 literals are turned into
// UTF-16 once here and compared whole with EXPECT_EQ.
Lines ToLines(const std::vector<std::string>& utf8) {
    Lines lines;
    for (const auto& line : utf8)
        lines.push_back(U16(line));
    return lines;
}

// Sets only the four fields the cases vary; the leader defaults to the ellipsis choice and the
// custom leader to empty.
ContentsOptions Options(int32_t width, int32_t pageUnit, int32_t leaderChoice = kLeaderEllipsis,
                        std::u16string customLeader = u"") {
    ContentsOptions options;
    options.width = width;
    options.pageUnit = pageUnit;
    options.leaderChoice = leaderChoice;
    options.customLeader = std::move(customLeader);
    return options;
}

// Writes each code unit low byte first with no byte-order mark, so the expected file bytes prepend
// "\xFF\xFE" themselves; u'A' gives "A\0", and a surrogate pair is simply two units.
std::string Utf16Le(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// The expected views fit (page + 1) / 2 with a cover and page / 2 without one in double display,
// and the page itself in single display. The INT32_MAX case has no cover, so it checks that the
// largest page still halves without overflowing.
TEST(ContentsFiles, PageToView) {
    struct Case {
        int32_t page, hasCover;
        bool doublePage;
        int32_t view;
    };
    const Case cases[] = {
        {0, 1, true, 0},  {1, 1, true, 1},  {2, 1, true, 1},  {3, 1, true, 2},
        {4, 1, true, 2},  {0, 0, true, 0},  {1, 0, true, 0},  {3, 0, true, 1},
        {4, 1, false, 4}, {0, 1, false, 0}, {7, 0, false, 7}, {INT32_MAX, 0, true, INT32_MAX / 2},
    };
    for (const Case& c : cases) {
        // The table has no names, so the inputs themselves label any failing row.
        SCOPED_TRACE(testing::Message() << c.page << " " << c.hasCover << " " << c.doublePage);
        EXPECT_EQ(PageToView(c.page, c.hasCover, c.doublePage), c.view);
    }
}

// Each heading is written in pre-order as one tab per level plus one, a tab, and its view plus
// one. For 凡例 on page 3: with a cover in single display the view is 3 and it shows 4; in double
// display the view is (3 + 1) / 2 = 2 and it shows 3.
TEST(ContentsFiles, BookmarkLines) {
    const ContentsNodes tree = {Node("序", 1, {Node("凡例", 3)}), Node("卷一", 5)};
    struct Case {
        const char* name;
        int32_t hasCover;
        bool doublePage;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"cover, single", 1, false, {"書名", "\t序\t2", "\t\t凡例\t4", "\t卷一\t6"}},
        {"cover, double", 1, true, {"書名", "\t序\t2", "\t\t凡例\t3", "\t卷一\t4"}},
        {"no cover, double", 0, true, {"書名", "\t序\t1", "\t\t凡例\t2", "\t卷一\t3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BookmarkLines(u"書名", tree, c.hasCover, c.doublePage), ToLines(c.lines));
    }
    // A heading on page 4 of a double display with a cover is in view 2, shown as 3; page 0
    // as 1. An empty tree leaves the title line only.
    EXPECT_EQ(BookmarkLines(u"T", {Node("甲", 4), Node("乙", 0)}, 1, true),
              ToLines({"T", "\t甲\t3", "\t乙\t1"}));
    EXPECT_EQ(BookmarkLines(u"T", {}, 1, true), Lines{u"T"});
}

// Choice 0 is the ideographic space whatever the custom text holds. Choice 1 is the ellipsis.
// Choice 2 is the custom text, or the ideographic space when that text is empty. Out-of-range
// choices such as 7 and -1 fall back to the ellipsis.
TEST(ContentsFiles, LeaderString) {
    struct Case {
        int32_t choice;
        const char* custom;
        const char* leader;
    };
    const Case cases[] = {
        {0, "", "\u3000"}, {0, "-", "\u3000"}, {1, "-", "…"}, {2, "-", "-"},
        {2, "", "\u3000"}, {2, "·-", "·-"},    {7, "-", "…"}, {-1, "", "…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ContentsOptions options;
        options.leaderChoice = c.choice;
        options.customLeader = U16(c.custom);
        EXPECT_EQ(LeaderString(options), U16(c.leader));
    }
    // A default-constructed options set must yield the ellipsis, like an unknown choice.
    EXPECT_EQ(LeaderString(ContentsOptions{}), u"…");
}

TEST(ContentsFiles, ContentsLines) {
    struct Case {
        const char* name;
        ContentsNodes tree;
        ContentsOptions options;
        int32_t hasCover;
        std::vector<std::string> lines;
    };
    const ContentsOptions w4unit1 = Options(4, 1);
    const Case cases[] = {
        {"leaders up to W, depth 0 and 1",
         {Node("序", 0, {Node("凡例", 2)})},
         w4unit1,
         0,
         {"序………一", "　凡例…三"}},
        {"ideographic space leader",
         {Node("序", 0)},
         Options(4, 1, 0),
         0,
         {"序\u3000\u3000\u3000一"}},
        {"a long custom leader runs past W",
         {Node("序", 0)},
         Options(4, 1, 2, u"·-"),
         0,
         {"序·-·-一"}},
        {"empty custom leader", {Node("序", 0)}, Options(3, 1, 2), 0, {"序\u3000\u3000一"}},
        {"page unit 1 with a cover: the cover page is ○",
         {Node("封", 0), Node("甲", 1), Node("乙", 12)},
         w4unit1,
         1,
         {"封………○", "甲………一", "乙………一二"}},
        {"page unit 0 with a cover",
         {Node("封", 0), Node("甲", 1), Node("乙", 2), Node("丙", 3), Node("丁", 210)},
         Options(4, 0),
         1,
         {"封………一", "甲………一", "乙………一", "丙………二", "丁………一○五"}},
        {"page unit 0 without a cover; other units read as 0",
         {Node("甲", 0), Node("乙", 1), Node("丙", 2)},
         Options(4, 7),
         0,
         {"甲………一", "乙………一", "丙………二"}},
        {"a title of exactly W characters breaks after W - 2",
         {Node("天地玄黃", 0)},
         w4unit1,
         0,
         {"天地", "玄黃……一"}},
        {"a long title breaks into W - 1 characters",
         {Node("天地玄黃宇宙洪", 0)},
         w4unit1,
         0,
         {"天地玄", "黃宇", "宙洪……一"}},
        {"continuations keep the indentation",
         {Node("甲", 0, {Node("天地玄黃", 1)})},
         w4unit1,
         0,
         {"甲………一", "　天地", "　玄黃…二"}},
        {"indentation as wide as the line still progresses",
         {Node("甲", 0, {Node("乙", 0, {Node("丙", 0, {Node("丁", 0, {Node("天地玄", 0)})})})})},
         w4unit1,
         0,
         {"甲………一", "　乙……一", "　　丙…一", "　　　丁一", "　　　　天", "　　　　地",
          "　　　　玄一"}},
        {"width 1", {Node("序", 0), Node("天地", 0)}, Options(1, 1), 0, {"序一", "天", "地一"}},
        {"width below 1 reads as 1", {Node("序", 0)}, Options(-5, 1), 0, {"序一"}},
        {"a surrogate pair is one character",
         {Node("\U00020000\U00020001\U00020002\U00020003", 0)},
         w4unit1,
         0,
         {"\U00020000\U00020001", "\U00020002\U00020003……一"}},
        {"empty title", {Node("", 0)}, w4unit1, 0, {"…………一"}},
        {"empty tree", {}, w4unit1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContentsLines(c.tree, c.options, c.hasCover), ToLines(c.lines));
    }

    // Widths above 100 read as 100.
    const Lines wide = ContentsLines({Node("序", 0)}, Options(100000, 0), 0);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0], u"序" + std::u16string(99, u'…') + u"一");
}

// Both files are a little-endian byte-order mark followed by UTF-16LE lines joined by CRLF, with
// no line break after the last line. A failed write is reported as false rather than thrown.
TEST(ContentsFiles, WriteFiles) {
    test::ScratchDir dir;
    const ContentsNodes tree = {Node("序", 1, {Node("凡例", 3)}), Node("卷一", 5)};
    const std::string bookmarks = dir.File("書.mrk");
    // A cover in single display puts pages 1, 3 and 5 in views 1, 3 and 5, written as 2, 4 and 6.
    ASSERT_TRUE(WriteBookmarkFile(U16(bookmarks), u"書名", tree, 1, false));
    EXPECT_EQ(test::ReadBytes(bookmarks),
              "\xFF\xFE" + Utf16Le(u"書名\r\n\t序\t2\r\n\t\t凡例\t4\r\n\t卷一\t6"));

    const std::string contents = dir.File("書.cnts");
    ASSERT_TRUE(WriteContentsFile(U16(contents), tree, Options(4, 1), 1));
    // 卷一 on page 5 is two characters, so two leaders fill it to W = 4 before 五.
    EXPECT_EQ(test::ReadBytes(contents), "\xFF\xFE" + Utf16Le(u"序………一\r\n　凡例…三\r\n卷一……五"));

    // An empty tree: the title line alone, and the mark bytes alone.
    ASSERT_TRUE(WriteBookmarkFile(U16(bookmarks), u"書名", {}, 0, false));
    EXPECT_EQ(test::ReadBytes(bookmarks), "\xFF\xFE" + Utf16Le(u"書名"));
    ASSERT_TRUE(WriteContentsFile(U16(contents), {}, ContentsOptions{}, 0));
    // The contents file has no title line, so an empty tree leaves only the byte-order mark.
    EXPECT_EQ(test::ReadBytes(contents), "\xFF\xFE");

    // A folder that does not exist cannot take the file.
    const std::u16string missing = U16(dir.File("無此目錄/書.mrk"));
    EXPECT_FALSE(WriteBookmarkFile(missing, u"書名", tree, 0, false));
    EXPECT_FALSE(WriteContentsFile(missing, tree, ContentsOptions{}, 0));
}

}  // namespace
}  // namespace moshu
