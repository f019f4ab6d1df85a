// The fixed punctuation classes of the engine and the vertical presentation forms.
//
// A punctuation mode is a value of BIAODIAN_TYPE: 0 NO, 1 JUDOU, 2 JUDIAN, 3 PUTONG,
// 4 ZHINENG. A value outside 0..4 (a damaged parameter file) behaves as 0, the
// parameter's default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace moshu {

// Every punctuation mark the engine knows: brackets, quotes, stops, commas and their
// vertical forms. Under NO, JUDOU and JUDIAN none of them takes a cell.
bool IsPunctuationMark(char32_t ch);
// Whether `ch` takes no cell under `mode`: every punctuation mark under modes 0-2; under
// PUTONG and ZHINENG only · 〈 〉 《 》 〝 〞 ︽ ︾ ︿ ﹀ －.
bool TakesNoCell(char32_t ch, int32_t mode);
// Marks set in half a cell under ZHINENG (quotes, corner and square brackets, 、 and ，).
bool IsHalfCell(char32_t ch);
// Closing marks that may not stand at the head of a column.
bool MayNotStartColumn(char32_t ch);
// Opening marks that may not stand at the end of a column.
bool MayNotEndColumn(char32_t ch);
// Marks removed before drawing under JUDOU and JUDIAN (everything but stops and commas).
bool IsRemovedForReadingMarks(char32_t ch);
// Book-title angle brackets 〈 〉 《 》 and their vertical forms.
bool IsBookTitleMark(char32_t ch);

// The vertical presentation form of `ch`; every character without one maps to itself
// (surrogate units included), so a text keeps its length and positions.
char16_t VerticalForm(char16_t ch);
std::u16string VerticalText(std::u16string_view text);

// The in-cell shift of a punctuation mark drawn under PUTONG or ZHINENG.
struct MarkShift {
    int32_t dx = 0;
    int32_t dy = 0;
    bool operator==(const MarkShift&) const = default;
};
// Returns `current` with the coordinates that the mark fixes replaced; other marks, and
// every mark under the other modes, return `current` unchanged. `width` is the font's
// WIDTH (0 stands for its SIZE), `size` its SIZE.
MarkShift MarkOffset(char32_t ch, int32_t mode, int32_t width, int32_t size, MarkShift current);

// The mode's rewriting of a column text (or a segment of one) before it is drawn:
// NO drops every punctuation mark (and a "<QD…>" opening tag right after a dropped mark);
// JUDOU and JUDIAN reduce the marks to 。 and 、 and merge runs of "<QD…>" opening tags;
// PUTONG and ZHINENG leave the text as it is. Complete tags ("<" to the next ">") are
// copied unchanged, so tag arguments are never rewritten.
std::u16string ConvertForDrawing(std::u16string_view text, int32_t mode);

}  // namespace moshu
