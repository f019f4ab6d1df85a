// Draws views of a typeset book on a thread of its own, so that the window never waits for a
// drawing. Requests are immutable: the view, the zoom, the device pixel ratio and a shared,
// never changed document. The worker opens its own faces (the font layer's caches are not
// shared between threads) and hands each finished image to a delivery function, called on
// the worker's thread.
#pragma once

#include <QImage>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/document.h"

namespace moshu {

struct DrawRequest {
    std::shared_ptr<const Document> book;
    uint64_t bookId = 0;  // tells one typesetting from the next
    int32_t view = 0;
    double zoom = 1.0;  // layout pixels to screen pixels
    double devicePixelRatio = 1.0;
};

struct DrawnImage {
    uint64_t bookId = 0;
    int32_t view = 0;
    double zoom = 1.0;
    double devicePixelRatio = 1.0;
    // The cairo image surface itself, seen as a premultiplied ARGB32 image with the device
    // pixel ratio set; null when the view cannot be drawn (an image beyond the size limits).
    QImage image;
};

class ViewDrawingWorker {
  public:
    using Delivery = std::function<void(DrawnImage)>;

    // `fontConfig`: a fontconfig file replacing the system's (tests pin their fonts).
    explicit ViewDrawingWorker(Delivery deliver, std::string fontConfig = {});
    // Finishes the drawing in progress, drops the waiting ones and ends the thread.
    ~ViewDrawingWorker();
    ViewDrawingWorker(const ViewDrawingWorker&) = delete;
    ViewDrawingWorker& operator=(const ViewDrawingWorker&) = delete;

    // These views are drawn next, in this order; requests still waiting are dropped (they
    // were for what the window showed before).
    void Request(std::vector<DrawRequest> requests);

  private:
    void Run();

    Delivery deliver_;
    std::string fontConfig_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<DrawRequest> queue_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace moshu
