/*
 * Builds the page box's entries, maps the first style's book type to the book-type box, and
 * applies a chosen book type while keeping the display mode consistent.
 */
#include "shell/toolbar_boxes.h"

namespace moshu {

namespace {

// std::to_string yields ASCII digits, so widening each char gives the same text in UTF-16.
std::u16string Number(int64_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

}  // namespace

std::vector<std::u16string> PageBoxEntries(const PageComposition& composition) {
    std::vector<std::u16string> entries;
    if (composition.book() == nullptr || composition.PageCount() <= 0) return entries;
    if (composition.HasCover == 1) entries.push_back(u"封面頁");
    const int32_t t = composition.TextPageCount;
    if (composition.DoublePage) {
        // Double display pairs the pages from 1, so t = 4 gives "1-2" and "3-4".
        for (int64_t left = 1; left < t; left += 2)
            entries.push_back(Number(left) + u"-" + Number(left + 1));
    } else {
        for (int64_t n = 1; n <= t; ++n)
            entries.push_back(Number(n));
    }
    if (composition.HasBack == 1) entries.push_back(u"封底頁");
    return entries;
}

int32_t BookTypeBoxIndex(const LayoutParams& params) {
    if (params.styles.empty()) return 0;
    const int32_t type = params.styles.front().BOOK_TYPE;
    // A type outside the box's range shows the first entry.
    return type >= 0 && type < kBookTypeCount ? type : 0;
}

bool SelectBookType(int32_t index, ProgramState& state, PageComposition& composition,
                    LayoutParams& params) {
    if (index < 0 || index >= kBookTypeCount) return false;
    if (index == BOOK_JUAN_ZHOU && state.doublePage) {
        // Scrolls have no double display; switch it off while the old type still allows it.
        if (composition.DoublePage) composition.ToggleDoublePage();
        state.doublePage = false;
        // The view index changes with the display mode, so it is read back from the composition.
        state.currentView = composition.ViewIndex;
    }
    state.bookTypeIndex = index;
    SetBookType(params, index, state.doublePage);
    return true;
}

}  // namespace moshu
