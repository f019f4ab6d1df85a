// A typesetting run: the whole text and a parameter set in, a book of pages out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "params/layout_params.h"
#include "pictures/picture_files.h"
#include "typeset/run_state.h"
#include "typeset/text_proc.h"
#include "typeset/typeset_book.h"

namespace moshu {

// The message shown when the parameter set holds no style.
inline const std::u16string kNoStyleMessage = u"添加框架参数出错！";

struct TypesetOptions {
    // The text has no parameter file of its own, so 【CS name】 may load a preset.
    bool textHasNoParamFile = true;
    // Double-page display: the page widths of styles the run creates or loads.
    bool doublePage = false;
    // Where the pictures of 【TP…】 are looked up (their pixel size decides how they are
    // fitted): the text's folder, the project's folder and the data folder. An empty data
    // folder is taken as DataFolder().
    PictureFolders pictureFolders;
    // The program's default picture flag groups D1..D4, which supply the bits a picture
    // command does not give.
    std::array<int32_t, 4> defaultPictureFlags{};
    // Whether the columns keep where their characters came from (ColumnEntry::sources).
    bool keepSources = true;
    // The 白文 edition: the lines it was made from, against which the sources are found
    // (null: the lines typeset are the text).
    const std::vector<std::u16string>* sourceLines = nullptr;
};

// Owns the processors of a run (the text box processor with its side-note processor, and
// the head box processor); lives as long as the view that shows the book.
class TypesetRun {
  public:
    TypesetRun();
    TypesetRun(const TypesetRun&) = delete;
    TypesetRun& operator=(const TypesetRun&) = delete;

    // Typesets the lines (display form, one paragraph each) with the parameter set into
    // `book`, which is emptied first. The run may add entries to the set (styles named by
    // 【BS…】, attached fonts and marks named by tags, the raisedHead flag) and 【CS…】 may
    // replace it. False, with the message kNoStyleMessage, when the set holds no style.
    bool Typeset(LayoutParams& params, const std::vector<std::u16string>& lines, TypesetBook& book,
                 const TypesetOptions& options = {});

    // After a run: the book title of 【SM…】 (empty if none) and the name of the preset
    // loaded by 【CS…】 (empty if none).
    const std::u16string& BookTitle() const { return state.bookTitle; }
    const std::u16string& SwitchedParamName() const { return state.switchedParamName; }
    // The head notes (textProc.headNotes) the run could not set, in text order.
    const std::vector<UnsetHeadNote>& UnsetHeadNotes() const { return state.unsetHeadNotes; }

    TTextBoxProc textProc;
    THeadBoxProc headProc;
    RunState state;
};

// Typesets with a run holder of its own.
bool Typeset(LayoutParams& params, const std::vector<std::u16string>& lines, TypesetBook& book,
             const TypesetOptions& options = {});

// Binds the processors to the current style of the run (text box, head box) and refreshes
// the current column's free length.
void BindProcessors(RunState& run);
// Sets the head-box notes after the main text (head box processor).
void SetHeadNotes(RunState& run);

}  // namespace moshu
