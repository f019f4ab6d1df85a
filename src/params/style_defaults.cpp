// The defaults of a fresh page style by book type, of a fresh set and of a cover style.
#include "params/layout_params.h"
#include "params/length_math.h"

namespace moshu {

using detail::ClampToInt32;
using detail::TruncToInt32;

namespace {

// The book-type columns of the default tables: thread-bound, accordion, scroll. A value other
// than 0 and 1 takes the scroll column, as the parameter file reads any other value as 2.
int BookColumn(int32_t bookType) {
    if (bookType == BOOK_XIAN_ZHUANG) return 0;
    if (bookType == BOOK_JING_ZHE) return 1;
    return 2;
}

struct BoxDefaults {
    int32_t width[3];
    int32_t height;
    int32_t lines[3];
    int32_t textPerLine[3];
    int32_t zhuPerLine[3];
    int32_t topSpace;
    int32_t bottomSpace;
    int32_t splitLine[3];
    bool doubleLineZhu;
};

constexpr BoxDefaults kTextBox{.width = {50000, 33000, 100000},
                               .height = 65000,
                               .lines = {10, 5, 15},
                               .textPerLine = {21, 17, 17},
                               .zhuPerLine = {21, 17, 17},
                               .topSpace = 200,
                               .bottomSpace = 200,
                               .splitLine = {100, 0, 0},
                               .doubleLineZhu = true};
constexpr BoxDefaults kHeadBox{.width = {50000, 33000, 100000},
                               .height = 0,
                               .lines = {20, 5, 5},
                               .textPerLine = {6, 6, 6},
                               .zhuPerLine = {6, 6, 6},
                               .topSpace = 500,
                               .bottomSpace = 500,
                               .splitLine = {0, 0, 0},
                               .doubleLineZhu = false};

struct FrameDefaults {
    int32_t outH, outV, inH, inV, spaceUpDown, spaceLeftRight;
};
constexpr FrameDefaults kFrame[3] = {
    {500, 500, 100, 100, 500, 500},
    {500, 0, 100, 0, 400, 0},
    {500, 500, 100, 100, 400, 500},
};

void ApplyBoxDefaults(TBoxPara& box, const BoxDefaults& d, int col) {
    box = TBoxPara{};
    box.BOX_WIDTH = d.width[col];
    box.BOX_HEIGHT = d.height;
    box.LINES = d.lines[col];
    box.TEXT_PER_LINE = d.textPerLine[col];
    box.ZHU_PER_LINE = d.zhuPerLine[col];
    box.TOP_SPACE = d.topSpace;
    box.BOTTOM_SPACE = d.bottomSpace;
    box.SPLIT_LINE_WIDTH = d.splitLine[col];
    box.DOUBLE_LINE_ZHU = d.doubleLineZhu;
    box.AUTO_RICH_FONT = true;
}

TFontPara DefaultFont(int32_t size, int32_t width, int32_t wordHeight, int32_t wordWidth,
                      int32_t type, bool doubleLine) {
    TFontPara f;
    f.NAME = kDefaultFaceName;
    f.COLOR = kBlack;
    f.SIZE = size;
    f.WIDTH = width;
    f.WORD_HEIGHT = wordHeight;
    f.WORD_WIDTH = wordWidth;
    f.TYPE = type;
    f.ALIGN = ALIGN_MID;
    f.DOUBLE_LINE = doubleLine;
    return f;
}

TFontPara StripFont(int32_t midWidth, double ratio, int32_t type, bool doubleLine) {
    const int32_t size = TruncToInt32(midWidth * ratio);
    return DefaultFont(size, 0, size, midWidth, type, doubleLine);
}

// The fonts need the normalised text box: its cell height, note cell height and column width
// give the sizes of the fonts of both boxes (the head box uses the text box's, not its own).
void ApplyFontDefaults(TStyle& style) {
    const int32_t ch = style.textBox.charHeight;
    const int32_t zh = style.textBox.zhuHeight;
    const int32_t cw = style.textBox.columnWidth;
    const int32_t zhuSize = ClampToInt32(static_cast<int64_t>(zh) - 3);
    const TFontPara text = DefaultFont(ch, 0, ch, cw, BOLD, false);
    const TFontPara zhu = DefaultFont(zhuSize, TruncToInt32(zhuSize * 0.5), zh, cw, NORMAL, true);
    style.textBox.TEXT_FONT = text;
    style.textBox.ZHU_FONT = zhu;
    style.headBox.TEXT_FONT = text;
    style.headBox.ZHU_FONT = zhu;

    TBanXinPara& bx = style.banXin;
    const int32_t mw = bx.MID_WIDTH;
    bx.MID_UP_TEXT_FONT = StripFont(mw, 0.6, BOLD, false);
    bx.MID_MID_TEXT_FONT = StripFont(mw, 0.75, NORMAL, false);
    bx.MID_DOWN_TEXT_FONT = StripFont(mw, 0.5, NORMAL, false);
    bx.MID_UP_ZHU_FONT = StripFont(mw, 0.35, NORMAL, true);
    bx.MID_MID_ZHU_FONT = StripFont(mw, 0.35, NORMAL, true);
    bx.MID_DOWN_ZHU_FONT = StripFont(mw, 0.35, NORMAL, true);
}

}  // namespace

// Everything of the style takes its default except what identifies it in its set: NAME,
// styleKind, the attached pointer and BOOK_TYPE (which selects the defaults).
void StyleDefaults(TStyle& style, bool doublePage) {
    TStyle fresh;
    fresh.NAME = std::move(style.NAME);
    fresh.styleKind = style.styleKind;
    fresh.attached = std::move(style.attached);
    fresh.BOOK_TYPE = style.BOOK_TYPE;
    style = std::move(fresh);

    const int col = BookColumn(style.BOOK_TYPE);
    const FrameDefaults& frame = kFrame[col];
    style.OUT_LINE_WIDTH_H = frame.outH;
    style.OUT_LINE_WIDTH_V = frame.outV;
    style.IN_LINE_WIDTH_H = frame.inH;
    style.IN_LINE_WIDTH_V = frame.inV;
    style.SPACE_UP_DOWN = frame.spaceUpDown;
    style.SPACE_LEFT_RIGHT = frame.spaceLeftRight;
    ApplyBoxDefaults(style.textBox, kTextBox, col);
    ApplyBoxDefaults(style.headBox, kHeadBox, col);

    NormalizeBox(style.textBox);
    NormalizeBox(style.headBox);
    ComputePageSize(style, doublePage);
    ApplyFontDefaults(style);
    SyncRichFonts(style.textBox);
    SyncRichFonts(style.headBox);
}

void ResetParams(LayoutParams& set, int32_t bookType, bool doublePage) {
    set.styles.clear();
    set.coverStyles.clear();
    if (set.attached) {
        set.attached->Clear();
    } else {
        set.attached = std::make_shared<TAttachedPara>();
    }
    // The set's own book type follows, so that a saved fresh set reads back with the type its
    // style has.
    set.BOOK_TYPE = bookType;

    TStyle style;
    style.BOOK_TYPE = bookType;
    style.attached = set.attached;
    StyleDefaults(style, doublePage);
    style.NAME = u"para0";
    set.styles.push_back(std::move(style));
    // Keeps the derived maxima and pads of the fresh set consistent with its one style.
    RecomputeMaxima(set, doublePage);
}

TStyleBase NewCoverStyle(const std::u16string& name) {
    TStyleBase cover;
    cover.NAME = name;
    cover.styleKind = STYLE_KIND_COVER;
    cover.pageWidth = 100000;
    cover.pageHeight = 65000;
    cover.textBox.TEXT_FONT = DefaultFont(6000, 0, 6000, 6000, BOLD, false);
    cover.textBox.ZHU_FONT = DefaultFont(3000, 3000, 3000, 3000, NORMAL, true);
    return cover;
}

}  // namespace moshu
