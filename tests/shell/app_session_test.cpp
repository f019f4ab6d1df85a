// The desktop session without a window: opening texts, folders and legacy files, the tree's
// choices, double display, the book type, and the settings it keeps.
#include "shell/app_session.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "files/utf.h"
#include "params/pra_file.h"
#include "scripted_user_dialogs.h"
#include "test_support.h"

namespace moshu {
namespace {

using ScriptedDialogs = test::ScriptedUserDialogs;

// Shows nothing; keeps what it was given.
class RecordingView : public SessionView, public ViewNavigator {
  public:
    void ShowDocument(std::shared_ptr<const Document> d, int32_t v) override {
        document = std::move(d);
        view = document ? std::min(v, ViewCount() - 1) : -1;
    }
    void ShowProjectTree(const std::vector<ProjectTreeItem>& items) override { tree = items; }
    void ClearPanes() override {
        tree.clear();
        ++clears;
    }
    ViewNavigator& Views() override { return *this; }
    int32_t ViewCount() const override { return document ? document->composition.ViewCount() : 0; }
    int32_t CurrentView() const override { return view; }
    void GoToView(int32_t v) override { view = std::min(v, ViewCount() - 1); }

    std::shared_ptr<const Document> document;
    int32_t view = -1;
    std::vector<ProjectTreeItem> tree;
    int clears = 0;
};

std::u16string U(const std::string& s) {
    return Utf8ToUtf16(s);
}

class AppSessionTest : public ::testing::Test {
  protected:
    void Write(const std::string& name, const std::string& text) {
        const std::string path = dir_.File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        test::WriteBytes(path, text);
    }
    std::u16string Path(const std::string& name) { return U(dir_.File(name)); }

    test::ScratchDir dir_;
    RecordingView view_;
    ScriptedDialogs dialogs_;
    AppSession session_{view_, dialogs_};
};

TEST_F(AppSessionTest, AFolderBecomesAProjectAndOpensItsFirstFile) {
    Write("A/b.txt", "【ZW】乙。\n");
    Write("A/a.txt", "【ZW】甲。\n");
    Write("A/S/c.txt", "【ZW】丙。\n");
    // The folder's own parameter file serves every text in it.
    LayoutParams folderParams;
    ResetParams(folderParams, BOOK_JING_ZHE);
    ASSERT_TRUE(WritePra(folderParams, Path("A/A.pra")));

    ASSERT_TRUE(session_.OpenFolder(Path("A/")));
    ASSERT_EQ(view_.tree.size(), 1u);
    EXPECT_EQ(view_.tree[0].text, u"A");
    EXPECT_TRUE(session_.state.folderMode);
    EXPECT_TRUE(session_.state.projectOpen);
    EXPECT_EQ(session_.state.currentFile, 0);
    EXPECT_EQ(view_.document->textPath(), Path("A/S/c.txt"));
    EXPECT_EQ(session_.state.bookTypeIndex, BOOK_JING_ZHE);
    EXPECT_EQ(session_.ParamsPath(), Path("A/A.pra"));
    EXPECT_EQ(session_.RecentPath(), Path("A"));  // the project, not its first text

    // A folder item opens nothing; a file item opens its file, with the project's parameters.
    EXPECT_FALSE(session_.SelectTreeItem(0, false));
    EXPECT_FALSE(session_.SelectTreeItem(FileItemValue(1), true));      // a root item
    ASSERT_TRUE(session_.SelectTreeItem(FileItemValue(2) + 3, false));  // a heading of b
    EXPECT_EQ(view_.document->textPath(), Path("A/b.txt"));
    EXPECT_EQ(session_.state.currentFile, 2);
    EXPECT_EQ(session_.state.bookTypeIndex, BOOK_JING_ZHE);
    // The open file again: nothing, not even a question about modified text.
    session_.state.textModified = true;
    EXPECT_FALSE(session_.SelectTreeItem(FileItemValue(2), false));
    EXPECT_TRUE(dialogs_.asked.empty());
    session_.state.textModified = false;

    // The same folder again changes nothing; new document ends the project.
    EXPECT_FALSE(session_.OpenFolder(Path("A")));
    EXPECT_TRUE(session_.NewDocument());
    EXPECT_EQ(session_.project(), nullptr);
    EXPECT_FALSE(session_.state.folderMode);
    EXPECT_EQ(view_.document, nullptr);
    EXPECT_TRUE(view_.tree.empty());
}

TEST_F(AppSessionTest, ATextThatCannotBeReadLeavesNothingOpenAndCanBeChosenAgain) {
    EXPECT_FALSE(session_.OpenText(Path("甲.txt")));
    ASSERT_EQ(dialogs_.told.size(), 1u);
    EXPECT_EQ(dialogs_.told[0].rfind(std::u16string(kTextReadError) + u" " + Path("甲.txt"), 0),
              0u);
    EXPECT_FALSE(session_.state.textOpen());
    // Once it is there, choosing it again opens it (it is not taken as already open).
    Write("甲.txt", "【ZW】天地玄黃。\n");
    EXPECT_TRUE(session_.OpenText(Path("甲.txt")));
    EXPECT_TRUE(session_.state.ready());
    EXPECT_EQ(session_.state.title, u"甲");
    EXPECT_EQ(session_.state.currentView, 0);
}

TEST_F(AppSessionTest, CompanionParametersOfAText) {
    Write("甲.txt", "【ZW】天地玄黃。\n");
    LayoutParams own;
    ResetParams(own, BOOK_JUAN_ZHOU);
    ASSERT_TRUE(WritePra(own, Path("甲.pra")));
    ASSERT_TRUE(session_.OpenText(Path("甲.txt")));
    EXPECT_EQ(session_.state.bookTypeIndex, BOOK_JUAN_ZHOU);
    EXPECT_EQ(session_.ParamsPath(), Path("甲.pra"));
    // A scroll has no double display.
    EXPECT_FALSE(session_.ToggleDoublePage());
    EXPECT_FALSE(session_.state.doublePage);

    // A legacy companion this program cannot decode: defaults, and no parameter file written.
    // The defaults keep the book type the box shows.
    Write("乙.txt", "【ZW】宇宙洪荒。\n");
    Write("乙.xmk", std::string("\x15\x00\x00\x00", 4) + "body");
    ASSERT_TRUE(session_.OpenText(Path("乙.txt")));
    EXPECT_EQ(session_.state.bookTypeIndex, BOOK_JUAN_ZHOU);
    EXPECT_EQ(session_.ParamsPath(), Path("乙.pra"));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("乙.pra")));
    EXPECT_TRUE(dialogs_.told.empty());
}

TEST_F(AppSessionTest, DoubleDisplayKeepsThePagesInSightAndTheBookTypeBoxRetypesets) {
    std::string text = "【ZW】";
    for (int i = 0; i < 400; ++i)
        text += "天地玄黃宇宙洪荒。";
    Write("甲.txt", text + "\n");
    ASSERT_TRUE(session_.OpenText(Path("甲.txt")));
    ASSERT_GT(view_.ViewCount(), 4);
    view_.GoToView(3);
    session_.ViewShown(3);
    ASSERT_TRUE(session_.ToggleDoublePage());
    EXPECT_TRUE(session_.state.doublePage);
    EXPECT_TRUE(view_.document->composition.DoublePage);
    // The pair that holds the page shown before.
    PageComposition single = view_.document->composition;
    EXPECT_EQ(view_.view, (3 + single.HasCover) / 2);

    // 卷軸裝 with double display on: single first, then the new type.
    ASSERT_TRUE(session_.SelectBookType(BOOK_JUAN_ZHOU));
    EXPECT_FALSE(session_.state.doublePage);
    EXPECT_EQ(view_.document->params.styles.front().BOOK_TYPE, BOOK_JUAN_ZHOU);
    EXPECT_FALSE(session_.SelectBookType(3));
}

// Every change a parameter window applies is one step: the book is typeset again with it,
// undo and redo put the whole set back, and the modified flag is false again at the saved
// state. Importing a set starts a new history; the book type stays the view's.
TEST_F(AppSessionTest, AppliedParameterChangesCanBeUndoneAndRedone) {
    Write("甲.txt", "【ZW】天地玄黃。\n");
    ASSERT_TRUE(session_.OpenText(Path("甲.txt")));
    EXPECT_FALSE(session_.CanUndoParams());
    auto lines = [&] { return view_.document->params.styles[0].textBox.LINES; };
    ASSERT_EQ(lines(), 10);
    auto apply = [&](int32_t value) {
        TStyle& style = session_.EditableParams().styles[0];
        style.textBox.LINES = value;
        NormalizeBox(style.textBox);
        session_.ParamsApplied();
    };
    apply(8);
    EXPECT_EQ(lines(), 8);  // typeset again
    EXPECT_TRUE(session_.state.paramsModified);
    apply(6);
    ASSERT_TRUE(session_.UndoParams());
    EXPECT_EQ(lines(), 8);
    EXPECT_EQ(session_.params().styles[0].textBox.LINES, 8);
    EXPECT_TRUE(session_.state.paramsModified);
    ASSERT_TRUE(session_.UndoParams());
    EXPECT_EQ(lines(), 10);
    EXPECT_FALSE(session_.state.paramsModified);
    EXPECT_FALSE(session_.UndoParams());
    ASSERT_TRUE(session_.RedoParams());
    EXPECT_EQ(lines(), 8);
    EXPECT_TRUE(session_.state.paramsModified);

    // Saved to the parameter file: that is the unmodified state now.
    ASSERT_TRUE(session_.WriteParams(session_.ParamsPath()));
    session_.state.paramsModified = false;
    ASSERT_TRUE(session_.RedoParams());
    EXPECT_TRUE(session_.state.paramsModified);
    ASSERT_TRUE(session_.UndoParams());
    EXPECT_FALSE(session_.state.paramsModified);

    // The book type chosen after a change stays when the change is undone.
    ASSERT_TRUE(session_.SelectBookType(BOOK_JING_ZHE));
    ASSERT_TRUE(session_.UndoParams());
    EXPECT_EQ(lines(), 10);
    EXPECT_EQ(view_.document->params.styles[0].BOOK_TYPE, BOOK_JING_ZHE);
    EXPECT_EQ(session_.state.bookTypeIndex, BOOK_JING_ZHE);

    // An imported set: a new history, unsaved from its start.
    apply(7);
    LayoutParams imported;
    ResetParams(imported, BOOK_JING_ZHE);
    ASSERT_TRUE(WritePra(imported, Path("imported.pra")));
    dialogs_.files = {Path("imported.pra")};
    ASSERT_TRUE(session_.ImportParams());
    EXPECT_EQ(lines(), 5);
    EXPECT_FALSE(session_.CanUndoParams());
    EXPECT_TRUE(session_.state.paramsModified);

    // Another text: a new history.
    Write("乙.txt", "【ZW】宇宙洪荒。\n");
    dialogs_.answers = {Answer::No};
    ASSERT_TRUE(session_.OpenText(Path("乙.txt")));
    EXPECT_FALSE(session_.CanUndoParams());
    EXPECT_FALSE(session_.CanRedoParams());
}

// A project export opens each file in turn: the open one counts as opened, and a text that
// has gone is left for the export to report, with nothing said here.
TEST_F(AppSessionTest, FilesOpenedForAnExport) {
    using Result = ContentsExportHost::OpenResult;
    Write("A/a.txt", "甲。\n");
    Write("A/b.txt", "乙。\n");
    ASSERT_TRUE(session_.OpenFolder(Path("A")));
    EXPECT_EQ(session_.OpenFileForExport(0), Result::Opened);
    EXPECT_EQ(session_.OpenFileForExport(1), Result::Opened);
    EXPECT_TRUE(view_.document->textPath().ends_with(u"/b.txt"));
    EXPECT_EQ(session_.state.currentFile, 1);
    std::filesystem::remove(dir_.File("A/a.txt"));
    EXPECT_EQ(session_.OpenFileForExport(0), Result::Unreadable);
    EXPECT_EQ(session_.OpenFileForExport(2), Result::Unreadable);
    EXPECT_TRUE(dialogs_.told.empty());
    EXPECT_EQ(session_.OpenFileForExport(1), Result::Opened);
    EXPECT_TRUE(view_.document->textPath().ends_with(u"/b.txt"));
}

// 白文 leaves the notes out of the book; the view shown stays, or the last one when the plain
// edition is shorter, and the switch stays on for the next text.
TEST_F(AppSessionTest, PlainEditionTypesetsWithoutNotesAtTheViewShown) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "天地玄黃【ZW】宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏【-ZW】";
    Write("甲.txt", text + "\n");
    Write("乙.txt", text + "\n");
    EXPECT_FALSE(session_.TogglePlainEdition());  // nothing typeset yet
    ASSERT_TRUE(session_.OpenText(Path("甲.txt")));
    const int32_t fullViews = view_.ViewCount();
    ASSERT_GT(fullViews, 4);

    session_.ViewShown(1);
    ASSERT_TRUE(session_.TogglePlainEdition());
    EXPECT_TRUE(session_.plain());
    EXPECT_TRUE(view_.document->plain());
    const int32_t plainViews = view_.ViewCount();
    EXPECT_LT(plainViews, fullViews);
    EXPECT_EQ(view_.view, 1);
    EXPECT_EQ(session_.state.currentView, 1);
    // The text itself keeps its notes.
    EXPECT_NE(view_.document->text.s_txtArray.front().find(u"【ZW】"), std::u16string::npos);

    ASSERT_TRUE(session_.TogglePlainEdition());
    EXPECT_FALSE(session_.plain());
    EXPECT_EQ(view_.ViewCount(), fullViews);
    session_.ViewShown(fullViews - 1);
    ASSERT_TRUE(session_.TogglePlainEdition());
    EXPECT_EQ(view_.view, plainViews - 1);
    EXPECT_EQ(session_.state.currentView, plainViews - 1);

    ASSERT_TRUE(session_.OpenText(Path("乙.txt")));
    EXPECT_TRUE(view_.document->plain());
    EXPECT_EQ(view_.ViewCount(), plainViews);
}

TEST_F(AppSessionTest, SettingsComeBackAsTheyWereAndTheUnusedBlocksAreKept) {
    // The last folder becomes the current directory; the suite's own comes back afterwards.
    struct KeepDirectory {
        std::filesystem::path kept = std::filesystem::current_path();
        ~KeepDirectory() { std::filesystem::current_path(kept); }
    } keep;
    AppSettings settings;
    settings.printMarginLeft = 150;
    settings.printMarginBottom = 90;
    settings.printOrientation = kPrintPortrait;
    settings.zoomIndex = 12;
    settings.lastFolder = U(dir_.path());
    settings.doublePage = false;
    settings.secondFolder = u"/elsewhere";
    settings.listEditor.values = {1, 2, 3, 4, 5};
    session_.ApplySettings(settings);
    EXPECT_EQ(session_.state.zoomIndex, 9);
    EXPECT_EQ(session_.state.printMargins.left, 150);
    EXPECT_EQ(session_.state.printMargins.bottom, 90);
    EXPECT_EQ(session_.state.printOrientation, kPrintPortrait);
    EXPECT_FALSE(session_.state.doublePage);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir_.path()));

    settings.zoomIndex = 9;
    EXPECT_EQ(session_.Settings(), settings);
}

}  // namespace
}  // namespace moshu
