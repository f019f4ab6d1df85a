/*
 * Turns a CairoCanvas's drawing into PNG, PDF and SVG files. Each writer makes a cairo surface and
 * context and wraps the context in a CairoCanvas. PDF and SVG surfaces send their bytes through
 * WriteToOutput into an OutputFile, and PngWriter encodes the same way when written. The temporary
 * file is committed only when neither cairo nor the file reported an error. PdfDocument draws one
 * canvas per page and adds its outline in Finish; without Finish, a destructor abandons the file.
 */
#include "render/output_documents.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "files/utf.h"

namespace moshu {

namespace {

// cairo calls this with each block of bytes, and closure is the OutputFile given at creation. A
// refused write becomes CAIRO_STATUS_WRITE_ERROR, which cairo keeps as the surface's status, so
// later status checks see it.
cairo_status_t WriteToOutput(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<OutputFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                  : CAIRO_STATUS_WRITE_ERROR;
}

// The first failure among cairo's objects, or success.
cairo_status_t FirstError(cairo_t* cr, cairo_surface_t* surface) {
    if (cr && cairo_status(cr) != CAIRO_STATUS_SUCCESS) return cairo_status(cr);
    if (surface && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return cairo_surface_status(surface);
    }
    return CAIRO_STATUS_SUCCESS;
}

// The message of a failed output: the file's own failure when there is one (it says why the
// bytes did not arrive), else cairo's.
std::string FailureMessage(const OutputFile& file, const std::string& path, cairo_status_t status) {
    if (file.failed()) return file.error();
    return "Cannot write " + path + ": " + cairo_status_to_string(status);
}

double ClampPagePoints(double v) {
    // NaN and infinities become 1, and finite values land between 1 and kMaxPdfPagePoints: 0.5
    // gives 1 and 20000 gives 14400.
    if (!std::isfinite(v)) return 1.0;
    return std::clamp(v, 1.0, kMaxPdfPagePoints);
}

void SetResult(std::string* out, const std::string& message) {
    if (out) *out = message;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PNG

PngWriter::PngWriter(int32_t width, int32_t height, double scale) {
    int32_t w = width, h = height;
    // The area is multiplied in 64 bits, so sides that each pass cannot overflow before the
    // comparison. For example, 20000 × 20000 is 400,000,000 pixels, above 268,435,456, and is
    // refused.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        static_cast<int64_t>(width) * height > kMaxImagePixels) {
        error_ = "Cannot make an image of " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels";
        // A refused size still gets a 1 × 1 surface, so cr_ and canvas_ exist and drawing calls
        // have a target, while ok() reports false.
        w = h = 1;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    // A size refusal keeps its own message; cairo's failure is recorded only when the size passed.
    if (error_.empty() && FirstError(cr_, surface_) != CAIRO_STATUS_SUCCESS) {
        error_ = std::string("Cannot make an image: ") +
                 cairo_status_to_string(FirstError(cr_, surface_));
    }
    // The image starts opaque white.
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    // No CairoResources is passed, so the canvas keeps its own picture surfaces.
    canvas_ = std::make_unique<CairoCanvas>(cr_, scale);
}

PngWriter::~PngWriter() {
    // The canvas goes first because its destructor draws pending text and restores the context's
    // state, so cr_ must still be alive.
    canvas_.reset();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

uint32_t PngWriter::PixelAt(int32_t x, int32_t y) const {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return 0;
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    uint32_t p = *reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride +
                                                    static_cast<size_t>(x) * 4);
    // ARGB32 holds a pixel as a native 0xAARRGGBB word. Red and blue swap places and alpha is
    // dropped, so pure red 0xFFFF0000 gives 0x000000FF.
    return ((p >> 16) & 0xff) | (p & 0xff00) | ((p & 0xff) << 16);
}

bool PngWriter::Write(const std::string& path, std::string* error) {
    if (!ok()) {
        SetResult(error, error_);
        return false;
    }
    // Flushed so that all drawing is in the pixels before the status check and the PNG encoding.
    cairo_surface_flush(surface_);
    cairo_status_t status = FirstError(cr_, surface_);
    if (status != CAIRO_STATUS_SUCCESS) {
        SetResult(error, "Cannot write " + path + ": " + cairo_status_to_string(status));
        return false;
    }
    OutputFile file;
    if (!file.Open(path)) {
        SetResult(error, file.error());
        return false;
    }
    status = cairo_surface_write_to_png_stream(surface_, WriteToOutput, &file);
    // Commit runs only after the encoding succeeded.
    if (status != CAIRO_STATUS_SUCCESS || !file.Commit()) {
        SetResult(error, FailureMessage(file, path, status));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// PDF

PdfDocument::PdfDocument(const std::string& path) {
    // An open failure is kept in error_, but the surface is still made, so BeginPage and drawing
    // go on unchanged.
    if (!file_.Open(path)) error_ = file_.error();
    // On a file that could not be opened the surface fails at its first write and every
    // drawing on it does nothing.
    surface_ = cairo_pdf_surface_create_for_stream(WriteToOutput, &file_, 595, 842);
    // The starting page size is replaced by cairo_pdf_surface_set_size in BeginPage before any
    // page is drawn.
    cr_ = cairo_create(surface_);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "moshu");
}

PdfDocument::~PdfDocument() {
    canvas_.reset();
    cairo_destroy(cr_);
    if (!finished_) {
        // Nothing of an unfinished document reaches the target.
        file_.Abandon();
    }
    // For an unfinished document, cairo finishes the surface as it is destroyed and writes to the
    // stream. After Abandon, OutputFile::Write has no open descriptor and refuses those bytes.
    cairo_surface_destroy(surface_);
}

void PdfDocument::SetTitle(const std::u16string& title) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, Utf16ToUtf8(title).c_str());
}

CairoCanvas& PdfDocument::BeginPage(double widthPt, double heightPt, double scale) {
    // The open page is ended first, so its text is flushed onto it before the new page's size is
    // set.
    if (canvas_) EndPage();
    cairo_pdf_surface_set_size(surface_, ClampPagePoints(widthPt), ClampPagePoints(heightPt));
    canvas_ = std::make_unique<CairoCanvas>(cr_, scale, &resources_);
    // The canvas gets the same clamped size as the surface, so the text it keeps to the page
    // matches the page written.
    canvas_->SetPageSize(ClampPagePoints(widthPt), ClampPagePoints(heightPt));
    ++pageCount_;
    return *canvas_;
}

void PdfDocument::SetPageLabel(const std::u16string& label) {
    if (!canvas_) return;
    cairo_pdf_surface_set_page_label(surface_, Utf16ToUtf8(label).c_str());
}

void PdfDocument::EndPage() {
    if (!canvas_) return;
    // Destroying the canvas draws its pending text run and restores the context before
    // cairo_show_page. In the other order, that text would fall on the next page.
    canvas_.reset();
    cairo_show_page(cr_);
}

int32_t PdfDocument::AddOutline(int32_t parent, const std::u16string& title, int32_t page) {
    OutlineEntry entry;
    // Entries refer only to entries made before them, so the tree can be written in order.
    entry.parent = parent > 0 && parent <= static_cast<int32_t>(outline_.size()) ? parent : 0;
    entry.title = Utf16ToUtf8(title);
    entry.page = page;
    outline_.push_back(std::move(entry));
    return static_cast<int32_t>(outline_.size());
}

bool PdfDocument::Finish(std::string* error) {
    // A second call reports the first call's result without writing again.
    if (finished_) {
        SetResult(error, error_);
        return error_.empty();
    }
    finished_ = true;
    EndPage();
    if (pageCount_ > 0) {
        // ids[0] is cairo's root and ids[i+1] is cairo's id for entry i. A parent id is at most i,
        // so ids[e.parent] is always already filled.
        std::vector<int> ids(outline_.size() + 1, CAIRO_PDF_OUTLINE_ROOT);
        for (size_t i = 0; i < outline_.size(); ++i) {
            const OutlineEntry& e = outline_[i];
            // The target is clamped to the pages written: page 0 links to page=1, and page 9 of 5
            // pages links to page=5.
            const std::string link = "page=" + std::to_string(std::clamp(e.page, 1, pageCount_));
            ids[i + 1] = cairo_pdf_surface_add_outline(surface_, ids[e.parent], e.title.c_str(),
                                                       link.c_str(), cairo_pdf_outline_flags_t(0));
        }
    }
    // The status is read before finishing and again after, because finishing writes most of the
    // PDF and a failed stream write shows up only then.
    cairo_status_t status = FirstError(cr_, surface_);
    cairo_surface_finish(surface_);
    if (status == CAIRO_STATUS_SUCCESS) status = FirstError(nullptr, surface_);
    // An earlier error, such as the file failing to open, wins over later ones.
    if (error_.empty() && (status != CAIRO_STATUS_SUCCESS || file_.failed())) {
        error_ = FailureMessage(file_, file_.path(), status);
    }
    if (error_.empty() && !file_.Commit()) error_ = file_.error();
    // Any failure removes the temporary file, so the target stays as it was.
    if (!error_.empty()) file_.Abandon();
    SetResult(error, error_);
    return error_.empty();
}

// ---------------------------------------------------------------------------------------------
// SVG

SvgWriter::SvgWriter(const std::string& path, int32_t width, int32_t height, double scale) {
    if (!file_.Open(path)) error_ = file_.error();
    // Unlike PngWriter, a size out of range is clamped rather than refused: 0 gives 1 and 40000
    // gives 32767.
    const double w = std::clamp<double>(width, 1, kMaxImageSide);
    const double h = std::clamp<double>(height, 1, kMaxImageSide);
    surface_ = cairo_svg_surface_create_for_stream(WriteToOutput, &file_, w, h);
    cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PX);
    cr_ = cairo_create(surface_);
    canvas_ = std::make_unique<CairoCanvas>(cr_, scale);
}

SvgWriter::~SvgWriter() {
    canvas_.reset();
    cairo_destroy(cr_);
    if (!finished_) file_.Abandon();
    cairo_surface_destroy(surface_);
}

bool SvgWriter::Finish(std::string* error) {
    if (finished_) {
        SetResult(error, error_);
        return error_.empty();
    }
    finished_ = true;
    // Released first, so pending text is drawn and the context restored before the surface is
    // finished; the steps after this follow PdfDocument::Finish.
    canvas_.reset();
    cairo_status_t status = FirstError(cr_, surface_);
    cairo_surface_finish(surface_);
    if (status == CAIRO_STATUS_SUCCESS) status = FirstError(nullptr, surface_);
    if (error_.empty() && (status != CAIRO_STATUS_SUCCESS || file_.failed())) {
        error_ = FailureMessage(file_, file_.path(), status);
    }
    if (error_.empty() && !file_.Commit()) error_ = file_.error();
    if (!error_.empty()) file_.Abandon();
    SetResult(error, error_);
    return error_.empty();
}

}  // namespace moshu
