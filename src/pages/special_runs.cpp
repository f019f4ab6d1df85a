// Framed and reversed runs (special formats) and circled characters.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pages/char_drawing.h"
#include "params/length_math.h"
#include "typeset/column_cuts.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// The frame of a run in inclusive pixels.
struct Frame {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

int32_t P(int64_t v) {
    return detail::ClampToInt32(v);
}

Point Pt(int64_t x, int64_t y) {
    return Point{P(x), P(y)};
}

// Where the frame stands: around the drawn characters, or across the cell, by WIDTH_DELTA;
// then moved by the format's offsets.
Frame PlaceFrame(const TTechPara& tech, const LineCell& cell, int64_t y, int64_t drawnHeight,
                 int64_t dl, int64_t dr) {
    // WIDTH_DELTA, clamped to 0..100, chooses the frame. Up to 50 it hugs the drawn characters and
    // widens each side by p/200 of the cell's free width. Example: cell.w 3000, drawn 2000, p 40
    // gives free 1000 and e 200, so each side grows by 2 pixels. Above 50 it starts from the cell
    // and narrows each side by (100-p)/200 of the free width.
    const int64_t p = std::clamp<int64_t>(tech.WIDTH_DELTA, 0, 100);
    const int64_t freeWidth = cell.w - (dr - dl);
    const double d100 = 100.0;
    Frame f;
    if (p <= 50) {
        const double e = static_cast<double>(freeWidth) * static_cast<double>(p) / 200;
        f.left = Nearest(static_cast<double>(dl) / d100) - Nearest(e / d100);
        f.right = Nearest(static_cast<double>(dr) / d100) + Nearest(e / d100);
    } else {
        const double e = static_cast<double>(freeWidth) * static_cast<double>(100 - p) / 200;
        f.left = Nearest(static_cast<double>(cell.x) / d100) + Nearest(e / d100);
        // Inclusive right edge: the cell's start plus its width less one, pulled in by e.
        f.right = Nearest(static_cast<double>(cell.w) / d100) - Nearest(e / d100) +
                  Nearest(static_cast<double>(cell.x) / d100) - 1;
    }
    f.top = Nearest(static_cast<double>(y) / d100);
    // The bottom is inclusive, hence the minus one after adding the drawn height.
    f.bottom = f.top + Nearest(static_cast<double>(drawnHeight) / d100) - 1;

    // The offsets move the whole frame and keep its size.
    const int64_t moveX = Px(tech.LEFT_RIGHT);
    const int64_t moveY = Px(tech.UP_DOWN);
    f.left += moveX;
    f.right += moveX;
    f.top += moveY;
    f.bottom += moveY;

    // After the move, the side with the larger gap to the cell's edge is widened until both gaps
    // match. Example: gl 3 and gr 1 move the left edge out by 2, leaving both gaps at 1.
    if (p > 50) {
        // Centred in the cell again: the side with the larger gap is widened.
        const int64_t cl = Nearest(static_cast<double>(cell.x) / d100);
        const int64_t cr = cl + Nearest(static_cast<double>(cell.w) / d100);
        const int64_t gl = f.left - cl;
        const int64_t gr = cr - f.right;
        if (gl > gr)
            f.left -= gl - gr;
        else if (gr > gl)
            f.right += gr - gl;
    }
    return f;
}

// Draws the frame, closed at the ends the run has in this column.
void DrawFrame(Canvas& canvas, const TTechPara& tech, Frame f, bool startOpen, bool endOpen,
               int64_t corner) {
    // LINE_WIDTH is in hundredths of a pixel; the pen is at least one pixel wide.
    const int32_t penWidth = std::max(1, tech.LINE_WIDTH / 100);
    const Pen pen{penWidth, tech.COLOR};
    const bool square = tech.SHAPE == SHAPE_SQUAE;

    if (tech.TYPE == TECH_TYPE_KUANG) {
        // Each edge moves inward by half the pen width; a pen of 5 moves each edge by 2.
        const int64_t half = penWidth / 2;
        f.left += half;
        f.top += half;
        f.right -= half;
        f.bottom -= half;
        // The cut of an octagon's corner: half the rounding of a reversed run's corner, and
        // never more than half the frame.
        const int64_t cut = std::max<int64_t>(
            0, std::min({corner / 2, (f.right - f.left) / 2, (f.bottom - f.top) / 2}));
        const int64_t l = f.left, t = f.top, r = f.right, b = f.bottom;
        // startOpen means the run goes on from the previous column and endOpen that it goes on
        // into the next; with both open, only the two side lines are drawn.
        if (startOpen && endOpen) {
            canvas.Polyline({Pt(l, t), Pt(l, b)}, pen);
            canvas.Polyline({Pt(r, t), Pt(r, b)}, pen);
        } else if (endOpen) {  // closed at the top
            if (square)
                canvas.Polyline({Pt(l, b), Pt(l, t), Pt(r, t), Pt(r, b)}, pen);
            else
                canvas.Polyline({Pt(l, b), Pt(l, t + cut), Pt(l + cut, t), Pt(r - cut, t),
                                 Pt(r, t + cut), Pt(r, b)},
                                pen);
        } else if (startOpen) {  // closed at the bottom
            if (square)
                canvas.Polyline({Pt(l, t), Pt(l, b), Pt(r, b), Pt(r, t)}, pen);
            else
                canvas.Polyline({Pt(l, t), Pt(l, b - cut), Pt(l + cut, b), Pt(r - cut, b),
                                 Pt(r, b - cut), Pt(r, t)},
                                pen);
        } else if (square) {
            canvas.Polygon({Pt(l, t), Pt(r, t), Pt(r, b), Pt(l, b)}, pen, false);
        } else {
            // The octagon is closed by repeating its first point.
            canvas.Polyline(
                {Pt(l + cut, t), Pt(r - cut, t), Pt(r, t + cut), Pt(r, b - cut), Pt(r - cut, b),
                 Pt(l + cut, b), Pt(l, b - cut), Pt(l, t + cut), Pt(l + cut, t)},
                pen);
        }
        return;
    }

    // Reversed: a filled background. Its right edge moves one pixel to the right, so that
    // the filled area, which leaves out its right edge, reaches the frame's right edge.
    f.right += 1;
    const Rect whole{P(f.left), P(f.top), P(f.right), P(f.bottom)};
    const int32_t w = P(corner);
    // With both ends open, the background is a plain filled band.
    if (startOpen && endOpen) {
        canvas.FillRect(whole.left, whole.top, whole.right, whole.bottom, tech.COLOR);
    } else if (endOpen) {  // a rounded top above a rectangle
        // The rounded rectangle gives the top corners; the fill from half a corner down covers its
        // rounded bottom, leaving the bottom square.
        canvas.RoundRect(whole, w, w, pen, true);
        canvas.FillRect(whole.left, P(f.top + corner / 2), whole.right, whole.bottom, tech.COLOR);
    } else if (startOpen) {  // a rectangle above a rounded bottom
        // The mirror of the case above: the fill stops half a corner above the bottom, so the
        // bottom corners stay rounded.
        canvas.RoundRect(whole, w, w, pen, true);
        canvas.FillRect(whole.left, whole.top, whole.right, P(f.bottom - corner / 2), tech.COLOR);
    } else if (square) {
        canvas.FillRect(whole.left, whole.top, whole.right, whole.bottom, tech.COLOR);
    } else {
        canvas.RoundRect(whole, w, w, pen, true);
    }
}

}  // namespace

// An argument that names no format in the attached sets draws the text plain.
int64_t DrawSpecialRun(CharDrawState& state, const LineCell& cell, int64_t y, int32_t kind,
                       std::u16string_view argument, std::u16string_view text,
                       const TFontPara& font) {
    const TTechPara* tech = state.ctx.attached.FindTech(std::u16string(argument));
    if (!tech) return DrawPlainText(state, cell, y, text, font);
    Canvas& canvas = state.ctx.canvas;

    // First the characters are measured: the frame follows the cells they take.
    const bool wasMeasuring = canvas.measuring();
    const bool wasReversed = state.reversed;
    const bool inTitle = state.inBookTitle, inName = state.inProperName;
    const std::u16string unshown = state.unshownMarks;
    const bool hadPrevious = state.havePrevious;
    const int64_t px = state.previousX, py = state.previousY, pdx = state.previousDx,
                  pdy = state.previousDy;
    const bool hadDrawn = state.haveDrawn;
    const int64_t ol = state.drawnLeft, ot = state.drawnTop, orr = state.drawnRight,
                  ob = state.drawnBottom;

    const bool reversedKind = tech->TYPE != TECH_TYPE_KUANG;
    state.reversed = reversedKind;
    // The drawn box is reset so that the measuring pass reports only this run's extent.
    state.ResetDrawn();
    canvas.SetMeasuring(true);
    // The measuring pass gives the end y and, in the drawn box, the horizontal extent of the
    // characters.
    const int64_t measuredEnd = DrawPlainText(state, cell, y, text, font);
    canvas.SetMeasuring(wasMeasuring);
    const bool anyDrawn = state.haveDrawn;
    const int64_t dl = state.drawnLeft, dr = state.drawnRight;

    state.inBookTitle = inTitle;
    state.inProperName = inName;
    state.unshownMarks = unshown;
    state.havePrevious = hadPrevious;
    state.previousX = px;
    state.previousY = py;
    state.previousDx = pdx;
    state.previousDy = pdy;
    state.haveDrawn = hadDrawn;
    state.drawnLeft = ol;
    state.drawnTop = ot;
    state.drawnRight = orr;
    state.drawnBottom = ob;

    // When nothing was drawn (for example, empty text), no frame is drawn.
    if (anyDrawn) {
        const Frame frame = PlaceFrame(*tech, cell, y, measuredEnd - y, dl, dr);
        const bool startOpen = kind == PIECE_SPECIAL_ENDS || kind == PIECE_SPECIAL_MIDDLE;
        const bool endOpen = kind == PIECE_SPECIAL_CONTINUES || kind == PIECE_SPECIAL_MIDDLE;
        // The corner rounding is a third of the word height, in pixels.
        const int64_t corner = Px(font.WORD_HEIGHT / 3);
        DrawFrame(canvas, *tech, frame, startOpen, endOpen, corner);
    }

    // Then the characters on top, white on a reversed background.
    const int64_t end = DrawPlainText(state, cell, y, text, font);
    state.reversed = wasReversed;
    return end;
}

// A circle name that is not found draws the text plain.
int64_t DrawCircledRun(CharDrawState& state, const LineCell& cell, int64_t y,
                       std::u16string_view argument, std::u16string_view text,
                       const TFontPara& font) {
    const TCirclePara* circle = state.ctx.attached.FindCircle(std::u16string(argument));
    if (!circle) return DrawPlainText(state, cell, y, text, font);
    Canvas& canvas = state.ctx.canvas;

    TFontPara f = circle->USE_TEXT_FONT ? font : circle->CIRCLE_FONT;
    const int64_t h = f.WORD_HEIGHT;
    const int64_t x = cell.x;
    const int64_t w = cell.w;

    // The circle's diameter is the smaller of cell width and word height, less 200. Example: w
    // 2400 and h 2200 give e 2000, so the box starts 200 right of x and 100 below y.
    const int64_t e = std::min(w - 200, h - 200);
    const bool filled = circle->TYPE == CIRCLE_TYPE_FANBAI;
    if (e > 0) {
        const int64_t left = x + (w - e) / 2;
        const int64_t top = y + (h - e) / 2;
        // Inclusive pixel box: the last hundredth covered is start + e - 1.
        const Rect box{P(left / 100), P(top / 100), P((left + e - 1) / 100),
                       P((top + e - 1) / 100)};
        const Pen pen{circle->LINE_WIDTH / 100, circle->COLOR};
        if (filled) {
            canvas.Ellipse(box, pen, true);
        } else {
            // An outline is two half arcs between the top and bottom points at the box's centre x.
            const int32_t cx = P((static_cast<int64_t>(box.left) + box.right) / 2);
            canvas.Arc(box, Point{cx, box.top}, Point{cx, box.bottom}, pen);
            canvas.Arc(box, Point{cx, box.bottom}, Point{cx, box.top}, pen);
        }
    }

    // The characters: tags are left out, at most three are drawn.
    std::vector<std::u16string_view> chars;
    // A "<" before the last ">" opens a tag that is skipped through its ">". A "<" after the last
    // ">" is drawn as a character. Collection stops at three characters.
    const std::size_t lastGt = text.rfind(u'>');
    for (std::size_t pos = 0; pos < text.size() && chars.size() < 3;) {
        if (text[pos] == u'<' && lastGt != npos && pos < lastGt) {
            pos = text.find(u'>', pos) + 1;
            continue;
        }
        // A code point above 0xFFFF takes a surrogate pair.
        const std::size_t len = CodePointAt(text, pos) > 0xFFFF ? 2 : 1;
        chars.push_back(text.substr(pos, len));
        pos += len;
    }

    const int64_t unscaledSize = f.SIZE;
    // Inside the circle the size shrinks to 75% and the width to 90%, the width falling back to
    // the unscaled size when it is zero. Example: SIZE 2000 and WIDTH 0 give SIZE 1500 and WIDTH
    // 1800.
    f.SIZE = detail::TruncToInt32(static_cast<double>(f.SIZE) * 0.75);
    f.WIDTH =
        detail::TruncToInt32(static_cast<double>(f.WIDTH != 0 ? f.WIDTH : unscaledSize) * 0.9);
    int64_t xOffset = (w - f.WIDTH) / 2;
    int64_t yOffset = 0;
    int64_t step = 0;
    const int64_t n = static_cast<int64_t>(chars.size());
    // Two or three characters are stacked: each gets 0.8/n of the size and steps down by 0.64/n of
    // it, and the stack is centred on 0.8 of the size. Example: size 1500 and n 2 give SIZE 600,
    // step 480 and yOffset (h - 1200)/2.
    if (n >= 2) {
        const double size = f.SIZE;
        f.SIZE = detail::TruncToInt32(0.8 * size / static_cast<double>(n));
        step = static_cast<int64_t>(std::trunc(0.64 * size / static_cast<double>(n)));
        yOffset = static_cast<int64_t>(std::trunc((static_cast<double>(h) - 0.8 * size) / 2));
    } else {
        // A single character is centred vertically and moved down by the font's DOWN.
        yOffset = (h - f.SIZE) / 2 + f.DOWN;
    }
    // A font whose name contains this text gets a further shift of 7% of the word height right and
    // 4% down.
    if (f.NAME.find(u"康熙") != std::u16string::npos) {
        xOffset += static_cast<int64_t>(std::trunc(0.07 * static_cast<double>(h)));
        yOffset += static_cast<int64_t>(std::trunc(0.04 * static_cast<double>(h)));
    }
    if (f.ALIGN == ALIGN_MOVE) xOffset += f.MOVE;

    const SystemFont main = MakeSystemFont(state.ctx.faces, f);
    for (int64_t i = 0; i < n; ++i) {
        const std::u16string_view units = chars[static_cast<std::size_t>(i)];
        const GlyphChoice choice = PickGlyph(state.ctx.faces, f, main, CodePointAt(units, 0));
        // On a filled circle or inside a reversed run, the characters are white.
        EmitGlyph(canvas, choice, filled || state.reversed ? kWhite : choice.color, units,
                  WrittenText(units), ToPixel(x + xOffset), ToPixel(y + yOffset + i * step));
    }
    // The whole cell, one word height deep, counts as drawn, and the previous position becomes the
    // run's top-left with zero deltas; the run always ends one word height below y.
    state.UniteDrawn(x, y, x + w - 1, y + h);
    state.havePrevious = true;
    state.previousX = x;
    state.previousY = y;
    state.previousDx = 0;
    state.previousDy = 0;
    return y + h;
}

}  // namespace moshu
