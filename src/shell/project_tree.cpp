/*
 * Builds the item tree of the 列表 pane from a project, and maps a chosen item's value back to a
 * file index. ProjectTreeItems starts at the root folder. AddChildren recurses through folders and
 * adds each file, and AddHeadings hangs that file's headings beneath it. FileItemValue and
 * HeadingItemValue put a file index and a page into one value, which FileOfTreeValue takes apart
 * again.
 */
#include "shell/project_tree.h"

#include <algorithm>

#include "files/paths.h"

namespace moshu {
namespace {

ProjectTreeItem Item(std::u16string text, uint32_t value, bool bold = false) {
    ProjectTreeItem item;
    item.text = std::move(text);
    item.value = value;
    item.bold = bold;
    return item;
}

// Headings can nest as deep as a text makes them; an explicit stack keeps a hostile depth
// off the call stack.
void AddHeadings(ProjectTreeItem& fileItem, const std::vector<ContentsNode>& headings,
                 int32_t fileIndex) {
    struct Pending {
        const std::vector<ContentsNode>* nodes;
        ProjectTreeItem* into;
    };
    std::vector<Pending> stack{{&headings, &fileItem}};
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        next.into->children.reserve(next.nodes->size());
        for (const ContentsNode& node : *next.nodes)
            next.into->children.push_back(Item(node.title, HeadingItemValue(fileIndex, node.page)));
        // Addresses are taken only after every sibling is in place, so no later push_back on this
        // level can move an item that a pending entry points to.
        for (size_t i = 0; i < next.nodes->size(); ++i) {
            const ContentsNode& node = (*next.nodes)[i];
            if (!node.children.empty()) stack.push_back({&node.children, &next.into->children[i]});
        }
    }
}

void AddChildren(ProjectTreeItem& item, const ElementBase& element, int depth) {
    for (const ProjectItem& child : element.children) {
        if (child.kind == kElementFile) {
            // The kind tag decides the cast: an item of kind kElementFile is taken to hold a
            // TFile.
            const auto& file = static_cast<const TFile&>(*child.element);
            ProjectTreeItem fileItem = Item(BaseNameOf(file.name), FileItemValue(child.index));
            AddHeadings(fileItem, file.headings, child.index);
            item.children.push_back(std::move(fileItem));
        } else {
            // Folders carry value 0, so FileOfTreeValue opens nothing for them.
            ProjectTreeItem folderItem = Item(child.element->name, 0);
            // Folder depth is bounded by the walk.
            AddChildren(folderItem, *child.element, depth + 1);
            item.children.push_back(std::move(folderItem));
        }
    }
}

}  // namespace

uint32_t FileItemValue(int32_t fileIndex) {
    // Example: file index 2 gives (2 + 1) × 65536 = 196608; index 0 gives 65536, which keeps 0
    // free for folders.
    return (static_cast<uint32_t>(fileIndex) + 1) * kTreeFileUnit;
}

uint32_t HeadingItemValue(int32_t fileIndex, int32_t page) {
    // Example: file 2, page 300 gives 196608 + 300 = 196908; a page of 70000 is held to 65535,
    // still below the next file's 262144.
    return FileItemValue(fileIndex) + static_cast<uint32_t>(std::clamp(page, 0, 65535));
}

std::vector<ProjectTreeItem> ProjectTreeItems(const TextProject* project) {
    // A missing project, or one without a root folder, gives an empty list.
    if (!project || !project->root()) return {};
    const TFolder& root = *project->root();
    ProjectTreeItem top = Item(root.name, 0, true);
    AddChildren(top, root, 0);
    std::vector<ProjectTreeItem> items;
    items.push_back(std::move(top));
    return items;
}

std::optional<int32_t> FileOfTreeValue(uint32_t value, bool rootItem, int32_t fileCount) {
    if (rootItem || value < kTreeFileUnit) return std::nullopt;
    // Example: 196908 / 65536 = 3, so file 2; the 64-bit index keeps the comparison with fileCount
    // free of narrowing.
    const int64_t index = static_cast<int64_t>(value / kTreeFileUnit) - 1;
    if (index >= fileCount) return std::nullopt;
    return static_cast<int32_t>(index);
}

}  // namespace moshu
