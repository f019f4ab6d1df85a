// The live preview's typesetting on a worker thread, so that typing in a big text never waits
// for it. The UI thread hands over a job holding copies of the lines and the parameters; the
// worker typesets it, builds its page index and keeps the result for the UI thread to take.
// A job handed over while another waits replaces it: only the newest edit is worth a run.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "params/layout_params.h"
#include "shell/document.h"
#include "typeset/page_index.h"

namespace moshu {

struct PreviewJob {
    uint64_t serial = 0;      // which preview of the session this is
    uint64_t generation = 0;  // the session's state of the book when the job was made
    std::u16string textPath;
    std::vector<std::u16string> lines;
    LayoutParams params;
    DocumentOptions options;
    bool ownParams = false;
};

struct PreviewResult {
    uint64_t serial = 0;
    uint64_t generation = 0;
    std::unique_ptr<Document> document;
    PageIndex index;
};

// Typesets a job where the caller stands (what the worker runs; tests call it directly).
PreviewResult RunPreviewJob(PreviewJob job);

class PreviewTypesetter {
  public:
    // `finished` is called on the worker thread after each result is kept (the window posts
    // itself a call to TakeResult from there).
    explicit PreviewTypesetter(std::function<void()> finished = {});
    // Waits for the job that runs; a waiting one is dropped.
    ~PreviewTypesetter();
    PreviewTypesetter(const PreviewTypesetter&) = delete;
    PreviewTypesetter& operator=(const PreviewTypesetter&) = delete;

    void Submit(PreviewJob job);
    // The newest result not yet taken (an older one not taken is dropped).
    std::optional<PreviewResult> TakeResult();
    // Blocks until nothing waits or runs (tests, and before the session is torn down).
    void WaitIdle();

  private:
    void Work();

    std::function<void()> finished_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<PreviewJob> pending_;
    std::optional<PreviewResult> result_;
    bool running_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace moshu
