// The questions asked before unsaved work could be lost, and the commands built on them: new
// document and its full reset, the checks before another text is opened, closing the
// window, importing and exporting parameters. Each decides through UserDialogs and acts
// through ShellHost; Cancel always abandons the command.
#pragma once

#include <string>

#include "files/messages.h"
#include "params/layout_params.h"
#include "shell/program_state.h"
#include "shell/user_dialogs.h"

namespace moshu {

inline constexpr std::u16string_view kAskSaveText = u"預處理文本已修改，是否保存？";
inline constexpr std::u16string_view kAskSaveParams = u"是否保存當前版式參數？";
inline constexpr std::u16string_view kParamsSaved = u"参数保存结束！";
inline constexpr std::u16string_view kParamsFilter = u"參數文件(*.pra)|*.pra||";
inline constexpr std::u16string_view kTextFilter = u"預處理文本文件(*.txt)|*.txt||";

// What the prompts and resets need of the document and the window.
class ShellHost {
  public:
    virtual ~ShellHost() = default;
    // The text pane hands its edits to the text model; afterwards ProgramState::textModified
    // tells whether there is anything to save.
    virtual void HandOverTextEdits() = 0;
    // Saves the text; false when it could not be written (the host has said why).
    virtual bool SaveText() = 0;
    // Writes the parameters to `path`; false when the file could not be written.
    virtual bool WriteParams(const std::u16string& path) = 0;
    // Reads a parameter file into the current set; false when it cannot be read.
    virtual bool ReadParams(const std::u16string& path) = 0;
    // The path the text's parameters are written to; empty when no text is open.
    virtual std::u16string ParamsPath() const = 0;
    // Resets the current style and typesets the text again with the current parameters
    // (under a wait cursor).
    virtual void TypesetAgain() = 0;
    // Empties the 目錄 and 列表 trees, the text pane and the page box.
    virtual void ClearPanes() = 0;
};

// Modified text: hands the edits over, then asks; Yes saves. False: the command is abandoned
// (Cancel, or the text could not be saved, so going on would lose it).
bool PromptModifiedText(ProgramState& state, ShellHost& host, UserDialogs& dialogs);
// Unsaved parameters (a text is open and its parameters were changed): asks; Yes writes them
// to the parameter path. False: abandoned (Cancel, or they could not be written).
bool PromptUnsavedParams(ProgramState& state, ShellHost& host, UserDialogs& dialogs);

// Back to no text: default parameters (one style "para0" of the current book type), no title,
// no view, no project, single display, no base path, nothing modified, no preset, nothing
// typeset; the panes cleared.
void FullReset(ProgramState& state, LayoutParams& params, ShellHost& host);

// 57600: the prompts (parameters, then text) when a text is open, then the full reset. False
// when the user cancelled.
bool NewDocument(ProgramState& state, LayoutParams& params, ShellHost& host, UserDialogs& dialogs);

enum class OpenDecision {
    Proceed,      // go on opening
    AlreadyOpen,  // the same text is open: nothing happens, not even a prompt
    Cancelled,    // the user abandoned it
};
// The checks before the text `path` (with its extension) is opened. `fullReset` for 57601 and
// opening a folder; without it (the project tree, navigation) the parameters stay, so only
// the text is asked about.
OpenDecision BeforeOpeningText(const std::u16string& path, bool fullReset, ProgramState& state,
                               ShellHost& host, UserDialogs& dialogs);
// The base path of a text: its path without the extension of its file name.
std::u16string BasePathOf(const std::u16string& path);

// Closing the main window: modified text, then unsaved parameters. False: keep running.
bool BeforeClosing(ProgramState& state, ShellHost& host, UserDialogs& dialogs);

// 40117: choose a parameter file and load it. True when parameters were loaded.
bool ImportParams(ProgramState& state, ShellHost& host, UserDialogs& dialogs);
// 605: save the parameters under a chosen name. True when a file was written.
bool ExportParams(ProgramState& state, ShellHost& host, UserDialogs& dialogs);

}  // namespace moshu
