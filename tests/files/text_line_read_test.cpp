// Reading text files: encoding detection, line separators and the block buffer.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "files/messages.h"
#include "files/text_line_file.h"
#include "files/utf.h"
#include "test_support.h"

namespace moshu {
namespace {

using Lines = std::vector<std::u16string>;
constexpr size_t kBlock = TextLineFile::kReadBlockBytes;
constexpr size_t kBlockUnits = kBlock / 2;

// Captures the messages shown while it lives.
class MessageCapture {
  public:
    // The sink is process-wide; the destructor clears it so that no message reaches this object
    // after it is gone.
    MessageCapture() {
        SetMessageSink([this](const std::u16string& text) { messages.push_back(text); });
    }
    ~MessageCapture() { SetMessageSink(nullptr); }
    Lines messages;
};

struct ReadResult {
    bool opened = false;
    TextEncoding encoding = TextEncoding::Legacy;
    Lines lines;
};

// Reads every line with the string overload. Close is expected to succeed even when OpenRead
// failed, because refused and empty files also pass through here.
ReadResult ReadFile(const std::string& path) {
    ReadResult result;
    TextLineFile file;
    result.opened = file.OpenRead(Utf8ToUtf16(path));
    result.encoding = file.encoding();
    std::u16string line;
    while (file.ReadLine(line))
        result.lines.push_back(line);
    EXPECT_TRUE(file.Close());
    return result;
}

// The scratch folder lives until ReadFile has finished, so the file is read before it is removed.
ReadResult ReadBytesAsText(const std::string& bytes) {
    test::ScratchDir dir;
    test::WriteBytes(dir.File("t.txt"), bytes);
    return ReadFile(dir.File("t.txt"));
}

// Text as UTF-16 bytes in either order, without mark.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
    // For example 'a' (0x0061) gives "a\0" in little-endian order and "\0a" in big-endian order.
    std::string out;
    for (char16_t u : text) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

// The exact text the message sink is expected to receive when a file's encoding is refused.
const char kRefused[] = "本程序不支持该编码！";

// A final separator yields a trailing empty line, and CR LF is one separator while LF CR is two.
// Without a mark, non-ASCII text that is valid UTF-8 is taken as UTF-8, pure ASCII stays Legacy,
// and anything else is decoded as GBK. Bytes that cannot be decoded become U+FFFD, and an odd
// final byte in UTF-16 is dropped.
TEST(TextLineRead, DetectsEncodingAndSplitsLines) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<TextEncoding> encoding;  // nullopt: the file does not open
        Lines lines;
    };
    const std::string le = "\xFF\xFE", be = "\xFE\xFF", bom8 = "\xEF\xBB\xBF";
    const Case cases[] = {
        // Separators.
        {"crlf ending", "abc\r\ndef\r\n", TextEncoding::Legacy, {u"abc", u"def", u""}},
        {"lf then cr is two", "a\n\rb", TextEncoding::Legacy, {u"a", u"", u"b"}},
        {"cr alone", "a\rb\r", TextEncoding::Legacy, {u"a", u"b", u""}},
        {"lf alone", "a\nb\n", TextEncoding::Legacy, {u"a", u"b", u""}},
        {"cr cr", "a\r\rb", TextEncoding::Legacy, {u"a", u"", u"b"}},
        {"crlf then lf", "a\r\n\nb", TextEncoding::Legacy, {u"a", u"", u"b"}},
        {"no final separator", "abc", TextEncoding::Legacy, {u"abc"}},
        {"only lf", "\n", TextEncoding::Legacy, {u"", u""}},
        {"only crlf", "\r\n", TextEncoding::Legacy, {u"", u""}},
        // Marks and their absence.
        {"utf16le",
         le + Utf16Bytes(u"論語\r\n學而", false),
         TextEncoding::Utf16Le,
         {u"論語", u"學而"}},
        {"utf16be",
         be + Utf16Bytes(u"論語\r\n學而", true),
         TextEncoding::Utf16Be,
         {u"論語", u"學而"}},
        {"utf16be lf cr",
         be + Utf16Bytes(u"a\n\rb\r", true),
         TextEncoding::Utf16Be,
         {u"a", u"", u"b", u""}},
        {"utf16 units that hold a separator byte",
         le + Utf16Bytes(u"\u0D0A\u0A0D", false),
         TextEncoding::Utf16Le,
         {u"\u0D0A\u0A0D"}},
        {"utf16 keeps nul and lone surrogates",
         le + Utf16Bytes(std::u16string(u"a\0\xD800\n", 4), false),
         TextEncoding::Utf16Le,
         {std::u16string(u"a\0\xD800", 3), u""}},
        {"utf16 odd trailing byte dropped",
         le + std::string("a\0b", 3),
         TextEncoding::Utf16Le,
         {u"a"}},
        {"utf16le mark only", le, TextEncoding::Utf16Le, {}},
        {"utf16be mark only", be, TextEncoding::Utf16Be, {}},
        {"utf8 mark only", bom8, TextEncoding::Utf8, {}},
        {"utf8 with mark", bom8 + "論語\n", TextEncoding::Utf8, {u"論語", u""}},
        {"utf8 mark with ascii", bom8 + "ab", TextEncoding::Utf8, {u"ab"}},
        {"utf8 without mark", "學而\r\n時習之", TextEncoding::Utf8, {u"學而", u"時習之"}},
        {"utf8 with mark keeps bad bytes as U+FFFD",
         bom8 + "a\xFF"
                "b",
         TextEncoding::Utf8,
         {u"a\uFFFDb"}},
        {"ascii stays legacy", "hello\r\nworld", TextEncoding::Legacy, {u"hello", u"world"}},
        {"gbk",
         "\xD5\x93\xD5\x5A\r\n\x8C\x57\xB6\xF8\x95\x72\xC1\x95\xD6\xAE",
         TextEncoding::Legacy,
         {u"論語", u"學而時習之"}},
        {"gbk punctuation and euro",
         "\xA1\xB8\x8C\x57\xA1\xB9\x80",
         TextEncoding::Legacy,
         {u"「學」€"}},
        {"gbk invalid bytes",
         "a\xFF"
         "b\xD5\r\n\xD5",
         TextEncoding::Legacy,
         {u"a\uFFFDb\uFFFD", u"\uFFFD"}},
        {"shorter than the utf8 mark", "\xEF\xBB", TextEncoding::Legacy, {u"锘"}},
        {"one byte", "\xFF", TextEncoding::Legacy, {u"\uFFFD"}},
        // Refused and empty.
        {"ef bb without bf", "\xEF\xBB\x41", std::nullopt, {}},
        {"ff ff", "\xFF\xFF\x41\x00", std::nullopt, {}},
        {"empty file", "", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps one row's messages from showing up in the next.
        MessageCapture capture;
        const ReadResult r = ReadBytesAsText(c.bytes);
        EXPECT_EQ(r.opened, c.encoding.has_value());
        if (c.encoding) {
            EXPECT_EQ(r.encoding, *c.encoding);
        }
        EXPECT_EQ(r.lines, c.lines);
        // An empty file fails silently; only a non-empty file that fails to open is a refusal. A
        // refusal shows the message and leaves the encoding as Unsupported.
        const bool refused = !c.encoding && !c.bytes.empty();
        EXPECT_EQ(capture.messages, refused ? Lines{U16(kRefused)} : Lines{});
        if (refused) {
            EXPECT_EQ(r.encoding, TextEncoding::Unsupported);
        }
    }
}

// The same text in both byte orders must give the same lines. A surrogate pair stays whole, and
// the trailing CR leaves an empty last line.
TEST(TextLineRead, BigEndianReadsAsLittleEndian) {
    const std::u16string text = u"子曰：\r\n「學而時習之」\n\U0002A6A5\r";
    const ReadResult le = ReadBytesAsText("\xFF\xFE" + Utf16Bytes(text, false));
    const ReadResult be = ReadBytesAsText("\xFE\xFF" + Utf16Bytes(text, true));
    EXPECT_EQ(le.lines, (Lines{u"子曰：", u"「學而時習之」", u"\U0002A6A5", u""}));
    EXPECT_EQ(be.lines, le.lines);
}

// What cannot be read says which file and why, for the caller's message to name.
TEST(TextLineRead, MissingFolderOrDeviceDoesNotOpen) {
    test::ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo.txt").c_str(), 0600), 0);
    test::WriteBytes(dir.File("empty.txt"), "");
    test::WriteBytes(dir.File("mark.txt"),
                     "\xEF\xBB"
                     "A");
    MessageCapture capture;
    // The error is "path: reason", or the bare reason when there is no path. ReadTextLines must
    // report the same string. /dev/zero and the FIFO both fail because they are not regular files.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir.File("missing.txt"), "No such file or directory"},
        {dir.File("missing/a.txt"), "No such file or directory"},
        {dir.path(), "it is a folder"},
        {"/dev/zero", "not a regular file"},
        {dir.File("fifo.txt"), "not a regular file"},
        {dir.File("empty.txt"), "the file is empty"},
        {dir.File("mark.txt"), "its byte-order mark is not supported"},
        {"", "no file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TextLineFile file;
        EXPECT_FALSE(file.OpenRead(Utf8ToUtf16(c.path)));
        EXPECT_EQ(file.error(), c.path.empty() ? c.reason : c.path + ": " + c.reason);
        std::vector<std::u16string> lines;
        std::string error;
        EXPECT_FALSE(ReadTextLines(Utf8ToUtf16(c.path), lines, &error));
        EXPECT_EQ(error, file.error());
    }
    // Only the refused mark has a message of its own (twice: two opens).
    EXPECT_EQ(capture.messages,
              (std::vector<std::u16string>{u"本程序不支持该编码！", u"本程序不支持该编码！"}));
}

// The pointer overload points into the reader's own buffer. ReadLine fails before any open and
// keeps failing once the end is reached. Reopening closes the previous file, and after the end the
// file still counts as open until Close, which may be called twice.
TEST(TextLineRead, PointerApiAndReopen) {
    test::ScratchDir dir;
    test::WriteBytes(dir.File("a.txt"), "one\r\ntwo");
    test::WriteBytes(dir.File("b.txt"), std::string("\xFF\xFE"
                                                    "x\0",
                                                    4));
    TextLineFile file;
    const char16_t* line = nullptr;
    size_t length = 0;
    EXPECT_FALSE(file.ReadLine(line, length));  // never opened
    ASSERT_TRUE(file.OpenRead(U16(dir.File("a.txt"))));
    ASSERT_TRUE(file.ReadLine(line, length));
    EXPECT_EQ(std::u16string(line, length), u"one");
    // Each line is followed by a NUL in the buffer, so the pointer can also be used as a C string.
    EXPECT_EQ(line[length], 0);
    // Opening another file closes the first.
    ASSERT_TRUE(file.OpenRead(U16(dir.File("b.txt"))));
    EXPECT_EQ(file.encoding(), TextEncoding::Utf16Le);
    ASSERT_TRUE(file.ReadLine(line, length));
    EXPECT_EQ(std::u16string(line, length), u"x");
    EXPECT_EQ(line[length], 0);
    EXPECT_FALSE(file.ReadLine(line, length));
    EXPECT_FALSE(file.ReadLine(line, length));  // stays at the end
    EXPECT_TRUE(file.isOpen());
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.Close());
}

}  // namespace
}  // namespace moshu
