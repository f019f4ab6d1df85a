#include "render/cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/utf.h"
#include "render/cairo_fonts.h"

namespace moshu {

namespace {

// The context's user space keeps within this many device units of the origin: cairo holds
// device coordinates in 24.8 fixed point, and values past its range would wrap.
constexpr double kDeviceLimit = 4.0e6;
// An em square is at most this many layout pixels; a larger one comes from a hostile size.
constexpr double kMaxEm = 16384.0;
// Glyphs drawn larger than this many device pixels on a surface without text (an image) are
// filled as outlines. cairo keeps every glyph it rasterises in a cache that is bounded by the
// count of glyphs, not their size, so glyphs of thousands of pixels (a hostile SIZE, or a
// large character at a high zoom) would hold gigabytes; an outline costs no more memory than
// the image it is drawn on.
constexpr double kLargeGlyphPixels = 160.0;
// Characters drawn in one call at most (a run holds a column or a few).
constexpr std::size_t kMaxRunGlyphs = 1024;
// The slant of a synthetic italic, as a fraction of the em height (that of common renderers).
constexpr double kObliqueSlant = 0.2;
// The width of the stroke that makes a synthetic bold, as a fraction of the em.
constexpr double kBoldStroke = 0.016;
// The copies of pictures kept for drawing stay below this many bytes; past it the cache is
// emptied before the next picture is added.
constexpr int64_t kPictureCacheBytes = 512LL * 1024 * 1024;

void SetColor(cairo_t* cr, uint32_t color) {
    cairo_set_source_rgb(cr, (color & 0xff) / 255.0, ((color >> 8) & 0xff) / 255.0,
                         ((color >> 16) & 0xff) / 255.0);
}

// Where an integer coordinate lies for a pen: the centre of its pixel for odd widths, its
// corner for even ones, so that a stroke of whole pixels covers whole pixels (as GDI's pens).
double PenOffset(const Pen& pen) {
    return (pen.width % 2) ? 0.5 : 0.0;
}

// The text a glyph stands for is a character or a short cluster; anything longer, or holding
// a NUL that cairo would take for its end, is not attached.
constexpr size_t kMaxClusterUnits = 32;

bool UsableClusterText(std::u16string_view text) {
    return !text.empty() && text.size() <= kMaxClusterUnits &&
           std::find(text.begin(), text.end(), u'\0') == text.end();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Resources

struct CairoResources::PictureEntry {
    cairo_surface_t* surface = nullptr;
    // What the copy was made from: a picture at a reused address is recognised as new.
    uint64_t serial = 0;
    const uint32_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    std::u16string path;
    int64_t bytes = 0;

    ~PictureEntry() {
        if (surface) cairo_surface_destroy(surface);
    }
};

CairoResources::CairoResources() = default;

CairoResources::~CairoResources() = default;

cairo_surface_t* CairoResources::PictureSurface(const PictureImage& picture, bool inverted) {
    if (picture.width <= 0 || picture.height <= 0 ||
        static_cast<int64_t>(picture.argb.size()) !=
            static_cast<int64_t>(picture.width) * picture.height) {
        return nullptr;
    }
    auto key = std::make_pair(&picture, inverted);
    auto it = pictures_.find(key);
    if (it != pictures_.end()) {
        const PictureEntry& e = *it->second;
        if (e.serial == picture.serial && e.data == picture.argb.data() &&
            e.width == picture.width && e.height == picture.height && e.path == picture.path) {
            return e.surface;
        }
        pictureBytes_ -= e.bytes;
        pictures_.erase(it);
    }

    int64_t bytes = static_cast<int64_t>(picture.width) * picture.height * 4;
    if (pictureBytes_ + bytes > kPictureCacheBytes) {
        pictures_.clear();
        pictureBytes_ = 0;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t row = 0; row < picture.height; ++row) {
        const uint32_t* src = picture.argb.data() + static_cast<size_t>(row) * picture.width;
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(row) * stride);
        if (!inverted) {
            std::memcpy(out, src, static_cast<size_t>(picture.width) * 4);
            continue;
        }
        // The negative of a premultiplied pixel: each colour channel becomes alpha − channel.
        for (int32_t col = 0; col < picture.width; ++col) {
            uint32_t p = src[col];
            uint32_t a = p >> 24;
            uint32_t r = a - std::min(a, (p >> 16) & 0xff);
            uint32_t g = a - std::min(a, (p >> 8) & 0xff);
            uint32_t b = a - std::min(a, p & 0xff);
            out[col] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);

    auto entry = std::make_unique<PictureEntry>();
    entry->surface = surface;
    entry->serial = picture.serial;
    entry->data = picture.argb.data();
    entry->width = picture.width;
    entry->height = picture.height;
    entry->path = picture.path;
    entry->bytes = bytes;
    pictureBytes_ += bytes;
    pictures_[key] = std::move(entry);
    return surface;
}

// ---------------------------------------------------------------------------------------------
// Canvas

CairoCanvas::CairoCanvas(cairo_t* cr, double scale, CairoResources* resources)
    : cr_(cr), scale_(scale), resources_(resources) {
    if (!std::isfinite(scale_) || scale_ <= 0) scale_ = 1.0;
    scale_ = std::clamp(scale_, 1e-3, 1e3);
    if (!resources_) {
        ownResources_ = std::make_unique<CairoResources>();
        resources_ = ownResources_.get();
    }
    imageTarget_ = cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_IMAGE;

    cairo_save(cr_);  // the caller's state, restored on destruction
    cairo_scale(cr_, scale_, scale_);
    // Glyphs are placed one by one at positions of their own: no advance is ever used, and
    // the outlines should not be bent to the pixel grid of one output more than another.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_save(cr_);  // the level a clip is set on and cleared from
}

CairoCanvas::~CairoCanvas() {
    FlushText();
    cairo_restore(cr_);
    cairo_restore(cr_);
}

void CairoCanvas::onFillRect(const Rect& r, uint32_t color) {
    FlushText();
    const double lim = kDeviceLimit / scale_;
    double l = std::clamp<double>(r.left, -lim, lim), t = std::clamp<double>(r.top, -lim, lim);
    double rr = std::clamp<double>(r.right, -lim, lim), b = std::clamp<double>(r.bottom, -lim, lim);
    cairo_save(cr_);
    SetColor(cr_, color);
    cairo_rectangle(cr_, l, t, rr - l, b - t);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void CairoCanvas::StrokeAndFill(const Pen& pen, bool fill) {
    SetColor(cr_, pen.color);
    cairo_set_line_width(cr_, pen.width);
    // A one-pixel pen ends on whole pixels; a wider one has GDI's round ends and joins.
    if (pen.width <= 1) {
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    } else {
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    }
    if (fill) cairo_fill_preserve(cr_);
    cairo_stroke(cr_);
}

void CairoCanvas::PathOfOutline(const std::vector<Point>& points, const Pen& pen, bool close) {
    const double o = PenOffset(pen);
    const double lim = kDeviceLimit / scale_;
    cairo_new_path(cr_);
    for (size_t i = 0; i < points.size(); ++i) {
        double x = std::clamp<double>(points[i].x, -lim, lim) + o;
        double y = std::clamp<double>(points[i].y, -lim, lim) + o;
        if (i == 0) {
            cairo_move_to(cr_, x, y);
        } else {
            cairo_line_to(cr_, x, y);
        }
    }
    // A polyline that returns to its start is drawn as a closed outline, so that its first
    // corner is joined like the others.
    bool returns = points.size() > 2 && points.front().x == points.back().x &&
                   points.front().y == points.back().y;
    if (close || returns) cairo_close_path(cr_);
}

void CairoCanvas::onPolygon(const std::vector<Point>& points, const Pen& pen, bool fill) {
    FlushText();
    cairo_save(cr_);
    PathOfOutline(points, pen, true);
    StrokeAndFill(pen, fill);
    cairo_restore(cr_);
}

void CairoCanvas::onPolyline(const std::vector<Point>& points, const Pen& pen) {
    FlushText();
    cairo_save(cr_);
    PathOfOutline(points, pen, false);
    StrokeAndFill(pen, false);
    cairo_restore(cr_);
}

// The outline of a rectangle [left, right) × [top, bottom) runs through its outermost pixels,
// as the outline GDI draws with a pen; the ellipse inscribed in it likewise.
bool CairoCanvas::EllipseGeometry(const Rect& r, double& cx, double& cy, double& rx,
                                  double& ry) const {
    const double lim = kDeviceLimit / scale_;
    double l = std::clamp<double>(r.left, -lim, lim);
    double t = std::clamp<double>(r.top, -lim, lim);
    double rr = std::clamp<double>(r.right - 1.0, -lim, lim);
    double b = std::clamp<double>(r.bottom - 1.0, -lim, lim);
    cx = (l + rr) / 2;
    cy = (t + b) / 2;
    rx = (rr - l) / 2;
    ry = (b - t) / 2;
    return rx > 0 && ry > 0;
}

void CairoCanvas::onRoundRect(const Rect& r, int32_t cornerWidth, int32_t cornerHeight,
                              const Pen& pen, bool fill) {
    FlushText();
    double cx, cy, rx, ry;
    bool area = EllipseGeometry(r, cx, cy, rx, ry);
    const double o = PenOffset(pen);
    double l = cx - rx + o, t = cy - ry + o, rr = cx + rx + o, b = cy + ry + o;
    // The corners are quarters of an ellipse cornerWidth × cornerHeight, never larger than
    // the rectangle allows.
    double ex = std::min(cornerWidth / 2.0, rx);
    double ey = std::min(cornerHeight / 2.0, ry);
    cairo_save(cr_);
    cairo_new_path(cr_);
    if (!area || ex <= 0 || ey <= 0) {
        cairo_move_to(cr_, l, t);
        cairo_line_to(cr_, rr, t);
        cairo_line_to(cr_, rr, b);
        cairo_line_to(cr_, l, b);
        cairo_close_path(cr_);
    } else {
        struct Corner {
            double x, y, from;
        };
        const Corner corners[] = {{rr - ex, t + ey, -M_PI / 2},
                                  {rr - ex, b - ey, 0},
                                  {l + ex, b - ey, M_PI / 2},
                                  {l + ex, t + ey, M_PI}};
        for (const Corner& c : corners) {
            cairo_save(cr_);
            cairo_translate(cr_, c.x, c.y);
            cairo_scale(cr_, ex, ey);
            cairo_arc(cr_, 0, 0, 1, c.from, c.from + M_PI / 2);
            cairo_restore(cr_);
        }
        cairo_close_path(cr_);
    }
    StrokeAndFill(pen, fill);
    cairo_restore(cr_);
}

void CairoCanvas::onEllipse(const Rect& r, const Pen& pen, bool fill) {
    FlushText();
    double cx, cy, rx, ry;
    const double o = PenOffset(pen);
    cairo_save(cr_);
    cairo_new_path(cr_);
    if (EllipseGeometry(r, cx, cy, rx, ry)) {
        cairo_save(cr_);
        cairo_translate(cr_, cx + o, cy + o);
        cairo_scale(cr_, rx, ry);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr_);
        cairo_restore(cr_);
    } else {
        // One pixel thin: the ellipse is the line through its rectangle.
        cairo_move_to(cr_, cx - rx + o, cy - ry + o);
        cairo_line_to(cr_, cx + rx + o, cy + ry + o);
    }
    StrokeAndFill(pen, fill);
    cairo_restore(cr_);
}

void CairoCanvas::onArc(const Rect& r, Point from, Point to, const Pen& pen) {
    FlushText();
    double cx, cy, rx, ry;
    const double o = PenOffset(pen);
    if (!EllipseGeometry(r, cx, cy, rx, ry)) {
        onEllipse(r, pen, false);
        return;
    }
    cx += o;
    cy += o;
    // The rays towards `from` and `to` meet the ellipse where they meet the unit circle after
    // the ellipse is squeezed into it.
    double a1 = std::atan2((from.y + o - cy) / ry, (from.x + o - cx) / rx);
    double a2 = std::atan2((to.y + o - cy) / ry, (to.x + o - cx) / rx);
    // Counter-clockwise on the page (y downwards) is the direction of decreasing angles; equal
    // rays give the whole ellipse.
    if (a2 >= a1) a2 -= 2 * M_PI;
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc_negative(cr_, 0, 0, 1, a1, a2);
    cairo_restore(cr_);
    StrokeAndFill(pen, false);
    cairo_restore(cr_);
}

void CairoCanvas::onStretchPicture(const PictureImage& picture, const Rect& source, int32_t x,
                                   int32_t y, int32_t width, int32_t height, RasterOp op) {
    FlushText();
    cairo_surface_t* image = resources_->PictureSurface(picture, op == RasterOp::PatPaint);
    if (!image) return;

    // The destination pixels, as GDI's StretchBlt fills them: [x, x + width) for a positive
    // width; for a negative one the mirrored picture fills [x + width + 1, x + 1). Heights
    // likewise.
    const bool flipX = width < 0, flipY = height < 0;
    const double dx0 = flipX ? double(x) + width + 1 : x;
    const double dy0 = flipY ? double(y) + height + 1 : y;
    const double dw = std::abs(double(width)), dh = std::abs(double(height));
    const double sw = double(source.right) - source.left;
    const double sh = double(source.bottom) - source.top;

    // Only the part of the source inside the picture is read; it fills the matching part of
    // the destination (mirrored parts counted from the other side).
    Rect s{std::max(source.left, 0), std::max(source.top, 0), std::min(source.right, picture.width),
           std::min(source.bottom, picture.height)};
    if (s.right <= s.left || s.bottom <= s.top) return;
    const double kx = dw / sw, ky = dh / sh;
    double left = flipX ? dx0 + (source.right - s.right) * kx : dx0 + (s.left - source.left) * kx;
    double top = flipY ? dy0 + (source.bottom - s.bottom) * ky : dy0 + (s.top - source.top) * ky;
    double partW = (s.right - s.left) * kx, partH = (s.bottom - s.top) * ky;

    const double lim = kDeviceLimit / scale_;
    double cl = std::clamp(left, -lim, lim), ct = std::clamp(top, -lim, lim);
    double cr = std::clamp(left + partW, -lim, lim), cb = std::clamp(top + partH, -lim, lim);
    if (cr <= cl || cb <= ct) return;

    cairo_surface_t* part = image;
    bool whole =
        s.left == 0 && s.top == 0 && s.right == picture.width && s.bottom == picture.height;
    if (!whole) {
        part = cairo_surface_create_for_rectangle(image, s.left, s.top, s.right - s.left,
                                                  s.bottom - s.top);
    } else {
        cairo_surface_reference(part);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_surface_destroy(part);
    // Images are padded so that the edges of an enlarged picture stay sharp; vector outputs
    // place the image itself and need no padding.
    cairo_pattern_set_extend(pattern, imageTarget_ ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // User space to the picture part's pixels.
    const double px = (s.right - s.left) / partW, py = (s.bottom - s.top) / partH;
    cairo_matrix_t m;
    cairo_matrix_init(&m, flipX ? -px : px, 0, 0, flipY ? -py : py,
                      flipX ? (left + partW) * px : -left * px,
                      flipY ? (top + partH) * py : -top * py);
    cairo_pattern_set_matrix(pattern, &m);

    cairo_save(cr_);
    switch (op) {
        case RasterOp::Copy:
            // An opaque picture replaces what lies beneath; a transparent part lets it show.
            cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
            break;
        case RasterOp::And:
            // Bitwise AND of colours: white keeps the destination, black covers it; between
            // them the product.
            cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY);
            break;
        case RasterOp::PatPaint:
            // The destination ORed with the inverted source: per channel, the larger of the
            // two (the source surface is already inverted).
            cairo_set_operator(cr_, CAIRO_OPERATOR_LIGHTEN);
            break;
    }
    cairo_set_source(cr_, pattern);
    cairo_rectangle(cr_, cl, ct, cr - cl, cb - ct);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_pattern_destroy(pattern);
}

void CairoCanvas::onSetClip(const Rect& r) {
    FlushText();
    const double lim = kDeviceLimit / scale_;
    double l = std::clamp<double>(r.left, -lim, lim), t = std::clamp<double>(r.top, -lim, lim);
    double rr = std::clamp<double>(r.right, -lim, lim), b = std::clamp<double>(r.bottom, -lim, lim);
    cairo_restore(cr_);
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, l, t, rr - l, b - t);
    cairo_clip(cr_);
}

void CairoCanvas::onClearClip() {
    FlushText();
    cairo_restore(cr_);
    cairo_save(cr_);
}

void CairoCanvas::SetPageSize(double width, double height) {
    pageWidth_ = std::isfinite(width) && width > 0 ? width / scale_ : 0;
    pageHeight_ = std::isfinite(height) && height > 0 ? height / scale_ : 0;
}

void CairoCanvas::onDrawChar(const SystemFont& font, uint32_t color, uint32_t glyphIndex,
                             std::u16string_view /*shown*/, std::u16string_view written, int32_t x,
                             int32_t y) {
    // Without a face, or with an em that cannot be drawn, the character keeps its place but
    // shows nothing.
    if (!font.face) return;
    if (!(font.emHeight > 0) || !(font.emWidth > 0)) return;
    const CairoFace face = CairoFaceFor(*font.face);
    if (!face.face || glyphIndex >= static_cast<uint64_t>(std::max(face.glyphCount, 0L))) return;
    const double emW = std::min(font.emWidth, kMaxEm), emH = std::min(font.emHeight, kMaxEm);
    const double lim = kDeviceLimit / scale_;
    const double gx = std::clamp<double>(x, -lim, lim);
    const double gy = std::clamp<double>(double(y) + font.metrics.ascent, -lim, lim);
    TextRun& run = pendingText_;
    // The glyph carries the text it stands for, so that text taken from a PDF is the text
    // typeset.
    std::string utf8;
    if (!imageTarget_) {
        if (UsableClusterText(written)) utf8 = Utf16ToUtf8(written);
        if (lineBreakPending_ && !utf8.empty()) {
            utf8 = "\n" + utf8;
            lineBreakPending_ = false;
        }
        const bool offPage =
            pageWidth_ > 0 && (gx + emW < 0 || gx > pageWidth_ || gy < 0 || gy > pageHeight_);
        if (offPage && !utf8.empty() && !run.glyphs.empty()) {
            run.utf8 += utf8;
            run.clusterBytes.back() += static_cast<int>(utf8.size());
            utf8.clear();
        }
    }

    const bool sameRun = !run.glyphs.empty() && run.face == face.face && run.emWidth == emW &&
                         run.emHeight == emH && run.italic == font.syntheticItalic &&
                         run.bold == font.syntheticBold && run.color == color &&
                         run.glyphs.size() < kMaxRunGlyphs * 3;
    if (!sameRun) {
        FlushText();
        run.face = face.face;
        run.emWidth = emW;
        run.emHeight = emH;
        run.italic = font.syntheticItalic;
        run.bold = font.syntheticBold;
        run.color = color;
    }
    run.glyphs.insert(run.glyphs.end(), {static_cast<double>(glyphIndex), gx, gy});
    run.utf8 += utf8;
    run.clusterBytes.push_back(static_cast<int>(utf8.size()));
    if (imageTarget_) FlushText();
}

void CairoCanvas::onEndTextLine() {
    if (imageTarget_) return;
    // The break goes with the last glyph that has text: the bytes at the end of the run's
    // text belong to it, the glyphs after it (decorations, a mark whose text went to it)
    // having none.
    TextRun& run = pendingText_;
    for (auto bytes = run.clusterBytes.rbegin(); bytes != run.clusterBytes.rend(); ++bytes) {
        if (*bytes > 0) {
            run.utf8 += "\n";
            ++*bytes;
            return;
        }
    }
    lineBreakPending_ = true;
}

void CairoCanvas::FlushText() {
    if (pendingText_.glyphs.empty()) return;
    ShowGlyphs(pendingText_);
    pendingText_.glyphs.clear();
    pendingText_.utf8.clear();
    pendingText_.clusterBytes.clear();
}

void CairoCanvas::ShowGlyphs(const TextRun& run) {
    const std::size_t count = run.glyphs.size() / 3;
    std::vector<cairo_glyph_t> glyphs(count);
    for (std::size_t i = 0; i < count; ++i) {
        glyphs[i].index = static_cast<unsigned long>(run.glyphs[3 * i]);
        glyphs[i].x = run.glyphs[3 * i + 1];
        glyphs[i].y = run.glyphs[3 * i + 2];
    }
    const int n = static_cast<int>(count);
    cairo_save(cr_);
    cairo_set_font_face(cr_, run.face);
    // Glyph space has y downwards: a glyph leans right by moving what lies above the baseline
    // (negative y) to the right.
    cairo_matrix_t fm;
    cairo_matrix_init(&fm, run.emWidth, 0, run.italic ? -kObliqueSlant * run.emHeight : 0,
                      run.emHeight, 0, 0);
    cairo_set_font_matrix(cr_, &fm);
    SetColor(cr_, run.color);
    const bool textSurface = cairo_surface_has_show_text_glyphs(cairo_get_target(cr_));
    // Glyphs that stand for no text (decorations) are filled as outlines on a surface with
    // text: drawn as glyphs, a reader would take their characters from the font.
    const bool large = std::max(run.emWidth, run.emHeight) * scale_ > kLargeGlyphPixels;
    if ((!textSurface && large) || (textSurface && run.utf8.empty())) {
        cairo_new_path(cr_);
        cairo_glyph_path(cr_, glyphs.data(), n);
        cairo_fill_preserve(cr_);
        if (run.bold) StrokeBold(run);
        cairo_new_path(cr_);
        cairo_restore(cr_);
        return;
    }
    if (run.utf8.empty()) {
        cairo_show_glyphs(cr_, glyphs.data(), n);
    } else {
        // One cluster per glyph; a glyph without text of its own has a cluster of no bytes.
        std::vector<cairo_text_cluster_t> clusters(count);
        for (std::size_t i = 0; i < count; ++i) {
            clusters[i].num_bytes = run.clusterBytes[i];
            clusters[i].num_glyphs = 1;
        }
        cairo_show_text_glyphs(cr_, run.utf8.data(), static_cast<int>(run.utf8.size()),
                               glyphs.data(), n, clusters.data(), n,
                               static_cast<cairo_text_cluster_flags_t>(0));
    }
    if (run.bold) {
        cairo_new_path(cr_);
        cairo_glyph_path(cr_, glyphs.data(), n);
        StrokeBold(run);
    }
    cairo_restore(cr_);
}

// A face without a bold of its own is made bold by a stroke along its outlines. The stroke
// thickens every stem by its width; that width is what a real bold adds to the stems of its
// regular face (Noto Serif CJK: about 3 % of the em), so that a character of a fallback face
// stands beside those of a bold face with strokes of their weight, not as a blot. Glyphs
// drawn at sizes where the stroke would be under a tenth of a device pixel are left plain.
void CairoCanvas::StrokeBold(const TextRun& run) {
    const double width = kBoldStroke * std::min(run.emWidth, run.emHeight);
    if (width * scale_ < 0.1) return;
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

}  // namespace moshu
