/*
 * Keeps whole parameter sets in a deque. current_ indexes the state shown, and saved_ indexes the
 * one the file holds, which counts only while savedKnown_ is set. Record drops the redo states,
 * appends the new one and trims from the front; Undo and Redo only move current_.
 */
#include "shell/params_history.h"

#include <utility>

namespace moshu {

void ParamsHistory::Start(const LayoutParams& params, bool saved) {
    states_.clear();
    states_.push_back(params);
    storedStyles_ = params.styles.size();
    current_ = 0;
    saved_ = 0;
    savedKnown_ = saved;
}

void ParamsHistory::Record(const LayoutParams& params) {
    if (states_.empty()) {
        Start(params, false);
        return;
    }
    // A new change after undoing: the undone steps cannot come back.
    if (savedKnown_ && saved_ > current_) savedKnown_ = false;
    while (states_.size() > current_ + 1) {
        storedStyles_ -= states_.back().styles.size();
        states_.pop_back();
    }
    LayoutParams step = params;
    const LayoutParams& last = states_.back();
    // An unchanged attached set is shared with the previous state, and RelinkAttached is then
    // called on the step; this sharing keeps the style count down.
    if (last.attached && step.attached && *last.attached == *step.attached) {
        step.attached = last.attached;
        step.RelinkAttached();
    }
    storedStyles_ += step.styles.size();
    states_.push_back(std::move(step));
    ++current_;
    // Steps count the changes; the first state is kept beside them.
    while (states_.size() > kMaxSteps + 1 || (storedStyles_ > kMaxStoredStyles && current_ > 0))
        DropOldest();
}

void ParamsHistory::DropOldest() {
    storedStyles_ -= states_.front().styles.size();
    states_.pop_front();
    --current_;
    // When the saved state itself is dropped, no remaining state matches the file.
    if (saved_ == 0)
        savedKnown_ = false;
    else
        --saved_;
}

const LayoutParams* ParamsHistory::Undo() {
    if (!CanUndo()) return nullptr;
    return &states_[--current_];
}

const LayoutParams* ParamsHistory::Redo() {
    if (!CanRedo()) return nullptr;
    return &states_[++current_];
}

void ParamsHistory::MarkSaved() {
    saved_ = current_;
    savedKnown_ = !states_.empty();
}

}  // namespace moshu
