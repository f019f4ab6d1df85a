#include "pages/canvas.h"

#include <algorithm>
#include <cmath>

namespace moshu {

namespace {

// Coordinates reach the implementations only inside this range (about a million pixels, far
// beyond any page at any zoom), so that a hostile length can neither overflow the arithmetic
// of an implementation nor make a drawing library allocate for an absurd extent.
constexpr int32_t kCoordinateLimit = 1 << 20;
// A pen or a corner never exceeds this many pixels.
constexpr int32_t kPenLimit = 1 << 14;

int32_t ClampCoordinate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, -kCoordinateLimit, kCoordinateLimit));
}

Point ClampPoint(Point p) {
    return {ClampCoordinate(p.x), ClampCoordinate(p.y)};
}

// Corners in either order become left <= right, top <= bottom.
Rect NormalRect(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    return {ClampCoordinate(std::min(x0, x1)), ClampCoordinate(std::min(y0, y1)),
            ClampCoordinate(std::max(x0, x1)), ClampCoordinate(std::max(y0, y1))};
}

Rect NormalRect(const Rect& r) {
    return NormalRect(r.left, r.top, r.right, r.bottom);
}

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

Pen ClampPen(const Pen& pen) {
    return {std::clamp(pen.width, 1, kPenLimit), pen.color};
}

std::vector<Point> ClampPoints(const std::vector<Point>& points) {
    std::vector<Point> clamped;
    clamped.reserve(points.size());
    for (const Point& p : points)
        clamped.push_back(ClampPoint(p));
    return clamped;
}

}  // namespace

void Canvas::FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
    if (measuring_) return;
    Rect r = NormalRect(x0, y0, x1, y1);
    if (IsEmpty(r)) return;
    onFillRect(r, color);
}

void Canvas::Polygon(const std::vector<Point>& points, const Pen& pen, bool fill) {
    if (measuring_ || points.size() < 2) return;
    onPolygon(ClampPoints(points), ClampPen(pen), fill);
}

void Canvas::Polyline(const std::vector<Point>& points, const Pen& pen) {
    if (measuring_ || points.size() < 2) return;
    onPolyline(ClampPoints(points), ClampPen(pen));
}

void Canvas::RoundRect(const Rect& r, int32_t cornerWidth, int32_t cornerHeight, const Pen& pen,
                       bool fill) {
    if (measuring_) return;
    Rect n = NormalRect(r);
    if (IsEmpty(n)) return;
    onRoundRect(n, std::clamp(cornerWidth, 0, kCoordinateLimit),
                std::clamp(cornerHeight, 0, kCoordinateLimit), ClampPen(pen), fill);
}

void Canvas::Ellipse(const Rect& r, const Pen& pen, bool fill) {
    if (measuring_) return;
    Rect n = NormalRect(r);
    if (IsEmpty(n)) return;
    onEllipse(n, ClampPen(pen), fill);
}

void Canvas::Arc(const Rect& r, Point from, Point to, const Pen& pen) {
    if (measuring_) return;
    Rect n = NormalRect(r);
    if (IsEmpty(n)) return;
    onArc(n, ClampPoint(from), ClampPoint(to), ClampPen(pen));
}

void Canvas::StretchPicture(const PictureImage& picture, const Rect& source, int32_t x, int32_t y,
                            int32_t width, int32_t height, RasterOp op) {
    if (measuring_ || picture.empty() || picture.width <= 0 || picture.height <= 0) return;
    // A picture whose pixel buffer does not match its size is never read.
    if (static_cast<int64_t>(picture.argb.size()) !=
        static_cast<int64_t>(picture.width) * picture.height) {
        return;
    }
    // Only the part of the source rectangle inside the picture can be read; the destination
    // keeps the scale of the whole source rectangle.
    Rect src = NormalRect(source);
    if (IsEmpty(src)) return;
    if (src.left >= picture.width || src.top >= picture.height || src.right <= 0 ||
        src.bottom <= 0) {
        return;
    }
    if (width == 0 || height == 0) return;
    onStretchPicture(picture, src, ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(width),
                     ClampCoordinate(height), op);
}

// Clipping is state, not drawing, but it follows the drawing calls: a measuring pass leaves
// the canvas exactly as it found it.
void Canvas::SetClip(const Rect& r) {
    if (measuring_) return;
    // An empty rectangle is a valid clip: nothing is drawn until it is cleared.
    onSetClip(NormalRect(r));
}

void Canvas::ClearClip() {
    if (measuring_) return;
    onClearClip();
}

void Canvas::DrawChar(uint32_t glyphIndex, std::u16string_view shown, std::u16string_view written,
                      int32_t x, int32_t y) {
    if (measuring_) return;
    onDrawChar(font_, textColor_, glyphIndex, shown, written, ClampCoordinate(x),
               ClampCoordinate(y));
}

void Canvas::EndTextLine() {
    if (measuring_) return;
    onEndTextLine();
}

}  // namespace moshu
