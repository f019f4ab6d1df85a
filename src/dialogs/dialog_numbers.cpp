#include "dialogs/dialog_numbers.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace moshu {

namespace {

std::u16string Widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c > 0x7F) return {};  // no number holds other characters
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// A plain decimal: optional sign, digits, at most one point, at least one digit. No exponent,
// no hexadecimal, no "inf" or "nan": what a user types into a number field.
std::optional<double> ParseDecimal(std::u16string_view text) {
    const std::string s = Trimmed(Narrow(text));
    if (s.empty() || s.size() > 64) return std::nullopt;
    size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digit = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return std::strtod(s.c_str(), nullptr);
}

std::u16string ShowLimit(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return Widen(buffer);
}

}  // namespace

std::u16string OutOfRangeMessage(double lo, double hi) {
    return u"請輸入介於 " + ShowLimit(lo) + u" 與 " + ShowLimit(hi) + u" 之間的數字。";
}

std::u16string ShowHundredths(int32_t v) {
    const int64_t whole = static_cast<int64_t>(v);
    const int64_t magnitude = whole < 0 ? -whole : whole;
    std::string out = std::to_string(magnitude / 100);
    const int64_t cents = magnitude % 100;
    if (cents != 0) {
        out += '.';
        out += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
    }
    if (whole < 0) out.insert(out.begin(), '-');
    return Widen(out);
}

std::u16string ShowWhole(int64_t v) {
    return Widen(std::to_string(v));
}

FieldValue ReadHundredths(std::u16string_view text, double lo, double hi) {
    const std::optional<double> n = ParseDecimal(text);
    if (!n) return {std::nullopt, std::u16string(kNotANumberMessage)};
    if (*n < lo || *n > hi) return {std::nullopt, OutOfRangeMessage(lo, hi)};
    // trunc(n × 100 + 0.5) rounds a positive n to the nearest hundredth; a negative n is
    // rounded the same way from the other side, so that -3.5 is stored as -350 and shown back
    // as typed (the plain formula would store -349).
    const double stored = *n < 0 ? std::trunc(*n * 100.0 - 0.5) : std::trunc(*n * 100.0 + 0.5);
    if (stored < -2147483648.0 || stored > 2147483647.0) {
        return {std::nullopt, OutOfRangeMessage(lo, hi)};
    }
    return {static_cast<int32_t>(stored), {}};
}

FieldValue ReadWhole(std::u16string_view text, int64_t lo, int64_t hi) {
    const std::string s = Trimmed(Narrow(text));
    size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    if (i == s.size() || s.size() > 18) return {std::nullopt, std::u16string(kNotANumberMessage)};
    for (size_t k = i; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') return {std::nullopt, std::u16string(kNotANumberMessage)};
    }
    const long long n = std::stoll(s);
    if (n < lo || n > hi || n < INT32_MIN || n > INT32_MAX) {
        return {std::nullopt, OutOfRangeMessage(static_cast<double>(lo), static_cast<double>(hi))};
    }
    return {static_cast<int32_t>(n), {}};
}

}  // namespace moshu
