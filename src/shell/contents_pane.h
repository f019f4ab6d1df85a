// What the 目錄 pane shows of the open text and where choosing one of its items goes.
//
// One root item, the text's title in bold; below it the headings of the contents tree in
// order, each with its children, every level expanded. A heading item's value is the page it
// starts on; choosing it shows the view of that page as the display is at that moment, so a
// switch between single and double display needs no refill, while every new composition
// (opening, typesetting again, a parameter change) refills the pane and drops the selection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pages/composition.h"
#include "shell/project_tree.h"

namespace moshu {

// The pane uses the same tree items as the 列表 pane.
using ContentsPaneItem = ProjectTreeItem;

// Values from here on are not pages of this text: such an item shows nothing.
inline constexpr uint32_t kContentsValueLimit = 65536;

// The root item with the headings below it.
ContentsPaneItem ContentsPaneRoot(const std::u16string& title, const ContentsNodes& tree);

// The view a chosen item shows: the view of page `value` (see PageToView); nothing for the
// root item and for values of 65536 and more.
std::optional<int32_t> ContentsJumpView(uint32_t value, bool rootItem, int32_t hasCover,
                                        bool doublePage);

class ContentsPane {
  public:
    // After each composition: the title, a copy of the contents tree and the view count.
    // Replaces every item and clears the selection.
    void Fill(const std::u16string& title, const ContentsNodes& tree, int32_t viewCount);
    // Nothing to show (a new document, nothing left to show after a typesetting run).
    void Clear();

    // Empty, or the root item alone.
    const std::vector<ContentsPaneItem>& items() const { return items_; }
    int32_t viewCount() const { return viewCount_; }

    // The selection moved to the item at `itemPath` (child indexes from the root item, so
    // {} is the root itself). The view to show (GoToView clamps it to the last view), or
    // nothing: the same item again, the root item, a path that names no item, a value that
    // is no page.
    std::optional<int32_t> Select(const std::vector<size_t>& itemPath,
                                  const PageComposition& composition);

  private:
    std::vector<ContentsPaneItem> items_;
    int32_t viewCount_ = 0;
    std::optional<std::vector<size_t>> selected_;
};

}  // namespace moshu
