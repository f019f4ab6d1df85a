// The settings file reader on arbitrary bytes: a file it accepts is written again and must
// read back to the same settings; a file it refuses leaves the settings as they were.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/settings_file.h"

using namespace moshu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AppSettings settings;
    if (!ParseSettings(bytes, settings)) {
        if (!(settings == AppSettings{})) std::abort();
        return 0;
    }
    if (settings.zoomIndex < 0 || settings.zoomIndex >= kZoomIndexCount) std::abort();
    AppSettings back;
    if (!ParseSettings(SettingsBytes(settings), back) || !(back == settings)) std::abort();
    return 0;
}
