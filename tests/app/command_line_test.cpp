// The program's last line of defence and its progress line.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "app/progress_line.h"

namespace moshu {
namespace {

// Each body goes through RunCatchingFailures: a body that returns passes its value through and
// writes nothing, while any thrown value, even one that is no exception, ends with status 1 and a
// message.
TEST(CommandLine, FailuresThatUnwindAreSaidAndEndWithStatusOne) {
    struct Case {
        const char* name;
        int (*body)();
        int status;
        const char* message;
    } cases[] = {
        {"success", [] { return 0; }, 0, ""},
        {"usage", [] { return 2; }, 2, ""},
        {"out of memory", []() -> int { throw std::bad_alloc(); }, 1,
         "moshu: out of memory; nothing more was done\n"},
        {"other exception", []() -> int { throw std::runtime_error("vector::reserve"); }, 1,
         "moshu: stopped by an internal error: vector::reserve\n"},
        {"anything", []() -> int { throw 42; }, 1, "moshu: stopped by an internal error\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Standard error is captured around the call alone, so an empty expected message shows
        // that nothing at all was written.
        testing::internal::CaptureStderr();
        const int status = RunCatchingFailures(c.body);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(status, c.status);
    }
}

// Each line starts with a carriage return so it overwrites the one before; only the last, where
// done equals the total, adds a newline, and a total of one says "view".
TEST(CommandLine, ProgressLineRewritesItselfAndEndsWhenDone) {
    EXPECT_EQ(ProgressLine("render", 1, 340), "\rmoshu render: 1 of 340 views drawn");
    EXPECT_EQ(ProgressLine("render", 339, 340), "\rmoshu render: 339 of 340 views drawn");
    EXPECT_EQ(ProgressLine("render", 340, 340), "\rmoshu render: 340 of 340 views drawn\n");
    EXPECT_EQ(ProgressLine("render", 1, 1), "\rmoshu render: 1 of 1 view drawn\n");
    // Each line is at least as long as the one before, so nothing of it is left over.
    for (int32_t done = 1; done < 1000; ++done) {
        // Going up to 1000 passes every step where the count gains a digit (9 to 10, 99 to 100,
        // 999 to 1000).
        EXPECT_LE(ProgressLine("render", done, 1000).size(),
                  ProgressLine("render", done + 1, 1000).size());
    }
}

}  // namespace
}  // namespace moshu
