/*
 * Asks before unsaved text or parameters could be lost, and builds the new, open, close, import
 * and export commands on those questions. PromptModifiedText and PromptUnsavedParams answer true
 * to go on and false to abandon. The commands chain them with && or early returns, so the first
 * false stops the rest. Decisions come from UserDialogs and actions go through ShellHost, while
 * ProgramState holds the modified flags that the prompts read and clear.
 */
#include "shell/shell_prompts.h"

#include "files/paths.h"

namespace moshu {

bool PromptModifiedText(ProgramState& state, ShellHost& host, UserDialogs& dialogs) {
    // The edits are handed over first, because textModified tells whether there is anything to
    // save only after that.
    host.HandOverTextEdits();
    if (!state.textModified) return true;
    // Cancel, and any answer that is neither Yes nor No, falls through to false.
    switch (dialogs.Ask(std::u16string(kAskSaveText))) {
        case Answer::Yes:
            // A text that could not be saved must not be dropped by the command that follows.
            return host.SaveText();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

bool PromptUnsavedParams(ProgramState& state, ShellHost& host, UserDialogs& dialogs) {
    // With no open text or no changes there is nothing to lose, so the command goes on without
    // asking.
    if (!state.textOpen() || !state.paramsModified) return true;
    switch (dialogs.Ask(std::u16string(kAskSaveParams))) {
        case Answer::Yes: {
            const std::u16string path = host.ParamsPath();
            // On a failed write the message names the path and paramsModified stays set, so the
            // parameters still count as unsaved.
            if (!host.WriteParams(path)) {
                dialogs.Tell(std::u16string(kFileWriteError) + u"\n" + path);
                return false;
            }
            state.paramsModified = false;
            return true;
        }
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

void FullReset(ProgramState& state, LayoutParams& params, ShellHost& host) {
    // bookTypeIndex is not cleared, so the reset keeps the chosen book type.
    ResetParams(params, state.bookTypeIndex);
    state.title.clear();
    state.currentView = -1;
    state.projectOpen = false;
    state.doublePage = false;
    state.basePath.clear();
    state.paramsModified = false;
    state.presetName.clear();
    state.typeset = false;
    state.textModified = false;  // the text pane is cleared with the panes
    host.ClearPanes();
}

bool NewDocument(ProgramState& state, LayoutParams& params, ShellHost& host, UserDialogs& dialogs) {
    // Parameters are asked about before the text, and either cancel returns before anything is
    // reset.
    if (state.textOpen()) {
        if (!PromptUnsavedParams(state, host, dialogs)) return false;
        if (!PromptModifiedText(state, host, dialogs)) return false;
    }
    FullReset(state, params, host);
    return true;
}

// A dot counts only after the last separator, so a dot in a folder name, or no dot at all, returns
// the path whole; a file name ending in ".txt" loses those four units.
std::u16string BasePathOf(const std::u16string& path) {
    const size_t slash = path.rfind(kPathSeparator);
    const size_t dot = path.rfind(u'.');
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

OpenDecision BeforeOpeningText(const std::u16string& path, bool fullReset, ProgramState& state,
                               ShellHost& host, UserDialogs& dialogs) {
    if (!state.textOpen()) return OpenDecision::Proceed;
    // Base paths are compared, so the same text under another extension also counts as already
    // open.
    if (state.basePath == BasePathOf(path)) return OpenDecision::AlreadyOpen;
    // The text is asked about before the parameters here, the reverse of NewDocument, and the
    // parameters only with fullReset.
    if (!PromptModifiedText(state, host, dialogs)) return OpenDecision::Cancelled;
    if (fullReset && !PromptUnsavedParams(state, host, dialogs)) return OpenDecision::Cancelled;
    return OpenDecision::Proceed;
}

bool BeforeClosing(ProgramState& state, ShellHost& host, UserDialogs& dialogs) {
    // && stops at the first false, so a cancelled text prompt skips the parameter question.
    return PromptModifiedText(state, host, dialogs) && PromptUnsavedParams(state, host, dialogs);
}

namespace {

std::u16string ParamsFolder(const ProgramState& state, const ShellHost& host) {
    const std::u16string path = host.ParamsPath();
    // With no parameter path there is no open text, so the dialog starts in the last folder.
    return path.empty() ? state.lastFolder : FolderOf(path);
}

}  // namespace

bool ImportParams(ProgramState& state, ShellHost& host, UserDialogs& dialogs) {
    FileChoice choice;
    choice.kind = FileChoice::Kind::Open;
    choice.filter = kParamsFilter;
    choice.defaultExtension = u"pra";
    choice.folder = ParamsFolder(state, host);
    const auto path = dialogs.ChooseFile(choice);
    // A cancelled dialog returns false with nothing changed.
    if (!path) return false;
    if (!host.ReadParams(*path)) {
        dialogs.Tell(std::u16string(kPraReadError));
        return false;
    }
    // Loaded parameters differ from the text's parameter file, so they are marked modified and the
    // text is typeset again.
    state.paramsModified = true;
    host.TypesetAgain();
    return true;
}

bool ExportParams(ProgramState& state, ShellHost& host, UserDialogs& dialogs) {
    const std::u16string paramsPath = host.ParamsPath();
    // Needs a ready state and a parameter path, which also supplies the dialog's folder and
    // proposed name.
    if (!state.ready() || paramsPath.empty()) return false;
    FileChoice choice;
    choice.kind = FileChoice::Kind::Save;
    choice.filter = kParamsFilter;
    choice.defaultExtension = u"pra";
    choice.folder = FolderOf(paramsPath);
    choice.proposedName = FileNameOf(paramsPath);
    const auto path = dialogs.ChooseFile(choice);
    if (!path) return false;
    if (!host.WriteParams(*path)) {
        // Saying "saved" after a failed write would let the user drop the only copy.
        dialogs.Tell(std::u16string(kFileWriteError) + u"\n" + *path);
        return false;
    }
    // A copy written elsewhere leaves the text's own parameter file unsaved, so the flag is
    // cleared only when the chosen path is the parameter path.
    if (*path == paramsPath) state.paramsModified = false;
    dialogs.Tell(std::u16string(kParamsSaved));
    return true;
}

}  // namespace moshu
