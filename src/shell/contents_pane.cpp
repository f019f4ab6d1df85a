#include "shell/contents_pane.h"

#include <algorithm>

#include "shell/contents_files.h"

namespace moshu {

ContentsPaneItem ContentsPaneRoot(const std::u16string& title, const ContentsNodes& tree) {
    ContentsPaneItem root;
    root.text = title;
    root.bold = true;
    // Headings nest as deep as a text makes them; an explicit stack keeps a hostile depth
    // off the call stack.
    struct Pending {
        const ContentsNodes* nodes;
        ContentsPaneItem* into;
    };
    std::vector<Pending> stack{{&tree, &root}};
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        next.into->children.reserve(next.nodes->size());
        for (const ContentsNode& node : *next.nodes) {
            ContentsPaneItem item;
            item.text = node.title;
            item.value = static_cast<uint32_t>(std::max(node.page, 0));
            next.into->children.push_back(std::move(item));
        }
        for (size_t i = 0; i < next.nodes->size(); ++i) {
            const ContentsNode& node = (*next.nodes)[i];
            if (!node.children.empty()) stack.push_back({&node.children, &next.into->children[i]});
        }
    }
    return root;
}

std::optional<int32_t> ContentsJumpView(uint32_t value, bool rootItem, int32_t hasCover,
                                        bool doublePage) {
    if (rootItem || value >= kContentsValueLimit) return std::nullopt;
    return PageToView(static_cast<int32_t>(value), hasCover, doublePage);
}

void ContentsPane::Fill(const std::u16string& title, const ContentsNodes& tree, int32_t viewCount) {
    items_.clear();
    items_.push_back(ContentsPaneRoot(title, tree));
    viewCount_ = viewCount;
    selected_.reset();
}

void ContentsPane::Clear() {
    items_.clear();
    viewCount_ = 0;
    selected_.reset();
}

std::optional<int32_t> ContentsPane::Select(const std::vector<size_t>& itemPath,
                                            const PageComposition& composition) {
    if (items_.empty()) return std::nullopt;
    const ContentsPaneItem* item = &items_.front();
    for (size_t index : itemPath) {
        if (index >= item->children.size()) return std::nullopt;
        item = &item->children[index];
    }
    if (selected_ && *selected_ == itemPath) return std::nullopt;
    selected_ = itemPath;
    // The display as it is now: the pane is not refilled when single and double display
    // are switched, and the view count it was given may be of the other display.
    return ContentsJumpView(item->value, itemPath.empty(), composition.HasCover,
                            composition.DoublePage != 0);
}

}  // namespace moshu
