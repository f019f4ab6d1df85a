// The session with a text pane attached: the pane's edits handed over, typeset, saved and
// asked about, on a string-backed editor.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>

#include "files/text_line_file.h"
#include "files/utf.h"
#include "scripted_user_dialogs.h"
#include "shell/app_session.h"
#include "test_support.h"
#include "textpane/string_text_editor.h"
#include "textpane/text_view.h"

namespace moshu {
namespace {

using Dialogs = test::ScriptedUserDialogs;

// Shows each document as the window does: the pane follows the view.
class PaneView : public SessionView, public ViewNavigator {
  public:
    // The pane is held by reference, so it must outlive the view. The fixture declares pane_
    // before view_, so the pane is built first and destroyed last.
    explicit PaneView(TTextView& pane) : pane_(pane) {}
    // Unlike RecordingView, this view also sends the page to the pane. It clamps the requested
    // view to the last one and puts it into a copy of the composition, so the shared document is
    // left unchanged. A null document leaves both the view index and the pane as they were.
    void ShowDocument(std::shared_ptr<const Document> d, int32_t v) override {
        document = std::move(d);
        if (!document) return;
        view = std::min(v, ViewCount() - 1);
        PageComposition composition = document->composition;
        composition.ViewIndex = view;
        pane_.ShowCurrPage(composition);
    }
    void ShowProjectTree(const std::vector<ProjectTreeItem>&) override {}
    void ClearPanes() override {}
    ViewNavigator& Views() override { return *this; }
    int32_t ViewCount() const override { return document ? document->composition.ViewCount() : 0; }
    int32_t CurrentView() const override { return view; }
    // This does not clamp, unlike ShowDocument. The tests only call it through the session.
    void GoToView(int32_t v) override { view = v; }

    std::shared_ptr<const Document> document;
    int32_t view = -1;

  private:
    TTextView& pane_;
};

std::u16string U(const std::string& s) {
    return Utf8ToUtf16(s);
}

// Reads a file as lines. A failed read marks the test as failed but still returns whatever was
// collected.
std::vector<std::u16string> Lines(const std::u16string& path) {
    std::vector<std::u16string> lines;
    EXPECT_TRUE(ReadTextLines(path, lines));
    return lines;
}

// Member order matters. The editor comes before the pane built on it, and the pane before the
// view. The view and the dialogs come before the session that takes them by reference.
class SessionTextTest : public ::testing::Test {
  protected:
    // The pane is attached before the text is opened, so opening loads the text into the editor.
    // The file has no final newline, and the check shows the editor holds the file's bytes
    // exactly.
    void SetUp() override {
        session_.AttachTextView(&pane_);
        test::WriteBytes(dir_.File("a.txt"), "子曰學而\n時習之");
        ASSERT_TRUE(session_.OpenText(Path("a.txt")));
        ASSERT_EQ(editor_.text(), u"子曰學而\n時習之");
    }
    std::u16string Path(const std::string& name) { return U(dir_.File(name)); }

    test::ScratchDir dir_;
    StringTextEditor editor_;
    TTextView pane_{editor_};
    PaneView view_{pane_};
    Dialogs dialogs_;
    AppSession session_{view_, dialogs_};
};

TEST_F(SessionTextTest, EditsAreTypesetFromThePaneKeepingThePlace) {
    // An empty range at offset 2 inserts after the first two characters. The following selection
    // of offsets 4 to 6 must survive the typeset.
    editor_.Replace({2, 2}, u"新");
    editor_.SetSelection({4, 6});
    const auto before = view_.document;
    // A successful typeset installs a new document object, so the old and new shared pointers
    // differ.
    ASSERT_TRUE(session_.TypesetFromPane(true));
    EXPECT_NE(view_.document, before);
    EXPECT_EQ(view_.document->text.s_txtArray,
              (std::vector<std::u16string>{u"子曰新學而", u"時習之"}));
    EXPECT_EQ(editor_.Selection(), (TextRange{4, 6}));
    EXPECT_TRUE(editor_.CanUndo());
    EXPECT_TRUE(session_.state.textModified);
    // The file is as it was until the text is saved.
    EXPECT_EQ(Lines(Path("a.txt")).front(), u"子曰學而");

    // A change of display shows the text as the pane holds it.
    editor_.Replace({0, 0}, u"甲");
    // Toggling the display typesets again from the pane's current text, not from the last
    // document.
    session_.ToggleDoublePage();
    EXPECT_EQ(view_.document->text.s_txtArray.front(), u"甲子曰新學而");
}

TEST_F(SessionTextTest, SavingWritesThePaneAndAFailureKeepsTheTextModified) {
    editor_.Replace({0, 0}, u"甲");
    ASSERT_TRUE(session_.SaveText());
    EXPECT_EQ(Lines(Path("a.txt")), (std::vector<std::u16string>{u"甲子曰學而", u"時習之"}));
    EXPECT_FALSE(session_.state.textModified);
    EXPECT_FALSE(editor_.IsModified());

    // Closing with a text that cannot be written: Yes saves, the save fails, the window stays.
    editor_.Replace({0, 0}, u"乙");
    // The parent folder does not exist, so writing the text fails. The queued Yes is the answer to
    // the save question.
    session_.state.basePath = Path("missing/a");
    dialogs_.answers = {Answer::Yes};
    // False means the close is refused.
    EXPECT_FALSE(session_.BeforeClosing());
    ASSERT_EQ(dialogs_.told.size(), 1u);
    EXPECT_TRUE(dialogs_.told.front().starts_with(kTextSaveError));
    EXPECT_TRUE(session_.state.textModified);
    EXPECT_EQ(Lines(Path("a.txt")).front(), u"甲子曰學而");

    // An edit undone is no change: nothing to ask.
    session_.state.basePath = Path("a");
    // Undoing brings the editor back to the saved text. The session then treats the text as
    // unchanged, even though it had been edited.
    editor_.Undo();
    // Cleared so that only questions from this close are counted.
    dialogs_.asked.clear();
    EXPECT_TRUE(session_.BeforeClosing());
    EXPECT_TRUE(dialogs_.asked.empty());
}

TEST_F(SessionTextTest, SaveAsMovesTheTextToItsNewNameOnlyWhenWritten) {
    editor_.Replace({0, 0}, u"甲");
    // The save fails, so the session keeps the old base path and the modified flag.
    dialogs_.files = {Path("missing/b.txt")};
    EXPECT_FALSE(session_.SaveTextAs());
    EXPECT_EQ(session_.state.basePath, Path("a"));
    EXPECT_TRUE(session_.state.textModified);

    // The base path has no extension, so b.txt gives "b" and the title follows it. The old file
    // a.txt keeps its original text.
    dialogs_.files = {Path("b.txt")};
    ASSERT_TRUE(session_.SaveTextAs());
    EXPECT_EQ(session_.state.basePath, Path("b"));
    EXPECT_EQ(session_.state.title, u"b");
    EXPECT_EQ(Lines(Path("b.txt")).front(), u"甲子曰學而");
    EXPECT_EQ(Lines(Path("a.txt")).front(), u"子曰學而");
    EXPECT_FALSE(session_.state.textModified);
    // The runs that follow are the text under its new name.
    ASSERT_TRUE(session_.TypesetFromPane(true));
    EXPECT_EQ(view_.document->textPath(), Path("b.txt"));
    EXPECT_EQ(session_.state.title, u"b");
}

TEST_F(SessionTextTest, OpeningAnotherTextAsksAboutTheEdits) {
    test::WriteBytes(dir_.File("b.txt"), "學而");
    editor_.Replace({0, 0}, u"甲");
    // Cancel refuses the switch, so the edited text stays in the editor.
    dialogs_.answers = {Answer::Cancel};
    EXPECT_FALSE(session_.OpenText(Path("b.txt")));
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(editor_.text(), u"甲子曰學而\n時習之");

    // No discards the edits. The new text replaces the editor's contents with an empty undo
    // history, and a.txt is not written.
    dialogs_.answers = {Answer::No};
    ASSERT_TRUE(session_.OpenText(Path("b.txt")));
    EXPECT_EQ(editor_.text(), u"學而");
    EXPECT_FALSE(editor_.CanUndo());
    EXPECT_FALSE(session_.state.textModified);
    EXPECT_EQ(Lines(Path("a.txt")).front(), u"子曰學而");
}

}  // namespace
}  // namespace moshu

namespace moshu {
namespace {

// PreparePreview takes the pane's text into a job, and ShowPreview shows a result only if no newer
// job or UI-thread typeset came after that job.
TEST_F(SessionTextTest, APreviewIsShownOnlyWhenNothingNewerCameMeanwhile) {
    editor_.Replace({0, 0}, u"甲");
    editor_.SetSelection({3, 5});
    // The job already holds the edit, and preparing it marks the text as modified.
    std::optional<PreviewJob> first = session_.PreparePreview();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->lines.front(), u"甲子曰學而");
    EXPECT_TRUE(session_.state.textModified);

    // A newer edit asked for another preview: the first one's result is dropped.
    editor_.Replace({0, 0}, u"乙");
    std::optional<PreviewJob> second = session_.PreparePreview();
    ASSERT_TRUE(second.has_value());
    const auto before = view_.document;
    // RunPreviewJob runs the job here on the test thread. The first result is older than the
    // second job, so it is refused and the document stays.
    EXPECT_FALSE(session_.ShowPreview(RunPreviewJob(*first)));
    EXPECT_EQ(view_.document, before);

    // The newest is shown, the place kept.
    editor_.SetSelection({3, 5});
    // The selection set just before is kept when the preview is shown, as with a full typeset.
    ASSERT_TRUE(session_.ShowPreview(RunPreviewJob(*second)));
    EXPECT_EQ(view_.document->text.s_txtArray.front(), u"乙甲子曰學而");
    EXPECT_EQ(editor_.Selection(), (TextRange{3, 5}));
    EXPECT_TRUE(editor_.CanUndo());

    // A run on the UI thread (another display) came first: the preview is stale.
    std::optional<PreviewJob> third = session_.PreparePreview();
    // The toggle typesets on the UI thread after the third job was prepared, so that job's result
    // counts as stale.
    session_.ToggleDoublePage();
    EXPECT_FALSE(session_.ShowPreview(RunPreviewJob(*third)));
}

// Three jobs are submitted back to back. The worker may drop or overtake older ones, so only the
// newest serial is expected, and the callback count is only bounded below.
TEST(PreviewTypesetter, TheWorkerKeepsTheNewestResult) {
    test::ScratchDir dir;
    std::atomic<int> finished{0};
    PreviewTypesetter worker([&] { ++finished; });
    for (int i = 1; i <= 3; ++i) {
        PreviewJob job;
        job.serial = i;
        job.textPath = Utf8ToUtf16(dir.File("a.txt"));
        // Each job's line is longer than the previous one: 200, 400 and 600 characters for serials
        // 1 to 3.
        job.lines = {std::u16string(200 * i, u'字')};
        ResetParams(job.params, 0);
        worker.Submit(std::move(job));
    }
    worker.WaitIdle();
    std::optional<PreviewResult> result = worker.TakeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->serial, 3u);
    ASSERT_TRUE(result->document);
    EXPECT_GT(result->document->composition.PageCount(), 0);
    EXPECT_FALSE(result->index.m_indexArray.empty());
    // Taking the result empties it, so a second take finds nothing.
    EXPECT_FALSE(worker.TakeResult().has_value());
    EXPECT_GE(finished.load(), 1);
}

}  // namespace
}  // namespace moshu
