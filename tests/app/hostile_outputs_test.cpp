// The command line against outputs that are no regular file (FIFOs, devices, standard
// output that cannot take the bytes) and against outputs that are its own inputs. Devices
// are stand-ins made in a scratch folder, never the system's own: a writer that replaced its
// target would replace only the stand-in.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "test_support.h"

namespace moshu {
namespace {

using test::Moshu;
using test::RunCommand;
using test::ScratchDir;

const char kText[] =
    "【BT1-學而】學而第一\n"
    "子曰：「學而時習之，不亦說乎？」\n";

class HostileOutputs : public testing::Test {
  protected:
    void SetUp() override { test::WriteBytes(text_, kText); }

    // A stand-in for /dev/full in the scratch folder; empty when device nodes cannot be
    // made here.
    std::string FullDevice() {
        const std::string path = dir_.File("full");
        if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return {};
        return path;
    }

    ScratchDir dir_;
    std::string text_ = dir_.File("book.txt");
};

bool IsRegular(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A FIFO given as -o is written to: its reader gets the file, and it stays a FIFO.
TEST_F(HostileOutputs, FifoOutputReachesItsReader) {
    for (const std::string command : {"export-contents", "render"}) {
        SCOPED_TRACE(command);
        const std::string fifo = dir_.File(command == "render" ? "out.pdf" : "out.cnts");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Held open for writing as well until the command is over, so the reader's end is
        // open before the command starts, and the reader sees the end of the data even when
        // the command never opened the FIFO (then the test fails, not hangs).
        const int holder = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::string received;
        std::thread reader([&] {
            char chunk[4096];
            ssize_t n;
            while ((n = read(fd, chunk, sizeof chunk)) > 0)
                received.append(chunk, static_cast<size_t>(n));
        });
        std::string err;
        const int status =
            RunCommand(Moshu(command + " " + text_ + " -o " + fifo) + " 2>&1 >/dev/null", &err);
        close(holder);
        reader.join();
        close(fd);
        EXPECT_EQ(status, 0) << err;
        if (command == "render") {
            EXPECT_EQ(received.substr(0, 5), "%PDF-");
        } else {
            EXPECT_EQ(received.substr(0, 2), "\xFF\xFE");
        }
        struct stat st;
        ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

// A device that cannot take the bytes fails the command, and stays the device it was.
TEST_F(HostileOutputs, FullDeviceIsAFailure) {
    const std::string full = FullDevice();
    if (full.empty()) GTEST_SKIP() << "cannot make device nodes here";
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"export-contents " + text_ + " -o " + full,
         "打開文件寫出錯！ " + full +
             ": write failed: No space left on device\n生成目錄文件失敗！"},
        {"export-bookmarks " + text_ + " -o " + full,
         "打開文件寫出錯！ " + full +
             ": write failed: No space left on device\n生成書籤文件失敗！"},
        {"render " + text_ + " -o " + full + ".pdf", ""},  // a name of its own, below
        {"params --defaults 0 --write " + full,
         "打開文件寫出錯！ " + full + ": write failed: No space left on device"},
    };
    ASSERT_EQ(mknod((full + ".pdf").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    cases[2].message = "moshu render: Cannot write " + full + ".pdf: write failed: No space";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(RunCommand(Moshu(c.args) + " 2>&1 >/dev/null", &err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    for (const std::string& device : {full, full + ".pdf"}) {
        struct stat st;
        ASSERT_EQ(lstat(device.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << device;
    }
}

// /dev/stdout is the command's standard output, not a file to replace: ">>" appends.
TEST_F(HostileOutputs, DevStdoutWritesToStandardOutput) {
    const std::string log = dir_.File("log.bin");
    test::WriteBytes(log, "before|");
    ASSERT_EQ(RunCommand(Moshu("export-bookmarks " + text_ + " -o /dev/stdout >> " + log), nullptr),
              0);
    const std::string bytes = test::ReadBytes(log);
    EXPECT_EQ(bytes.substr(0, 9), "before|\xFF\xFE");
    EXPECT_NE(bytes.find("生成書籤文件成功！"), std::string::npos);
}

// JSON on a standard output that cannot take it is a failure, with a message.
TEST_F(HostileOutputs, StandardOutputThatCannotBeWrittenFails) {
    std::string full = FullDevice();
    if (full.empty()) full = "/dev/full";  // the shell opens it; nothing can replace it
    for (const std::string& args : {"dump " + text_, std::string("params --defaults 1"),
                                    "export-contents " + text_ + " -o " + dir_.File("ok.cnts")}) {
        SCOPED_TRACE(args);
        std::string err;
        EXPECT_EQ(RunCommand(Moshu(args) + " 2>&1 >" + full, &err), 1);
        EXPECT_NE(err.find("moshu: cannot write the standard output: No space left on device"),
                  std::string::npos)
            << err;
    }
}

// Writing over the text (or its parameter file) would destroy the source: refused, however
// the output is spelled, and the text is as it was.
TEST_F(HostileOutputs, OutputThatIsAnInputIsRefused) {
    const std::string pra = dir_.File("book.pra");
    ASSERT_EQ(RunCommand(Moshu("params --defaults 0 --write " + pra), nullptr), 0);
    const std::string praBytes = test::ReadBytes(pra);
    ASSERT_EQ(link(text_.c_str(), dir_.File("hard.txt").c_str()), 0);
    ASSERT_EQ(symlink(text_.c_str(), dir_.File("soft.pdf").c_str()), 0);
    ASSERT_EQ(symlink("book.txt", dir_.File("soft.png").c_str()), 0);
    ASSERT_EQ(mkdir(dir_.File("sub").c_str(), 0755), 0);
    const std::string refused = "it is the file the text is read from";
    const std::string cases[] = {
        "export-contents " + text_ + " -o " + text_,
        "export-contents " + text_ + " -o " + dir_.File("sub/../book.txt"),
        "export-bookmarks " + text_ + " -o " + dir_.File("hard.txt"),
        "export-contents " + text_ + " -o " + pra,
        "render " + text_ + " -o " + dir_.File("soft.pdf"),
        "render " + text_ + " --views 0 -o " + dir_.File("soft.png"),
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        std::string err;
        EXPECT_EQ(RunCommand(Moshu(args) + " 2>&1 >/dev/null", &err), 1);
        EXPECT_NE(err.find(refused), std::string::npos) << err;
        EXPECT_EQ(test::ReadBytes(text_), kText);
        EXPECT_EQ(test::ReadBytes(pra), praBytes);
    }
    EXPECT_TRUE(IsRegular(text_));
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("soft.pdf")));
}

}  // namespace
}  // namespace moshu
