/*
 * Finds exact runs of UTF-16 units in text. FindUnits makes one KMP scan from a start position.
 * OccurrenceIndex builds a suffix array by prefix doubling, with a max segment tree over it, to
 * answer whether a pattern starts at or after a position. ForwardSearcher scans with KMP and keeps
 * one count across calls; once that count passes its budget it builds the index, and from then on
 * each call asks the index before scanning.
 */
#include "markup/text_search.h"

#include <algorithm>

namespace moshu {

// fallback_[i] is the length of the longest proper border of pattern[0..i]; for "ABAB" the loop
// gives {0,0,1,2}.
KmpPattern::KmpPattern(std::u16string_view pattern)
    : pattern_(pattern), fallback_(pattern.size(), 0) {
    std::size_t k = 0;
    for (std::size_t i = 1; i < pattern_.size(); ++i) {
        while (k > 0 && pattern_[i] != pattern_[k])
            k = fallback_[k - 1];
        if (pattern_[i] == pattern_[k]) ++k;
        fallback_[i] = k;
    }
}

bool KmpPattern::Feed(char16_t unit, std::size_t& state) const {
    // After a full match, state equals the size, and pattern_[state] would lie past the end;
    // falling back first lets matches overlap.
    if (state == pattern_.size()) state = fallback_[state - 1];
    // Each step back goes to a shorter border, so the work over a whole scan stays linear.
    while (state > 0 && pattern_[state] != unit)
        state = fallback_[state - 1];
    if (pattern_[state] == unit) ++state;
    return state == pattern_.size();
}

int64_t FindUnits(std::u16string_view haystack, std::u16string_view needle, int64_t from) {
    if (from < 0) from = 0;
    // An empty needle or a start at or past the end yields −1 before any pattern is built.
    if (needle.empty() || static_cast<uint64_t>(from) >= haystack.size()) return -1;
    if (needle.size() > haystack.size() - static_cast<std::size_t>(from)) return -1;
    const KmpPattern kmp(needle);
    std::size_t state = 0;
    for (std::size_t i = static_cast<std::size_t>(from); i < haystack.size(); ++i) {
        // Feed reports the match at its last unit; needle "AB" in "xABy" matches at i = 2, so the
        // start is 2 + 1 − 2 = 1.
        if (kmp.Feed(haystack[i], state)) return static_cast<int64_t>(i + 1 - needle.size());
    }
    return -1;
}

// Prefix doubling with counting sorts: after the round of length k the suffixes are ordered
// by their first 2k units; it ends when all ranks differ.
OccurrenceIndex::OccurrenceIndex(std::u16string_view text) : text_(text) {
    const std::size_t n = text.size();
    if (n == 0) return;
    suffixes_.assign(n, 0);
    std::vector<int32_t> rank(n), other(n);
    // The table must cover every UTF-16 unit for the first sort and up to n rank classes in later
    // rounds.
    std::vector<int32_t> count(std::max<std::size_t>(n, 0x10000) + 1, 0);

    for (char16_t c : text)
        ++count[c];
    for (std::size_t v = 1; v <= 0xFFFF; ++v)
        count[v] += count[v - 1];
    // Walking backwards with decrementing slots keeps equal units in index order.
    for (std::size_t i = n; i-- > 0;)
        suffixes_[--count[text[i]]] = static_cast<int32_t>(i);
    std::size_t classes = 1;
    rank[suffixes_[0]] = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (text[suffixes_[i]] != text[suffixes_[i - 1]]) ++classes;
        rank[suffixes_[i]] = static_cast<int32_t>(classes - 1);
    }

    // Once every suffix has its own rank, the order is final and the doubling stops.
    for (std::size_t k = 1; classes < n && k < n; k <<= 1) {
        // Order by the second half: suffixes without one first, then by the current order.
        std::size_t p = 0;
        // Suffixes starting in the last k positions have no second half, so they go first.
        for (std::size_t i = n - k; i < n; ++i)
            other[p++] = static_cast<int32_t>(i);
        // Visiting the current order and stepping back k positions gives the starts ordered by the
        // rank of their second half.
        for (std::size_t j = 0; j < n; ++j) {
            if (static_cast<std::size_t>(suffixes_[j]) >= k)
                other[p++] = static_cast<int32_t>(suffixes_[j] - k);
        }
        // Stable counting sort by the first half.
        std::fill(count.begin(), count.begin() + static_cast<std::ptrdiff_t>(classes), 0);
        for (std::size_t i = 0; i < n; ++i)
            ++count[rank[i]];
        for (std::size_t v = 1; v < classes; ++v)
            count[v] += count[v - 1];
        // The stable sort by first-half rank keeps the second-half order among equal first halves.
        for (std::size_t j = n; j-- > 0;)
            suffixes_[--count[rank[other[j]]]] = other[j];
        // New ranks.
        const auto second = [&](int32_t s) {
            const std::size_t t = static_cast<std::size_t>(s) + k;
            // A missing second half ranks −1, so a shorter suffix sorts before a longer one that
            // it prefixes.
            return t < n ? rank[t] : -1;
        };
        other[suffixes_[0]] = 0;
        classes = 1;
        for (std::size_t i = 1; i < n; ++i) {
            const int32_t a = suffixes_[i];
            const int32_t b = suffixes_[i - 1];
            if (rank[a] != rank[b] || second(a) != second(b)) ++classes;
            other[a] = static_cast<int32_t>(classes - 1);
        }
        // rank now holds the new classes; the old array is reused as scratch next round.
        rank.swap(other);
    }

    // In this bottom-up tree the leaves n..2n−1 hold the suffix starts in sorted order, node i is
    // the larger of 2i and 2i+1, and slot 0 is unused.
    maxTree_.assign(2 * n, 0);
    for (std::size_t i = 0; i < n; ++i)
        maxTree_[n + i] = suffixes_[i];
    for (std::size_t i = n; i-- > 1;)
        maxTree_[i] = std::max(maxTree_[2 * i], maxTree_[2 * i + 1]);
}

// Half-open [lo, hi), with −1 for an empty range. For n = 4 and [1, 3): lo = 5 and hi = 7, leaves
// 5 and 6 are taken, then both become 3 and the loop ends.
int32_t OccurrenceIndex::MaxStart(std::size_t lo, std::size_t hi) const {
    const std::size_t n = suffixes_.size();
    int32_t best = -1;
    for (lo += n, hi += n; lo < hi; lo >>= 1, hi >>= 1) {
        if (lo & 1) best = std::max(best, maxTree_[lo++]);
        if (hi & 1) best = std::max(best, maxTree_[--hi]);
    }
    return best;
}

bool OccurrenceIndex::OccursAtOrAfter(std::u16string_view pattern, std::size_t from) const {
    if (pattern.empty() || suffixes_.empty()) return false;
    // Compares the suffix at `s`, cut to the pattern's length, with the pattern.
    const auto head = [&](int32_t s) {
        return text_.substr(static_cast<std::size_t>(s), pattern.size());
    };
    // Sorted suffixes cut to the pattern's length are non-decreasing, so those that begin with the
    // pattern form one contiguous run.
    const auto lo = std::partition_point(suffixes_.begin(), suffixes_.end(),
                                         [&](int32_t s) { return head(s) < pattern; });
    const auto hi =
        std::partition_point(lo, suffixes_.end(), [&](int32_t s) { return head(s) == pattern; });
    if (lo == hi) return false;
    // Some occurrence starts at or after `from` exactly when the largest start in the run does.
    const int32_t last = MaxStart(static_cast<std::size_t>(lo - suffixes_.begin()),
                                  static_cast<std::size_t>(hi - suffixes_.begin()));
    return last >= 0 && static_cast<std::size_t>(last) >= from;
}

int64_t ForwardSearcher::FindEnd(std::u16string_view pattern, std::size_t from) {
    const std::size_t n = text_.size();
    if (pattern.empty() || from >= n || pattern.size() > n - from) return -1;
    // Once the index exists, a negative answer costs no scan.
    if (index_ && !index_->OccursAtOrAfter(pattern, from)) return -1;
    const KmpPattern kmp(pattern);
    std::size_t state = 0;
    // Once the index has said yes the scan ends at the occurrence, so it is never cut short.
    bool asked = index_.has_value();
    // scanned_ persists across calls, so this budget limits the scanning done by all calls
    // together until the index is built.
    const std::size_t budget = kQuickScanUnits + 2 * n;
    for (std::size_t i = from; i < n; ++i) {
        // When the budget runs out mid-scan, the scan goes on from i with its state kept if the
        // index says yes.
        if (!asked && ++scanned_ > budget) {
            index_.emplace(text_);
            if (!index_->OccursAtOrAfter(pattern, from)) return -1;
            asked = true;
        }
        // The result is the index of the match's last unit, not its start.
        if (kmp.Feed(text_[i], state)) return static_cast<int64_t>(i);
    }
    return -1;
}

}  // namespace moshu
