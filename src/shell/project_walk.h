// The walk that builds a project from a folder of texts.
//
// Children of a folder are its subfolders first, then its texts, each group sorted by plain
// code-unit comparison of the full paths. File indexes run depth-first, so the texts of
// subfolders are numbered before the texts of the folder itself. A folder with no text
// anywhere below it does not appear. Hidden entries (names starting with a dot) are left
// out, files as well as folders. A folder is walked once however many links lead to it, so
// link cycles end, and the walk stops descending below kMaxProjectDepth levels.
#pragma once

#include <string>

#include "shell/text_project.h"

namespace moshu {

inline constexpr int kMaxProjectDepth = 64;

// The folder's path without trailing separators (the root "/" stays as it is).
std::u16string NormalizeFolderPath(const std::u16string& folderPath);

// Whether `folderPath` is the folder of the open project (none open: false); choosing that
// folder again changes nothing.
bool IsOpenProjectFolder(const TextProject* project, const std::u16string& folderPath);

}  // namespace moshu
