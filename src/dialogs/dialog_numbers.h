// Numbers as the parameter dialogs show and take them. A length v (hundredths of a layout
// pixel) is shown as the decimal v / 100, and a number n typed by the user is stored as
// trunc(n × 100 + 0.5) (a negative n mirrored: trunc(n × 100 − 0.5)). A field refuses text that is
// no number, and a number outside the limits its member allows, with a message; nothing is stored
// then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moshu {

// Said when a field's text is no number.
inline constexpr std::u16string_view kNotANumberMessage = u"請輸入一個數字。";
// Said when a field's number lies outside its limits: "請輸入介於 lo 與 hi 之間的數字。".
std::u16string OutOfRangeMessage(double lo, double hi);

// v / 100 without trailing zeros: 500 → "5", 505 → "5.05", -1 → "-0.01".
std::u16string ShowHundredths(int32_t v);
// The whole number as "%d".
std::u16string ShowWhole(int64_t v);

// What a field read: the stored value, or the message that refuses the text.
struct FieldValue {
    std::optional<int32_t> value;
    std::u16string error;  // empty when value is set
};

// Reads a decimal number n from `text` (spaces around it allowed, a sign, digits, one point)
// and stores it rounded to hundredths as above. Refused when n lies outside [lo, hi] (in the shown
// unit).
FieldValue ReadHundredths(std::u16string_view text, double lo, double hi);
// Reads a whole number within [lo, hi].
FieldValue ReadWhole(std::u16string_view text, int64_t lo, int64_t hi);

// Limits of the shown values of lengths: a length stored in an int32 as hundredths.
inline constexpr double kMaxShownLength = 1000000.0;  // 10,000 layout units of 100 pixels

}  // namespace moshu
