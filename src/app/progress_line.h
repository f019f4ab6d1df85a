// Progress of long work on a terminal: one line, rewritten in place.
#pragma once

#include <cstdint>
#include <string>

namespace moshu {

// "\rmoshu render: 12 of 340 views drawn", and a line feed once all are done: each call's
// text overwrites the line the call before wrote (the counts only grow, so nothing of the
// earlier text is left over).
std::string ProgressLine(const char* what, int32_t done, int32_t total);

// True when stderr is a terminal, the only place where a rewritten line reads as progress.
bool ShowsProgress();

}  // namespace moshu
