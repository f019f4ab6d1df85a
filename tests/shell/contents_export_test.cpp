// The bookmark and contents exports as the window runs them: one text through a save dialog,
// and a whole project of real texts in subfolders, typeset file by file, with its progress,
// cancel, unreadable texts, unwritable targets, messages and the return to the file and
// view that were shown.
#include "shell/contents_export.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/text_line_file.h"
#include "files/utf.h"
#include "shell/document.h"
#include "test_support.h"

namespace moshu {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::u16string>;

// Any question fails the test. Unlike the queued dialogs, the file dialog returns the same
// chosenFile every time. It is empty by default, which the export takes as a cancel.
class ScriptedDialogs : public UserDialogs {
  public:
    Answer Ask(const std::u16string& question) override {
        ADD_FAILURE() << "unexpected question " << Utf16ToUtf8(question);
        return Answer::Cancel;
    }
    void Tell(const std::u16string& message) override { told.push_back(message); }
    std::optional<std::u16string> ChooseFile(const FileChoice& choice) override {
        choices.push_back(choice);
        return chosenFile;
    }

    std::optional<std::u16string> chosenFile;
    std::vector<std::u16string> told;
    std::vector<FileChoice> choices;
};

// Stops once `filesBeforeCancel` files are done.
class RecordingProgress : public ProgressSink {
  public:
    // Records each call as "done/total" and keeps done for cancelled() to read.
    void step(int32_t done, int32_t total) override {
        steps.push_back(std::to_string(done) + "/" + std::to_string(total));
        doneFiles = done;
    }
    // The default of -1 never cancels. With 1, cancelled() turns true once step has reported one
    // file as done.
    bool cancelled() override { return filesBeforeCancel >= 0 && doneFiles >= filesBeforeCancel; }

    int32_t filesBeforeCancel = -1;
    int32_t doneFiles = 0;
    std::vector<std::string> steps;
};

// The window's side: opens the project's texts for real (typeset and composed) and keeps the
// current file and view in the program state as the window does.
class FakeWindow : public ContentsExportHost {
  public:
    // Holds the state and the project by reference, so both must outlive the window.
    FakeWindow(ProgramState& s, const TextProject& p) : state(s), project(p) {}

    // Every requested index is recorded, including a repeat of the file already open, which counts
    // as opened without being read again. A new Document replaces the current one only when it
    // opens, so an unreadable text leaves the previous document, file and view in place.
    OpenResult OpenFile(int32_t index) override {
        opened.push_back(index);
        if (index == cancelAt) return OpenResult::Cancelled;
        if (document && index == state.currentFile) return OpenResult::Opened;
        auto next = std::make_unique<Document>();
        std::u16string error;
        DocumentOptions options;
        options.doublePage = state.doublePage;
        if (!next->Open(project.File(index)->name, options, error)) return OpenResult::Unreadable;
        document = std::move(next);
        state.currentFile = index;
        state.currentView = 0;
        return OpenResult::Opened;
    }
    // Builds the contents from whichever document is currently held.
    TextContents Contents() const override {
        return ContentsOf(document->title(), document->composition);
    }
    // Records the view and keeps the state's current view in step with it.
    void GoToView(int32_t view) override {
        shownViews.push_back(view);
        state.currentView = view;
    }

    ProgramState& state;
    const TextProject& project;
    std::unique_ptr<Document> document;
    int32_t cancelAt = -1;
    std::vector<int32_t> opened;
    std::vector<int32_t> shownViews;
};

std::u16string Path(const std::string& utf8) {
    return U16(utf8);
}

// A failed read fails the test but still returns the lines collected.
Lines ReadLines(const std::string& path) {
    Lines lines;
    EXPECT_TRUE(ReadTextLines(U16(path), lines)) << path;
    return lines;
}

// A project "書" of three texts: 甲 in 上/, 乙 in 下/, 丙 at the top (file indexes 0, 1, 2:
// subfolders are numbered first). File 1 is shown at view 3 when the export starts.
class ProjectExport : public testing::Test {
  protected:
    // The records are cleared after opening file 1 at view 3, so the tests see only the export's
    // own calls.
    void SetUp() override {
        root = dir.File("書");
        fs::create_directories(root + "/上");
        fs::create_directories(root + "/下");
        // 甲 has a volume marker and a heading, which gives two levels of entries. The other texts
        // give one level each.
        test::WriteBytes(root + "/上/甲.txt", "【JM卷一】\n【BT1-甲章】甲文\n");
        test::WriteBytes(root + "/下/乙.txt", "【JM卷二】\n乙文\n");
        test::WriteBytes(root + "/丙.txt", "【JM卷三】\n丙文\n");
        ASSERT_TRUE(project.Build(Path(root)));
        ASSERT_EQ(project.fileCount(), 3);
        state.folderMode = true;
        state.projectOpen = true;
        state.doublePage = false;
        ASSERT_EQ(window.OpenFile(1), ContentsExportHost::OpenResult::Opened);
        window.GoToView(3);
        window.opened.clear();
        window.shownViews.clear();
    }

    // Options default to empty, so the bookmark tests need none.
    bool Export(ContentsExportKind kind, const ContentsOptions& options = {}) {
        return ExportProjectContents(kind, state, project, options, window, progress, dialogs);
    }
    // Back on file 1 at view 3.
    void ExpectShownAgain() {
        // Only the last open and the last view are checked, not how many times the return
        // happened.
        ASSERT_FALSE(window.opened.empty());
        EXPECT_EQ(window.opened.back(), 1);
        EXPECT_EQ(state.currentFile, 1);
        ASSERT_FALSE(window.shownViews.empty());
        EXPECT_EQ(window.shownViews.back(), 3);
    }

    test::ScratchDir dir;
    std::string root;
    TextProject project;
    ProgramState state;
    FakeWindow window{state, project};
    RecordingProgress progress;
    ScriptedDialogs dialogs;
};

// Worked order: files 0, 1 and 2 are exported, then file 1 is opened again to return. It is
// reopened because file 2 became current. Progress reports 0/3 before the first file and one step
// after each file.
TEST_F(ProjectExport, BookmarksOfEveryTextGoIntoSubfoldersItCreates) {
    ASSERT_TRUE(Export(ContentsExportKind::Bookmarks));
    // A bookmark file holds the title, then one tab-indented entry per heading, one tab deeper per
    // level, with its page number.
    EXPECT_EQ(ReadLines(root + "/Marks/上/甲.mrk"), (Lines{u"甲", u"\t卷一\t1", u"\t\t甲章\t1"}));
    EXPECT_EQ(ReadLines(root + "/Marks/下/乙.mrk"), (Lines{u"乙", u"\t卷二\t1"}));
    EXPECT_EQ(ReadLines(root + "/Marks/丙.mrk"), (Lines{u"丙", u"\t卷三\t1"}));
    EXPECT_EQ(window.opened, (std::vector<int32_t>{0, 1, 2, 1}));
    ExpectShownAgain();
    EXPECT_EQ(progress.steps, (std::vector<std::string>{"0/3", "1/3", "2/3", "3/3"}));
    EXPECT_EQ(dialogs.told, (Lines{u"生成書籤文件成功！"}));
}

// Worked width: with width 4 and the "-" leader, the two-character heading gets two leader
// characters before the page, written as 一. The second level starts with an ideographic space, so
// it takes one leader to reach 4. Only the Contents folder is written.
TEST_F(ProjectExport, ContentsUseTheOptionsChosenOnce) {
    ContentsOptions options;
    options.width = 4;
    options.pageUnit = 1;
    options.leaderChoice = kLeaderCustom;
    options.customLeader = u"-";
    ASSERT_TRUE(Export(ContentsExportKind::Contents, options));
    EXPECT_EQ(ReadLines(root + "/Contents/上/甲.cnts"), (Lines{u"卷一--一", u"\u3000甲章-一"}));
    EXPECT_EQ(ReadLines(root + "/Contents/丙.cnts"), (Lines{u"卷三--一"}));
    EXPECT_FALSE(fs::exists(root + "/Marks"));
    EXPECT_EQ(dialogs.told, (Lines{u"生成目錄文件成功！"}));
}

TEST_F(ProjectExport, CancelStopsAfterTheFileInHandAndKeepsWhatWasWritten) {
    // Cancel shows up after step 1/3. Files opened are 0 and then 1, and the 1 is only the return,
    // since 乙's bookmark file is never written.
    progress.filesBeforeCancel = 1;
    EXPECT_FALSE(Export(ContentsExportKind::Bookmarks));
    EXPECT_TRUE(fs::exists(root + "/Marks/上/甲.mrk"));
    EXPECT_FALSE(fs::exists(root + "/Marks/下/乙.mrk"));
    EXPECT_FALSE(fs::exists(root + "/Marks/丙.mrk"));
    EXPECT_EQ(window.opened, (std::vector<int32_t>{0, 1}));
    ExpectShownAgain();
    EXPECT_EQ(dialogs.told, (Lines{u"用戶取消生成書籤文件！"}));
}

TEST_F(ProjectExport, CancelInAPromptWhileOpeningEndsTheRun) {
    // Files 0 and 1 are written before opening file 2 reports a cancel. The run then ends with the
    // cancel message rather than a failure.
    window.cancelAt = 2;
    EXPECT_FALSE(Export(ContentsExportKind::Contents));
    EXPECT_TRUE(fs::exists(root + "/Contents/下/乙.cnts"));
    EXPECT_FALSE(fs::exists(root + "/Contents/丙.cnts"));
    ExpectShownAgain();
    EXPECT_EQ(dialogs.told, (Lines{u"用戶取消生成目錄文件！"}));
}

TEST_F(ProjectExport, UnwritableOutputFolderFailsAtTheFirstFile) {
    // A plain file where the Marks folder should be stops the subfolder for the first text. The
    // run opens only file 0 before returning to file 1, and the blocking file is left untouched.
    test::WriteBytes(root + "/Marks", "not a folder");
    EXPECT_FALSE(Export(ContentsExportKind::Bookmarks));
    EXPECT_EQ(window.opened, (std::vector<int32_t>{0, 1}));
    ExpectShownAgain();
    EXPECT_EQ(dialogs.told, (Lines{u"打開文件寫出錯！\n" + Path(root + "/Marks/上/甲.mrk"),
                                   u"生成書籤文件失敗！"}));
    EXPECT_EQ(test::ReadBytes(root + "/Marks"), "not a folder");
}

TEST_F(ProjectExport, AFileThatCannotBeWrittenSkipsTheRest) {
    // File 0 is written and file 1 fails. The final open of 1 finds it current and reopens
    // nothing, but is still recorded. No step follows the failed file, and 丙 is never tried.
    fs::create_directories(root + "/Marks/下/乙.mrk");  // a folder where the file should go
    EXPECT_FALSE(Export(ContentsExportKind::Bookmarks));
    EXPECT_TRUE(fs::exists(root + "/Marks/上/甲.mrk"));
    EXPECT_FALSE(fs::exists(root + "/Marks/丙.mrk"));
    EXPECT_EQ(window.opened, (std::vector<int32_t>{0, 1, 1}));
    ExpectShownAgain();
    EXPECT_EQ(progress.steps, (std::vector<std::string>{"0/3", "1/3"}));
    EXPECT_EQ(dialogs.told, (Lines{u"打開文件寫出錯！\n" + Path(root + "/Marks/下/乙.mrk"),
                                   u"生成書籤文件失敗！"}));
}

TEST_F(ProjectExport, AnUnreadableTextIsReportedAndTheOthersStillExported) {
    // After file 0, the open of file 1 reads the removed text and fails. Progress still counts
    // that file, the last text is still written, and the run as a whole reports failure.
    fs::remove(root + "/下/乙.txt");
    EXPECT_FALSE(Export(ContentsExportKind::Bookmarks));
    EXPECT_TRUE(fs::exists(root + "/Marks/上/甲.mrk"));
    // Nothing of the text that was open before is written under the missing text's name.
    EXPECT_FALSE(fs::exists(root + "/Marks/下/乙.mrk"));
    EXPECT_EQ(ReadLines(root + "/Marks/丙.mrk"), (Lines{u"丙", u"\t卷三\t1"}));
    EXPECT_EQ(progress.steps, (std::vector<std::string>{"0/3", "1/3", "2/3", "3/3"}));
    EXPECT_EQ(dialogs.told, (Lines{u"打开预处理文本文件出错！\n" + Path(root + "/下/乙.txt"),
                                   u"生成書籤文件失敗！"}));
}

// The text's path below the project folder is repeated below the output folder, with the extension
// replaced.
TEST(ProjectOutputPath, TheTextsPlaceBelowTheProjectRepeatedBelowTheOutputFolder) {
    struct Case {
        const char* text;
        const char* project;
        const char* out;
        const char* expected;
    };
    // Worked case: "/p/x/y/b.TXT" below "/p" is "x/y/b.TXT". The upper-case extension is replaced
    // too, giving "/p/Marks/x/y/b.mrk". A text outside the project keeps only its file name.
    const Case cases[] = {
        {"/p/a.txt", "/p", "/p/Marks", "/p/Marks/a.mrk"},
        {"/p/x/y/b.TXT", "/p", "/p/Marks", "/p/Marks/x/y/b.mrk"},
        // The project folder's name again further down stays as it is.
        {"/t/tx/t/a.txt", "/t", "/t/Marks", "/t/Marks/tx/t/a.mrk"},
        {"/a/b.txt", "/", "/Marks", "/Marks/a/b.mrk"},
        // A dot in a folder name is no extension.
        {"/p/v1.2/readme", "/p", "/p/Marks", "/p/Marks/v1.2/readme.mrk"},
        // Not below the project (a prefix of a name is not its folder).
        {"/pq/c.txt", "/p", "/p/Marks", "/p/Marks/c.mrk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16ToUtf8(ProjectOutputPath(U16(c.text), U16(c.project), U16(c.out), u".mrk")),
                  c.expected);
    }
}

// One text: the save dialog, the file and the message.
class TextExport : public testing::Test {
  protected:
    // The last folder is where the save dialog's export folder is placed. The contents hold one
    // heading on page 3 of a book with a cover shown double.
    void SetUp() override {
        state.lastFolder = Path(dir.path());
        contents.title = u"論語";
        contents.tree = {ContentsNode{u"學而", 3, {}}};
        contents.hasCover = 1;
        contents.doublePage = true;
    }
    test::ScratchDir dir;
    ProgramState state;
    TextContents contents;
    ScriptedDialogs dialogs;
};

// For each kind, the dialog offers the export subfolder of the last folder and the export creates
// it, even though the chosen file lies directly in dir. Bookmarks keep page 3, while the contents
// line fills with 14 leaders and writes the page as 二.
TEST_F(TextExport, SaveDialogOffersTheTitleInTheExportFolder) {
    const struct {
        ContentsExportKind kind;
        const char16_t* folder;
        const char16_t* filter;
        const char16_t* extension;
        const char16_t* done;
        Lines written;
    } cases[] = {
        {ContentsExportKind::Bookmarks,
         u"Marks",
         u"書籤文件(*.mrk)|*.mrk||",
         u"mrk",
         u"生成書籤文件成功！",
         {u"論語", u"\t學而\t3"}},
        {ContentsExportKind::Contents,
         u"Contents",
         u"目錄文件(*.cnts)|*.cnts||",
         u"cnts",
         u"生成目錄文件成功！",
         {u"學而" + std::u16string(14, u'…') + u"二"}},
    };
    for (const auto& c : cases) {
        // A fresh dialogs object per case keeps each case's choices and messages apart.
        ScriptedDialogs dialogs;
        const std::string out = dir.File("out." + Utf16ToUtf8(c.extension));
        dialogs.chosenFile = Path(out);
        EXPECT_TRUE(ExportTextContents(c.kind, state, contents, {}, dialogs));
        ASSERT_EQ(dialogs.choices.size(), 1u);
        const FileChoice& choice = dialogs.choices[0];
        EXPECT_EQ(choice.kind, FileChoice::Kind::Save);
        EXPECT_EQ(choice.filter, c.filter);
        EXPECT_EQ(choice.defaultExtension, c.extension);
        EXPECT_EQ(choice.folder, Path(dir.path()) + u"/" + c.folder);
        EXPECT_EQ(choice.proposedName, u"論語");
        EXPECT_TRUE(fs::is_directory(dir.File(Utf16ToUtf8(c.folder))));
        EXPECT_EQ(ReadLines(out), c.written);
        EXPECT_EQ(dialogs.told, (Lines{c.done}));
    }
}

TEST_F(TextExport, CancelAndFailureAreSaid) {
    // With no chosen file, the dialog returns nothing, which the export reports as a cancel.
    EXPECT_FALSE(ExportTextContents(ContentsExportKind::Contents, state, contents, {}, dialogs));
    EXPECT_EQ(dialogs.told, (Lines{u"用戶取消生成目錄文件！"}));

    dialogs.told.clear();
    // A folder named like the chosen file makes the write fail, which gives the write error with
    // the path followed by the failure message.
    fs::create_directories(dir.File("taken.mrk"));
    dialogs.chosenFile = Path(dir.File("taken.mrk"));
    EXPECT_FALSE(ExportTextContents(ContentsExportKind::Bookmarks, state, contents, {}, dialogs));
    EXPECT_EQ(dialogs.told,
              (Lines{u"打開文件寫出錯！\n" + *dialogs.chosenFile, u"生成書籤文件失敗！"}));
}

TEST_F(ProjectExport, TheCommandExportsTheProjectOnlyInFolderMode) {
    dialogs.chosenFile = Path(dir.File("one.mrk"));
    // Outside folder mode, the export works on the open text only, through the save dialog. The
    // window holds file 1 (乙), so its bookmarks go to one.mrk and no Marks folder is made.
    state.folderMode = false;
    EXPECT_TRUE(RunContentsExport(ContentsExportKind::Bookmarks, state, &project, {}, window,
                                  progress, dialogs));
    EXPECT_EQ(ReadLines(dir.File("one.mrk")), (Lines{u"乙", u"\t卷二\t1"}));
    EXPECT_FALSE(fs::exists(root + "/Marks"));

    // In folder mode, the whole project goes to Marks without a dialog, so only the earlier file
    // choice was made.
    state.folderMode = true;
    EXPECT_TRUE(RunContentsExport(ContentsExportKind::Bookmarks, state, &project, {}, window,
                                  progress, dialogs));
    EXPECT_TRUE(fs::exists(root + "/Marks/丙.mrk"));
    EXPECT_EQ(dialogs.choices.size(), 1u);
}

}  // namespace
}  // namespace moshu
