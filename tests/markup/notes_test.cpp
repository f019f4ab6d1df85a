/*
 * Tests how a note's content is split into a right and a left line, how each closed internal note
 * <E>…</E> is rewritten into <ZW><R>…<-R><L>…<-L><-ZW> markup, and how the ban-xin text is
 * assembled from its "|"-separated fields. Each test walks a table of input and expected output,
 * and compares the results as UTF-8 so that a failure prints readable characters.
 */
#include "markup/notes.h"

#include <string>

#include <gtest/gtest.h>

#include "files/utf.h"
#include "markup/banxin_text.h"

namespace moshu {
namespace {

TEST(Notes, SplitNote) {
    struct Case {
        std::u16string content;
        std::u16string right;
        std::u16string left;
    };
    // Without a <$> mark the right line gets the larger half, counted in characters: five give
    // three and two, four give two and two, one gives one and none. With marks, the first <$>
    // decides the split and any later ones stay in the left line.
    const Case cases[] = {
        {u"甲乙丙丁戊", u"甲乙丙", u"丁戊"},
        {u"甲乙丙丁", u"甲乙", u"丙丁"},
        {u"甲", u"甲", u""},
        {u"", u"", u""},
        {u"甲乙<$>丙", u"甲乙", u"丙"},
        {u"<$>丙", u"", u"丙"},
        {u"甲<$>乙<$>丙", u"甲", u"乙<$>丙"},
        // A surrogate pair is one character and is never cut.
        {u"𠀀𠀁𠀂", u"𠀀𠀁", u"𠀂"},
        {u"甲𠀀乙𠀁", u"甲𠀀", u"乙𠀁"},
        {u"𠀀甲", u"𠀀", u"甲"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.content));
        EXPECT_EQ(SplitNote(c.content), (NoteLines{c.right, c.left}));
    }
    // NoteMarkup wraps the two halves of SplitNote: for "甲乙丙" the right line is 甲乙 and the left
    // line is 丙.
    EXPECT_EQ(NoteMarkup(u"甲乙丙"), u"<ZW><R>甲乙<-R><L>丙<-L><-ZW>");
}

TEST(Notes, ConvertNotes) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    // An <E> pairs with the next </E> after it. An unclosed <E> stays as text, and so does a stray
    // </E> that comes before any opening.
    const Case cases[] = {
        {u"", u""},
        {u"甲乙", u"甲乙"},
        {u"前<E>甲乙丙</E>中<E>丁<$>戊</E>後",
         u"前<ZW><R>甲乙<-R><L>丙<-L><-ZW>中<ZW><R>丁<-R><L>戊<-L><-ZW>後"},
        {u"<E></E>", u"<ZW><R><-R><L><-L><-ZW>"},
        {u"甲<E>乙", u"甲<E>乙"},  // an unclosed note stays text
        {u"<E>甲</E><E>乙", u"<ZW><R>甲<-R><L><-L><-ZW><E>乙"},
        {u"</E><E>甲乙</E>", u"</E><ZW><R>甲<-R><L>乙<-L><-ZW>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(Utf16ToUtf8(ConvertNotes(c.text)), Utf16ToUtf8(c.expected));
    }
}

TEST(Notes, BanXinText) {
    const std::u16string kDefaultLower = u"<ZW><R>墨枢系統排版<-R><L><-L><-ZW>";
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    // Fewer than three fields are padded with empty ones, and a missing or empty third field gets
    // the default lower note. Four fields are left as they are. Brackets, title marks and commas
    // take their vertical forms, and a <|> inside a note becomes that note's split point.
    const Case cases[] = {
        {u"卷一|第一章|本局", u"卷一|第一章|本局"},
        {u"卷一", u"卷一||" + kDefaultLower},
        {u"卷一|序", u"卷一|序|" + kDefaultLower},
        {u"上|中|", u"上|中|" + kDefaultLower},
        {u"", u"||" + kDefaultLower},
        {u"上|中|下|尾", u"上|中|下|尾"},
        {u"<E>甲乙<|>丙</E>|中|下", u"<ZW><R>甲乙<-R><L>丙<-L><-ZW>|中|下"},
        {u"<E>甲乙丙</E>||下", u"<ZW><R>甲乙<-R><L>丙<-L><-ZW>||下"},
        {u"《論語》，卷一|（中）|【下】", u"︽論語︾︐卷一|︵中︶|︻下︼"},
        {u"上|中|<E>𠀀𠀁𠀂</E>", u"上|中|<ZW><R>𠀀𠀁<-R><L>𠀂<-L><-ZW>"},
        {u"<|>|中|下", u"<$>|中|下"},  // outside a note the split mark stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(Utf16ToUtf8(BanXinText(c.text)), Utf16ToUtf8(c.expected));
    }
}

}  // namespace
}  // namespace moshu
