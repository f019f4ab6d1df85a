// The text pane's font record. Every text box keeps two (text and notes), the attached sets
// keep lists of them, and parameter files store them in an eight-line text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moshu {

struct TRichEditFont {
    std::u16string FACE_NAME = u"System";
    int32_t TYPE = 0;   // 0 NORMAL, 1 ITALICS, 2 BOLD, 3 BOLD_ITALICS
    int32_t SIZE = 12;  // points
    int32_t charset = 1;
    bool underline = false;
    uint32_t TEXT_COLOR = 0x000000;
    uint32_t BACK_COLOR = 0xFFFFFF;
    bool SYS_BKCOLOR = true;
    uint32_t BACK_COLOR_CURR_PAGE = 0x808080;
    bool SYS_BKCOLOR_CURR_PAGE = false;

    bool operator==(const TRichEditFont&) const = default;
};

// The eight lines of the record's text form, in file order.
std::vector<std::u16string> RichEditFontLines(const TRichEditFont& font);
// Updates the fields named in an element's content; the others keep their values.
void ReadRichEditFont(TRichEditFont& font, std::u16string_view content);

}  // namespace moshu
