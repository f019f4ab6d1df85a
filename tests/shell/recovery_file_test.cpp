// Recovery files of unsaved texts: the exact layout, write and restore, the listing at start,
// removal, hostile files refused whole, where they live, and when they are written.
#include "shell/recovery_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/data_folders.h"
#include "files/utf.h"
#include "test_support.h"

using namespace std::string_literals;

namespace moshu {
namespace {

using test::EnvVar;

// The sample's path is 14 code units and its text 10, the counts that RefusesHostileFilesWhole
// edits in the header lines.
RecoveryText Sample() {
    return {u"/home/u/論語.txt", 1765600000, u"子曰：學而時習之\r\n"};
}

TEST(RecoveryFile, HasItsDocumentedLayout) {
    // A negative time is written as it is; the header gives the path and text lengths in code
    // units, so "/a" and the two-unit text both read 2.
    const std::string bytes = EncodeRecovery({u"/a", -5, u"子\n"});
    // The data holds each code unit as two bytes, low byte first, with the path before the text
    // and nothing between them.
    const std::string data = "/\0a\0\x50\x5b\n\0"s;
    // The test does not fix the check's value, so its 16 characters are taken from the encoding
    // itself and only their place in the header is compared.
    ASSERT_EQ(bytes.substr(0, bytes.size() - data.size()),
              "MOSHU RECOVERY 1\ntime -5\npath 2\ntext 2\ncheck " +
                  bytes.substr(bytes.find("check ") + 6, 16) + "\n");
    EXPECT_EQ(bytes.substr(bytes.size() - data.size()), data);
    // A recovery file is named by 16 characters followed by the 9 of ".recovery"; distinct paths,
    // even the empty one, give distinct names.
    EXPECT_EQ(RecoveryFileName(u"/a").size(), 16 + 9u);
    EXPECT_TRUE(RecoveryFileName(u"/a").ends_with(u".recovery"));
    EXPECT_NE(RecoveryFileName(u"/a"), RecoveryFileName(u"/b"));
    EXPECT_NE(RecoveryFileName(u""), RecoveryFileName(u"/a"));
}

TEST(RecoveryFile, GivesBackWhatWasWritten) {
    // The s suffix keeps the embedded NUL; it and the unpaired surrogates must come back
    // unchanged, since the data holds raw code units.
    const std::u16string lone = u"a"s + char16_t(0xD800) + u"\0b"s + char16_t(0xDFFF);
    const struct {
        const char* name;
        RecoveryText recovery;
    } cases[] = {
        {"plain", Sample()},
        {"never saved, empty", {u"", 0, u""}},
        {"lone surrogates and NUL kept", {u"/t/x.txt", -1, lone}},
        {"long text", {u"/t/y.txt", INT64_C(999999999999), std::u16string(300000, u'曰')}},
    };
    test::ScratchDir dir;
    const std::u16string folder = Utf8ToUtf16(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is checked twice: once decoded from memory, and once written to disk and read
        // back from the file that RecoveryFileName names for its path.
        EXPECT_EQ(DecodeRecovery(EncodeRecovery(c.recovery)), c.recovery);
        std::string error;
        ASSERT_TRUE(WriteRecoveryFile(folder, c.recovery, &error)) << error;
        const std::u16string file = folder + u"/" + RecoveryFileName(c.recovery.textPath);
        EXPECT_EQ(ReadRecoveryFile(file, &error), c.recovery) << error;
    }
    // A newer write of the same text replaces its file.
    RecoveryText newer = Sample();
    ASSERT_TRUE(WriteRecoveryFile(folder, Sample()));
    newer.text += u"不亦說乎";
    newer.savedAt += 10;
    ASSERT_TRUE(WriteRecoveryFile(folder, newer));
    EXPECT_EQ(ReadRecoveryFile(folder + u"/" + RecoveryFileName(newer.textPath)), newer);
    // Four distinct text paths were written, and both writes for Sample's path share one file, so
    // the count equals the number of cases.
    EXPECT_EQ(ListRecoveryFiles(folder).size(), std::size(cases));
}

TEST(RecoveryFile, ListsWhatACrashLeftNewestFirstAndForgetsSavedTexts) {
    test::ScratchDir dir;
    // The nested folder does not exist yet, and writing creates it together with its parents.
    const std::u16string folder = Utf8ToUtf16(dir.path()) + u"/state/moshu";
    ASSERT_TRUE(WriteRecoveryFile(folder, {u"/b.txt", 200, u"b"}));
    ASSERT_TRUE(WriteRecoveryFile(folder, {u"/a.txt", 300, u"a"}));
    ASSERT_TRUE(WriteRecoveryFile(folder, {u"/c.txt", 200, u"c"}));
    struct stat st;
    ASSERT_EQ(stat((dir.path() + "/state/moshu").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // the texts are the user's alone
    // Passed over: garbage, a temporary file a crash left, other files, a folder, a FIFO.
    const std::string native = dir.path() + "/state/moshu/";
    test::WriteBytes(native + "0000000000000000.recovery", "garbage");
    // Its content is a valid encoding, so only the name keeps it out of the listing, and the same
    // holds for notes.txt.
    test::WriteBytes(native + "." + Utf16ToUtf8(RecoveryFileName(u"/d.txt")) + ".Xy12ab",
                     EncodeRecovery({u"/d.txt", 400, u"d"}));
    test::WriteBytes(native + "notes.txt", EncodeRecovery({u"/e.txt", 400, u"e"}));
    ASSERT_EQ(mkdir((native + "dir.recovery").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((native + "fifo.recovery").c_str(), 0600), 0);

    // Only the three valid files count, and they are ordered by stored time rather than by write
    // order: a.txt, written second, leads with 300.
    const auto entries = ListRecoveryFiles(folder);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0],
              (RecoveryEntry{folder + u"/" + RecoveryFileName(u"/a.txt"), u"/a.txt", 300}));
    EXPECT_EQ(entries[1].textPath, u"/b.txt");  // same time: by path
    EXPECT_EQ(entries[2].textPath, u"/c.txt");
    EXPECT_EQ(ReadRecoveryFile(entries[2].file)->text, u"c");
    // The second argument caps how many entries come back.
    EXPECT_EQ(ListRecoveryFiles(folder, 1).size(), 1u);

    EXPECT_TRUE(RemoveRecoveryFile(folder, u"/a.txt"));
    // A missing file still counts as removed, so the call returns true again.
    EXPECT_TRUE(RemoveRecoveryFile(folder, u"/a.txt"));  // already gone
    EXPECT_EQ(ListRecoveryFiles(folder).size(), 2u);
    // A missing folder and an empty folder path both list nothing instead of failing.
    EXPECT_TRUE(ListRecoveryFiles(folder + u"/missing").empty());
    EXPECT_TRUE(ListRecoveryFiles(u"").empty());
}

TEST(RecoveryFile, RefusesHostileFilesWhole) {
    const std::string good = EncodeRecovery(Sample());
    // Every code unit is two bytes, so the data begins 2 × (14 + 10) = 48 bytes before the end;
    // flipping a bit at dataAt + 3 damages the path's second unit.
    const size_t dataAt = good.size() - 2 * (Sample().textPath.size() + Sample().text.size());
    // Edits the first occurrence of `from` in a copy of the good encoding, so the check value
    // stays as it was.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        return s.replace(s.find(from), from.size(), to);
    };
    std::string flipped = good;
    flipped[dataAt + 3] ^= 1;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string(5000, '\xff')},
        {"another version", replaced("RECOVERY 1", "RECOVERY 2")},
        {"data after the text", good + "x"},
        {"odd byte count", good.substr(0, good.size() - 1)},
        {"huge declared text", replaced("text 10", "text 999999999999999999")},
        {"number too long", replaced("text 10", "text 0000000000000000010")},
        {"leading zero", replaced("path 14", "path 014")},
        {"minus zero", replaced("time 1765600000", "time -0")},
        {"signed length", replaced("text 10", "text +10")},
        {"negative length", replaced("path 14", "path -14")},
        {"path too long", replaced("path 14", "path 5000")},
        {"no time", replaced("time 1765600000\n", "")},
        {"bad time", replaced("time 1765600000", "time 17656x0000")},
        {"short check", replaced("check ", "check 0")},
        {"damaged data", flipped},
        {"endless header line", "MOSHU RECOVERY 1\ntime " + std::string(100000, '1')},
    };
    for (const auto& c : cases) {
        std::string error;
        // Every case must fail with the same wording in the error, whatever the defect.
        EXPECT_FALSE(DecodeRecovery(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find("not a valid recovery file"), std::string::npos) << c.name;
    }
    // No proper prefix decodes, from the empty string up to one byte short.
    for (size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(DecodeRecovery(good.substr(0, n))) << "cut at " << n;

    // A file larger than any recovery file is refused before it is read.
    test::ScratchDir dir;
    const std::string big = dir.File("big.recovery");
    test::WriteBytes(big, good);
    // truncate extends the file with zero bytes to one past the limit, so the refusal can rest
    // only on the size.
    ASSERT_EQ(truncate(big.c_str(), kMaxRecoveryFileBytes + 1), 0);
    std::string error;
    EXPECT_FALSE(ReadRecoveryFile(Utf8ToUtf16(big), &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_FALSE(ReadRecoveryFile(Utf8ToUtf16(dir.File("missing.recovery")), &error));
}

TEST(RecoveryFile, ReportsWhatItCannotWrite) {
    test::ScratchDir dir;
    test::WriteBytes(dir.File("file"), "x");
    const struct {
        const char* name;
        std::u16string folder;
        RecoveryText recovery;
    } cases[] = {
        {"no home folder", u"", Sample()},
        {"folder is a file", Utf8ToUtf16(dir.File("file")), Sample()},
        {"path too long",
         Utf8ToUtf16(dir.path()),
         {std::u16string(kMaxRecoveryPathUnits + 1, u'a'), 0, u""}},
        {"text too long",
         Utf8ToUtf16(dir.path()),
         {u"/a", 0, std::u16string(kMaxRecoveryFileBytes / 2, u'a')}},
    };
    // The text case holds kMaxRecoveryFileBytes / 2 units, whose data alone fills the whole byte
    // limit, so the header pushes the file past it.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteRecoveryFile(c.folder, c.recovery, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    EXPECT_TRUE(ListRecoveryFiles(Utf8ToUtf16(dir.path())).empty());
}

TEST(RecoveryFile, LivesInTheStateFolder) {
    {
        EnvVar xdg("XDG_STATE_HOME", "/st");
        // StateFolder appends moshu to an absolute XDG_STATE_HOME, and RecoveryFolder is that same
        // folder.
        EXPECT_EQ(StateFolder(), u"/st/moshu");
        EXPECT_EQ(RecoveryFolder(), u"/st/moshu");
    }
    EnvVar home("HOME", "/home/u");
    for (std::optional<std::string> xdg :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/st")}) {
        // Unset, empty or relative values are ignored, and the folder falls back to .local/state
        // under HOME.
        EnvVar var("XDG_STATE_HOME", xdg);
        EXPECT_EQ(RecoveryFolder(), u"/home/u/.local/state/moshu");
    }
    // With XDG_CONFIG_HOME unset, the configuration folder falls back to .config under HOME.
    EnvVar xdg("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(ConfigFolder(), u"/home/u/.config/moshu");
}

// With RecoveryDebounce(delay, maxWait), a write falls due at the last change plus the delay, but
// no later than the first unwritten change plus the longest wait.
TEST(RecoveryDebounce, WritesAfterAPauseButNeverLaterThanTheLongestWait) {
    using namespace std::chrono_literals;
    using T = RecoveryDebounce::Clock::time_point;
    const T t0{};
    // Changes at the given times (ms); then whether a write is due at `at` and when.
    const struct {
        const char* name;
        std::vector<int> changes;
        int at;
        bool due;
        std::optional<int> dueAt;
    } cases[] = {
        {"nothing changed", {}, 100000, false, std::nullopt},
        {"before the delay", {0}, 2999, false, 3000},
        {"at the delay", {0}, 3000, true, 3000},
        {"a change pushes it", {0, 2000}, 3000, false, 5000},
        {"pushed, then due", {0, 2000}, 5000, true, 5000},
        {"steady typing is written by the longest wait",
         {0, 2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000, 24000, 26000,
          28000},
         30000,
         true,
         30000},
    };
    // For steady typing, the last change gives 28 s + 3 s = 31 s and the first gives 0 + 30 s = 30
    // s; the earlier, 30 s, wins.
    for (const auto& c : cases) {
        RecoveryDebounce debounce(3s, 30s);
        for (int ms : c.changes)
            debounce.Changed(t0 + std::chrono::milliseconds(ms));
        EXPECT_EQ(debounce.Due(t0 + std::chrono::milliseconds(c.at)), c.due) << c.name;
        // dueAt is empty while nothing awaits a write, and it is reported even while Due is still
        // false.
        const auto dueAt = debounce.dueAt();
        ASSERT_EQ(dueAt.has_value(), c.dueAt.has_value()) << c.name;
        if (dueAt) {
            EXPECT_EQ(*dueAt, t0 + std::chrono::milliseconds(*c.dueAt)) << c.name;
        }
    }
    // Once written, the longest wait counts again from the next change.
    RecoveryDebounce debounce(3s, 30s);
    debounce.Changed(t0);
    debounce.Changed(t0 + 29s);
    // The delay alone would give 32 s, but the longest wait counted from the change at 0 caps it
    // at 30 s.
    EXPECT_EQ(debounce.dueAt(), t0 + 30s);
    debounce.Clear();
    EXPECT_FALSE(debounce.Due(t0 + 40s));
    debounce.Changed(t0 + 40s);
    // The change at 40 s starts a new window: 43 s by the delay against 70 s by the longest wait.
    EXPECT_EQ(debounce.dueAt(), t0 + 43s);
    // A longest wait shorter than the delay is the delay.
    EXPECT_EQ(RecoveryDebounce(3s, 1s).maxWait(), 3s);
}

}  // namespace
}  // namespace moshu
