// Internal to the parameter-file reader: the state one read carries through the sections
// (file version, display mode, the budget of entries) and the linear walk over numbered
// lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace moshu {

// A file may create at most this many entries in one read: styles, cover styles and the
// entries of every list at every level (fallback and picture-character fonts, attached
// fonts, rich-edit fonts, special formats, circle sets, circle-dot sets and their characters,
// side-note fonts, and the lists of old styles before they are merged). A style holds a
// dozen fonts and boxes and costs kPraStyleCost entries. A file beyond the budget is refused,
// so a hostile file can neither exhaust memory nor keep the reader busy for long.
inline constexpr int64_t kMaxPraEntries = 200000;
inline constexpr int64_t kPraStyleCost = 20;

// Merging the lists of old styles looks every entry's mark up in the shared list, so its
// cost grows with the product of the two lists. A read may spend at most this many units of
// that work (one unit per entry compared and per mark character); beyond it the file is
// refused. Real files merge a few dozen entries.
inline constexpr int64_t kMaxPraMergeWork = 100000000;

// Files larger than this (and logical texts longer than this many code units) are refused:
// real parameter files are a few hundred kilobytes at most.
inline constexpr uint64_t kMaxPraFileBytes = 32u * 1024u * 1024u;

class PraReadContext {
  public:
    PraReadContext(int32_t version, bool doublePage) : version_(version), doublePage_(doublePage) {}

    int32_t version() const { return version_; }
    bool doublePage() const { return doublePage_; }

    // Charges `cost` entries; false (and exhausted from then on) when the budget is spent.
    bool Take(int64_t cost) {
        if (exhausted_ || cost > remaining_) {
            exhausted_ = true;
            return false;
        }
        remaining_ -= cost;
        return true;
    }
    bool exhausted() const { return exhausted_; }

    // Charges merge work (see kMaxPraMergeWork); false (and exhausted) beyond the limit.
    bool TakeMergeWork(int64_t units) {
        if (exhausted_ || units > mergeWorkRemaining_) {
            exhausted_ = true;
            return false;
        }
        mergeWorkRemaining_ -= units;
        return true;
    }

  private:
    int32_t version_;
    bool doublePage_;
    int64_t remaining_ = kMaxPraEntries;
    int64_t mergeWorkRemaining_ = kMaxPraMergeWork;
    bool exhausted_ = false;
};

// text.find(needle, from), but fast on texts of millions of units: every section reader
// searches its container for its own elements, so this is where a large file spends its time.
size_t FindUnits(std::u16string_view text, std::u16string_view needle, size_t from = 0);

// Where an element stands in a text: its content and the position after its close tag.
struct PraElementSpan {
    size_t contentBegin = 0;
    size_t contentEnd = 0;
    size_t end = 0;
};

// ExtractElement starting the search for the open tag at `from`. Linear in the text it
// scans, whatever the nesting.
bool FindPraElement(std::u16string_view text, std::u16string_view open, std::u16string_view close,
                    size_t from, PraElementSpan& span);

// "<" name n ">" for the list number n.
std::u16string NumberedOpenTag(std::u16string_view name, size_t n);

// Calls entry(content, n) for the elements "<NAME0>", "<NAME1>", … of a container, each
// search continuing after the previous element, until a number is missing, an element is
// empty or the budget is spent (every entry costs one). `close` defaults to "</NAME>".
template <typename Entry>
void ForEachListElement(std::u16string_view container, std::u16string_view name,
                        std::u16string_view close, PraReadContext& context, Entry&& entry) {
    if (container.empty()) return;
    std::u16string closeTag =
        close.empty() ? u"</" + std::u16string(name) + u">" : std::u16string(close);
    size_t from = 0;
    for (size_t n = 0;; ++n) {
        PraElementSpan span;
        if (!FindPraElement(container, NumberedOpenTag(name, n), closeTag, from, span)) return;
        if (span.contentEnd == span.contentBegin) return;
        if (!context.Take(1)) return;
        entry(container.substr(span.contentBegin, span.contentEnd - span.contentBegin),
              static_cast<int32_t>(n));
        if (context.exhausted()) return;
        from = span.end;
    }
}

}  // namespace moshu
