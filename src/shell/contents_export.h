// Commands 40097 (導出書籤) and 40115 (導出目錄): the bookmark or contents file of the open
// text, chosen in a save dialog, or, when a text folder is open, one file for every text of
// the project, written into "Marks" or "Contents" below the project folder with the project's
// subfolders repeated there. The window supplies the dialogs, a progress dialog and the
// opening of texts; the decisions and messages are made here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/messages.h"
#include "pages/composition.h"
#include "shell/contents_files.h"
#include "shell/program_state.h"
#include "shell/text_project.h"
#include "shell/user_dialogs.h"

namespace moshu {

inline constexpr std::u16string_view kBookmarksFilter = u"書籤文件(*.mrk)|*.mrk||";
inline constexpr std::u16string_view kContentsFilter = u"目錄文件(*.cnts)|*.cnts||";
inline constexpr std::u16string_view kBookmarksFolder = u"Marks";
inline constexpr std::u16string_view kContentsFolder = u"Contents";

enum class ContentsExportKind { Bookmarks, Contents };

// What one export writes of a typeset text.
struct TextContents {
    std::u16string title;
    ContentsNodes tree;
    int32_t hasCover = 0;
    bool doublePage = false;
};

TextContents ContentsOf(const std::u16string& title, const PageComposition& composition);

// A long export reports its progress and asks whether the user has cancelled it; the window
// shows a progress dialog with a cancel button.
class ProgressSink {
  public:
    virtual ~ProgressSink() = default;
    // `done` of `total` files are finished; called with 0 before the first file.
    virtual void step(int32_t done, int32_t total) = 0;
    // Checked before each file: true once the user asked to stop.
    virtual bool cancelled() = 0;
};

// What a project export needs of the window: opening the files of the project in turn and
// returning to where the user was.
class ContentsExportHost {
  public:
    enum class OpenResult {
        Opened,      // typeset and composed: Contents() describes it
        Unreadable,  // the text could not be read; nothing said yet
        Cancelled,   // the user cancelled a prompt on the way
    };
    virtual ~ContentsExportHost() = default;
    // Opens file `index` of the project as a text without full reset, which typesets and
    // composes it (opening the text already open does nothing and succeeds).
    virtual OpenResult OpenFile(int32_t index) = 0;
    // The open text as last composed.
    virtual TextContents Contents() const = 0;
    // Shows `view`, clamped to the last view.
    virtual void GoToView(int32_t view) = 0;
};

// The file a project export writes for `textPath`: the text's path below `projectPath`
// repeated below `outputFolder`, with its extension replaced by `extension` (with its dot).
// A text outside the project folder goes straight into `outputFolder`.
std::u16string ProjectOutputPath(const std::u16string& textPath, const std::u16string& projectPath,
                                 const std::u16string& outputFolder, std::u16string_view extension);

// Writes one export of `contents` to `path`, creating the folders it goes into. False when
// the file could not be written (an older file there is then untouched).
bool WriteContentsExport(ContentsExportKind kind, const std::u16string& path,
                         const TextContents& contents, const ContentsOptions& options);

// One text: a save dialog offering the title in "Marks" or "Contents" below the last chosen
// folder (the program folder when there is none), then the file and one message. `options`
// are those of the 目錄參數 dialog (not used for bookmarks). True when a file was written.
bool ExportTextContents(ContentsExportKind kind, const ProgramState& state,
                        const TextContents& contents, const ContentsOptions& options,
                        UserDialogs& dialogs);

// The whole project, file by file, into "Marks" or "Contents" below the project folder; then
// the file and view that were shown are shown again, and one message sums up. A text that
// cannot be read is reported and left out (the run then ends in the failure message); a file
// that cannot be written is reported and ends the run; a cancel ends it with the cancel
// message, keeping what was written. True when every text was exported.
bool ExportProjectContents(ContentsExportKind kind, const ProgramState& state,
                           const TextProject& project, const ContentsOptions& options,
                           ContentsExportHost& host, ProgressSink& progress, UserDialogs& dialogs);

// The command: the project export in folder mode with a project of at least one text,
// else the export of the open text.
bool RunContentsExport(ContentsExportKind kind, const ProgramState& state,
                       const TextProject* project, const ContentsOptions& options,
                       ContentsExportHost& host, ProgressSink& progress, UserDialogs& dialogs);

}  // namespace moshu
