/*
 * Shows a ProjectTreeItem hierarchy in a one-column tree, with each item's value stored under
 * Qt::UserRole. Fill rebuilds everything with signals blocked. A change of the current item made
 * by the user emits itemChosen, with the item's value and whether it is top-level. ShowCurrentFile
 * selects a file's item quietly, and ValueOf and PathOf read values and positions back off items.
 */
#include "gui/project_tree_pane.h"

#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <utility>

namespace moshu {

namespace {

constexpr int kValueRole = Qt::UserRole;

void AddItems(QTreeWidgetItem* parent, const std::vector<ProjectTreeItem>& items) {
    // Folders nest as deep as the walk allows; headings may nest deeper, so no recursion.
    std::vector<std::pair<QTreeWidgetItem*, const std::vector<ProjectTreeItem>*>> pending{
        {parent, &items}};
    while (!pending.empty()) {
        // Taken by value before pop_back removes the entry. Processing is last-in first-out, yet
        // each item is appended under its own parent, so siblings keep their source order.
        auto [into, list] = pending.back();
        pending.pop_back();
        for (const ProjectTreeItem& source : *list) {
            auto* item = new QTreeWidgetItem(into);
            item->setText(0, QString::fromStdU16String(source.text));
            item->setData(0, kValueRole, static_cast<qulonglong>(source.value));
            if (source.bold) {
                QFont font = item->font(0);
                font.setBold(true);
                item->setFont(0, font);
            }
            if (!source.children.empty()) pending.push_back({item, &source.children});
        }
    }
}

}  // namespace

ProjectTreePane::ProjectTreePane(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                if (current) emit itemChosen(ValueOf(current), current->parent() == nullptr);
            });
}

void ProjectTreePane::Fill(const std::vector<ProjectTreeItem>& items) {
    const QSignalBlocker blocker(this);
    clear();
    for (const ProjectTreeItem& top : items) {
        auto* root = new QTreeWidgetItem(this);
        root->setText(0, QString::fromStdU16String(top.text));
        root->setData(0, kValueRole, static_cast<qulonglong>(top.value));
        QFont font = root->font(0);
        font.setBold(top.bold);
        root->setFont(0, font);
        AddItems(root, top.children);
    }
    expandAll();
}

void ProjectTreePane::ShowCurrentFile(int32_t fileIndex) {
    const uint32_t value = FileItemValue(fileIndex);
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // Top-level items are skipped, and the first deeper item with the file's value wins.
        if ((*it)->parent() && ValueOf(*it) == value) {
            // Blocked so that the change does not emit itemChosen for a file that is already open.
            const QSignalBlocker blocker(this);
            setCurrentItem(*it);
            scrollToItem(*it);
            return;
        }
    }
}

uint32_t ProjectTreePane::ValueOf(const QTreeWidgetItem* item) {
    // A null item gives 0. Values are stored as qulonglong and cut back to 32 bits.
    return item ? static_cast<uint32_t>(item->data(0, kValueRole).toULongLong()) : 0;
}

std::vector<size_t> ProjectTreePane::PathOf(const QTreeWidgetItem* item) {
    std::vector<size_t> path;
    // Stops at the top-level item, which adds no index, so a root gives an empty path. Indexes are
    // collected from the leaf up and then reversed.
    for (; item && item->parent(); item = item->parent())
        path.push_back(
            static_cast<size_t>(item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item))));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace moshu
