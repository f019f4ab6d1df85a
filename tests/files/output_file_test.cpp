// OutputFile: the target is replaced whole on Commit and untouched otherwise, with no
// temporary file left behind in either case.
#include "files/output_file.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "test_support.h"

namespace moshu {
namespace {

using Names = std::vector<std::string>;

Names FolderEntries(const std::string& folder) {
    Names names;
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

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

enum class End { Commit, Abandon, Destroy };

TEST(OutputFile, ReplacesTheTargetOnlyOnCommit) {
    struct Case {
        const char* name;
        void (*setup)(const test::ScratchDir& dir);
        const char* target;  // inside the scratch folder
        bool opens;
        End end;
        const char* checked;   // the file whose contents and mode are checked, if any
        const char* contents;  // expected in `checked`
        int mode;              // expected of `checked`; -1: 0666 less the umask
        const char* tempName;  // the temporary file is "." + tempName + ".XXXXXX"
        Names after;           // the folder afterwards
    };
    auto none = [](const test::ScratchDir&) {};
    auto oldFile = [](const test::ScratchDir& dir) {
        test::WriteBytes(dir.File("out.bin"), "old");
        ASSERT_EQ(chmod(dir.File("out.bin").c_str(), 0640), 0);
    };
    auto readOnly = [](const test::ScratchDir& dir) {
        test::WriteBytes(dir.File("out.bin"), "old");
        ASSERT_EQ(chmod(dir.File("out.bin").c_str(), 0444), 0);
    };
    auto link = [](const test::ScratchDir& dir) {
        test::WriteBytes(dir.File("real.bin"), "old");
        ASSERT_EQ(chmod(dir.File("real.bin").c_str(), 0600), 0);
        ASSERT_EQ(symlink("real.bin", dir.File("link.bin").c_str()), 0);
    };
    auto folder = [](const test::ScratchDir& dir) {
        ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
    };
    const Case cases[] = {
        {"new file",
         none,
         "out.bin",
         true,
         End::Commit,
         "out.bin",
         "new",
         -1,
         "out.bin",
         {"out.bin"}},
        {"old file keeps its permissions",
         oldFile,
         "out.bin",
         true,
         End::Commit,
         "out.bin",
         "new",
         0640,
         "out.bin",
         {"out.bin"}},
        {"read-only file is replaced",
         readOnly,
         "out.bin",
         true,
         End::Commit,
         "out.bin",
         "new",
         0444,
         "out.bin",
         {"out.bin"}},
        {"through a symbolic link",
         link,
         "link.bin",
         true,
         End::Commit,
         "real.bin",
         "new",
         0600,
         "real.bin",
         {"link.bin", "real.bin"}},
        {"abandoned",
         oldFile,
         "out.bin",
         true,
         End::Abandon,
         "out.bin",
         "old",
         0640,
         "out.bin",
         {"out.bin"}},
        {"destroyed without commit",
         none,
         "out.bin",
         true,
         End::Destroy,
         nullptr,
         nullptr,
         0,
         "out.bin",
         {}},
        {"target is a folder",
         folder,
         "folder",
         false,
         End::Commit,
         nullptr,
         nullptr,
         0,
         nullptr,
         {"folder"}},
        {"missing folder",
         none,
         "missing/out.bin",
         false,
         End::Commit,
         nullptr,
         nullptr,
         0,
         nullptr,
         {}},
        {"no file name",
         folder,
         "folder/",
         false,
         End::Commit,
         nullptr,
         nullptr,
         0,
         nullptr,
         {"folder"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        c.setup(dir);
        const std::string target = dir.File(c.target);
        {
            OutputFile out;
            ASSERT_EQ(out.Open(target), c.opens);
            EXPECT_EQ(out.path(), target);
            if (!c.opens) {
                EXPECT_TRUE(out.failed());
                EXPECT_NE(out.error().find(target), std::string::npos) << out.error();
                EXPECT_FALSE(out.Write("x", 1));
                EXPECT_FALSE(out.Commit());
            } else {
                EXPECT_TRUE(out.Write("ne", 2));
                EXPECT_TRUE(out.Write("w", 1));
                EXPECT_TRUE(out.Write(nullptr, 0));
                // Meanwhile the bytes wait in a hidden file beside the target.
                const std::string prefix = std::string(".") + c.tempName + ".";
                Names hidden;
                for (const auto& name : FolderEntries(dir.path())) {
                    if (name.rfind(prefix, 0) == 0) hidden.push_back(name);
                }
                ASSERT_EQ(hidden.size(), 1u);
                EXPECT_EQ(hidden[0].size(), prefix.size() + 6);
                EXPECT_EQ(test::ReadBytes(dir.File(hidden[0])), "new");
                if (c.end == End::Commit) {
                    EXPECT_TRUE(out.Commit()) << out.error();
                }
                if (c.end == End::Abandon) out.Abandon();
                EXPECT_FALSE(out.failed());
            }
        }
        EXPECT_EQ(FolderEntries(dir.path()), c.after);
        if (c.checked) {
            const std::string checked = dir.File(c.checked);
            EXPECT_EQ(test::ReadBytes(checked), c.contents);
            struct stat st;
            ASSERT_EQ(lstat(checked.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            const mode_t mode = c.mode < 0 ? 0666 & ~CurrentUmask() : c.mode;
            EXPECT_EQ(st.st_mode & 07777, mode);
        }
    }
}

// A failed write (the disk fills up, a file size limit standing in for it) keeps the first
// message, refuses the rest, and Commit leaves the old file and no temporary file.
TEST(OutputFile, WriteFailureKeepsTheOldFile) {
    test::ScratchDir dir;
    const std::string target = dir.File("out.bin");
    test::WriteBytes(target, "old");

    OutputFile out;
    EXPECT_FALSE(out.Write("x", 1));  // not open
    EXPECT_NE(out.error().find("not open"), std::string::npos) << out.error();

    ASSERT_TRUE(out.Open(target));
    EXPECT_FALSE(out.failed());
    const std::string big(8192, 'x');
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = out.Write(big.data(), big.size());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    const std::string first = out.error();
    EXPECT_NE(first.find(target), std::string::npos) << first;
    EXPECT_NE(first.find("write failed"), std::string::npos) << first;

    EXPECT_FALSE(out.Write("y", 1));  // refused once failed
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(out.error(), first);
    EXPECT_EQ(test::ReadBytes(target), "old");
    EXPECT_EQ(FolderEntries(dir.path()), Names{"out.bin"});

    // The object can be used again.
    ASSERT_TRUE(out.Open(target));
    EXPECT_FALSE(out.failed());
    EXPECT_TRUE(out.error().empty());
    EXPECT_TRUE(out.Write("new", 3));
    EXPECT_TRUE(out.Commit());
    EXPECT_EQ(test::ReadBytes(target), "new");
}

}  // namespace
}  // namespace moshu
