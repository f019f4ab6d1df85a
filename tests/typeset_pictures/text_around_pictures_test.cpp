// Text flowing around pictures: columns under a picture start below it, columns above one
// end above it, a picture in the middle of a column cuts it into two parts, and columns a
// picture covers wholly are passed over.
#include <gtest/gtest.h>

#include "pictures_fixture.h"
#include "typeset/column_cuts.h"

namespace moshu::test {
namespace {

struct RunShape {
    int32_t firstColumn;
    int32_t top;
    int32_t length;
    std::vector<std::string> columns;
};

void ExpectRuns(const BoxContent& box, const std::vector<RunShape>& expected) {
    std::vector<const ColumnRun*> runs;
    for (const ColumnRun& r : box.runs)
        if (!r.columns.empty()) runs.push_back(&r);
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i]->firstColumn, expected[i].firstColumn);
        EXPECT_EQ(runs[i]->xOffset, expected[i].firstColumn * kPitch);
        EXPECT_EQ(runs[i]->top, expected[i].top);
        EXPECT_EQ(runs[i]->length, expected[i].length);
        std::vector<std::string> texts;
        for (const ColumnEntry& e : runs[i]->columns)
            texts.push_back(Utf16ToUtf8(e.text));
        EXPECT_EQ(texts, expected[i].columns);
    }
}

TEST(TextAroundPicturesTest, ColumnsMakeRoomForPictures) {
    const std::string a16 = Repeat("甲", 16);
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<RunShape> runs;
        int32_t wordHeight = kCell;  // pitch of the characters
    };
    const Case cases[] = {
        // Under a picture at the top the columns start below it.
        {"picture at the top",
         {"【TP2*5#d#a】" + Repeat("甲", 30)},
         {{0, 5 * kCell, 15 * kCell, {Repeat("甲", 15), Repeat("甲", 15) + "<-P>"}}}},
        // A picture at the foot leaves the part above it.
        {"picture at the foot",
         {"【TP1*4-0*16#d#a】" + Repeat("甲", 20)},
         {{0, 0, 16 * kCell, {a16}}, {1, 0, 20 * kCell, {"甲甲甲甲<-P>"}}}},
        // A picture in the middle: the column is filled above it, then below it; the part
        // below starts with its distance from the column's top.
        {"picture in the middle",
         {"【TP1*4-0*8#d#a】" + Repeat("甲", 40)},
         {{0,
           0,
           20 * kCell,
           {Repeat("甲", 8) + "<M=12000>" + Repeat("甲", 8), Repeat("甲", 20), "甲甲甲甲<-P>"}}}},
        // A paragraph that ends above the picture leaves the part below empty; the next
        // paragraph starts in a new column.
        {"paragraph ending above",
         {"【TP2*4-0*8#d#a】甲乙", "丙"},
         {{0, 0, 20 * kCell, {"甲乙<-P>", "丙<-P>"}}}},
        // Two pictures in one column make three parts.
        {"two pictures",
         {"【TP1*2-0*4#d#a】【TP1*2-0*10#d#b】" + Repeat("甲", 16)},
         {{0, 0, 20 * kCell, {"甲甲甲甲<M=6000>甲甲甲甲<M=12000>甲甲甲甲甲甲甲甲<-P>"}}}},
        // Columns a picture covers wholly are passed over.
        {"covered columns", {"【TP3#d#a】甲"}, {{3, 0, 20 * kCell, {"甲<-P>"}}}},
        // A part too short for a character stays empty, without a justification record; each
        // part is justified on its own.
        {"part too short",
         {"【TP1*2-0*1#d#a】" + Repeat("甲", 12)},
         {{0, 0, 20 * kCell, {"<M=3000>" + Repeat("甲", 11) + "<T=11,0,500>", "甲<-P>"}}},
         1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = RoundParams();
        params.styles[0].textBox.TEXT_FONT.WORD_HEIGHT = c.wordHeight;
        const TypesetBook book = RunText(params, c.lines);
        ExpectRuns(book.pages[0].textBox, c.runs);
    }
}

TEST(TextAroundPicturesTest, ClosingMarksBeforeACoveredColumnAreKept) {
    // More closing marks than may hang below the last column of a page whose next page
    // starts with a column the picture covers: the rest never goes into that column, where
    // it would be lost, but to the head of the next one.
    LayoutParams params = RoundParams();
    params.styles[0].punctuation.BIAODIAN_TYPE = BIAODIAN_PUTONG;
    std::vector<std::string> lines(9, "丙");
    lines.push_back("【TP1-0*0#d#a】" + Repeat("甲", 20) + Repeat("」", 12) + "乙");
    const TypesetBook book = RunText(params, lines);
    EXPECT_EQ(CountChars(book, u'甲'), 20u);
    EXPECT_EQ(CountChars(book, u'﹂'), 12u);
    EXPECT_EQ(CountChars(book, u'乙'), 1u);
    EXPECT_EQ(Columns(book.pages[1].textBox), (std::vector<std::string>{"﹂﹂﹂﹂乙<-P>"}));
}

TEST(TextAroundPicturesTest, PartsAreSegmentsOfTheDrawing) {
    LayoutParams params = RoundParams();
    const TypesetBook book = RunText(params, {"【TP1*4-0*8#d#a】【ZT1】" + Repeat("甲", 20)});
    const std::u16string& text = book.pages[0].textBox.runs[0].columns[0].text;
    const std::vector<std::u16string> segments = SplitSegments(text);
    ASSERT_EQ(segments.size(), 2u);
    // Each part opens the font tag it needs: the drawing reads the parts one by one.
    EXPECT_EQ(Utf16ToUtf8(segments[0]), "<ZT1>" + Repeat("甲", 8));
    EXPECT_EQ(Utf16ToUtf8(segments[1]), "<M=12000><ZT1>" + Repeat("甲", 8));
}

TEST(TextAroundPicturesTest, NotesAndSpecialRunsAroundAPicture) {
    // A note and a special-format run crossing the picture are continued below it; nothing
    // is lost and the filling ends.
    LayoutParams params = RoundParams();
    const TypesetBook book = RunText(params, {"【TP1*4-0*8#d#a】甲【ZW】" + Repeat("注", 40) +
                                              "【-ZW】【TS1】" + Repeat("特", 20) + "【-TS】"});
    EXPECT_EQ(CountChars(book, u'注'), 40u);
    EXPECT_EQ(CountChars(book, u'特'), 20u);
    const std::string first = Utf16ToUtf8(book.pages[0].textBox.runs[0].columns[0].text);
    EXPECT_NE(first.find("<M=12000><ZW>"), std::string::npos) << first;
}

TEST(TextAroundPicturesTest, SideNotesStartLevelWithTheirAnchorBelowAPicture) {
    LayoutParams params = RoundParams();
    const TypesetBook book = RunText(params, {"【TP1*5#d#a】甲乙【CP】批【-CP】丙"});
    const BoxContent& box = book.pages[0].textBox;
    ASSERT_EQ(box.sideRuns.size(), 1u);
    // The anchor follows 乙, the second character of a column that starts at cell 5.
    EXPECT_EQ(box.sideRuns[0].top, 7 * kCell);
}

}  // namespace
}  // namespace moshu::test
