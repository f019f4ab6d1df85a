// The layout parameter set: page styles with frame, text box, head box, centre strip and
// punctuation, the cover styles, the book type and the attached sets. Lengths are int32
// hundredths of a layout pixel (1/96 inch at 100 %); colours are 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "params/attached_para.h"
#include "params/font_para.h"
#include "params/rich_edit_font.h"

namespace moshu {

// BOOK_TYPE
inline constexpr int32_t BOOK_XIAN_ZHUANG = 0;  // thread-bound
inline constexpr int32_t BOOK_JING_ZHE = 1;     // accordion
inline constexpr int32_t BOOK_JUAN_ZHOU = 2;    // scroll
// GROUND_TYPE
inline constexpr int32_t GROUND_NORMAL = 0;
inline constexpr int32_t GROUND_SINGLE = 1;
inline constexpr int32_t GROUND_MIRROR = 2;
inline constexpr int32_t GROUND_DOUBLE = 3;
// PAGE_SHOW_TYPE
inline constexpr int32_t PAGE_SHOW_TEXT = 0;
inline constexpr int32_t PAGE_SHOW_RIGHT = 1;
inline constexpr int32_t PAGE_SHOW_DOUBLE = 2;
inline constexpr int32_t PAGE_SHOW_BY_ONE_PAGE = 3;
// PAGE_POS_TYPE
inline constexpr int32_t PAGE_POS_BOTTOM = 1;
inline constexpr int32_t PAGE_POS_TEXT_TAIL = 2;
// BIAODIAN_TYPE
inline constexpr int32_t BIAODIAN_NO = 0;
inline constexpr int32_t BIAODIAN_JUDOU = 1;
inline constexpr int32_t BIAODIAN_JUDIAN = 2;
inline constexpr int32_t BIAODIAN_PUTONG = 3;
inline constexpr int32_t BIAODIAN_ZHINENG = 4;
// styleKind
inline constexpr int32_t STYLE_KIND_PAGE = 0;
inline constexpr int32_t STYLE_KIND_COVER = 3;
// Picture kinds of references
inline constexpr int32_t PICTURE_KIND_NONE = -1;
inline constexpr int32_t PICTURE_KIND_GROUND = 4;
inline constexpr int32_t PICTURE_KIND_FISH = 7;
inline constexpr int32_t PICTURE_KIND_BORDER = 8;

inline const std::u16string kCoverStyleName = u"FengMian";
inline const std::u16string kBackStyleName = u"FengDi";
inline const std::u16string kDefaultFaceName = u"宋体";

// r(v) = trunc(v / 100 + 0.5): a length in whole layout pixels.
int32_t RoundToPixels(int32_t v);

struct TPictureRef {
    int32_t kind = PICTURE_KIND_NONE;
    int32_t drawType = 0;  // 2 copied over (覆蓋), 3 combined like a seal (印章); bit 0 tested
    std::u16string fileName;
    std::array<int32_t, 4> pictureCache{-1, -1, -1, -1};  // never stored

    bool operator==(const TPictureRef&) const = default;
};

struct TBoxPara {
    int32_t BOX_WIDTH = 0;
    int32_t BOX_HEIGHT = 0;
    int32_t LINES = 1;
    int32_t TEXT_PER_LINE = 1;
    int32_t ZHU_PER_LINE = 1;
    int32_t charHeight = 0;   // derived
    int32_t zhuHeight = 0;    // derived
    int32_t columnWidth = 0;  // derived
    int32_t TOP_SPACE = 0;
    int32_t BOTTOM_SPACE = 0;
    int32_t SPLIT_LINE_WIDTH = 0;
    bool DOUBLE_LINE_ZHU = false;
    bool AUTO_RICH_FONT = false;
    TFontPara TEXT_FONT;
    TFontPara ZHU_FONT;
    TRichEditFont RICH_TEXT_FONT;
    TRichEditFont RICH_ZHU_FONT;

    bool operator==(const TBoxPara&) const = default;
};

struct TBanXinPara {
    int32_t MID_WIDTH = 4000;
    int32_t MID_UP_HEIGHT = 12000;
    int32_t MID_MID_HEIGHT = 35000;
    int32_t MID_LINE = 0;
    int32_t UP_FISH_TYPE = 0;
    int32_t DOWN_FISH_TYPE = 1;
    TPictureRef upFish;
    TPictureRef downFish;
    bool SHOW_MID_DOWN = true;
    TFontPara MID_UP_TEXT_FONT;
    TFontPara MID_UP_ZHU_FONT;
    TFontPara MID_MID_TEXT_FONT;
    TFontPara MID_MID_ZHU_FONT;
    TFontPara MID_DOWN_TEXT_FONT;
    TFontPara MID_DOWN_ZHU_FONT;
    int32_t PAGE_SHOW_TYPE = PAGE_SHOW_TEXT;
    int32_t PAGE_POS_TYPE = PAGE_POS_BOTTOM;

    bool operator==(const TBanXinPara&) const = default;
};

struct TBiaoDianPara {
    int32_t BIAODIAN_TYPE = BIAODIAN_NO;
    bool USE_TEXT_COLOR = true;
    uint32_t BIAO_DIAN_COLOR = kBlack;
    bool bold = false;
    int32_t X_MOVE = 0;
    int32_t Y_MOVE = 0;
    double xMoveRatio = 1.0;  // derived
    double yMoveRatio = 1.0;  // derived

    bool operator==(const TBiaoDianPara&) const = default;
};

struct TStyleBase {
    TBoxPara textBox;
    TBiaoDianPara punctuation;
    // The attached sets of the owning parameter set, shared by all its styles.
    std::shared_ptr<TAttachedPara> attached;
    int32_t styleKind = STYLE_KIND_PAGE;
    std::u16string NAME;
    int32_t pageWidth = 0;   // derived
    int32_t pageHeight = 0;  // derived
    int32_t padWidth = 0;    // derived
    int32_t padHeight = 0;   // derived
};

struct TStyle : TStyleBase {
    int32_t OUT_LINE_WIDTH_H = 500;
    int32_t OUT_LINE_WIDTH_V = 500;
    int32_t IN_LINE_WIDTH_H = 100;
    int32_t IN_LINE_WIDTH_V = 100;
    int32_t SPACE_UP_DOWN = 500;
    int32_t SPACE_LEFT_RIGHT = 500;
    int32_t BOOK_TYPE = BOOK_XIAN_ZHUANG;
    TBanXinPara banXin;
    TBoxPara headBox;
    bool raisedHead = false;  // set by the typesetting run; never stored
    bool SHOW_STAMP = true;
    uint32_t BORDER_COLOR = kBlack;
    uint32_t BACK_COLOR = kWhite;
    bool GROUND_IMAGE = false;
    TPictureRef ground;
    int32_t GROUND_TYPE = GROUND_NORMAL;
    bool BORDER_PICTURE = false;
    TPictureRef border;
};

// The whole parameter set. Copying deep-copies the attached sets and points every style of
// the copy at the copy's own.
struct LayoutParams {
    std::vector<TStyle> styles;  // the first is the default style
    int32_t BOOK_TYPE = BOOK_XIAN_ZHUANG;
    std::vector<TStyleBase> coverStyles;  // "FengMian" and "FengDi", each at most once
    std::shared_ptr<TAttachedPara> attached = std::make_shared<TAttachedPara>();
    int32_t maxPageWidth = 0;   // derived
    int32_t maxPageHeight = 0;  // derived

    LayoutParams() = default;
    LayoutParams(const LayoutParams& other);
    LayoutParams& operator=(const LayoutParams& other);
    LayoutParams(LayoutParams&&) noexcept = default;
    LayoutParams& operator=(LayoutParams&&) noexcept = default;

    // Points every style and cover style at this set's attached sets.
    void RelinkAttached();
};

// Member-by-member equality of everything a parameter file stores or derives (the attached
// pointer itself is compared by content).
bool SameStyleBase(const TStyleBase& a, const TStyleBase& b);
bool SameStyle(const TStyle& a, const TStyle& b);
bool SameParams(const LayoutParams& a, const LayoutParams& b);

// The page-size operations depend on the page view's display: single or double pages.
// `doublePage` selects the double-page widths.

// Empties the set and gives it one default style "para0" of the book type.
void ResetParams(LayoutParams& set, int32_t bookType, bool doublePage = false);
// Fills a style with the defaults of its BOOK_TYPE, normalises, sizes and syncs fonts.
void StyleDefaults(TStyle& style, bool doublePage = false);
// Keeps a box a whole number of columns and characters; derives the cell sizes. The same as
// NormalizeBoxColumns, then NormalizeBoxCharacters.
void NormalizeBox(TBoxPara& box);
// The columns alone: BOX_WIDTH a whole number of column pitches, columnWidth (LINES at least 1).
void NormalizeBoxColumns(TBoxPara& box);
// The characters alone: BOX_HEIGHT a whole number of big characters between the top and bottom
// space, charHeight and zhuHeight (TEXT_PER_LINE and ZHU_PER_LINE at least 1).
void NormalizeBoxCharacters(TBoxPara& box);
// Page height and width of a style from its current values (no normalisation).
void ComputePageSize(TStyle& style, bool doublePage = false);
// Normalises both boxes and recomputes the page size.
void RecomputeStyleSizes(TStyle& style, bool doublePage = false);
// Page sizes, maxima and pads of every style; the maxima go to the cover styles.
void RecomputeMaxima(LayoutParams& set, bool doublePage = false);
// Copies the maxima and the first style's text-box size to the cover styles.
void CopyMaximaToCovers(LayoutParams& set);
// Stores the book type in the set and every style, then recomputes the maxima.
void SetBookType(LayoutParams& set, int32_t bookType, bool doublePage = false);
// Index of the first style named `name`, or -1.
int32_t FindStyle(const LayoutParams& set, const std::u16string& name);
// The cover style named "FengMian" or "FengDi", appended with the cover defaults if absent.
TStyleBase& CoverStyle(LayoutParams& set, const std::u16string& name);
// A cover style with the cover defaults (not added to any set).
TStyleBase NewCoverStyle(const std::u16string& name);
// Derives the box's two rich-edit fonts from its text and note fonts.
void SyncRichFonts(TBoxPara& box);
// A copy for drawing at a zoom factor: every length multiplied by x. The copy owns scaled
// attached sets of its own.
TStyle ScaledCopy(const TStyle& style, double x, bool doublePage = false);

}  // namespace moshu
