// The undo history of the parameters: every change applied from a parameter window is one
// step holding the whole set as it was after the change, so that undo and redo can put the
// set back as a whole. Loading or importing a set starts a new history. The history knows
// which step was last saved, so the modified flag can follow undo and redo.
#pragma once

#include <cstddef>
#include <deque>

#include "params/layout_params.h"

namespace moshu {

class ParamsHistory {
  public:
    // Steps kept; the oldest go first. A set is small (a few kilobytes), so a hundred steps
    // cost little.
    static constexpr size_t kMaxSteps = 100;
    // A file may hold very many styles: the states kept hold at most this many styles in all
    // (at least the current state is kept), so the history stays a few megabytes. Attached
    // sets that a change left as they were are shared between the states.
    static constexpr size_t kMaxStoredStyles = 5000;

    // A new history whose only state is `params`; `saved`: it is what the parameter file
    // holds.
    void Start(const LayoutParams& params, bool saved);
    // One applied change; the steps that were undone are dropped.
    void Record(const LayoutParams& params);
    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    // The set one step back or forward; null when there is none.
    const LayoutParams* Undo();
    const LayoutParams* Redo();
    // The current state was written to the parameter file.
    void MarkSaved();
    // The current state differs from the parameter file.
    bool Modified() const { return !savedKnown_ || saved_ != current_; }
    size_t size() const { return states_.size(); }

  private:
    void DropOldest();

    std::deque<LayoutParams> states_;
    size_t storedStyles_ = 0;
    size_t current_ = 0;
    size_t saved_ = 0;
    bool savedKnown_ = false;  // some state of the history is what the file holds
};

}  // namespace moshu
