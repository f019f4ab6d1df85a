// The state of the desktop program: what text is open, which file and view are shown, which
// modes are on, and the values kept in the settings between runs. One instance for the
// program; the document holds no state of its own beside it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "params/layout_params.h"

namespace moshu {

// Print margins in hundredths of a millimetre.
struct PrintMargins {
    int32_t left = 200;
    int32_t top = 200;
    int32_t right = 200;
    int32_t bottom = 200;

    bool operator==(const PrintMargins&) const = default;
};

inline constexpr int16_t kPrintPortrait = 1;
inline constexpr int16_t kPrintLandscape = 2;

// Window themes 210 … 218; the chosen id is kept between runs.
inline constexpr int32_t kFirstTheme = 210;
inline constexpr int32_t kLastTheme = 218;
inline constexpr int32_t kDefaultTheme = 214;

inline constexpr int32_t kZoomEntryCount = 10;
inline constexpr int32_t kDefaultZoomIndex = 3;  // 100 %
inline constexpr int32_t kBookTypeCount = 3;

struct ProgramState {
    std::u16string basePath;      // the current text's path without extension; empty: no text
    bool paramsModified = false;  // the layout parameters differ from their file
    bool textModified = false;    // the text pane holds edits not yet saved
    std::u16string lastFolder;    // initial folder of file dialogs
    // A project (text folder or project file) is open. The project itself lives with the
    // project code; the shell only needs to know whether there is one.
    bool projectOpen = false;
    int32_t currentFile = 0;   // index into the project's file list
    bool folderMode = false;   // a text folder was opened: paging crosses files
    int32_t currentView = -1;  // the view shown; -1: nothing shown
    bool typeset = false;      // a text has been typeset and pages exist
    bool busy = false;         // a grid cell of the 編輯 pane is being edited
    bool doublePage = true;
    int32_t zoomIndex = kDefaultZoomIndex;  // 0 … 9, entry of the zoom box
    int32_t bookTypeIndex = BOOK_XIAN_ZHUANG;
    PrintMargins printMargins;
    int16_t printOrientation = kPrintLandscape;
    std::u16string title;       // file name without extension, or the book title of the text
    std::u16string presetName;  // the parameter preset the text named, if any
    int32_t theme = kDefaultTheme;

    // Typeset and not busy: the commands that need pages.
    bool ready() const { return typeset && !busy; }
    bool textOpen() const { return !basePath.empty(); }
};

// The entries of the zoom box (index 0 … 9) and the book type box (index 0 … 2).
extern const std::array<std::u16string_view, kZoomEntryCount> kZoomBoxEntries;
extern const std::array<std::u16string_view, kBookTypeCount> kBookTypeBoxEntries;

// A theme id read back from the settings: 210 … 218, else the default.
int32_t ValidTheme(int64_t id);

// Clamps a zoom index from a box, a command or a file into 0 … 9.
int32_t ClampZoomIndex(int64_t index);

}  // namespace moshu
