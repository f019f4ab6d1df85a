// The desktop application: the main window, empty or with the text or folder named by the
// one argument.
#pragma once

namespace moshu {

int RunDesktopApp(int argc, char** argv);

}  // namespace moshu
