// The eight-line text form of the text pane's font record, as parameter files store it.
#include "params/rich_edit_font.h"

#include "params/pra_described_io.h"

namespace moshu {

std::vector<std::u16string> RichEditFontLines(const TRichEditFont& font) {
    std::vector<std::u16string> lines;
    AppendDescribedRecord(font, lines);
    return lines;
}

void ReadRichEditFont(TRichEditFont& font, std::u16string_view content) {
    ReadDescribedPairs(font, {}, content);
}

}  // namespace moshu
