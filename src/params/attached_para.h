// The attached sets: named variants that tags in the text select by mark (fonts for runs,
// special formats, circled characters, circle-dot marks, side-note fonts). One set is shared
// by all styles of a parameter set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "params/font_para.h"
#include "params/rich_edit_font.h"

namespace moshu {

// TTechPara::TYPE
inline constexpr int32_t TECH_TYPE_FANBAI = 0;  // reversed: filled background
inline constexpr int32_t TECH_TYPE_KUANG = 1;   // outline frame
// TTechPara::SHAPE
inline constexpr int32_t SHAPE_OCTAGON = 0;
inline constexpr int32_t SHAPE_SQUAE = 1;
// TCirclePara::TYPE (the opposite numbering of TTechPara)
inline constexpr int32_t CIRCLE_TYPE_KUANG = 0;
inline constexpr int32_t CIRCLE_TYPE_FANBAI = 1;

struct TTechPara {
    int32_t TYPE = TECH_TYPE_FANBAI;
    int32_t LINE_WIDTH = 100;
    uint32_t COLOR = kBlack;
    int32_t WIDTH_DELTA = 0;  // 0 as wide as the character … 100 as wide as the column
    int32_t UP_DOWN = 0;
    int32_t LEFT_RIGHT = 0;
    int32_t SHAPE = SHAPE_OCTAGON;
    std::u16string MARK;
    int32_t index = -1;

    bool operator==(const TTechPara&) const = default;
};

struct TCirclePara {
    TFontPara CIRCLE_FONT;
    bool USE_TEXT_FONT = true;
    int32_t TYPE = CIRCLE_TYPE_KUANG;
    int32_t LINE_WIDTH = 100;
    uint32_t COLOR = kBlack;
    std::u16string MARK;
    int32_t index = -1;

    bool operator==(const TCirclePara&) const = default;
};

struct TQdChar {
    std::u16string QD_CHAR;
    TFontPara CHAR_FONT;
    int32_t X_MOVE = 0;
    int32_t Y_MOVE = 0;

    bool operator==(const TQdChar&) const = default;
};

struct TQuanDianPara {
    std::vector<TQdChar> chars;
    std::u16string QD_MARK;
    int32_t index = -1;

    bool operator==(const TQuanDianPara&) const = default;
};

struct TAttachedPara {
    std::vector<TFontPara> ATTATCH_TEXT_FONT_ARRAY;
    std::vector<TFontPara> ATTATCH_ZHU_FONT_ARRAY;
    std::vector<TRichEditFont> RICH_TEXT_FONT_ARRAY;
    std::vector<TRichEditFont> RICH_ZHU_FONT_ARRAY;
    std::vector<TTechPara> TECH_ARRAY;
    std::vector<TCirclePara> CIRCLE_ARRAY;
    std::vector<TQuanDianPara> QUAN_DIAN_ARRAY;
    std::vector<TFontPara> CE_PI_ARRAY;

    bool operator==(const TAttachedPara&) const = default;

    void Clear();

    // Lookups without creating: the first entry with the mark (exact comparison), or null.
    const TFontPara* FindTextFont(const std::u16string& mark) const;
    const TFontPara* FindZhuFont(const std::u16string& mark) const;
    const TTechPara* FindTech(const std::u16string& mark) const;
    const TCirclePara* FindCircle(const std::u16string& mark) const;
    const TQuanDianPara* FindQuanDian(const std::u16string& mark) const;
    const TFontPara* FindCePi(const std::u16string& mark) const;

    // Find-or-add: the first entry with the mark, appended with the documented new-entry
    // values when absent. References stay valid until the list changes again.
    TFontPara& TextFont(const std::u16string& mark, const TFontPara& templateFont);
    TFontPara& ZhuFont(const std::u16string& mark, const TFontPara& templateFont);
    TTechPara& Tech(const std::u16string& mark);
    TCirclePara& Circle(const std::u16string& mark, const TFontPara& templateFont);
    // `size` is a quarter of the text font's SIZE.
    TQuanDianPara& QuanDian(const std::u16string& mark, int32_t size);
    // `faceName` and `size` (the note font's WIDTH) come from the caller.
    TFontPara& CePi(const std::u16string& mark, const std::u16string& faceName, int32_t size);

    // Merges lists read from an old style: an entry whose mark is present overwrites it,
    // any other is appended.
    void MergeFrom(const TAttachedPara& old);

    // Every list with its lengths scaled by x (rich-edit fonts copied).
    TAttachedPara Scaled(double x) const;
};

}  // namespace moshu
