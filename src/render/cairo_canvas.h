// The canvas that draws with cairo: images (PNG, the page view), PDF, SVG and printer sheets
// all go through this one implementation, at a device scale chosen by the output.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pages/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace moshu {

// The cairo surfaces made for pictures, shared by the canvases of one output so that a PDF
// embeds each picture once. Outlives the canvases that use it. (Font faces are made once for
// the whole process: cairo_fonts.h.)
class CairoResources {
  public:
    CairoResources();
    ~CairoResources();
    CairoResources(const CairoResources&) = delete;
    CairoResources& operator=(const CairoResources&) = delete;

    // An image surface holding a copy of the picture, or of its negative when `inverted`; null
    // for an empty or inconsistent picture. Valid until the next call.
    cairo_surface_t* PictureSurface(const PictureImage& picture, bool inverted);

  private:
    struct PictureEntry;
    std::map<std::pair<const PictureImage*, bool>, std::unique_ptr<PictureEntry>> pictures_;
    int64_t pictureBytes_ = 0;
};

class CairoCanvas : public Canvas {
  public:
    // Draws on `cr` (not owned), one layout pixel being `scale` units of the cairo context's
    // user space: 1 for screen pixels, 0.75 for PDF points at zoom 1, dpi / 96 for printer
    // dots. The context's state (including any clip of its own) is restored on destruction.
    // Without `resources` the canvas keeps its own.
    CairoCanvas(cairo_t* cr, double scale, CairoResources* resources = nullptr);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* context() const { return cr_; }
    double scale() const { return scale_; }

    // The page is width × height units of the context's user space (points of a PDF page).
    // A reader of the output keeps only the text of glyphs whose origin lies on the page; the
    // text of a glyph whose origin falls outside it (a mark hanging below a full column) is
    // given to the glyph drawn before it.
    void SetPageSize(double width, double height);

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
    void onEndTextLine() override;

  private:
    // Characters that follow each other in one face, size, slant and colour are drawn in one
    // call on vector outputs: a PDF or SVG then holds one text object per run instead of one
    // per character, which is most of the time of writing a book. Every other drawing
    // operation, and the end of the canvas, draws the pending run first, so the order of
    // drawing is kept. Images draw each character at once.
    struct TextRun {
        cairo_font_face_t* face = nullptr;
        double emWidth = 0, emHeight = 0;
        bool italic = false;
        bool bold = false;  // emboldened by a stroke along the outlines
        uint32_t color = 0;
        std::vector<double> glyphs;  // index, x, y of each glyph
        std::string utf8;
        std::vector<int> clusterBytes;  // the bytes of each glyph's text (0: none)
    };
    void FlushText();
    void ShowGlyphs(const TextRun& run);
    void StrokeBold(const TextRun& run);

    void StrokeAndFill(const Pen& pen, bool fill);
    void PathOfOutline(const std::vector<Point>& points, const Pen& pen, bool close);
    bool EllipseGeometry(const Rect& r, double& cx, double& cy, double& rx, double& ry) const;

    cairo_t* cr_;
    double scale_;
    CairoResources* resources_;
    std::unique_ptr<CairoResources> ownResources_;
    bool imageTarget_ = false;
    TextRun pendingText_;
    // A line ended while no glyph was pending: the next text starts with the break.
    bool lineBreakPending_ = false;
    double pageWidth_ = 0, pageHeight_ = 0;  // layout pixels; 0: no page to keep the text in
};

}  // namespace moshu
