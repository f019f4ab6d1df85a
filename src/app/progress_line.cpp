/*
 * Builds the text of a progress line that is rewritten in place, and tells whether stderr is a
 * terminal where rewriting shows.
 */
#include "app/progress_line.h"

#include <unistd.h>

namespace moshu {

std::string ProgressLine(const char* what, int32_t done, int32_t total) {
    std::string line = "\rmoshu " + std::string(what) + ": " + std::to_string(done) + " of " +
                       std::to_string(total) + (total == 1 ? " view" : " views") + " drawn";
    if (done >= total) line += '\n';
    return line;
}

bool ShowsProgress() {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace moshu
