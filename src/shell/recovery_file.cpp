/*
 * Writes, reads and lists recovery files that hold an unsaved text. EncodeRecovery and
 * DecodeRecovery turn a RecoveryText into the header-and-data layout and back. WriteRecoveryFile
 * checks the limits, creates the folder and writes through OutputFile under a name hashed from the
 * text's path. ReadRecoveryFile reads a capped regular file and decodes it. ListRecoveryFiles
 * reads every candidate in the folder and sorts the valid ones, and RemoveRecoveryFile deletes one
 * under the same hashed name. RecoveryDebounce decides, from the times of changes, when a write is
 * due.
 */
#include "shell/recovery_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/data_folders.h"
#include "files/output_file.h"
#include "files/paths.h"
#include "files/utf.h"

namespace moshu {
namespace {

// Decoding compares these exact bytes, newline included, before reading any field.
constexpr std::string_view kMagic = "MOSHU RECOVERY 1\n";
constexpr std::string_view kExtension = ".recovery";

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// 64-bit FNV-1a: each byte is XORed in and the hash is then multiplied by the prime, wrapping
// modulo 2^64.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ULL) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Hex16(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit backwards, four bits at a time, so leading zeros stay: 255 gives
    // fourteen zeros then "ff".
    for (int i = 15; i >= 0; --i, value >>= 4)
        out[i] = kDigits[value & 15];
    return out;
}

void AppendUtf16Le(std::u16string_view units, std::string& out) {
    for (char16_t u : units) {
        // Low byte first: the unit 0x4E2D is written as 0x2D, then 0x4E.
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
}

std::u16string ReadUtf16Le(std::string_view bytes) {
    // An odd trailing byte would be dropped by the halving; DecodeRecovery passes only even
    // lengths, because it checks the byte count against twice the units.
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return out;
}

// Takes the line "<key> <value>\n" from the front of `bytes` and returns its value; nullopt
// when the line is missing, has another key or no end within a short header line.
std::optional<std::string_view> TakeField(std::string_view& bytes, std::string_view key) {
    // Only the first 64 bytes are searched, so a long run without a newline is refused without
    // scanning the data.
    const size_t end = bytes.substr(0, 64).find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(0, end);
    // The key must be followed by a space: for key "time", "timer 5" is refused, and "time "
    // leaves an empty value for ParseDecimal to refuse.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
        return std::nullopt;
    // The line is consumed only on success, so the fields must come in the order they are asked
    // for.
    bytes.remove_prefix(end + 1);
    return line.substr(key.size() + 1);
}

// Plain decimal digits with an optional '-' when `allowNegative`; no '+', space or overflow.
std::optional<int64_t> ParseDecimal(std::string_view s, bool allowNegative) {
    bool negative = false;
    if (allowNegative && !s.empty() && s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    if (s.empty() || s.size() > 18) return std::nullopt;  // 18 digits never overflow
    // One way to write each number: no leading zero, no "-0".
    if (s[0] == '0' && (s.size() > 1 || negative)) return std::nullopt;
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::optional<RecoveryText> Refuse(std::string* error, const std::string& why) {
    SetError(error, "not a valid recovery file: " + why);
    return std::nullopt;
}

// Reads a whole regular file of at most kMaxRecoveryFileBytes; a FIFO or a device is refused
// before anything is read from it.
std::optional<std::string> ReadWholeFile(const std::u16string& path, std::string* error) {
    const std::string native = NativePath(path);
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; the type check after fstat
    // then refuses it.
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, "Cannot read " + native + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct FdCloser {
        int fd;
        // Closes the descriptor on every return below.
        ~FdCloser() { close(fd); }
    } closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        SetError(error, "Cannot read " + native + ": not a regular file");
        return std::nullopt;
    }
    // The size is checked before the buffer is allocated, so the allocation never exceeds 128 MiB.
    if (static_cast<uint64_t>(st.st_size) > kMaxRecoveryFileBytes) {
        SetError(error, "Cannot read " + native + ": larger than a recovery file can be");
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        // A read interrupted by a signal is retried; zero bytes before the expected size means the
        // file shrank after fstat.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetError(error, "Cannot read " + native + ": " +
                                (n < 0 ? std::strerror(errno) : "the file became shorter"));
            return std::nullopt;
        }
        done += static_cast<size_t>(n);
    }
    return bytes;
}

bool EndsWith(std::u16string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    // Each ASCII byte of the suffix is compared as one UTF-16 unit.
    return std::equal(suffix.begin(), suffix.end(), s.end() - suffix.size(),
                      [](char a, char16_t b) { return static_cast<char16_t>(a) == b; });
}

}  // namespace

std::u16string RecoveryFolder() {
    return StateFolder();
}

std::u16string RecoveryFileName(std::u16string_view textPath) {
    std::string bytes;
    AppendUtf16Le(textPath, bytes);
    // The hash covers the same UTF-16 LE bytes the file stores, so one path always maps to one
    // name.
    return Utf8ToUtf16(Hex16(Fnv1a(bytes)) + std::string(kExtension));
}

std::string EncodeRecovery(const RecoveryText& recovery) {
    std::string data;
    // Two bytes per unit; the data is built before the header, which carries its checksum.
    data.reserve(2 * (recovery.textPath.size() + recovery.text.size()));
    AppendUtf16Le(recovery.textPath, data);
    AppendUtf16Le(recovery.text, data);
    std::string out(kMagic);
    out += "time " + std::to_string(recovery.savedAt) + "\n";
    out += "path " + std::to_string(recovery.textPath.size()) + "\n";
    out += "text " + std::to_string(recovery.text.size()) + "\n";
    // The checksum covers only the data, not the header lines.
    out += "check " + Hex16(Fnv1a(data)) + "\n";
    out += data;
    return out;
}

std::optional<RecoveryText> DecodeRecovery(std::string_view bytes, std::string* error) {
    // The cap is checked first, so bytes from any source meet the same limit as a file that was
    // read.
    if (bytes.size() > kMaxRecoveryFileBytes) return Refuse(error, "too large");
    if (bytes.substr(0, kMagic.size()) != kMagic) return Refuse(error, "no recovery header");
    bytes.remove_prefix(kMagic.size());
    const auto time = TakeField(bytes, "time");
    const auto path = TakeField(bytes, "path");
    const auto text = TakeField(bytes, "text");
    const auto check = TakeField(bytes, "check");
    // A failed field makes every later one fail too, since TakeField leaves the bytes untouched on
    // failure.
    if (!time || !path || !text || !check) return Refuse(error, "header cut short or damaged");
    const auto savedAt = ParseDecimal(*time, true);
    const auto pathUnits = ParseDecimal(*path, false);
    const auto textUnits = ParseDecimal(*text, false);
    if (!savedAt || !pathUnits || !textUnits || check->size() != 16)
        return Refuse(error, "header cut short or damaged");
    if (static_cast<uint64_t>(*pathUnits) > kMaxRecoveryPathUnits)
        return Refuse(error, "path too long");
    // Both lengths are below 10^18, so their sum in bytes cannot overflow.
    const uint64_t dataBytes = 2 * (static_cast<uint64_t>(*pathUnits) + *textUnits);
    // Example: path 3 and text 5 units need 2 × 8 = 16 bytes after the header; 15 is cut short and
    // 17 has data after the text.
    if (dataBytes != bytes.size())
        return Refuse(error, dataBytes > bytes.size() ? "cut short" : "data after the text");
    // The check is compared as text, so upper-case hex digits in the header are refused.
    if (Hex16(Fnv1a(bytes)) != *check) return Refuse(error, "damaged (check differs)");
    RecoveryText out;
    out.savedAt = *savedAt;
    // The split point is twice the path units; the rest is exactly the text, as the size check
    // ensured.
    out.textPath = ReadUtf16Le(bytes.substr(0, 2 * *pathUnits));
    out.text = ReadUtf16Le(bytes.substr(2 * *pathUnits));
    return out;
}

bool WriteRecoveryFile(const std::u16string& folder, const RecoveryText& recovery,
                       std::string* error) {
    if (folder.empty()) {
        SetError(error, "Cannot write a recovery file: no home folder is known");
        return false;
    }
    if (recovery.textPath.size() > kMaxRecoveryPathUnits) {
        SetError(error, "Cannot write a recovery file: the text's path is too long");
        return false;
    }
    // Checked before the text is copied: a text too long to read back is not written.
    if (2 * (recovery.textPath.size() + recovery.text.size()) + 256 > kMaxRecoveryFileBytes) {
        SetError(error, "Cannot write a recovery file: the text is too long");
        return false;
    }
    if (!FileExists(folder)) {
        // The text may be private: the folder is the user's alone.
        MakePath(FolderOf(folder));
        // MakePath creates the parents first, and 0700 gives the folder to its owner only; their
        // results are not checked here, and a failure shows up as the Open error below.
        mkdir(NativePath(folder).c_str(), 0700);
    }
    const std::string bytes = EncodeRecovery(recovery);
    OutputFile out;
    // Open, Write and Commit run in order and stop at the first failure; the message comes from
    // OutputFile.
    if (!out.Open(NativePath(JoinPath(folder, RecoveryFileName(recovery.textPath)))) ||
        !out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
        SetError(error, out.error());
        return false;
    }
    return true;
}

bool RemoveRecoveryFile(const std::u16string& folder, std::u16string_view textPath) {
    if (folder.empty()) return true;
    const std::string native = NativePath(JoinPath(folder, RecoveryFileName(textPath)));
    // A file that is already gone counts as removed.
    return unlink(native.c_str()) == 0 || errno == ENOENT;
}

std::optional<RecoveryText> ReadRecoveryFile(const std::u16string& file, std::string* error) {
    const auto bytes = ReadWholeFile(file, error);
    if (!bytes) return std::nullopt;
    return DecodeRecovery(*bytes, error);
}

std::vector<RecoveryEntry> ListRecoveryFiles(const std::u16string& folder, size_t limit) {
    std::vector<RecoveryEntry> entries;
    if (folder.empty()) return entries;
    DIR* dir = opendir(NativePath(folder).c_str());
    if (!dir) return entries;
    std::vector<std::u16string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::u16string name = Utf8ToUtf16(entry->d_name);
        // Only the name is filtered here; the type, size and content checks happen when each file
        // is read.
        if (name.empty() || name[0] == u'.' || !EndsWith(name, kExtension)) continue;
        names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());  // the same order whatever the folder's
    for (const std::u16string& name : names) {
        const std::u16string file = JoinPath(folder, name);
        // Each read applies the size and regular-file checks, so an oversized or non-regular entry
        // is skipped.
        auto recovery = ReadRecoveryFile(file);
        if (!recovery) continue;
        entries.push_back({file, std::move(recovery->textPath), recovery->savedAt});
    }
    // The stable sort keeps ties in name order. Example: saves at 200 and 100 list 200 first, and
    // two saves at 100 are ordered by text path.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.textPath < b.textPath;
    });
    // The limit applies after sorting, so the newest entries are the ones kept.
    if (entries.size() > limit) entries.resize(limit);
    return entries;
}

void RecoveryDebounce::Changed(Clock::time_point now) {
    // Only the first change since the last Clear starts the maximum wait.
    if (!firstChange_) firstChange_ = now;
    // Example with 3 s and 30 s: a first change at 0 is due at 3; a change every second keeps
    // pushing it back, until one at 28 gives min(31, 30) = 30.
    due_ = std::min(now + delay_, *firstChange_ + maxWait_);
}

}  // namespace moshu
