// The open text in memory (its line array) and the matching of typeset column text back
// against it, which the page index is built from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moshu {

// The program-wide text data: the lines of the preprocessed text in display form, without
// line terminators. The application holds one instance; every typesetting run reads it and
// the text pane writes edits back into it.
class VData {
  public:
    std::vector<std::u16string> s_txtArray;

    // Reads the text of the document at `path`: its path without extension followed by
    // ".txt". On failure shows "打开预处理文本文件出错！" and leaves the lines as they were.
    bool LoadText(const std::u16string& path);

    // The lines joined with one U+000A between consecutive lines.
    std::u16string FullText() const;
    // FullText with every character in its vertical presentation form: the text the page
    // index matches against. Positions are the same as in FullText.
    std::u16string VerticalFullText() const;
};

// The lines joined with one U+000A between consecutive lines (none after the last).
std::u16string JoinLines(const std::vector<std::u16string>& lines);

// Stands for a picture character ("<TZ…>" in column text, "【TZ…】" in the text) on both
// sides of the matching.
inline constexpr char16_t kPictureCharPlaceholder = 0xFFFC;

// The characters of a column text as they appear in the text, for finding the column in it:
// trimmed; every recognised internal tag dropped, a picture character made one
// kPictureCharPlaceholder; an unrecognised "<" kept as a character; U+0020 and U+3000
// removed. Linear in the length of the column text.
std::u16string PlainColumnText(std::u16string_view columnText);

// The position in `vertical` of the last unit of the first occurrence of `target` at or after
// `start`, comparing only the main-text characters of `vertical`: recognised tags
// (︻…︼) are skipped, head notes and side notes (︻MP…︼ … ︻-MP︼, ︻CP…︼ … ︻-CP︼)
// with their text, a ban-xin command (︻BX︼) to the end of its line, and U+000A, U+000D,
// U+0020, U+3000; a picture character ︻TZ…︼ compares as one kPictureCharPlaceholder,
// found at its ︼. A negative `start` counts as 0. −1 when there is none, when `target` is
// empty or longer than `vertical`, or when `start` lies past the end.
//
// The result is the leftmost occurrence in the sequence of compared characters, the same
// as restarting one position after each failed partial match, but found in one pass over
// `vertical` plus one over `target` (O(n + m)), so a long target costs no more than it is
// long (the page index passes tails of a few characters).
int64_t FindPlain(int64_t start, std::u16string_view vertical, std::u16string_view target);

// The characters FindPlain compares when it scans `vertical` from its beginning, each with
// its position (for a picture character, the position of its ︼). Empty for a text of more
// than INT32_MAX units.
struct PlainStream {
    std::u16string units;
    std::vector<int32_t> positions;
};
PlainStream BuildPlainStream(std::u16string_view vertical);

// Where a page whose last character is at `pos` really ends: from pos + 1, closing tags
// (︻-…︼, at most 64 units between the brackets), U+000D and U+000A are passed over; returns the
// position before the first other unit, or the last position of `vertical` when none follows.
int64_t ExtendEnd(int64_t pos, std::u16string_view vertical);

}  // namespace moshu
