#include "textpane/find_replace.h"

#include <algorithm>
#include <limits>

namespace moshu {
namespace {

// Letter case folding for the search: ASCII, Latin-1, Greek, Cyrillic and the full-width
// Latin letters; every other unit compares as itself.
char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

bool MatchesAt(std::u16string_view text, std::u16string_view what, size_t at) {
    for (size_t k = 0; k < what.size(); ++k)
        if (Fold(text[at + k]) != Fold(what[k])) return false;
    return true;
}

}  // namespace

int64_t FindInText(std::u16string_view text, std::u16string_view what, int64_t from, bool down) {
    if (what.empty() || what.size() > text.size()) return -1;
    const int64_t lastStart = static_cast<int64_t>(text.size() - what.size());
    const int64_t n = static_cast<int64_t>(what.size());
    if (down) {
        for (int64_t at = std::max<int64_t>(from, 0); at <= lastStart; ++at)
            if (MatchesAt(text, what, static_cast<size_t>(at))) return at;
    } else {
        for (int64_t at = std::min(from - n, lastStart); at >= 0; --at)
            if (MatchesAt(text, what, static_cast<size_t>(at))) return at;
    }
    return -1;
}

bool FindNext(TextEditorPort& editor, std::u16string_view what, bool down) {
    const TextRange sel = editor.Selection();
    const std::u16string text = editor.Text();
    const int64_t at = FindInText(text, what, down ? sel.end : sel.start, down);
    if (at < 0) return false;
    const TextRange match{at, at + static_cast<int64_t>(what.size())};
    editor.SetSelection(match);
    editor.ScrollToPosition(match.start);
    return true;
}

bool ReplaceNext(TextEditorPort& editor, std::u16string_view what, std::u16string_view with,
                 bool down) {
    if (what.empty()) return false;
    const TextRange sel = editor.Selection();
    const std::u16string text = editor.Text();
    const bool selectionIsWhat =
        sel.end - sel.start == static_cast<int64_t>(what.size()) &&
        std::u16string_view(text).substr(static_cast<size_t>(sel.start), what.size()) == what;
    if (!selectionIsWhat && !FindNext(editor, what, down)) return false;
    editor.Replace(editor.Selection(), with);
    FindNext(editor, what, down);
    return true;
}

ReplaceAllResult ReplaceAllInText(std::u16string_view text, std::u16string_view what,
                                  std::u16string_view with) {
    ReplaceAllResult result;
    if (what.empty()) return result;
    constexpr int64_t kMaxUnits = std::numeric_limits<int32_t>::max();
    int64_t size = 0;
    size_t from = 0;
    for (size_t at; (at = text.find(what, from)) != std::u16string_view::npos;
         from = at + what.size()) {
        ++result.count;
        size += static_cast<int64_t>(at - from + with.size());
        if (size > kMaxUnits) return {};
    }
    size += static_cast<int64_t>(text.size() - from);
    if (size > kMaxUnits) return {};
    result.text.reserve(static_cast<size_t>(size));
    from = 0;
    for (size_t at; (at = text.find(what, from)) != std::u16string_view::npos;
         from = at + what.size()) {
        result.text.append(text.substr(from, at - from));
        result.text.append(with);
    }
    result.text.append(text.substr(from));
    result.ok = true;
    return result;
}

int64_t ReplaceAll(TextEditorPort& editor, std::u16string_view what, std::u16string_view with) {
    const TextRange sel = editor.Selection();
    const int64_t firstLine = editor.FirstVisibleLine();
    ReplaceAllResult result = ReplaceAllInText(editor.Text(), what, with);
    if (!result.ok || result.count == 0) return 0;
    editor.Replace({0, editor.Length()}, result.text);
    editor.SetFirstVisibleLine(firstLine);
    editor.SetSelection(sel);
    return result.count;
}

}  // namespace moshu
