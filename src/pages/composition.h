// Page composition: how the pages of a typeset book become what the page view, the status
// bar, the centre strip and the contents pane show. Recognises the cover and back cover,
// groups pages into views for single and double display, numbers leaves inside numbering
// segments (leaf labels), builds the contents tree of the headings and keeps the frame style
// of the page being drawn. Holds no pixels and calls no window: repainting, scrolling and
// refilling the contents pane after a change are the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "params/layout_params.h"
#include "typeset/typeset_book.h"

namespace moshu {

// Heading levels above this are read as this level. It bounds the node stack and the depth
// of the contents tree (at most kMaxHeadingLevel + 2 levels), whatever number a text gives.
inline constexpr int32_t kMaxHeadingLevel = 255;

// One heading of the contents tree: its title and the index of the page it starts on
// (0-based, covers included).
struct ContentsNode {
    std::u16string title;
    int32_t page = 0;
    std::vector<ContentsNode> children;

    bool operator==(const ContentsNode&) const = default;
};

// The top-level nodes, in order.
using ContentsNodes = std::vector<ContentsNode>;

// The pages of one view. In double display the lower index is the right page; `LeftPage` is
// -1 when the view holds one page only (the cover or the back cover alone) and -99 in
// single display.
struct ViewPages {
    int32_t RightPage = -1;
    int32_t LeftPage = -99;

    bool operator==(const ViewPages&) const = default;
};

class PageComposition {
  public:
    // The state the page view, printing and the navigation commands share.
    int32_t HasCover = 0;    // 1 when page 0 is a "FengMian" page
    int32_t HasBack = 0;     // 1 when the last page is a "FengDi" page
    int32_t DoublePage = 0;  // double-page display
    int32_t ViewIndex = -1;  // left-most visible view; -1: nothing to show
    int32_t RightPage = -1;  // pages of the current view (see ViewPages)
    int32_t LeftPage = -99;
    int32_t TextPageCount = 0;  // pages − HasCover − HasBack
    // One label per leaf, in page order: running centre-strip text "|" leaf number (or, for
    // PAGE_SHOW_BY_ONE_PAGE, "|" both page numbers in digit signs).
    std::vector<std::u16string> LeafLabels;
    ContentsNodes ContentsTree;

    // Full reset (new document, opening a text, a folder or a project): single display, no
    // view, no book, no current style.
    void Reset();

    // After every successful typesetting run. Binds the composition to `book` and `params`
    // (both must outlive it or be bound again), recomputes HasCover, HasBack, TextPageCount,
    // LeafLabels and ContentsTree, and clears the current styles, so the next
    // SelectPageStyle reports a change and the drawing copy is rebuilt from the new
    // parameters. ViewIndex stays as it was: the caller moves it with GoToView.
    void ComposePages(const TypesetBook& book, const LayoutParams& params);

    int32_t PageCount() const;
    bool ContainsPage(int32_t page) const { return page >= 0 && page < PageCount(); }

    int32_t ViewCount() const;
    ViewPages PagesOfView(int32_t view) const;
    // The left-most page index of a view (of the current view without argument): the view
    // index in single display; in double display the left page, or the right page when the
    // view holds one page.
    int32_t FirstPageOfView(int32_t view) const;
    int32_t FirstPageOfView() const { return FirstPageOfView(ViewIndex); }
    // Recomputes RightPage and LeftPage for ViewIndex (each paint does).
    void UpdateCurrentPages();

    // Makes the style of `page` current. True when the current style changed, so the
    // drawing copy must be rebuilt; false when it stayed, and for a page outside the list
    // (which is not drawn: see ContainsPage). A name with no match keeps the current style;
    // when no style is current yet, the first frame style is taken, so a drawable page
    // always has a style.
    bool SelectPageStyle(int32_t page);
    // Index into params.styles of the current text style, or -1.
    int32_t CurrentTextStyleIndex() const { return currentTextStyle_; }
    // Index into params.coverStyles of the current cover style, or -1.
    int32_t CurrentCoverStyleIndex() const { return currentCoverStyle_; }
    const TStyle* CurrentTextStyle() const;
    const TStyleBase* CurrentCoverStyle() const;

    // The status-bar text: `title`, one space, the page text of the current view ("封面頁，
    // 正文共%d頁", "封底頁，正文共%d頁", "第%d頁，正文共%d頁", "第%d-%d頁，正文共%d頁"). Empty
    // when there is nothing to show (no book, no page, no style, no view).
    std::u16string StatusText(const std::u16string& title) const;
    std::u16string PageText() const;

    // Flips single/double display and converts ViewIndex so the same page stays in view.
    // Refused (false, nothing changes) for a scroll book (first frame style BOOK_JUAN_ZHOU)
    // in single display. The caller then recomputes page sizes and geometry and calls
    // GoToView(ViewIndex).
    bool ToggleDoublePage();

    // Makes `view`, clamped to ViewCount() − 1, the current view and recomputes its pages.
    // False when the result is negative (nothing to show): ViewIndex becomes -1 and the
    // caller empties the contents pane and clears its typeset flag.
    bool GoToView(int32_t view);

    const TypesetBook* book() const { return book_; }
    const LayoutParams* params() const { return params_; }

  private:
    // A page style looked up by name: a frame style index or a cover style index.
    struct StyleRef {
        int32_t text = -1;
        int32_t cover = -1;
    };
    StyleRef LookUpStyle(const std::u16string& name) const;
    void BuildLeavesAndContents();

    const TypesetBook* book_ = nullptr;
    const LayoutParams* params_ = nullptr;
    int32_t currentTextStyle_ = -1;
    int32_t currentCoverStyle_ = -1;
};

}  // namespace moshu
