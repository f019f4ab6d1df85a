// The legacy project file reader on arbitrary bytes: it must end with one of its statuses,
// and the set it was handed changes only when it answers Ok. A decoder that accepts every
// body stands in for the record decoder, so that the header checks are reached in full.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "params/layout_params.h"
#include "shell/legacy_project_file.h"

using namespace moshu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LayoutParams set;
    ResetParams(set, BOOK_XIAN_ZHUANG);
    LayoutParams untouched = set;

    // The built-in decoder refuses every body: the set never changes.
    LegacyReadResult result = ReadLegacyProjectBytes(bytes, true, set);
    if (result.ok() || result.message().empty()) std::abort();
    if (!SameParams(set, untouched)) std::abort();

    result = ReadLegacyProjectBytes(
        bytes, size % 2 == 0, set, [](int32_t version, std::string_view body, LayoutParams&) {
            return version >= kLegacyOldestVersion && body.size() <= kMaxLegacyBodyBytes;
        });
    if (result.ok() == result.message().empty()) return 0;
    std::abort();
}
