// Double-line and single-line notes.
#include <gtest/gtest.h>

#include "typeset_fixture.h"

namespace moshu::test {
namespace {

TEST(NotesTest, LinesOfANoteThatFits) {
    struct Case {
        const char* name;
        const char* line;
        const char* column;
    };
    const Case cases[] = {
        {"five", "甲【ZW】一二三四五【-ZW】乙", "甲<ZW><R>一二三<-R><L>四五<-L><-ZW>乙<-P>"},
        {"four", "【ZW】一二三四【-ZW】", "<ZW><R>一二<-R><L>三四<-L><-ZW><-P>"},
        // A tie goes to the right line.
        {"three", "【ZW】一二三【-ZW】", "<ZW><R>一二<-R><L>三<-L><-ZW><-P>"},
        {"one", "【ZW】一【-ZW】", "<ZW><R>一<-R><L><-L><-ZW><-P>"},
        {"explicit", "【ZW】甲乙【|】丙【-ZW】", "<ZW><R>甲乙<-R><L>丙<-L><-ZW><-P>"},
        {"explicit long left", "【ZW】甲【|】丙丁戊【-ZW】", "<ZW><R>甲<-R><L>丙丁戊<-L><-ZW><-P>"},
        {"empty right", "【ZW】【|】丙【-ZW】", "<ZW><L>丙<-L><-ZW><-P>"},
        // Punctuation takes no length under NO and does not weigh in the balance.
        {"marks", "【ZW】一，二。三【-ZW】", "<ZW><R>一︐二︒<-R><L>三<-L><-ZW><-P>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = DefaultParams();
        const TypesetBook book = RunText(params, {c.line});
        EXPECT_EQ(AllColumns(book), (std::vector<std::string>{c.column}));
    }
}

TEST(NotesTest, NoteAcrossColumns) {
    LayoutParams params = DefaultParams();
    // One cell is left when the note starts: both lines take one character, the rest of the
    // note continues at the top of the next column, right line first.
    TypesetBook book = RunText(params, {Repeat("永", 20) + "【ZW】一二三四五六【-ZW】甲"});
    EXPECT_EQ(AllColumns(book),
              (std::vector<std::string>{Repeat("永", 20) + "<ZW><R>一<-R><L>二<-L><-ZW>",
                                        "<ZW><R>三四<-R><L>五六<-L><-ZW>甲<-P>"}));

    // A note longer than twice the column: the first piece fills both lines.
    book = RunText(params, {"【ZW】" + Repeat("注", 45) + "【-ZW】"});
    EXPECT_EQ(AllColumns(book),
              (std::vector<std::string>{
                  "<ZW><R>" + Repeat("注", 21) + "<-R><L>" + Repeat("注", 21) + "<-L><-ZW>",
                  "<ZW><R>" + Repeat("注", 2) + "<-R><L>注<-L><-ZW><-P>"}));

    // Leftover length gives the column a record with the note rows.
    LayoutParams odd = DefaultParams();
    odd.styles[0].textBox.ZHU_FONT.WORD_HEIGHT = 3000;
    book = RunText(odd, {"【ZW】" + Repeat("注", 44) + "【-ZW】"});
    EXPECT_EQ(AllColumns(book)[0], "<ZW><R>" + Repeat("注", 21) + "<-R><L>" + Repeat("注", 21) +
                                       "<-L><-ZW><T=0,21,1596>");
}

TEST(NotesTest, SingleLineNotes) {
    LayoutParams params = DefaultParams();
    params.styles[0].textBox.ZHU_FONT.DOUBLE_LINE = false;
    // The note's four characters take four rows of the column: 1 + 4 + 16 = 21 cells.
    const TypesetBook book =
        RunText(params, {"甲【ZW】一二三【|】四【-ZW】" + Repeat("永", 17) + "乙"});
    EXPECT_EQ(AllColumns(book),
              (std::vector<std::string>{"甲<ZW>一二三四<-ZW>" + Repeat("永", 16), "永乙<-P>"}));
}

TEST(NotesTest, NoteContinuesIntoTheNextToken) {
    LayoutParams params = DefaultParams();
    const TypesetBook book = RunText(params, {"甲【ZW】一二", "三四【-ZW】乙"});
    EXPECT_EQ(AllColumns(book), (std::vector<std::string>{"甲<ZW><R>一<-R><L>二<-L><-ZW><-P>",
                                                          "<ZW><R>三<-R><L>四<-L><-ZW>乙<-P>"}));
}

TEST(NotesTest, ClosingMarkInANoteHangs) {
    LayoutParams params = DefaultParams(BOOK_XIAN_ZHUANG, BIAODIAN_PUTONG);
    const TypesetBook book = RunText(params, {Repeat("永", 20) + "【ZW】一二，三四【-ZW】"});
    EXPECT_EQ(AllColumns(book)[0], Repeat("永", 20) + "<ZW><R>一<-R><L>二︐<-L><-ZW>");
}

// A font run or a special-format run that encloses a note goes on through the note and after
// it; the note takes the attached note font of the run's mark. What a note opens ends with it.
TEST(NotesTest, RunsThatEncloseANote) {
    struct Case {
        const char* name;
        const char* line;
        const char* column;
    };
    const Case cases[] = {
        {"font", "【ZT2】甲【ZW】注【-ZW】乙【-ZT】",
         "<ZT2>甲<-ZT><ZW><R><ZT2>注<-ZT><-R><L><-L><-ZW><ZT2>乙<-ZT><-P>"},
        {"special format", "【TS3】甲【ZW】注文【-ZW】乙丙【-TS】",
         "<TS3>甲<+TS><ZW><R><TS+3>注<+TS><-R><L><TS+3>文<+TS><-L><-ZW><TS+3>乙丙<-TS><-P>"},
        {"format ends in the note", "【TS3】甲【ZW】注【-ZW】【-TS】乙",
         "<TS3>甲<+TS><ZW><R><TS+3>注<-TS><-R><L><-L><-ZW>乙<-P>"},
        {"both", "【TS3】【ZT2】甲【ZW】注【-ZW】乙【-ZT】【-TS】",
         "<TS3><ZT2>甲<-ZT><+TS><ZW><R><TS+3><ZT2>注<-ZT><+TS><-R><L><-L><-ZW>"
         "<TS+3><ZT2>乙<-ZT><-TS><-P>"},
        // The left line of an explicitly split note reads on from the right line.
        {"explicit split", "【ZW】【ZT2】甲【|】乙【-ZT】【-ZW】丙",
         "<ZW><R><ZT2>甲<-ZT><-R><L><ZT2>乙<-ZT><-L><-ZW>丙<-P>"},
        {"opened in the note", "【ZW】一【ZT2】二【-ZW】三",
         "<ZW><R>一<-R><L><ZT2>二<-ZT><-L><-ZW>三<-P>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = DefaultParams();
        const TypesetBook book = RunText(params, {c.line});
        EXPECT_EQ(AllColumns(book), (std::vector<std::string>{c.column}));
    }

    // The note's characters are measured in the attached note font of the mark.
    LayoutParams params = DefaultParams();
    TFontPara noteFont = params.styles[0].textBox.ZHU_FONT;
    noteFont.MARK_STRING.assign(1, u'2');
    noteFont.WORD_HEIGHT = 3076 * 5;
    params.attached->ATTATCH_ZHU_FONT_ARRAY.push_back(noteFont);
    // 21 cells: 甲, then the five-cell note character, then 15 more fill the column.
    const TypesetBook book =
        RunText(params, {"【ZT2】甲【ZW】注【-ZW】" + Repeat("永", 16) + "【-ZT】"});
    EXPECT_EQ(AllColumns(book)[0],
              "<ZT2>甲<-ZT><ZW><R><ZT2>注<-ZT><-R><L><-L><-ZW><ZT2>" + Repeat("永", 15));
}

}  // namespace
}  // namespace moshu::test
