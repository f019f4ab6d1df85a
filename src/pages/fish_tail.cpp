/*
 * Draws one fish tail of the centre strip, with every proportion taken from the box width f = x1 −
 * x0. It is either a picture scaled to that width, or a filled bar followed, for the full kinds,
 * by a swallow-tail polygon and a chevron polygon. The upside-down kinds flip the shapes or the
 * picture vertically. Arithmetic runs in 64 bits and is clamped to ±2^26 before it reaches the
 * canvas, and the returned height counts from y0.
 */
#include "pages/fish_tail.h"

#include <algorithm>
#include <vector>

namespace moshu {

namespace {

constexpr int64_t kCoordinateLimit = int64_t{1} << 26;

int32_t Coord(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

// Returns the height, or -1 when the picture cannot be drawn.
int32_t DrawPictureTail(DrawContext& ctx, bool upsideDown, const TPictureRef& ref, int64_t x0,
                        int64_t y0, int64_t f) {
    const auto p = ctx.pictures.Get(PICTURE_FISH, ref.fileName);
    if (!p || p->width <= 0) return -1;
    const int64_t width = f + 1;
    // Keeps the picture's aspect at the inclusive box width: f = 139 and a 70×35 picture give
    // width 140 and hp = 70.
    const int64_t hp = width * p->height / p->width;
    const RasterOp op = (ref.drawType & 1) ? RasterOp::And : RasterOp::Copy;
    const Rect whole{0, 0, p->width, p->height};
    if (upsideDown) {
        // Starting at the last row with a negative height flips the picture vertically.
        ctx.canvas.StretchPicture(*p, whole, Coord(x0), Coord(y0 + hp - 1), Coord(width),
                                  Coord(-hp), op);
    } else {
        ctx.canvas.StretchPicture(*p, whole, Coord(x0), Coord(y0), Coord(width), Coord(hp), op);
    }
    return Coord(hp + 1);
}

}  // namespace

int32_t DrawFishTail(DrawContext& ctx, int32_t kind, const TPictureRef& picture, int32_t x0,
                     int32_t y0, int32_t x1, int32_t y1) {
    const int64_t f = int64_t{x1} - x0;
    bool upsideDown = false;
    bool barOnly = false;
    switch (kind) {
        case FISH_DOWN:
            break;
        case FISH_UP:
            upsideDown = true;
            break;
        case FISH_BAR:
        case FISH_BAR_TOO:
            barOnly = true;
            break;
        case FISH_PICTURE:
        case FISH_PICTURE_UP: {
            upsideDown = kind == FISH_PICTURE_UP;
            const int32_t height = DrawPictureTail(ctx, upsideDown, picture, x0, y0, f);
            if (height >= 0) return height;
            break;  // drawn instead
        }
        default:  // FISH_NONE, FISH_NONE_TOO and unknown kinds
            return 0;
    }

    const uint32_t color = ctx.style.BORDER_COLOR;
    // f = 140 gives a 12-pixel bar and a returned height of 13; upside down, the bar sits at y1
    // instead of y0.
    const int64_t bar = f * 12 / 140;
    if (upsideDown) {
        ctx.canvas.FillRect(Coord(x0), Coord(y1), Coord(x1), Coord(int64_t{y1} - bar), color);
    } else {
        ctx.canvas.FillRect(Coord(x0), Coord(y0), Coord(x1), Coord(int64_t{y0} + bar), color);
    }
    if (barOnly) return Coord(bar + 1);

    // For f = 140 the swallow-tail spans y0+35 to y0+90, with its notch rising to y0+45; the
    // chevron spans y0+125 to y0+140, with its tip band between y0+80 and y0+95.
    const int64_t h0 = y0 + f * 35 / 140;
    const int64_t h1 = h0 + f * 55 / 140;
    const int64_t hm = h0 + f / 14;
    // xa and xc coincide for odd f and are one pixel apart for even f, so the tip is one or two
    // pixels wide.
    const int64_t xa = x0 + (f - 1) / 2;
    const int64_t xc = x0 + f / 2;
    const int64_t g0 = h1 + f * 35 / 140;
    const int64_t g1 = g0 + f * 15 / 140;
    const int64_t gm = hm + f * 35 / 140;
    const int64_t d = f * 15 / 140;
    auto point = [&](int64_t x, int64_t y) {
        // Upside down, each y is reflected to y0 + y1 − y.
        return Point{Coord(x), Coord(upsideDown ? int64_t{y0} + y1 - y : y)};
    };
    const Pen pen{1, color};
    ctx.canvas.Polygon(
        {point(x0, h0), point(x0, h1), point(xa, hm), point(xc, hm), point(x1, h1), point(x1, h0)},
        pen, true);
    ctx.canvas.Polygon({point(x0, g0), point(x0, g1), point(xa, gm + d), point(xc, gm + d),
                        point(x1, g1), point(x1, g0), point(xa, gm), point(xc, gm)},
                       pen, true);
    return Coord(g1 - y0 + 1);
}

}  // namespace moshu
