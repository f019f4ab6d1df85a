// The cuts of a column text that the drawing works on, layer by layer: segments at the
// column's position marks, runs of big text and notes, pieces of plain, framed and circled
// text, and groups of one font, spacing and circle-dot set.
//
// Every cut goes left to right: the text before the first opening tag of its kind is a plain
// unit, the tag's argument runs to the next ">", the enclosed text to the first matching
// closing tag after it (to the end of the text when there is none), and the cutting goes on
// behind the closing tag. Empty units are dropped. An opening tag without its ">" ends the
// cutting: the rest of the text, from the end of the last unit, is one plain unit. Each cut
// is linear in the length of its text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace moshu {

// Layer 1: cut before every "<M=" when the text has one, else before every "<P="; the unit
// before the first mark is dropped when it is empty.
std::vector<std::u16string> SplitSegments(std::u16string_view columnText);

// Layer 2: big text (isNote false) and the insides of "<ZW>" … "<-ZW>" (isNote true).
struct NoteRun {
    bool isNote = false;
    std::u16string text;
    bool operator==(const NoteRun&) const = default;
};
std::vector<NoteRun> SplitNoteRuns(std::u16string_view text);

// The lines of a note run: "<R>" … "<-R>" and "<L>" … "<-L>" (a line without its closing tag
// runs to the end). A note with neither is a single line (twoLines false, all in `right`).
struct NoteRunLines {
    bool twoLines = false;
    std::u16string right;
    std::u16string left;
    bool operator==(const NoteRunLines&) const = default;
};
NoteRunLines SplitNoteLines(std::u16string_view noteText);

// Piece kinds.
inline constexpr int32_t PIECE_PLAIN = 32;
inline constexpr int32_t PIECE_CIRCLED = 16;  // "<YQ" … "<-YQ>"
// Special formats ("<TS" … "<-TS>" or "<+TS>") by their open ends:
inline constexpr int32_t PIECE_SPECIAL_WHOLE = 3;      // starts and ends in this column
inline constexpr int32_t PIECE_SPECIAL_ENDS = 2;       // continued from before, ends here
inline constexpr int32_t PIECE_SPECIAL_CONTINUES = 1;  // starts here, continues after
inline constexpr int32_t PIECE_SPECIAL_MIDDLE = 0;     // continued from before and after

// Layer 3: the first of "<TS" and "<YQ" decides each cut. A special format whose argument
// begins with "+" continues from before (the "+" is not part of the argument); it ends at the
// first "<-TS>" or "<+TS>", the latter continuing it after. A special format without either
// closing tag runs to the end of the text and ends there.
struct Piece {
    int32_t kind = PIECE_PLAIN;
    std::u16string text;
    std::u16string argument;
    bool operator==(const Piece&) const = default;
};
std::vector<Piece> SplitPieces(std::u16string_view text);

// Layer 4, for the text of a plain piece: font runs "<ZT" f ">" … "<-ZT>", within them
// spacing runs "<ZJ" d ">" … "<-ZJ>", within those circle-dot runs "<QD" m ">" … "<-QD>".
struct Group {
    std::u16string text;
    std::u16string font;  // the "<ZT" argument; empty: the current font
    int32_t size = 0;     // the pitch of a spacing run; 0: none
    std::u16string mark;  // the "<QD" argument; empty: none
    bool operator==(const Group&) const = default;
};

// The WORD_HEIGHT of the font a group is set in: `font` is the group's attached font mark,
// empty for the current font.
using WordHeightOf = std::function<int32_t(std::u16string_view font)>;

// A spacing run "c-n" gets size = the distance between its characters' origins, from the
// WORD_HEIGHT of its font: compressed text (n cells' room below c characters' natural length)
// the smaller pitch, spread text the wider step (SpacingStep, with the run's characters in
// this text counted, a picture character as one).
std::vector<Group> SplitGroups(std::u16string_view text, const WordHeightOf& wordHeightOf);
// The same with one WORD_HEIGHT for every font.
std::vector<Group> SplitGroups(std::u16string_view text, int32_t wordHeight);

}  // namespace moshu
