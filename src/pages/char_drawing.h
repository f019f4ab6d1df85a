// The shared machinery of the character drawing: the state a box is drawn with, the cell a
// line of characters is set in, the placement of one glyph in its cell and the routines of
// the special kinds of text (framed and circled runs, circle-dot marks, picture characters).
//
// Positions are hundredths of a device pixel, held in int64 so that no length of a hostile
// parameter file can overflow them; they become pixels by integer division by 100 when a
// glyph or picture is placed (the canvas clamps what it is given).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fonts/system_font.h"
#include "pages/draw_context.h"
#include "params/attached_para.h"
#include "params/font_para.h"
#include "params/layout_params.h"

namespace moshu {

// Line kinds: big text over the full column width, and the two lines of a double-line note.
inline constexpr int32_t LINE_BIG = 0;
inline constexpr int32_t LINE_NOTE_RIGHT = 1;
inline constexpr int32_t LINE_NOTE_LEFT = 2;

// What lasts while the columns of one box are drawn.
struct CharDrawState {
    explicit CharDrawState(DrawContext& context);

    DrawContext& ctx;
    int32_t mode = 0;           // the style's punctuation mode, 0..4
    int64_t letterSpacing = 0;  // from a "<T=" tag of the segment being drawn
    bool inBookTitle = false;   // between 《 and 》 (PUTONG, ZHINENG)
    bool inProperName = false;  // between 〝 and 〞
    bool reversed = false;      // inside a reversed run: white text, PATPAINT pictures
    // Marks of the text that are not drawn as glyphs (the title and name marks that become
    // side lines): they go with the next character into searchable output.
    std::u16string unshownMarks;

    // The cell of the last character drawn: the reading marks of JUDOU and JUDIAN sit at its
    // lower right.
    bool havePrevious = false;
    int64_t previousX = 0;
    int64_t previousY = 0;
    int64_t previousDx = 0;
    int64_t previousDy = 0;

    // Union of the cells of the characters placed since ResetDrawn (measuring mode).
    bool haveDrawn = false;
    int64_t drawnLeft = 0;
    int64_t drawnTop = 0;
    int64_t drawnRight = 0;
    int64_t drawnBottom = 0;

    void ResetDrawn() { haveDrawn = false; }
    void UniteDrawn(int64_t left, int64_t top, int64_t right, int64_t bottom);
};

// The cell column a line is set in: its left edge and width (x100).
struct LineCell {
    int32_t kind = LINE_BIG;
    int64_t x = 0;
    int64_t w = 0;
};

// nearest(v) = the integer part of v + 0.5 (towards zero, as the conversions of the page).
int64_t Nearest(double v);
// Pixels of a line width: 0 for a scaled width of 0 or less, else px(v) and at least 1.
int32_t LinePixels(int32_t scaled);
// A length × the zoom, truncated (an unscaled length of the typeset result).
int64_t ScaledBy(int64_t v, double zoom);
// A position in hundredths as a pixel (integer division), clamped to int32.
int32_t ToPixel(int64_t v100);

// The offsets of a glyph inside its cell (x100) from the font record's alignment and DOWN and
// the measured cw, ch (pixels) of the font that draws it; w is the cell width and a the
// advance.
struct CellOffset {
    int64_t dx = 0;
    int64_t dy = 0;
};
CellOffset GlyphOffsets(const TFontPara& font, int32_t cw, int32_t ch, int32_t kind, int64_t w,
                        int64_t a);

// The font that draws a code point of the record F: F's own system font `main` (made once by
// the caller) when it has the glyph, else the fallback chain of F.
GlyphChoice PickGlyph(FaceCache& faces, const TFontPara& font, const SystemFont& main,
                      char32_t codePoint);
// Draws a chosen glyph with its top-left cell corner at the pixel (x, y) in `color`; the
// glyph shows `units` and stands for `written` in searchable output. A font without an em
// draws nothing.
void EmitGlyph(Canvas& canvas, const GlyphChoice& choice, uint32_t color, std::u16string_view units,
               std::u16string_view written, int32_t x, int32_t y);
// The text a character of a column stands for: the mark as written for a vertical
// presentation form (the typeset columns hold the forms drawn), else the character itself.
std::u16string WrittenText(std::u16string_view units);
// Draws the first character of `text` with the record F at the pixel (x, y), through its
// fallback chain, in the colour the choice gives (or `color` when forced), as a decoration
// that stands for no text (side lines, circle-dot marks, reading marks).
void DrawCharAtPixel(CharDrawState& state, const TFontPara& font, std::u16string_view text,
                     int32_t x, int32_t y, const uint32_t* forcedColor);

// The text of one line (its pieces: plain, framed, circled) from y; returns the end y.
int64_t DrawLineText(CharDrawState& state, const LineCell& cell, int64_t y,
                     std::u16string_view text, const TFontPara& font);
// Plain text (groups of fonts, spacing and circle-dot marks) from y; returns the end y.
int64_t DrawPlainText(CharDrawState& state, const LineCell& cell, int64_t y,
                      std::u16string_view text, const TFontPara& font);
// A framed or reversed run (piece kinds 0..3) and a circled run (kind 16).
int64_t DrawSpecialRun(CharDrawState& state, const LineCell& cell, int64_t y, int32_t kind,
                       std::u16string_view argument, std::u16string_view text,
                       const TFontPara& font);
int64_t DrawCircledRun(CharDrawState& state, const LineCell& cell, int64_t y,
                       std::u16string_view argument, std::u16string_view text,
                       const TFontPara& font);
// The marks of a circle-dot set beside the character whose cell starts at y with advance a.
void DrawCircleDots(CharDrawState& state, const TQuanDianPara& set, const LineCell& cell, int64_t y,
                    int64_t a);
// A picture character "<TZ" name ">" set in F, in the cell at y with advance a. Nothing is
// drawn when the picture cannot be loaded; the cell is taken all the same.
void DrawPictureCharacter(CharDrawState& state, std::u16string_view name, const TFontPara& font,
                          const LineCell& cell, int64_t y, int64_t a);
// A picture character at the pixel (x, y) with the metrics of F's picture-character font,
// combined by AND (the marks of circle-dot sets).
void DrawPictureAtPixel(CharDrawState& state, std::u16string_view name, const TFontPara& font,
                        int32_t x, int32_t y);
// The cell size in pixels of a picture character set in F: the measured cw and ch of F when
// it uses its own metrics, else the nominal sizes of its picture-character font.
void PictureCellSize(FaceCache& faces, const TFontPara& font, TFontPara& metricsFont, int32_t& cw,
                     int32_t& ch);

// The string routine with the state of the box it belongs to.
int64_t DrawVerticalStringInBox(CharDrawState& state, int64_t centreX, int64_t width,
                                int64_t startY, std::u16string_view text, const TFontPara& textFont,
                                const TFontPara& noteFont);

}  // namespace moshu
