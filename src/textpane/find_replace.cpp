#include "textpane/find_replace.h"

#include <algorithm>
#include <limits>
#include <vector>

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

// A search for one pattern in one pass over the text (Knuth–Morris–Pratt), so that no text
// and pattern, however repetitive, cost more than their lengths together.
class Matcher {
  public:
    Matcher(std::u16string_view what, bool foldCase) : foldCase_(foldCase) {
        what_.reserve(what.size());
        for (char16_t c : what)
            what_ += Unit(c);
        fail_.assign(what_.size() + 1, 0);
        size_t k = 0;
        for (size_t i = 1; i < what_.size(); ++i) {
            while (k > 0 && what_[i] != what_[k])
                k = fail_[k];
            if (what_[i] == what_[k]) ++k;
            fail_[i + 1] = k;
        }
    }

    // Calls found(start) for each match in text[from, to), left to right; after a match the
    // search continues behind it, or inside it when `overlapping`. Stops when found returns
    // false.
    template <typename Found>
    void Scan(std::u16string_view text, size_t from, size_t to, bool overlapping,
              Found found) const {
        size_t k = 0;
        for (size_t i = from; i < to; ++i) {
            const char16_t c = Unit(text[i]);
            while (k > 0 && c != what_[k])
                k = fail_[k];
            if (c == what_[k]) ++k;
            if (k == what_.size()) {
                if (!found(i + 1 - k)) return;
                k = overlapping ? fail_[k] : 0;
            }
        }
    }

  private:
    char16_t Unit(char16_t c) const { return foldCase_ ? Fold(c) : c; }

    bool foldCase_;
    std::u16string what_;
    std::vector<size_t> fail_;
};

}  // namespace

int64_t FindInText(std::u16string_view text, std::u16string_view what, int64_t from, bool down) {
    if (what.empty() || what.size() > text.size()) return -1;
    const int64_t n = static_cast<int64_t>(text.size());
    const Matcher matcher(what, true);
    int64_t result = -1;
    if (down) {
        if (from >= n) return -1;
        matcher.Scan(text, static_cast<size_t>(std::max<int64_t>(from, 0)), text.size(), false,
                     [&](size_t at) {
                         result = static_cast<int64_t>(at);
                         return false;
                     });
    } else {
        // The last match that ends at or before `from`, overlapping ones included.
        const size_t to = static_cast<size_t>(std::clamp<int64_t>(from, 0, n));
        matcher.Scan(text, 0, to, true, [&](size_t at) {
            result = static_cast<int64_t>(at);
            return true;
        });
    }
    return result;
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
    if (what.empty()) return {};
    const Matcher matcher(what, false);
    // Counted first, so that a result too long is refused before anything is allocated.
    int64_t count = 0;
    matcher.Scan(text, 0, text.size(), false, [&](size_t) {
        ++count;
        return true;
    });
    constexpr int64_t kMaxUnits = std::numeric_limits<int32_t>::max();
    const int64_t growth = static_cast<int64_t>(with.size()) - static_cast<int64_t>(what.size());
    const int64_t size = static_cast<int64_t>(text.size()) + count * growth;
    if (size > kMaxUnits) return {};
    ReplaceAllResult result;
    result.count = count;
    result.text.reserve(static_cast<size_t>(size));
    size_t from = 0;
    matcher.Scan(text, 0, text.size(), false, [&](size_t at) {
        result.text.append(text.substr(from, at - from));
        result.text.append(with);
        from = at + what.size();
        return true;
    });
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
