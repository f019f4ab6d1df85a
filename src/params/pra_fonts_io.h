// Internal to the parameter-file reader and writer: font entries as pairs and as blocks, the
// form shared by the fixed fonts of styles and covers and by the attached lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "params/font_para.h"
#include "params/pra_read_context.h"

namespace moshu {

// The ten font pairs, one line each.
void AppendFontPairLines(const TFontPara& font, std::vector<std::u16string>& lines);
// A whole font: BASE_DATA, the mark when there is one, the fallback fonts when there are
// some, the picture-character fonts and USE_PARA.
void AppendFontBlockLines(const TFontPara& font, std::vector<std::u16string>& lines);

// The font pairs of a content; `withMarkString` also takes the MARKSTRING pair (the plain
// font blocks of old files).
void ReadFontPairs(TFontPara& font, std::u16string_view content, bool withMarkString);
// A font block of the file's version. From version 39 on, the mark and both lists are
// emptied first, so a fixed font whose element is absent loses them and keeps the rest;
// before, the block is plain pairs and the lists are left alone.
void ReadFontBlock(TFontPara& font, std::u16string_view content, PraReadContext& context);

}  // namespace moshu
