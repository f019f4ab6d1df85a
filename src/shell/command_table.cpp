/*
 * Commands are kept as constant arrays and looked up from them. Cmd fills a CommandInfo, kCommands
 * lists every command in menu order, and FindCommand scans that list, so the first entry with an
 * id wins. ToolbarCommands, IsCommandEnabled and IsCommandChecked all go through FindCommand or
 * the list. The latter two switch on the entry's Enabling or Checking rule and read ProgramState
 * and CommandFacts. Keys are bound in two separate tables, kAccelerators and kWindowKeys, which
 * map key text to a WindowKey action or a command id apart from the shortcut text shown in
 * kCommands.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <array>

namespace moshu {

namespace {

using E = Enabling;
using C = Checking;
using K = CommandKind;

// An empty label falls back to the caption, so ID_FILE_NEW's label is "新建(N)". ID_WEB_SITE, which
// has no caption, keeps its own label "墨枢網站". Unless given, checking is None and kind is Action.
constexpr CommandInfo Cmd(int32_t id, std::u16string_view caption, std::u16string_view label,
                          std::string_view shortcut, Menu menu, Toolbar toolbar, int32_t order,
                          Enabling enabling, Checking checking = C::None,
                          CommandKind kind = K::Action) {
    CommandInfo c;
    c.id = id;
    c.caption = caption;
    c.label = label.empty() ? caption : label;
    c.shortcut = shortcut;
    c.kind = kind;
    c.menu = menu;
    c.toolbar = toolbar;
    c.toolbarOrder = order;
    c.enabling = enabling;
    c.checking = checking;
    return c;
}

// One-letter aliases keep each row of the table on one line.
constexpr Menu F = Menu::File;
constexpr Menu V = Menu::View;
constexpr Menu H = Menu::Help;
constexpr Menu NoMenu = Menu::None;
constexpr Toolbar T = Toolbar::Main;
constexpr Toolbar Z = Toolbar::Zoom;
constexpr Toolbar NoBar = Toolbar::None;

// The order matters: menu entries stand in table order within their menu, and toolbar positions
// come from the order numbers. Main runs 0 to 13 and Zoom 0 to 2, with no number repeated on
// either toolbar. The theme rows use literal ids 210 to 218, which IsCommandChecked compares with
// state.theme.
const std::array kCommands = {
    Cmd(ID_FILE_NEW, u"新建(N)", {}, "Ctrl+N", F, T, 0, E::Always),
    Cmd(ID_FILE_OPEN, u"打開預處理文本", {}, "Ctrl+O", F, NoBar, 0, E::Always),
    Cmd(ID_OPEN_FOLDER, u"打開預處理文本文件夾", {}, "", F, NoBar, 0, E::Always),
    Cmd(ID_FILE_SAVE_AS, u"文本另存為", {}, "", F, NoBar, 0, E::Always),
    Cmd(ID_OPEN_PROJECT, u"打開項目文件", {}, "", F, NoBar, 0, E::Always),
    Cmd(ID_IMPORT_PARAMS, u"導入版式參數", {}, "", F, NoBar, 0, E::Always),
    Cmd(ID_EXPORT_PARAMS, u"導出版式參數", {}, "", F, NoBar, 0, E::Ready),
    Cmd(ID_EXPORT_BOOKMARKS, u"導出書籤", {}, "", F, NoBar, 0, E::Ready),
    Cmd(ID_EXPORT_CONTENTS, u"導出目錄", {}, "", F, NoBar, 0, E::Ready),
    Cmd(ID_FILE_PRINT, u"打印(&P)...", {}, "Ctrl+P", F, NoBar, 0, E::Always),
    Cmd(ID_FILE_PRINT_SETUP, u"打印設置(&R)...", {}, "", F, NoBar, 0, E::Always),
    Cmd(ID_FILE_PRINT_PREVIEW, u"打印預覽", {}, "Ctrl+Alt+I", F, NoBar, 0, E::Always),
    Cmd(ID_APP_EXIT, u"退出(&X)", {}, "", F, NoBar, 0, E::Always),

    Cmd(ID_VIEW_TOOLBAR, u"工具欄", {}, "", V, NoBar, 0, E::Always, C::ToolbarVisible),
    Cmd(ID_VIEW_STATUS_BAR, u"狀態欄", {}, "", V, NoBar, 0, E::Always, C::StatusBarVisible),
    Cmd(ID_VIEW_LIST_PANE, u"列表欄", {}, "", V, NoBar, 0, E::Always, C::ListPaneVisible),
    Cmd(ID_VIEW_CONTENTS_PANE, u"目錄欄", {}, "", V, NoBar, 0, E::Always, C::ContentsPaneVisible),
    Cmd(ID_VIEW_TEXT_PANE, u"文本欄", {}, "Ctrl+W", V, NoBar, 0, E::Always, C::TextPaneVisible),
    Cmd(ID_VIEW_GRID_PANE, {}, u"編輯欄", "", NoMenu, NoBar, 0, E::Always, C::GridPaneVisible),
    Cmd(ID_DOUBLE_PAGE, u"單/雙頁切換", {}, "Ctrl+D", V, T, 9, E::Ready, C::DoublePage),
    Cmd(ID_PLAIN_TEXT, u"白文", {}, "", V, NoBar, 0, E::Ready, C::PlainText),
    Cmd(ID_GRID_FONT, {}, u"表格字體", "", NoMenu, NoBar, 0, E::ReadyWithProject),

    Cmd(ID_FIRST_PAGE, u"第一頁", {}, "", V, T, 1, E::Navigation),
    Cmd(ID_PREV_FILE, u"前一冊", {}, "", V, T, 2, E::Navigation),
    Cmd(ID_PREV_PAGE, u"前一頁", {}, "", V, T, 3, E::Navigation),
    Cmd(ID_NEXT_PAGE, u"下一頁", {}, "", V, T, 5, E::Navigation),
    Cmd(ID_NEXT_FILE, u"下一冊", {}, "", V, T, 6, E::Navigation),
    Cmd(ID_LAST_PAGE, u"最後一頁", {}, "", V, T, 7, E::Navigation),

    Cmd(ID_LAYOUT_PARAMS, u"版式參數", {}, "", V, T, 10, E::ParameterWindows),
    Cmd(ID_ATTACHED_PARAMS, u"附屬參數", {}, "", V, T, 11, E::ParameterWindows),
    Cmd(ID_APP_ABOUT, u"関於墨枢", {}, "", H, T, 12, E::Always),
    Cmd(ID_WEB_SITE, {}, u"墨枢網站", "", NoMenu, T, 13, E::Always),

    Cmd(ID_PAGE_BOX, {}, u"頁碼", "", NoMenu, T, 4, E::Always, C::None, K::ComboBox),
    Cmd(ID_BOOK_TYPE_BOX, {}, u"裝幀", "", NoMenu, T, 8, E::Always, C::None, K::ComboBox),
    Cmd(ID_ZOOM_OUT, {}, u"縮小", "Ctrl+,", NoMenu, Z, 0, E::Always),
    Cmd(ID_ZOOM_BOX, {}, u"縮放", "", NoMenu, Z, 1, E::Always, C::None, K::ComboBox),
    Cmd(ID_ZOOM_IN, {}, u"放大", "Ctrl+.", NoMenu, Z, 2, E::Always),
    Cmd(ID_NEXT_PANE, {}, u"下一窗格", "F6", NoMenu, NoBar, 0, E::Always),
    Cmd(ID_PREV_PANE, {}, u"上一窗格", "Shift+F6", NoMenu, NoBar, 0, E::Always),

    // The window themes: the platform's styles and palettes stand behind them; the view
    // menu offers them, since without an entry no theme could be chosen.
    Cmd(210, {}, u"經典", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
    Cmd(211, {}, u"簡潔", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
    Cmd(212, {}, u"明亮", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
    Cmd(213, {}, u"柔和", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
    Cmd(214, {}, u"默認", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
    Cmd(215, {}, u"藍灰", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
    Cmd(216, {}, u"藍色", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
    Cmd(217, {}, u"深色", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
    Cmd(218, {}, u"銀色", "", V, NoBar, 0, E::Always, C::Theme, K::Theme),
};

// These four keys are dispatched as the window's accelerators. The other shortcuts shown in the
// table are dispatched from kWindowKeys.
const std::array kAccelerators = {
    KeyBinding{"Ctrl+N", WindowKey::Command, ID_FILE_NEW},
    KeyBinding{"Ctrl+P", WindowKey::Command, ID_FILE_PRINT},
    KeyBinding{"F6", WindowKey::Command, ID_NEXT_PANE},
    KeyBinding{"Shift+F6", WindowKey::Command, ID_PREV_PANE},
};

// Entries with command 0 do a window action instead of running a command. Ctrl+S and Ctrl+T have
// no row in the command table.
const std::array kWindowKeys = {
    KeyBinding{"Shift+Del", WindowKey::Cut, 0},
    KeyBinding{"Ctrl+X", WindowKey::Cut, 0},
    KeyBinding{"Shift+Ins", WindowKey::Paste, 0},
    KeyBinding{"Ctrl+V", WindowKey::Paste, 0},
    KeyBinding{"Ctrl+C", WindowKey::Copy, 0},
    KeyBinding{"Ctrl+D", WindowKey::Command, ID_DOUBLE_PAGE},
    KeyBinding{"Ctrl+F", WindowKey::Find, 0},
    KeyBinding{"Ctrl+H", WindowKey::Replace, 0},
    KeyBinding{"Ctrl+Alt+I", WindowKey::Command, ID_FILE_PRINT_PREVIEW},
    KeyBinding{"Ctrl+O", WindowKey::Command, ID_FILE_OPEN},
    KeyBinding{"Ctrl+S", WindowKey::SaveText, 0},
    KeyBinding{"Ctrl+T", WindowKey::TypesetAgain, 0},
    KeyBinding{"Ctrl+W", WindowKey::Command, ID_VIEW_TEXT_PANE},
    KeyBinding{"Ctrl+,", WindowKey::Command, ID_ZOOM_OUT},
    KeyBinding{"Ctrl+.", WindowKey::Command, ID_ZOOM_IN},
    KeyBinding{"Esc", WindowKey::Swallow, 0},
};

}  // namespace

std::span<const CommandInfo> CommandTable() {
    return kCommands;
}

// A linear scan over the table. An unknown id gives null, which makes IsCommandEnabled false and
// IsCommandChecked empty.
const CommandInfo* FindCommand(int32_t id) {
    for (const CommandInfo& c : kCommands) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

std::vector<int32_t> ToolbarCommands(Toolbar toolbar) {
    std::vector<const CommandInfo*> on;
    for (const CommandInfo& c : kCommands) {
        // Toolbar::None matches nothing, so it yields an empty list even though many commands have
        // no toolbar.
        if (toolbar != Toolbar::None && c.toolbar == toolbar) on.push_back(&c);
    }
    // A stable sort keeps table order among equal positions. Zoom gives ID_ZOOM_OUT, ID_ZOOM_BOX,
    // ID_ZOOM_IN.
    std::stable_sort(on.begin(), on.end(), [](const CommandInfo* a, const CommandInfo* b) {
        return a->toolbarOrder < b->toolbarOrder;
    });
    std::vector<int32_t> ids;
    for (const CommandInfo* c : on)
        ids.push_back(c->id);
    return ids;
}

bool IsCommandEnabled(int32_t id, const ProgramState& state, const CommandFacts& facts) {
    // An unknown id is never enabled.
    const CommandInfo* c = FindCommand(id);
    if (c == nullptr) return false;
    switch (c->enabling) {
        case Enabling::Always:
            return true;
        case Enabling::Ready:
            return state.ready();
        case Enabling::ReadyWithProject:
            return state.ready() && state.projectOpen;
        case Enabling::Navigation:
            return IsNavigationEnabled(id, facts.navigation);
        case Enabling::ParameterWindows:
            // A window edits the parameters of the book shown.
            return facts.parameterWindowsAvailable && state.typeset;
    }
    // Reached only for an enabling value outside the enum.
    return false;
}

std::optional<bool> IsCommandChecked(int32_t id, const ProgramState& state,
                                     const CommandFacts& facts) {
    const CommandInfo* c = FindCommand(id);
    if (c == nullptr) return std::nullopt;
    switch (c->checking) {
        case Checking::None:
            return std::nullopt;
        case Checking::DoublePage:
            return state.doublePage;
        case Checking::PlainText:
            return facts.plainText;
        case Checking::ToolbarVisible:
            return facts.toolbarVisible;
        case Checking::StatusBarVisible:
            return facts.statusBarVisible;
        case Checking::ListPaneVisible:
            return facts.listPaneVisible;
        case Checking::ContentsPaneVisible:
            return facts.contentsPaneVisible;
        case Checking::TextPaneVisible:
            return facts.textPaneVisible;
        case Checking::GridPaneVisible:
            return facts.gridPaneVisible;
        case Checking::Theme:
            // Only the theme command whose own id equals state.theme is checked; with theme 217,
            // only 深色 is ticked.
            return state.theme == id;
    }
    return std::nullopt;
}

std::span<const KeyBinding> Accelerators() {
    return kAccelerators;
}
std::span<const KeyBinding> WindowKeys() {
    return kWindowKeys;
}

}  // namespace moshu
