/*
 * Finds the desktop module and starts it. The module is looked for first in the executable's own
 * folder, read from /proc/self/exe, then in an install folder relative to it. LaunchDesktop checks
 * the environment for a display before loading anything. It then loads the module with dlopen and
 * returns the status of its moshu_gui_main entry, called with the program's arguments.
 */
#include "app/desktop_launch.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef MOSHU_GUI_MODULE_INSTALL_DIR
// The folder is taken relative to the executable's folder; a build can define it otherwise.
#define MOSHU_GUI_MODULE_INSTALL_DIR "../lib/moshu"
#endif

namespace moshu {

namespace {

constexpr const char* kModuleName = "moshu-gui.so";

std::string ExecutableFolder() {
    std::vector<char> exe(4096);
    // readlink writes no terminating null and returns the length, with one byte kept spare; when
    // the link cannot be read, the current folder is used.
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (n <= 0) return ".";
    std::string path(exe.data(), static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string DesktopModulePath() {
    const std::string folder = ExecutableFolder();
    const std::string beside = folder + "/" + kModuleName;
    if (IsFile(beside)) return beside;
    // An executable in /usr/bin gives /usr/bin/../lib/moshu/moshu-gui.so. This path is returned
    // even when no file is there, and dlopen then reports the failure.
    return folder + "/" + MOSHU_GUI_MODULE_INSTALL_DIR + "/" + kModuleName;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        if (value && *value) return true;
    }
    return false;
}

int LaunchDesktop(int argc, char** argv) {
    // Qt would abort without a display; say what happened and how to work without one.
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "moshu: no display to open the window on (DISPLAY is not set); the "
                     "subcommands work without one: moshu --help\n");
        return 1;
    }
    const std::string path = DesktopModulePath();
    // RTLD_NOW resolves every symbol at load, so an unresolved one is reported here through
    // dlerror and not later inside the window; RTLD_LOCAL keeps the module's symbols out of later
    // lookups.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "moshu: the desktop window cannot be loaded: %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(module, "moshu_gui_main"));
    if (!entry) {
        std::fprintf(stderr, "moshu: %s has no window entry\n", path.c_str());
        return 1;
    }
    // The module stays loaded to the end: Qt's objects may outlive the call until exit.
    return entry(argc, argv);
}

}  // namespace moshu
