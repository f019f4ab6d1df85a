// Pictures set into the text (【TP…】), seals (【YZ…】), positioned text items (【WZ…】), band
// layouts (【FL…】 【L】 【-FL】) and tables (【BG…】 【G】 【H】 【-BG】): the commands are
// recognised here and the column geometry asks here for the room pictures leave.
//
// Not done yet: placing pictures and their pieces and obstacles, seals, the items of 【WZ…】,
// band layouts and tables. The commands are taken out of the flow so that the rest of the run
// stays right: a picture command sets only the page picture of a cover page, 【WZ…】 removes
// its text from the flow, the others do nothing; every column keeps the whole usable length.
#include "params/length_math.h"
#include "typeset/text_proc.h"

namespace moshu {

ColumnSpanResult TTextProc::ColumnSpan(int32_t /*col*/) {
    ColumnSpanResult span;
    span.top = 0;
    span.length = detail::ClampToInt32(int64_t{box.BOX_HEIGHT} - box.TOP_SPACE - box.BOTTOM_SPACE);
    return span;
}

void TTextProc::RefreshSplitState() {
    splitMode = 0;
    splitColumn = column;
}

bool TTextProc::PictureCommand(std::u16string_view name) {
    RunState& run = *run_;
    const std::u16string_view content = name.substr(2);
    std::u16string_view picture;
    const std::size_t hash = content.find(u'#');
    if (hash != std::u16string_view::npos) {
        const std::size_t second = content.find(u'#', hash + 1);
        if (second == std::u16string_view::npos) return false;
        picture = content.substr(second + 1);
    } else {
        std::size_t sep = content.find(u'+');
        if (sep == std::u16string_view::npos) sep = content.find(u'&');
        if (sep == std::u16string_view::npos) return false;  // no separator: nothing is set
        picture = content.substr(sep + 1);
    }
    if (run.fmFlag) {
        // On a cover page the picture replaces the page.
        if (run.HasPage()) run.Page().pagePicture = PagePicture{std::u16string(picture), 0, 2};
        return true;
    }
    return false;
}

bool TTextProc::SealCommand(std::u16string_view /*name*/) {
    return false;
}

void TTextProc::PositionedTextCommand(std::u16string_view /*name*/, std::u16string_view& rest) {
    // The item's text runs to the next 【 of the token and leaves the flow.
    const std::size_t next = rest.find(u'【');
    rest = next == std::u16string_view::npos ? std::u16string_view() : rest.substr(next);
}

void TTextProc::TableCommand(std::u16string_view /*name*/, std::size_t /*tokenLength*/) {}

void TTextProc::BandCommand(std::u16string_view /*name*/) {}

void TTextProc::CommitToBand() {
    // Band and table modes are never entered yet; a column is never lost.
    if (run_->HasPage()) AddToBox(run_->Page().textBox);
}

}  // namespace moshu
