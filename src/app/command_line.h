// The command line: `moshu SUBCOMMAND …` runs the engine without a window.
#pragma once

namespace moshu {

// Exit status: 0 success, 1 failure, 2 bad usage.
int RunCommandLine(int argc, char** argv);

}  // namespace moshu
