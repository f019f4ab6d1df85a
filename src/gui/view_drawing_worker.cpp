/*
 * Draws page views on one background thread. Request replaces the queue with a new batch and wakes
 * the thread. Run takes requests front first, draws each into a cairo image surface wrapped as a
 * QImage, and passes the result to deliver_ on the worker thread. The destructor sets stop_,
 * empties the queue and joins the thread.
 */
#include "gui/view_drawing_worker.h"

#include <cairo.h>

#include "fonts/font_faces.h"
#include "render/cairo_canvas.h"
#include "render/output_documents.h"
#include "shell/book_render.h"

namespace moshu {

namespace {

void DestroySurface(void* surface) {
    cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
}

}  // namespace

ViewDrawingWorker::ViewDrawingWorker(Delivery deliver, std::string fontConfig)
    : deliver_(std::move(deliver)), fontConfig_(std::move(fontConfig)) {
    // Started in the body, after deliver_ and fontConfig_ are set, because Run reads both.
    thread_ = std::thread([this] { Run(); });
}

ViewDrawingWorker::~ViewDrawingWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        // Emptying the queue means no further drawing; stop_ is checked first after a wake, so the
        // thread returns even if requests remain.
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ViewDrawingWorker::Request(std::vector<DrawRequest> requests) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The batch replaces the queue, so unstarted older requests are dropped; a drawing already
        // in progress still finishes and is delivered.
        queue_.assign(std::make_move_iterator(requests.begin()),
                      std::make_move_iterator(requests.end()));
    }
    wake_.notify_all();
}

// Everything the drawing needs lives on this thread: the faces, and a renderer bound to the
// document of the last request, made again when a new typesetting arrives.
struct WorkerState {
    std::unique_ptr<FaceCache> faces;
    std::shared_ptr<const Document> book;
    std::unique_ptr<BookRenderer> renderer;
};

void ViewDrawingWorker::Run() {
    WorkerState state;
    for (;;) {
        DrawRequest request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // A request without a document is dropped, and nothing is delivered for it.
        if (!request.book) continue;
        // The face cache is built lazily, on the worker thread, for the first real request.
        if (!state.faces) state.faces = std::make_unique<FaceCache>(fontConfig_);
        // The renderer is rebuilt only when the document pointer changes. The old one is reset
        // first, so it is gone before the new one is made.
        if (state.book != request.book) {
            state.renderer.reset();
            state.book = request.book;
            state.renderer = std::make_unique<BookRenderer>(*state.book, *state.faces);
        }
        DrawnImage drawn;
        drawn.bookId = request.bookId;
        drawn.view = request.view;
        drawn.zoom = request.zoom;
        drawn.devicePixelRatio = request.devicePixelRatio;
        // An out-of-range view or a rejected size still delivers, with a null image, so the
        // receiver always gets a reply.
        if (request.view >= 0 && request.view < state.renderer->ViewCount()) {
            // Device pixels per layout unit; for example, zoom 1.5 at ratio 2 draws at scale 3.
            const double scale = request.zoom * request.devicePixelRatio;
            const PixelSize size = state.renderer->ViewSize(request.view, scale);
            // Each side and the total area are bounded; the area is multiplied in 64 bits.
            if (size.width > 0 && size.height > 0 && size.width <= kMaxImageSide &&
                size.height <= kMaxImageSide &&
                int64_t{size.width} * size.height <= kMaxImagePixels) {
                cairo_surface_t* surface =
                    cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
                if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
                    cairo_t* cr = cairo_create(surface);
                    // The page is painted white before drawing.
                    cairo_set_source_rgb(cr, 1, 1, 1);
                    cairo_paint(cr);
                    {
                        CairoCanvas canvas(cr, 1.0);
                        state.renderer->DrawViewOn(canvas, request.view, scale);
                    }
                    cairo_destroy(cr);
                    // Flushed so all drawing reaches the pixel buffer before the image reads it.
                    cairo_surface_flush(surface);
                    // The same pixels: cairo's ARGB32 is Qt's premultiplied ARGB32, and the
                    // image frees the surface when its last copy goes.
                    drawn.image =
                        QImage(cairo_image_surface_get_data(surface), size.width, size.height,
                               cairo_image_surface_get_stride(surface),
                               QImage::Format_ARGB32_Premultiplied, DestroySurface, surface);
                    // With the ratio set, Qt shows the image at its logical size.
                    drawn.image.setDevicePixelRatio(request.devicePixelRatio);
                } else {
                    cairo_surface_destroy(surface);
                }
            }
        }
        // Called on the worker thread, not the GUI thread.
        deliver_(std::move(drawn));
    }
}

}  // namespace moshu
