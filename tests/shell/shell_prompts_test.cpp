// The questions before unsaved work could be lost, answered by a script: which question is
// asked with which text, what Yes, No and Cancel do, and the reset that follows.
#include "shell/shell_prompts.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "files/utf.h"

namespace moshu {
namespace {

// Answers questions and file choices from a script and records what was asked and told.
class ScriptedDialogs : public UserDialogs {
  public:
    // Each question is recorded and answered with the next scripted answer. An unscripted question
    // fails the test and answers Cancel, so the command under test stops there instead of going
    // further.
    Answer Ask(const std::u16string& question) override {
        asked.push_back(question);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question " << Utf16ToUtf8(question);
            return Answer::Cancel;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Tell(const std::u16string& message) override { told.push_back(message); }
    // Returns chosenFile, which stays nullopt unless a test sets it; tests use nullopt as a
    // cancelled dialog.
    std::optional<std::u16string> ChooseFile(const FileChoice& choice) override {
        choices.push_back(choice);
        return chosenFile;
    }

    std::deque<Answer> answers;
    std::optional<std::u16string> chosenFile;
    std::vector<std::u16string> asked;
    std::vector<std::u16string> told;
    std::vector<FileChoice> choices;
};

// Records each host call in log and mirrors its effect on the shared ProgramState. Handing over
// pending edits marks the text modified, and a successful save clears that mark. The params path
// is basePath plus ".pra", but only while a text is open. The flags choose whether each operation
// succeeds.
class FakeHost : public ShellHost {
  public:
    explicit FakeHost(ProgramState& s) : state(s) {}
    void HandOverTextEdits() override {
        log.push_back("hand over");
        if (pendingEdits) state.textModified = true;
    }
    bool SaveText() override {
        log.push_back("save text");
        if (textSaves) state.textModified = false;
        return textSaves;
    }
    bool WriteParams(const std::u16string& path) override {
        log.push_back("write params " + Utf16ToUtf8(path));
        return paramsWrite;
    }
    bool ReadParams(const std::u16string& path) override {
        log.push_back("read params " + Utf16ToUtf8(path));
        return paramsRead;
    }
    std::u16string ParamsPath() const override {
        return state.textOpen() ? state.basePath + u".pra" : u"";
    }
    void TypesetAgain() override { log.push_back("typeset"); }
    void ClearPanes() override { log.push_back("clear panes"); }

    // A reference, so reassigning the test's state object, as AFailedSaveAbandonsTheCommand does,
    // changes what the host sees.
    ProgramState& state;
    bool pendingEdits = false;
    bool textSaves = true;
    bool paramsWrite = true;
    bool paramsRead = true;
    std::vector<std::string> log;
};

// These are the exact question texts; tests compare them with what ScriptedDialogs records to tell
// which question was asked.
const std::u16string kText(kAskSaveText);
const std::u16string kParams(kAskSaveParams);

// A typeset text with modified text and parameters, in double display inside a project.
ProgramState BusyDay() {
    ProgramState state;
    state.basePath = u"/books/論語";
    state.textModified = true;
    state.paramsModified = true;
    state.typeset = true;
    state.projectOpen = true;
    state.currentView = 4;
    state.doublePage = true;
    state.title = u"論語";
    state.presetName = u"大字本";
    state.bookTypeIndex = BOOK_JING_ZHE;
    return state;
}

TEST(ShellPrompts, NewDocumentAsksParametersThenText) {
    struct Case {
        const char* what;
        std::deque<Answer> answers;
        std::vector<std::u16string> asked;
        bool done;
        std::vector<std::string> log;
    };
    // NewDocument asks about the parameters before the text, and a Yes writes them to the .pra
    // path. Unless the parameter question is cancelled, edits are handed over before the text
    // question, so pending edits count. Clear panes comes only when the command goes through. A
    // cancel at the parameters logs nothing at all.
    const Case cases[] = {
        {"yes, yes",
         {Answer::Yes, Answer::Yes},
         {kParams, kText},
         true,
         {"write params /books/論語.pra", "hand over", "save text", "clear panes"}},
        {"no, no", {Answer::No, Answer::No}, {kParams, kText}, true, {"hand over", "clear panes"}},
        {"cancel at the parameters", {Answer::Cancel}, {kParams}, false, {}},
        {"cancel at the text",
         {Answer::No, Answer::Cancel},
         {kParams, kText},
         false,
         {"hand over"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState state = BusyDay();
        FakeHost host(state);
        ScriptedDialogs dialogs;
        dialogs.answers = c.answers;
        LayoutParams params;
        EXPECT_EQ(NewDocument(state, params, host, dialogs), c.done);
        EXPECT_EQ(dialogs.asked, c.asked);
        EXPECT_EQ(host.log, c.log);
        // textOpen turns false only when the command completes.
        EXPECT_EQ(state.textOpen(), !c.done) << "cancel leaves the text open";
    }
}

TEST(ShellPrompts, NoQuestionWhenNothingIsUnsaved) {
    ProgramState state = BusyDay();
    state.textModified = false;
    state.paramsModified = false;
    FakeHost host(state);
    ScriptedDialogs dialogs;
    LayoutParams params;
    EXPECT_TRUE(NewDocument(state, params, host, dialogs));
    EXPECT_TRUE(dialogs.asked.empty());

    // Without a text the parameters are not asked about, even when changed.
    state.paramsModified = true;
    // NewDocument has just closed the text, so paramsModified alone leads to no question.
    EXPECT_TRUE(PromptUnsavedParams(state, host, dialogs));
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST(ShellPrompts, EditsHandedOverCountAsModifiedText) {
    ProgramState state = BusyDay();
    state.textModified = false;
    state.paramsModified = false;
    FakeHost host(state);
    // textModified starts false and only the host's hand-over sets it. The text question therefore
    // shows that BeforeClosing hands edits over before it decides what to ask.
    host.pendingEdits = true;
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(BeforeClosing(state, host, dialogs));
    EXPECT_EQ(dialogs.asked, std::vector<std::u16string>{kText});
}

TEST(ShellPrompts, AFailedSaveAbandonsTheCommand) {
    ProgramState state = BusyDay();
    FakeHost host(state);
    host.textSaves = false;
    ScriptedDialogs dialogs;
    // The answers are No to the parameters and Yes to the text. The host then fails to save, so
    // NewDocument returns false without clearing the panes.
    dialogs.answers = {Answer::No, Answer::Yes};
    LayoutParams params;
    EXPECT_FALSE(NewDocument(state, params, host, dialogs));
    EXPECT_TRUE(state.textOpen()) << "the unsaved text must not be dropped";

    // The host holds a reference to state, so assigning a fresh BusyDay resets what it sees. The
    // answers and messages are reset too, because the same dialogs object is reused.
    state = BusyDay();
    host.textSaves = true;
    host.paramsWrite = false;
    dialogs.answers = {Answer::Yes};
    dialogs.told.clear();
    // A failed params write reports the error with the path on its own line and leaves
    // paramsModified set.
    EXPECT_FALSE(NewDocument(state, params, host, dialogs));
    EXPECT_TRUE(state.paramsModified);
    EXPECT_EQ(dialogs.told, std::vector<std::u16string>{u"打開文件寫出錯！\n/books/論語.pra"});
}

TEST(ShellPrompts, FullResetClearsEverythingButTheSettings) {
    ProgramState state = BusyDay();
    state.zoomIndex = 6;
    state.lastFolder = u"/books";
    state.printMargins.left = 500;
    FakeHost host(state);
    LayoutParams params;
    params.styles.resize(3);
    // FullReset takes no dialogs, so it asks nothing even though the text and parameters are
    // modified.
    FullReset(state, params, host);
    EXPECT_TRUE(state.basePath.empty());
    EXPECT_TRUE(state.title.empty());
    EXPECT_TRUE(state.presetName.empty());
    EXPECT_EQ(state.currentView, -1);
    EXPECT_FALSE(state.projectOpen);
    EXPECT_FALSE(state.doublePage);
    EXPECT_FALSE(state.typeset);
    EXPECT_FALSE(state.paramsModified);
    EXPECT_FALSE(state.textModified);
    EXPECT_EQ(host.log, std::vector<std::string>{"clear panes"});
    // The three styles shrink to one named para0, whose book type is the BOOK_JING_ZHE that
    // BusyDay put in state.bookTypeIndex.
    ASSERT_EQ(params.styles.size(), 1u);
    EXPECT_EQ(params.styles[0].NAME, u"para0");
    EXPECT_EQ(params.styles[0].BOOK_TYPE, BOOK_JING_ZHE) << "the current book type stays";
    // Kept: they are settings, not the document.
    EXPECT_EQ(state.zoomIndex, 6);
    EXPECT_EQ(state.lastFolder, u"/books");
    EXPECT_EQ(state.printMargins.left, 500);
}

TEST(ShellPrompts, BeforeOpeningAnotherText) {
    struct Case {
        const char* what;
        std::u16string path;
        bool fullReset;
        std::deque<Answer> answers;
        OpenDecision decision;
        std::vector<std::u16string> asked;
    };
    // The open text's path is basePath plus ".txt", and opening it again asks nothing. For another
    // text, the text is asked about before the parameters, the reverse of NewDocument. Without
    // fullReset the parameter question is skipped.
    const Case cases[] = {
        {"the open text again: nothing, not even a question",
         u"/books/論語.txt",
         true,
         {},
         OpenDecision::AlreadyOpen,
         {}},
        {"another text: text, then parameters",
         u"/books/孟子.txt",
         true,
         {Answer::No, Answer::No},
         OpenDecision::Proceed,
         {kText, kParams}},
        {"without full reset only the text is asked about",
         u"/books/孟子.txt",
         false,
         {Answer::No},
         OpenDecision::Proceed,
         {kText}},
        {"cancel at the text",
         u"/books/孟子.txt",
         true,
         {Answer::Cancel},
         OpenDecision::Cancelled,
         {kText}},
        {"cancel at the parameters",
         u"/books/孟子.txt",
         true,
         {Answer::No, Answer::Cancel},
         OpenDecision::Cancelled,
         {kText, kParams}},
        {"a dot in a folder name is no extension",
         u"/books/論語.v2/論語.txt",
         true,
         {Answer::No, Answer::No},
         OpenDecision::Proceed,
         {kText, kParams}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState state = BusyDay();
        FakeHost host(state);
        ScriptedDialogs dialogs;
        dialogs.answers = c.answers;
        EXPECT_EQ(BeforeOpeningText(c.path, c.fullReset, state, host, dialogs), c.decision);
        EXPECT_EQ(dialogs.asked, c.asked);
    }

    ProgramState none;
    FakeHost host(none);
    ScriptedDialogs dialogs;
    // With no text open, the call returns Proceed without a question; an unscripted one would fail
    // the test.
    EXPECT_EQ(BeforeOpeningText(u"/a.txt", true, none, host, dialogs), OpenDecision::Proceed);
    // BasePathOf strips an extension only from the last path component, and only the last one:
    // "/a.b/c" stays whole, and "c.d.txt" loses just ".txt".
    EXPECT_EQ(BasePathOf(u"/a.b/c"), u"/a.b/c");
    EXPECT_EQ(BasePathOf(u"/a/c.d.txt"), u"/a/c.d");
}

TEST(ShellPrompts, ClosingAsksTextThenParameters) {
    ProgramState state = BusyDay();
    FakeHost host(state);
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::Yes, Answer::Cancel};
    // Yes saves the text, then Cancel at the parameters abandons closing, and the save is not
    // undone.
    EXPECT_FALSE(BeforeClosing(state, host, dialogs));
    EXPECT_EQ(dialogs.asked, (std::vector<std::u16string>{kText, kParams}));
    EXPECT_FALSE(state.textModified) << "the text was saved before the cancel";
}

TEST(ShellPrompts, ImportParams) {
    ProgramState state = BusyDay();
    state.paramsModified = false;
    FakeHost host(state);
    ScriptedDialogs dialogs;

    // ChooseFile returns nullopt, so the import stops before any host call.
    EXPECT_FALSE(ImportParams(state, host, dialogs)) << "the dialog cancelled";
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices[0].filter, u"參數文件(*.pra)|*.pra||");
    EXPECT_EQ(dialogs.choices[0].defaultExtension, u"pra");
    // The dialog opens in the folder of the current text's basePath.
    EXPECT_EQ(dialogs.choices[0].folder, u"/books");
    EXPECT_TRUE(host.log.empty());

    dialogs.chosenFile = u"/presets/大字.pra";
    host.paramsRead = false;
    // A failed read shows an error and leaves paramsModified false.
    EXPECT_FALSE(ImportParams(state, host, dialogs));
    EXPECT_EQ(dialogs.told, std::vector<std::u16string>{u"打开版式參數文件出错！"});
    EXPECT_FALSE(state.paramsModified);

    host.paramsRead = true;
    host.log.clear();
    // A successful import reads the chosen file, typesets again and marks the parameters modified.
    EXPECT_TRUE(ImportParams(state, host, dialogs));
    EXPECT_TRUE(state.paramsModified);
    EXPECT_EQ(host.log, (std::vector<std::string>{"read params /presets/大字.pra", "typeset"}));
}

TEST(ShellPrompts, ExportParams) {
    ProgramState none;
    FakeHost noHost(none);
    ScriptedDialogs dialogs;
    // With no text open, the export returns false before offering a file dialog.
    EXPECT_FALSE(ExportParams(none, noHost, dialogs));
    EXPECT_TRUE(dialogs.choices.empty()) << "no text: nothing happens";

    ProgramState state = BusyDay();
    FakeHost host(state);
    dialogs.chosenFile = u"/out/論語.pra";
    EXPECT_TRUE(ExportParams(state, host, dialogs));
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices[0].kind, FileChoice::Kind::Save);
    // The proposed name is the text's base file name plus ".pra", offered in the text's folder.
    EXPECT_EQ(dialogs.choices[0].proposedName, u"論語.pra");
    EXPECT_EQ(dialogs.choices[0].folder, u"/books");
    EXPECT_EQ(dialogs.told, std::vector<std::u16string>{u"参数保存结束！"});
    EXPECT_TRUE(state.paramsModified) << "written elsewhere than the text's own file";

    dialogs.told.clear();
    host.paramsWrite = false;
    EXPECT_FALSE(ExportParams(state, host, dialogs));
    EXPECT_EQ(dialogs.told, std::vector<std::u16string>{u"打開文件寫出錯！\n/out/論語.pra"});

    host.paramsWrite = true;
    dialogs.chosenFile = u"/books/論語.pra";
    // Writing to the text's own ParamsPath clears paramsModified, unlike a write elsewhere.
    EXPECT_TRUE(ExportParams(state, host, dialogs));
    EXPECT_FALSE(state.paramsModified);
}

}  // namespace
}  // namespace moshu
