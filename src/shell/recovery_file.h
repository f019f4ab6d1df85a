// Recovery files: the unsaved text of the text pane, written a few seconds after each change
// so that a crash loses nothing typed, and offered back at the next start.
//
// One file per text, in the state folder ($XDG_STATE_HOME/moshu), named from a hash of the
// text's absolute path ("<16 hex digits>.recovery"; a text never saved has the empty path).
// It is written whole or not at all (a temporary file and a rename), removed when the text is
// saved or closed cleanly, and so only found at start when the program did not end well.
//
// Layout of a recovery file (version 1): five ASCII lines, then the data.
//   "MOSHU RECOVERY 1\n"
//   "time <seconds since 1970-01-01 UTC, decimal, may be negative>\n"
//   "path <length in UTF-16 units, decimal>\n"
//   "text <length in UTF-16 units, decimal>\n"
//   "check <FNV-1a 64 of the data, 16 lower-case hex digits>\n"
//   the path, then the text, both UTF-16 little-endian without a byte-order mark.
// UTF-16 keeps the editor's text unit for unit, even a lone surrogate pasted into it, which
// no conversion to UTF-8 would give back. The file must end right after the text.
//
// Hostile files (truncated, overlong, garbage, a length that does not match the size) are
// refused as a whole: nothing is allocated beyond the file's real size, which is capped.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moshu {

// What a recovery file keeps.
struct RecoveryText {
    std::u16string textPath;  // the text's absolute path; empty for a text never saved
    int64_t savedAt = 0;      // seconds since 1970-01-01 UTC
    std::u16string text;

    bool operator==(const RecoveryText&) const = default;
};

// A recovery file found at start, for the window to offer.
struct RecoveryEntry {
    std::u16string file;  // the recovery file itself
    std::u16string textPath;
    int64_t savedAt = 0;

    bool operator==(const RecoveryEntry&) const = default;
};

// The largest recovery file read or written, and so the largest text kept (half as many
// UTF-16 units); a longer path than kMaxRecoveryPathUnits is refused as well.
inline constexpr uint64_t kMaxRecoveryFileBytes = uint64_t{128} << 20;
inline constexpr uint64_t kMaxRecoveryPathUnits = 4096;

// The folder of the recovery files: the state folder (empty when no home folder is known).
std::u16string RecoveryFolder();
// "<16 hex digits of the FNV-1a 64 hash of the path's UTF-16 LE bytes>.recovery".
std::u16string RecoveryFileName(std::u16string_view textPath);

// The bytes of a recovery file, and back. Decoding fails (nullopt with a reason in `error`)
// on anything that is not exactly a file of the layout above.
std::string EncodeRecovery(const RecoveryText& recovery);
std::optional<RecoveryText> DecodeRecovery(std::string_view bytes, std::string* error = nullptr);

// Writes the recovery file of `recovery.textPath` in `folder`, creating the folder (readable
// by the user only) when it is missing. False with a message when the file could not be
// written whole; an earlier recovery file of the text is then kept as it was.
bool WriteRecoveryFile(const std::u16string& folder, const RecoveryText& recovery,
                       std::string* error = nullptr);
// Removes the recovery file of a text (after a save or a clean close). True when none is
// left, also when there was none.
bool RemoveRecoveryFile(const std::u16string& folder, std::u16string_view textPath);
// Reads one recovery file; nullopt with a reason when it is missing, too large or not valid.
std::optional<RecoveryText> ReadRecoveryFile(const std::u16string& file,
                                             std::string* error = nullptr);
// The valid recovery files of the folder, newest first (then by path); invalid ones, hidden
// files (a temporary file a crash left) and anything that is not a regular file are passed
// over. At most `limit` entries are returned.
std::vector<RecoveryEntry> ListRecoveryFiles(const std::u16string& folder, size_t limit = 100);

// When to write the recovery file: a change at time t schedules a write at t + delay, each
// further change pushes it back, so typing writes nothing until it pauses. So that a long
// stretch of typing without a pause is not left unwritten either, the write is never pushed
// past maxWait after the first change that is not yet written.
class RecoveryDebounce {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kDefaultDelay{3000};
    static constexpr std::chrono::milliseconds kDefaultMaxWait{30000};

    explicit RecoveryDebounce(std::chrono::milliseconds delay = kDefaultDelay,
                              std::chrono::milliseconds maxWait = kDefaultMaxWait)
        : delay_(delay), maxWait_(maxWait < delay ? delay : maxWait) {}

    // The text changed at `now`.
    void Changed(Clock::time_point now);
    // Whether a write is due at `now`.
    bool Due(Clock::time_point now) const { return due_ && now >= *due_; }
    // The time of the scheduled write, if one is.
    std::optional<Clock::time_point> dueAt() const { return due_; }
    // The file was written (or the text saved or closed): nothing is pending.
    void Clear() {
        due_.reset();
        firstChange_.reset();
    }

    std::chrono::milliseconds delay() const { return delay_; }
    std::chrono::milliseconds maxWait() const { return maxWait_; }

  private:
    std::chrono::milliseconds delay_;
    std::chrono::milliseconds maxWait_;
    std::optional<Clock::time_point> firstChange_;
    std::optional<Clock::time_point> due_;
};

}  // namespace moshu
