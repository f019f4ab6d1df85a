// Helpers of the typesetting tests: a default parameter set, a run on a few lines, and the
// column texts of a page as UTF-8.
#pragma once

#include <string>
#include <vector>

#include "files/messages.h"
#include "files/utf.h"
#include "params/layout_params.h"
#include "typeset/typeset_book.h"
#include "typeset/typeset_run.h"

namespace moshu::test {

// The default set of a book type, with its first style's punctuation mode.
inline LayoutParams DefaultParams(int32_t bookType = BOOK_XIAN_ZHUANG, int32_t mode = 0) {
    LayoutParams params;
    ResetParams(params, bookType);
    params.styles[0].punctuation.BIAODIAN_TYPE = mode;
    return params;
}

// Gives the text box `cells` big characters per column, with fonts whose pitch is the cell.
inline void SetCellsPerColumn(TBoxPara& box, int32_t cells) {
    box.TEXT_PER_LINE = cells;
    box.ZHU_PER_LINE = cells;
    NormalizeBox(box);
    box.TEXT_FONT.WORD_HEIGHT = box.charHeight;
    box.ZHU_FONT.WORD_HEIGHT = box.zhuHeight;
}

// A head box that can hold `cells` characters per column (the default one holds none).
inline void MakeHeadBox(TStyle& style, int32_t cells) {
    TBoxPara& head = style.headBox;
    head.TOP_SPACE = 500;
    head.BOTTOM_SPACE = 500;
    head.TEXT_PER_LINE = cells;
    head.ZHU_PER_LINE = cells;
    head.BOX_HEIGHT = 1000 + cells * 1500;
    NormalizeBox(head);
    head.TEXT_FONT.WORD_HEIGHT = head.charHeight;
    head.ZHU_FONT.WORD_HEIGHT = head.zhuHeight;
}

inline std::vector<std::u16string> Lines(const std::vector<std::string>& utf8) {
    std::vector<std::u16string> out;
    for (const std::string& s : utf8)
        out.push_back(U16(s));
    return out;
}

inline TypesetBook RunText(LayoutParams& params, const std::vector<std::string>& lines,
                           const TypesetOptions& options = {}) {
    TypesetBook book;
    Typeset(params, Lines(lines), book, options);
    return book;
}

// The column texts of a box (all runs, in order) as UTF-8.
inline std::vector<std::string> Columns(const BoxContent& box) {
    std::vector<std::string> out;
    for (const ColumnRun& run : box.runs)
        for (const ColumnEntry& e : run.columns)
            out.push_back(Utf16ToUtf8(e.text));
    return out;
}

// Every text-box column of the book, page after page.
inline std::vector<std::string> AllColumns(const TypesetBook& book) {
    std::vector<std::string> out;
    for (const TypesetPage& page : book.pages)
        for (const std::string& c : Columns(page.textBox))
            out.push_back(c);
    return out;
}

// n times the string s.
inline std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Collects the messages shown during its lifetime.
class MessageCatcher {
  public:
    MessageCatcher() {
        SetMessageSink(
            [this](const std::u16string& text) { messages.push_back(Utf16ToUtf8(text)); });
    }
    ~MessageCatcher() { SetMessageSink({}); }
    std::vector<std::string> messages;
};

}  // namespace moshu::test
