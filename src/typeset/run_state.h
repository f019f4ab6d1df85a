// The state one typesetting run shares between its processors: the parameter set and the
// current style, the book being built and its current page, the cover flags, the tokens held
// back and the position in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "params/layout_params.h"
#include "typeset/layout_modes.h"
#include "typeset/typeset_book.h"

namespace moshu {

class SourceText;
class TTextProc;
class TTextBoxProc;
class THeadBoxProc;

// A head note (【MP…】) that the run could not set, and why.
struct UnsetHeadNote {
    enum class Reason {
        BoxTooSmall,  // the head box cannot hold a character (the default one has no height)
        NotAnchored,  // its anchor never stood in a committed text column (tables, bands)
        NoPageLeft,   // its column lies beyond the head boxes of the remaining pages
    };
    std::size_t index = 0;  // into the text box processor's headNotes
    Reason reason = Reason::BoxTooSmall;
};

struct RunState {
    LayoutParams* params = nullptr;
    TypesetBook* book = nullptr;
    int32_t styleIndex = 0;    // the current style in params->styles
    int32_t currentPage = -1;  // index in book->pages; -1 before the first page
    bool coverPage = false;
    bool backCoverPage = false;
    bool fmFlag = false;         // text of the cover or back cover is being set
    bool paramSwitched = false;  // a parameter switch (【CS…】) was made in this run
    // Tokens without a cell, held back and set in front of the next token with content.
    std::u16string pendingTokens;
    // Position of the current token in the full text (lines joined by one line feed), and
    // the position after it.
    int64_t textPosition = 0;
    int64_t tokenEnd = 0;
    // Position of the first token held back in pendingTokens; -1 when none is.
    int64_t pendingStart = -1;
    // The text the columns' characters are matched against (null: no sources are kept), and
    // whether the positions of the tokens are positions in it (not in the 白文 edition,
    // whose lines are shorter).
    const SourceText* source = nullptr;
    bool sourceByPosition = true;
    // Table and band layouts (【BG…】, 【FL…】).
    bool tableActive = false;
    bool bandActive = false;
    TableState table;
    BandLayoutState bands;
    PictureRunState pictures;
    std::u16string bookTitle;  // 【SM…】

    // Inputs of the run.
    bool textHasNoParamFile = true;    // the parameter switch is allowed
    bool doublePage = false;           // page widths of new styles and loaded sets
    std::u16string switchedParamName;  // the name of the set loaded by 【CS…】

    std::vector<StyleName> styleNames;  // by style index, see CurrentStyleName

    TTextBoxProc* textProc = nullptr;
    THeadBoxProc* headProc = nullptr;

    // Outputs of the run besides the book: the head notes it could not set, in text order.
    std::vector<UnsetHeadNote> unsetHeadNotes;

    TStyle& Style() { return params->styles[static_cast<std::size_t>(styleIndex)]; }
    // The current style's NAME as the pages take it: one copy per style and run, made again
    // after ForgetStyleNames (a style renamed, the set replaced).
    const StyleName& CurrentStyleName() {
        const std::u16string& name = Style().NAME;
        const auto at = static_cast<std::size_t>(styleIndex);
        if (styleNames.size() <= at) styleNames.resize(at + 1);
        StyleName& shared = styleNames[at];
        if (!shared.held() || shared.str().size() != name.size()) shared = StyleName(name);
        return shared;
    }
    void ForgetStyleNames() { styleNames.clear(); }
    int32_t BookType() const { return params->BOOK_TYPE; }
    int32_t PageCount() const { return static_cast<int32_t>(book->pages.size()); }
    bool HasPage() const { return currentPage >= 0 && currentPage < PageCount(); }
    TypesetPage& Page() { return book->pages[static_cast<std::size_t>(currentPage)]; }
    // The punctuation mode of the current style (0..4; anything else counts as 0).
    int32_t Mode() {
        const int32_t m = Style().punctuation.BIAODIAN_TYPE;
        return m >= 0 && m <= 4 ? m : 0;
    }
};

}  // namespace moshu
