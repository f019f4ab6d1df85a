// A drawing font made from a FONT record: the face, the em square in device pixels and the
// measured metrics the character drawing places glyphs with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fonts/font_faces.h"
#include "params/font_para.h"

namespace moshu {

struct FontMetrics {
    int32_t textHeight = 0;       // ascent + descent of the scaled face, pixels
    int32_t ascent = 0;           // pixels; a glyph drawn at y has its baseline at y + ascent
    int32_t internalLeading = 0;  // textHeight − em height
    int32_t externalLeading = 0;  // line gap
    int32_t cw = 0;               // advance width of 国
    int32_t ch = 0;               // text height (the extent of 国)
};

struct SystemFont {
    const FontFace* face = nullptr;  // null: no face; drawing still goes through it
    // SIZE / 100 in whole pixels; 0 when SIZE < 100: nothing is drawn with the font.
    double emHeight = 0;
    // WIDTH / 100 in whole pixels when that is at least 1, else emHeight (a square em).
    double emWidth = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
    FontMetrics metrics;
};

// Ems beyond this many pixels are clamped (a hostile SIZE or WIDTH).
inline constexpr double kMaxEmPixels = 10000;

// The font of a record whose lengths are already scaled to the zoom: em height SIZE/100
// pixels, em width WIDTH/100 pixels when WIDTH > 0 (a horizontally scaled glyph), weight and
// slant from TYPE (synthetic when the family has no such face). Sizes are truncated to whole
// pixels, as system fonts are. A font without a face gets nominal metrics (cw = em width,
// ch = text height = ascent = em height).
SystemFont MakeSystemFont(FaceCache& cache, const TFontPara& font);

// Which font draws a character of the record F: F itself when its face has the glyph, else
// the first fallback that has it (drawn in that fallback's COLOR), else the first rare-
// character face that has it (in F's colour, at F's size); when none has it, the last fallback
// tried (or F when it has none) in F's colour, `missing` set and the glyph reported once (the
// drawing then places the character with F's metrics).
struct GlyphChoice {
    SystemFont font;
    uint32_t color = 0;
    uint32_t glyphIndex = 0;
    bool missing = false;
};
GlyphChoice ChooseGlyphFont(FaceCache& cache, const TFontPara& font, char32_t codePoint);

// The box a glyph's ink covers when it is drawn at (x, y) (its pen at x, its baseline at
// y + ascent), in pixels from there: columns [left, right), rows [top, bottom). Empty (all 0)
// without a face or glyph, or for a glyph without ink.
struct InkBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool empty() const { return bottom <= top || right <= left; }
};
InkBox GlyphInk(const SystemFont& font, uint32_t glyphIndex);

// The code point of the character at `pos` (below text.size()): a high surrogate followed by
// a low one gives 0x10000 + (high & 0x3FF) × 1024 + (low & 0x3FF); any other unit (a lone
// surrogate too) is taken as it is.
inline char32_t CodePointAt(std::u16string_view text, std::size_t pos) {
    const char16_t c = text[pos];
    if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < text.size()) {
        const char16_t d = text[pos + 1];
        if (d >= 0xDC00 && d <= 0xDFFF) return 0x10000 + (char32_t(c & 0x3FF) << 10) + (d & 0x3FF);
    }
    return c;
}

}  // namespace moshu
