// Page and leaf numbers in Chinese numerals, as the centre strip, the status bar and the
// contents file show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace moshu {

// Largest number ChineseNumber writes; the unit names stop at 万.
inline constexpr int64_t kMaxChineseNumber = 99999999;

// 1 … 99 999 999 in digit and unit names without a zero sign (十, 十一, 二十, 一百一,
// 一百十, 一千十, 二万, 一万十); the simplified 万 for ten thousand. Any other value gives
// the empty string.
std::u16string ChineseNumber(int64_t n);

// Each "0" … "9" replaced by its sign (0 → ○ U+25CB, 1 → 一 … 9 → 九); every other character
// is kept: "105" becomes 一○五.
std::u16string ChineseDigits(std::u16string_view text);

}  // namespace moshu
