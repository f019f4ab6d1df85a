/*
 * Turns a note's content into two-line markup. SplitNote picks the cut, and AppendNoteMarkup wraps
 * the right line in R and the left line in L inside ZW. NoteMarkup and ConvertNotes both append
 * through AppendNoteMarkup, ConvertNotes once for each "<E>"…"</E>" run that RewriteEnclosed
 * finds.
 */
#include "markup/notes.h"

#include <cstddef>

#include "markup/tags.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

void AppendNoteMarkup(std::u16string& out, std::u16string_view content) {
    const NoteLines lines = SplitNote(content);
    out.append(u"<ZW><R>");
    out.append(lines.right);
    out.append(u"<-R><L>");
    out.append(lines.left);
    out.append(u"<-L><-ZW>");
}

}  // namespace

NoteLines SplitNote(std::u16string_view content) {
    constexpr std::u16string_view kSplit = u"<$>";
    const std::size_t split = content.find(kSplit);
    if (split != npos) {
        return {std::u16string(content.substr(0, split)),
                std::u16string(content.substr(split + kSplit.size()))};
    }
    const std::size_t chars = CharCount(content);
    // Rounding up gives the right line the extra character of an odd count: five characters cut
    // after the third. The cut is taken in code units, so a surrogate pair is never split.
    const std::size_t cut = PrefixUnits(content, (chars + 1) / 2);
    return {std::u16string(content.substr(0, cut)), std::u16string(content.substr(cut))};
}

std::u16string NoteMarkup(std::u16string_view content) {
    std::u16string out;
    AppendNoteMarkup(out, content);
    return out;
}

std::u16string ConvertNotes(std::u16string_view text) {
    return RewriteEnclosed(
        text, u"<E>", u"</E>",
        [](std::u16string_view note, std::u16string& out) { AppendNoteMarkup(out, note); });
}

}  // namespace moshu
