// The entry the executable finds when it loads the desktop window: the window and Qt are
// loaded only when they are asked for, so the subcommands run without either.
#include "gui/desktop_app.h"

extern "C" __attribute__((visibility("default"))) int moshu_gui_main(int argc, char** argv) {
    return moshu::RunDesktopApp(argc, argv);
}
