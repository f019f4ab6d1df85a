#include "files/data_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "files/paths.h"
#include "files/utf.h"

#ifndef MOSHU_SOURCE_DATA_DIR
#define MOSHU_SOURCE_DATA_DIR ""
#endif

namespace moshu {
namespace {

bool IsFolder(const std::u16string& path) {
    struct stat st;
    return !path.empty() && stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An environment variable that names an absolute path; empty otherwise. Relative values are
// ignored, as the base-directory convention asks.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// The user's home folder: $HOME when it is absolute, else the user database; empty when
// neither names one.
std::string HomeFolder() {
    if (std::string home = AbsoluteEnv("HOME"); !home.empty()) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        return user->pw_dir;
    return {};
}

// <$variable>/moshu when the variable holds an absolute path, else <home>/<fallback>/moshu.
std::u16string XdgFolder(const char* variable, const char* fallback) {
    std::string base = AbsoluteEnv(variable);
    if (base.empty()) {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        base = home + "/" + fallback;
    }
    return JoinPath(Utf8ToUtf16(base), u"moshu");
}

}  // namespace

// Not cached: the environment variable may change between calls (tests set it).
std::u16string DataFolder() {
    // Made absolute: fontconfig resolves a relative configuration file against its own
    // folders, not the current one, so a relative data folder would lose the font map.
    if (const char* env = std::getenv("MOSHU_DATA_DIR"); env && *env) {
        if (env[0] == '/') return Utf8ToUtf16(env);
        char* real = realpath(env, nullptr);
        const std::string absolute = real ? real : env;
        std::free(real);
        return Utf8ToUtf16(absolute);
    }
    // An installed program: <prefix>/bin/moshu beside <prefix>/share/moshu/data.
    if (const std::u16string app = AppFolder(); !app.empty()) {
        const std::u16string installed = FolderOf(app) + u"/share/moshu/data";
        if (IsFolder(installed)) return installed;
    }
    return Utf8ToUtf16(MOSHU_SOURCE_DATA_DIR);
}

std::u16string DataSubfolder(const std::u16string& name) {
    return JoinPath(DataFolder(), name);
}

// Not cached either: tests point $XDG_CONFIG_HOME and $XDG_STATE_HOME at folders of their own.
std::u16string ConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::u16string StateFolder() {
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

}  // namespace moshu
