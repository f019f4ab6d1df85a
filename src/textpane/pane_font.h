// The text pane's font as the settings file keeps it (a rich-text character format with its
// effect bits, the window background and the current-page highlight) and as the font dialog
// edits it (TRichEditFont), both ways.
#pragma once

#include <cstdint>

#include "params/rich_edit_font.h"
#include "shell/settings_file.h"

namespace moshu {

// The character format's effect bits the pane uses.
inline constexpr int32_t kEffectBold = 0x1;
inline constexpr int32_t kEffectItalic = 0x2;
inline constexpr int32_t kEffectUnderline = 0x4;

// Face, character set, size (height in twips / 20, at least 1), bold and italic into TYPE,
// underline, the background (automatic when the effects say so) and the current-page fields.
TRichEditFont PaneFontFromSettings(const TextPaneSettings& settings);
// The record back into the settings; the pitch and family byte and the effect bits the pane
// does not use stay as they were.
void StorePaneFont(const TRichEditFont& font, TextPaneSettings& settings);

}  // namespace moshu
