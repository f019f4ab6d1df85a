// The settings file: its exact layout, the round trip, the clamped zoom index, files that
// are short, corrupt or hostile, where it lives, and writing it whole or not at all.
#include "shell/settings_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "files/data_folders.h"
#include "files/utf.h"
#include "shell/binary_stream.h"
#include "test_support.h"

using namespace std::string_literals;

namespace moshu {
namespace {

// Sets an environment variable (or removes it, for nullopt) for one scope.
using test::EnvVar;

// Every field is moved off its default, to values that stress the format: a negative margin,
// zoomIndex 9 (the top of the range ZoomIndexIsClamped keeps), a surrogate pair, an empty face
// name, and strings of 300 and 70000 units that need the 16-bit and 32-bit length forms. Tests use
// it both as a round-trip sample and as a state that a refused parse must leave untouched.
AppSettings Unusual() {
    AppSettings s;
    s.printMarginLeft = 1;
    s.printMarginTop = 2;
    s.printMarginRight = 3;
    s.printMarginBottom = -4;
    s.printOrientation = 1;
    s.zoomIndex = 9;
    s.lastFolder = u"/home/讀者/書𠀀";  // a surrogate pair too
    s.doublePage = false;
    s.secondFolder = std::u16string(300, u'長');  // a 16-bit length
    s.listEditor.values = {5, -6, 7, 8, 0x7FFFFFFF};
    s.listEditor.font = {u"", 134, 49, -180, 3};
    s.textPane.format = {std::u16string(70000, u'x'), 0, 2, 200, 0x40000001};  // a 32-bit length
    s.textPane.backColour = 0x00112233;
    s.textPane.sysCurrentPageColour = 1;
    s.textPane.currentPageColour = 0x00ABCDEF;
    s.livePreview = false;
    s.previewDelay = 1234;
    return s;
}

TEST(SettingsFile, TheFileLayout) {
    AppSettings s;
    s.printMarginLeft = 11;
    s.printMarginTop = 22;
    s.printMarginRight = 33;
    s.printMarginBottom = 44;
    s.lastFolder = u"/a";
    s.textPane.format.face = u"宋体";

    // The expected bytes are built by hand with the same ByteWriter. Only the margins, lastFolder
    // and the text pane's face are set, so every other value written below is what SettingsBytes
    // emits for a default AppSettings.
    ByteWriter w;
    // This differs from the order the test assigns the margins (left, top, right, bottom), so a
    // writer that followed field order would put 22 second and fail here.
    for (int32_t v : {11, 33, 22, 44})  // left, right, top, bottom
        w.WriteInt32(v);
    w.WriteInt16(2);
    w.WriteInt32(3);
    w.WriteArchiveString(u"/a");
    w.WriteInt32(1);
    w.WriteArchiveString(u"");
    for (int i = 0; i < 5; ++i)
        w.WriteInt32(0);
    w.WriteArchiveString(u"宋体");
    w.WriteUint8(1);
    w.WriteUint8(0);
    w.WriteInt32(240);
    w.WriteInt32(0);
    w.WriteArchiveString(u"宋体");
    w.WriteUint8(1);
    w.WriteUint8(0);
    w.WriteInt32(280);
    w.WriteInt32(0x04000000);
    w.WriteUint32(0xFFFFFF);
    w.WriteInt32(0);
    w.WriteUint32(0xC8C8C8);
    w.WriteUint8('M');  // the live-preview block: on, 300 ms
    w.WriteUint8('L');
    w.WriteUint8('P');
    w.WriteUint8('1');
    // The four mark bytes and two 32-bit values make the optional block 12 bytes long, the size
    // other tests strip to get a file without it.
    w.WriteInt32(1);
    w.WriteInt32(300);
    EXPECT_EQ(SettingsBytes(s), w.bytes());
    // The head of the file byte by byte, and a string's form.
    EXPECT_EQ(w.bytes().substr(0, 6), "\x0b\0\0\0\x21\0"s);
    // The file opens with 11 as the little-endian int32 0B 00 00 00, then 33 (0x21). Offset 18 is
    // the four margins (16 bytes) plus the 16-bit value, so the int32 3 sits there, followed by
    // lastFolder: the mark FF FE FF, a one-byte length of 2 units, then the first byte of '/' in
    // UTF-16LE.
    EXPECT_EQ(w.bytes().substr(18, 9), "\x03\0\0\0\xff\xfe\xff\x02/"s);
}

TEST(SettingsFile, RoundTripAndStringLengthPrefixes) {
    const AppSettings written = Unusual();
    const std::string bytes = SettingsBytes(written);
    AppSettings read;
    ASSERT_TRUE(ParseSettings(bytes, read));
    EXPECT_EQ(read, written);
    // read still holds the Unusual values here, so equality with the defaults shows that a
    // successful parse overwrites every field, not only the ones that differ from the defaults.
    EXPECT_TRUE(ParseSettings(SettingsBytes(AppSettings{}), read));
    EXPECT_EQ(read, AppSettings{});

    struct Case {
        size_t length;
        std::string prefix;
    };
    // Each case pairs a length with the bytes before its units. Below 255 there is one length byte
    // (254 gives FE). From 255 there is FF, then a little-endian 16-bit length (255 gives FF FF
    // 00). From 65535 there is FF, then FFFF, then a 32-bit length (FF FF 00 00).
    const Case cases[] = {
        {0, "\xff\xfe\xff\x00"s},
        {254, "\xff\xfe\xff\xfe"s},
        {255, "\xff\xfe\xff\xff\xff\x00"s},
        {65534, "\xff\xfe\xff\xff\xfe\xff"s},
        {65535, "\xff\xfe\xff\xff\xff\xff\xff\xff\x00\x00"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ByteWriter w;
        w.WriteArchiveString(std::u16string(c.length, u'a'));
        EXPECT_EQ(w.bytes().substr(0, c.prefix.size()), c.prefix);
        // Each unit takes two bytes after the prefix, so 254 units give 4 + 508 bytes.
        EXPECT_EQ(w.bytes().size(), c.prefix.size() + 2 * c.length);
        ByteReader r(w.bytes());
        std::u16string back;
        EXPECT_TRUE(r.ReadArchiveString(back));
        EXPECT_EQ(back.size(), c.length);
    }
}

TEST(SettingsFile, ZoomIndexIsClamped) {
    // Values 0 to 9 pass through; those above read back as 9 and those below as 0, out to
    // INT32_MAX and INT32_MIN.
    const struct {
        int32_t stored, read;
    } cases[] = {{12, 9}, {10, 9}, {9, 9}, {0, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        AppSettings s;
        s.zoomIndex = c.stored;
        AppSettings read;
        ASSERT_TRUE(ParseSettings(SettingsBytes(s), read));
        EXPECT_EQ(read.zoomIndex, c.read);
    }
}

// Replaces `count` bytes at `at` of a valid file.
std::string Patched(std::string bytes, size_t at, const std::string& with) {
    // Replacing with a count of with.size() overwrites exactly that many bytes in place, so the
    // patched file keeps its length and only the chosen bytes change.
    return bytes.replace(at, with.size(), with);
}

TEST(SettingsFile, HostileFilesLeaveTheDefaults) {
    AppSettings sample;
    sample.lastFolder = u"/ab";
    // The blocks every file has; the live-preview block after them is optional.
    const std::string whole = SettingsBytes(sample);
    // Dropping the last 12 bytes removes the live-preview block (its mark and two int32s), leaving
    // a file that the loop below shows is the shortest one accepted.
    const std::string good = whole.substr(0, whole.size() - 12);
    const size_t folder = 4 * 4 + 2 + 4;  // where the last folder's string starts
    // Replacing the first or middle byte of the three-byte mark makes the string's form unknown.
    // The length byte sits at folder + 3, so patching it to 0x7F claims 127 units, and the longer
    // patches claim 0x7F00 and 0x7FFFFFFF units through the 16-bit and 32-bit forms. Each claims
    // more than the file holds.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"margins only", good.substr(0, 16)},
        {"cut in a string", good.substr(0, folder + 6)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"an eight-bit string", Patched(good, folder, "\x03")},
        {"a string marked otherwise", Patched(good, folder, "\xff\xfd\xff")},
        {"a length past the end", Patched(good, folder + 3, "\x7f")},
        {"a 16-bit length past the end", Patched(good, folder + 3, "\xff\x00\x7f")},
        {"a 32-bit length past the end", Patched(good, folder + 3, "\xff\xff\xff\xff\xff\xff\x7f")},
        {"junk", std::string(200, '\xff')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // read starts as Unusual() and must still equal it after each refusal, so a parse that
        // fails part way must not leave fields half assigned.
        AppSettings read = Unusual();
        EXPECT_FALSE(ParseSettings(c.bytes, read));
        EXPECT_EQ(read, Unusual());
    }
    // Every shorter cut of a valid file is refused as a whole.
    for (size_t n = 0; n < good.size(); ++n) {
        AppSettings read;
        // ASSERT stops at the first accepted cut, and n in the message names its length.
        ASSERT_FALSE(ParseSettings(good.substr(0, n), read)) << n;
        ASSERT_EQ(read, AppSettings{});
    }
    // What follows the last block is left alone.
    AppSettings read;
    // Bytes after the blocks that are not a live-preview block are ignored, and the file still
    // parses to the sample.
    EXPECT_TRUE(ParseSettings(good + "later", read));
    EXPECT_EQ(read, sample);
}

TEST(SettingsFile, ALivePreviewBlockThatIsCutOrOutOfRangeLeavesItsDefaults) {
    AppSettings sample;
    const std::string whole = SettingsBytes(sample);
    const std::string blocks = whole.substr(0, whole.size() - 12);
    // Returns the shared blocks followed by a live-preview block with the given on flag and delay.
    auto block = [&](int32_t on, int32_t delay) {
        ByteWriter w;
        w.WriteInt32(on);
        w.WriteInt32(delay);
        return blocks + "MLP1" + w.bytes();
    };
    // Whenever the block is missing, cut, marked otherwise or carries an out-of-range delay, both
    // fields keep their defaults (on, 300 ms), even when the block's on flag is 0. The block is
    // taken whole or not at all. kMinPreviewDelay itself is accepted. "cut short" keeps the mark
    // and five of its eight data bytes.
    const struct {
        const char* what;
        std::string bytes;
        bool on;
        int32_t delay;
    } cases[] = {
        {"none (an older file)", blocks, true, 300},
        {"off, 1 s", block(0, 1000), false, 1000},
        {"the shortest delay", block(1, kMinPreviewDelay), true, kMinPreviewDelay},
        {"a delay of 0", block(0, 0), true, 300},
        {"a negative delay", block(0, -5), true, 300},
        {"a delay of hours", block(0, 10000000), true, 300},
        {"cut short", block(0, 1000).substr(0, blocks.size() + 9), true, 300},
        {"another mark", blocks + "MLP9" + block(0, 1000).substr(blocks.size() + 4), true, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppSettings read;
        read.livePreview = true;
        // ASSERT_TRUE because a bad trailing block does not fail the whole file; only its own
        // values are dropped.
        ASSERT_TRUE(ParseSettings(c.bytes, read));
        EXPECT_EQ(read.livePreview, c.on);
        EXPECT_EQ(read.previewDelay, c.delay);
    }
}

TEST(SettingsFile, LivesInTheConfigurationFolder) {
    {
        // An absolute XDG_CONFIG_HOME is taken as the configuration root, with the program's
        // folder beneath it.
        EnvVar xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(ConfigFolder(), u"/cfg/moshu");
        EXPECT_EQ(SettingsFilePath(), u"/cfg/moshu/moshu.ini");
    }
    // HOME is set outside the loop, so every fallback case below sees the same home.
    EnvVar home("HOME", "/home/u");
    // Unset, empty and relative values of XDG_CONFIG_HOME all fall back to HOME/.config.
    for (std::optional<std::string> xdg :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/cfg")}) {
        EnvVar var("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(SettingsFilePath(), u"/home/u/.config/moshu/moshu.ini");
    }
}

TEST(SettingsFile, WrittenWholeAndReadBack) {
    test::ScratchDir dir;
    // Pointing XDG_CONFIG_HOME into the scratch directory keeps the test away from the real
    // configuration folder; the config folder under it does not exist yet.
    EnvVar xdg("XDG_CONFIG_HOME", dir.File("config"));
    const std::u16string path = SettingsFilePath();

    AppSettings read;
    EXPECT_FALSE(ReadSettingsFile(path, read));  // missing: the defaults stay
    EXPECT_EQ(read, AppSettings{});

    std::string error;
    ASSERT_TRUE(WriteSettingsFile(path, Unusual(), &error)) << error;  // creates the folder
    ASSERT_TRUE(ReadSettingsFile(path, read));
    EXPECT_EQ(read, Unusual());
    // No temporary file is left beside it.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("config/moshu"))) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);

    // A failed write leaves the old file as it was.
    const std::string before = test::ReadBytes(dir.File("config/moshu/moshu.ini"));
    // This path treats the existing moshu.ini as a folder, so the write must fail and fill error
    // while the file keeps its bytes.
    EXPECT_FALSE(
        WriteSettingsFile(U16(dir.File("config/moshu/moshu.ini/x")), AppSettings{}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::ReadBytes(dir.File("config/moshu/moshu.ini")), before);
    std::filesystem::create_directory(dir.File("blocked"));
    // A directory standing where the file should be, and an empty path, are refused as well.
    EXPECT_FALSE(WriteSettingsFile(U16(dir.File("blocked")), AppSettings{}, &error));
    EXPECT_FALSE(WriteSettingsFile(u"", AppSettings{}, &error));

    // A file far larger than any settings file is not read.
    test::WriteBytes(dir.File("big.ini"),
                     SettingsBytes(Unusual()) + std::string(kMaxSettingsFileBytes, '\0'));
    // read was just filled from a valid file, so resetting it lets the next check show that the
    // oversized file leaves the defaults. That file holds valid settings followed by
    // kMaxSettingsFileBytes zero bytes, which puts it over the limit even though its start parses.
    read = AppSettings{};
    EXPECT_FALSE(ReadSettingsFile(U16(dir.File("big.ini")), read));
    EXPECT_EQ(read, AppSettings{});
    EXPECT_FALSE(ReadSettingsFile(U16(dir.path()), read));     // a folder
    ASSERT_EQ(mkfifo(dir.File("pipe.ini").c_str(), 0600), 0);  // must not wait for a writer
    EXPECT_FALSE(ReadSettingsFile(U16(dir.File("pipe.ini")), read));
}

TEST(SettingsFile, WindowThemeAndTextPaneBackground) {
    // Themes 210 to 218 are kept, inclusive at both ends; any value outside falls back to 214.
    EXPECT_EQ(ValidWindowTheme(210), 210);
    EXPECT_EQ(ValidWindowTheme(218), 218);
    EXPECT_EQ(ValidWindowTheme(209), 214);
    EXPECT_EQ(ValidWindowTheme(219), 214);
    TextPaneSettings pane;
    pane.backColour = 0x123456;
    EXPECT_EQ(pane.Background(0xEEEEEE), 0xEEEEEEu);  // automatic by default
    // With effects cleared, Background returns the pane's own backColour instead of the colour
    // passed in.
    pane.format.effects = 0;
    EXPECT_EQ(pane.Background(0xEEEEEE), 0x123456u);
}

}  // namespace
}  // namespace moshu
