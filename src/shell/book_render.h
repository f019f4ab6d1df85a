// Rendering the views of a typeset book: each view drawn with the scaled copy of its page's
// style, one at a time, to PNG images, SVG files or the pages of a PDF (with the contents as
// its outline, the view numbers as page labels and the book title).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fonts/font_faces.h"
#include "pages/canvas.h"
#include "pages/draw_context.h"
#include "pages/page_geometry.h"
#include "pages/picture_store.h"
#include "pages/scaled_styles.h"
#include "shell/document.h"

namespace moshu {

// Told after each view written (views done, views in all); false stops the writing, which then
// leaves nothing at the target and fails with kWritingCancelled.
using ViewProgress = std::function<bool(int32_t done, int32_t total)>;
inline constexpr const char* kWritingCancelled = "cancelled";

struct ViewRange {
    int32_t first = 0;
    int32_t last = -1;  // inclusive; negative: the last view
};

// Reads the document and never changes it: the page style being drawn is kept in a
// composition of the renderer's own, so a renderer on another thread can draw a document that
// the window reads at the same time. The document must not change while the renderer lives.
class BookRenderer {
  public:
    // `fontConfig`: a fontconfig file replacing the system's (empty: the system's).
    BookRenderer(const Document& document, const std::string& fontConfig = {});
    // Draws with faces opened by the caller, kept across renderers (opening the CJK
    // collections is the slow part of a first drawing).
    BookRenderer(const Document& document, FaceCache& faces);

    int32_t ViewCount() const { return composition_.ViewCount(); }
    // The image size of a view at a zoom (device pixels per layout pixel).
    PixelSize ViewSize(int32_t view, double zoom);
    // Where the image of a view lies on the page view's strip when its slot starts at (x, y):
    // the background rectangle with the gaps between pages and the pads that stand a smaller
    // page at the bottom of its slot.
    PixelBox ViewBoxOnStrip(int32_t view, double zoom, int32_t x, int32_t y);
    // Draws a view whose image starts at (0, 0) of the canvas.
    void DrawViewOn(Canvas& canvas, int32_t view, double zoom);
    // Draws a view on a printer sheet of printableWidth × printableHeight device pixels: the
    // page's top-left at (left, top), covers and backgrounds over the whole printable area.
    void DrawSheetOn(Canvas& canvas, int32_t view, double zoom, int32_t left, int32_t top,
                     int32_t printableWidth, int32_t printableHeight);
    // Whether the right page of a view is drawn with the cover style ("FengMian"), which
    // prints over the whole printable area.
    bool IsCoverView(int32_t view) const;
    // The label a reader shows for a view: 封面, 封底, or its text page numbers.
    std::u16string ViewLabel(int32_t view) const;

    // Each writes the views of the range; false with a message in `error`. An output that is
    // the text or its parameter file is refused, and so are pages without any text when the
    // book has characters but no font face was found at all (no data folder, or a font
    // configuration without fonts).
    bool WritePngs(const std::string& pattern, double zoom, ViewRange range, std::string& error);
    bool WriteSvgs(const std::string& pattern, double zoom, ViewRange range, std::string& error);
    bool WritePdf(const std::string& path, ViewRange range, std::string& error,
                  const ViewProgress& progress = {});

    FaceCache& faces() { return faces_; }

    // Called after each view is drawn with the views done and the views of the range.
    using Progress = std::function<void(int32_t done, int32_t total)>;
    void SetProgress(Progress progress) { progress_ = std::move(progress); }

  private:
    // The scaled copy of the style a page is drawn with, kept per style and zoom until the
    // document is loaded or typeset again.
    const TStyle& StyleForPage(int32_t page, double zoom);
    bool ResolveRange(ViewRange& range, std::string& error) const;
    // False with a message when `path` is a source of the document or the views drawn so far
    // found no face for their characters.
    bool CheckOutput(const std::string& path, std::string& error) const;
    bool CheckFaces(std::string& error) const;
    void Report(int32_t view, const ViewRange& range) const;

    // A context for measuring a view (sizes and places), with the style of `rightPage`.
    DrawContext MeasuringContext(int32_t rightPage, double zoom);

    const Document& document_;
    PageComposition composition_;
    std::unique_ptr<Canvas> nullCanvas_;
    std::unique_ptr<FaceCache> ownFaces_;
    FaceCache& faces_;
    PictureStore pictures_;
    ScaledStyles scaled_;
    uint64_t scaledRevision_ = 0;
    TStyle noStyle_;  // drawn with when the set has no style at all
    Progress progress_;
};

// "out-%d.png" with the view number, or the path itself when it holds no "%d".
std::string ViewFileName(const std::string& pattern, int32_t view);

}  // namespace moshu
