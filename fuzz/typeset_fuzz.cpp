// A whole typesetting run on arbitrary text with a few parameter variants. An input that holds
// the line "----" starts with a parameter file: the text before that line is read as a .pra
// document and replaces the default set when it holds a style. Pictures named in the text are
// looked up in a folder of three small pictures (one wide, one tall, one corrupt). One variant
// typesets the text's 白文 edition.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/utf.h"
#include "fuzz_support.h"
#include "markup/plain_text.h"
#include "params/layout_params.h"
#include "params/length_math.h"
#include "params/pra_file.h"
#include "typeset/typeset_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace moshu;
    if (size < 2) return 0;
    fuzz::QuietMessages();
    static const fuzz::PictureFolder pictures("moshu-typeset-fuzz");
    static const std::u16string pictureFolder = Utf8ToUtf16(pictures.path().string());
    const uint8_t a = data[0];
    const uint8_t b = data[1];
    std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);

    LayoutParams params;
    ResetParams(params, a % 3);
    constexpr std::string_view kSeparator = "\n----\n";
    if (const std::size_t cut = body.find(kSeparator); cut != std::string_view::npos) {
        LayoutParams loaded;
        ResetParams(loaded, a % 3);
        if (ReadPraText(loaded, Utf8ToUtf16(body.substr(0, cut)), (b & 8) != 0) &&
            !loaded.styles.empty())
            params = std::move(loaded);
        body.remove_prefix(cut + kSeparator.size());
    }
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
        // A loaded set may have any cell height: the product stays in range.
        box.TEXT_FONT.WORD_HEIGHT =
            detail::ClampToInt32(int64_t{box.charHeight} * ((b & 4) ? 3 : 1));
        box.ZHU_FONT.WORD_HEIGHT = box.zhuHeight;
    }
    const std::u16string text = Utf8ToUtf16(body);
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
    // One variant typesets the 白文 edition of the text.
    if (a & 0x80) lines = PlainText(lines).lines;
    TypesetBook book;
    TypesetOptions options;
    options.textHasNoParamFile = false;
    options.pictureFolders.textFolder = pictureFolder;
    options.pictureFolders.dataFolder = pictureFolder;
    options.defaultPictureFlags = {a & 0x0F, (a >> 4) & 0x03, b & 0x04, b & 0x08};
    Typeset(params, lines, book, options);
    return 0;
}
