// Exact search of UTF-16 unit sequences with worst-case bounds, for matching page text
// against the open text: Knuth–Morris–Pratt for a single search, and an occurrence index
// (suffix array) that answers "does this pattern occur at or after here?" without scanning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moshu {

// The next occurrence of a fixed pattern at or after a lower bound. While the bounds of
// successive queries do not decrease, all queries together search the text once (a query
// with a smaller bound searches afresh).
class PatternCursor {
  public:
    PatternCursor(std::u16string_view text, std::u16string_view pattern)
        : text_(text), pattern_(pattern) {}

    // The start of the first occurrence at or after `lower`, or npos.
    std::size_t From(std::size_t lower) {
        if (searched_ && lower >= lower_) {
            if (found_ == std::u16string_view::npos) return found_;  // none after a lower bound
            if (found_ >= lower) {
                lower_ = lower;
                return found_;
            }
        }
        found_ = text_.find(pattern_, lower);
        searched_ = true;
        lower_ = lower;
        return found_;
    }

  private:
    std::u16string_view text_;
    std::u16string_view pattern_;  // short: the search is O(n · m)
    std::size_t lower_ = 0;
    std::size_t found_ = std::u16string_view::npos;
    bool searched_ = false;
};

// A pattern prepared for a left-to-right scan that never steps back: feeding n units costs
// O(n) in all, whatever the pattern.
class KmpPattern {
  public:
    explicit KmpPattern(std::u16string_view pattern);

    std::size_t size() const { return pattern_.size(); }
    // Advances the match `state` (0 at the start of a scan) by one unit; true when the whole
    // pattern ends with this unit. Must not be called with an empty pattern.
    bool Feed(char16_t unit, std::size_t& state) const;

  private:
    std::u16string pattern_;
    std::vector<std::size_t> fallback_;  // longest proper border of each prefix
};

// The first occurrence of `needle` in `haystack` starting at or after `from`: its start, or
// −1 (also for an empty needle). O(n + m).
int64_t FindUnits(std::u16string_view haystack, std::u16string_view needle, int64_t from);

// A suffix array of a text with the largest suffix start of every range, so that whether a
// pattern occurs at or after a position is answered in O(m log n). Building it takes
// O(n log n) time and about 12 bytes per unit (8 are kept). The text must outlive the index.
class OccurrenceIndex {
  public:
    explicit OccurrenceIndex(std::u16string_view text);

    // Whether `pattern` (not empty) starts somewhere at or after `from`.
    bool OccursAtOrAfter(std::u16string_view pattern, std::size_t from) const;

  private:
    int32_t MaxStart(std::size_t lo, std::size_t hi) const;

    std::u16string_view text_;
    std::vector<int32_t> suffixes_;  // suffix starts in lexicographic order
    std::vector<int32_t> maxTree_;   // segment tree of the largest start over ranges
};

// Finds patterns in one text again and again from starts that never go back. A search whose
// result moves the next start past it costs the distance it scanned, so such searches are
// linear in the text over all; searches that find nothing are what could add up. So the
// searches scan with KMP until they have scanned, in all, twice the text plus
// kQuickScanUnits; then the occurrence index is built, and from then on every search first
// asks it whether there is anything to find at all.
class ForwardSearcher {
  public:
    static constexpr std::size_t kQuickScanUnits = 32768;

    explicit ForwardSearcher(std::u16string_view text) : text_(text) {}

    // The index of the last unit of the first occurrence of `pattern` starting at or after
    // `from`, or −1.
    int64_t FindEnd(std::u16string_view pattern, std::size_t from);

  private:
    std::u16string_view text_;
    std::size_t scanned_ = 0;               // units scanned before the index exists
    std::optional<OccurrenceIndex> index_;  // built on first need
};

}  // namespace moshu
