// An open text as the command line and the application see it: its lines, its parameter set
// (the parameter file beside the text, or the defaults), the typeset book and its
// composition.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "markup/text_model.h"
#include "pages/composition.h"
#include "params/layout_params.h"
#include "typeset/typeset_book.h"
#include "typeset/typeset_run.h"

namespace moshu {

struct DocumentOptions {
    std::u16string praPath;           // empty: the parameter file beside the text, if any
    std::optional<int32_t> bookType;  // applied with SetBookType before typesetting
    bool doublePage = false;
    // The 白文 edition: the book is typeset with its double-line notes, head notes and side
    // notes left out (the text itself keeps them).
    bool plain = false;
};

class Document {
  public:
    // Reads the text and its parameters and typesets it. False, with the user-facing
    // message in `error`, when the text or a named parameter file cannot be read.
    bool Open(const std::u16string& textPath, const DocumentOptions& options,
              std::u16string& error);
    // Typesets the current lines with the current parameters and composes the pages.
    bool Typeset();

    // The title shown for the text: the book title of 【SM…】, else the file name without
    // its extension.
    const std::u16string& title() const { return title_; }
    const std::u16string& textPath() const { return textPath_; }
    bool hasOwnParams() const { return hasOwnParams_; }
    bool doublePage() const { return options_.doublePage; }
    // True when double-page display was asked for a scroll, which is shown single.
    bool doublePageRefused() const { return doublePageRefused_; }
    bool plain() const { return options_.plain; }
    // In the 白文 edition, the line (from 0) of a note that is never closed and takes the
    // rest of the text with it; -1 when there is none.
    int32_t unclosedNoteLine() const { return unclosedNoteLine_; }
    // Counts the loads and typesetting runs: what was derived from the parameters (the
    // drawing copies of the styles) is stale once it changes.
    uint64_t revision() const { return revision_; }

    VData text;
    LayoutParams params;
    TypesetBook book;
    PageComposition composition;

  private:
    // Resets the parameters for the options and reads the parameter file, if any.
    bool LoadParams(const std::u16string& praPath);

    TypesetRun run_;
    DocumentOptions options_;
    std::u16string textPath_;
    std::u16string title_;
    bool hasOwnParams_ = false;
    bool doublePageRefused_ = false;
    int32_t unclosedNoteLine_ = -1;
    uint64_t revision_ = 0;
};

}  // namespace moshu
