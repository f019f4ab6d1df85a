// Starting the desktop window from the executable. The window lives in a module of its own
// (moshu-gui.so) loaded only here, so that the subcommands neither load nor initialise Qt and
// run without a display.
#pragma once

#include <string>

namespace moshu {

// Where the module is looked for: beside the executable (a build tree), then in the library
// folder of an installation.
std::string DesktopModulePath();

// True when the environment names a display (or a Qt platform) for the window.
bool HasDisplay();

// Loads the module and runs the window; 1 with a message on stderr when there is no display
// or the module cannot be loaded.
int LaunchDesktop(int argc, char** argv);

}  // namespace moshu
