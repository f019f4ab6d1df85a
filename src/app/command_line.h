// The command line: `moshu SUBCOMMAND …` runs the engine without a window.
#pragma once

namespace moshu {

// Exit status: 0 success, 1 failure, 2 bad usage.
int RunCommandLine(int argc, char** argv);

// True when the arguments ask for the desktop window: none at all, or one that is no
// subcommand and no option but names a file or folder (or looks like a path, so that a
// missing text is reported by the window and not as an unknown subcommand).
bool WantsDesktop(int argc, char** argv);

}  // namespace moshu
