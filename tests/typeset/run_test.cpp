// The run: pages and leaves, and the commands a token may begin with.
#include <cstdlib>

#include <gtest/gtest.h>

#include "params/pra_file.h"
#include "test_support.h"
#include "typeset_fixture.h"

namespace moshu::test {
namespace {

TEST(TypesetRunTest, EmptyTextEndsOnACompleteLeaf) {
    struct Case {
        int32_t bookType;
        std::size_t pages;
    };
    for (const Case c :
         {Case{BOOK_XIAN_ZHUANG, 2}, Case{BOOK_JING_ZHE, 2}, Case{BOOK_JUAN_ZHOU, 1}}) {
        SCOPED_TRACE(c.bookType);
        LayoutParams params = DefaultParams(c.bookType);
        const TypesetBook book = RunText(params, {});
        ASSERT_EQ(book.pages.size(), c.pages);
        for (std::size_t i = 0; i < book.pages.size(); ++i) {
            EXPECT_EQ(book.pages[i].index, static_cast<int32_t>(i));
            EXPECT_EQ(Utf16ToUtf8(book.pages[i].styleName), "para0");
            EXPECT_EQ(book.pages[i].textBox.kind, 1);
            EXPECT_EQ(book.pages[i].headBox.kind, 2);
        }
    }
}

TEST(TypesetRunTest, ASetWithoutStylesIsRefused) {
    MessageCatcher catcher;
    LayoutParams params;
    TypesetBook book;
    book.pages.emplace_back();
    EXPECT_FALSE(Typeset(params, Lines({"甲"}), book));
    EXPECT_TRUE(book.pages.empty());
    EXPECT_EQ(catcher.messages, (std::vector<std::string>{"添加框架参数出错！"}));
}

TEST(TypesetRunTest, ColumnsFillPagesOfLinesColumns) {
    LayoutParams params = DefaultParams();
    std::vector<std::string> lines(23, "甲");
    const TypesetBook book = RunText(params, lines);
    ASSERT_EQ(book.pages.size(), 4u);  // 10 + 10 + 3 columns, and the parity page
    EXPECT_EQ(Columns(book.pages[0].textBox).size(), 10u);
    EXPECT_EQ(Columns(book.pages[2].textBox).size(), 3u);
    const ColumnRun& run = book.pages[0].textBox.runs[0];
    EXPECT_EQ(run.firstColumn, 0);
    EXPECT_EQ(run.xOffset, 0);
    EXPECT_EQ(run.top, 0);
    EXPECT_EQ(run.length, 64596);
    EXPECT_EQ(run.columns[3].pitch, 5010);
}

TEST(TypesetRunTest, NewLeafAndNewPage) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int32_t bookType;
        std::size_t pageOfText;  // page of the last line's column
    };
    const Case cases[] = {
        {"HY at the head of a leaf", {"【HY】甲"}, BOOK_XIAN_ZHUANG, 0},
        {"HY after text", {"甲", "【HY】乙"}, BOOK_XIAN_ZHUANG, 2},
        {"HY twice", {"甲", "【HY】", "【HY】乙"}, BOOK_XIAN_ZHUANG, 2},
        {"BY", {"甲", "【BY】乙"}, BOOK_XIAN_ZHUANG, 1},
        {"HY in a scroll", {"甲", "【HY】乙"}, BOOK_JUAN_ZHOU, 1},
        {"HY at a scroll's head", {"【HY】甲"}, BOOK_JUAN_ZHOU, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = DefaultParams(c.bookType);
        const TypesetBook book = RunText(params, c.lines);
        ASSERT_GT(book.pages.size(), c.pageOfText);
        const std::vector<std::string> cols = Columns(book.pages[c.pageOfText].textBox);
        ASSERT_FALSE(cols.empty());
        EXPECT_EQ(cols.back().substr(0, 3), c.lines.back().substr(c.lines.back().size() - 3));
    }
}

TEST(TypesetRunTest, CoverAndBackCover) {
    LayoutParams params = DefaultParams();
    // Commands act at the head of a token only: the cover's end stands on a line of its own.
    TypesetBook book = RunText(params, {"【FM】書名", "【-FM】", "正文", "【FD】跋"});
    EXPECT_TRUE(book.coverPage);
    EXPECT_TRUE(book.backCoverPage);
    // The cover, a leaf of text, the back cover on a leaf of its own: with the cover and the
    // back cover counted the pages make whole leaves.
    ASSERT_EQ(book.pages.size(), 4u);
    EXPECT_EQ(Utf16ToUtf8(book.pages[0].styleName), "FengMian");
    EXPECT_EQ(Utf16ToUtf8(book.pages[0].textBox.styleName), "FengMian");
    EXPECT_EQ(Columns(book.pages[0].textBox), (std::vector<std::string>{"書名<-P>"}));
    EXPECT_EQ(Columns(book.pages[1].textBox), (std::vector<std::string>{"正文<-P>"}));
    EXPECT_EQ(Utf16ToUtf8(book.pages[3].styleName), "FengDi");
    EXPECT_EQ(Columns(book.pages[3].textBox), (std::vector<std::string>{"跋<-P>"}));
    // Both cover styles were added to the set.
    ASSERT_EQ(params.coverStyles.size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(params.coverStyles[0].NAME), "FengMian");
    EXPECT_EQ(Utf16ToUtf8(params.coverStyles[1].NAME), "FengDi");

    // A back cover that is a picture: the rest of the token is dropped.
    LayoutParams pictured = DefaultParams();
    book = RunText(pictured, {"甲", "【FDback.png】不排"});
    const TypesetPage& back = book.pages.back();
    EXPECT_EQ(Utf16ToUtf8(back.pagePicture.name), "back.png");
    EXPECT_EQ(back.pagePicture.mode, 0);
    EXPECT_EQ(back.pagePicture.placement, 2);
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲<-P>"}));

    // A cover after the first page has text is refused and its token dropped.
    LayoutParams late = DefaultParams();
    book = RunText(late, {"甲", "【FM】乙"});
    EXPECT_FALSE(book.coverPage);
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲<-P>"}));
    EXPECT_EQ(Utf16ToUtf8(book.pages[0].styleName), "para0");
}

TEST(TypesetRunTest, StyleSwitch) {
    // A new name adds a style with default values and starts a new leaf.
    LayoutParams params = DefaultParams();
    TypesetBook book = RunText(params, {"甲", "【BS小字本,x】乙"});
    ASSERT_EQ(params.styles.size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(params.styles[1].NAME), "小字本");
    EXPECT_EQ(params.styles[1].textBox.LINES, 10);
    ASSERT_EQ(book.pages.size(), 4u);
    EXPECT_EQ(Utf16ToUtf8(book.pages[2].styleName), "小字本");
    EXPECT_EQ(Columns(book.pages[2].textBox), (std::vector<std::string>{"乙<-P>"}));

    // At the head of a leaf no page is opened: the current page takes the name.
    LayoutParams head = DefaultParams();
    book = RunText(head, {"【BS小字本】乙"});
    EXPECT_EQ(Utf16ToUtf8(book.pages[0].styleName), "小字本");

    // The names of the cover styles are refused.
    for (const char* name : {"FengMian", "FengDi", ""}) {
        SCOPED_TRACE(name);
        LayoutParams refused = DefaultParams();
        book = RunText(refused, {"甲", std::string("【BS") + name + "】乙"});
        EXPECT_EQ(refused.styles.size(), 1u);
        EXPECT_EQ(book.pages.size(), 2u);
        EXPECT_EQ(Utf16ToUtf8(book.pages[0].styleName), "para0");
        EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲<-P>", "乙<-P>"}));
    }

    // A set whose only style has no name: that style takes it.
    LayoutParams unnamed = DefaultParams();
    unnamed.styles[0].NAME.clear();
    RunText(unnamed, {"【BS甲本】乙"});
    ASSERT_EQ(unnamed.styles.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(unnamed.styles[0].NAME), "甲本");
}

TEST(TypesetRunTest, VolumeTitleAndLeafNumbering) {
    LayoutParams params = DefaultParams();
    TypesetBook book = RunText(params, {"甲", "【JM卷二】乙", "【JM】", "丙", "【JM】卷四"});
    ASSERT_EQ(book.pages.size(), 8u);
    EXPECT_EQ(Utf16ToUtf8(book.pages[2].volumeName), "卷二");
    EXPECT_EQ(Utf16ToUtf8(book.pages[4].volumeName), "\u3000");
    EXPECT_EQ(Utf16ToUtf8(book.pages[6].volumeName), "卷四");
    // The rest of the token became the name and is not set.
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲<-P>", "乙<-P>", "丙<-P>"}));

    // YM marks the first page of the current leaf.
    struct Case {
        std::vector<std::string> lines;
        std::size_t flagged;
    };
    const Case cases[] = {
        {{"【YM】甲"}, 0},
        {{"甲", "【BY】乙", "【YM】"}, 0},  // two pages: the page before the last
        {{"甲", "【HY】乙", "【YM】"}, 2},
    };
    for (const Case& c : cases) {
        LayoutParams p = DefaultParams();
        book = RunText(p, c.lines);
        for (std::size_t i = 0; i < book.pages.size(); ++i)
            EXPECT_EQ(book.pages[i].ymFlag, i == c.flagged) << i;
    }
}

TEST(TypesetRunTest, ColumnsPerPageTitleAndBanXin) {
    LayoutParams params = DefaultParams();
    std::vector<std::string> lines = {"【HS3】", "【SM論語】", "【BX】論語|卷一"};
    for (int i = 0; i < 4; ++i)
        lines.push_back("甲");
    lines.push_back("【HS】");
    lines.push_back("乙");
    TypesetBook book = RunText(params, lines);
    EXPECT_EQ(Utf16ToUtf8(book.bookTitle), "論語");
    EXPECT_EQ(book.pages[0].textBox.columnCount, 3);
    EXPECT_EQ(Columns(book.pages[0].textBox).size(), 3u);
    EXPECT_EQ(Columns(book.pages[1].textBox).size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(book.pages[0].banXinText),
              "論語|卷一|<ZW><R>墨枢系統排版<-R><L><-L><-ZW>");
    // 【HS】 alone restores LINES for the following pages.
    EXPECT_EQ(book.pages[1].textBox.columnCount, 3);
}

TEST(TypesetRunTest, LineModeFillsOneColumnPerLine) {
    LayoutParams params = DefaultParams();
    const std::string ten = Repeat("永", 10);
    TypesetBook book =
        RunText(params, {"【DH】", ten, Repeat("永", 30), ten + "【HH】", "【-DH】", ten});
    const std::vector<std::string> cols = AllColumns(book);
    ASSERT_EQ(cols.size(), 4u);
    // Spread: ten characters of natural length 30760 over the column's 64596.
    EXPECT_EQ(cols[0], "<ZJ30760-64596>" + ten + "<-ZJ><-P>");
    // Compressed: thirty characters into one column.
    EXPECT_EQ(cols[1], "<ZJ92280-64596>" + Repeat("永", 30) + "<-ZJ><-P>");
    // 【HH】 keeps a line unspread; after 【-DH】 lines are set as usual.
    EXPECT_EQ(cols[2], ten + "<-P>");
    EXPECT_EQ(cols[3], ten + "<-P>");
}

TEST(TypesetRunTest, ParameterSwitchLoadsAPreset) {
    ScratchDir dir;
    ASSERT_EQ(std::system(("mkdir -p " + dir.File("paras")).c_str()), 0);
    LayoutParams preset = DefaultParams();
    preset.styles[0].NAME = u"preset";
    SetCellsPerColumn(preset.styles[0].textBox, 5);
    ASSERT_TRUE(WritePra(preset, U16(dir.File("paras/five.pra"))));
    const char* previous = std::getenv("MOSHU_DATA_DIR");
    const std::string saved = previous ? previous : "";
    setenv("MOSHU_DATA_DIR", dir.path().c_str(), 1);

    LayoutParams params = DefaultParams();
    TypesetRun run;
    TypesetBook book;
    ASSERT_TRUE(run.Typeset(params, Lines({"【CSfive】甲乙丙丁戊己"}), book));
    EXPECT_EQ(Utf16ToUtf8(params.styles[0].NAME), "preset");
    EXPECT_EQ(Utf16ToUtf8(run.SwitchedParamName()), "five");
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲乙丙丁戊", "己<-P>"}));

    // Not when the text has a parameter file of its own, not for a missing file, not for a
    // path outside the presets folder.
    for (const char* line : {"【CSfive】甲", "【CSnone】甲", "【CS../paras/five】甲"}) {
        SCOPED_TRACE(line);
        LayoutParams kept = DefaultParams();
        TypesetOptions options;
        options.textHasNoParamFile = std::string(line) != "【CSfive】甲";
        TypesetRun other;
        ASSERT_TRUE(other.Typeset(kept, Lines({line}), book, options));
        EXPECT_EQ(Utf16ToUtf8(kept.styles[0].NAME), "para0");
        EXPECT_TRUE(other.SwitchedParamName().empty());
        EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲<-P>"}));
    }
    if (previous) {
        setenv("MOSHU_DATA_DIR", saved.c_str(), 1);
    } else {
        unsetenv("MOSHU_DATA_DIR");
    }
}

}  // namespace
}  // namespace moshu::test
