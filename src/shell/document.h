// An open text as the command line and the application see it: its lines, its parameter set
// (the parameter file beside the text, or the defaults), the typeset book and its
// composition.
#pragma once

#include <memory>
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
};

class Document {
  public:
    // Reads the text and its parameters and typesets it. False, with the user-facing
    // message in `error`, when the text or a named parameter file cannot be read.
    bool Open(const std::u16string& textPath, const DocumentOptions& options,
              std::u16string& error);
    // Typesets the current lines with the current parameters and composes the pages.
    bool Typeset();
    // The same text and parameters shown in single or double display: a new document typeset
    // again (this one stays as it is, for whoever still draws it), with `view` (a view of
    // this document) converted into its composition's ViewIndex so that the same page stays
    // in view. Null when a scroll is asked to show double pages, or when the typesetting
    // fails.
    std::shared_ptr<Document> WithDoublePage(bool doublePage, int32_t view) const;

    // The title shown for the text: the book title of 【SM…】, else the file name without
    // its extension.
    const std::u16string& title() const { return title_; }
    const std::u16string& textPath() const { return textPath_; }
    bool hasOwnParams() const { return hasOwnParams_; }
    bool doublePage() const { return options_.doublePage; }
    // True when double-page display was asked for a scroll, which is shown single.
    bool doublePageRefused() const { return doublePageRefused_; }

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
};

}  // namespace moshu
