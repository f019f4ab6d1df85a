/*
 * Runs preview typesetting on one worker thread, fed through a single pending slot and a single
 * result slot under one mutex. Submit overwrites the pending job and wakes the worker. The worker
 * takes the job and typesets it without the lock. It keeps the result only if no newer job
 * arrived, then wakes WaitIdle.
 */
#include "shell/preview_typesetter.h"

namespace moshu {

PreviewResult RunPreviewJob(PreviewJob job) {
    PreviewResult result;
    result.serial = job.serial;
    result.generation = job.generation;
    result.document = std::make_unique<Document>();
    result.document->Load(job.textPath, std::move(job.lines), job.params, job.options,
                          job.ownParams);
    // The page index is also built on the worker, from the freshly loaded book and text.
    result.index = BuildPageIndex(result.document->book, result.document->text.s_txtArray);
    return result;
}

PreviewTypesetter::PreviewTypesetter(std::function<void()> finished)
    : finished_(std::move(finished)), worker_([this] { Work(); }) {}

PreviewTypesetter::~PreviewTypesetter() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        // With the pending job cleared, the stopping worker starts nothing new, and join waits
        // only for a job already running.
        pending_.reset();
    }
    wake_.notify_all();
    worker_.join();
}

void PreviewTypesetter::Submit(PreviewJob job) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(job);
    }
    wake_.notify_all();
}

std::optional<PreviewResult> PreviewTypesetter::TakeResult() {
    const std::lock_guard lock(mutex_);
    std::optional<PreviewResult> taken = std::move(result_);
    result_.reset();
    return taken;
}

void PreviewTypesetter::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_ && !pending_; });
}

void PreviewTypesetter::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The predicate covers spurious wakeups and a Submit that came before the wait began.
        wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
        if (stop_) return;
        PreviewJob job = std::move(*pending_);
        pending_.reset();
        running_ = true;
        // Typesetting runs unlocked, so Submit and TakeResult never wait for it.
        lock.unlock();
        PreviewResult result = RunPreviewJob(std::move(job));
        lock.lock();
        running_ = false;
        // A job that came in meanwhile supersedes this result: it is not kept.
        if (!pending_) {
            result_ = std::move(result);
            if (finished_) {
                // The callback runs unlocked, so it can call TakeResult without blocking on
                // mutex_.
                lock.unlock();
                finished_();
                lock.lock();
            }
        }
        idle_.notify_all();
    }
}

}  // namespace moshu
