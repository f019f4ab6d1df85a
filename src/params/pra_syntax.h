// The syntax layer of parameter files: elements, numbered lists, key/value pairs and values.
// Everything works on the logical text (all lines of the file joined without separators).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace moshu {

using PraPair = std::pair<std::u16string_view, std::u16string_view>;

// Content of the first element opened by `open` and closed by `close` (nested elements of
// the same name are skipped); empty when there is none.
std::u16string_view ExtractElement(std::u16string_view text, std::u16string_view open,
                                   std::u16string_view close);
// The pairs KEY=VALUE of a leaf element, in order.
std::vector<PraPair> SplitPairs(std::u16string_view text);
// Contents of the elements "<NAME0>", "<NAME1>", … up to the first missing number;
// `close` defaults to "</NAME>".
std::vector<std::u16string_view> ReadNumberedList(std::u16string_view container,
                                                  std::u16string_view name,
                                                  std::u16string_view close = {});

// Value parsing.
int32_t ParsePraInt(std::u16string_view value);     // clamped to 32 bits; no digits gives 0
bool ParsePraBool(std::u16string_view value);       // exactly "TRUE"
uint32_t ParsePraColor(std::u16string_view value);  // "rrggbb" → 0x00BBGGRR

// Value formatting.
std::u16string FormatPraInt(int32_t value);
std::u16string FormatPraBool(bool value);
std::u16string FormatPraColor(uint32_t color);  // 0x00BBGGRR → "rrggbb"
// A text value as written: the format has no escape, so "," "<" ">" become their full-width
// forms and line breaks are dropped (the reader joins lines); a written file reads back as
// written.
std::u16string FormatPraText(std::u16string_view value);

}  // namespace moshu
