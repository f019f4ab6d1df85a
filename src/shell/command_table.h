// The commands of the main window as data: id, caption, shortcut, where each stands in the
// menus and toolbars, when it is enabled and when checked. The window builds its menus,
// toolbars and actions from this table and asks it for the enabling state; it writes no
// slot of its own per command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/navigation.h"
#include "shell/program_state.h"

namespace moshu {

// Ids beside the navigation ones of navigation.h.
inline constexpr int32_t ID_FILE_NEW = 57600;
inline constexpr int32_t ID_FILE_OPEN = 57601;
inline constexpr int32_t ID_OPEN_FOLDER = 40119;
inline constexpr int32_t ID_FILE_SAVE_AS = 57604;
inline constexpr int32_t ID_OPEN_PROJECT = 40022;
inline constexpr int32_t ID_IMPORT_PARAMS = 40117;
inline constexpr int32_t ID_EXPORT_PARAMS = 605;
inline constexpr int32_t ID_EXPORT_BOOKMARKS = 40097;
inline constexpr int32_t ID_EXPORT_CONTENTS = 40115;
inline constexpr int32_t ID_FILE_PRINT = 57607;
inline constexpr int32_t ID_FILE_PRINT_SETUP = 57606;
inline constexpr int32_t ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int32_t ID_APP_EXIT = 57665;
inline constexpr int32_t ID_VIEW_TOOLBAR = 59392;
inline constexpr int32_t ID_VIEW_STATUS_BAR = 59393;
inline constexpr int32_t ID_VIEW_LIST_PANE = 59410;
inline constexpr int32_t ID_VIEW_CONTENTS_PANE = 511;
inline constexpr int32_t ID_VIEW_TEXT_PANE = 513;
inline constexpr int32_t ID_VIEW_GRID_PANE = 515;
inline constexpr int32_t ID_DOUBLE_PAGE = 501;
inline constexpr int32_t ID_GRID_FONT = 5522;
inline constexpr int32_t ID_LAYOUT_PARAMS = 700;
inline constexpr int32_t ID_ATTACHED_PARAMS = 40112;
inline constexpr int32_t ID_APP_ABOUT = 57664;
inline constexpr int32_t ID_WEB_SITE = 40280;
inline constexpr int32_t ID_PAGE_BOX = 509;
inline constexpr int32_t ID_BOOK_TYPE_BOX = 500;
inline constexpr int32_t ID_ZOOM_BOX = 32862;
inline constexpr int32_t ID_ZOOM_IN = 32864;
inline constexpr int32_t ID_ZOOM_OUT = 32861;
inline constexpr int32_t ID_NEXT_PANE = 57680;
inline constexpr int32_t ID_PREV_PANE = 57681;
inline constexpr int32_t ID_PLAIN_TEXT = 40300;  // 白文: the plain edition (our own command)

enum class Menu { None, File, View, Help };
enum class Toolbar { None, Main, Zoom };
enum class CommandKind { Action, ComboBox, Theme };

enum class Enabling {
    Always,
    Ready,             // typeset and not busy
    ReadyWithProject,  // ready and a project open
    Navigation,        // the rules of navigation.h
    ParameterWindows,  // the parameter windows: once a book is typeset and not busy
};

enum class Checking {
    None,
    DoublePage,
    PlainText,
    ToolbarVisible,
    StatusBarVisible,
    ListPaneVisible,
    ContentsPaneVisible,
    TextPaneVisible,
    GridPaneVisible,
    Theme,  // the command's id is the current theme
};

struct CommandInfo {
    int32_t id = 0;
    // The menu caption; empty for commands without a menu entry.
    std::u16string_view caption;
    // The name shown as tooltip and accessible name: the caption, or for commands without
    // one a short name of our own.
    std::u16string_view label;
    // The key shown beside the command, in portable key text ("Ctrl+N"); empty when none. The
    // keys themselves are dispatched through Accelerators() and WindowKeys(), so a window
    // binds each key once.
    std::string_view shortcut;
    CommandKind kind = CommandKind::Action;
    Menu menu = Menu::None;  // menu entries stand in table order
    Toolbar toolbar = Toolbar::None;
    int32_t toolbarOrder = 0;  // position on its toolbar, from 0
    Enabling enabling = Enabling::Always;
    Checking checking = Checking::None;
};

// Every command, in menu order.
std::span<const CommandInfo> CommandTable();
const CommandInfo* FindCommand(int32_t id);
// The ids of a toolbar, left to right.
std::vector<int32_t> ToolbarCommands(Toolbar toolbar);

// What the rules read beside the program state.
struct CommandFacts {
    NavigationFacts navigation;
    bool plainText = false;
    bool toolbarVisible = true;
    bool statusBarVisible = true;
    bool listPaneVisible = true;
    bool contentsPaneVisible = true;
    bool textPaneVisible = true;
    bool gridPaneVisible = true;
};

bool IsCommandEnabled(int32_t id, const ProgramState& state, const CommandFacts& facts);
// Nothing for commands that are never checked.
std::optional<bool> IsCommandChecked(int32_t id, const ProgramState& state,
                                     const CommandFacts& facts);

// Keys the main window handles before any pane sees them.
enum class WindowKey {
    Cut,
    Paste,
    Copy,
    Find,
    Replace,
    SaveText,
    TypesetAgain,
    Swallow,  // Esc: eaten
    Command,  // runs `command` when it is enabled
};

struct KeyBinding {
    std::string_view keys;
    WindowKey action = WindowKey::Command;
    int32_t command = 0;
};

// The accelerators of the command table (Ctrl+N, Ctrl+P, F6, Shift+F6).
std::span<const KeyBinding> Accelerators();
// The keys the window handles itself.
std::span<const KeyBinding> WindowKeys();

}  // namespace moshu
