// Where the editor colours the markup of a line: the tags in one colour, the text of the
// double-line notes, head notes and side notes in another. Each line is scanned on its own
// (a note of the language never runs past its line), so an edit recolours one line only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace moshu {

enum class MarkupSpanKind : uint8_t {
    Tag,  // 【…】 holding a tag of the language
    NoteText,  // the text between 【ZW】 and 【-ZW】, 【MP…】 and 【-MP】, 【CP…】 and 【-CP】
};

struct MarkupSpan {
    int32_t start = 0;  // UTF-16 units from the start of the line
    int32_t length = 0;
    MarkupSpanKind kind = MarkupSpanKind::Tag;

    bool operator==(const MarkupSpan&) const = default;
};

// The spans of `line`, left to right, none overlapping. A 【 without a 】 later in the line,
// and a bracketed run that is not a tag, are plain text; a note never closed runs to the end
// of the line. Linear in the length of the line.
std::vector<MarkupSpan> ScanMarkupLine(std::u16string_view line);

}  // namespace moshu
