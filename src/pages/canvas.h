// The drawing surface of pages: integer device coordinates, x to the right, y downwards.
// Public calls are non-virtual and forward to the protected hooks that each implementation
// provides (cairo for images, PDF, SVG and printing; a recording canvas for tests). In
// measuring mode nothing is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/system_font.h"
#include "pictures/picture_files.h"

namespace moshu {

struct ColumnEntry;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// left/top included, right/bottom excluded.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// How a picture combines with what lies beneath.
enum class RasterOp {
    Copy,      // replaces the destination
    And,       // white leaves the destination, black covers it (seals, picture characters)
    PatPaint,  // inverted source ORed over the destination (picture characters on a filled run)
};

struct Pen {
    int32_t width = 1;   // pixels, at least 1
    uint32_t color = 0;  // 0x00BBGGRR
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    // A solid rectangle; the corners may be given in either order.
    void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);
    // An outline (or a filled shape when `fill` is set, filled with the pen's colour).
    void Polygon(const std::vector<Point>& points, const Pen& pen, bool fill);
    void Polyline(const std::vector<Point>& points, const Pen& pen);
    void RoundRect(const Rect& r, int32_t cornerWidth, int32_t cornerHeight, const Pen& pen,
                   bool fill);
    void Ellipse(const Rect& r, const Pen& pen, bool fill);
    // The arc of the ellipse in r, counter-clockwise from the ray towards `from` to the ray
    // towards `to`.
    void Arc(const Rect& r, Point from, Point to, const Pen& pen);

    // Stretches the source rectangle of a picture into the destination; a negative
    // destination width mirrors it horizontally.
    void StretchPicture(const PictureImage& picture, const Rect& source, int32_t x, int32_t y,
                        int32_t width, int32_t height, RasterOp op);

    void SetClip(const Rect& r);
    void ClearClip();

    void SelectFont(const SystemFont& font) { font_ = font; }
    const SystemFont& currentFont() const { return font_; }
    void SetTextColor(uint32_t color) { textColor_ = color; }
    uint32_t textColor() const { return textColor_; }
    // One character whose cell's top-left corner is (x, y), in the current font and text
    // colour. `shown` holds the UTF-16 units of the character drawn; `written` the text the
    // glyph stands for in searchable output: the character as the text has it (a vertical
    // presentation form stands for the mark written), with any marks of the text that are
    // not drawn as glyphs of their own, or nothing for a decoration (side lines, circle-dot
    // marks, reading marks).
    void DrawChar(uint32_t glyphIndex, std::u16string_view shown, std::u16string_view written,
                  int32_t x, int32_t y);
    // A character that stands for itself.
    void DrawChar(uint32_t glyphIndex, std::u16string_view text, int32_t x, int32_t y) {
        DrawChar(glyphIndex, text, text, x, y);
    }
    // The end of a line of text (a column): searchable output breaks its text there.
    void EndTextLine();
    // The typeset column whose characters are drawn next (null after the last): a canvas
    // that maps the glyphs back to the text reads their sources there.
    void BeginSourceColumn(const ColumnEntry* entry) { onBeginSourceColumn(entry); }

    void SetMeasuring(bool measuring) { measuring_ = measuring; }
    bool measuring() const { return measuring_; }

  protected:
    virtual void onFillRect(const Rect& r, uint32_t color) = 0;
    virtual void onPolygon(const std::vector<Point>& points, const Pen& pen, bool fill) = 0;
    virtual void onPolyline(const std::vector<Point>& points, const Pen& pen) = 0;
    virtual void onRoundRect(const Rect& r, int32_t cornerWidth, int32_t cornerHeight,
                             const Pen& pen, bool fill) = 0;
    virtual void onEllipse(const Rect& r, const Pen& pen, bool fill) = 0;
    virtual void onArc(const Rect& r, Point from, Point to, const Pen& pen) = 0;
    virtual void onStretchPicture(const PictureImage& picture, const Rect& source, int32_t x,
                                  int32_t y, int32_t width, int32_t height, RasterOp op) = 0;
    virtual void onSetClip(const Rect& r) = 0;
    virtual void onClearClip() = 0;
    virtual void onDrawChar(const SystemFont& font, uint32_t color, uint32_t glyphIndex,
                            std::u16string_view shown, std::u16string_view written, int32_t x,
                            int32_t y) = 0;
    virtual void onEndTextLine() {}
    virtual void onBeginSourceColumn(const ColumnEntry* /*entry*/) {}

  private:
    SystemFont font_;
    uint32_t textColor_ = 0;
    bool measuring_ = false;
};

// A canvas that draws nothing: sizes and places do not depend on the canvas, so they are
// measured on this one; canvases that only watch what is drawn build on it.
class NullCanvas : public Canvas {
  protected:
    void onFillRect(const Rect&, uint32_t) override {}
    void onPolygon(const std::vector<Point>&, const Pen&, bool) override {}
    void onPolyline(const std::vector<Point>&, const Pen&) override {}
    void onRoundRect(const Rect&, int32_t, int32_t, const Pen&, bool) override {}
    void onEllipse(const Rect&, const Pen&, bool) override {}
    void onArc(const Rect&, Point, Point, const Pen&) override {}
    void onStretchPicture(const PictureImage&, const Rect&, int32_t, int32_t, int32_t, int32_t,
                          RasterOp) override {}
    void onSetClip(const Rect&) override {}
    void onClearClip() override {}
    void onDrawChar(const SystemFont&, uint32_t, uint32_t, std::u16string_view, std::u16string_view,
                    int32_t, int32_t) override {}
};

}  // namespace moshu
