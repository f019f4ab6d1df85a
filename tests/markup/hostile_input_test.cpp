// Long lines of unclosed or repeated tags: every function makes one pass, so these end
// at once; a quadratic pass would not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "markup/banxin_text.h"
#include "markup/char_classes.h"
#include "markup/internal_form.h"
#include "markup/notes.h"
#include "markup/tags.h"
#include "markup/tokens.h"

namespace moshu {
namespace {

// Reserving the full size first lets the long test lines grow without repeated reallocation.
std::u16string Repeat(std::u16string_view piece, size_t times) {
    std::u16string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out.append(piece);
    return out;
}

// With a five-unit piece such as "【TS1", a line is a million code units long.
constexpr size_t kTimes = 200000;

TEST(HostileInput, UnclosedTagsStayText) {
    // Each piece opens a tag or a note that is never closed. So every function has to return the
    // line unchanged, the tokenizer has to see a single token, and no notes may be taken.
    for (std::u16string_view piece :
         {u"【TS1", u"【YQ", u"【XM", u"【ZT", u"【BG1", u"【FL", u"<E>", u"【CP1】", u"【MP】"}) {
        const std::u16string line = Repeat(piece, kTimes);
        EXPECT_EQ(ToInternalForm(line), line);
        EXPECT_EQ(SplitLineIntoTokens(line).size(), 1u);
        EXPECT_EQ(ConvertNotes(line), line);
        std::vector<TakenNote> notes;
        EXPECT_EQ(ExtractNotes(line, NoteTag::kSideNote, 0, notes), line);
        EXPECT_EQ(ExtractNotes(line, NoteTag::kHeadNote, 0, notes), line);
        EXPECT_TRUE(notes.empty());
    }
    // The "<a" runs never meet a ">", so StripTags keeps them and every unit counts as one cell.
    // BanXinText finds no "|", so it adds two empty fields and the default lower note.
    const std::u16string opens = Repeat(u"<a", kTimes);
    EXPECT_EQ(StripTags(opens), opens);
    EXPECT_EQ(CellCount(opens, 0), static_cast<int32_t>(opens.size()));
    EXPECT_EQ(ConvertForDrawing(opens, 1), opens);
    EXPECT_EQ(BanXinText(opens), opens + u"||<ZW><R>墨枢系統排版<-R><L><-L><-ZW>");
}

TEST(HostileInput, ManyTags) {
    // The expected token count is two per repeat plus one.
    const std::u16string line = Repeat(u"【TS】甲【H】【CP】注【-CP】【BT1-乙】", kTimes);
    EXPECT_EQ(SplitLineIntoTokens(line).size(), 2 * kTimes + 1);
    // Only 【TS】 (which gets default argument 0) and the heading are turned into internal form. 【H】
    // and the side-note pair stay in display form for ExtractNotes.
    const std::u16string internal = ToInternalForm(line);
    EXPECT_EQ(internal, Repeat(u"<TS0>甲【H】【CP】注【-CP】<BT1-乙>", kTimes));
    std::vector<TakenNote> notes;
    const std::u16string taken = ExtractNotes(internal, NoteTag::kSideNote, 0, notes);
    EXPECT_EQ(notes.size(), kTimes);
    // The <…> tags take no cell, and under mode 3 the brackets of 【H】 do take cells, so 甲, 【, H
    // and 】 give four cells per repeat.
    EXPECT_EQ(CellCount(taken, 3), static_cast<int32_t>(4 * kTimes));  // 甲【H】
    EXPECT_EQ(ConvertNotes(Repeat(u"<E>甲乙丙</E>", kTimes)),
              Repeat(u"<ZW><R>甲乙<-R><L>丙<-L><-ZW>", kTimes));
    // Mode 1 turns each comma into 、 and keeps every <QD1>. In mode 2 each 「 is dropped, and a
    // <QD1> right after a dropped mark goes with it, so only the first survives.
    EXPECT_EQ(ConvertForDrawing(Repeat(u"<QD1>，", kTimes), 1), Repeat(u"<QD1>、", kTimes));
    EXPECT_EQ(ConvertForDrawing(Repeat(u"<QD1>「", kTimes), 2), u"<QD1>");
}

}  // namespace
}  // namespace moshu
