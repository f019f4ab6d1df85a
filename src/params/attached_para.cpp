// Lookups by mark, find-or-add with the values of new entries, merging and scaling of the
// attached sets.
#include "params/attached_para.h"

#include "params/layout_params.h"
#include "params/length_math.h"

namespace moshu {

using detail::ScaleLength;

namespace {

// Every list is selected by one string member of its entries.
const std::u16string& MarkOf(const TFontPara& e) {
    return e.MARK_STRING;
}
const std::u16string& MarkOf(const TTechPara& e) {
    return e.MARK;
}
const std::u16string& MarkOf(const TCirclePara& e) {
    return e.MARK;
}
const std::u16string& MarkOf(const TQuanDianPara& e) {
    return e.QD_MARK;
}

// The first entry with exactly this mark (case-sensitive), or null.
template <typename Entry>
Entry* FindByMark(std::vector<Entry>& list, const std::u16string& mark) {
    for (Entry& e : list)
        if (MarkOf(e) == mark) return &e;
    return nullptr;
}
template <typename Entry>
const Entry* FindByMark(const std::vector<Entry>& list, const std::u16string& mark) {
    for (const Entry& e : list)
        if (MarkOf(e) == mark) return &e;
    return nullptr;
}

int32_t NextIndex(size_t size) {
    return static_cast<int32_t>(size);
}

// The font of a mark made for the caller: a square cell of one size, black, plain.
TFontPara SquareFont(const std::u16string& faceName, int32_t size) {
    TFontPara f;
    f.NAME = faceName;
    f.COLOR = kBlack;
    f.SIZE = size;
    f.WIDTH = size;
    f.WORD_HEIGHT = size;
    f.WORD_WIDTH = size;
    f.TYPE = NORMAL;
    f.ALIGN = ALIGN_MID;
    f.DOUBLE_LINE = false;
    return f;
}

TFontPara& FontByMark(std::vector<TFontPara>& list, const std::u16string& mark,
                      const TFontPara& templateFont) {
    if (TFontPara* found = FindByMark(list, mark)) return *found;
    TFontPara entry = templateFont;
    entry.MARK_STRING = mark;
    entry.index = NextIndex(list.size());
    return list.emplace_back(std::move(entry));
}

// Overwrites the entry with the same mark or appends; the entry keeps its own position as
// its index.
template <typename Entry>
void MergeList(std::vector<Entry>& into, const std::vector<Entry>& from) {
    for (const Entry& e : from) {
        Entry* target = FindByMark(into, MarkOf(e));
        if (!target) target = &into.emplace_back();
        const int32_t position = static_cast<int32_t>(target - into.data());
        *target = e;
        target->index = position;
    }
}

std::vector<TFontPara> ScaledFonts(const std::vector<TFontPara>& list, double x) {
    std::vector<TFontPara> out;
    out.reserve(list.size());
    for (const TFontPara& f : list) {
        TFontPara& s = out.emplace_back(ScaledFont(f, x));
        s.index = NextIndex(out.size() - 1);
    }
    return out;
}

}  // namespace

void TAttachedPara::Clear() {
    ATTATCH_TEXT_FONT_ARRAY.clear();
    ATTATCH_ZHU_FONT_ARRAY.clear();
    RICH_TEXT_FONT_ARRAY.clear();
    RICH_ZHU_FONT_ARRAY.clear();
    TECH_ARRAY.clear();
    CIRCLE_ARRAY.clear();
    QUAN_DIAN_ARRAY.clear();
    CE_PI_ARRAY.clear();
}

const TFontPara* TAttachedPara::FindTextFont(const std::u16string& mark) const {
    return FindByMark(ATTATCH_TEXT_FONT_ARRAY, mark);
}
const TFontPara* TAttachedPara::FindZhuFont(const std::u16string& mark) const {
    return FindByMark(ATTATCH_ZHU_FONT_ARRAY, mark);
}
const TTechPara* TAttachedPara::FindTech(const std::u16string& mark) const {
    return FindByMark(TECH_ARRAY, mark);
}
const TCirclePara* TAttachedPara::FindCircle(const std::u16string& mark) const {
    return FindByMark(CIRCLE_ARRAY, mark);
}
const TQuanDianPara* TAttachedPara::FindQuanDian(const std::u16string& mark) const {
    return FindByMark(QUAN_DIAN_ARRAY, mark);
}
const TFontPara* TAttachedPara::FindCePi(const std::u16string& mark) const {
    return FindByMark(CE_PI_ARRAY, mark);
}

TFontPara& TAttachedPara::TextFont(const std::u16string& mark, const TFontPara& templateFont) {
    return FontByMark(ATTATCH_TEXT_FONT_ARRAY, mark, templateFont);
}

TFontPara& TAttachedPara::ZhuFont(const std::u16string& mark, const TFontPara& templateFont) {
    return FontByMark(ATTATCH_ZHU_FONT_ARRAY, mark, templateFont);
}

TTechPara& TAttachedPara::Tech(const std::u16string& mark) {
    if (TTechPara* found = FindByMark(TECH_ARRAY, mark)) return *found;
    TTechPara entry;  // reversed, line 100, black (until the user sets a colour), no offsets
    entry.MARK = mark;
    entry.index = NextIndex(TECH_ARRAY.size());
    return TECH_ARRAY.emplace_back(std::move(entry));
}

TCirclePara& TAttachedPara::Circle(const std::u16string& mark, const TFontPara& templateFont) {
    if (TCirclePara* found = FindByMark(CIRCLE_ARRAY, mark)) return *found;
    TCirclePara entry;  // outline circle, line 100, black, keeps the current font
    entry.CIRCLE_FONT = templateFont;
    entry.MARK = mark;
    entry.index = NextIndex(CIRCLE_ARRAY.size());
    return CIRCLE_ARRAY.emplace_back(std::move(entry));
}

TQuanDianPara& TAttachedPara::QuanDian(const std::u16string& mark, int32_t size) {
    if (TQuanDianPara* found = FindByMark(QUAN_DIAN_ARRAY, mark)) return *found;
    TQuanDianPara entry;
    TQdChar& circle = entry.chars.emplace_back();
    circle.QD_CHAR = std::u16string(1, char16_t{0x25CB});  // ○
    circle.CHAR_FONT = SquareFont(kDefaultFaceName, size);
    entry.QD_MARK = mark;
    entry.index = NextIndex(QUAN_DIAN_ARRAY.size());
    return QUAN_DIAN_ARRAY.emplace_back(std::move(entry));
}

TFontPara& TAttachedPara::CePi(const std::u16string& mark, const std::u16string& faceName,
                               int32_t size) {
    if (TFontPara* found = FindByMark(CE_PI_ARRAY, mark)) return *found;
    TFontPara entry = SquareFont(faceName, size);
    entry.MARK_STRING = mark;
    entry.index = NextIndex(CE_PI_ARRAY.size());
    return CE_PI_ARRAY.emplace_back(std::move(entry));
}

// The text-pane font lists carry no marks and are tied to their fonts only by position; a
// set of per-style lists (the only source of a merge) never holds them, and appending them
// would misalign the shared ones. They are left as they are.
void TAttachedPara::MergeFrom(const TAttachedPara& old) {
    if (&old == this) return;  // every mark is already there: a merge would change nothing
    MergeList(ATTATCH_TEXT_FONT_ARRAY, old.ATTATCH_TEXT_FONT_ARRAY);
    MergeList(ATTATCH_ZHU_FONT_ARRAY, old.ATTATCH_ZHU_FONT_ARRAY);
    MergeList(TECH_ARRAY, old.TECH_ARRAY);
    MergeList(CIRCLE_ARRAY, old.CIRCLE_ARRAY);
    MergeList(QUAN_DIAN_ARRAY, old.QUAN_DIAN_ARRAY);
    MergeList(CE_PI_ARRAY, old.CE_PI_ARRAY);
}

TAttachedPara TAttachedPara::Scaled(double x) const {
    TAttachedPara s;
    s.ATTATCH_TEXT_FONT_ARRAY = ScaledFonts(ATTATCH_TEXT_FONT_ARRAY, x);
    s.ATTATCH_ZHU_FONT_ARRAY = ScaledFonts(ATTATCH_ZHU_FONT_ARRAY, x);
    s.RICH_TEXT_FONT_ARRAY = RICH_TEXT_FONT_ARRAY;
    s.RICH_ZHU_FONT_ARRAY = RICH_ZHU_FONT_ARRAY;
    s.CE_PI_ARRAY = ScaledFonts(CE_PI_ARRAY, x);

    s.TECH_ARRAY.reserve(TECH_ARRAY.size());
    for (const TTechPara& t : TECH_ARRAY) {
        TTechPara& c = s.TECH_ARRAY.emplace_back(t);
        c.LINE_WIDTH = ScaleLength(t.LINE_WIDTH, x);
        c.UP_DOWN = ScaleLength(t.UP_DOWN, x);
        c.LEFT_RIGHT = ScaleLength(t.LEFT_RIGHT, x);
        c.index = NextIndex(s.TECH_ARRAY.size() - 1);
    }
    s.CIRCLE_ARRAY.reserve(CIRCLE_ARRAY.size());
    for (const TCirclePara& t : CIRCLE_ARRAY) {
        TCirclePara& c = s.CIRCLE_ARRAY.emplace_back(t);
        c.LINE_WIDTH = ScaleLength(t.LINE_WIDTH, x);
        c.CIRCLE_FONT = ScaledFont(t.CIRCLE_FONT, x);
        c.index = NextIndex(s.CIRCLE_ARRAY.size() - 1);
    }
    s.QUAN_DIAN_ARRAY.reserve(QUAN_DIAN_ARRAY.size());
    for (const TQuanDianPara& t : QUAN_DIAN_ARRAY) {
        TQuanDianPara& c = s.QUAN_DIAN_ARRAY.emplace_back(t);
        for (TQdChar& ch : c.chars) {
            ch.CHAR_FONT = ScaledFont(ch.CHAR_FONT, x);
            ch.X_MOVE = ScaleLength(ch.X_MOVE, x);
            ch.Y_MOVE = ScaleLength(ch.Y_MOVE, x);
        }
        c.index = NextIndex(s.QUAN_DIAN_ARRAY.size() - 1);
    }
    return s;
}

}  // namespace moshu
