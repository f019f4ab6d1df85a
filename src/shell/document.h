// An open text as the command line and the application see it: its lines, its parameter set
// (the parameter file beside the text, or the defaults), the typeset book and its
// composition.
//
// The parameters are found as the application finds them when it opens a text: a file named
// by the caller, else the ".pra" beside the text, else the defaults (and a preset the text
// names with 【CS…】 may apply). A named file that cannot be read fails the opening; a file
// beside the text that cannot be read is passed over with a warning, as if there were none.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "markup/text_model.h"
#include "pages/composition.h"
#include "params/layout_params.h"
#include "pictures/picture_files.h"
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
    // message followed by the path and the reason in `error`, when the text or a named
    // parameter file cannot be read.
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
    // The same text and parameters shown in single or double display: a new document typeset
    // again (this one stays as it is, for whoever still draws it), with `view` (a view of
    // this document) converted into its composition's ViewIndex so that the same page stays
    // in view. Null when a scroll is asked to show double pages, or when the typesetting
    // fails.
    std::shared_ptr<Document> WithDoublePage(bool doublePage, int32_t view) const;

    // What the last Open and Typeset passed over, one message each: a parameter file beside
    // the text that could not be read, head notes the head box could not show.
    std::vector<std::u16string> warnings() const;
    // True when `path` is one of the files the document was read from (the text, its
    // parameter file): the same file by identity, whatever the spelling, and through hard
    // and symbolic links. Writing there would destroy the source.
    bool IsSourceFile(const std::string& path) const;

    // The title shown for the text: the book title of 【SM…】, else the file name without
    // its extension.
    const std::u16string& title() const { return title_; }
    const std::u16string& textPath() const { return textPath_; }
    // The parameter file the set was read from; empty for the defaults.
    const std::u16string& praPath() const { return praPath_; }
    bool hasOwnParams() const { return hasOwnParams_; }
    // The preset the text loaded by name during the last run (empty if none).
    const std::u16string& presetName() const { return run_.SwitchedParamName(); }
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
    // Resets the parameters for the options and reads the parameter file, if any; false
    // with the path and the reason in `reason` when it cannot be read (the set is then the
    // defaults of the options).
    bool LoadParams(const std::u16string& praPath, std::string& reason);
    void WarnOfUnsetHeadNotes();

    TypesetRun run_;
    DocumentOptions options_;
    std::u16string textPath_;
    std::u16string praPath_;
    std::u16string title_;
    std::u16string paramsWarning_;     // from Open
    std::u16string headNotesWarning_;  // from the last Typeset
    bool hasOwnParams_ = false;
    bool doublePageRefused_ = false;
    int32_t unclosedNoteLine_ = -1;
    uint64_t revision_ = 0;
};

// Where the pictures of a document are looked for: the data folder and the text's folder.
PictureFolders FoldersOf(const Document& document);

}  // namespace moshu
