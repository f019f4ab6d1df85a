// Cutting a line of the text into the tokens the processors take one by one.
#pragma once

#include <string_view>
#include <vector>

namespace moshu {

// Cuts `line` (display form) into tokens:
//   1. at every table marker 【H】 【G】 【-BG】 and 【BG…】,
//   2. each piece at every band marker 【L】 【-FL】 and 【FL…】,
//   3. a piece beginning with 【BT after its first 】, so a heading is a token by itself.
// A marker is a token of its own; empty pieces between markers are dropped. An empty line
// gives one empty token (it becomes an empty column). The views point into `line`.
std::vector<std::u16string_view> SplitLineIntoTokens(std::u16string_view line);

}  // namespace moshu
