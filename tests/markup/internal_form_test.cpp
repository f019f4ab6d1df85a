#include "markup/internal_form.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/utf.h"

namespace moshu {
namespace {

TEST(InternalForm, ToInternalForm) {
    struct Case {
        std::u16string token;
        std::u16string expected;
    };
    const Case cases[] = {
        // Fixed tags.
        {u"【ZW】注【|】文【-ZW】", u"<E>注<|>文</E>"},
        {u"【-TS】【+TS】【-YQ】【-QD】【-ZT】【-ZJ】【-HZ】",
         u"<-TS><+TS><-YQ><-QD><-ZT><-ZJ><-HZ>"},
        // Special formats and circled characters: default and continued arguments.
        {u"【TS】甲【-TS】", u"<TS0>甲<-TS>"},
        {u"【TS+】甲【+TS】", u"<TS+0>甲<+TS>"},
        {u"【TS2】", u"<TS2>"},
        {u"【TS+3】", u"<TS+3>"},
        {u"【YQ】甲【-YQ】", u"<YQ0>甲<-YQ>"},
        {u"【YQ+】", u"<YQ+>"},
        {u"【YQ5】", u"<YQ5>"},
        // Arguments copied as they are, empty ones included.
        {u"【ZT宋】甲【-ZT】【ZJ5】乙【-ZJ】【HZD1】丙【-HZ】",
         u"<ZT宋>甲<-ZT><ZJ5>乙<-ZJ><HZD1>丙<-HZ>"},
        {u"【QD】甲【-QD】【TZ0006-01】", u"<QD>甲<-QD><TZ0006-01>"},
        {u"【ZT】", u"<ZT>"},
        // Editorial marks disappear with their content and the text joins.
        {u"甲【XM隱藏】乙", u"甲乙"},
        {u"甲【EZ x】乙【EZ】丙", u"甲乙丙"},
        {u"【EZa【XMb】c】d", u"d"},  // XM goes first, leaving a complete EZ tag
        // Headings.
        {u"【BT-卷一】", u"<BT0-卷一>"},
        {u"【BT卷一】", u"<BT0-卷一>"},
        {u"【BT2-卷一】", u"<BT2-卷一>"},
        {u"【BT1-卷-一】", u"<BT1-卷-一>"},
        {u"【BT卷一<E>注</E>", u"<BT0-卷一><E>注</E>"},
        {u"【BT卷一【ZW】注【-ZW】", u"<BT0-卷一><E>注</E>"},
        {u"【BT卷一【HY】", u"<BT0-卷一>【HY】"},
        {u"【BT】甲", u"甲"},
        {u"【BT2-】甲", u"甲"},
        {u"【BT<E>注</E>", u"<E>注</E>"},
        {u"【BT卷一", u"【BT卷一"},
        // Unclosed tags stay text.
        {u"【TS1甲", u"【TS1甲"},
        {u"甲【ZW", u"甲【ZW"},
        {u"【ZT1甲【-ZT】", u"【ZT1甲<-ZT>"},
        {u"【XM甲", u"【XM甲"},
        {u"【TS1】甲【TS2", u"<TS1>甲【TS2"},
        // Commands and notes that leave the flow stay in display form.
        {u"【HY】【2SJ】【BX】甲", u"【HY】【2SJ】【BX】甲"},
        {u"【CP1】注【-CP】【MP】眉【-MP】", u"【CP1】注【-CP】【MP】眉【-MP】"},
        {u"", u""},
        {u"【", u"【"},
        {u"𠀀【ZW】𠀁【-ZW】", u"𠀀<E>𠀁</E>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.token));
        EXPECT_EQ(Utf16ToUtf8(ToInternalForm(c.token)), Utf16ToUtf8(c.expected));
    }
}

TEST(InternalForm, ExtractNotes) {
    struct Case {
        std::u16string token;
        NoteTag tag;
        int64_t firstIndex;
        std::u16string expected;
        std::vector<TakenNote> notes;
    };
    const Case cases[] = {
        {u"甲【CP1】側注【-CP】乙", NoteTag::kSideNote, 0, u"甲<CP0>乙", {{u"側注", u"1"}}},
        {u"【CP】a【-CP】【CP2】b【-CP】",
         NoteTag::kSideNote,
         3,
         u"<CP3><CP4>",
         {{u"a", u"0"}, {u"b", u"2"}}},
        {u"【MP】眉<E>注</E>【-MP】甲",
         NoteTag::kHeadNote,
         0,
         u"<MP0>甲",
         {{u"眉<E>注</E>", u"0"}}},
        {u"【CP1】【-CP】", NoteTag::kSideNote, 0, u"<CP0>", {{u"", u"1"}}},
        // Without the closing tag later in the token the opening stays.
        {u"甲【CP1】側注", NoteTag::kSideNote, 0, u"甲【CP1】側注", {}},
        {u"【CP1】a【-CP】【CP2】b", NoteTag::kSideNote, 0, u"<CP0>【CP2】b", {{u"a", u"1"}}},
        {u"【CP1 a【-CP", NoteTag::kSideNote, 0, u"【CP1 a【-CP", {}},
        {u"【CP1a【-CP】", NoteTag::kSideNote, 0, u"【CP1a【-CP】", {}},
        // Each call takes only its own kind.
        {u"【MP1】a【-MP】", NoteTag::kSideNote, 0, u"【MP1】a【-MP】", {}},
        {u"【CP1】a【-CP】", NoteTag::kHeadNote, 0, u"【CP1】a【-CP】", {}},
        {u"【MP1】a【-CP】", NoteTag::kHeadNote, 0, u"【MP1】a【-CP】", {}},
        // An absurd first index saturates instead of overflowing.
        {u"【CP】a【-CP】【CP】b【-CP】",
         NoteTag::kSideNote,
         INT64_MAX,
         u"<CP9223372036854775807><CP9223372036854775807>",
         {{u"a", u"0"}, {u"b", u"0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.token));
        std::vector<TakenNote> notes;
        EXPECT_EQ(Utf16ToUtf8(ExtractNotes(c.token, c.tag, c.firstIndex, notes)),
                  Utf16ToUtf8(c.expected));
        EXPECT_EQ(notes, c.notes);
    }
}

TEST(InternalForm, ExtractNotesAppendsToTheCallersList) {
    std::vector<TakenNote> notes = {{u"old", u"9"}};
    const std::u16string token = ExtractNotes(u"【MP】新【-MP】", NoteTag::kHeadNote, 1, notes);
    EXPECT_EQ(token, u"<MP1>");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], (TakenNote{u"新", u"0"}));
}

}  // namespace
}  // namespace moshu
