/*
 * Sorts every UTF-16 unit of the full text into one of three classes (not set, main text, note
 * text) and searches the text for a unit of a given class. It also maps a column's plain-unit
 * ordinals to text offsets through spans. The constructor reads the text once, line by line, and
 * keeps track of token heads, double-line notes and open head or side notes. It writes a class for
 * each unit and then packs the classes into runs (runStarts_, runClasses_). ClassAt, Find and
 * FindBefore reach the runs through RunOf, which caches the last run, so look-ups that move
 * forward through the text are the cheapest.
 */
#include "typeset/source_spans.h"

#include <algorithm>

#include "markup/char_classes.h"
#include "markup/tags.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// Units of the wanted class (and runs) looked at before a search gives up.
constexpr int64_t kSearchWindow = 4096;

// substr clips at the end of s, so a prefix longer than s compares unequal instead of throwing.
bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The tags the internal form removes or turns into internal tags: what they hold is never
// set as text. Any other 【…】 is a command where a token begins and text elsewhere.
bool IsConvertedTag(std::u16string_view name) {
    for (std::u16string_view n :
         {u"ZW", u"-ZW", u"|", u"-TS", u"+TS", u"-YQ", u"-QD", u"-ZT", u"-ZJ", u"-HZ"}) {
        if (name == n) return true;
    }
    // Any name that begins with one of these counts, for example "TS2" as well as "TS".
    for (std::u16string_view p :
         {u"TS", u"YQ", u"XM", u"EZ", u"BT", u"HZ", u"ZT", u"TZ", u"ZJ", u"QD"}) {
        if (StartsWith(name, p)) return true;
    }
    return false;
}

}  // namespace

// A picture character "<TZ…>" counts as one unit and other tags count as none, so u"a<B>c<TZ1>"
// gives 3.
int32_t PlainUnitCount(std::u16string_view text) {
    int32_t n = 0;
    ForEachPlainUnit(text, [&](std::size_t, int32_t) { ++n; });
    return n;
}

// Needs spans sorted by first and not overlapping. upper_bound finds the first span starting after
// ordinal, and the span before it is the only candidate. With spans {0,3,10} and {5,2,40}: ordinal
// 6 gives 40 + 1 = 41, and ordinal 4 falls past the first span, so the result is -1.
int32_t SourceOfPlainUnit(const ColumnEntry& entry, int32_t ordinal) {
    const auto& spans = entry.sources;
    auto it = std::upper_bound(spans.begin(), spans.end(), ordinal,
                               [](int32_t k, const SourceSpan& s) { return k < s.first; });
    if (it == spans.begin()) return -1;
    --it;
    if (ordinal >= it->first + it->count) return -1;
    return it->source + (ordinal - it->first);
}

// A span grows only when both the ordinal and the source continue it. From {0,3,10}, appending
// (3,13) gives {0,4,10}, while appending (4,20) then opens {4,1,20}.
void AppendSource(std::vector<SourceSpan>& spans, int32_t ordinal, int32_t source) {
    if (!spans.empty()) {
        SourceSpan& last = spans.back();
        if (last.first + last.count == ordinal && last.source + last.count == source) {
            ++last.count;
            return;
        }
    }
    spans.push_back(SourceSpan{ordinal, 1, source});
}

// When this returns false, lowest and highest are left untouched. highest is the last offset a
// span covers, source + count − 1.
bool SourceExtent(const ColumnEntry& entry, int32_t& lowest, int32_t& highest) {
    if (entry.sources.empty()) return false;
    lowest = INT32_MAX;
    highest = INT32_MIN;
    for (const SourceSpan& s : entry.sources) {
        lowest = std::min(lowest, s.source);
        highest = std::max(highest, s.source + s.count - 1);
    }
    return true;
}

SourceText::SourceText(std::u16string fullText, bool notesLeftOut) : text_(std::move(fullText)) {
    const std::u16string_view t = text_;
    const std::size_t n = t.size();
    std::vector<uint8_t> cls(n, kSourceMain);
    // The end of each mark is clamped to the text size, so a range that runs to lineEnd or n stays
    // in bounds.
    const auto mark = [&](std::size_t from, std::size_t to, uint8_t c) {
        std::fill(cls.begin() + static_cast<std::ptrdiff_t>(from),
                  cls.begin() + static_cast<std::ptrdiff_t>(std::min(to, n)), c);
    };
    // A double-line note goes on across tokens and lines until it is closed; only the 白文
    // edition leaves it out.
    bool inDoubleNote = false;
    // When the scan reaches noteEnd, the closing tag is marked as not set and the note ends.
    std::size_t noteEnd = npos;  // the closing tag of the head or side note being read
    std::size_t noteCloseLength = 0;
    std::size_t lineEnd = 0;
    // Commands are executed where a token begins (a line, a table or band marker, after a
    // heading), one after the other; elsewhere a tag the language does not convert is text.
    bool tokenHead = true;
    for (std::size_t i = 0; i < n;) {
        // Each new line starts a token head. The line feed itself is marked as not set further
        // down.
        if (i >= lineEnd) {
            lineEnd = t.find(u'\n', i);
            if (lineEnd == npos) lineEnd = n;
            tokenHead = true;
        }
        if (i == noteEnd) {
            mark(i, i + noteCloseLength, kSourceNone);
            i += noteCloseLength;
            noteEnd = npos;
            continue;
        }
        const bool inNote = noteEnd != npos;
        // Head and side note text is note class, and double-line note text is main class. In the
        // 白文 edition both become not set.
        const uint8_t textClass = inNote
                                      ? (notesLeftOut ? kSourceNone : kSourceNote)
                                      : (inDoubleNote && notesLeftOut ? kSourceNone : kSourceMain);
        const char16_t c = t[i];
        if (c == u'\n') {
            cls[i++] = kSourceNone;
            continue;
        }
        if (c == u'<') {
            for (std::u16string_view tag : {u"<E>", u"</E>", u"<|>"}) {
                if (StartsWith(t.substr(i), tag)) {
                    if (tag == u"<E>") inDoubleNote = true;
                    if (tag == u"</E>") inDoubleNote = false;
                    mark(i, i + tag.size(), kSourceNone);
                    i += tag.size() - 1;
                    cls[i] = kSourceNone;
                    break;
                }
            }
            // Units not yet visited still hold kSourceMain, so kSourceNone here means one of the
            // three tags was just consumed.
            if (cls[i] == kSourceNone) {
                ++i;
                continue;
            }
        }
        if (c != u'【') {
            cls[i++] = textClass;
            tokenHead = false;
            continue;
        }
        // The search for 】 stops at the line end, so a tag never spans lines, and an unclosed 【 is
        // set as text.
        const std::size_t close = t.substr(0, lineEnd).find(u'】', i + 1);
        if (close == npos) {
            cls[i++] = textClass;
            tokenHead = false;
            continue;
        }
        const std::u16string_view name = t.substr(i + 1, close - i - 1);
        const bool marker = name == u"H" || name == u"G" || name == u"L" || name == u"-BG" ||
                            name == u"-FL" || StartsWith(name, u"BG") || StartsWith(name, u"FL");
        const bool special = StartsWith(name, u"MP") || StartsWith(name, u"CP") ||
                             StartsWith(name, u"BX") || StartsWith(name, u"WZ") ||
                             IsConvertedTag(name);
        // After a marker or a command, tokenHead stays true, so several commands in a row are all
        // taken as commands.
        if (marker || (tokenHead && IsTagName(name) && !special)) {
            mark(i, close + 1, kSourceNone);
            tokenHead = true;
            i = close + 1;
            continue;
        }
        tokenHead = false;
        // MP or CP opens a note only outside a note and only when its closing tag lies on the same
        // line. Otherwise the tag falls through and is classed as text.
        if (!inNote && (StartsWith(name, u"MP") || StartsWith(name, u"CP"))) {
            const std::u16string_view closing = name[0] == u'M' ? u"【-MP】" : u"【-CP】";
            const std::size_t end = t.substr(0, lineEnd).find(closing, close + 1);
            if (end != npos) {
                mark(i, close + 1, kSourceNone);
                noteEnd = end;
                noteCloseLength = closing.size();
                i = close + 1;
                continue;
            }
        }
        if (StartsWith(name, u"TZ")) {
            // A picture character: its "【" stands for the cell it takes.
            mark(i, close + 1, kSourceNone);
            cls[i] = textClass;
        } else if (StartsWith(name, u"BX") || StartsWith(name, u"WZ") || IsConvertedTag(name)) {
            mark(i, close + 1, kSourceNone);
        } else {
            // A command, or a tag set as text.
            mark(i, close + 1, textClass);
        }
        // The scan jumps to lineEnd. The next pass finds the line feed there, marks it and moves
        // on to the next line.
        if (StartsWith(name, u"BX")) {
            // The ban-xin text to the end of its line is not set in the columns.
            mark(close, lineEnd, kSourceNone);
            i = lineEnd;
            continue;
        } else if (StartsWith(name, u"WZ")) {
            // A positioned text runs to the next tag and is drawn on its own.
            std::size_t next = t.substr(0, lineEnd).find(u'【', close + 1);
            if (next == npos) next = lineEnd;
            mark(close, next, kSourceNone);
            i = next;
            continue;
        } else if (name == u"ZW") {
            inDoubleNote = true;
        } else if (name == u"-ZW") {
            inDoubleNote = false;
        }
        i = close + 1;
    }
    // Consecutive equal classes become one run. Classes 1 1 0 2 2 give starts 0, 2, 3 and classes
    // 1, 0, 2. An empty text gives no runs.
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0 || cls[i] != cls[i - 1]) {
            runStarts_.push_back(static_cast<int32_t>(i));
            runClasses_.push_back(cls[i]);
        }
    }
}

// Tries the cached run and the run after it first, then falls back to a binary search. Since
// runStarts_[0] is 0 and pos is at least 0, the run before the one upper_bound finds always
// exists.
std::size_t SourceText::RunOf(int64_t pos) const {
    const auto covers = [&](std::size_t r) {
        return r < runStarts_.size() && runStarts_[r] <= pos &&
               (r + 1 == runStarts_.size() || pos < runStarts_[r + 1]);
    };
    if (covers(lastRun_)) return lastRun_;
    if (covers(lastRun_ + 1)) return ++lastRun_;
    const auto it = std::upper_bound(runStarts_.begin(), runStarts_.end(), pos);
    lastRun_ = static_cast<std::size_t>(it - runStarts_.begin() - 1);
    return lastRun_;
}

uint8_t SourceText::ClassAt(int64_t pos) const {
    // Positions outside the text, or a text with no runs, read as not set.
    if (pos < 0 || pos >= size() || runStarts_.empty()) return kSourceNone;
    return runClasses_[RunOf(pos)];
}

int64_t SourceText::FindBefore(char16_t unit, int64_t before, int64_t floor, uint8_t cls) const {
    floor = std::max<int64_t>(floor, 0);
    before = std::min(before, size());
    int64_t looked = 0;
    // Every unit looked at counts toward the window, whatever its class, so at most 4097 units are
    // examined.
    for (int64_t p = before - 1; p >= floor && looked <= kSearchWindow; --p, ++looked) {
        const char16_t u = text_[static_cast<std::size_t>(p)];
        if ((u == unit || VerticalForm(u) == unit) && ClassAt(p) == cls) return p;
    }
    return -1;
}

int64_t SourceText::Find(char16_t unit, int64_t from, int64_t limit, uint8_t cls) const {
    from = std::max<int64_t>(from, 0);
    limit = std::min(limit, size());
    if (from >= limit || runStarts_.empty()) return -1;
    std::size_t r = RunOf(from);
    int64_t looked = 0;
    // A run of another class is skipped in one step but still counts as one look. Each unit in a
    // run of the wanted class counts as one look.
    for (; r < runStarts_.size(); ++r) {
        const int64_t start = std::max<int64_t>(runStarts_[r], from);
        // The first run is clipped to from and the last to limit, so only [from, limit) is
        // scanned.
        const int64_t end =
            std::min<int64_t>(r + 1 < runStarts_.size() ? runStarts_[r + 1] : size(), limit);
        if (runClasses_[r] == cls) {
            for (int64_t p = start; p < end; ++p) {
                const char16_t u = text_[static_cast<std::size_t>(p)];
                if (u == unit || VerticalForm(u) == unit) return p;
                if (++looked > kSearchWindow) return -1;
            }
        }
        // Reaching limit ends the search before the look for this run is counted.
        if (end >= limit || ++looked > kSearchWindow) return -1;
    }
    return -1;
}

}  // namespace moshu
