// Writing text files: the exact bytes, lines longer than the output buffer, and saves that
// fail without harming the old file.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "files/text_line_file.h"
#include "files/utf.h"
#include "test_support.h"

namespace moshu {
namespace {

using Lines = std::vector<std::u16string>;
constexpr size_t kBufferUnits = TextLineFile::kWriteBufferUnits;

std::string Utf16Le(const std::u16string& text) {
    std::string out(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = static_cast<char>(text[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return out;
}

// The file a save must produce: the mark, then the lines with CR LF between them.
std::string Expected(const Lines& lines) {
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += Utf16Le(u"\r\n");
        out += Utf16Le(lines[i]);
    }
    return out;
}

// A line of `n` units that is not one repeated unit, so a misplaced piece shows.
std::u16string Pattern(size_t n) {
    std::u16string s(n, u'\0');
    char16_t c = 0x4E00;
    for (size_t i = 0; i < n; ++i) {
        s[i] = c;
        c = c == 0x9FFF ? 0x4E00 : c + 1;
    }
    return s;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TextLineWrite, ExactBytes) {
    test::ScratchDir dir;
    const std::string path = dir.File("out.txt");
    ASSERT_TRUE(WriteTextLines(U16(path), {u"x", u"y"}));
    EXPECT_EQ(test::ReadBytes(path), std::string("\xFF\xFE\x78\x00\x0D\x00\x0A\x00\x79\x00", 10));
    ASSERT_TRUE(WriteTextLines(U16(path), {}));
    EXPECT_EQ(test::ReadBytes(path), "\xFF\xFE");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"out.txt"});
}

TEST(TextLineWrite, WritesAndReadsBack) {
    struct Case {
        const char* name;
        Lines lines;
        Lines readBack;
    };
    const std::u16string big = Pattern(kBufferUnits + 7);
    const Case cases[] = {
        {"no line", {}, {}},
        {"one empty line is only the mark", {u""}, {}},
        {"two empty lines", {u"", u""}, {u"", u""}},
        {"empty last line", {u"a", u""}, {u"a", u""}},
        {"wide text",
         {u"子曰：「學而時習之」", u"\U0002A6A5\U00020000"},
         {u"子曰：「學而時習之」", u"\U0002A6A5\U00020000"}},
        {"nul, lone surrogate, mark-like units",
         {std::u16string(u"a\0b", 3), u"\xD800\xFEFF\xFFFE"},
         {std::u16string(u"a\0b", 3), u"\xD800\xFEFF\xFFFE"}},
        {"first line starts with a mark", {u"\xFEFFx"}, {u"\xFEFFx"}},
        // Reading cuts a line at the 4 Mi units of its block, as it does for any file.
        {"line longer than the buffer",
         {u"x", big, u"y"},
         {u"x", big.substr(0, kBufferUnits), big.substr(kBufferUnits), u"y"}},
        {"separator needs a flush",
         {big.substr(0, kBufferUnits - 2), u"z"},
         {big.substr(0, kBufferUnits - 2), u"z"}},
        {"line fills the buffer exactly",
         {big.substr(0, kBufferUnits - 1), big.substr(0, kBufferUnits)},
         {big.substr(0, kBufferUnits - 1), big.substr(0, kBufferUnits)}},
    };
    test::ScratchDir dir;
    const std::string path = dir.File("out.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTextLines(U16(path), c.lines));
        EXPECT_TRUE(test::ReadBytes(path) == Expected(c.lines));
        Lines back;
        ASSERT_TRUE(ReadTextLines(U16(path), back));
        EXPECT_TRUE(back == c.readBack);
    }
}

TEST(TextLineWrite, ReplacesTheTargetKeepingItsPermissionsAndLinks) {
    test::ScratchDir dir;
    const std::string real = dir.File("real.txt");
    const std::string link = dir.File("link.txt");
    test::WriteBytes(real, "old");
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink("real.txt", link.c_str()), 0);

    ASSERT_TRUE(WriteTextLines(U16(link), {u"new"}));
    EXPECT_EQ(test::ReadBytes(real), Expected({u"new"}));
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST(TextLineWrite, FailedSaveKeepsTheOldFile) {
    test::ScratchDir dir;
    const std::string target = dir.File("keep.txt");
    test::WriteBytes(target, "old");

    // The target is a folder, or its folder does not exist; the error names the path and
    // the reason.
    ASSERT_EQ(mkdir(dir.File("folder.txt").c_str(), 0755), 0);
    std::string error;
    EXPECT_FALSE(WriteTextLines(U16(dir.File("folder.txt")), {u"x"}, &error));
    EXPECT_EQ(error, dir.File("folder.txt") + ": it is a folder");
    EXPECT_FALSE(WriteTextLines(U16(dir.File("missing/x.txt")), {u"x"}, &error));
    EXPECT_EQ(error, dir.File("missing/x.txt") + ": the folder " + dir.File("missing/") +
                         " does not exist");
    EXPECT_FALSE(WriteTextLines(u"", {u"x"}, &error));
    EXPECT_EQ(error, "no file name");

    // The disk fills up in the middle of the save (a file size limit stands in for it).
    {
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 1 << 20;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        TextLineFile file;
        const bool opened = file.OpenWrite(U16(target));
        file.WriteLine(Pattern(kBufferUnits + 1));
        const bool closed = file.Close();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(closed);
        EXPECT_EQ(file.error(), target + ": write failed: " + std::strerror(EFBIG));
    }
    EXPECT_EQ(test::ReadBytes(target), "old");

    // A folder we may not write to (root may write anywhere, so only checked without it).
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
        EXPECT_FALSE(WriteTextLines(U16(target), {u"x"}));
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        EXPECT_EQ(test::ReadBytes(target), "old");
    }
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"folder.txt", "keep.txt"}));
}

TEST(TextLineWrite, ObjectStates) {
    test::ScratchDir dir;
    const std::string path = dir.File("a.txt");
    TextLineFile file;
    EXPECT_TRUE(file.Close());
    file.WriteLine(u"ignored");  // not open
    ASSERT_TRUE(file.OpenWrite(U16(path)));
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.encoding(), TextEncoding::Utf16Le);
    std::u16string line;
    EXPECT_FALSE(file.ReadLine(line));  // writing, not reading
    file.WriteLine(u"a");
    EXPECT_EQ(test::ReadBytes(path), "");  // nothing there before Close
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(test::ReadBytes(path), Expected({u"a"}));

    // Destruction closes and keeps what was written.
    {
        TextLineFile scoped;
        ASSERT_TRUE(scoped.OpenWrite(U16(path)));
        scoped.WriteLine(u"b");
    }
    EXPECT_EQ(test::ReadBytes(path), Expected({u"b"}));
}

}  // namespace
}  // namespace moshu
