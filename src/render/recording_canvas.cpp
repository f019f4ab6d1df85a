/*
 * Records each drawing call as one line of text in lines_, and Log joins the lines. Helpers format
 * the parts: rectangles as left top right bottom, colours as #rrggbb, lengths with at most two
 * decimals, characters as code points and pictures by file name and size. The log therefore
 * depends on neither the data's folder nor small floating-point noise.
 */
#include "render/recording_canvas.h"

#include <cmath>
#include <cstdio>

#include "files/utf.h"
#include "fonts/font_faces.h"

namespace moshu {

namespace {

std::string Color(uint32_t color) {
    // Red is the low byte, so 0x0000FF prints as "#ff0000". Eight bytes hold the seven characters
    // and the null.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", color & 0xff, (color >> 8) & 0xff,
                  (color >> 16) & 0xff);
    return buf;
}

std::string Box(const Rect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom);
}

std::string PenText(const Pen& pen) {
    return "pen=" + std::to_string(pen.width) + " " + Color(pen.color);
}

std::string PointsText(const std::vector<Point>& points) {
    std::string s;
    for (const Point& p : points)
        s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    return s;
}

// A length in pixels as an integer when it is one, else with at most two decimals.
std::string Length(double v) {
    // Values that are not finite or exceed a billion are named, not printed: +inf and 2e9 give
    // "huge", while NaN, -inf and -2e9 give "invalid".
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return v > 0 ? "huge" : "invalid";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    // Trailing zeros go first, then a bare point: 12.50 gives "12.5" and 3.00 gives "3". A small
    // negative such as -0.001 prints "-0.00", is cut to "-0" and ends as "0".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The characters as U+XXXX, joined by commas; "-" for none.
std::string CodePoints(std::u16string_view text) {
    if (text.empty()) return "-";
    std::string s;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one is one character, so U+D83D U+DE00 becomes
        // U+1F600. An unpaired surrogate prints as itself.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        char buf[16];
        // %04X pads to four digits, as in U+0041, and prints five or six digits beyond U+FFFF.
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        if (!s.empty()) s += ",";
        s += buf;
    }
    return s;
}

// The file name of a picture without its folders, so that logs do not depend on where the
// data lives.
std::string PictureName(const PictureImage& picture) {
    std::string path = Utf16ToUtf8(picture.path);
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // An empty path, or one ending in a slash, prints "-" as the name.
    if (name.empty()) name = "-";
    return name + " " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
}

const char* OpName(RasterOp op) {
    switch (op) {
        case RasterOp::Copy:
            return "copy";
        case RasterOp::And:
            return "and";
        case RasterOp::PatPaint:
            return "patpaint";
    }
    // Reached only for a value outside the three named operations.
    return "?";
}

}  // namespace

// Every line, the last included, ends in a newline; no calls give an empty string.
std::string RecordingCanvas::Log() const {
    std::string log;
    for (const std::string& line : lines_)
        log += line + "\n";
    return log;
}

void RecordingCanvas::onFillRect(const Rect& r, uint32_t color) {
    lines_.push_back("fill " + Box(r) + " " + Color(color));
}

void RecordingCanvas::onPolygon(const std::vector<Point>& points, const Pen& pen, bool fill) {
    lines_.push_back(std::string("polygon ") + PenText(pen) + (fill ? " fill" : "") +
                     PointsText(points));
}

void RecordingCanvas::onPolyline(const std::vector<Point>& points, const Pen& pen) {
    lines_.push_back("polyline " + PenText(pen) + PointsText(points));
}

void RecordingCanvas::onRoundRect(const Rect& r, int32_t cornerWidth, int32_t cornerHeight,
                                  const Pen& pen, bool fill) {
    lines_.push_back("roundrect " + Box(r) + " corner=" + std::to_string(cornerWidth) + "x" +
                     std::to_string(cornerHeight) + " " + PenText(pen) + (fill ? " fill" : ""));
}

void RecordingCanvas::onEllipse(const Rect& r, const Pen& pen, bool fill) {
    lines_.push_back("ellipse " + Box(r) + " " + PenText(pen) + (fill ? " fill" : ""));
}

void RecordingCanvas::onArc(const Rect& r, Point from, Point to, const Pen& pen) {
    lines_.push_back("arc " + Box(r) + " from=" + std::to_string(from.x) + "," +
                     std::to_string(from.y) + " to=" + std::to_string(to.x) + "," +
                     std::to_string(to.y) + " " + PenText(pen));
}

void RecordingCanvas::onStretchPicture(const PictureImage& picture, const Rect& source, int32_t x,
                                       int32_t y, int32_t width, int32_t height, RasterOp op) {
    lines_.push_back("stretch pic=" + PictureName(picture) + " src=" + Box(source) +
                     " dst=" + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(width) + " " + std::to_string(height) + " op=" + OpName(op));
}

void RecordingCanvas::onSetClip(const Rect& r) {
    lines_.push_back("clip " + Box(r));
}

void RecordingCanvas::onClearClip() {
    lines_.push_back("clip none");
}

void RecordingCanvas::onDrawChar(const SystemFont& font, uint32_t color, uint32_t glyphIndex,
                                 std::u16string_view shown, std::u16string_view written, int32_t x,
                                 int32_t y) {
    // A font without a face prints face=none, and em sizes go through Length, so 12.5 stays "12.5"
    // and 12 prints "12".
    std::string line = "char " + CodePoints(shown) + " g=" + std::to_string(glyphIndex) +
                       " face=" + (font.face ? font.face->family() : std::string("none")) +
                       " em=" + Length(font.emWidth) + "x" + Length(font.emHeight);
    // Bold and italic appear only when the font synthesises them.
    if (font.syntheticBold) line += " bold";
    if (font.syntheticItalic) line += " italic";
    line += " x=" + std::to_string(x) + " y=" + std::to_string(y) + " color=" + Color(color);
    // The text the glyph stands for, when it is not the character drawn.
    if (written.empty())
        line += " text=none";
    else if (written != shown)
        line += " text=" + CodePoints(written);
    lines_.push_back(std::move(line));
}

}  // namespace moshu
