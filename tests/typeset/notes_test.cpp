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

}  // namespace
}  // namespace moshu::test
