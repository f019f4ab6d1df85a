// The desktop program's one session: the program state, the current parameters, the open
// project and the typeset document, and the commands that change them (opening a text, a
// folder or a legacy file, the tree's selection, new document, navigation, the book type box,
// single or double display, importing and exporting parameters, the settings kept between
// runs). The window shows what the session holds through SessionView and asks the user
// through UserDialogs; it decides nothing itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/param_dialogs.h"
#include "files/messages.h"
#include "params/layout_params.h"
#include "shell/command_table.h"
#include "shell/contents_export.h"
#include "shell/document.h"
#include "shell/navigation.h"
#include "shell/params_history.h"
#include "shell/preview_typesetter.h"
#include "shell/program_state.h"
#include "shell/project_tree.h"
#include "shell/settings_file.h"
#include "shell/shell_prompts.h"
#include "shell/text_project.h"
#include "shell/user_dialogs.h"
#include "textpane/text_view.h"

namespace moshu {

// What the session asks of the window.
class SessionView {
  public:
    virtual ~SessionView() = default;
    // Shows a typeset document at `view` (clamped); null shows nothing. The document does not
    // change afterwards: a new typesetting comes as a new document.
    virtual void ShowDocument(std::shared_ptr<const Document> document, int32_t view) = 0;
    // Fills the 列表 pane (empty: cleared).
    virtual void ShowProjectTree(const std::vector<ProjectTreeItem>& items) = 0;
    // Empties the 目錄 and 列表 trees, the text pane and the page box.
    virtual void ClearPanes() = 0;
    // The page view, for navigation.
    virtual ViewNavigator& Views() = 0;
};

class AppSession : public ShellHost, public ProjectFiles, public ParamsHost {
  public:
    AppSession(SessionView& view, UserDialogs& dialogs);

    // 57601 once a text is chosen: the checks and prompts, the full reset, the companion
    // parameters, then the text. False when nothing new was opened.
    bool OpenText(const std::u16string& path);
    // 40119 once a folder is chosen. False when nothing new was opened.
    bool OpenFolder(const std::u16string& folderPath);
    // 40022 once a legacy file is chosen.
    bool OpenLegacyFile(const std::u16string& path);
    // A path from the command line or dropped on the window: a folder opens as a project,
    // anything else as a text.
    bool OpenPath(const std::u16string& path);
    // The dialogs of 57601, 40119 and 40022, then the commands above.
    bool ChooseAndOpenText();
    bool ChooseAndOpenFolder();
    bool ChooseAndOpenLegacyFile();

    // The 列表 pane's selection moved to an item with `value`.
    bool SelectTreeItem(uint32_t value, bool rootItem);
    // 57600 with its prompts.
    bool NewDocument();
    // Closing the window: the prompts; false keeps it open.
    bool BeforeClosing();
    // 57604: the text under a chosen name; the base path, the last folder and the title
    // follow the new name once the file is written. True when a file was written.
    bool SaveTextAs();
    // The text pane that edits the text (null: none; the text is then only read).
    void AttachTextView(TTextView* textView) { textView_ = textView; }
    TTextView* textView() const { return textView_; }
    // TypeSetting (Ctrl+T) and, with `keepPlace`, OnShowTypeSetting (排版 of the pane) and
    // the live preview: the pane's edits are typeset and shown. False when nothing is open.
    bool TypesetFromPane(bool keepPlace);
    // The live preview on a worker: the edits handed over and a job of copies made (nothing
    // when no text is open); then the worker's result shown, unless a newer preview was
    // asked for or the book changed meanwhile (another text, parameters, display). True when
    // it was shown.
    std::optional<PreviewJob> PreparePreview();
    bool ShowPreview(PreviewResult result);
    // The lines the next typesetting run takes (the edits the pane handed over).
    const std::vector<std::u16string>& lines() const { return text_.s_txtArray; }
    // 40117 and 605.
    bool ImportParams();
    bool ExportParams();
    // 503 … 508.
    bool Navigate(int32_t id);
    // 501: double display on or off, and the text typeset again.
    bool ToggleDoublePage();
    // The book type box chose `index`.
    bool SelectBookType(int32_t index);
    // 40300: the plain edition on or off, and the text typeset again at the view shown (the
    // plain edition has fewer views: the last one stands in for views past its end).
    bool TogglePlainEdition();
    bool plain() const { return plain_; }
    // File `index` of the project opened for a project export: the text already open counts
    // as opened, and a text that cannot be read is left for the export to report.
    ContentsExportHost::OpenResult OpenFileForExport(int32_t index);
    // The page view moved to `view`.
    void ViewShown(int32_t view) { state.currentView = view; }

    // What the recent-file list keeps of what is open: the project's folder in folder mode,
    // else the text; empty when nothing is open.
    std::u16string RecentPath() const;

    NavigationFacts Navigation();
    bool IsEnabled(int32_t id, const CommandFacts& facts) const;

    // The settings file's values into the state (and the process's current directory to the
    // last folder), and back.
    void ApplySettings(const AppSettings& settings);
    AppSettings Settings() const;
    // The kept settings the session does not use itself (the text pane's font, the live
    // preview): the window changes them here and Settings() writes them back.
    AppSettings& keptSettings() { return settings_; }

    const TextProject* project() const { return project_.get(); }
    const std::shared_ptr<const Document>& document() const { return document_; }
    const LayoutParams& params() const { return params_; }

    // ShellHost
    void HandOverTextEdits() override;
    // 2281, Ctrl+S and Yes to the modified-text question: save as when there is no base path.
    bool SaveText() override;
    bool WriteParams(const std::u16string& path) override;
    bool ReadParams(const std::u16string& path) override;
    std::u16string ParamsPath() const override;
    void TypesetAgain() override;
    void ClearPanes() override;

    // ParamsHost: the parameter windows edit the session's set.
    LayoutParams& EditableParams() override { return params_; }
    void ParamsApplied() override;
    PictureFolders PictureFolderSet() const override;
    bool DoublePage() const override { return state.doublePage; }

    // The parameters' undo history: the set one applied change back or forward, typeset
    // again. The book type and the display stay as they are: they belong to the view. False
    // when there is no step to go.
    bool UndoParams();
    bool RedoParams();
    bool CanUndoParams() const { return history_.CanUndo(); }
    bool CanRedoParams() const { return history_.CanRedo(); }

    // ProjectFiles
    int32_t FileCount() const override { return project_ ? project_->fileCount() : 0; }
    int32_t CurrentFileIndex() const override { return state.currentFile; }
    bool OpenFile(int32_t index) override;

    ProgramState state;

  private:
    // The full reset of new document, opening a text, a folder or a legacy file.
    void Reset();
    // Reads and typesets the text at `path` with the current parameters and shows it at view
    // 0. False, after telling the user unless `quiet`, when it cannot be read.
    bool LoadText(const std::u16string& path, bool quiet = false);
    // Typesets the current text again with the current parameters and shows `view`; the
    // pane's edits are handed over first unless the caller just did.
    void Retypeset(int32_t view, bool handOver = true);
    bool Show(std::unique_ptr<Document> document, int32_t view,
              std::optional<PageIndex> index = std::nullopt);
    DocumentOptions Options() const;
    // A new history from the set now loaded.
    void StartHistory();
    // The set the history went to, typeset again.
    bool RestoreParams(const LayoutParams* params);

    SessionView& view_;
    UserDialogs& dialogs_;
    LayoutParams params_;
    std::unique_ptr<TextProject> project_;
    std::shared_ptr<const Document> document_;
    bool ownParamsLoaded_ = false;
    bool plain_ = false;  // a way of showing, like double display: kept across texts
    TTextView* textView_ = nullptr;
    VData text_;                  // the lines of the open text with the edits handed over
    std::u16string textPath_;     // the file the open text is read from and saved to
    uint64_t generation_ = 0;     // counts the documents shown and the texts cleared
    uint64_t previewSerial_ = 0;  // the newest preview asked for
    AppSettings settings_;        // the blocks the session does not use are written back as read
    ParamsHistory history_;
};

}  // namespace moshu
