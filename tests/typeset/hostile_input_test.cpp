// Hostile texts and parameter sets: every run ends, holds its limits and loses no column
// structure.
#include <gtest/gtest.h>

#include <algorithm>

#include "markup/tags.h"
#include "typeset_fixture.h"

namespace moshu::test {
namespace {

// Structural checks that hold for any run: runs are contiguous, no anchor reaches the result.
void ExpectSoundBook(const TypesetBook& book) {
    ASSERT_FALSE(book.pages.empty());
    for (const TypesetPage& page : book.pages) {
        for (const BoxContent* box : {&page.textBox, &page.headBox}) {
            for (const ColumnRun& run : box->runs) {
                for (const ColumnEntry& e : run.columns) {
                    const std::string text = Utf16ToUtf8(e.text);
                    EXPECT_EQ(text.find("<CP"), std::string::npos) << text.substr(0, 80);
                    EXPECT_EQ(text.find("<MP"), std::string::npos) << text.substr(0, 80);
                }
            }
        }
    }
}

TEST(HostileInputTest, HugeNumbersInTags) {
    const std::vector<std::string> lines = {
        "【HS2147483647】甲",
        "【HS-5】乙",
        "【2147483647-2147483647SJ】" + Repeat("甲", 50),
        "【-2147483648SJ】乙",
        "甲【MP2147483647】眉【-MP】【MP-2147483648】眉【-MP】",
        "【ZJ99999999999999999】甲乙【-ZJ】丙",
        "【ZJ-5】甲乙【-ZJ】丙",
        "【TP99999999*99999999-99999999*99999999#d#a.png】甲",
        "【YZa-99999999999-1-2-3-1】【WZ9999999999*9999-99999+9】不排",
        "【JM" + Repeat("卷", 1000) + "】丁",
    };
    LayoutParams params = DefaultParams();
    MakeHeadBox(params.styles[0], 6);
    const TypesetBook book = RunText(params, lines);
    ExpectSoundBook(book);
    // 【HS n】 is limited; an indent keeps room for one character in its column.
    EXPECT_LE(book.pages[0].textBox.columnCount, kMaxColumnsSetting);
    for (const std::string& col : AllColumns(book)) {
        EXPECT_EQ(col.find("不排"), std::string::npos);
        EXPECT_LE(col.size(), 21u * 3 + 40) << col;
    }
}

TEST(HostileInputTest, UnclosedAndRepeatedTags) {
    // Each line is set without end tags; the runs end and the text is kept.
    const std::vector<std::string> lines = {
        Repeat("【ZJ5】甲", 2000),
        Repeat("【YQ】甲", 2000),
        Repeat("【TS】甲", 2000),
        Repeat("【QD】甲", 2000),
        Repeat("【HZ1】甲", 2000),
        Repeat("【ZT1】甲", 2000),
        Repeat("<", 2000),
        Repeat("甲【ZW】注", 2000),
        Repeat("【CP】批", 2000),
        Repeat("【PG】", 20000) + "甲",
        Repeat("【ZW】【|】【|】", 100),
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 30));
        LayoutParams params = DefaultParams();
        const TypesetBook book = RunText(params, {line, "尾"});
        ExpectSoundBook(book);
        EXPECT_NE(AllColumns(book).back().find("尾"), std::string::npos);
    }
}

TEST(HostileInputTest, LongRunsOfMarksKeepColumnsBounded) {
    struct Case {
        const char* mark;
        int32_t mode;
    };
    for (const Case c : {Case{"「", BIAODIAN_PUTONG}, Case{"，", BIAODIAN_PUTONG},
                         Case{"〕", BIAODIAN_NO}, Case{"。」", BIAODIAN_ZHINENG}}) {
        SCOPED_TRACE(c.mark);
        LayoutParams params = DefaultParams(BOOK_XIAN_ZHUANG, c.mode);
        const TypesetBook book = RunText(params, {Repeat(c.mark, 20000)});
        ExpectSoundBook(book);
        std::size_t chars = 0;
        for (const std::string& col : AllColumns(book)) {
            const std::size_t n = Utf8ToUtf16(col).size();
            // 21 cells, a record, and at most a few marks hanging below.
            EXPECT_LE(n, 42u + kMaxHangingMarks + 20) << col;
            chars += n;
        }
        EXPECT_GE(chars, 20000u * Utf8ToUtf16(c.mark).size());
    }
}

TEST(HostileInputTest, BoxesThatCannotHoldACharacter) {
    struct Case {
        const char* name;
        int32_t wordHeight;  // of the text and note fonts
        int32_t boxHeight;   // 0 keeps the default
        std::size_t columns;
    };
    const Case cases[] = {
        // A pitch longer than the column: one character per column, never an endless loop.
        {"pitch beyond the column", 200000, 0, 60},
        // A pitch of 0: everything fits in one column.
        {"pitch 0", 0, 0, 1},
        {"negative pitch", -5000, 0, 1},
        // No height: nothing is set at all.
        {"box height 0", 3076, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = DefaultParams();
        TBoxPara& box = params.styles[0].textBox;
        box.TEXT_FONT.WORD_HEIGHT = c.wordHeight;
        box.ZHU_FONT.WORD_HEIGHT = c.wordHeight;
        if (c.boxHeight < 0) {
            box.BOX_HEIGHT = 0;
            NormalizeBox(box);
        }
        const TypesetBook book =
            RunText(params, {Repeat("永", 40) + "【ZW】" + Repeat("注", 20) + "【-ZW】"});
        ExpectSoundBook(book);
        EXPECT_EQ(AllColumns(book).size(), c.columns);
    }
}

TEST(HostileInputTest, HeadBoxOfManyColumns) {
    // A head box with a huge column count: padding before a far note stays bounded.
    LayoutParams params = DefaultParams();
    MakeHeadBox(params.styles[0], 6);
    params.styles[0].headBox.LINES = 2000000000;
    const TypesetBook book = RunText(params, {"甲【MP1999999999】眉【-MP】"});
    ExpectSoundBook(book);
    EXPECT_LE(Columns(book.pages[0].headBox).size(),
              static_cast<std::size_t>(kMaxColumnsSetting) + 1);
}

}  // namespace
}  // namespace moshu::test

namespace moshu::test {
namespace {

// Sizes far beyond any book: one line of 50 MB of text, and a line of two million tags. Both
// runs end, and what they hold stays in proportion to the text.
TEST(HostileInputTest, FiftyMegabyteLineAndMillionsOfTags) {
    struct Case {
        const char* name;
        std::string line;
        std::size_t minCharacters;  // of column text, tags excluded
    };
    const Case cases[] = {
        {"a line of 50 MB", Repeat("學而時習之不亦說乎", 50 * 1024 * 1024 / 27), 16'000'000},
        {"two million tags", Repeat("【ZJ5】甲【-ZJ】", 1'000'000), 1'000'000},
        {"a million notes", Repeat("甲【ZW】注【-ZW】", 1'000'000), 2'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = DefaultParams(BOOK_XIAN_ZHUANG, BIAODIAN_JUDOU);
        const TypesetBook book = RunText(params, {c.line});
        std::size_t characters = 0, stored = 0;
        for (const TypesetPage& page : book.pages)
            for (const ColumnRun& run : page.textBox.runs)
                for (const ColumnEntry& e : run.columns) {
                    stored += e.text.size();
                    characters += StripTags(e.text).size();
                }
        EXPECT_GE(characters, c.minCharacters);
        EXPECT_LE(stored, Utf8ToUtf16(c.line).size() * 4);
    }
}

}  // namespace
}  // namespace moshu::test

namespace moshu::test {
namespace {

// A style name of a million characters over a thousand leaves: every page and box names its
// style, and all of them share one copy of the name, so the book holds the name once, not
// six thousand times.
TEST(HostileInputTest, LongStyleNameIsHeldOnce) {
    LayoutParams params = DefaultParams();
    params.styles[0].NAME.assign(1'000'000, u'名');
    std::vector<std::string> lines(1000, "【HY】甲");
    lines.push_back("【BS" + std::string("乙") + "】丙");
    const TypesetBook book = RunText(params, lines);
    ASSERT_GE(book.pages.size(), 2000u);

    // The bytes of names held by the book, each copy counted once.
    std::vector<const char16_t*> copies;
    std::size_t held = 0;
    auto count = [&](const StyleName& name) {
        const char16_t* data = name.str().data();
        if (std::find(copies.begin(), copies.end(), data) != copies.end()) return;
        copies.push_back(data);
        held += name.str().size();
    };
    for (const TypesetPage& page : book.pages) {
        count(page.styleName);
        count(page.textBox.styleName);
        count(page.headBox.styleName);
    }
    EXPECT_LE(held, 1'000'000u + 10);
    // (Compared as truth values: a failure must not print the name.)
    EXPECT_TRUE(book.pages[0].styleName == params.styles[0].NAME);
    EXPECT_TRUE(book.pages[1998].headBox.styleName == params.styles[0].NAME);
    EXPECT_TRUE(book.pages.back().styleName == u"乙");
}

}  // namespace
}  // namespace moshu::test
