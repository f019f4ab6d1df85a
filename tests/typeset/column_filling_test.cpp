// Column filling: column ends, justification records, indents, raised columns, spacing runs
// and the punctuation rules at column heads and ends.
#include <gtest/gtest.h>

#include "params/pra_file.h"
#include "test_support.h"
#include "typeset_fixture.h"

namespace moshu::test {
namespace {

// The default style of book type 0 holds 21 big characters of 3076 per column (64596).
const std::string k21 = Repeat("永", 21);

TEST(ColumnFillingTest, ColumnEndsAndJustificationRecords) {
    struct Case {
        const char* name;
        std::string line;
        int32_t wordHeight;  // of the text font; 0 keeps the default
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        // Exactly one column: "<-P>" and no record.
        {"full", k21, 0, {k21 + "<-P>"}},
        // One character more continues in a second column.
        {"one more", k21 + "乙", 0, {k21, "乙<-P>"}},
        // 21 characters of 3000 leave 1596 over: the column gets a record.
        {"leftover", k21 + "乙", 3000, {k21 + "<T=21,0,1596>", "乙<-P>"}},
        {"short", "甲乙丙", 0, {"甲乙丙<-P>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = DefaultParams();
        if (c.wordHeight) params.styles[0].textBox.TEXT_FONT.WORD_HEIGHT = c.wordHeight;
        const TypesetBook book = RunText(params, {c.line});
        EXPECT_EQ(AllColumns(book), c.columns);
    }
}

TEST(ColumnFillingTest, EmptyLineIsAnEmptyColumn) {
    LayoutParams params = DefaultParams();
    const TypesetBook book = RunText(params, {"甲", "", "乙"});
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲<-P>", "<-P>", "乙<-P>"}));
}

TEST(ColumnFillingTest, IndentsAndRaisedColumns) {
    const std::string s30 = Repeat("永", 30);
    const std::string sp = "\u3000";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        {"2SJ", {"【2SJ】" + s30}, {sp + sp + Repeat("永", 18), Repeat("永", 12) + "<-P>"}},
        {"1-2SJ",
         {"【1-2SJ】" + Repeat("永", 40)},
         {sp + Repeat("永", 19), sp + sp + Repeat("永", 18), sp + sp + Repeat("永", 3) + "<-P>"}},
        // An indent on a line by itself does nothing to the next line.
        {"alone", {"【2SJ】", "甲乙"}, {"甲乙<-P>"}},
        // Only the last command before the text counts.
        {"last", {"【2SJ】【PG】甲乙"}, {"甲乙<-P>"}},
        // A raised column holds one character more.
        {"TT", {"【TT】" + Repeat("永", 22)}, {"<TT>" + Repeat("永", 21), "永<-P>"}},
        // An indent wider than the column keeps room for one character.
        {"wide", {"【99SJ】甲乙"}, {Repeat(sp, 19) + "甲", "乙<-P>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = DefaultParams();
        SetCellsPerColumn(params.styles[0].textBox, 20);
        const TypesetBook book = RunText(params, c.lines);
        EXPECT_EQ(AllColumns(book), c.columns);
    }
}

TEST(ColumnFillingTest, RaisedHeadingSetsTheStyleFlagExceptInAccordionBooks) {
    LayoutParams params = DefaultParams();
    RunText(params, {"【TT】甲"});
    EXPECT_TRUE(params.styles[0].raisedHead);

    LayoutParams accordion = DefaultParams(BOOK_JING_ZHE);
    const TypesetBook book = RunText(accordion, {"【TT】甲", "【-1SJ】乙"});
    EXPECT_FALSE(accordion.styles[0].raisedHead);
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲<-P>", "乙<-P>"}));
}

TEST(ColumnFillingTest, SpacingRunTakesItsCells) {
    LayoutParams params = DefaultParams();
    // 【ZJ5】甲乙【-ZJ】 takes five cells, so 16 more fill the column of 21 and the 17th goes
    // on to the next one.
    const TypesetBook book = RunText(params, {"【ZJ5】甲乙【-ZJ】" + Repeat("永", 17)});
    EXPECT_EQ(AllColumns(book),
              (std::vector<std::string>{"<ZJ2-5>甲乙<-ZJ>" + Repeat("永", 16), "永<-P>"}));
}

TEST(ColumnFillingTest, FontRunsReopenInTheNextColumn) {
    LayoutParams params = DefaultParams();
    const TypesetBook book = RunText(params, {"【ZT1】" + Repeat("永", 22) + "【-ZT】甲"});
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"<ZT1>" + k21, "<ZT1>永<-ZT>甲<-P>"}));
    // The mark was added to the attached text fonts as a copy of the text font.
    ASSERT_EQ(params.attached->ATTATCH_TEXT_FONT_ARRAY.size(), 1u);
    EXPECT_EQ(params.attached->ATTATCH_TEXT_FONT_ARRAY[0].WORD_HEIGHT, 3076);
}

// A special format whose mark the set lacks gets an entry with the new-entry values, once,
// and the entry is saved with the set.
TEST(ColumnFillingTest, SpecialFormatMarkTheSetLacksIsAdded) {
    LayoutParams params = DefaultParams();
    ASSERT_TRUE(params.attached->TECH_ARRAY.empty());
    const TypesetBook book =
        RunText(params, {"【TS7】甲乙【-TS】", "【TS7】丙【-TS】【TS+】丁【-TS】"});
    EXPECT_EQ(AllColumns(book),
              (std::vector<std::string>{"<TS7>甲乙<-TS><-P>", "<TS7>丙<-TS><TS+0>丁<-TS><-P>"}));
    ASSERT_EQ(params.attached->TECH_ARRAY.size(), 2u);
    const TTechPara& seven = params.attached->TECH_ARRAY[0];
    EXPECT_EQ(seven.MARK, u"7");
    EXPECT_EQ(seven.TYPE, TECH_TYPE_FANBAI);
    EXPECT_EQ(seven.LINE_WIDTH, 100);
    EXPECT_EQ(seven.index, 0);
    EXPECT_EQ(params.attached->TECH_ARRAY[1].MARK, u"0");
    EXPECT_EQ(params.attached->TECH_ARRAY[1].index, 1);

    ScratchDir dir;
    const std::u16string path = U16(dir.File("saved.pra"));
    ASSERT_TRUE(WritePra(params, path));
    LayoutParams read = DefaultParams();
    ASSERT_TRUE(ReadPra(read, path));
    EXPECT_EQ(read.attached->TECH_ARRAY, params.attached->TECH_ARRAY);
}

TEST(PunctuationLayoutTest, HangingAndMovedMarks) {
    struct Case {
        const char* name;
        int32_t mode;
        std::string line;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        // A comma that would start a column hangs at the end of the previous one.
        {"comma hangs", BIAODIAN_PUTONG, k21 + "，乙", {k21 + "︐", "乙<-P>"}},
        // An opening quote that would end a column moves to the next one.
        {"quote moves",
         BIAODIAN_PUTONG,
         Repeat("永", 20) + "「乙丙",
         {Repeat("永", 20) + "<T=20,0,3076>", "﹁乙丙<-P>"}},
        // Under NO a column holds its 21 characters and any number of marks.
        {"no cells", BIAODIAN_NO, Repeat("永，", 21) + "乙", {Repeat("永︐", 21), "乙<-P>"}},
        // Under JUDOU the comma takes no length: it simply stays in the column.
        {"judou", BIAODIAN_JUDOU, k21 + "，乙", {k21 + "︐", "乙<-P>"}},
        // Under ZHINENG a comma takes half a cell.
        {"smart", BIAODIAN_ZHINENG, Repeat("永，", 14) + "乙", {Repeat("永︐", 14), "乙<-P>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = DefaultParams(BOOK_XIAN_ZHUANG, c.mode);
        const TypesetBook book = RunText(params, {c.line});
        EXPECT_EQ(AllColumns(book), c.columns);
    }
}

TEST(PunctuationLayoutTest, ClosingMarkAtAColumnHeadJoinsThePreviousColumn) {
    // Under NO, 〕 takes a cell and may not start a column: it goes to the end of the column
    // before, whose record grows by the cells and shrinks by their length.
    LayoutParams params = DefaultParams();
    params.styles[0].textBox.TEXT_FONT.WORD_HEIGHT = 3000;
    TypesetBook book = RunText(params, {k21 + "〕〕乙"});
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{k21 + "〕〕<T=23,0,-4404>", "乙<-P>"}));

    // A paragraph that starts with 」 under PUTONG: the mark joins the last column of the
    // paragraph before, ahead of its end mark.
    LayoutParams putong = DefaultParams(BOOK_XIAN_ZHUANG, BIAODIAN_PUTONG);
    book = RunText(putong, {"甲乙", "」丙"});
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲乙﹂<-P>", "丙<-P>"}));

    // On a page's first column there is no column before: the mark stays.
    book = RunText(putong, {"」丙"});
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"﹂丙<-P>"}));
}

TEST(PunctuationLayoutTest, HeldBackTokensJoinTheNextToken) {
    // A line of marks only has no cell under NO: it is set in front of the next line.
    LayoutParams params = DefaultParams();
    const TypesetBook book = RunText(params, {"。，", "甲"});
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"︒︐甲<-P>"}));
}

}  // namespace
}  // namespace moshu::test
