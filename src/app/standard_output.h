// The command line's standard output, checked: a full disk, /dev/full or a closed pipe
// makes the command fail with a message instead of leaving a truncated output behind an
// exit status of 0.
#pragma once

#include <string_view>

namespace moshu {

// Writes the bytes after whatever stdio holds; false, after saying so on stderr, when they
// could not all be written.
bool WriteStandardOutput(std::string_view bytes);

// Flushes and closes standard output at the end of a command. Returns `status`, or 1 (after
// saying so on stderr) when anything written to standard output was lost.
int FinishStandardOutput(int status);

}  // namespace moshu
