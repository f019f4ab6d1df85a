/*
 * Checks the path helpers on UTF-16 strings, first as pure string operations (splitting a path,
 * trimming a name, joining, converting to the native form), then against a real scratch tree. That
 * tree mixes hidden entries, extensions in several letter cases, a folder with an extension, a
 * non-ASCII folder and three symbolic links. Last come the folder lookups that depend on the
 * running binary and on the MOSHU_DATA_DIR environment variable. The environment test changes the
 * process's current folder and that variable, and puts both back before it returns.
 */
#include "files/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/data_folders.h"
#include "files/utf.h"
#include "test_support.h"

namespace moshu {
namespace {

using Paths = std::vector<std::u16string>;

// Each row gives the expected result of four splitting functions for one path. The extension
// starts at the last dot anywhere, so "/a/.hidden" strips to "/a/" with an empty base name, and
// "/a.d/b" strips to "/a".
TEST(Paths, SplitsPathStrings) {
    struct Case {
        std::u16string path, folder, fileName, stripped, baseName;
    };
    const Case cases[] = {
        {u"/a/b/c.txt", u"/a/b", u"c.txt", u"/a/b/c", u"c"},
        {u"c.txt", u"", u"c.txt", u"c", u"c"},
        {u"noext", u"", u"noext", u"noext", u"noext"},
        {u"/a/b.tar.gz", u"/a", u"b.tar.gz", u"/a/b.tar", u"b.tar"},
        // The last dot counts wherever it is, also in a folder name.
        {u"/a.d/b", u"/a.d", u"b", u"/a", u"b"},
        {u"/a/b.", u"/a", u"b.", u"/a/b", u"b"},
        {u"/a/.hidden", u"/a", u".hidden", u"/a/", u""},
        {u"/a/", u"/a", u"", u"/a/", u""},
        {u"/", u"", u"", u"/", u""},
        {u"", u"", u"", u"", u""},
        {u"/書/論語.txt", u"/書", u"論語.txt", u"/書/論語", u"論語"},
    };
    // The trace converts the UTF-16 path to UTF-8 so that a failing row is named readably in the
    // output.
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.path));
        EXPECT_EQ(FolderOf(c.path), c.folder);
        EXPECT_EQ(FileNameOf(c.path), c.fileName);
        EXPECT_EQ(StripExtension(c.path), c.stripped);
        EXPECT_EQ(BaseNameOf(c.path), c.baseName);
    }
}

// From these cases, TrimName drops tab, space and U+3000 on both sides but CR and LF only on the
// right, so "\r\na b\r" keeps its leading CR LF.
TEST(Paths, TrimNameJoinPathNativePath) {
    struct TrimCase {
        std::u16string in, out;
    };
    const TrimCase trims[] = {
        {u"\t \u3000論語 \u3000\t\r\n", u"論語"},
        {u"\r\na b\r", u"\r\na b"},  // CR and LF go only on the right
        {u"\u3000\t ", u""},
        {u"x", u"x"},
    };
    for (const auto& c : trims) {
        SCOPED_TRACE(Utf16ToUtf8(c.in));
        EXPECT_EQ(TrimName(c.in), c.out);
    }

    struct JoinCase {
        std::u16string folder, name, joined;
    };
    // JoinPath leaves exactly one slash between the parts, removes a leading slash from the name
    // and adds nothing to an empty folder. An empty name still gets the slash, so "x" and "" give
    // "x/".
    const JoinCase joins[] = {
        {u"/x", u"a", u"/x/a"}, {u"/x/", u"a", u"/x/a"}, {u"/x", u"/a", u"/x/a"},
        {u"/", u"a", u"/a"},    {u"", u"a", u"a"},       {u"x", u"", u"x/"},
    };
    for (const auto& c : joins) {
        SCOPED_TRACE(Utf16ToUtf8(c.folder + u" + " + c.name));
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
    }
    // NativePath gives the UTF-8 bytes, so the one non-ASCII character becomes three bytes and the
    // ASCII parts stay as they are.
    EXPECT_EQ(NativePath(u"/書/a.txt"), "/\xE6\x9B\xB8/a.txt");
}

TEST(Paths, FileSystemHelpers) {
    test::ScratchDir dir;
    const std::u16string root = U16(dir.path());
    auto at = [&](const char16_t* rel) { return JoinPath(root, rel); };
    auto touch = [&](const char16_t* rel) { test::WriteBytes(NativePath(at(rel)), "x"); };

    ASSERT_TRUE(MakePath(at(u"sub/deep/層")));
    // Making a path that already exists counts as success.
    EXPECT_TRUE(MakePath(at(u"sub/deep/層")));  // already there
    ASSERT_TRUE(MakePath(at(u".hid")));
    ASSERT_TRUE(MakePath(at(u"dir.txt")));
    for (const char16_t* f : {u"a.txt", u"B.TXT", u"c.pra", u"d", u".e.txt", u"f.txt.bak",
                              u"sub/g.Txt", u"sub/deep/層/h.txt", u".hid/i.txt"}) {
        touch(f);
    }
    // Three links are set up: one to a folder, one to a file and one to nothing, to show how each
    // listing treats them.
    ASSERT_EQ(symlink("sub", NativePath(at(u"link")).c_str()), 0);
    ASSERT_EQ(symlink("a.txt", NativePath(at(u"link.txt")).c_str()), 0);
    ASSERT_EQ(symlink("nowhere", NativePath(at(u"dangling")).c_str()), 0);
    // A path that runs through a regular file cannot be made.
    EXPECT_FALSE(MakePath(at(u"a.txt/x")));  // through a file

    EXPECT_FALSE(FileExists(u""));
    EXPECT_FALSE(FileExists(at(u"none")));
    // A dangling link counts as existing, so existence is judged on the link itself and not on its
    // target.
    for (const char16_t* f : {u"a.txt", u"sub", u"sub/deep/層/h.txt", u"dangling"}) {
        SCOPED_TRACE(Utf16ToUtf8(f));
        EXPECT_TRUE(FileExists(at(f)));
    }

    // The listings come back in no asserted order, so the root and its slash are cut off and the
    // rest is sorted before comparing.
    auto sorted = [&](Paths paths) {
        for (auto& p : paths)
            p = p.substr(root.size() + 1);
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    struct ListCase {
        const char* name;
        Paths listed, expected;
    };
    // Extensions match without regard to case, hidden files are included, and the folder "dir.txt"
    // is never listed as a file. "f.txt.bak" matches only "bak". Recursion does not follow the
    // "link" folder link. Subfolder listings leave ".hid" out even though recursive file listing
    // enters it, and a missing folder yields an empty list.
    const ListCase lists[] = {
        {"files", ListFiles(root, u"txt", false), {u".e.txt", u"B.TXT", u"a.txt", u"link.txt"}},
        {"files recursive",
         ListFiles(root, u"TXT", true),
         {u".e.txt", u".hid/i.txt", u"B.TXT", u"a.txt", u"link.txt", u"sub/deep/層/h.txt",
          u"sub/g.Txt"}},
        {"files without extension", ListFiles(root, u"", false), {u"d", u"dangling"}},
        {"subfolders", ListSubfolders(root, false), {u"dir.txt", u"link", u"sub"}},
        {"subfolders recursive",
         ListSubfolders(root, true),
         {u"dir.txt", u"link", u"sub", u"sub/deep", u"sub/deep/層"}},
        {"missing folder", ListFiles(at(u"none"), u"txt", true), {}},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted(c.listed), c.expected);
    }
}

// The folder must be absolute, must contain this test binary and must come out the same on a
// second call.
TEST(Paths, AppFolderHoldsThisProgram) {
    const std::u16string folder = AppFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], u'/');
    EXPECT_TRUE(FileExists(JoinPath(folder, u"moshu_files_tests")));
    EXPECT_EQ(AppFolder(), folder);
}

TEST(Paths, DataFolder) {
    // The value is copied, since setenv may invalidate the pointer getenv returned.
    const char* saved = std::getenv("MOSHU_DATA_DIR");
    const std::string restore = saved ? saved : "";

    setenv("MOSHU_DATA_DIR", "/srv/書/data", 1);
    EXPECT_EQ(DataFolder(), u"/srv/書/data");
    EXPECT_EQ(DataSubfolder(u"paras"), u"/srv/書/data/paras");

    // A relative folder is taken from the current folder and made absolute, so that the font
    // map inside it can still be found.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // A relative MOSHU_DATA_DIR is resolved against the current folder, so the test moves into the
    // source tree to make "data" exist there.
    ASSERT_EQ(chdir(MOSHU_SOURCE_DIR), 0);
    setenv("MOSHU_DATA_DIR", "data", 1);
    EXPECT_EQ(DataFolder(), U16(MOSHU_SOURCE_DIR "/data"));
    ASSERT_EQ(chdir(cwd), 0);

    // Unset or empty: a build tree has no installed data beside it and uses the sources'.
    setenv("MOSHU_DATA_DIR", "", 1);
    EXPECT_EQ(DataFolder(), U16(MOSHU_SOURCE_DIR "/data"));
    unsetenv("MOSHU_DATA_DIR");
    EXPECT_EQ(DataFolder(), U16(MOSHU_SOURCE_DIR "/data"));

    // If the variable was unset at the start, it stays unset from the unsetenv above.
    if (saved) setenv("MOSHU_DATA_DIR", restore.c_str(), 1);
}

}  // namespace
}  // namespace moshu
