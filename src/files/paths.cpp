/*
 * Path helpers that keep paths as UTF-16 and convert them to UTF-8 only at the system calls
 * (lstat, stat, mkdir, opendir, readlink). The name-splitting functions work from the last
 * separator or the last dot. Both listings go through WalkFolder: it reads one folder, classifies
 * each entry with lstat and stat, and lets a callback keep the entry and decide whether a folder
 * is searched. It recurses only after closing the folder, down to a fixed depth. ListFiles and
 * ListSubfolders differ only in their callbacks.
 */
#include "files/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/utf.h"

namespace moshu {
namespace {

// Directory trees deeper than this are not searched further; it keeps a hostile or
// looping tree from exhausting the stack.
constexpr int kMaxListDepth = 64;

// Only ASCII letters are folded, so "PNG" matches "png" but other letters must match exactly.
char16_t AsciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// The extension of a file name: the text after its last dot; empty without a dot.
std::u16string_view ExtensionOf(std::u16string_view name) {
    // "a.tar.gz" gives "gz", "archive." gives an empty extension, and ".bashrc" gives "bashrc".
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

// readdir returns these two entries, and walking them would revisit the folder or climb to its
// parent.
bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

enum class EntryKind { Other, File, Folder, FolderLink };

// Symbolic links count as what they point to, but a link to a folder is never descended
// into, so a link cycle cannot make a listing endless.
EntryKind KindOf(const std::string& folder, const dirent* entry) {
    const std::string full = folder + "/" + entry->d_name;
    struct stat st;
    // An entry that cannot be examined, for example one removed meanwhile, becomes Other, and
    // neither listing keeps it.
    if (lstat(full.c_str(), &st) != 0) return EntryKind::Other;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISLNK(st.st_mode)) {
        if (stat(full.c_str(), &st) != 0) return EntryKind::File;  // a dangling link
        return S_ISDIR(st.st_mode) ? EntryKind::FolderLink : EntryKind::File;
    }
    return EntryKind::File;
}

template <typename Visit>
void WalkFolder(const std::u16string& folder, bool recursive, int depth, const Visit& visit) {
    const std::string native = NativePath(folder);
    // An empty folder name means the current directory. A folder that cannot be opened contributes
    // nothing and reports no error.
    DIR* dir = opendir(native.empty() ? "." : native.c_str());
    if (!dir) return;
    std::vector<std::u16string> subfolders;
    while (const dirent* entry = readdir(dir)) {
        if (IsDotOrDotDot(entry->d_name)) continue;
        const EntryKind kind = KindOf(native, entry);
        const std::u16string name = Utf8ToUtf16(entry->d_name);
        const std::u16string full = JoinPath(folder, name);
        // `visit` answers whether a folder entry is to be searched as well.
        if (visit(full, name, kind) && recursive && kind == EntryKind::Folder) {
            subfolders.push_back(full);
        }
    }
    // Closing before recursing keeps at most one directory handle open, however deep the tree.
    closedir(dir);
    // The walk starts at depth 0 and recurses only while depth + 1 < 64, so folders at depths 0 to
    // 63 are read. Entries of the deepest folder are still visited, but its subfolders are not
    // searched.
    if (depth + 1 >= kMaxListDepth) return;
    for (const auto& sub : subfolders)
        WalkFolder(sub, recursive, depth + 1, visit);
}

}  // namespace

std::u16string AppFolder() {
    static const std::u16string folder = [] {
        std::string exe(4096, '\0');
        // readlink writes no terminating NUL; n is the length used to cut the buffer. On failure
        // the folder is empty, and the static is computed on the first call only.
        const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
        if (n <= 0) return std::u16string();
        exe.resize(static_cast<size_t>(n));
        return FolderOf(Utf8ToUtf16(exe));
    }();
    return folder;
}

std::u16string FolderOf(const std::u16string& path) {
    // "/a" gives "", so a path directly under the root loses its separator.
    const size_t sep = path.rfind(kPathSeparator);
    return sep == std::u16string::npos ? std::u16string() : path.substr(0, sep);
}

std::u16string FileNameOf(const std::u16string& path) {
    const size_t sep = path.rfind(kPathSeparator);
    return sep == std::u16string::npos ? path : path.substr(sep + 1);
}

std::u16string StripExtension(const std::u16string& path) {
    // The dot may lie in a folder name: "dir.v2/file" gives "dir".
    const size_t dot = path.rfind(u'.');
    return dot == std::u16string::npos ? path : path.substr(0, dot);
}

std::u16string BaseNameOf(const std::u16string& path) {
    const size_t sep = path.rfind(kPathSeparator);
    const size_t begin = sep == std::u16string::npos ? 0 : sep + 1;
    const size_t dot = path.rfind(u'.');
    // "a.b/c" has its last dot before the name, so it gives "c"; "x/y.tar.gz" gives "y.tar".
    if (dot == std::u16string::npos || dot < begin) return path.substr(begin);
    return path.substr(begin, dot - begin);
}

std::u16string TrimName(const std::u16string& s) {
    size_t begin = 0;
    while (begin < s.size() && (s[begin] == u'\t' || s[begin] == u' ' || s[begin] == 0x3000)) {
        ++begin;
    }
    size_t end = s.size();
    while (end > begin) {
        const char16_t c = s[end - 1];
        if (c != u' ' && c != 0x3000 && c != u'\t' && c != u'\r' && c != u'\n') break;
        --end;
    }
    return s.substr(begin, end - begin);
}

bool IsPlainFileName(std::u16string_view name) {
    return !name.empty() && name.find_first_of(u"/\\", 0) == std::u16string_view::npos &&
           name.find(u'\0') == std::u16string_view::npos && name != u"." && name != u"..";
}

bool FileExists(const std::u16string& path) {
    if (path.empty()) return false;
    struct stat st;
    // lstat makes a dangling symbolic link count as existing.
    return lstat(NativePath(path).c_str(), &st) == 0;
}

bool MakePath(const std::u16string& path) {
    if (path.empty()) return false;
    // Collect the missing folders from the innermost outwards, then create them in order;
    // no recursion, so any number of levels is safe.
    std::vector<std::u16string> missing;
    std::u16string current = path;
    // For "/x/y" with neither folder present, "/x/y" and "/x" are collected. The walk stops at the
    // empty parent, and "/x" is created first.
    while (!current.empty() && !FileExists(current)) {
        missing.push_back(current);
        std::u16string parent = FolderOf(current);
        if (parent == current) break;
        current = std::move(parent);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is tolerated because the entry may have appeared meanwhile. Whether it really is
        // a folder is decided by the check below.
        if (mkdir(NativePath(*it).c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    // stat follows links, so a link to a folder succeeds, while a path naming a plain file fails.
    return stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::u16string> ListFiles(const std::u16string& folder, const std::u16string& ext,
                                      bool recursive) {
    std::vector<std::u16string> files;
    WalkFolder(folder, recursive, 0,
               [&](const std::u16string& full, const std::u16string& name, EntryKind kind) {
                   if (kind == EntryKind::File && EqualsIgnoringAsciiCase(ExtensionOf(name), ext)) {
                       files.push_back(full);
                   }
                   // Always true, so a recursive listing searches every folder, hidden ones
                   // included.
                   return true;
               });
    return files;
}

std::vector<std::u16string> ListSubfolders(const std::u16string& folder, bool recursive) {
    std::vector<std::u16string> folders;
    WalkFolder(folder, recursive, 0,
               [&](const std::u16string& full, const std::u16string& name, EntryKind kind) {
                   if (kind != EntryKind::Folder && kind != EntryKind::FolderLink) return false;
                   // A hidden folder is neither listed nor searched, so nothing below it appears.
                   if (!name.empty() && name[0] == u'.') return false;  // hidden
                   folders.push_back(full);
                   return true;
               });
    return folders;
}

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
    if (folder.empty()) return name;
    size_t skip = 0;
    // Leading separators of the name are skipped: "a" and "/b" give "a/b", and "/" and "x" give
    // "/x". An empty folder returns the name unchanged.
    while (skip < name.size() && name[skip] == kPathSeparator)
        ++skip;
    std::u16string joined = folder;
    if (joined.back() != kPathSeparator) joined.push_back(kPathSeparator);
    joined.append(name, skip);
    return joined;
}

std::string NativePath(const std::u16string& path) {
    return Utf16ToUtf8(path);
}

}  // namespace moshu
