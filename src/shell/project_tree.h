// What the 列表 pane shows of a project, and what choosing one of its items opens.
//
// One root item, the root folder's name in bold; below it the root folder's children in
// order: folders by name, files by their name without folder and extension, each file
// followed by its headings. Every item carries a 32-bit value: 0 for folders, (file index +
// 1) × 65536 for a file, and that plus the heading's page for a heading. All levels are
// shown expanded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/text_project.h"

namespace moshu {

inline constexpr uint32_t kTreeFileUnit = 65536;

struct ProjectTreeItem {
    std::u16string text;
    uint32_t value = 0;
    bool bold = false;
    std::vector<ProjectTreeItem> children;

    bool operator==(const ProjectTreeItem&) const = default;
};

// The items of the pane: none without a project.
std::vector<ProjectTreeItem> ProjectTreeItems(const TextProject* project);

// The value of a file's item, and of a heading under it. A page outside 0–65535 is held to
// that range, so that a heading never names another file.
uint32_t FileItemValue(int32_t fileIndex);
uint32_t HeadingItemValue(int32_t fileIndex, int32_t page);

// The file a selected item opens: (value / 65536) − 1 for values of 65536 and more that name
// a file of the project; nothing for folder items, root items and values past the list.
std::optional<int32_t> FileOfTreeValue(uint32_t value, bool rootItem, int32_t fileCount);

}  // namespace moshu
