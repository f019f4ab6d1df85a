// Opening a text from the command line as the application opens it: where its parameters
// come from, what is said when a file cannot be read, and what the run passes over.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace moshu {
namespace {

using test::Moshu;
using test::RunCommand;
using test::ScratchDir;

// The status, stdout and stderr of a command.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunMoshu(const ScratchDir& dir, const std::string& args) {
    Outcome run;
    const std::string errFile = dir.File("stderr.log");
    run.status = RunCommand(Moshu(args) + " 2>" + errFile, &run.out);
    run.err = test::ReadBytes(errFile);
    return run;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A companion parameter file that cannot be read is passed over with a warning naming it: the
// text is set with the defaults, and a preset it names applies, exactly as without the file.
TEST(OpenText, UnreadableCompanionParametersFallBackToTheDefaults) {
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string text;
    } texts[] = {
        {"plain", "學而時習之，不亦說乎？\n"},
        {"preset", "【CS經折裝佛經】如是我聞一時佛在舍衛國\n"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        const std::string text = dir.File(std::string(t.name) + ".txt");
        const std::string pra = dir.File(std::string(t.name) + ".pra");
        test::WriteBytes(text, t.text);
        const Outcome alone = RunMoshu(dir, "dump " + text);
        ASSERT_EQ(alone.status, 0) << alone.err;

        struct Companion {
            const char* name;
            void (*make)(const std::string& pra);
            const char* reason;
        } companions[] = {
            {"not a parameter file", [](const std::string& p) { test::WriteBytes(p, "garbage"); },
             "not a parameter file"},
            {"empty", [](const std::string& p) { test::WriteBytes(p, ""); }, "the file is empty"},
            {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); },
             "it is a folder"},
        };
        for (const auto& c : companions) {
            SCOPED_TRACE(c.name);
            c.make(pra);
            const Outcome run = RunMoshu(dir, "dump " + text);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, alone.out);
            EXPECT_NE(run.err.find("moshu: 打开版式參數文件出错！ " + pra + ": " + c.reason),
                      std::string::npos)
                << run.err;
            std::filesystem::remove(pra);
        }
        // The exports and render take the same way.
        test::WriteBytes(pra, "garbage");
        for (const std::string& args :
             {"render " + text + " -o " + dir.File("out.pdf"),
              "export-contents " + text + " -o " + dir.File("out.cnts"),
              "export-bookmarks " + text + " -o " + dir.File("out.mrk")}) {
            SCOPED_TRACE(args);
            const Outcome run = RunMoshu(dir, args);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.err.find("打开版式參數文件出错！ " + pra), std::string::npos) << run.err;
        }
        std::filesystem::remove(pra);
    }

    // A readable companion does apply (and keeps the preset out): the fallback above is no
    // accident of the file being ignored.
    const std::string pra = dir.File("preset.pra");
    ASSERT_EQ(RunCommand(Moshu("params --defaults 0 --write " + pra), nullptr), 0);
    const Outcome withOwn = RunMoshu(dir, "dump " + dir.File("preset.txt"));
    const Outcome without = [&] {
        std::filesystem::remove(pra);
        return RunMoshu(dir, "dump " + dir.File("preset.txt"));
    }();
    EXPECT_EQ(withOwn.status, 0);
    EXPECT_NE(withOwn.out, without.out);
}

// Files that cannot be read are named with the reason, after the message of the program.
TEST(OpenText, FailuresNameThePathAndTheReason) {
    ScratchDir dir;
    const std::string text = dir.File("a.txt");
    test::WriteBytes(text, "天地玄黃\n");
    ASSERT_EQ(mkdir(dir.File("folder.txt").c_str(), 0755), 0);
    test::WriteBytes(dir.File("bad.pra"), "garbage");
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"dump " + dir.File("missing.txt"),
         "打开预处理文本文件出错！ " + dir.File("missing.txt") + ": No such file or directory"},
        {"dump " + dir.File("folder.txt"),
         "打开预处理文本文件出错！ " + dir.File("folder.txt") + ": it is a folder"},
        {"dump " + text + " --pra " + dir.File("none.pra"),
         "打开版式參數文件出错！ " + dir.File("none.pra") + ": No such file or directory"},
        {"render " + text + " --pra " + dir.File("bad.pra") + " -o " + dir.File("x.pdf"),
         "打开版式參數文件出错！ " + dir.File("bad.pra") + ": not a parameter file"},
        {"params " + dir.File("bad.pra"),
         "打开版式參數文件出错！ " + dir.File("bad.pra") + ": not a parameter file"},
        {"export-contents " + text + " -o " + dir.File("no/x.cnts"),
         "打開文件寫出錯！ " + dir.File("no/x.cnts") + ": the folder " + dir.File("no/") +
             " does not exist\n生成目錄文件失敗！"},
        {"export-bookmarks " + text + " -o " + dir.File("folder.txt"),
         "打開文件寫出錯！ " + dir.File("folder.txt") + ": it is a folder\n生成書籤文件失敗！"},
        {"render " + text + " --views 0 -o " + dir.File("no/x.png"),
         "moshu render: Cannot write " + dir.File("no/x.png") + ": the folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = RunMoshu(dir, c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Without the right to read (root has it anyway).
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(text.c_str(), 0), 0);
        const Outcome run = RunMoshu(dir, "dump " + text);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(text + ": Permission denied"), std::string::npos) << run.err;
    }
}

// Head notes the default head box (no height) cannot show are named once, not lost in
// silence.
TEST(OpenText, HeadNotesThatCannotBeShownAreWarnedOnce) {
    ScratchDir dir;
    const std::string text = dir.File("notes.txt");
    test::WriteBytes(text, "學而時習之【MP】學者覺也【-MP】不亦說乎【MP1】說者悅也【-MP】\n");
    const Outcome run = RunMoshu(dir, "dump " + text);
    EXPECT_EQ(run.status, 0);
    const std::string warning =
        "moshu: head note 「學者覺也」 on text page 1 is not shown: the head box cannot hold a "
        "character";
    EXPECT_EQ(Count(run.err, warning), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "moshu: head note"), 1u) << run.err;
    EXPECT_NE(run.err.find("(2 head notes in all)"), std::string::npos) << run.err;

    // A head box with room shows them and says nothing.
    const std::string pra = dir.File("notes.pra");
    ASSERT_EQ(RunCommand(Moshu("params --defaults 0 --write " + pra), nullptr), 0);
    std::string bytes = test::ReadBytes(pra);
    const std::string from = std::string("<\0H\0E\0A\0D\0_\0B\0O\0X\0>\0", 20);
    const size_t head = bytes.find(from);
    ASSERT_NE(head, std::string::npos);
    const std::string height = std::string("B\0O\0X\0_\0H\0E\0I\0G\0H\0T\0=\0", 22);
    const size_t at = bytes.find(height, head);
    ASSERT_NE(at, std::string::npos);
    const size_t end = bytes.find(std::string(",\0", 2), at);
    bytes.replace(at + height.size(), end - at - height.size(),
                  std::string("6\0000\0000\0000\0", 8));
    test::WriteBytes(pra, bytes);
    const Outcome shown = RunMoshu(dir, "dump " + text);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err.find("head note"), std::string::npos) << shown.err;
    EXPECT_NE(shown.out.find("\"覺<"), std::string::npos) << shown.out;  // set in the head box
}

// Progress is for a person at a terminal: a log or a pipe gets none of it.
TEST(OpenText, RenderProgressOnlyOnATerminal) {
    ScratchDir dir;
    const std::string text = dir.File("long.txt");
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "天地玄黃宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏閏餘成歲律呂調陽\n";
    test::WriteBytes(text, lines);
    const std::string pdf = dir.File("long.pdf");
    const Outcome quiet = RunMoshu(dir, "render " + text + " -o " + pdf);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find('\r'), std::string::npos) << quiet.err;
    EXPECT_EQ(quiet.err.find("drawn"), std::string::npos) << quiet.err;

    // On a terminal (a pseudo-terminal made by script(1), when it is installed).
    if (RunCommand("command -v script >/dev/null", nullptr) != 0) return;
    std::string seen;
    ASSERT_EQ(
        RunCommand("script -qec '" + Moshu("render " + text + " -o " + pdf) + "' /dev/null", &seen),
        0)
        << seen;
    EXPECT_NE(seen.find("\rmoshu render: 1 of "), std::string::npos) << seen;
    EXPECT_NE(seen.find(" views drawn\r\n"), std::string::npos) << seen;  // the last one ends it
}

// Running out of memory ends with a message and status 1, not an abort (status 134) without
// a word. The limit is found for the program's start, then a text needs more than that.
TEST(OpenText, OutOfMemoryIsSaid) {
    auto runsWithin = [](long kib) {
        return RunCommand("ulimit -v " + std::to_string(kib) + " && " +
                              Moshu("params --defaults 0 >/dev/null 2>&1"),
                          nullptr) == 0;
    };
    long low = 1024, high = 4L * 1024 * 1024;  // KiB
    // Sanitizer builds reserve far more address space than any limit here allows.
    if (!runsWithin(high)) GTEST_SKIP() << "the program does not run under an address limit";
    while (high - low > 256) {
        const long middle = (low + high) / 2;
        (runsWithin(middle) ? high : low) = middle;
    }
    ScratchDir dir;
    const std::string text = dir.File("big.txt");
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += "天地玄黃宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏";
    line += "\n";
    std::string all;
    for (int i = 0; i < 2000; ++i)
        all += line;
    test::WriteBytes(text, all);
    std::string err;
    const int status = RunCommand("ulimit -v " + std::to_string(high + 4096) + " && " +
                                      Moshu("dump " + text + " 2>&1 >/dev/null"),
                                  &err);
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(err.find("moshu: out of memory"), std::string::npos) << err;
}

}  // namespace
}  // namespace moshu
