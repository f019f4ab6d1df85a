// A folder of texts opened as a project: the tree of folders and files the walk finds, the
// folder list and the file list that own them, and one page-information record per file.
//
// The element classes form one line of inheritance, TBase ← ElementBase ← NElement ←
// TFolder ← TFile, so that a file is a folder that also carries its headings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/composition.h"

namespace moshu {

class ElementBase;
class TFolder;
class TFile;
class TextProject;

inline constexpr int32_t kElementNone = -1;
inline constexpr int32_t kElementFolder = 0;
inline constexpr int32_t kElementFile = 1;

class TBase {
  public:
    virtual ~TBase() = default;
};

// A child entry of a folder: the element with its kind and index as they were when the
// entry was added.
struct ProjectItem {
    ElementBase* element = nullptr;
    int32_t kind = kElementNone;
    int32_t index = -1;
};

class ElementBase : public TBase {
  public:
    // The class tree's one overridable predicate; every class answers false.
    virtual bool Predicate() const { return false; }

    int32_t kind = kElementNone;
    // Position in the project's folder list (folders) or file list (files).
    int32_t index = -1;
    // A folder's display name, or a file's full path.
    std::u16string name;
    int32_t flag = 1;
    TFolder* parent = nullptr;
    std::vector<ProjectItem> children;

    void AddChild(ElementBase* child) { children.push_back({child, child->kind, child->index}); }
};

class NElement : public ElementBase {};

class TFolder : public NElement {
  public:
    TextProject* project = nullptr;
};

class TFile : public TFolder {
  public:
    // Shown as tree items under the file; empty until something fills it.
    std::vector<ContentsNode> headings;
    int32_t value = -1;
};

// Per file, filled by page composition.
struct ProjectPageInfo {
    std::u16string text;
    int32_t first = 0;
    int32_t second = 0;
};

class TextProject {
  public:
    // Walks `folderPath` (see project_walk.h) into fresh lists. `ext` is the text extension
    // without its dot, matched ignoring ASCII case. False when the folder itself cannot be
    // read; the project then holds only its root.
    bool Build(const std::u16string& folderPath, const std::u16string& ext = u"txt");

    TFolder* root() const { return folders.empty() ? nullptr : folders.front().get(); }
    int32_t fileCount() const { return static_cast<int32_t>(files.size()); }
    // The file at `index`, or null outside the list.
    TFile* File(int32_t index) const {
        return index >= 0 && index < fileCount() ? files[static_cast<size_t>(index)].get()
                                                 : nullptr;
    }
    void Clear() {
        files.clear();
        folders.clear();
        pageInfos.clear();
        path.clear();
    }

    // Every folder created, root first, and every file in walk order; they own the elements.
    std::vector<std::unique_ptr<TFolder>> folders;
    std::vector<std::unique_ptr<TFile>> files;
    // The project folder's full path, without a trailing separator.
    std::u16string path;
    std::vector<ProjectPageInfo> pageInfos;
};

}  // namespace moshu
