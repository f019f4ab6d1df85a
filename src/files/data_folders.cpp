#include "files/data_folders.h"

#include <sys/stat.h>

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

}  // namespace

// Not cached: the environment variable may change between calls (tests set it).
std::u16string DataFolder() {
    if (const char* env = std::getenv("MOSHU_DATA_DIR"); env && *env) return Utf8ToUtf16(env);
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

}  // namespace moshu
