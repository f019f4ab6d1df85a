#include "app/command_line.h"

#include <cstdio>

namespace moshu {

int RunCommandLine(int, char**) {
    std::fputs("moshu: not built yet\n", stderr);
    return 2;
}

}  // namespace moshu
