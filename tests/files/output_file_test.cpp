// OutputFile: the target is replaced whole on Commit and untouched otherwise, with no
// temporary file left behind in either case.
#include "files/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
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

namespace moshu {
namespace {

// Reads everything from a FIFO on a thread of its own, as the program at the other end does.
// The FIFO is held open for writing as well until Finish, so that the reader's end is open
// before the writer comes, and the reader comes to the end of the data even when the FIFO was
// never written (the test then fails instead of hanging).
class FifoReader {
  public:
    explicit FifoReader(const std::string& path)
        : holder_(open(path.c_str(), O_RDWR | O_CLOEXEC)),
          fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)),
          thread_([this] {
              char chunk[4096];
              ssize_t n;
              while (fd_ >= 0 && (n = read(fd_, chunk, sizeof chunk)) > 0)
                  bytes_.append(chunk, static_cast<size_t>(n));
          }) {}
    ~FifoReader() {
        if (thread_.joinable()) Finish();
    }
    // The bytes read until the writers closed.
    std::string Finish() {
        if (holder_ >= 0) close(holder_);
        thread_.join();
        if (fd_ >= 0) close(fd_);
        return bytes_;
    }

  private:
    int holder_;
    int fd_;
    std::string bytes_;
    std::thread thread_;
};

bool IsFifo(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A FIFO is written to, never replaced: its reader gets the bytes and it stays a FIFO.
TEST(OutputFileInPlace, FifoWithAReaderGetsTheBytes) {
    test::ScratchDir dir;
    const std::string fifo = dir.File("out.pdf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    OutputFile out;
    ASSERT_TRUE(out.Open(fifo)) << out.error();
    EXPECT_TRUE(out.inPlace());
    EXPECT_TRUE(out.Write("hello ", 6));
    EXPECT_TRUE(out.Write("fifo", 4));
    EXPECT_TRUE(out.Commit()) << out.error();
    EXPECT_EQ(reader.Finish(), "hello fifo");
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_EQ(FolderEntries(dir.path()), Names{"out.pdf"});
}

// Nobody reads: Open gives up after its wait instead of hanging, and nothing is replaced.
TEST(OutputFileInPlace, FifoWithoutAReaderFailsInTime) {
    test::ScratchDir dir;
    const std::string fifo = dir.File("out.pdf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    OutputFile out;
    out.setReaderWait(std::chrono::milliseconds(100));
    EXPECT_FALSE(out.Open(fifo));
    EXPECT_NE(out.error().find(fifo), std::string::npos) << out.error();
    EXPECT_NE(out.error().find("no program reads"), std::string::npos) << out.error();
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_EQ(FolderEntries(dir.path()), Names{"out.pdf"});
}

// A reader that goes away makes the write fail (EPIPE); the process goes on.
TEST(OutputFileInPlace, ReaderGoneIsAWriteFailure) {
    test::ScratchDir dir;
    const std::string fifo = dir.File("out.pdf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Open at once (without waiting for a writer), then one byte and gone; a reader that
    // never sees a byte gives up after five seconds.
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::thread reader([fd] {
        pollfd ready{fd, POLLIN, 0};
        char byte;
        if (poll(&ready, 1, 5000) == 1 && read(fd, &byte, 1) == 1) {
        }
        close(fd);
    });
    OutputFile out;
    ASSERT_TRUE(out.Open(fifo)) << out.error();
    const std::string big(1 << 20, 'x');  // more than a pipe holds
    bool wrote = true;
    for (int i = 0; i < 8 && wrote; ++i)
        wrote = out.Write(big.data(), big.size());
    reader.join();
    EXPECT_FALSE(wrote);
    EXPECT_NE(out.error().find(std::strerror(EPIPE)), std::string::npos) << out.error();
    EXPECT_FALSE(out.Commit());
    EXPECT_TRUE(IsFifo(fifo));
}

// Device nodes made in the scratch folder stand for /dev/null and /dev/full (making them
// needs the right to; without it the test is skipped).
TEST(OutputFileInPlace, CharacterDevicesAreWrittenNotReplaced) {
    test::ScratchDir dir;
    const std::string null = dir.File("null");
    const std::string full = dir.File("full");
    if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make device nodes here";
    auto isDevice = [](const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
    };
    {
        OutputFile out;
        ASSERT_TRUE(out.Open(null)) << out.error();
        EXPECT_TRUE(out.Write("gone", 4));
        EXPECT_TRUE(out.Commit()) << out.error();
    }
    {
        OutputFile out;
        ASSERT_TRUE(out.Open(full)) << out.error();
        EXPECT_FALSE(out.Write("lost", 4));
        EXPECT_NE(out.error().find(std::strerror(ENOSPC)), std::string::npos) << out.error();
        EXPECT_FALSE(out.Commit());
    }
    EXPECT_TRUE(isDevice(null));
    EXPECT_TRUE(isDevice(full));
    EXPECT_EQ(FolderEntries(dir.path()), (Names{"full", "null"}));
}

// /dev/fd/N and /dev/stdout write to the descriptor itself.
TEST(OutputFileInPlace, DescriptorNamesWriteToTheDescriptor) {
    EXPECT_EQ(DescriptorOfPath("/dev/stdout"), 1);
    EXPECT_EQ(DescriptorOfPath("/dev/stderr"), 2);
    EXPECT_EQ(DescriptorOfPath("/dev/fd/7"), 7);
    EXPECT_EQ(DescriptorOfPath("/proc/self/fd/12"), 12);
    EXPECT_EQ(DescriptorOfPath("/dev/fd/"), -1);
    EXPECT_EQ(DescriptorOfPath("/dev/fd/1x"), -1);
    EXPECT_EQ(DescriptorOfPath("/dev/null"), -1);
    EXPECT_EQ(DescriptorOfPath("out.pdf"), -1);

    test::ScratchDir dir;
    const std::string file = dir.File("log.txt");
    test::WriteBytes(file, "head ");
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        OutputFile out;
        ASSERT_TRUE(out.Open("/dev/fd/" + std::to_string(fd))) << out.error();
        EXPECT_TRUE(out.Write("tail", 4));
        EXPECT_TRUE(out.Commit()) << out.error();
    }
    close(fd);
    EXPECT_EQ(test::ReadBytes(file), "head tail");  // appended, as ">>" asked
    EXPECT_EQ(FolderEntries(dir.path()), Names{"log.txt"});

    OutputFile closed;
    EXPECT_FALSE(closed.Open("/dev/fd/999"));
    EXPECT_NE(closed.error().find("not open"), std::string::npos) << closed.error();
}

TEST(OutputFile, MissingFolderIsNamed) {
    test::ScratchDir dir;
    OutputFile out;
    EXPECT_FALSE(out.Open(dir.File("missing/out.bin")));
    EXPECT_NE(out.error().find(dir.File("missing/") + " does not exist"), std::string::npos)
        << out.error();
}

}  // namespace
}  // namespace moshu
