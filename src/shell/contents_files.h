// The two exports of the contents tree: the bookmark file (".mrk": the title, then one line
// per heading with tabs for its depth and the view number in Arabic digits) and the contents
// file (".cnts": a printed table of contents with leaders and page numbers in Chinese
// digits). Both are UTF-16 LE text files with a mark and CR LF between lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/messages.h"
#include "pages/composition.h"

namespace moshu {

// Messages of the exports.
inline constexpr std::u16string_view kMsgBookmarksDone = u"生成書籤文件成功！";
inline constexpr std::u16string_view kMsgBookmarksFailed = u"生成書籤文件失敗！";
inline constexpr std::u16string_view kMsgBookmarksCancelled = u"用戶取消生成書籤文件！";
inline constexpr std::u16string_view kMsgContentsDone = u"生成目錄文件成功！";
inline constexpr std::u16string_view kMsgContentsFailed = u"生成目錄文件失敗！";
inline constexpr std::u16string_view kMsgContentsCancelled = u"用戶取消生成目錄文件！";

// The view that shows `page` (0-based, covers included): page 0 → 0; in double display
// hasCover + (page − hasCover) / 2, truncating toward zero; else the page itself.
int32_t PageToView(int32_t page, int32_t hasCover, bool doublePage);

inline constexpr int32_t kMinContentsWidth = 1;
inline constexpr int32_t kMaxContentsWidth = 100;

// Leader choices.
inline constexpr int32_t kLeaderIdeographicSpace = 0;  // U+3000
inline constexpr int32_t kLeaderEllipsis = 1;          // "…"
inline constexpr int32_t kLeaderCustom = 2;

struct ContentsOptions {
    // Characters of a line before its number, indentation included; clamped to 1 … 100 when
    // used.
    int32_t width = 16;
    // 0: two pages count as one; 1: each page counts as one. Any other value reads as 0.
    int32_t pageUnit = 0;
    // kLeader…; a value outside 0 … 2 reads as the default "…".
    int32_t leaderChoice = kLeaderEllipsis;
    std::u16string customLeader;  // used with kLeaderCustom; empty means U+3000
};

// U+3000, "…", or the custom text (U+3000 when it is empty).
std::u16string LeaderString(const ContentsOptions& options);

// The title line, then each node in pre-order: depth tabs (top level at depth 1), the title,
// a tab and the view number + 1.
std::vector<std::u16string> BookmarkLines(const std::u16string& title, const ContentsNodes& tree,
                                          int32_t hasCover, bool doublePage);

// Each node in pre-order (top level at depth 0): depth × U+3000 and the title, broken into
// lines of W − 1 characters (W − 2 when the rest is exactly W) with every continuation
// indented alike, filled with leaders up to W characters, then the page number in digit
// signs. No title line; an empty tree gives no line.
std::vector<std::u16string> ContentsLines(const ContentsNodes& tree, const ContentsOptions& options,
                                          int32_t hasCover);

// Write the files through a temporary file beside `path`; false when the file could not be
// created or written (the old file, if any, is then untouched), with the path and the
// reason in `error`. The caller reports kFileWriteError and the failure message.
bool WriteBookmarkFile(const std::u16string& path, const std::u16string& title,
                       const ContentsNodes& tree, int32_t hasCover, bool doublePage,
                       std::string* error = nullptr);
bool WriteContentsFile(const std::u16string& path, const ContentsNodes& tree,
                       const ContentsOptions& options, int32_t hasCover,
                       std::string* error = nullptr);

}  // namespace moshu
