/*
 * Builds a TextProject's folder and file tree by walking a folder on disk. TextProject::Build
 * resets the project, creates the root folder at index 0, checks that the folder can be entered
 * and opened, and hands it to a ProjectWalk, which recurses through subfolders depth-first. The
 * walk appends to the project's folders and files lists. It also keeps a set of device and inode
 * pairs, so that no folder is walked twice. pageInfos is sized to the file count last.
 */
#include "shell/project_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "files/paths.h"

namespace moshu {
namespace {

using FolderId = std::pair<dev_t, ino_t>;

bool IsHidden(const std::u16string& path) {
    const std::u16string name = FileNameOf(path);
    // Only the file name is tested, not the folders above it.
    return !name.empty() && name[0] == u'.';
}

class ProjectWalk {
  public:
    ProjectWalk(TextProject& project, const std::u16string& ext) : project_(project), ext_(ext) {}

    // Marks a folder as walked; false when it was walked before (through a link, or a link
    // cycle) or cannot be examined.
    bool Enter(const std::u16string& folder) {
        struct stat st;
        // stat follows links, so two paths reaching one folder give the same device and inode
        // pair; anything that is not a folder is refused.
        if (stat(NativePath(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        // The insert's second member is false when the pair was already present.
        return visited_.insert({st.st_dev, st.st_ino}).second;
    }

    void Walk(TFolder& parent, const std::u16string& folder, int depth) {
        std::vector<std::u16string> subfolders = ListSubfolders(folder, false);
        std::vector<std::u16string> texts = ListFiles(folder, ext_, false);
        std::erase_if(texts, IsHidden);
        std::sort(subfolders.begin(), subfolders.end());
        std::sort(texts.begin(), texts.end());

        // With kMaxProjectDepth 64, a folder at depth 63 still gets its texts but none of its
        // subfolders.
        if (depth + 1 < kMaxProjectDepth) {
            for (const std::u16string& sub : subfolders) {
                if (!Enter(sub)) continue;
                auto& folders = project_.folders;
                folders.push_back(std::make_unique<TFolder>());
                TFolder& child = *folders.back();
                child.kind = kElementFolder;
                // The index is the folder's slot in project_.folders; popping an empty folder
                // below keeps that slot free for the next one.
                child.index = static_cast<int32_t>(folders.size()) - 1;
                child.name = TrimName(BaseNameOf(sub));
                child.project = &project_;
                parent.AddChild(&child);
                child.parent = &parent;
                Walk(child, sub, depth + 1);
                if (child.children.empty()) {
                    // Nothing to show below it: the entry goes, and so does the folder when it
                    // is still the last one created (always the case for an empty folder,
                    // whose own empty subfolders went before it).
                    std::erase_if(parent.children,
                                  [&](const ProjectItem& item) { return item.element == &child; });
                    // Only the last folder can be popped without moving the others and breaking
                    // their indexes.
                    if (folders.back().get() == &child) folders.pop_back();
                }
            }
        }
        for (const std::u16string& text : texts) {
            auto& files = project_.files;
            files.push_back(std::make_unique<TFile>());
            TFile& file = *files.back();
            file.kind = kElementFile;
            // The index is the file's position in project_.files, and pageInfos is sized from that
            // list.
            file.index = static_cast<int32_t>(files.size()) - 1;
            file.name = TrimName(text);
            file.parent = &parent;
            parent.AddChild(&file);
        }
    }

  private:
    TextProject& project_;
    std::u16string ext_;
    std::set<FolderId> visited_;
};

}  // namespace

std::u16string NormalizeFolderPath(const std::u16string& folderPath) {
    std::u16string path = folderPath;
    // Example: "/a/b//" becomes "/a/b"; "/" keeps its one character, since the loop stops at size
    // 1.
    while (path.size() > 1 && path.back() == kPathSeparator)
        path.pop_back();
    return path;
}

bool IsOpenProjectFolder(const TextProject* project, const std::u16string& folderPath) {
    // The empty check matters: an empty path given here normalizes to empty and would otherwise
    // match a project with no path.
    return project && !project->path.empty() && project->path == NormalizeFolderPath(folderPath);
}

bool TextProject::Build(const std::u16string& folderPath, const std::u16string& ext) {
    // Clear runs first, so the folders and files lists restart from empty and the root gets slot
    // 0.
    Clear();
    path = NormalizeFolderPath(folderPath);
    folders.push_back(std::make_unique<TFolder>());
    TFolder& top = *folders.back();
    top.kind = kElementFolder;
    top.index = 0;
    top.name = TrimName(BaseNameOf(path));
    top.project = this;

    ProjectWalk walk(*this, ext);
    // Enter also records the root, so a link back to it is not walked again; opendir confirms the
    // folder can be listed, and the directory is closed at once.
    const bool readable = walk.Enter(path) && [&] {
        DIR* dir = opendir(NativePath(path).c_str());
        if (dir) closedir(dir);
        return dir != nullptr;
    }();
    if (readable) walk.Walk(top, path, 0);
    // One empty page info per file; none when the folder was unreadable.
    pageInfos.assign(files.size(), ProjectPageInfo{});
    return readable;
}

}  // namespace moshu
