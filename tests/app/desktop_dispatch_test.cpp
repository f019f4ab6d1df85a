// Which arguments open the desktop window and which run a subcommand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "test_support.h"

namespace moshu {
namespace {

bool Wants(std::vector<std::string> args) {
    args.insert(args.begin(), "moshu");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return WantsDesktop(static_cast<int>(args.size()), argv.data());
}

TEST(DesktopDispatch, WindowForNothingOrAPathSubcommandsOtherwise) {
    test::ScratchDir dir;
    test::WriteBytes(dir.File("text"), "甲\n");
    struct Case {
        std::vector<std::string> args;
        bool window;
    } cases[] = {
        {{}, true},
        {{"book.txt"}, true},        // missing: the window says it cannot be read
        {{dir.path()}, true},        // a folder
        {{dir.File("text")}, true},  // a file without extension
        {{"render"}, false},         // a subcommand, even without its arguments
        {{"params", "--defaults", "0"}, false},
        {{"--help"}, false},
        {{"-h"}, false},
        {{"frobnicate"}, false},      // reported as an unknown subcommand
        {{"a.txt", "b.txt"}, false},  // the window takes one text or folder
        {{""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
        EXPECT_EQ(Wants(c.args), c.window);
    }
}

}  // namespace
}  // namespace moshu
