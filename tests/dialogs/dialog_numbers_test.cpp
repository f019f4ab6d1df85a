/*
 * Tests the conversion between typed text and lengths stored in hundredths, and between stored
 * hundredths and the text shown for them. It also tests whole-number reading against limits and
 * the wording of the range message. Each read gives an optional value and an error text, and the
 * loop checks that exactly one of them is set.
 */
#include "dialogs/dialog_numbers.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

TEST(DialogNumbersTest, LengthsShownAsHundredthsAndStoredRounded) {
    struct Case {
        std::u16string_view typed;
        std::optional<int32_t> stored;
    };
    // The third decimal rounds to the nearest hundredth: "5.004" gives 500 and "5.006" gives 501,
    // and "-0.004" rounds to 0. Exponents, empty text, a second point, non-ASCII digits, "nan" and
    // "2000000" are all refused.
    const Case cases[] = {
        {u"5.004", 500},        {u"5.006", 501},        {u" 12 ", 1200},
        {u"-3.5", -350},        {u"-0.004", 0},         {u"0", 0},
        {u"1e3", std::nullopt}, {u"", std::nullopt},    {u"1.2.3", std::nullopt},
        {u"五", std::nullopt},  {u"nan", std::nullopt}, {u"2000000", std::nullopt},
    };
    for (const Case& c : cases) {
        const FieldValue read = ReadHundredths(c.typed, -kMaxShownLength, kMaxShownLength);
        EXPECT_EQ(read.value, c.stored) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(read.error.empty(), c.stored.has_value());
    }
    EXPECT_EQ(ShowHundredths(500), u"5");
    EXPECT_EQ(ShowHundredths(505), u"5.05");
    EXPECT_EQ(ShowHundredths(510), u"5.1");
    EXPECT_EQ(ShowHundredths(-1), u"-0.01");
    // The most negative int32 still shows with its sign and both decimals, so showing does not
    // fail at the type's edge.
    EXPECT_EQ(ShowHundredths(INT32_MIN), u"-21474836.48");
}

TEST(DialogNumbersTest, WholeNumbersWithinLimits) {
    EXPECT_EQ(ReadWhole(u"12", 1, 100).value, 12);
    EXPECT_EQ(ReadWhole(u"0", 1, 100).error, OutOfRangeMessage(1, 100));
    EXPECT_EQ(ReadWhole(u"1.5", 1, 100).error, kNotANumberMessage);
    // Text too large for the integer type reports the not-a-number message rather than the range
    // message.
    EXPECT_EQ(ReadWhole(u"99999999999999999999", 1, 100).error, kNotANumberMessage);
    EXPECT_EQ(OutOfRangeMessage(-1000, 1000), u"請輸入介於 -1000 與 1000 之間的數字。");
}

}  // namespace
}  // namespace moshu
