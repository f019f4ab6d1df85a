/*
 * Sends the arguments either to the desktop window or to the subcommand command line.
 */
#include "app/command_line.h"
#include "app/desktop_launch.h"

int main(int argc, char** argv) {
    if (moshu::WantsDesktop(argc, argv))
        return moshu::RunCatchingFailures([&] { return moshu::LaunchDesktop(argc, argv); });
    return moshu::RunProgram(argc, argv);
}
