#include "fonts/system_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace moshu {
namespace {

constexpr char32_t kGuo = U'国';  // the character whose extent gives cw

// A length in hundredths as whole pixels (truncated), clamped to [0, kMaxEmPixels].
double WholePixels(int32_t hundredths) {
    const int64_t px = static_cast<int64_t>(hundredths) / 100;
    return std::clamp<double>(static_cast<double>(px), 0, kMaxEmPixels);
}

int32_t Round(double v) {
    return static_cast<int32_t>(std::lround(v));
}

// The text metrics of `face` scaled to the em. The placement of characters, notes and reading
// marks in a cell is built on a CJK face whose ascent and descent span its em, with the
// baseline at the foot of the ideographic em box (SimSun: 859 + 141 of 1000). A CJK face
// says where that box lies in its OS/2 typographic ascender and descender, which then span
// the em exactly; such a face is measured by them. The Windows values of the same table are
// often much taller (Noto Serif CJK: 1151 + 286), which would set every glyph and mark about a
// quarter em low. Any other face is measured as the system reports it: the OS/2 Windows
// values when it has them, else the horizontal header; the external leading is the line gap
// left over beyond those.
FontMetrics FaceMetrics(const FontFace& face, double emHeight, double emWidth) {
    FT_Face ft = face.ftFace();
    const double upem = ft->units_per_EM;
    const double scaleY = emHeight / upem;
    const double scaleX = emWidth / upem;

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    const double hheaAscent = hhea ? hhea->Ascender : ft->ascender;
    const double hheaDescent = hhea ? -hhea->Descender : -ft->descender;
    const double lineGap = hhea ? hhea->Line_Gap : ft->height - (hheaAscent + hheaDescent);
    double ascent = hheaAscent;
    double descent = hheaDescent;
    double externalLeading = lineGap;
    const bool hasOs2 = os2 && os2->version != 0xFFFF;
    if (hasOs2 && os2->sTypoAscender > 0 &&
        int64_t{os2->sTypoAscender} - os2->sTypoDescender == int64_t{ft->units_per_EM}) {
        ascent = os2->sTypoAscender;
        descent = -os2->sTypoDescender;
        externalLeading = os2->sTypoLineGap;
    } else if (hasOs2 && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
        externalLeading = lineGap - ((ascent + descent) - (hheaAscent + hheaDescent));
    }

    FontMetrics m;
    m.ascent = Round(std::max(0.0, ascent) * scaleY);
    m.textHeight = m.ascent + Round(std::max(0.0, descent) * scaleY);
    m.internalLeading = m.textHeight - Round(emHeight);
    m.externalLeading = Round(std::max(0.0, externalLeading) * scaleY);
    m.ch = m.textHeight;
    m.cw = Round(emWidth);
    if (const uint32_t glyph = face.GlyphIndex(kGuo)) {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
            m.cw = Round(static_cast<double>(advance) * scaleX);
    }
    return m;
}

SystemFont FontWithFace(const FontFace* face, double emHeight, double emWidth, int32_t type) {
    SystemFont f;
    f.face = face;
    f.emHeight = emHeight;
    f.emWidth = emWidth;
    const bool bold = type == BOLD || type == BOLD_ITALICS;
    const bool italic = type == ITALICS || type == BOLD_ITALICS;
    f.syntheticBold = bold && !(face && face->isBold());
    f.syntheticItalic = italic && !(face && face->isItalic());
    if (face && emHeight > 0) {
        f.metrics = FaceMetrics(*face, emHeight, emWidth);
    } else {
        f.metrics.textHeight = f.metrics.ascent = f.metrics.ch = Round(emHeight);
        f.metrics.cw = Round(emWidth);
    }
    return f;
}

void EmOf(const TFontPara& font, double& emHeight, double& emWidth) {
    emHeight = WholePixels(font.SIZE);
    emWidth = WholePixels(font.WIDTH);
    if (emHeight <= 0)
        emWidth = 0;  // no em at all: nothing is drawn
    else if (emWidth <= 0)
        emWidth = emHeight;
}

}  // namespace

SystemFont MakeSystemFont(FaceCache& cache, const TFontPara& font) {
    double emHeight = 0, emWidth = 0;
    EmOf(font, emHeight, emWidth);
    return FontWithFace(cache.FindFace(font.NAME, font.TYPE), emHeight, emWidth, font.TYPE);
}

InkBox GlyphInk(const SystemFont& font, uint32_t glyphIndex) {
    if (!font.face || glyphIndex == 0 || font.emHeight <= 0) return {};
    FT_Face ft = font.face->ftFace();
    if (FT_Load_Glyph(ft, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return {};
    const FT_Glyph_Metrics& g = ft->glyph->metrics;
    if (g.height <= 0 || g.width <= 0) return {};
    const double scaleY = font.emHeight / ft->units_per_EM;
    const double scaleX = font.emWidth / ft->units_per_EM;
    InkBox box;
    box.left = static_cast<double>(g.horiBearingX) * scaleX;
    box.right = box.left + static_cast<double>(g.width) * scaleX;
    box.top = font.metrics.ascent - static_cast<double>(g.horiBearingY) * scaleY;
    box.bottom = box.top + static_cast<double>(g.height) * scaleY;
    return box;
}

GlyphChoice ChooseGlyphFont(FaceCache& cache, const TFontPara& font, char32_t codePoint) {
    GlyphChoice choice;
    choice.font = MakeSystemFont(cache, font);
    choice.color = font.COLOR;
    if (choice.font.face) {
        if (const uint32_t glyph = choice.font.face->GlyphIndex(codePoint)) {
            choice.glyphIndex = glyph;
            return choice;
        }
    }

    // The font's own fallbacks, in order, each in its own colour.
    const SystemFont* lastTried = nullptr;
    SystemFont fallback;
    for (const TFontPara& entry : font.fallbackFonts) {
        fallback = MakeSystemFont(cache, entry);
        lastTried = &fallback;
        if (!fallback.face) continue;
        if (const uint32_t glyph = fallback.face->GlyphIndex(codePoint)) {
            choice.font = fallback;
            choice.color = entry.COLOR;
            choice.glyphIndex = glyph;
            return choice;
        }
    }

    // The rare-character faces, at F's size and in F's colour: a glyph that an installed
    // face has is never drawn as a box.
    for (const FontFace* rare : cache.RareFaces()) {
        if (const uint32_t glyph = rare->GlyphIndex(codePoint)) {
            double emHeight = 0, emWidth = 0;
            EmOf(font, emHeight, emWidth);
            choice.font = FontWithFace(rare, emHeight, emWidth, font.TYPE);
            choice.glyphIndex = glyph;
            return choice;
        }
    }

    // No face has it: the last fallback tried draws it (F when there is none), in the
    // colour in force, which is F's.
    cache.ReportMissingGlyph(codePoint);
    if (lastTried) choice.font = *lastTried;
    choice.missing = true;
    return choice;
}

}  // namespace moshu
