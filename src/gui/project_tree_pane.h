// The 列表 pane: the tree of the open project, its items carrying their values; choosing an
// item reports its value.
#pragma once

#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "shell/project_tree.h"

namespace moshu {

class ProjectTreePane : public QTreeWidget {
    Q_OBJECT

  public:
    explicit ProjectTreePane(QWidget* parent = nullptr);

    // Refills the tree, all levels expanded; the selection moves nowhere while it fills.
    void Fill(const std::vector<ProjectTreeItem>& items);
    // Selects the item of file `fileIndex` without reporting it (the file is open already).
    void ShowCurrentFile(int32_t fileIndex);
    // The item's value (0 for folders and roots) and whether it is a root item.
    static uint32_t ValueOf(const QTreeWidgetItem* item);
    // The child indexes that lead from the item's top-level item to it ({} for a top-level
    // item).
    static std::vector<size_t> PathOf(const QTreeWidgetItem* item);

  signals:
    void itemChosen(uint32_t value, bool rootItem);
};

}  // namespace moshu
