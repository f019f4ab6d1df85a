// Conversions between the engine's UTF-16 text and the UTF-8 of the command line,
// file names and JSON output.
#pragma once

#include <string>
#include <string_view>

namespace moshu {

// Invalid input never fails: an ill-formed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Utf8ToUtf16 appending to `out`, so a caller converting many lines reuses one buffer.
void AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out);

// Shorthand for literals and tests.
inline std::u16string U16(std::string_view utf8) {
    return Utf8ToUtf16(utf8);
}

}  // namespace moshu
