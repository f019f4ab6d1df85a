// The user's settings kept between runs: print margins and orientation, zoom, the last
// folder, single or double display, the list editor's display block and the text pane's
// font. One binary file, $XDG_CONFIG_HOME/moshu/moshu.ini, read when the main window is
// created and written when it closes. The window theme and the recent-file list are kept by
// the window toolkit's own settings, not here.
//
// Layout, all integers little-endian:
//   left, right, top, bottom margin   4 × int32 (hundredths of a millimetre)
//   print orientation                 int16 (2 = landscape)
//   zoom index                        int32 (clamped to 0–9 when read)
//   last folder                       string
//   double page                       int32
//   second folder                     string (kept and written back unchanged)
//   list editor display block         5 × int32, then a character format (below)
//   text pane block                   character format, background colour int32,
//                                     current-page flag int32, current-page colour int32
//   live preview (optional)           "MLP1", on int32, delay int32 (milliseconds)
// A character format is: face (string), character set (byte), pitch and family (byte),
// height (int32, twips), effects (int32). A string is 0xFF, 0xFFFE, a length prefix and
// UTF-16 LE units (see ByteReader::ReadArchiveString). A file without the live-preview block
// (an older file) leaves its defaults; a block that is cut short or names a delay outside
// kMinPreviewDelay … kMaxPreviewDelay is passed over the same way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/program_state.h"

namespace moshu {

inline constexpr int32_t kZoomIndexCount = kZoomEntryCount;
// The effects bit that asks for the system's window colour as background.
inline constexpr int32_t kEffectAutoBackground = 0x04000000;
// Files larger than this are not settings files; they leave the defaults.
inline constexpr size_t kMaxSettingsFileBytes = 1 << 20;

// Window themes: ids 210–218, stored by the window toolkit; anything else means the default.
inline constexpr int32_t kFirstWindowTheme = 210;
inline constexpr int32_t kLastWindowTheme = 218;
inline constexpr int32_t kDefaultWindowTheme = 214;
int32_t ValidWindowTheme(int32_t stored);

// A rich-text character format as the settings file stores it.
struct StoredCharFormat {
    std::u16string face;
    uint8_t charSet = 1;
    uint8_t pitchAndFamily = 0;
    int32_t height = 240;  // twips
    int32_t effects = 0;

    bool operator==(const StoredCharFormat&) const = default;
};

// The list editor's display block; its meaning belongs to the list editor, the file only
// keeps it.
struct ListEditorDisplay {
    std::array<int32_t, 5> values{};
    StoredCharFormat font{u"宋体", 1, 0, 240, 0};

    bool operator==(const ListEditorDisplay&) const = default;
};

struct TextPaneSettings {
    // The editor's default character format: 宋体, 14 points, automatic background.
    StoredCharFormat format{u"宋体", 1, 0, 280, kEffectAutoBackground};
    uint32_t backColour = 0xFFFFFF;  // 0x00BBGGRR, used without the automatic-background bit
    int32_t sysCurrentPageColour = 0;
    uint32_t currentPageColour = 0xC8C8C8;

    // The window background: the system colour when the effects ask for it, else backColour.
    uint32_t Background(uint32_t systemColour) const {
        return (format.effects & kEffectAutoBackground) ? systemColour : backColour;
    }

    bool operator==(const TextPaneSettings&) const = default;
};

// Live preview: the text typeset again this long after typing stops.
inline constexpr int32_t kDefaultPreviewDelay = 300;
inline constexpr int32_t kMinPreviewDelay = 50;
inline constexpr int32_t kMaxPreviewDelay = 10000;

struct AppSettings {
    int32_t printMarginLeft = 200;
    int32_t printMarginTop = 200;
    int32_t printMarginRight = 200;
    int32_t printMarginBottom = 200;
    int16_t printOrientation = 2;
    int32_t zoomIndex = kDefaultZoomIndex;
    std::u16string lastFolder;
    bool doublePage = true;
    std::u16string secondFolder;
    ListEditorDisplay listEditor;
    TextPaneSettings textPane;
    bool livePreview = true;
    int32_t previewDelay = kDefaultPreviewDelay;

    bool operator==(const AppSettings&) const = default;
};

// ConfigFolder()/moshu.ini; empty when there is no configuration folder.
std::u16string SettingsFilePath();

// Reads the bytes of a settings file into `settings`. A file that ends early, holds a string
// in another form or a length beyond its end leaves `settings` as it was and answers false.
// Bytes after the last block are ignored.
bool ParseSettings(std::string_view bytes, AppSettings& settings);
std::string SettingsBytes(const AppSettings& settings);

// False, with `settings` untouched, when the file is missing, unreadable, larger than
// kMaxSettingsFileBytes or refused by ParseSettings.
bool ReadSettingsFile(const std::u16string& path, AppSettings& settings);
// Creates the file's folder when it is missing and writes through a temporary file renamed
// over the old one; false with a message in `error` when anything failed, and the old file
// is then as it was.
bool WriteSettingsFile(const std::u16string& path, const AppSettings& settings,
                       std::string* error = nullptr);

}  // namespace moshu
