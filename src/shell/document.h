// An open text as the command line and the application see it: its lines, its parameter set
// (the parameter file beside the text, or the defaults), the typeset book and its
// composition.
#pragma once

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
    // Typesets lines already read with a parameter set already loaded: the way the
    // application opens a text, whose parameters come from its companions or its project.
    // `ownParams`: the set came from a parameter file of the text or its folder, so a preset
    // the text names does not replace it.
    bool Load(const std::u16string& textPath, std::vector<std::u16string> lines,
              const LayoutParams& loaded, const DocumentOptions& options, bool ownParams);
    // Typesets the current lines with the current parameters and composes the pages.
    bool Typeset();

    // The title shown for the text: the book title of 【SM…】, else the file name without
    // its extension.
    const std::u16string& title() const { return title_; }
    const std::u16string& textPath() const { return textPath_; }
    bool hasOwnParams() const { return hasOwnParams_; }
    // The preset the text loaded by name during the last run (empty if none).
    const std::u16string& presetName() const { return run_.SwitchedParamName(); }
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
