// The output files of rendered views: each writer owns a cairo surface and hands out the
// CairoCanvas a view is drawn on. A file is written whole or not at all (files/output_file.h).
//
//   PngWriter png(width, height);            // one image per view, white
//   DrawView(png.canvas());
//   png.Write("view-3.png", &error);
//
//   PdfDocument pdf("book.pdf");             // one page per view, vector
//   pdf.SetTitle(u"…");
//   Canvas& page = pdf.BeginPage(w * 0.75, h * 0.75, 0.75);  // layout pixels → points
//   pdf.SetPageLabel(u"…");  DrawView(page);  pdf.EndPage();
//   pdf.AddOutline(0, u"…", 1);
//   pdf.Finish(&error);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/output_file.h"
#include "render/cairo_canvas.h"

namespace moshu {

// Images are at most this many pixels on a side (cairo's own limit) and this many in all
// (a gibibyte of pixels); a larger request is refused with a message.
inline constexpr int32_t kMaxImageSide = 32767;
inline constexpr int64_t kMaxImagePixels = 256LL * 1024 * 1024;
// A PDF page is at most 14400 points on a side (200 inches, the limit of PDF readers).
inline constexpr double kMaxPdfPagePoints = 14400.0;

// One image of width × height device pixels, white, drawn at `scale` device pixels per layout
// pixel.
class PngWriter {
  public:
    PngWriter(int32_t width, int32_t height, double scale = 1.0);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // False when the size was refused (the canvas then draws on a one-pixel stand-in).
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    CairoCanvas& canvas() { return *canvas_; }
    // The image (ARGB32), for the page view and for tests.
    cairo_surface_t* surface() const { return surface_; }
    // The colour of a pixel, 0x00BBGGRR (the image is opaque); 0 outside the image.
    uint32_t PixelAt(int32_t x, int32_t y) const;

    // Writes the image as PNG; false with a message when it cannot be written.
    bool Write(const std::string& path, std::string* error);

  private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<CairoCanvas> canvas_;
    std::string error_;
};

// A PDF document of pages of any size, with the contents as its outline, page labels and a
// title. Everything is drawn as vectors and text (fonts embedded as subsets, text searchable
// through the characters each glyph carries); pictures are embedded once.
class PdfDocument {
  public:
    explicit PdfDocument(const std::string& path);
    ~PdfDocument();  // without Finish, nothing is written
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void SetTitle(const std::u16string& title);

    // Starts a page of widthPt × heightPt points (ending the page before, if any) and returns
    // its canvas, drawing at `scale` points per layout pixel (0.75 at zoom 1). The canvas is
    // valid until the page ends; on a document that cannot be written it draws nothing.
    CairoCanvas& BeginPage(double widthPt, double heightPt, double scale);
    // The label a reader shows for the current page.
    void SetPageLabel(const std::u16string& label);
    void EndPage();
    int32_t pageCount() const { return pageCount_; }

    // An outline entry under `parent` (0: the top level, else an id returned before) that
    // opens page `page` (1 is the first). Returns its id. A page outside the document is taken
    // as the nearest page the document has.
    int32_t AddOutline(int32_t parent, const std::u16string& title, int32_t page);

    // Ends the last page, writes the outline and the file; false with a message on failure.
    bool Finish(std::string* error);

  private:
    struct OutlineEntry {
        int32_t parent = 0;
        std::string title;
        int32_t page = 1;
    };

    OutputFile file_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    CairoResources resources_;
    std::unique_ptr<CairoCanvas> canvas_;
    std::vector<OutlineEntry> outline_;
    int32_t pageCount_ = 0;
    bool finished_ = false;
    std::string error_;
};

// One SVG file of width × height pixels, drawn at `scale` SVG pixels per layout pixel.
class SvgWriter {
  public:
    SvgWriter(const std::string& path, int32_t width, int32_t height, double scale = 1.0);
    ~SvgWriter();  // without Finish, nothing is written
    SvgWriter(const SvgWriter&) = delete;
    SvgWriter& operator=(const SvgWriter&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    CairoCanvas& canvas() { return *canvas_; }

    bool Finish(std::string* error);

  private:
    OutputFile file_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<CairoCanvas> canvas_;
    bool finished_ = false;
    std::string error_;
};

}  // namespace moshu
