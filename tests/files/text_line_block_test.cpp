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

// Only the first block decides whether a file without mark is UTF-8. A character cut by the
// block's end is no fault of the file: it is read whole with the next block, and the file
// stays UTF-8 (taken for GBK, 天地玄黃 would read as 澶╁湴鐜勯粌, and saving it again
// would keep the garbage).
TEST(TextLineBlocks, Utf8DetectionSeesOnlyTheFirstBlock) {
    const std::string head = "天地玄黃\n";        // 13 bytes of UTF-8
    const std::string last = "語";                // 3 bytes
    const std::string four = "\xF0\xA0\x80\x80";  // U+20000, 4 bytes
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::u16string first;     // the first line
        std::u16string lastChar;  // the end of the second line
    } cases[] = {
        {"語 ends the block", head + Runs('a', kBlock - head.size() - last.size()) + last + "\nb",
         TextEncoding::Utf8, u"天地玄黃", u"語"},
        {"one byte of 語 in the block", head + Runs('a', kBlock - head.size() - 1) + last + "\nb",
         TextEncoding::Utf8, u"天地玄黃", u"語"},
        {"two bytes of 語 in the block", head + Runs('a', kBlock - head.size() - 2) + last + "\nb",
         TextEncoding::Utf8, u"天地玄黃", u"語"},
        {"three bytes of U+20000 in the block",
         head + Runs('a', kBlock - head.size() - 3) + four + "\nb", TextEncoding::Utf8, u"天地玄黃",
         u"\U00020000"},
        // A sequence broken before the cut is still no UTF-8.
        {"broken sequence before the cut",
         head + "\xE8\x41" + Runs('a', kBlock - head.size() - 3) + last + "\nb",
         TextEncoding::Legacy, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult read = ReadBytesAsText(c.bytes);
        EXPECT_EQ(read.encoding, c.encoding);
        ASSERT_EQ(read.lines.size(), 3u);
        EXPECT_EQ(read.lines[2], u"b");
        if (c.encoding != TextEncoding::Utf8) continue;
        EXPECT_EQ(read.lines[0], c.first);
        EXPECT_EQ(read.lines[1].substr(read.lines[1].size() - c.lastChar.size()), c.lastChar);
    }
}

}  // namespace
}  // namespace moshu
