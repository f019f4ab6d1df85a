// Chinese numerals of leaf and page numbers.
#include "pages/chinese_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "files/utf.h"

namespace moshu {
namespace {

// Ones are dropped only in front of 十 at the very start (10 gives 十, 20 gives 二十, but 110 gives
// 一百十), zeros inside are skipped with no filler (101 gives 一百一, 10010 gives 一万十), and 万 groups the
// places above the fourth (1000001 gives 一百万一). Anything outside 1 … 99999999, including both
// int64 extremes, yields the empty string.
TEST(ChineseNumbers, ChineseNumber) {
    struct Case {
        int64_t n;
        const char* expected;
    };
    const Case cases[] = {
        {1, "一"},
        {9, "九"},
        {10, "十"},
        {11, "十一"},
        {19, "十九"},
        {20, "二十"},
        {99, "九十九"},
        {100, "一百"},
        {101, "一百一"},
        {110, "一百十"},
        {111, "一百十一"},
        {999, "九百九十九"},
        {1000, "一千"},
        {1001, "一千一"},
        {1010, "一千十"},
        {2345, "二千三百四十五"},
        {10000, "一万"},
        {10010, "一万十"},
        {10100, "一万一百"},
        {20000, "二万"},
        {100000, "十万"},
        {110000, "十一万"},
        {1000001, "一百万一"},
        {99999999, "九千九百九十九万九千九百九十九"},
        {0, ""},
        {-1, ""},
        {100000000, ""},
        {INT64_MIN, ""},
        {INT64_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(ChineseNumber(c.n), U16(c.expected));
    }
}

// Each ASCII digit is replaced one for one, with ○ for zero, so 105 becomes 一○五 and not a counted
// number; every other character, including the minus sign and full-width digits, is kept as it is.
TEST(ChineseNumbers, ChineseDigits) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"105", "一○五"}, {"12", "一二"}, {"0123456789", "○一二三四五六七八九"},
        {"", ""},         {"-1", "-一"},  {"第3卷|x", "第三卷|x"},
        {"１２", "１２"},  // full-width digits are not decimal digits here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChineseDigits(U16(c.text)), U16(c.expected));
    }
}

}  // namespace
}  // namespace moshu
