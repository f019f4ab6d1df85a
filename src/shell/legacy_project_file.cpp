#include "shell/legacy_project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "files/paths.h"
#include "shell/binary_stream.h"

namespace moshu {
namespace {

// The longest file worth reading: the largest header and the largest body.
constexpr size_t kMaxLegacyFileBytes = 4 + 2 * (kLegacyMagic.size() + 1) + kMaxLegacyBodyBytes;

// Opened without waiting, so that a pipe in the file's place cannot block.
// The file's first `limit` bytes at most, read in blocks; `complete` tells whether that was
// the whole file. False when the file cannot be opened or read, or is not a regular file.
bool ReadFileStart(const std::u16string& path, size_t limit, std::string& bytes, bool& complete) {
    const int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes.clear();
    complete = false;
    while (ok) {
        // One byte beyond the limit tells a file that is exactly `limit` long from a longer one.
        // The size the file claims keeps a small file from taking a whole block; a file that
        // grows meanwhile is read on in blocks.
        const size_t old = bytes.size();
        const size_t claimed = static_cast<size_t>(st.st_size);
        const size_t hint = claimed > old ? claimed - old + 1 : 4096;
        const size_t want = std::min({kLegacyReadBlockBytes, limit + 1 - old, hint});
        bytes.resize(old + want);
        const ssize_t n = read(fd, bytes.data() + old, want);
        if (n < 0) {
            ok = false;
            break;
        }
        bytes.resize(old + static_cast<size_t>(n));
        if (n == 0) {
            complete = true;
            break;
        }
        if (bytes.size() > limit) {
            bytes.resize(limit);
            break;
        }
    }
    close(fd);
    return ok;
}

// Reads the zero-terminated magic string, comparing as it goes so that a long string is never
// read whole: a unit that differs from the magic ends the read.
LegacyStatus CheckMagic(ByteReader& in) {
    for (size_t i = 0;; ++i) {
        uint16_t unit;
        if (!in.ReadUint16(unit)) return LegacyStatus::OpenError;
        const char16_t expected = i < kLegacyMagic.size() ? kLegacyMagic[i] : u'\0';
        if (unit != expected) return LegacyStatus::NotProjectFile;
        if (unit == 0) return LegacyStatus::Ok;
    }
}

}  // namespace

std::u16string_view LegacyMessage(LegacyStatus status) {
    switch (status) {
        case LegacyStatus::Ok:
            return {};
        case LegacyStatus::Unsupported:
            return kMsgLegacyUnsupported;
        case LegacyStatus::NotProjectFile:
            return kMsgLegacyNotProjectFile;
        case LegacyStatus::OpenError:
            break;
    }
    return kMsgLegacyOpenError;
}

bool DecodeLegacyBody(int32_t, std::string_view, LayoutParams&) {
    return false;
}

LegacyReadResult ReadLegacyProjectBytes(std::string_view bytes, bool complete, LayoutParams& params,
                                        const LegacyBodyDecoder& decoder) {
    LegacyReadResult result;
    ByteReader in(bytes);
    if (!in.ReadInt32(result.version)) return result;
    if (result.version < kLegacyOldestVersion) {
        result.status = LegacyStatus::Unsupported;
        return result;
    }
    if (result.version >= kLegacyFirstMagicVersion) {
        result.status = CheckMagic(in);
        if (result.status != LegacyStatus::Ok) return result;
    }
    result.status = LegacyStatus::OpenError;
    if (!complete || !decoder) return result;
    // Decoded into a copy: a body that fails half way leaves the caller's set as it was.
    auto decoded = std::make_unique<LayoutParams>(params);
    if (!decoder(result.version, in.rest(), *decoded)) return result;
    params = std::move(*decoded);
    result.status = LegacyStatus::Ok;
    return result;
}

LegacyReadResult ReadLegacyProjectFile(const std::u16string& path, LayoutParams& params,
                                       const LegacyBodyDecoder& decoder) {
    std::string bytes;
    bool complete = false;
    if (path.empty() || !ReadFileStart(path, kMaxLegacyFileBytes, bytes, complete)) return {};
    return ReadLegacyProjectBytes(bytes, complete, params, decoder);
}

std::u16string LegacyFileOf(const std::u16string& basePath) {
    return basePath + u"." + std::u16string(kLegacyExtension);
}

bool LegacyOpenAsksFirst(const std::u16string& basePath, const std::u16string& chosenPath) {
    return !basePath.empty() && chosenPath != LegacyFileOf(basePath);
}

}  // namespace moshu
