/*
 * Holds the display strings of the zoom and book type boxes, and maps stored or typed values back
 * into the ranges the state accepts.
 */
#include "shell/program_state.h"

#include <algorithm>

namespace moshu {

const std::array<std::u16string_view, kZoomEntryCount> kZoomBoxEntries = {
    u"25%",  u"50%",  u"75%",      u"100%",     u"200%",
    u"300%", u"400%", u"適合寬度", u"適合高度", u"適合頁面",
};

const std::array<std::u16string_view, kBookTypeCount> kBookTypeBoxEntries = {
    u"綫裝",
    u"經折裝",
    u"卷軸裝",
};

int32_t ValidTheme(int64_t id) {
    // Example: a stored 220 lies past 218, so 214 is returned.
    return id >= kFirstTheme && id <= kLastTheme ? static_cast<int32_t>(id) : kDefaultTheme;
}

int32_t ClampZoomIndex(int64_t index) {
    // Example: 12 becomes 9 and −1 becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(index, 0, kZoomEntryCount - 1));
}

}  // namespace moshu
