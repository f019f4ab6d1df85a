// The command line: `moshu SUBCOMMAND …` runs the engine without a window.
#pragma once

#include <functional>

namespace moshu {

// Exit status: 0 success, 1 failure, 2 bad usage.
int RunCommandLine(int argc, char** argv);

// True when the arguments ask for the desktop window: none at all, or one that is no
// subcommand and no option but names a file or folder (or looks like a path, so that a
// missing text is reported by the window and not as an unknown subcommand).
bool WantsDesktop(int argc, char** argv);

// The whole program: the command line, then standard output checked and closed. Nothing
// escapes as an exception: running out of memory or any other failure that unwinds this far
// is said on stderr and ends with status 1.
int RunProgram(int argc, char** argv);

// Runs `body`, turning an exception that escapes it into a message on stderr and status 1.
int RunCatchingFailures(const std::function<int()>& body);

}  // namespace moshu
