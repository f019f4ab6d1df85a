// Where the characters of the typeset columns came from in the text. A column keeps, for its
// plain units (the UTF-16 units outside its tags), stretches of consecutive offsets into the
// full text (the lines joined by U+000A, as the text pane holds it). The run finds them by
// matching each unit it commits against the text, reading forward from where the unit's token
// (or note) begins: the conversions between the text and a column drop, rename and add tags
// but never reorder characters, so the match is exact, and a character the engine made finds
// no partner and carries no source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/typeset_book.h"

namespace moshu {

// Calls f(index, ordinal) for every plain unit of a column text: a unit outside "<" … ">"
// (a "<" without a later ">" is plain), and a picture character "<TZ…>", which is one unit
// standing for the "【" of its 【TZ…】 in the text (f gets the index of its "<").
template <typename F>
void ForEachPlainUnit(std::u16string_view text, F&& f) {
    int32_t ordinal = 0;
    std::size_t gtAfter = 0;  // a ">" at or after this index exists when hasGt
    bool hasGt = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'<' && hasGt) {
            if (gtAfter <= i) {
                const std::size_t gt = text.find(u'>', i + 1);
                if (gt == std::u16string_view::npos) {
                    hasGt = false;
                } else {
                    gtAfter = gt;
                }
            }
            if (hasGt) {
                if (text.substr(i, 3) == u"<TZ") f(i, ordinal++);
                i = gtAfter;
                continue;
            }
        }
        f(i, ordinal++);
    }
}

int32_t PlainUnitCount(std::u16string_view text);

// Whether the plain unit at `index` of a column text is a picture character.
inline bool IsPictureUnit(std::u16string_view text, std::size_t index) {
    return text.substr(index, 3) == u"<TZ" && text.find(u'>', index) != std::u16string_view::npos;
}

// The source of plain unit `ordinal` of an entry; -1 when it has none.
int32_t SourceOfPlainUnit(const ColumnEntry& entry, int32_t ordinal);
// Appends one unit's source, extending the last span when it continues it.
void AppendSource(std::vector<SourceSpan>& spans, int32_t ordinal, int32_t source);
// The smallest and largest source of an entry's spans; false when it has none.
bool SourceExtent(const ColumnEntry& entry, int32_t& lowest, int32_t& highest);

// What a unit of the text is to the matching: not set in columns (tags, line feeds, the
// ban-xin text and the positioned texts, notes left out), main text (double-line notes
// included), or the text of a head or side note.
inline constexpr uint8_t kSourceNone = 0;
inline constexpr uint8_t kSourceMain = 1;
inline constexpr uint8_t kSourceNote = 2;

// The text the columns are matched against.
class SourceText {
  public:
    // `notesLeftOut`: the book is the 白文 edition, set without the double-line notes, head
    // notes and side notes of this text.
    SourceText(std::u16string fullText, bool notesLeftOut);

    int64_t size() const { return static_cast<int64_t>(text_.size()); }
    // The first unit of class `cls` at or after `from` and before `limit` that is `unit` or
    // has it as its vertical form; -1 when none is found among the next few thousand units
    // of the class (a unit the engine made is not searched for through the whole text).
    int64_t Find(char16_t unit, int64_t from, int64_t limit, uint8_t cls) const;
    // The same searched backwards from before − 1 down to floor: the right line of a note
    // split by 【|】 goes on in the next column after its left line was set.
    int64_t FindBefore(char16_t unit, int64_t before, int64_t floor, uint8_t cls) const;
    uint8_t ClassAt(int64_t pos) const;

  private:
    // The run that covers `pos` (0 <= pos < size()).
    std::size_t RunOf(int64_t pos) const;

    std::u16string text_;
    // The classes as runs: run i covers [runStarts_[i], runStarts_[i + 1]).
    std::vector<int32_t> runStarts_;
    std::vector<uint8_t> runClasses_;
    // The run of the last look-up: the columns are matched in text order, so the next
    // look-up nearly always falls in the same run or the one after it. A source text belongs
    // to one typesetting run, on one thread.
    mutable std::size_t lastRun_ = 0;
};

}  // namespace moshu
