// The 白文 edition of a text: the same lines with their double-line notes, head notes and
// side notes left out, as if they had never been written, so that a typesetting run of the
// result gives the plain book (its columns, pages and contents follow the shorter text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace moshu {

struct PlainTextResult {
    std::vector<std::u16string> lines;
    // Line (from 0) of a note that is never closed, -1 when every note is closed. Such a
    // note, as in the typeset book, runs on to the end of the text, which is left out with it.
    int32_t unclosedNoteLine = -1;
};

// Removes, reading the text as the typesetting run does:
//   - side notes 【CP…】…【-CP】 and then head notes 【MP…】…【-MP】, each from its opening tag
//     to the first closing tag after it within the same token; one without its closing tag
//     stays, as the run sets it as text;
//   - double-line notes, written 【ZW】 or "<E>" and closed by the first following 【-ZW】
//     or "</E>" (the two forms mix); a note goes on across tokens and lines until it is
//     closed, and a stray closing tag stays.
// The commands at the head of a token stay (the run executes them inside a note too), and
// the ban-xin text of a 【BX】 among them, which is not part of the flow, stays as it is. A
// line that the removal leaves empty is dropped (a paragraph of commentary leaves no empty
// column); an empty line of the text stays.
PlainTextResult PlainText(const std::vector<std::u16string>& lines);

}  // namespace moshu
