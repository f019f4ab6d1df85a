// Splitting a small note ("<E>" … "</E>") into its right and left line where the engine
// does not set it itself (ban-xin text).
#pragma once

#include <string>
#include <string_view>

namespace moshu {

struct NoteLines {
    std::u16string right;
    std::u16string left;
    bool operator==(const NoteLines&) const = default;
};

// The two lines of a note's content: split at the first "<$>" when there is one, else
// halved by characters (a surrogate pair is one), the right line taking the extra
// character of an odd count.
NoteLines SplitNote(std::u16string_view content);

// "<ZW><R>" right "<-R><L>" left "<-L><-ZW>" for a note's content.
std::u16string NoteMarkup(std::u16string_view content);

// Replaces every "<E>" content "</E>" of `text`, left to right, by its NoteMarkup. An
// "<E>" without a later "</E>" and everything after it stay as they are.
std::u16string ConvertNotes(std::u16string_view text);

}  // namespace moshu
