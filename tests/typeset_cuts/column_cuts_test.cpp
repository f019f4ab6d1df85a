#include "typeset/column_cuts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/utf.h"

namespace moshu {
namespace {

std::u16string Repeat(std::u16string_view piece, size_t times) {
    std::u16string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out.append(piece);
    return out;
}

TEST(ColumnCuts, Segments) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> segments;
    };
    const Case cases[] = {
        {u"", {}},
        {u"甲乙<-P>", {u"甲乙<-P>"}},
        {u"<P=2>甲<P=5>乙", {u"<P=2>甲", u"<P=5>乙"}},
        {u"甲<P=2>乙", {u"甲", u"<P=2>乙"}},
        // "<M=" takes precedence: "<P=" then stays inside its segment.
        {u"甲<M=100>乙<P=3>丙<M=END>", {u"甲", u"<M=100>乙<P=3>丙", u"<M=END>"}},
        {u"<M=END>", {u"<M=END>"}},
        {u"<P=1><P=2>", {u"<P=1>", u"<P=2>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(SplitSegments(c.text), c.segments);
    }
}

TEST(ColumnCuts, NoteRuns) {
    struct Case {
        std::u16string text;
        std::vector<NoteRun> runs;
    };
    const Case cases[] = {
        {u"甲乙", {{false, u"甲乙"}}},
        {u"<ZW><R>甲乙<-R><L>丙<-L><-ZW>丁", {{true, u"<R>甲乙<-R><L>丙<-L>"}, {false, u"丁"}}},
        {u"甲<ZW>乙<-ZW><ZW>丙<-ZW>", {{false, u"甲"}, {true, u"乙"}, {true, u"丙"}}},
        // A note left open runs to the end; an empty one is dropped.
        {u"甲<ZW><R>乙", {{false, u"甲"}, {true, u"<R>乙"}}},
        {u"<ZW><-ZW>甲", {{false, u"甲"}}},
        // A tag without ">" ends the cutting: the rest is one plain unit.
        {u"甲<ZW>乙<-ZW>丙<ZW丁", {{false, u"甲"}, {true, u"乙"}, {false, u"丙<ZW丁"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(SplitNoteRuns(c.text), c.runs);
    }

    EXPECT_EQ(SplitNoteLines(u"<R>甲乙<-R><L>丙<-L>"), (NoteRunLines{true, u"甲乙", u"丙"}));
    EXPECT_EQ(SplitNoteLines(u"甲乙"), (NoteRunLines{false, u"甲乙", u""}));
    EXPECT_EQ(SplitNoteLines(u"<R>甲"), (NoteRunLines{true, u"甲", u""}));
    EXPECT_EQ(SplitNoteLines(u"<L>丙<-L>"), (NoteRunLines{true, u"", u"丙"}));
}

TEST(ColumnCuts, Pieces) {
    struct Case {
        std::u16string text;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {u"甲乙", {{PIECE_PLAIN, u"甲乙", u""}}},
        {u"<TS2>甲<-TS>", {{PIECE_SPECIAL_WHOLE, u"甲", u"2"}}},
        {u"<TS+2>甲<-TS>", {{PIECE_SPECIAL_ENDS, u"甲", u"2"}}},
        {u"<TS2>甲<+TS>", {{PIECE_SPECIAL_CONTINUES, u"甲", u"2"}}},
        {u"<TS+2>甲<+TS>", {{PIECE_SPECIAL_MIDDLE, u"甲", u"2"}}},
        {u"甲<YQ1>乙<-YQ>丙<TS3>丁<-TS>",
         {{PIECE_PLAIN, u"甲", u""},
          {PIECE_CIRCLED, u"乙", u"1"},
          {PIECE_PLAIN, u"丙", u""},
          {PIECE_SPECIAL_WHOLE, u"丁", u"3"}}},
        // The first closing tag ends the run.
        {u"<TS1>甲<+TS>乙<-TS>",
         {{PIECE_SPECIAL_CONTINUES, u"甲", u"1"}, {PIECE_PLAIN, u"乙<-TS>", u""}}},
        {u"<TS1>甲<-YQ>乙<-TS>", {{PIECE_SPECIAL_WHOLE, u"甲<-YQ>乙", u"1"}}},
        // Left open: to the end of the text.
        {u"<TS1>甲", {{PIECE_SPECIAL_WHOLE, u"甲", u"1"}}},
        {u"<YQ>甲", {{PIECE_CIRCLED, u"甲", u""}}},
        {u"甲<YQ1乙", {{PIECE_PLAIN, u"甲<YQ1乙", u""}}},
        {u"甲<YQ1>乙<-YQ>丙<TS",
         {{PIECE_PLAIN, u"甲", u""}, {PIECE_CIRCLED, u"乙", u"1"}, {PIECE_PLAIN, u"丙<TS", u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(SplitPieces(c.text), c.pieces);
    }
}

TEST(ColumnCuts, Groups) {
    struct Case {
        std::u16string text;
        std::vector<Group> groups;
    };
    // With WORD_HEIGHT 1000 everywhere but for font "2" (2000): "2-4" spreads two characters
    // over four cells (step (4000 − 1000) / 1 + 1), "4-2" compresses four into two (500).
    const Case cases[] = {
        {u"甲乙", {{u"甲乙", u"", 0, u""}}},
        {u"甲<ZT1>乙<ZJ2-4>丙丁<-ZJ><-ZT>戊",
         {{u"甲", u"", 0, u""},
          {u"乙", u"1", 0, u""},
          {u"丙丁", u"1", 3001, u""},
          {u"戊", u"", 0, u""}}},
        {u"<ZJ4-2>甲乙丙丁<-ZJ>", {{u"甲乙丙丁", u"", 500, u""}}},
        {u"<ZT2><ZJ4-2>甲乙丙丁<-ZJ><-ZT>", {{u"甲乙丙丁", u"2", 1000, u""}}},
        // One character spread: the whole room.
        {u"<ZJ1-3>甲<-ZJ>", {{u"甲", u"", 3000, u""}}},
        // A picture character counts as one, other tags as none.
        {u"<ZJ2-4><TZ0001>丙<-ZJ>", {{u"<TZ0001>丙", u"", 3001, u""}}},
        {u"<ZJ2-4>𠀀<QD1>丙<-QD><-ZJ>", {{u"𠀀", u"", 3001, u""}, {u"丙", u"", 3001, u"1"}}},
        {u"<QD1>甲<-QD>乙<QD2>丙",
         {{u"甲", u"", 0, u"1"}, {u"乙", u"", 0, u""}, {u"丙", u"", 0, u"2"}}},
        // A column that ends inside a font or spacing run carries no closing tag.
        {u"<ZT1>甲乙", {{u"甲乙", u"1", 0, u""}}},
        {u"<ZT1><ZJ3-6>甲乙", {{u"甲乙", u"1", 3001, u""}}},
        {u"甲<ZT1乙", {{u"甲<ZT1乙", u"", 0, u""}}},
    };
    const WordHeightOf heights = [](std::u16string_view font) {
        return font == u"2" ? 2000 : 1000;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(SplitGroups(c.text, heights), c.groups);
    }
    EXPECT_EQ(SplitGroups(u"<ZJ4-2>甲乙丙丁<-ZJ>", 2000),
              (std::vector<Group>{{u"甲乙丙丁", u"", 1000, u""}}));
}

// A plain column yields one of each, with no attributes.
TEST(ColumnCuts, PlainColumnYieldsOneOfEach) {
    const std::u16string column = u"甲乙丙丁";
    const auto segments = SplitSegments(column);
    ASSERT_EQ(segments.size(), 1u);
    const auto runs = SplitNoteRuns(segments[0]);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].isNote);
    const auto pieces = SplitPieces(runs[0].text);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].kind, PIECE_PLAIN);
    EXPECT_EQ(SplitGroups(pieces[0].text, 1000), (std::vector<Group>{{column, u"", 0, u""}}));
}

// Megabytes of tags, open or closed: every cut makes one pass.
TEST(ColumnCuts, LinearOnHostileColumns) {
    constexpr size_t kTimes = 200000;
    EXPECT_EQ(SplitPieces(Repeat(u"<TS1>甲<-TS>", kTimes)).size(), kTimes);
    EXPECT_EQ(SplitPieces(u"<YQ1>" + Repeat(u"甲<TS", kTimes)).size(), 1u);
    EXPECT_EQ(SplitPieces(Repeat(u"<TS1>甲<YQ2>", kTimes)).size(), 1u);
    EXPECT_EQ(SplitPieces(Repeat(u"<YQ", kTimes)).size(), 1u);
    EXPECT_EQ(SplitNoteRuns(Repeat(u"<ZW>甲<-ZW>乙", kTimes)).size(), 2 * kTimes);
    EXPECT_EQ(SplitGroups(Repeat(u"<ZT1><ZJ2-3><QD1>甲<-QD><-ZJ><-ZT>", kTimes), 1000).size(),
              kTimes);
    EXPECT_EQ(SplitGroups(Repeat(u"<ZT", kTimes), 1000).size(), 1u);
    EXPECT_EQ(SplitGroups(u"<ZJ2-3>" + Repeat(u"<QD1>甲", kTimes), 1000).size(), 1u);
    EXPECT_EQ(SplitSegments(Repeat(u"<P=1>甲", kTimes)).size(), kTimes);
    EXPECT_EQ(SplitSegments(Repeat(u"<M=1>甲", kTimes)).size(), kTimes);
}

}  // namespace
}  // namespace moshu
