#include "shell/params_history.h"

namespace moshu {

void ParamsHistory::Start(const LayoutParams& params, bool saved) {
    states_.clear();
    states_.push_back(params);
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
    states_.resize(current_ + 1);
    states_.push_back(params);
    ++current_;
    // Steps counts the changes; the first state is kept beside them.
    while (states_.size() > kMaxSteps + 1) {
        states_.pop_front();
        --current_;
        if (saved_ == 0)
            savedKnown_ = false;
        else
            --saved_;
    }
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
