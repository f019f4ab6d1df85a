// The params subcommand, run as a user runs it: the real binary, its output and exit status.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace moshu {
namespace {

using test::Moshu;
using test::RunCommand;
using test::ScratchDir;

// The integer after "key": at the first occurrence of the key in the output.
long FirstValue(const std::string& json, const std::string& key) {
    size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return -999999;
    return std::stol(json.substr(at + key.size() + 4));
}

TEST(ParamsCommand, DefaultsOfEachBookTypeAndDisplay) {
    struct Case {
        std::string args;
        long pageWidth;
        long pageHeight;
    } cases[] = {
        {"params", 53200, 67200},
        {"params --defaults 0", 53200, 67200},
        {"params --defaults 0 --double", 106400, 67200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        ASSERT_EQ(RunCommand(Moshu(c.args), &out), 0);
        EXPECT_EQ(FirstValue(out, "pageWidth"), c.pageWidth);
        EXPECT_EQ(FirstValue(out, "pageHeight"), c.pageHeight);
        EXPECT_EQ(FirstValue(out, "maxPageWidth"), c.pageWidth);
        EXPECT_NE(out.find("\"NAME\": \"para0\""), std::string::npos);
        EXPECT_NE(out.find("\"fallbackFonts\": []"), std::string::npos);
    }
}

TEST(ParamsCommand, WriteThenReadGivesTheSameSetAndBytes) {
    ScratchDir dir;
    const std::string first = dir.File("first.pra");
    const std::string second = dir.File("second.pra");
    std::string fromDefaults, fromFirst, fromSecond;
    ASSERT_EQ(RunCommand(Moshu("params --defaults 2 --write " + first), &fromDefaults), 0);
    ASSERT_EQ(RunCommand(Moshu("params " + first + " --write " + second), &fromFirst), 0);
    ASSERT_EQ(RunCommand(Moshu("params " + second), &fromSecond), 0);
    // Members without a key (the picture kinds, the punctuation move ratios) are derived
    // when a file is read, so a set read from a file is compared with one read from a file.
    EXPECT_EQ(fromFirst, fromSecond);
    EXPECT_EQ(FirstValue(fromDefaults, "pageWidth"), FirstValue(fromFirst, "pageWidth"));
    EXPECT_EQ(test::ReadBytes(first), test::ReadBytes(second));
    // UTF-16 LE with mark, starting with the header.
    std::string bytes = test::ReadBytes(first);
    ASSERT_GT(bytes.size(), 14u);
    EXPECT_EQ(bytes.substr(0, 14), std::string("\xFF\xFE<\0H\0E\0A\0D\0>\0", 14));
}

// A set using every kind of member (pictures, choices with unknown words, old keys and
// spellings, fallback fonts, a shifted alignment, every attached list): its JSON and its
// written file are recorded, and both must stay the same to the byte however the members
// are listed in the code.
TEST(ParamsCommand, EveryKindOfMemberGivesTheRecordedJsonAndFile) {
    const std::string data = std::string(MOSHU_SOURCE_DIR) + "/tests/params_file/data/";
    ScratchDir dir;
    const std::string written = dir.File("written.pra");
    std::string json;
    ASSERT_EQ(
        RunCommand(Moshu("params " + data + "v40_every_kind_of_member.pra --write " + written),
                   &json),
        0);
    EXPECT_EQ(json, test::ReadBytes(data + "v40_every_kind_of_member.json"));
    EXPECT_EQ(test::ReadBytes(written),
              test::ReadBytes(data + "v40_every_kind_of_member.written.pra"));
}

TEST(ParamsCommand, FailuresAndUsage) {
    ScratchDir dir;
    test::WriteBytes(dir.File("bad.pra"), "no header here");
    struct Case {
        std::string args;
        int status;
        std::string stderrText;
    } cases[] = {
        {"params " + dir.File("bad.pra"), 1, "打开版式參數文件出错！"},
        {"params " + dir.File("missing.pra"), 1, "打开版式參數文件出错！"},
        {"params --defaults 3", 2, "--defaults takes 0, 1 or 2"},
        {"params --defaults", 2, "needs a value"},
        {"params --frobnicate", 2, "unknown option"},
        {"params a.pra b.pra", 2, "too many files"},
        {"params --write " + dir.File("no/such/folder/x.pra"), 1, "打開文件寫出錯！"},
        {"frobnicate", 2, "unknown subcommand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(RunCommand(Moshu(c.args) + " 2>&1 >/dev/null", &err), c.status);
        EXPECT_NE(err.find(c.stderrText), std::string::npos) << err;
    }
}

TEST(ParamsCommand, Help) {
    std::string out;
    EXPECT_EQ(RunCommand(Moshu("--help"), &out), 0);
    EXPECT_NE(out.find("params"), std::string::npos);
    EXPECT_EQ(RunCommand(Moshu("params --help"), &out), 0);
    EXPECT_NE(out.find("Usage: moshu params"), std::string::npos);
}

}  // namespace
}  // namespace moshu
