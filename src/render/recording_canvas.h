// A canvas that draws nothing and writes each call as one line of text, for tests: the log of
// a page is compared with an expected log. Lines hold integers, colours as #rrggbb and names;
// their form is stable.
#pragma once

#include <string>
#include <vector>

#include "pages/canvas.h"

namespace moshu {

class RecordingCanvas : public Canvas {
  public:
    const std::vector<std::string>& lines() const { return lines_; }
    // All lines, each ended by a newline.
    std::string Log() const;
    void Clear() { lines_.clear(); }

  protected:
    void onFillRect(const Rect& r, uint32_t color) override;
    void onPolygon(const std::vector<Point>& points, const Pen& pen, bool fill) override;
    void onPolyline(const std::vector<Point>& points, const Pen& pen) override;
    void onRoundRect(const Rect& r, int32_t cornerWidth, int32_t cornerHeight, const Pen& pen,
                     bool fill) override;
    void onEllipse(const Rect& r, const Pen& pen, bool fill) override;
    void onArc(const Rect& r, Point from, Point to, const Pen& pen) override;
    void onStretchPicture(const PictureImage& picture, const Rect& source, int32_t x, int32_t y,
                          int32_t width, int32_t height, RasterOp op) override;
    void onSetClip(const Rect& r) override;
    void onClearClip() override;
    void onDrawChar(const SystemFont& font, uint32_t color, uint32_t glyphIndex,
                    std::u16string_view shown, std::u16string_view written, int32_t x,
                    int32_t y) override;

  private:
    std::vector<std::string> lines_;
};

}  // namespace moshu
