// The pieces the column filling works on: segments of main text and notes, items of uniform
// attributes, and their measurement (lengths of characters under a punctuation mode, where an
// item may be split at the end of a column, and the pitches of spacing runs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moshu {

// Largest pitch the layout works with. A font's WORD_HEIGHT or a spacing run may ask for any
// int32 (a damaged parameter file, 【ZJ99999999】); such a pitch is cut to this value, which is
// still far beyond any box, so every sum of lengths stays within int64 and the result within
// int32.
inline constexpr int32_t kMaxPitch = 1 << 24;

// Clamps a pitch into [0, kMaxPitch]: a negative pitch sets its characters at 0.
int32_t ClampPitch(int64_t pitch);

// A stretch of main text or of one note.
struct TextSegment {
    bool isNote = false;
    std::u16string text;
};

// Item kinds.
inline constexpr int32_t ITEM_PLAIN = 0;
inline constexpr int32_t ITEM_SPECIAL = 1;  // "<TS" … ">"
inline constexpr int32_t ITEM_CIRCLED = 2;  // "<YQ" … ">"

// One stretch of a segment with uniform attributes.
struct LayoutItem {
    std::u16string text;  // internal form, vertical presentation forms
    int32_t pitch = 0;
    int32_t basePitch = 0;   // the font's WORD_HEIGHT before a spacing descriptor
    std::u16string font;     // attached font mark; empty for the box's own font
    std::u16string spacing;  // "c-n", empty if none
    int32_t kind = ITEM_PLAIN;
    // Special formats: 0 neither, 1 continued from before and ends here, 2 starts here and
    // continues after, 3 continued and continues.
    int32_t continuation = 0;
    std::u16string argument;  // TS or YQ argument
    // Index of the special-format run the item belongs to (-1 for none) and whether it is
    // the run's last item.
    int32_t tsRun = -1;
    bool tsRunEnds = false;
    // Placement cursor: code units of `text` already placed.
    std::size_t pos = 0;
    // Position of the last ">" in `text` (npos when none): a "<" after it is a character.
    std::size_t lastGt = std::u16string::npos;
    bool hasSideAnchor = false;  // the text holds a "<CP" anchor

    void RecomputeLastGt() { lastGt = text.rfind(u'>'); }

    bool Done() const { return pos >= text.size(); }
};

// The pitch of a character of base pitch `basePitch` inside a spacing run "c-n": the run's
// c cells take n cells' room in all (total = basePitch × n); the pitch is total / c truncated.
// A descriptor that is malformed or has c ≤ 0 leaves the base pitch.
int32_t SpacingPitch(int32_t basePitch, std::u16string_view descriptor);
// The step between the origins of the characters of a spread run (pitch above basePitch):
// total for a single character, else (trunc(k × total / c) − basePitch) / (k − 1) + 1 for k
// characters. For a compressed run it is the pitch itself.
int32_t SpacingStep(int32_t basePitch, std::u16string_view descriptor, int32_t characters);

// Where the placement of a text stops.
struct SplitResult {
    std::size_t index = 0;  // code units of the text that fit
    int32_t cells = 0;      // cell-taking characters among them
    int32_t length = 0;     // their length
};

// Length of a text of `pitch` under punctuation mode `mode`: a picture character "<TZ…>"
// counts one pitch, every other tag nothing, a mark that takes no cell nothing; under ZHINENG
// a half-width mark half a pitch and "。" half a pitch when the next character is a mark that
// takes a cell; every other character one pitch.
int32_t ItemLength(std::u16string_view text, int32_t pitch, int32_t mode);

// The longest head of `text` whose length does not exceed `room`. Zero-length closing tags
// stay with the character before them, opening tags go with the character after them. An
// opening book-title mark just before the split goes with the rest, a closing one just after
// it stays.
SplitResult SplitAt(std::u16string_view text, int32_t pitch, int32_t room, int32_t mode);

// One unit of a text for placement: a character (a surrogate pair is one) or a whole tag.
struct TextUnit {
    std::size_t begin = 0;
    std::size_t end = 0;
    int32_t length = 0;
    bool cell = false;  // takes a cell (characters not in the mode's no-cell set, "<TZ")
    bool isTag = false;
    bool closing = false;  // a zero-length tag that stays with the character before it
    char32_t ch = 0;       // the character (0 for tags)
};

// Walks `text` from `from`, unit by unit, while the sum of the lengths stays within `room`
// (room < 0 means nothing fits). Fills `units` with the units visited (the first one that
// did not fit included, last) and returns the number of units that fit; `reachedEnd` tells
// whether the whole rest fits. Work is proportional to the part that fits.
std::size_t WalkUnits(std::u16string_view text, std::size_t from, int32_t pitch, int64_t room,
                      int32_t mode, std::vector<TextUnit>& units, bool& reachedEnd);
// The same with the position of the text's last ">" given (npos when it has none), so that
// walking a long text column by column never searches its tail again.
std::size_t WalkUnitsWithLastGt(std::u16string_view text, std::size_t from, int32_t pitch,
                                int64_t room, int32_t mode, std::size_t lastGt,
                                std::vector<TextUnit>& units, bool& reachedEnd);
// The unit starting at `pos` (lastGt as above).
TextUnit ReadTextUnit(std::u16string_view text, std::size_t pos, int32_t pitch, int32_t mode,
                      std::size_t lastGt);
// Applies the book-title rule to a split after units[0..k): returns the adjusted count.
std::size_t AdjustSplitForTitleMarks(const std::vector<TextUnit>& units, std::size_t k);

// The character starting at `pos` (a surrogate pair decoded).
char32_t CharAt(std::u16string_view text, std::size_t pos);

// Whether a mark takes a cell under the mode (the "。" rule of ZHINENG looks at it).
bool IsCellTakingMark(char32_t ch, int32_t mode);
bool IsFullStop(char32_t ch);  // 。 or its vertical form ︒

// The whole-tag helpers of the layout. A tag runs from "<" to the next ">".
// End of the tag starting at `pos` (one past its ">"), or npos when it has no ">".
std::size_t TagEnd(std::u16string_view text, std::size_t pos);
// Whether a tag content is a zero-length tag that belongs with the character before it.
bool IsClosingTagContent(std::u16string_view content);

}  // namespace moshu
