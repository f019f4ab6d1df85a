// One font entry of the layout: the fixed fonts of boxes, strip and covers, and the entries
// of the attached lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace moshu {

// TYPE
inline constexpr int32_t NORMAL = 0;
inline constexpr int32_t ITALICS = 1;
inline constexpr int32_t BOLD = 2;
inline constexpr int32_t BOLD_ITALICS = 3;
// ALIGN
inline constexpr int32_t ALIGN_LEFT = 0;
inline constexpr int32_t ALIGN_MID = 1;
inline constexpr int32_t ALIGN_RIGHT = 2;
inline constexpr int32_t ALIGN_CLOSE = 3;
inline constexpr int32_t ALIGN_MOVE = 4;

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;

struct TFontPara {
    int32_t index = -1;  // position in its list; -1 when not in a list
    std::u16string NAME;
    uint32_t COLOR = 0;
    int32_t SIZE = 0;
    int32_t WIDTH = 0;  // 0: the face's natural width for SIZE
    int32_t WORD_HEIGHT = 0;
    int32_t WORD_WIDTH = 0;
    int32_t TYPE = NORMAL;
    int32_t ALIGN = ALIGN_MID;
    bool DOUBLE_LINE = false;
    int32_t MOVE = 0;  // right shift when ALIGN is ALIGN_MOVE
    int32_t DOWN = 0;
    std::array<int32_t, 5> placement{};  // picture-character placement; never stored
    std::u16string MARK_STRING;
    std::vector<TFontPara> fallbackFonts;
    std::vector<TFontPara> pictureCharFonts;  // only the first entry is used
    bool USE_MAIN_FONT = true;

    bool operator==(const TFontPara&) const = default;
};

// A font with every length multiplied by x (trunc(v × x)); both lists scaled and renumbered.
TFontPara ScaledFont(const TFontPara& font, double x);

// The font whose numbers place the picture characters set in `font`. May append the first
// entry of font.pictureCharFonts (hence non-const).
TFontPara& PictureCharFont(TFontPara& font);

}  // namespace moshu
