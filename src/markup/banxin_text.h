// The ban-xin (centre strip) text a page receives from a 【BX】 command.
#pragma once

#include <string>
#include <string_view>

namespace moshu {

// The note shown in the lower field when the author leaves it empty.
inline constexpr std::u16string_view kDefaultBanXinLowerField = u"<E>墨枢系統排版<$></E>";

// From the internal-form text that follows "【BX】" in its token: characters in their
// vertical forms, every "<|>" made "<$>", cut at the first two "|" into upper, middle and
// lower field (an empty lower field gets the default note), each field's notes split
// (ConvertNotes), and the three joined with "|". Always three fields.
std::u16string BanXinText(std::u16string_view text);

}  // namespace moshu
