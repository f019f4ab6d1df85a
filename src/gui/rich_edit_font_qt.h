// The text pane's font record and the editor's character format, both ways.
//
// Sizes travel as twips (a twentieth of a point): a record's size s gives a height of 20 s
// twips, and a height of t twips reads back as round(trunc(t / 15) × 72 / 96) points, which
// gives back every whole size. Sizes are kept between kMinRichEditSize and kMaxRichEditSize
// both ways, so that a hostile parameter file or settings file never asks the editor for a
// font of zero, negative or enormous size. Colours are 0x00BBGGRR in the record. The
// character set has no place in a Qt font, so it rides in a property of the format of its
// own. A format's background that is not set is the automatic (system) one.
#pragma once

#include <QColor>
#include <QTextCharFormat>
#include <QTextFormat>
#include <cstdint>
#include <optional>

#include "params/rich_edit_font.h"

namespace moshu {

inline constexpr int32_t kMinRichEditSize = 1;
inline constexpr int32_t kMaxRichEditSize = 1638;
// The format property that keeps the record's character set.
inline constexpr int kRichEditCharsetProperty = QTextFormat::UserProperty + 0x7301;

// 0x00BBGGRR and back; the top byte is ignored, and written as 0.
QColor ColorFromBgr(uint32_t bgr);
uint32_t BgrFromColor(const QColor& color);

// The record's size in points (clamped) → the height in twips.
int32_t TwipsFromSize(int32_t size);
// A height in twips → the size in points, clamped.
int32_t SizeFromTwips(int32_t twips);

// Face, size, bold (TYPE 2 or 3), italic (TYPE 1 or 3), underline, text colour, character
// set, and the background: automatic when SYS_BKCOLOR, else BACK_COLOR.
QTextCharFormat ToCharFormat(const TRichEditFont& font);

// `base` with the fields the format carries replaced: face (when the format names one),
// size (when it has one, in points or in pixels at 96 per inch), TYPE from bold and italic,
// underline, text colour (when set), character set (when present), SYS_BKCOLOR from whether
// the background is automatic, and BACK_COLOR from the background when it is not. The
// current-page fields are not part of a character format and stay as in `base`.
TRichEditFont FromCharFormat(const QTextCharFormat& format, const TRichEditFont& base = {});

// The editor's background: nullopt for the system window colour (SYS_BKCOLOR).
std::optional<QColor> EditorBackground(const TRichEditFont& font);
// The background of the current page's text: nullopt for none (SYS_BKCOLOR_CURR_PAGE).
std::optional<QColor> CurrentPageBackground(const TRichEditFont& font);

}  // namespace moshu
