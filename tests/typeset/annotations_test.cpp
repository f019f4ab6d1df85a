// Head-box notes and side notes.
#include <gtest/gtest.h>

#include "typeset_fixture.h"

namespace moshu::test {
namespace {

// A set whose head box holds six characters of 1500 per column, 20 columns of 2500.
LayoutParams WithHeadBox() {
    LayoutParams params = DefaultParams();
    MakeHeadBox(params.styles[0], 6);
    return params;
}

TEST(HeadNotesTest, SetAboveTheirAnchorColumn) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> head;  // head-box columns of the first page
    };
    const Case cases[] = {
        {"column 0", {"甲【MP】眉批【-MP】乙"}, {"眉批<-P>"}},
        {"shifted by 2", {"甲【MP2】眉【-MP】"}, {"<-P>", "<-P>", "眉<-P>"}},
        // Text column 3 lies under head column 3 × 5010 / 2500 = 6.
        {"text column 3",
         {"甲", "乙", "丙", "丁【MP】眉【-MP】"},
         {"<-P>", "<-P>", "<-P>", "<-P>", "<-P>", "<-P>", "眉<-P>"}},
        // Two notes of one column follow each other.
        {"two in a column",
         {"甲【MP】一二三四五六七【-MP】乙【MP】八【-MP】"},
         {"一二三四五六", "七<-P>", "八<-P>"}},
        // Their order is that of their columns, then of the text.
        // Text column 1 lies under head column 2.
        {"sorted",
         {"甲【MP5】後【-MP】", "乙【MP】先【-MP】"},
         {"<-P>", "<-P>", "先<-P>", "<-P>", "<-P>", "後<-P>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = WithHeadBox();
        const TypesetBook book = RunText(params, c.lines);
        EXPECT_EQ(Columns(book.pages[0].headBox), c.head);
        // The notes never reach the main text.
        for (const std::string& col : AllColumns(book))
            EXPECT_EQ(col.find("MP"), std::string::npos) << col;
    }
}

TEST(HeadNotesTest, NegativeColumnGoesToThePageBefore) {
    LayoutParams params = WithHeadBox();
    std::vector<std::string> lines(10, "甲");
    lines.push_back("乙【MP-3】眉【-MP】");
    const TypesetBook book = RunText(params, lines);
    ASSERT_EQ(book.pages.size(), 2u);
    std::vector<std::string> expected(17, "<-P>");
    expected.push_back("眉<-P>");
    EXPECT_EQ(Columns(book.pages[0].headBox), expected);
    EXPECT_TRUE(Columns(book.pages[1].headBox).empty());
    EXPECT_EQ(Columns(book.pages[1].textBox), (std::vector<std::string>{"乙<-P>"}));
}

TEST(HeadNotesTest, NeverChangeThePagination) {
    // Far beyond the head box, past the last page, or in a head box that holds nothing.
    for (const char* tag : {"【MP100】", "【MP2000000000】", "【MP-99999】"}) {
        SCOPED_TRACE(tag);
        LayoutParams params = WithHeadBox();
        const TypesetBook book =
            RunText(params, {std::string("甲") + tag + Repeat("眉", 200) + "【-MP】乙"});
        EXPECT_EQ(book.pages.size(), 2u);
        EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲乙<-P>"}));
        for (const TypesetPage& page : book.pages)
            EXPECT_LE(Columns(page.headBox).size(), 20u);
    }
    LayoutParams defaults = DefaultParams();
    const TypesetBook book = RunText(defaults, {"甲【MP】眉【-MP】"});
    EXPECT_TRUE(book.pages[0].headBox.runs.empty());
}

TEST(SideNotesTest, AnchoredHalfwayDownAColumn) {
    LayoutParams params = DefaultParams();
    const TypesetBook book = RunText(
        params, {Repeat("永", 10) + "【CP】" + Repeat("批", 30) + "【-CP】" + Repeat("永", 5)});
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{Repeat("永", 15) + "<-P>"}));
    const std::vector<ColumnRun>& side = book.pages[0].textBox.sideRuns;
    ASSERT_EQ(side.size(), 2u);
    // The side-note font "0" is made from the note font: size = its WIDTH, 1536.
    ASSERT_EQ(params.attached->CE_PI_ARRAY.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(params.attached->CE_PI_ARRAY[0].MARK_STRING), "0");
    EXPECT_EQ(params.attached->CE_PI_ARRAY[0].WORD_HEIGHT, 1536);
    // It starts level with its anchor, ten cells down: 64596 - 30760 = 33836 holds 22.
    EXPECT_EQ(side[0].firstColumn, 0);
    EXPECT_EQ(side[0].xOffset, 0);
    EXPECT_EQ(side[0].top, 30760);
    EXPECT_EQ(side[0].length, 33836);
    ASSERT_EQ(side[0].columns.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(side[0].columns[0].text), "<CP0>" + Repeat("批", 22) + "<T=22,0,44>");
    // And goes on at the top of the next column position.
    EXPECT_EQ(side[1].firstColumn, 1);
    EXPECT_EQ(side[1].xOffset, 5010);
    EXPECT_EQ(side[1].top, 0);
    EXPECT_EQ(Utf16ToUtf8(side[1].columns[0].text), "<CP0>" + Repeat("批", 8) + "<-P>");
}

TEST(SideNotesTest, MarkSelectsOrAddsAFont) {
    LayoutParams params = DefaultParams();
    TFontPara font;
    font.MARK_STRING = u"2";
    font.WORD_HEIGHT = 2000;
    params.attached->CE_PI_ARRAY.push_back(font);
    const TypesetBook book =
        RunText(params, {"甲【CP2】一二【-CP】乙【CP7】三【-CP】", "丙【CP2】四【-CP】"});
    ASSERT_EQ(params.attached->CE_PI_ARRAY.size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(params.attached->CE_PI_ARRAY[1].MARK_STRING), "7");
    const std::vector<ColumnRun>& side = book.pages[0].textBox.sideRuns;
    ASSERT_EQ(side.size(), 3u);
    EXPECT_EQ(Utf16ToUtf8(side[0].columns[0].text), "<CP2>一二<-P>");
    EXPECT_EQ(side[0].top, 3076);
    EXPECT_EQ(Utf16ToUtf8(side[1].columns[0].text), "<CP7>三<-P>");
    EXPECT_EQ(side[1].top, 2 * 3076);
    EXPECT_EQ(side[2].firstColumn, 1);
    EXPECT_EQ(Utf16ToUtf8(side[2].columns[0].text), "<CP2>四<-P>");
}

}  // namespace
}  // namespace moshu::test
