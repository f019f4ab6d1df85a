// Helpers of the parameter-file tests: documents made from pieces, joined lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/utf.h"
#include "params/layout_params.h"

namespace moshu::test {

// The folder of the hand-written parameter files of old versions.
inline std::string PraDataDir() {
    return std::string(MOSHU_SOURCE_DIR) + "/tests/params_file/data";
}

// "<HEAD><VERSION>000vv</VERSION></HEAD>" followed by the body.
inline std::u16string PraDoc(int version, std::u16string_view body) {
    std::u16string number = U16(std::to_string(version));
    while (number.size() < 5)
        number.insert(number.begin(), u'0');
    return u"<HEAD><VERSION>" + number + u"</VERSION></HEAD>" + std::u16string(body);
}

// A version-40 document holding one style block in PARA_KB, with an optional PARA_HEAD.
inline std::u16string PraStyleDoc(std::u16string_view styleBlock,
                                  std::u16string_view paraHead = u"BOOK_TYPE=BOOK_XIAN_ZHUANG,",
                                  int version = 40) {
    return PraDoc(version, u"<PARA_KB><PARA_HEAD>" + std::u16string(paraHead) +
                               u"</PARA_HEAD><STYLES><STYLE>" + std::u16string(styleBlock) +
                               u"</STYLE></STYLES></PARA_KB>");
}

inline std::u16string JoinLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines)
        text += line;
    return text;
}

inline LayoutParams DefaultSet(int32_t bookType = 0) {
    LayoutParams set;
    ResetParams(set, bookType);
    return set;
}

}  // namespace moshu::test
