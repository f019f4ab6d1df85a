#include "textpane/markup_colours.h"

#include <algorithm>
#include <cstdint>

#include "markup/tags.h"

namespace moshu {
namespace {

constexpr char16_t kOpen = u'【';
constexpr char16_t kClose = u'】';

// The note a tag opens or closes: 1 double-line note, 2 head note, 3 side note; 0 none.
int NoteOpened(std::u16string_view name) {
    if (name == u"ZW") return 1;
    if (name.starts_with(u"MP")) return 2;
    if (name.starts_with(u"CP")) return 3;
    return 0;
}

int NoteClosed(std::u16string_view name) {
    if (name == u"-ZW") return 1;
    if (name == u"-MP") return 2;
    if (name == u"-CP") return 3;
    return 0;
}

}  // namespace

std::vector<MarkupSpan> ScanMarkupLine(std::u16string_view line) {
    std::vector<MarkupSpan> spans;
    const auto size = static_cast<int32_t>(std::min<size_t>(line.size(), INT32_MAX));
    int note = 0;          // the note open, 0 for none
    int32_t noteFrom = 0;  // where its text began
    auto closeNoteText = [&](int32_t end) {
        if (end > noteFrom) spans.push_back({noteFrom, end - noteFrom, MarkupSpanKind::NoteText});
    };
    int32_t i = 0;
    while (i < size) {
        if (line[i] != kOpen) {
            ++i;
            continue;
        }
        // The next 】 or 【, whichever comes first: a 【 inside a run starts a new run.
        int32_t j = i + 1;
        while (j < size && line[j] != kClose && line[j] != kOpen)
            ++j;
        if (j >= size) break;  // no closing bracket in the rest of the line
        if (line[j] == kOpen) {
            i = j;
            continue;
        }
        const std::u16string_view name = line.substr(i + 1, j - i - 1);
        if (!IsTagName(name)) {
            i = j + 1;
            continue;
        }
        if (note != 0 && NoteClosed(name) == note) {
            closeNoteText(i);
            note = 0;
        } else if (note != 0) {
            closeNoteText(i);  // a tag inside a note: the note's text goes on after it
        }
        spans.push_back({i, j - i + 1, MarkupSpanKind::Tag});
        if (note == 0 && NoteClosed(name) == 0) {
            note = NoteOpened(name);
        }
        noteFrom = j + 1;
        i = j + 1;
    }
    if (note != 0) closeNoteText(size);
    return spans;
}

}  // namespace moshu
