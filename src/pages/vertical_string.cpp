// A marked-up vertical string: runs of big text and notes, the lines of a note, pieces of
// plain, framed and circled text, groups of one font, and each character placed in its cell
// with the punctuation style of the page.
#include "pages/vertical_string.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "markup/char_classes.h"
#include "pages/char_drawing.h"
#include "params/length_math.h"
#include "typeset/column_cuts.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

constexpr char32_t kFullStop = 0x3002;          // 。
constexpr char32_t kVerticalFullStop = 0xFE12;  // ︒
constexpr char32_t kEnumerationComma = 0x3001;  // 、

bool IsModern(int32_t mode) {
    return mode == BIAODIAN_PUTONG || mode == BIAODIAN_ZHINENG;
}

bool IsReadingMarkMode(int32_t mode) {
    return mode == BIAODIAN_JUDOU || mode == BIAODIAN_JUDIAN;
}

// The book-title span opens at 《 〈 (and their vertical forms) and closes at 》 〉.
bool OpensBookTitle(char32_t c) {
    return c == 0x300A || c == 0x3008 || c == 0xFE3D || c == 0xFE3F;
}
bool ClosesBookTitle(char32_t c) {
    return c == 0x300B || c == 0x3009 || c == 0xFE3E || c == 0xFE40;
}
// The proper-name span is marked by the double prime quotes 〝 〞.
constexpr char32_t kOpensProperName = 0x301D;
constexpr char32_t kClosesProperName = 0x301E;
// Marks kept for the next character's text at most (a run of them is a damaged text).
constexpr std::size_t kMaxUnshownMarks = 8;

// Under ZHINENG these marks take half a cell.
bool AdvancesHalf(char32_t c) {
    switch (c) {
        case 0xFE43:  // ﹃
        case 0xFE44:  // ﹄
        case 0xFE3B:  // ︻
        case 0xFE3C:  // ︼
        case 0xFE17:  // ︗
        case 0xFE18:  // ︘
        case 0xFE41:  // ﹁
        case 0xFE42:  // ﹂
        case 0xFE39:  // ︹
        case 0xFE3A:  // ︺
        case 0xFE35:  // ︵
        case 0xFE36:  // ︶
        case 0xFF0C:  // ，
        case 0x3001:  // 、
        case 0xFE10:  // ︐
        case 0xFE11:  // ︑
            return true;
        default:
            return false;
    }
}

// The vertical brackets and quotation marks that close a passage, and those that open one.
bool ClosesPassage(char32_t c) {
    return c == 0xFE42 || c == 0xFE44 || c == 0xFE3C || c == 0xFE18 || c == 0xFE3A ||
           c == 0xFE36;  // ﹂ ﹄ ︼ ︘ ︺ ︶
}
bool OpensPassage(char32_t c) {
    return c == 0xFE41 || c == 0xFE43 || c == 0xFE3B || c == 0xFE17 || c == 0xFE39 ||
           c == 0xFE35;  // ﹁ ﹃ ︻ ︗ ︹ ︵
}

// A mark that takes half a cell must keep its ink in that half, or it runs into the next
// character (or the previous one). The offsets of the marks were made for faces that draw
// the vertical brackets in a particular place in their em; a face that draws them
// elsewhere (Noto Serif CJK puts an opening bracket at the foot of its em, a closing one at
// its head) would leave a bracket against the text on the wrong side. A closing bracket is
// set with its ink at the head of its half cell, against the text it closes; an opening one
// with its ink at the foot, against the text it opens; any other mark is moved just enough
// that its ink lies within [0, advance) of the cell, the top kept when both ends cannot fit.
// Lengths in hundredths of a pixel.
int64_t PlaceInkInHalfCell(const GlyphChoice& choice, char32_t cp, int64_t dy, int64_t advance) {
    const InkBox ink = GlyphInk(choice.font, choice.glyphIndex);
    if (ink.empty()) return dy;
    const double top = dy + ink.top * 100;
    const double bottom = dy + ink.bottom * 100;
    double shift = 0;
    if (ClosesPassage(cp)) {
        shift = -top;
    } else if (OpensPassage(cp)) {
        shift = advance - bottom;
        if (top + shift < 0) shift = -top;
    } else {
        if (bottom > advance) shift = advance - bottom;
        if (top + shift < 0) shift = -top;
    }
    return dy + static_cast<int64_t>(std::lround(shift));
}

// A spacing run that asks for a smaller pitch shrinks the font of its group: its cell and,
// when the cell becomes smaller than the glyph, the glyph in proportion. The fallbacks and
// the picture-character font follow.
void ShrinkToPitch(TFontPara& font, int32_t pitch) {
    const auto shrink = [pitch](TFontPara& f) {
        const int32_t old = f.WORD_HEIGHT;
        f.WORD_HEIGHT = pitch;
        if (pitch < f.SIZE && old > 0)
            f.SIZE = detail::ClampToInt32(static_cast<int64_t>(pitch) * f.SIZE / old);
    };
    shrink(font);
    for (TFontPara& f : font.fallbackFonts)
        shrink(f);
    for (TFontPara& f : font.pictureCharFonts)
        shrink(f);
}

// The first character after `from` in the groups, from group `gi` on, tags skipped; 0 when
// none follows.
char32_t NextCharacter(const std::vector<Group>& groups, std::size_t gi, std::size_t from) {
    for (; gi < groups.size(); ++gi, from = 0) {
        const std::u16string& t = groups[gi].text;
        std::size_t pos = from;
        while (pos < t.size()) {
            if (t[pos] == u'<') {
                const std::size_t end = t.find(u'>', pos);
                if (end != npos) {
                    pos = end + 1;
                    continue;
                }
            }
            return CodePointAt(t, pos);
        }
    }
    return 0;
}

// A reading mark stands at the lower right of its character: right of the character's
// advance and not below its cell. The offsets of the marks put it there with a face that
// draws 、 and 。 in the middle of its em; a face that draws them in a corner (Noto Serif CJK
// SC, low at the left) would set the mark over the next character, so the mark is moved just
// enough to keep its ink beside its own character. The user's own shift comes after this.
// Pixels.
void KeepMarkBesideCharacter(FaceCache& faces, const TFontPara& markFont, std::u16string_view units,
                             int64_t charRight, int64_t cellBottom, int64_t& x, int64_t& y) {
    const GlyphChoice choice = ChooseGlyphFont(faces, markFont, CodePointAt(units, 0));
    if (choice.missing) return;
    const InkBox ink = GlyphInk(choice.font, choice.glyphIndex);
    if (ink.empty()) return;
    if (static_cast<double>(x) + ink.left < static_cast<double>(charRight))
        x = charRight - static_cast<int64_t>(std::floor(ink.left));
    if (static_cast<double>(y) + ink.bottom > static_cast<double>(cellBottom))
        y = cellBottom - static_cast<int64_t>(std::ceil(ink.bottom));
}

// The reading marks 。 and 、 of JUDOU and JUDIAN take no room: each is drawn at the lower
// right of the cell of the character before it, in 宋体 at the mean of the font's two sizes.
void DrawReadingMark(CharDrawState& state, const LineCell& cell, int64_t y, int64_t a,
                     const TFontPara& font, const SystemFont& main, std::u16string_view units) {
    const TBiaoDianPara& marks = state.ctx.style.punctuation;
    TFontPara m = font;
    m.NAME = u"宋体";
    m.fallbackFonts.clear();
    m.TYPE = marks.bold ? (font.TYPE | BOLD) : (font.TYPE & ~BOLD);
    if (font.NAME == u"QIJIC" || font.NAME == u"QIJIFALLBACK") m.WIDTH /= 2;
    int64_t c = m.SIZE;
    int64_t d = m.WIDTH;
    if (c <= 0) c = d;
    if (d <= 0) d = c;
    if (c <= 0 || d <= 0) return;
    const int64_t l = (c + d) / 2;
    m.SIZE = m.WIDTH = detail::ClampToInt32(l);

    int64_t cellX = cell.x, cellY = y - a, dx = 0, dy = 0;
    if (state.havePrevious) {
        cellX = state.previousX;
        cellY = state.previousY;
        dx = state.previousDx;
        dy = state.previousDy;
    } else {
        const CellOffset o =
            GlyphOffsets(font, main.metrics.cw, main.metrics.ch, cell.kind, cell.w, a);
        dx = o.dx;
        dy = o.dy;
    }
    // A style made without a parameter file keeps the constructed ratios of 1.0 although it
    // has no shift at all; a shift of 0 moves nothing whatever the ratio says.
    const double xr = marks.X_MOVE == 0 ? 0.0 : marks.xMoveRatio;
    const double yr = marks.Y_MOVE == 0 ? 0.0 : marks.yMoveRatio;
    const double dl = static_cast<double>(l);
    int64_t x =
        (cellX + dx) / 100 + Nearest(0.8 * dl / 100) + Nearest(static_cast<double>(d - l) / 100);
    int64_t py =
        (cellY + dy) / 100 + Nearest(0.3 * dl / 100) + Nearest(static_cast<double>(c - l) / 100);
    KeepMarkBesideCharacter(state.ctx.faces, m, units, (cellX + dx) / 100 + main.metrics.cw,
                            (cellY + a) / 100, x, py);
    x += Nearest(static_cast<double>(d) * xr / 100);
    py += Nearest(static_cast<double>(c) * yr / 100);
    const uint32_t color =
        marks.USE_TEXT_COLOR ? (state.reversed ? kWhite : font.COLOR) : marks.BIAO_DIAN_COLOR;
    DrawCharAtPixel(state, m, units, detail::ClampToInt32(x), detail::ClampToInt32(py), &color);
}

// The side line beside a character of a book title (wavy) or a proper name (straight).
void DrawSideLine(CharDrawState& state, const TFontPara& font, int64_t x, int64_t y,
                  bool bookTitle) {
    TFontPara s = font;
    s.WIDTH = detail::TruncToInt32(s.WIDTH * 1.1);
    s.WORD_HEIGHT = detail::TruncToInt32(s.WORD_HEIGHT * 1.1);
    const int64_t shift = static_cast<int64_t>(std::trunc(0.1 * s.WORD_HEIGHT / 100));
    const std::u16string_view line = bookTitle ? u"\uFE34" : u"\uFE33";
    const uint32_t white = kWhite;
    DrawCharAtPixel(state, s, line, detail::ClampToInt32(x / 100 - shift), ToPixel(y),
                    state.reversed ? &white : nullptr);
}

// The characters of one group from y; returns the end y.
int64_t DrawGroup(CharDrawState& state, const LineCell& cell, int64_t y,
                  const std::vector<Group>& groups, std::size_t gi, const TFontPara& font,
                  int64_t spreadStep, const TQuanDianPara* dots) {
    const std::u16string& text = groups[gi].text;
    FaceCache& faces = state.ctx.faces;
    Canvas& canvas = state.ctx.canvas;
    const int32_t mode = state.mode;
    const SystemFont main = MakeSystemFont(faces, font);
    const int64_t a = static_cast<int64_t>(font.WORD_HEIGHT) + state.letterSpacing;
    // A spread run sets its characters a wider step apart; its last cell keeps the font's own
    // height, as the layout measured it.
    const int64_t extra = spreadStep > font.WORD_HEIGHT ? spreadStep - font.WORD_HEIGHT : 0;
    bool advanced = false;

    // A "<" after the last ">" is a character: the tag it would open is never closed.
    const std::size_t lastGt = text.rfind(u'>');
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == u'<' && lastGt != npos && pos < lastGt) {
            const std::size_t end = text.find(u'>', pos);
            const std::u16string_view content =
                std::u16string_view(text).substr(pos + 1, end - pos - 1);
            pos = end + 1;
            // Picture characters take a cell; every other tag left in the text (a closing
            // tag whose opening was dropped, a tag this drawing does not know) is not drawn.
            if (content.size() >= 2 && content[0] == u'T' && content[1] == u'Z') {
                DrawPictureCharacter(state, content.substr(2), font, cell, y, a);
                if (dots) DrawCircleDots(state, *dots, cell, y, a);
                y += a + extra;
                advanced = true;
            }
            continue;
        }
        const char32_t cp = CodePointAt(text, pos);
        const std::size_t len = cp > 0xFFFF ? 2 : 1;
        const std::u16string_view units = std::u16string_view(text).substr(pos, len);
        pos += len;

        if (IsReadingMarkMode(mode) && (cp == kFullStop || cp == kEnumerationComma)) {
            DrawReadingMark(state, cell, y, a, font, main, units);
            continue;
        }
        if (IsModern(mode)) {
            // The marks that take no cell are not drawn: the title and name marks become the
            // side lines of the characters between them, and stay in the text the glyphs
            // stand for.
            const bool opensTitle = OpensBookTitle(cp), closesTitle = ClosesBookTitle(cp);
            if (opensTitle || closesTitle || cp == kOpensProperName || cp == kClosesProperName) {
                if (opensTitle || closesTitle) state.inBookTitle = opensTitle;
                if (!opensTitle && !closesTitle) state.inProperName = cp == kOpensProperName;
                if (state.unshownMarks.size() < kMaxUnshownMarks)
                    state.unshownMarks += WrittenText(units);
                continue;
            }
            if (TakesNoCell(cp, mode)) continue;
        }

        const GlyphChoice choice = PickGlyph(faces, font, main, cp);
        const FontMetrics& metrics = choice.missing ? main.metrics : choice.font.metrics;
        CellOffset o = GlyphOffsets(font, metrics.cw, metrics.ch, cell.kind, cell.w, a);
        if (IsModern(mode)) {
            const MarkShift shifted =
                MarkOffset(cp, mode, font.WIDTH, font.SIZE,
                           MarkShift{detail::ClampToInt32(o.dx), detail::ClampToInt32(o.dy)});
            o.dx = shifted.dx;
            o.dy = shifted.dy;
        }
        if (mode == BIAODIAN_ZHINENG && AdvancesHalf(cp) && !choice.missing)
            o.dy = PlaceInkInHalfCell(choice, cp, o.dy, a - font.WORD_HEIGHT / 2);
        const int64_t gx = cell.x + o.dx;
        const int64_t gy = y + o.dy;
        EmitGlyph(canvas, choice, state.reversed ? kWhite : choice.color, units,
                  state.unshownMarks + WrittenText(units), ToPixel(gx), ToPixel(gy));
        state.unshownMarks.clear();
        state.UniteDrawn(gx, gy, gx + static_cast<int64_t>(metrics.cw) * 100 - 1, y + a);
        state.havePrevious = true;
        state.previousX = cell.x;
        state.previousY = y;
        state.previousDx = o.dx;
        state.previousDy = o.dy;

        if (IsModern(mode) && (state.inBookTitle || state.inProperName))
            DrawSideLine(state, font, gx, gy, state.inBookTitle);
        if (dots && !IsPunctuationMark(cp)) DrawCircleDots(state, *dots, cell, y, a);

        int64_t advance = a;
        if (mode == BIAODIAN_ZHINENG) {
            if (AdvancesHalf(cp)) {
                advance = a - font.WORD_HEIGHT / 2;
            } else if (cp == kFullStop || cp == kVerticalFullStop) {
                const char32_t next = NextCharacter(groups, gi, pos);
                if (next != 0 && IsPunctuationMark(next) && !IsBookTitleMark(next))
                    advance = a - font.WORD_HEIGHT / 2;
            }
        }
        y += advance + extra;
        advanced = true;
    }
    if (advanced) y -= extra;
    return y;
}

}  // namespace

int64_t DrawPlainText(CharDrawState& state, const LineCell& cell, int64_t y,
                      std::u16string_view text, const TFontPara& font) {
    const TAttachedPara& attached = state.ctx.attached;
    const bool noteLine = cell.kind != LINE_BIG;
    const auto named = [&](std::u16string_view mark) -> const TFontPara* {
        if (mark.empty()) return nullptr;
        const std::u16string m(mark);
        return noteLine ? attached.FindZhuFont(m) : attached.FindTextFont(m);
    };
    const std::vector<Group> groups = SplitGroups(text, [&](std::u16string_view mark) {
        const TFontPara* f = named(mark);
        return f ? f->WORD_HEIGHT : font.WORD_HEIGHT;
    });
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        const Group& g = groups[gi];
        const TFontPara* attachedFont = named(g.font);
        TFontPara f = attachedFont ? *attachedFont : font;
        int64_t spreadStep = 0;
        if (g.size > 0) {
            if (g.size < f.WORD_HEIGHT)
                ShrinkToPitch(f, g.size);
            else
                spreadStep = g.size;
        }
        const TQuanDianPara* dots = g.mark.empty() ? nullptr : attached.FindQuanDian(g.mark);
        y = DrawGroup(state, cell, y, groups, gi, f, spreadStep, dots);
    }
    return y;
}

int64_t DrawLineText(CharDrawState& state, const LineCell& cell, int64_t y,
                     std::u16string_view text, const TFontPara& font) {
    state.havePrevious = false;
    for (const Piece& piece : SplitPieces(text)) {
        switch (piece.kind) {
            case PIECE_PLAIN:
                y = DrawPlainText(state, cell, y, piece.text, font);
                break;
            case PIECE_CIRCLED:
                y = DrawCircledRun(state, cell, y, piece.argument, piece.text, font);
                break;
            case PIECE_SPECIAL_WHOLE:
            case PIECE_SPECIAL_ENDS:
            case PIECE_SPECIAL_CONTINUES:
            case PIECE_SPECIAL_MIDDLE:
                y = DrawSpecialRun(state, cell, y, piece.kind, piece.argument, piece.text, font);
                break;
            default:
                y = DrawPlainText(state, cell, y, piece.text, font);
                break;
        }
    }
    return y;
}

int64_t DrawVerticalStringInBox(CharDrawState& state, int64_t centreX, int64_t width,
                                int64_t startY, std::u16string_view text, const TFontPara& textFont,
                                const TFontPara& noteFont) {
    Canvas& canvas = state.ctx.canvas;
    const SystemFont previousFont = canvas.currentFont();
    const uint32_t previousColor = canvas.textColor();

    const int64_t left = centreX - (width + 1) / 2;
    const int64_t half = width / 2;
    const LineCell big{LINE_BIG, left, width};
    const LineCell right{LINE_NOTE_RIGHT, left + (width - half), half};
    const LineCell leftLine{LINE_NOTE_LEFT, left, half};

    int64_t y = startY;
    for (const NoteRun& run : SplitNoteRuns(text)) {
        if (!run.isNote) {
            y = DrawLineText(state, big, y, run.text, textFont);
            continue;
        }
        const NoteRunLines lines = SplitNoteLines(run.text);
        if (!lines.twoLines) {
            y = DrawLineText(state, big, y, lines.right, noteFont);
            continue;
        }
        const int64_t endRight = DrawLineText(state, right, y, lines.right, noteFont);
        const int64_t endLeft = DrawLineText(state, leftLine, y, lines.left, noteFont);
        y = std::max(endRight, endLeft);
    }

    canvas.SelectFont(previousFont);
    canvas.SetTextColor(previousColor);
    return y;
}

int32_t DrawVerticalString(DrawContext& ctx, int32_t centreX100, int32_t width100,
                           int32_t startY100, std::u16string_view text, const TFontPara& textFont,
                           const TFontPara& noteFont) {
    CharDrawState state(ctx);
    const int64_t end =
        DrawVerticalStringInBox(state, centreX100, width100, startY100, text, textFont, noteFont);
    ctx.canvas.EndTextLine();
    return detail::ClampToInt32(end);
}

}  // namespace moshu
