/*
 * Exports bookmarks or contents, either for the open text through a save dialog or for every text
 * of a project. A project export writes into an output folder that repeats the project's
 * subfolders. RunContentsExport picks between the two exports, and both end in
 * WriteContentsExport, which creates the target folder and picks the bookmark or contents writer.
 * TextsOf supplies each kind's folder, filter, extension and messages, and each run closes with
 * one of its done, failed or cancelled messages. During a project export, ShownPlace remembers the
 * shown file and view and restores them when its block closes, however the loop ended.
 */
#include "shell/contents_export.h"

#include "files/paths.h"

namespace moshu {
namespace {

// Views into header constants and literals, so the static instances in TextsOf stay valid for the
// program's life.
struct KindTexts {
    std::u16string_view folder;
    std::u16string_view filter;
    std::u16string_view extension;  // without the dot
    std::u16string_view done;
    std::u16string_view failed;
    std::u16string_view cancelled;
};

const KindTexts& TextsOf(ContentsExportKind kind) {
    static const KindTexts bookmarks{
        kBookmarksFolder,  kBookmarksFilter,    u"mrk",
        kMsgBookmarksDone, kMsgBookmarksFailed, kMsgBookmarksCancelled};
    static const KindTexts contents{kContentsFolder,  kContentsFilter,    u"cnts",
                                    kMsgContentsDone, kMsgContentsFailed, kMsgContentsCancelled};
    // Any kind other than Bookmarks gets the contents texts.
    return kind == ContentsExportKind::Bookmarks ? bookmarks : contents;
}

// The extension is stored without its dot, so "mrk" becomes ".mrk" here.
std::u16string DotExtension(const KindTexts& texts) {
    return u"." + std::u16string(texts.extension);
}

// First the write error with the path on its own line, then the kind's failure summary.
void TellWriteFailure(const std::u16string& path, const KindTexts& texts, UserDialogs& dialogs) {
    dialogs.Tell(std::u16string(kFileWriteError) + u"\n" + path);
    dialogs.Tell(std::u16string(texts.failed));
}

// The name without its extension; a dot in a folder name is not an extension.
std::u16string WithoutExtension(const std::u16string& path) {
    const size_t dot = path.rfind(u'.');
    const size_t slash = path.rfind(kPathSeparator);
    // A dot before the last separator belongs to a folder; e.g. with '/' as separator, "p.d/a" is
    // returned whole while "p/a.txt" gives "p/a".
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// Puts the remembered file and view back on screen on every way out of a project export.
class ShownPlace {
  public:
    ShownPlace(const ProgramState& state, ContentsExportHost& host)
        : host_(host), file_(state.currentFile), view_(state.currentView) {}
    ~ShownPlace() {
        // The view is restored only when reopening the remembered file succeeded and view_ is not
        // negative.
        if (host_.OpenFile(file_) == ContentsExportHost::OpenResult::Opened && view_ >= 0)
            host_.GoToView(view_);
    }
    // Copying is deleted so the restore runs once, from a single owner.
    ShownPlace(const ShownPlace&) = delete;
    ShownPlace& operator=(const ShownPlace&) = delete;

  private:
    ContentsExportHost& host_;
    int32_t file_;
    int32_t view_;
};

}  // namespace

TextContents ContentsOf(const std::u16string& title, const PageComposition& composition) {
    // Any nonzero DoublePage counts as double display.
    return TextContents{title, composition.ContentsTree, composition.HasCover,
                        composition.DoublePage != 0};
}

std::u16string ProjectOutputPath(const std::u16string& textPath, const std::u16string& projectPath,
                                 const std::u16string& outputFolder,
                                 std::u16string_view extension) {
    // Only the leading project folder is replaced: the same folder name can stand again
    // further down (a project at "/t" holding "/t/tx/a.txt"), and replacing it there would
    // send the file somewhere else.
    std::u16string prefix = projectPath;
    // The trailing separator keeps project "/t" from matching "/tx/a.txt" as a prefix.
    if (prefix.empty() || prefix.back() != kPathSeparator) prefix.push_back(kPathSeparator);
    std::u16string relative;
    // The strict > excludes a path equal to the prefix. E.g. project "/t", output "/t/Marks",
    // extension ".mrk": "/t/s/a.txt" gives "/t/Marks/s/a.mrk", and "/u/b.txt", outside the
    // project, gives "/t/Marks/b.mrk".
    if (textPath.size() > prefix.size() && textPath.compare(0, prefix.size(), prefix) == 0)
        relative = textPath.substr(prefix.size());
    else
        relative = FileNameOf(textPath);
    // The extension is stripped after joining, so a dot in a folder name is never cut.
    return WithoutExtension(JoinPath(outputFolder, relative)) + std::u16string(extension);
}

bool WriteContentsExport(ContentsExportKind kind, const std::u16string& path,
                         const TextContents& contents, const ContentsOptions& options) {
    // A project's subfolders are repeated below the output folder; they may not exist yet.
    const std::u16string folder = FolderOf(path);
    // MakePath's result is not checked; a folder that could not be made shows up as the write
    // failing.
    if (!folder.empty() && !FileExists(folder)) MakePath(folder);
    if (kind == ContentsExportKind::Bookmarks)
        return WriteBookmarkFile(path, contents.title, contents.tree, contents.hasCover,
                                 contents.doublePage);
    return WriteContentsFile(path, contents.tree, options, contents.hasCover);
}

bool ExportTextContents(ContentsExportKind kind, const ProgramState& state,
                        const TextContents& contents, const ContentsOptions& options,
                        UserDialogs& dialogs) {
    const KindTexts& texts = TextsOf(kind);
    const std::u16string base = state.lastFolder.empty() ? AppFolder() : state.lastFolder;
    const std::u16string folder = JoinPath(base, std::u16string(texts.folder));
    // When the folder cannot be made the dialog still opens, wherever it can.
    MakePath(folder);

    FileChoice choice;
    choice.kind = FileChoice::Kind::Save;
    choice.filter = texts.filter;
    choice.defaultExtension = texts.extension;
    choice.folder = folder;
    choice.proposedName = contents.title;
    // No path means the dialog was dismissed, which is reported as a cancel.
    const std::optional<std::u16string> path = dialogs.ChooseFile(choice);
    if (!path) {
        dialogs.Tell(std::u16string(texts.cancelled));
        return false;
    }
    if (!WriteContentsExport(kind, *path, contents, options)) {
        TellWriteFailure(*path, texts, dialogs);
        return false;
    }
    dialogs.Tell(std::u16string(texts.done));
    return true;
}

bool ExportProjectContents(ContentsExportKind kind, const ProgramState& state,
                           const TextProject& project, const ContentsOptions& options,
                           ContentsExportHost& host, ProgressSink& progress, UserDialogs& dialogs) {
    const KindTexts& texts = TextsOf(kind);
    const std::u16string outputFolder = JoinPath(project.path, std::u16string(texts.folder));
    const std::u16string extension = DotExtension(texts);
    MakePath(outputFolder);

    enum class End { Done, Failed, Cancelled };
    // Set once by the loop; Done only while every text so far was handled.
    End end = End::Done;
    {
        // The block ends before the summary message, so the shown file and view come back first on
        // every way out of the loop.
        const ShownPlace shown(state, host);
        const int32_t total = project.fileCount();
        progress.step(0, total);
        bool skipped = false;
        // The condition also stops the loop after a failure, since the breaks inside the switch
        // leave only the switch.
        for (int32_t i = 0; i < total && end == End::Done; ++i) {
            if (progress.cancelled()) {
                end = End::Cancelled;
                break;
            }
            const std::u16string& textPath = project.File(i)->name;
            // Opening can fail part way through, so each result sets `end` or `skipped` before the
            // next text.
            switch (host.OpenFile(i)) {
                case ContentsExportHost::OpenResult::Cancelled:
                    end = End::Cancelled;
                    break;
                case ContentsExportHost::OpenResult::Unreadable:
                    // Exporting whatever was open before under this text's name would be
                    // wrong; the text is left out and the others still get their files.
                    dialogs.Tell(std::u16string(kTextReadError) + u"\n" + textPath);
                    // The run continues; the skip only changes the final message.
                    skipped = true;
                    break;
                case ContentsExportHost::OpenResult::Opened: {
                    const std::u16string out =
                        ProjectOutputPath(textPath, project.path, outputFolder, extension);
                    if (!WriteContentsExport(kind, out, host.Contents(), options)) {
                        dialogs.Tell(std::u16string(kFileWriteError) + u"\n" + out);
                        end = End::Failed;
                    }
                    break;
                }
            }
            // Progress advances for written and skipped texts alike; e.g. after text 0 of 3 it
            // reports step(1, 3).
            if (end == End::Done) progress.step(i + 1, total);
        }
        // An unreadable text turns an otherwise complete run into the failure message, after all
        // other texts were written.
        if (end == End::Done && skipped) end = End::Failed;
    }

    switch (end) {
        case End::Done:
            dialogs.Tell(std::u16string(texts.done));
            return true;
        case End::Failed:
            dialogs.Tell(std::u16string(texts.failed));
            return false;
        case End::Cancelled:
            dialogs.Tell(std::u16string(texts.cancelled));
            return false;
    }
    // Reached only for a value outside the three End values.
    return false;
}

bool RunContentsExport(ContentsExportKind kind, const ProgramState& state,
                       const TextProject* project, const ContentsOptions& options,
                       ContentsExportHost& host, ProgressSink& progress, UserDialogs& dialogs) {
    // A project with no files falls back to the open text's export.
    if (state.folderMode && project && project->fileCount() > 0)
        return ExportProjectContents(kind, state, *project, options, host, progress, dialogs);
    return ExportTextContents(kind, state, host.Contents(), options, dialogs);
}

}  // namespace moshu
