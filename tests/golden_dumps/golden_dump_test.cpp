// The engine's main regression test: every tests/golden/NAME.txt is typeset with `moshu
// dump` (with NAME.pra beside it when there is one, and the arguments of NAME.args) and
// compared line by line with NAME.dump.json. MOSHU_REGENERATE=1 rewrites the expected files
// instead; every regenerated difference is read before it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace moshu {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(MOSHU_SOURCE_DIR) / "tests" / "golden";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

TEST(GoldenDumps, EveryCaseMatchesItsExpectedDump) {
    const bool regenerate = std::getenv("MOSHU_REGENERATE") != nullptr;
    std::vector<fs::path> cases;
    for (const auto& entry : fs::directory_iterator(kGoldenDir))
        if (entry.path().extension() == ".txt") cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    ASSERT_FALSE(cases.empty());

    for (const fs::path& text : cases) {
        SCOPED_TRACE(text.filename().string());
        fs::path base = text;
        base.replace_extension();
        std::string command = std::string(MOSHU_BINARY) + " dump '" + text.string() + "'";
        if (fs::exists(base.string() + ".args"))
            command += " " + Trim(test::ReadBytes(base.string() + ".args"));
        std::string actual;
        ASSERT_EQ(test::RunCommand(command + " 2>/dev/null", &actual), 0) << command;

        const std::string expectedPath = base.string() + ".dump.json";
        if (regenerate) {
            test::WriteBytes(expectedPath, actual);
            continue;
        }
        ASSERT_TRUE(fs::exists(expectedPath)) << "no " << expectedPath;
        std::vector<std::string> want = Lines(test::ReadBytes(expectedPath));
        std::vector<std::string> got = Lines(actual);
        for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
            const std::string w = i < want.size() ? want[i] : "<end>";
            const std::string g = i < got.size() ? got[i] : "<end>";
            if (w != g) {
                ADD_FAILURE() << "line " << i + 1 << "\n  expected: " << w << "\n  actual:   " << g;
                break;
            }
        }
    }
}

}  // namespace
}  // namespace moshu
