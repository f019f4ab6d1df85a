// Reading files larger than one 8 MiB block: lines across the block boundary, separators
// split by it, lines longer than the block, and UTF-8 detection on the first block only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_line_file.h"
#include "files/utf.h"
#include "test_support.h"

namespace moshu {
namespace {

constexpr size_t kBlock = TextLineFile::kReadBlockBytes;
constexpr size_t kBlockUnits = kBlock / 2;

struct ReadResult {
    TextEncoding encoding = TextEncoding::Unsupported;
    std::vector<std::u16string> lines;
};

ReadResult ReadBytesAsText(const std::string& bytes) {
    test::ScratchDir dir;
    test::WriteBytes(dir.File("big.txt"), bytes);
    ReadResult result;
    TextLineFile file;
    EXPECT_TRUE(file.OpenRead(Utf8ToUtf16(dir.File("big.txt"))));
    result.encoding = file.encoding();
    const char16_t* line = nullptr;
    size_t length = 0;
    while (file.ReadLine(line, length))
        result.lines.emplace_back(line, length);
    return result;
}

// Lines in run-length form ("a*8388608|b"), so a failure prints a readable difference.
std::string Summary(const std::vector<std::u16string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "|";
        const std::u16string& line = lines[i];
        for (size_t j = 0; j < line.size();) {
            size_t k = j;
            while (k < line.size() && line[k] == line[j])
                ++k;
            out += Utf16ToUtf8(line.substr(j, 1));
            if (k - j > 1) out += "*" + std::to_string(k - j);
            j = k;
        }
    }
    return out;
}

std::string Utf16Le(const std::u16string& text) {
    std::string out(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = static_cast<char>(text[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return out;
}

std::string Runs(char c, size_t n) {
    return std::string(n, c);
}
std::string Count(size_t n) {
    return std::to_string(n);
}

TEST(TextLineBlocks, LinesAndSeparatorsAtTheBlockBoundary) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string summary;
    };
    const std::string le = "\xFF\xFE";
    const Case cases[] = {
        {"line across the boundary", "x\n" + Runs('a', kBlock - 10) + "\ny",
         "x|a*" + Count(kBlock - 10) + "|y"},
        {"cr at block end, lf in next block", Runs('a', kBlock - 1) + "\r\nb",
         "a*" + Count(kBlock - 1) + "|b"},
        {"lf at block end, cr in next block", Runs('a', kBlock - 1) + "\n\rb",
         "a*" + Count(kBlock - 1) + "||b"},
        {"separator is the last byte of the file", Runs('a', kBlock - 1) + "\n",
         "a*" + Count(kBlock - 1) + "|"},
        {"line longer than the block is cut", Runs('a', kBlock + 100) + "\nb",
         "a*" + Count(kBlock) + "|a*100|b"},
        {"utf16 cr at block end, lf in next block",
         le + Utf16Le(std::u16string(kBlockUnits - 2, u'a') + u"\r\nb"),
         "a*" + Count(kBlockUnits - 2) + "|b"},
        {"utf16 line longer than the block is cut",
         le + Utf16Le(std::u16string(kBlockUnits + 5, u'a') + u"\r\nb"),
         "a*" + Count(kBlockUnits) + "|a*5|b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Summary(ReadBytesAsText(c.bytes).lines), c.summary);
    }
}

// Only the first block decides whether a file without mark is UTF-8: when its last
// character is cut by the block boundary, the whole file is read as GBK.
TEST(TextLineBlocks, Utf8DetectionSeesOnlyTheFirstBlock) {
    const std::string head = "論語\n";  // 7 bytes of UTF-8
    const std::string last = "語";      // 3 bytes
    // "語" ends exactly with the first block: detected as UTF-8.
    const ReadResult whole =
        ReadBytesAsText(head + Runs('a', kBlock - head.size() - last.size()) + last + "\nb");
    EXPECT_EQ(whole.encoding, TextEncoding::Utf8);
    ASSERT_EQ(whole.lines.size(), 3u);
    EXPECT_EQ(whole.lines[0], u"論語");
    EXPECT_EQ(whole.lines[1].substr(whole.lines[1].size() - 1), u"語");

    // Only the first byte of "語" is in the first block: read as GBK.
    const ReadResult cut =
        ReadBytesAsText(head + Runs('a', kBlock - head.size() - 1) + last + "\nb");
    EXPECT_EQ(cut.encoding, TextEncoding::Legacy);
    ASSERT_EQ(cut.lines.size(), 3u);
    EXPECT_NE(cut.lines[0], u"論語");
    EXPECT_EQ(cut.lines[2], u"b");
}

}  // namespace
}  // namespace moshu
