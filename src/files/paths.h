// Path and folder helpers. Paths are UTF-16 strings with the platform separator '/';
// they are converted to UTF-8 only where they reach the file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moshu {

inline constexpr char16_t kPathSeparator = u'/';

// The folder of the running executable; computed once.
std::u16string AppFolder();
// Text before the last separator (empty if none).
std::u16string FolderOf(const std::u16string& path);
// Text after the last separator (the whole path if none).
std::u16string FileNameOf(const std::u16string& path);
// Text before the last dot anywhere in the path (the whole path if none).
std::u16string StripExtension(const std::u16string& path);
// Text between the last separator and the last dot; everything after the last separator
// when the last dot stands before it.
std::u16string BaseNameOf(const std::u16string& path);
// Removes TAB, space and U+3000 from the left; space, U+3000, TAB, CR and LF from the right.
std::u16string TrimName(const std::u16string& s);
// Whether a name given in a text or a parameter file is a file name and nothing more, so that
// joined to a folder it stays inside that folder: not empty, no separator ("/" or "\\"), not
// "." or "..", no NUL.
bool IsPlainFileName(std::u16string_view name);
// True when the path names an existing entry; false for an empty path.
bool FileExists(const std::u16string& path);
// Creates the folder and any missing parents.
bool MakePath(const std::u16string& path);
// Files (not folders) of `folder` whose extension equals `ext` ignoring ASCII case.
std::vector<std::u16string> ListFiles(const std::u16string& folder, const std::u16string& ext,
                                      bool recursive);
// Subfolders that are not hidden (no leading dot).
std::vector<std::u16string> ListSubfolders(const std::u16string& folder, bool recursive);

// Joins a folder and a name with one separator.
std::u16string JoinPath(const std::u16string& folder, const std::u16string& name);
// The UTF-8 form handed to the file system.
std::string NativePath(const std::u16string& path);

}  // namespace moshu
