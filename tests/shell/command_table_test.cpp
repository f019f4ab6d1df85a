// The command table: toolbar order, captions and keys, and the enabling and checking rules
// over a table of program states.
#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace moshu {
namespace {

// The order is compared exactly, so moving a command within a toolbar fails this test.
TEST(CommandTable, ToolbarsInTheirOrder) {
    EXPECT_EQ(ToolbarCommands(Toolbar::Main),
              (std::vector<int32_t>{57600, 503, 504, 505, 509, 506, 507, 508, 500, 501, 700, 40112,
                                    57664, 40280}));
    EXPECT_EQ(ToolbarCommands(Toolbar::Zoom), (std::vector<int32_t>{32861, 32862, 32864}));
}

// Each id must be listed once and have a label. Where a caption exists, the label must equal it. A
// command has no menu exactly when it has no caption and is not a theme command, so theme commands
// may sit in a menu without a caption.
TEST(CommandTable, EveryCommandHasOneEntryAndAName) {
    std::set<int32_t> ids;
    for (const CommandInfo& c : CommandTable()) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(ids.insert(c.id).second) << "listed twice";
        EXPECT_FALSE(c.label.empty()) << "the accessible name";
        if (!c.caption.empty()) {
            EXPECT_EQ(c.label, c.caption);
        }
        EXPECT_EQ(c.menu == Menu::None, c.caption.empty() && c.kind != CommandKind::Theme)
            << "commands without a caption have no menu entry";
    }
    // These ids must all be in the table. The table may still hold others.
    for (int32_t id :
         {57600, 57601, 40119, 57604, 40022, 40117, 605, 40097, 40115, 57607, 57606, 57609, 57665,
          59392, 59393, 59410, 511,   513,   515,   501, 5522,  503,   504,   505,   506,   507,
          508,   700,   40112, 57664, 40280, 509,   500, 32862, 32864, 32861, 57680, 57681})
        EXPECT_TRUE(ids.count(id)) << id;
    // Both ends of the theme range are included.
    for (int32_t theme = kFirstTheme; theme <= kLastTheme; ++theme)
        EXPECT_TRUE(ids.count(theme));
}

// An empty caption or shortcut in a case means the command must have none. For example, 5522 has
// neither and, as checked below, sits in no menu or toolbar.
TEST(CommandTable, CaptionsAndShortcuts) {
    struct Case {
        int32_t id;
        std::u16string_view caption;
        std::string_view shortcut;
    };
    const Case cases[] = {
        {57600, u"新建(N)", "Ctrl+N"},
        {57601, u"打開預處理文本", "Ctrl+O"},
        {40119, u"打開預處理文本文件夾", ""},
        {605, u"導出版式參數", ""},
        {57607, u"打印(&P)...", "Ctrl+P"},
        {57609, u"打印預覽", "Ctrl+Alt+I"},
        {57665, u"退出(&X)", ""},
        {501, u"單/雙頁切換", "Ctrl+D"},
        {513, u"文本欄", "Ctrl+W"},
        {508, u"最後一頁", ""},
        {32864, u"", "Ctrl+."},
        {32861, u"", "Ctrl+,"},
        {5522, u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CommandInfo* info = FindCommand(c.id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->caption, c.caption);
        EXPECT_EQ(info->shortcut, c.shortcut);
    }
    EXPECT_EQ(FindCommand(5522)->menu, Menu::None);
    EXPECT_EQ(FindCommand(5522)->toolbar, Toolbar::None);
    // An id that is not in the table gives a null pointer rather than an empty entry.
    EXPECT_EQ(FindCommand(4), nullptr);
}

// The key strings must be distinct, and every binding that runs a command must name a command in
// the table. The exact count of 16 catches a binding being added or removed.
TEST(CommandTable, KeysTheWindowHandles) {
    std::set<std::string_view> keys;
    for (const KeyBinding& k : WindowKeys()) {
        EXPECT_TRUE(keys.insert(k.keys).second) << k.keys;
        if (k.action == WindowKey::Command) {
            EXPECT_NE(FindCommand(k.command), nullptr) << k.keys;
        }
    }
    EXPECT_EQ(keys.size(), 16u);
    // A missing key gives a default binding, so the comparisons fail without reading past the
    // list.
    const auto find = [](std::string_view keys) {
        for (const KeyBinding& k : WindowKeys())
            if (k.keys == keys) return k;
        return KeyBinding{};
    };
    EXPECT_EQ(find("Ctrl+D").command, ID_DOUBLE_PAGE);
    EXPECT_EQ(find("Ctrl+W").command, ID_VIEW_TEXT_PANE);
    EXPECT_EQ(find("Shift+Del").action, WindowKey::Cut);
    EXPECT_EQ(find("Shift+Ins").action, WindowKey::Paste);
    EXPECT_EQ(find("Esc").action, WindowKey::Swallow);
    EXPECT_EQ(find("Ctrl+T").action, WindowKey::TypesetAgain);
    for (const KeyBinding& k : Accelerators())
        EXPECT_NE(FindCommand(k.command), nullptr);
}

// The enabling state of a row of commands over a table of states.
TEST(CommandTable, EnablingRules) {
    // The enabled string holds one character per id, in the order of ids below, with '1' for
    // enabled.
    struct Row {
        const char* what;
        bool typeset, busy, project, windows;
        // 57600 57601 605 40097 40115 57607 501 5522 700 40112 503 506 32864 40300
        std::string enabled;
    };
    // Worked comparison: "a text typeset" and "a project typeset" differ only at the eighth place
    // (5522), which needs a project. The parameter-window row turns on the ninth and tenth places
    // (700, 40112) only when a text is typeset. Being busy gives the same row as having nothing
    // open.
    const Row rows[] = {
        {"nothing open", false, false, false, false, "11000100000010"},
        {"a text typeset", true, false, false, false, "11111110001111"},
        {"typeset but busy", true, true, false, false, "11000100000010"},
        {"a project typeset", true, false, true, false, "11111111001111"},
        {"parameter windows, nothing open", false, false, false, true, "11000100000010"},
        {"parameter windows, a text typeset", true, false, false, true, "11111110111111"},
    };
    const int32_t ids[] = {57600, 57601, 605,   40097, 40115, 57607, 501,
                           5522,  700,   40112, 503,   506,   32864, ID_PLAIN_TEXT};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ProgramState state;
        state.typeset = r.typeset;
        state.busy = r.busy;
        state.projectOpen = r.project;
        CommandFacts facts;
        facts.parameterWindowsAvailable = r.windows;
        // View 1 of 3: the navigation rules allow going back and on when ready.
        facts.navigation = {state.ready(), r.project, 1, 3, 0, r.project ? 2 : 0};
        std::string enabled;
        for (int32_t id : ids)
            enabled += IsCommandEnabled(id, state, facts) ? '1' : '0';
        EXPECT_EQ(enabled, r.enabled);
    }
    // An unknown id is disabled even with default state and facts.
    EXPECT_FALSE(IsCommandEnabled(12345, ProgramState{}, CommandFacts{}));
}

// The result is optional. Checkable commands give true or false, and others give nullopt, as 57600
// does.
TEST(CommandTable, CheckedState) {
    ProgramState state;
    state.doublePage = true;
    state.theme = 216;
    CommandFacts facts;
    facts.textPaneVisible = false;
    EXPECT_EQ(IsCommandChecked(501, state, facts), true);
    EXPECT_EQ(IsCommandChecked(513, state, facts), false);
    EXPECT_EQ(IsCommandChecked(511, state, facts), true);
    // Only the theme equal to state.theme is checked, so 216 is checked and 214 is not.
    EXPECT_EQ(IsCommandChecked(216, state, facts), true);
    EXPECT_EQ(IsCommandChecked(214, state, facts), false);
    EXPECT_EQ(IsCommandChecked(57600, state, facts), std::nullopt);
    state.doublePage = false;
    EXPECT_EQ(IsCommandChecked(501, state, facts), false);
}

}  // namespace
}  // namespace moshu
