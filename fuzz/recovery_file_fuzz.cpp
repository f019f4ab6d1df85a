// The recovery file reader on arbitrary bytes: a file it accepts is encoded again to the same
// bytes, and what it gives back is no larger than the file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/recovery_file.h"

using namespace moshu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto recovery = DecodeRecovery(bytes);
    if (!recovery) return 0;
    if (2 * (recovery->textPath.size() + recovery->text.size()) > size) std::abort();
    if (EncodeRecovery(*recovery) != bytes) std::abort();
    return 0;
}
