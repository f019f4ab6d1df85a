/*
 * Turns a contents tree into the lines of the bookmark and contents files and writes them through
 * WriteTextLines. Both line builders walk the tree with ForEachPreOrder, which keeps its own stack
 * of levels instead of recursing. Bookmark lines map pages to views with PageToView. Contents
 * lines compute their own number from the page unit, print it in Chinese digits, and break and pad
 * titles to a fixed width.
 */
#include "shell/contents_files.h"

#include <algorithm>
#include <functional>

#include "files/text_line_file.h"
#include "markup/tags.h"
#include "pages/chinese_numbers.h"

namespace moshu {

namespace {

// Calls `visit(node, depth)` for every node in pre-order, without recursion, so that no
// tree handed in can exhaust the call stack.
void ForEachPreOrder(const ContentsNodes& tree, int32_t topDepth,
                     const std::function<void(const ContentsNode&, int32_t)>& visit) {
    // One open sibling list and the index of the next node to visit in it.
    struct Level {
        const ContentsNodes* nodes;
        size_t next;
    };
    std::vector<Level> levels{{&tree, 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        // A finished list is dropped, resuming its parent's list at the next sibling.
        if (level.next >= level.nodes->size()) {
            levels.pop_back();
            continue;
        }
        const ContentsNode& node = (*level.nodes)[level.next++];
        // Top-level nodes get topDepth and each nesting adds one, since `levels` holds one entry
        // per open list.
        const int32_t depth = topDepth + static_cast<int32_t>(levels.size()) - 1;
        visit(node, depth);
        // Pushing after the visit gives pre-order. `level` is not used after this push, which may
        // move the vector's elements.
        if (!node.children.empty()) levels.push_back({&node.children, 0});
    }
}

}  // namespace

int32_t PageToView(int32_t page, int32_t hasCover, bool doublePage) {
    if (page == 0) return 0;
    // E.g. hasCover 1: page 5 gives 1 + 4 / 2 = 3, and page 4 gives 1 + 3 / 2 = 2. The int64
    // subtraction cannot overflow.
    if (doublePage) return static_cast<int32_t>(hasCover + (int64_t{page} - hasCover) / 2);
    return page;
}

std::u16string LeaderString(const ContentsOptions& options) {
    switch (options.leaderChoice) {
        case kLeaderIdeographicSpace:
            return u"\u3000";
        case kLeaderCustom:
            return options.customLeader.empty() ? u"\u3000" : options.customLeader;
        default:
            // Covers kLeaderEllipsis and every value outside 0 … 2.
            return u"…";
    }
}

std::vector<std::u16string> BookmarkLines(const std::u16string& title, const ContentsNodes& tree,
                                          int32_t hasCover, bool doublePage) {
    std::vector<std::u16string> lines{title};
    ForEachPreOrder(tree, 1, [&](const ContentsNode& node, int32_t depth) {
        std::u16string line(static_cast<size_t>(depth), u'\t');
        line += node.title;
        line += u'\t';
        // Views are written 1-based; widening first keeps + 1 from overflowing.
        AppendDecimal(line, int64_t{PageToView(node.page, hasCover, doublePage)} + 1);
        lines.push_back(std::move(line));
    });
    return lines;
}

std::vector<std::u16string> ContentsLines(const ContentsNodes& tree, const ContentsOptions& options,
                                          int32_t hasCover) {
    const size_t width =
        static_cast<size_t>(std::clamp(options.width, kMinContentsWidth, kMaxContentsWidth));
    const std::u16string leader = LeaderString(options);
    std::vector<std::u16string> lines;
    ForEachPreOrder(tree, 0, [&](const ContentsNode& node, int32_t depth) {
        const int64_t offset = int64_t{node.page} - hasCover;
        // E.g. hasCover 1, page 6: offset 5; unit 1 gives 5, otherwise 5 / 2 = 2, printed as the
        // digits of 3.
        const int64_t n = options.pageUnit == 1 ? offset : offset / 2;
        std::u16string digits;
        AppendDecimal(digits, n + 1);
        const std::u16string number = ChineseDigits(digits);

        const size_t indentChars = static_cast<size_t>(depth);
        const std::u16string indent(indentChars, u'\u3000');
        std::u16string line = indent + node.title;
        size_t chars = CharCount(line);
        // Except when the break below fires, the loop leaves fewer than W characters, so at least
        // one leader follows. E.g. W 16, no indent: 20 characters give 15 then 5; exactly 16 give
        // 14 then 2.
        while (chars >= width) {
            int64_t k = chars == width ? int64_t(width) - 2 : int64_t(width) - 1;
            // When the indentation alone is as wide as the part to write, the rule above
            // would not shorten the line: then one character after the indentation goes,
            // as long as another stays for the number's line.
            if (k <= int64_t(indentChars)) {
                // Only one character would remain after the indentation, so the line stays over
                // width.
                if (chars - indentChars <= 1) break;
                k = int64_t(indentChars) + 1;
            }
            // k counts characters as CharCount does, while substr needs code units, which
            // PrefixUnits supplies.
            const size_t units = PrefixUnits(line, static_cast<size_t>(k));
            lines.push_back(line.substr(0, units));
            // Continuations repeat the same indentation, so `chars` is recounted including it.
            line = indent + line.substr(units);
            chars = CharCount(line);
        }
        // Each leader adds at least one character, so this ends within W appends.
        while (chars < width) {
            line += leader;
            chars += CharCount(leader);
        }
        // The number follows the leaders and is not counted in the width.
        line += number;
        lines.push_back(std::move(line));
    });
    return lines;
}

bool WriteBookmarkFile(const std::u16string& path, const std::u16string& title,
                       const ContentsNodes& tree, int32_t hasCover, bool doublePage,
                       std::string* error) {
    // `error` may be left null by callers that only report failure.
    return WriteTextLines(path, BookmarkLines(title, tree, hasCover, doublePage), error);
}

bool WriteContentsFile(const std::u16string& path, const ContentsNodes& tree,
                       const ContentsOptions& options, int32_t hasCover, std::string* error) {
    return WriteTextLines(path, ContentsLines(tree, options, hasCover), error);
}

}  // namespace moshu
