/*
 * Carries out the session's commands over the state, the parameter set, the project and the shown
 * document. An open command runs in a set order: the prompts, Reset, the parameters loaded, then
 * LoadText, which reads the lines and hands a new Document to Show. Show takes over the document's
 * parameters and publishes the document to the view. Later changes reach the screen through
 * Retypeset, which builds a fresh Document from the lines held in text_. generation_ and
 * previewSerial_ let ShowPreview drop a worker result that a newer run or request has made stale,
 * and StartHistory restarts the parameter history after each load.
 */
#include "shell/app_session.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/data_folders.h"
#include "files/paths.h"
#include "files/text_line_file.h"
#include "files/utf.h"
#include "params/pra_file.h"
#include "shell/companion_params.h"
#include "shell/legacy_project_file.h"
#include "shell/project_walk.h"
#include "shell/toolbar_boxes.h"

namespace moshu {

namespace {

// The error_code overload makes a missing or unreadable path give false instead of throwing, so
// OpenPath then treats it as a text.
bool IsFolder(const std::u16string& path) {
    std::error_code error;
    return std::filesystem::is_directory(NativePath(path), error);
}

// An empty last folder falls back to the program's folder.
std::u16string DialogFolder(const ProgramState& state) {
    return state.lastFolder.empty() ? AppFolder() : state.lastFolder;
}

}  // namespace

// The parameters are set up for the state's book type index before the history starts, so the
// history's first step holds that set.
AppSession::AppSession(SessionView& view, UserDialogs& dialogs) : view_(view), dialogs_(dialogs) {
    ResetParams(params_, state.bookTypeIndex);
    StartHistory();
}

void AppSession::StartHistory() {
    history_.Start(params_, !state.paramsModified);
}

// FullReset resets the shared state and parameters with the session as host; the fields only the
// session holds are cleared after it.
void AppSession::Reset() {
    FullReset(state, params_, *this);
    project_.reset();
    state.folderMode = false;
    state.currentFile = 0;
    ownParamsLoaded_ = false;
}

// Bumping generation_ makes ShowPreview discard any preview job prepared before the clear.
void AppSession::ClearPanes() {
    ++generation_;
    document_.reset();
    text_.s_txtArray.clear();
    if (textView_) textView_->Clear();
    view_.ShowDocument(nullptr, -1);
    view_.ClearPanes();
}

DocumentOptions AppSession::Options() const {
    DocumentOptions options;
    options.doublePage = state.doublePage;
    options.plain = plain_;
    return options;
}

// Each shown document bumps generation_, so a preview prepared against the document shown before
// is refused later.
bool AppSession::Show(std::unique_ptr<Document> document, int32_t view,
                      std::optional<PageIndex> index) {
    ++generation_;
    if (document->doublePageRefused()) state.doublePage = false;
    // The run may add styles and fonts to the set; they stay with the current parameters.
    params_ = document->params;
    state.title = document->title();
    state.presetName = document->presetName();
    state.bookTypeIndex = BookTypeBoxIndex(params_);
    state.typeset = true;
    const int32_t count = document->composition.ViewCount();
    // The view is clamped to the document's views: with 4 views, view 7 becomes 3; with none, -1.
    state.currentView = count > 0 ? std::clamp(view, 0, count - 1) : -1;
    document_ = std::move(document);
    // A preview brings its own page index; any other run builds the pane's index from the book.
    if (textView_) {
        if (index)
            textView_->Init(text_, std::move(*index));
        else
            textView_->Init(text_, document_->book);
    }
    view_.ShowDocument(document_, state.currentView);
    return true;
}

// Every open path and every retypesetting run of a new text ends here and then in Show at view 0.
bool AppSession::LoadText(const std::u16string& path, bool quiet) {
    std::vector<std::u16string> lines;
    std::string reason;
    if (!ReadTextLines(path, lines, &reason)) {
        if (!quiet) dialogs_.Tell(std::u16string(kTextReadError) + u" " + Utf8ToUtf16(reason));
        // Without its text nothing is open: the same path may be chosen again.
        state.basePath.clear();
        state.typeset = false;
        return false;
    }
    // Another text: the pane loads it afresh.
    if (textView_) textView_->Clear();
    // A copy, because the lines themselves are moved into Load below.
    text_.s_txtArray = lines;
    textPath_ = path;
    auto document = std::make_unique<Document>();
    document->Load(path, std::move(lines), params_, Options(), ownParamsLoaded_);
    return Show(std::move(document), 0);
}

// The text is not read from disk again: the new Document is built from the lines held in text_.
void AppSession::Retypeset(int32_t view, bool handOver) {
    if (!document_) return;
    // A change of display or parameters shows the text as the pane holds it.
    if (handOver) HandOverTextEdits();
    auto document = std::make_unique<Document>();
    document->Load(textPath_, text_.s_txtArray, params_, Options(), ownParamsLoaded_);
    Show(std::move(document), view);
}

// The companion parameters are loaded before LoadText so the first run uses them. Any source other
// than the defaults counts as the text's own set.
bool AppSession::OpenText(const std::u16string& path) {
    if (BeforeOpeningText(path, true, state, *this, dialogs_) != OpenDecision::Proceed)
        return false;
    Reset();
    state.basePath = BasePathOf(path);
    state.lastFolder = FolderOf(path);
    const CompanionLoad load = LoadCompanionParams(state.basePath, params_, state.doublePage);
    ownParamsLoaded_ = load.source != ParamSource::Defaults;
    const bool opened = LoadText(path);
    // Started after the run, because Show replaced params_ with the set the run left. It also
    // restarts when the text could not be read.
    StartHistory();
    return opened;
}

bool AppSession::OpenFolder(const std::u16string& folderPath) {
    const std::u16string folder = NormalizeFolderPath(folderPath);
    // Opening the project that is already open does nothing.
    if (IsOpenProjectFolder(project_.get(), folder)) return false;
    // An open project only asks about its parameters; a single open text also asks about the text.
    if (state.projectOpen) {
        if (!PromptUnsavedParams(state, *this, dialogs_)) return false;
    } else if (state.textOpen()) {
        if (!PromptUnsavedParams(state, *this, dialogs_)) return false;
        if (!PromptModifiedText(state, *this, dialogs_)) return false;
    }
    Reset();
    state.folderMode = true;
    state.lastFolder = folder;
    auto project = std::make_unique<TextProject>();
    // On failure the session stays reset, in folder mode, with no project.
    if (!project->Build(folder)) {
        dialogs_.Tell(std::u16string(kTextReadError) + u"\n" + folder);
        return false;
    }
    project_ = std::move(project);
    state.projectOpen = true;
    view_.ShowProjectTree(ProjectTreeItems(project_.get()));
    ownParamsLoaded_ = LoadFolderParams(folder, params_, state.doublePage);
    // Restarted once the folder's parameters are in, and again after the first text's run changes
    // params_. An empty project stays open but returns false.
    StartHistory();
    if (project_->fileCount() == 0) return false;
    state.currentFile = 0;
    state.basePath = BasePathOf(project_->File(0)->name);
    const bool opened = LoadText(project_->File(0)->name);
    StartHistory();
    return opened;
}

// There is no Reset here: the project, its parameters and the history stay.
bool AppSession::OpenFile(int32_t index) {
    const TFile* file = project_ ? project_->File(index) : nullptr;
    if (!file) return false;
    // Navigation and the tree keep the project and its parameters: only the text is asked
    // about.
    const OpenDecision decision = BeforeOpeningText(file->name, false, state, *this, dialogs_);
    if (decision == OpenDecision::AlreadyOpen) return false;
    if (decision == OpenDecision::Cancelled) return false;
    state.currentFile = index;
    state.basePath = BasePathOf(file->name);
    return LoadText(file->name);
}

// The decision decides the result first. A text that is already open counts as opened only while a
// document is shown.
ContentsExportHost::OpenResult AppSession::OpenFileForExport(int32_t index) {
    using Result = ContentsExportHost::OpenResult;
    const TFile* file = project_ ? project_->File(index) : nullptr;
    if (!file) return Result::Unreadable;
    switch (BeforeOpeningText(file->name, false, state, *this, dialogs_)) {
        case OpenDecision::AlreadyOpen:
            return document_ ? Result::Opened : Result::Unreadable;
        case OpenDecision::Cancelled:
            return Result::Cancelled;
        case OpenDecision::Proceed:
            break;
    }
    state.currentFile = index;
    state.basePath = BasePathOf(file->name);
    // Loaded quietly, so the export reports an unreadable file instead of a dialog.
    return LoadText(file->name, true) ? Result::Opened : Result::Unreadable;
}

bool AppSession::SelectTreeItem(uint32_t value, bool rootItem) {
    // Tree items that stand for no file give no index and return false.
    const auto index = FileOfTreeValue(value, rootItem, FileCount());
    return index && OpenFile(*index);
}

// The prompts come only when LegacyOpenAsksFirst says so for the current base path and the chosen
// file.
bool AppSession::OpenLegacyFile(const std::u16string& path) {
    if (LegacyOpenAsksFirst(state.basePath, path)) {
        if (!PromptUnsavedParams(state, *this, dialogs_)) return false;
        if (!PromptModifiedText(state, *this, dialogs_)) return false;
    }
    Reset();
    // The legacy file fills params_. After a failed read the session is left reset.
    const LegacyReadResult read = ReadLegacyProjectFile(path, params_);
    if (!read.ok()) {
        dialogs_.Tell(std::u16string(read.message()));
        return false;
    }
    state.basePath = BasePathOf(path);
    state.lastFolder = FolderOf(path);
    state.paramsModified = false;
    // The set came from the file, so it is unmodified and counts as the text's own.
    ownParamsLoaded_ = true;
    const bool opened = LoadText(state.basePath + u".txt");
    StartHistory();
    return opened;
}

bool AppSession::OpenPath(const std::u16string& path) {
    return IsFolder(path) ? OpenFolder(path) : OpenText(path);
}

bool AppSession::ChooseAndOpenText() {
    FileChoice choice;
    choice.filter = kTextFilter;
    choice.defaultExtension = u"txt";
    choice.folder = DialogFolder(state);
    // A cancelled dialog gives no path, and the command returns false.
    const auto path = dialogs_.ChooseFile(choice);
    return path && OpenText(*path);
}

bool AppSession::ChooseAndOpenFolder() {
    FileChoice choice;
    choice.kind = FileChoice::Kind::Folder;
    choice.folder = DialogFolder(state);
    const auto path = dialogs_.ChooseFile(choice);
    return path && OpenFolder(*path);
}

bool AppSession::ChooseAndOpenLegacyFile() {
    FileChoice choice;
    choice.filter = kLegacyFileFilter;
    choice.defaultExtension = kLegacyExtension;
    choice.folder = DialogFolder(state);
    const auto path = dialogs_.ChooseFile(choice);
    return path && OpenLegacyFile(*path);
}

bool AppSession::NewDocument() {
    if (state.textOpen()) {
        if (!PromptUnsavedParams(state, *this, dialogs_)) return false;
        if (!PromptModifiedText(state, *this, dialogs_)) return false;
    }
    Reset();
    StartHistory();
    return true;
}

bool AppSession::BeforeClosing() {
    return moshu::BeforeClosing(state, *this, dialogs_);
}

bool AppSession::WriteParams(const std::u16string& path) {
    // Only a write to the session's own parameter path marks the history saved. Writing elsewhere
    // leaves the modified state as it is.
    if (!WritePra(params_, path)) return false;
    // What the parameter file now holds: undoing back to here leaves nothing unsaved.
    if (path == ParamsPath()) history_.MarkSaved();
    return true;
}

bool AppSession::ReadParams(const std::u16string& path) {
    // A file that fails half way must not leave half a set behind.
    LayoutParams read = params_;
    if (!ReadPra(read, path, state.doublePage)) return false;
    params_ = std::move(read);
    return true;
}

std::u16string AppSession::ParamsPath() const {
    ParamPathState paths;
    paths.ownParamsLoaded = ownParamsLoaded_;
    paths.presetName = state.presetName;
    paths.project = project_.get();
    paths.basePath = state.basePath;
    return ParameterPath(paths);
}

void AppSession::TypesetAgain() {
    // The run starts from the first style whatever style the last one ended in.
    Retypeset(state.currentView);
}

void AppSession::ParamsApplied() {
    Retypeset(state.currentView);
    // The step holds the set as the run left it, which typesetting it again reproduces.
    history_.Record(params_);
    state.paramsModified = history_.Modified();
}

bool AppSession::UndoParams() {
    return RestoreParams(history_.Undo());
}

bool AppSession::RedoParams() {
    return RestoreParams(history_.Redo());
}

// Undo or Redo gives null when there is no step, and then nothing changes.
bool AppSession::RestoreParams(const LayoutParams* params) {
    if (!params) return false;
    params_ = *params;
    // The step's set is brought to the state's book type and display, so undo never changes them.
    if (params_.BOOK_TYPE != state.bookTypeIndex)
        SetBookType(params_, state.bookTypeIndex, state.doublePage);
    else
        RecomputeMaxima(params_, state.doublePage);
    state.paramsModified = history_.Modified();
    Retypeset(state.currentView);
    return true;
}

// Without a document, pictures are looked for in the data folder and the current directory.
PictureFolders AppSession::PictureFolderSet() const {
    if (document_) return FoldersOf(*document_);
    PictureFolders folders;
    folders.dataFolder = DataFolder();
    folders.textFolder = u".";
    return folders;
}

// Copies the pane's edits into text_ and takes over its modified flag; with no pane or document
// there is nothing to hand over.
void AppSession::HandOverTextEdits() {
    if (!textView_ || !document_) return;
    textView_->SaveModifiedText(text_);
    state.textModified = textView_->textModified;
}

// Without a pane the held lines are written straight to the text file. A failed pane save leaves
// the text marked modified.
bool AppSession::SaveText() {
    if (!document_) return true;  // nothing open, nothing to lose
    if (state.basePath.empty()) return SaveTextAs();
    if (!textView_) return WriteTextLines(state.basePath + u".txt", text_.s_txtArray);
    if (!textView_->Save(text_, state.basePath, dialogs_)) {
        state.textModified = true;
        return false;
    }
    state.textModified = false;
    return true;
}

bool AppSession::SaveTextAs() {
    if (!document_) return false;
    // Handed over first so the written file holds the pane's edits.
    HandOverTextEdits();
    FileChoice choice;
    choice.kind = FileChoice::Kind::Save;
    choice.filter = kTextFilter;
    choice.defaultExtension = u"txt";
    choice.folder = DialogFolder(state);
    choice.proposedName = FileNameOf(document_->textPath());
    const auto path = dialogs_.ChooseFile(choice);
    if (!path) return false;
    const std::u16string basePath = BasePathOf(*path);
    if (textView_) {
        if (!textView_->Save(text_, basePath, dialogs_)) return false;
    } else if (!WriteTextLines(basePath + u".txt", text_.s_txtArray)) {
        dialogs_.Tell(std::u16string(kFileWriteError) + u"\n" + *path);
        return false;
    }
    // Only a written file moves the text to its new name: a failed save keeps the old one.
    // The runs that follow typeset the text under that name.
    textPath_ = basePath + u".txt";
    state.basePath = basePath;
    state.lastFolder = FolderOf(basePath);
    state.title = FileNameOf(basePath);
    state.textModified = false;
    return true;
}

// PrepareTypeSetting already puts the edits into text_, so Retypeset is told not to hand them over
// again. The first run starts at view 0.
bool AppSession::TypesetFromPane(bool keepPlace) {
    if (!document_ || !textView_) return false;
    if (keepPlace) textView_->KeepPlaceForTypeSetting();
    const bool firstRun = textView_->PrepareTypeSetting(text_);
    state.textModified = textView_->textModified;
    state.typeset = true;
    Retypeset(firstRun ? 0 : state.currentView, false);
    return true;
}

// The job takes copies of the lines, parameters and options, so the worker shares nothing with the
// session. Each call raises previewSerial_, so only the newest job can pass ShowPreview.
std::optional<PreviewJob> AppSession::PreparePreview() {
    if (!document_ || !textView_ || !state.ready()) return std::nullopt;
    textView_->PrepareTypeSetting(text_);
    state.textModified = textView_->textModified;
    PreviewJob job;
    job.serial = ++previewSerial_;
    job.generation = generation_;
    job.textPath = textPath_;
    job.lines = text_.s_txtArray;
    job.params = params_;
    job.options = Options();
    job.ownParams = ownParamsLoaded_;
    return job;
}

bool AppSession::ShowPreview(PreviewResult result) {
    if (!result.document || !textView_ || !document_) return false;
    // Another run showed a newer state of the book, or a newer preview is on its way.
    if (result.generation != generation_ || result.serial != previewSerial_) return false;
    textView_->KeepPlaceForTypeSetting();
    state.typeset = true;
    return Show(std::move(result.document), state.currentView, std::move(result.index));
}

bool AppSession::ImportParams() {
    if (!moshu::ImportParams(state, *this, dialogs_)) return false;
    StartHistory();
    return true;
}

bool AppSession::ExportParams() {
    return moshu::ExportParams(state, *this, dialogs_);
}

std::u16string AppSession::RecentPath() const {
    if (state.folderMode && project_) return project_->path;
    return document_ ? document_->textPath() : std::u16string();
}

NavigationFacts AppSession::Navigation() {
    // The session is passed as the file list only while a project is open; Navigate also needs
    // folder mode.
    return MakeNavigationFacts(state, view_.Views(), project_ ? this : nullptr);
}

bool AppSession::IsEnabled(int32_t id, const CommandFacts& facts) const {
    return IsCommandEnabled(id, state, facts);
}

bool AppSession::Navigate(int32_t id) {
    return moshu::Navigate(id, state, view_.Views(), state.folderMode && project_ ? this : nullptr);
}

bool AppSession::ToggleDoublePage() {
    if (!state.ready() || !document_) return false;
    // The composition knows which view of the other display shows the current pages.
    PageComposition composition = document_->composition;
    composition.ViewIndex = state.currentView;
    if (!composition.ToggleDoublePage()) return false;  // a scroll has no double display
    state.doublePage = composition.DoublePage != 0;
    RecomputeMaxima(params_, state.doublePage);
    // Typesets at the view index the toggle worked out.
    Retypeset(composition.ViewIndex);
    return true;
}

bool AppSession::SelectBookType(int32_t index) {
    if (!document_) return false;
    PageComposition composition = document_->composition;
    // Works on a copy of the composition. A refused book type leaves the text as it is shown.
    if (!moshu::SelectBookType(index, state, composition, params_)) return false;
    Retypeset(state.currentView);
    return true;
}

bool AppSession::TogglePlainEdition() {
    if (!state.ready() || !document_) return false;
    plain_ = !plain_;
    Retypeset(state.currentView);
    return true;
}

void AppSession::ApplySettings(const AppSettings& settings) {
    // Kept whole so that the blocks the session does not use are written back unchanged by
    // Settings().
    settings_ = settings;
    state.printMargins = {settings.printMarginLeft, settings.printMarginTop,
                          settings.printMarginRight, settings.printMarginBottom};
    state.printOrientation = settings.printOrientation;
    state.zoomIndex = ClampZoomIndex(settings.zoomIndex);
    state.lastFolder = settings.lastFolder;
    state.doublePage = settings.doublePage;
    if (!state.lastFolder.empty()) {
        std::error_code error;  // a folder that has gone leaves the directory as it is
        // The error_code overload keeps a missing folder from throwing.
        std::filesystem::current_path(NativePath(state.lastFolder), error);
    }
}

AppSettings AppSession::Settings() const {
    // Starts from the kept settings and lays the state's current values over them; the zoom index
    // is clamped both ways.
    AppSettings settings = settings_;
    settings.printMarginLeft = state.printMargins.left;
    settings.printMarginTop = state.printMargins.top;
    settings.printMarginRight = state.printMargins.right;
    settings.printMarginBottom = state.printMargins.bottom;
    settings.printOrientation = state.printOrientation;
    settings.zoomIndex = ClampZoomIndex(state.zoomIndex);
    settings.lastFolder = state.lastFolder;
    settings.doublePage = state.doublePage;
    return settings;
}

}  // namespace moshu
