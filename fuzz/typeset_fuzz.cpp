// A whole typesetting run on arbitrary text with a few parameter variants.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/messages.h"
#include "files/utf.h"
#include "params/layout_params.h"
#include "typeset/typeset_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace moshu;
    if (size < 2) return 0;
    static bool quiet = [] {
        SetMessageSink([](const std::u16string&) {});
        return true;
    }();
    (void)quiet;
    const uint8_t a = data[0];
    const uint8_t b = data[1];
    LayoutParams params;
    ResetParams(params, a % 3);
    TStyle& style = params.styles[0];
    style.punctuation.BIAODIAN_TYPE = (a / 3) % 5;
    style.textBox.ZHU_FONT.DOUBLE_LINE = (a & 0x40) == 0;
    if (b & 1) {
        TBoxPara& head = style.headBox;
        head.BOX_HEIGHT = 10000;
        head.TEXT_PER_LINE = 1 + (b >> 4);
        head.ZHU_PER_LINE = head.TEXT_PER_LINE;
        NormalizeBox(head);
        head.TEXT_FONT.WORD_HEIGHT = head.charHeight;
        head.ZHU_FONT.WORD_HEIGHT = head.zhuHeight;
    }
    if (b & 2) {
        TBoxPara& box = style.textBox;
        box.TEXT_PER_LINE = 1 + (b >> 3) % 8;
        box.ZHU_PER_LINE = box.TEXT_PER_LINE;
        box.LINES = 1 + (b >> 5);
        NormalizeBox(box);
        box.TEXT_FONT.WORD_HEIGHT = box.charHeight * ((b & 4) ? 3 : 1);
        box.ZHU_FONT.WORD_HEIGHT = box.zhuHeight;
    }
    const std::u16string text =
        Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    std::vector<std::u16string> lines;
    std::u16string line;
    for (char16_t c : text) {
        if (c == u'\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    lines.push_back(line);
    TypesetBook book;
    TypesetOptions options;
    options.textHasNoParamFile = false;
    Typeset(params, lines, book, options);
    return 0;
}
