// The columns of a box part and the tags that place each segment of a column.
#include "pages/column_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "markup/char_classes.h"
#include "markup/tags.h"
#include "params/length_math.h"
#include "typeset/column_cuts.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// Letter spacing beyond this (hundredths) is cut to it: far beyond any page, far inside the
// arithmetic of the positions.
constexpr int64_t kMaxSpacing = int64_t{1} << 30;

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The text without the tags ("<" to the next ">") whose content `drop` accepts. A "<" without
// a later ">" ends the tags: the rest is kept as it is.
template <typename Drop>
std::u16string RemoveTags(std::u16string_view s, Drop&& drop) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t lt = s.find(u'<', pos);
        const std::size_t gt = lt == npos ? npos : s.find(u'>', lt + 1);
        if (gt == npos) break;
        out.append(s.substr(pos, lt - pos));
        if (!drop(s.substr(lt + 1, gt - lt - 1))) out.append(s.substr(lt, gt - lt + 1));
        pos = gt + 1;
    }
    if (pos < s.size()) out.append(s.substr(pos));
    return out;
}

// The content of the first tag whose content starts with `prefix`, after the prefix.
bool FirstTag(std::u16string_view s, std::u16string_view prefix, std::u16string_view& rest) {
    const std::u16string open = u"<" + std::u16string(prefix);
    const std::size_t at = s.find(open);
    if (at == npos) return false;
    const std::size_t gt = s.find(u'>', at + open.size());
    if (gt == npos) return false;
    rest = s.substr(at + open.size(), gt - at - open.size());
    return true;
}

// "<T=" a "," b "," c ">": the extra length c shared by the gaps of a justified column.
bool ReadJustification(std::u16string_view args, double zoom, int64_t& spacing) {
    const std::size_t c1 = args.find(u',');
    if (c1 == npos) return false;
    const std::size_t c2 = args.find(u',', c1 + 1);
    if (c2 == npos || args.find(u',', c2 + 1) != npos) return false;
    const int64_t a = ReadLeadingInt(args.substr(0, c1));
    const int64_t b = ReadLeadingInt(args.substr(c1 + 1, c2 - c1 - 1));
    const int64_t c = ReadLeadingInt(args.substr(c2 + 1));
    const int64_t gaps = a + b - 1;
    double v = static_cast<double>(c) * zoom;
    if (gaps > 0) v /= static_cast<double>(gaps);
    spacing = static_cast<int64_t>(std::clamp(std::trunc(v), -static_cast<double>(kMaxSpacing),
                                              static_cast<double>(kMaxSpacing)));
    return true;
}

}  // namespace

void DrawColumnText(CharDrawState& state, std::u16string_view text, int64_t centreX, int64_t width,
                    int64_t startY, const TFontPara& textFont, const TFontPara& noteFont) {
    const double zoom = state.ctx.zoom;
    for (const std::u16string& segment : SplitSegments(text)) {
        // Headings and volume names are not drawn.
        std::u16string s = RemoveTags(segment, [](std::u16string_view content) {
            return StartsWith(content, u"JM") || StartsWith(content, u"BT");
        });
        if (s == u"<M=END>") continue;
        s = ConvertForDrawing(s, state.mode);

        bool raised = false;
        if (const std::size_t tt = s.find(u"<TT>"); tt != npos) {
            raised = true;
            s.erase(0, tt + 4);
        }

        int64_t offset = 0;
        std::u16string_view arg;
        if (s.find(u"<P=") != npos) {
            if (FirstTag(s, u"P=", arg))
                offset = static_cast<int64_t>(ReadLeadingInt(arg)) * textFont.WORD_HEIGHT;
            s = RemoveTags(s, [](std::u16string_view c) { return StartsWith(c, u"P="); });
        } else {
            if (FirstTag(s, u"M=", arg)) offset = ScaledBy(ReadLeadingInt(arg), zoom);
            s = RemoveTags(s, [](std::u16string_view c) { return StartsWith(c, u"M="); });
        }

        state.letterSpacing = 0;
        bool spacingRead = false;
        s = RemoveTags(s, [&](std::u16string_view c) {
            if (StartsWith(c, u"T=")) {
                int64_t spacing = 0;
                if (!spacingRead && ReadJustification(c.substr(2), zoom, spacing)) {
                    state.letterSpacing = spacing;
                    spacingRead = true;
                }
                return true;
            }
            return StartsWith(c, u"D=");
        });

        if (s.empty()) continue;
        const int64_t y = startY - (raised ? textFont.WORD_HEIGHT : 0) + offset;
        DrawVerticalStringInBox(state, centreX, width, y, s, textFont, noteFont);
    }
    state.letterSpacing = 0;
    state.ctx.canvas.EndTextLine();
}

void DrawBoxText(CharDrawState& state, const BoxContent& part,
                 const std::vector<ColumnBoundary>& boundaries, int32_t boxTop, const TBoxPara& box,
                 int64_t columnOffset) {
    const double zoom = state.ctx.zoom;
    const int64_t split = LinePixels(box.SPLIT_LINE_WIDTH);
    const int64_t count = static_cast<int64_t>(boundaries.size());
    for (const ColumnRun& run : part.runs) {
        const int64_t startY =
            static_cast<int64_t>(boxTop) * 100 + box.TOP_SPACE + ScaledBy(run.top, zoom);
        for (std::size_t i = 0; i < run.columns.size(); ++i) {
            const int64_t k = columnOffset + run.firstColumn + static_cast<int64_t>(i);
            if (k < 0 || k + 1 >= count) continue;
            const int64_t right = boundaries[static_cast<std::size_t>(k)].x;
            const int64_t next = boundaries[static_cast<std::size_t>(k + 1)].x;
            const int64_t width = (right - next - split) * 100;
            const int64_t left = (next + split + 1) * 100;
            const int64_t centre = left + (width + 1) / 2;
            state.ctx.canvas.BeginSourceColumn(&run.columns[i]);
            DrawColumnText(state, run.columns[i].text, centre, width, startY, box.TEXT_FONT,
                           box.ZHU_FONT);
        }
    }
    state.ctx.canvas.BeginSourceColumn(nullptr);
}

void DrawSideNotes(CharDrawState& state, const BoxContent& part, const PixelBox& boxRect,
                   const TBoxPara& box) {
    const DrawContext& ctx = state.ctx;
    const double zoom = ctx.zoom;
    const int64_t pitch = static_cast<int64_t>(box.columnWidth) + box.SPLIT_LINE_WIDTH;
    for (const ColumnRun& run : part.sideRuns) {
        for (std::size_t i = 0; i < run.columns.size(); ++i) {
            std::u16string_view text = run.columns[i].text;
            // "<CP" mark ">" names the side-note set; a mark that names none keeps the box's
            // text font.
            std::u16string rest;
            const TFontPara* set = nullptr;
            const std::size_t cp = text.find(u"<CP");
            const std::size_t gt = cp == npos ? npos : text.find(u'>', cp + 3);
            if (gt != npos) {
                set = ctx.attached.FindCePi(std::u16string(text.substr(cp + 3, gt - cp - 3)));
                rest.assign(text.substr(0, cp));
                rest.append(text.substr(gt + 1));
                text = rest;
            }
            const TFontPara& font = set ? *set : box.TEXT_FONT;
            const int64_t width = font.WORD_WIDTH;
            const int64_t x = ScaledBy(run.xOffset, zoom) + static_cast<int64_t>(i) * pitch;
            // The note stands on the rule at the right of its column, in the margins that
            // column and the one before it leave beside their characters: its centre is that
            // rule whatever the width of its font (a font half a column wide fills the two
            // margins; a narrower one centred by its own width would reach over the
            // characters of the column before). Beside the first column that rule is the
            // frame's inner line, and the note moves into the box just far enough to clear it.
            int64_t centre =
                static_cast<int64_t>(boxRect.right) * 100 - x + ctx.style.IN_LINE_WIDTH_V;
            if (static_cast<int64_t>(run.firstColumn) + static_cast<int64_t>(i) == 0) {
                const int64_t em = font.WIDTH > 0 ? font.WIDTH : font.SIZE;
                const int64_t half = (em + 1) / 2;
                centre = std::min(centre, (static_cast<int64_t>(boxRect.right) + 1) * 100 - half);
            }
            const int64_t startY =
                ScaledBy(run.top, zoom) + static_cast<int64_t>(boxRect.top) * 100 + box.TOP_SPACE;
            state.ctx.canvas.BeginSourceColumn(&run.columns[i]);
            DrawColumnText(state, text, centre, width, startY, font, box.ZHU_FONT);
        }
    }
    state.ctx.canvas.BeginSourceColumn(nullptr);
}

}  // namespace moshu
