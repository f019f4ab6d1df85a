/*
 * Turns a typeset book and its layout parameters into pages, views, leaf labels and a contents
 * tree. ComposePages must run first: it keeps pointers to the book and parameters, counts the
 * cover and back pages, and in one pass over the pages builds the leaf labels and, through
 * ContentsBuilder, the heading tree. The view methods map a view index to a right and left page,
 * one page per view or two, with the cover and back shown alone. SelectPageStyle tracks the
 * current text or cover style as an index into the parameters, so the parameters must outlive the
 * composition.
 */
#include "pages/composition.h"

#include <algorithm>
#include <limits>

#include "markup/tags.h"
#include "pages/chinese_numbers.h"

namespace moshu {

namespace {

// Saturates rather than wraps when an int64 page count or index is narrowed.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// First cover style with this name wins; -1 when none matches.
int32_t FindCoverStyle(const LayoutParams& params, std::u16string_view name) {
    for (size_t i = 0; i < params.coverStyles.size(); ++i)
        if (params.coverStyles[i].NAME == name) return static_cast<int32_t>(i);
    return -1;
}

bool IsCoverName(const std::u16string& name) {
    return name == kCoverStyleName || name == kBackStyleName;
}

// The contents tree while it is built: nodes in creation order, linked by index, so that the
// node stack can hold references that stay valid while siblings are added.
class ContentsBuilder {
  public:
    // A volume starts a top-level node that takes the page's headings.
    void AddVolume(const std::u16string& title, int32_t page) {
        // The stack is reset to the volume node alone, so no heading of an earlier volume can
        // parent a later heading.
        stack_.assign(1, AddNode(-1, title, page));
    }

    // An entry "N-title" hangs under the nearest filled stack slot at or above level N and
    // becomes the parent of level N + 1; an entry without "-" hangs under slot 0.
    void AddHeading(const std::u16string& entry, int32_t page) {
        // Checks top_ rather than stack_: only when no node exists at all does an untitled root
        // get made for the headings to hang under.
        if (top_.empty()) stack_.assign(1, AddNode(-1, std::u16string(), page));
        const size_t dash = entry.find(u'-');
        if (dash == std::u16string::npos) {
            AddNode(stack_.empty() ? -1 : stack_[0], entry, page);
            return;
        }
        // Example: stack [V], "0-A" has level 0, parent V, stack [V, A]; "1-B" finds A, stack [V,
        // A, B]; "0-C" finds V and the stack becomes [V, C], dropping B.
        const int32_t level = std::clamp(ReadLeadingInt(std::u16string_view(entry).substr(0, dash)),
                                         0, kMaxHeadingLevel);
        const size_t n = static_cast<size_t>(level);
        // Pads with empty slots, so a jump from level 0 to 3 searches down past them to the
        // nearest filled one.
        if (stack_.size() < n + 1) stack_.resize(n + 1, -1);
        int32_t parent = -1;
        for (size_t slot = n + 1; slot-- > 0;) {
            if (stack_[slot] >= 0) {
                parent = stack_[slot];
                break;
            }
        }
        const int32_t node = AddNode(parent, entry.substr(dash + 1), page);
        // Truncating before the push puts the node in slot N + 1 and forgets deeper slots, so
        // later entries cannot hang under a closed branch.
        stack_.resize(n + 1);
        stack_.push_back(node);
    }

    ContentsNodes Finish() const {
        ContentsNodes tree;
        tree.reserve(top_.size());
        for (int32_t node : top_)
            tree.push_back(Build(node));
        return tree;
    }

  private:
    struct FlatNode {
        std::u16string title;
        int32_t page = 0;
        std::vector<int32_t> children;
    };

    // Nodes refer to each other by index, so growth of nodes_ leaves every link valid.
    int32_t AddNode(int32_t parent, std::u16string title, int32_t page) {
        const int32_t index = static_cast<int32_t>(nodes_.size());
        nodes_.push_back(FlatNode{std::move(title), page, {}});
        if (parent >= 0)
            nodes_[parent].children.push_back(index);
        else
            top_.push_back(index);
        return index;
    }

    // Recursion depth is bounded by kMaxHeadingLevel + 2: a child's slot is always above its
    // parent's, and slots stop at kMaxHeadingLevel + 1.
    ContentsNode Build(int32_t index) const {
        const FlatNode& flat = nodes_[index];
        ContentsNode node{flat.title, flat.page, {}};
        node.children.reserve(flat.children.size());
        for (int32_t child : flat.children)
            node.children.push_back(Build(child));
        return node;
    }

    std::vector<FlatNode> nodes_;
    std::vector<int32_t> top_;
    std::vector<int32_t> stack_;  // node per slot, -1 for an empty slot
};

}  // namespace

// Also clears book_ and params_, so PageCount is 0 until the next ComposePages.
void PageComposition::Reset() {
    *this = PageComposition{};
}

int32_t PageComposition::PageCount() const {
    if (!book_) return 0;
    return ClampToInt32(static_cast<int64_t>(book_->pages.size()));
}

PageComposition::StyleRef PageComposition::LookUpStyle(const std::u16string& name) const {
    StyleRef ref;
    if (!params_) return ref;
    // Cover names are looked for only among the cover styles, every other name only among the text
    // styles.
    if (IsCoverName(name))
        ref.cover = FindCoverStyle(*params_, name);
    else
        ref.text = FindStyle(*params_, name);
    return ref;
}

// Pointers are kept, not copies: book and params must stay alive while the composition is used.
void PageComposition::ComposePages(const TypesetBook& book, const LayoutParams& params) {
    book_ = &book;
    params_ = &params;
    currentTextStyle_ = -1;
    currentCoverStyle_ = -1;
    const int32_t count = PageCount();
    // Example: 10 pages with a cover first and a back last give 8 text pages; a single page that
    // is both cover and back gives 0, not -1.
    HasCover = count > 0 && book.pages.front().styleName == kCoverStyleName ? 1 : 0;
    HasBack = count > 0 && book.pages.back().styleName == kBackStyleName ? 1 : 0;
    TextPageCount = std::max(0, count - HasCover - HasBack);
    BuildLeavesAndContents();
}

void PageComposition::BuildLeavesAndContents() {
    LeafLabels.clear();
    ContentsTree.clear();
    const int32_t count = PageCount();
    ContentsBuilder contents;
    std::u16string runningVolume;
    std::u16string runningBanXin;
    // Leaves start on the first text page: after a cover, at odd page indexes (where the
    // typesetting run also puts volumes and restarts), so the first segment starts there too.
    int32_t segmentStart = HasCover;
    // A page whose style name matches nothing keeps the style of the page before it; the
    // first frame style stands in until a page names one.
    StyleRef pageStyle;
    if (!params_->styles.empty()) pageStyle.text = 0;
    for (int32_t i = HasCover; i < count; ++i) {
        const TypesetPage& page = book_->pages[i];
        const StyleRef found = LookUpStyle(page.styleName);
        if (found.text >= 0 || found.cover >= 0) pageStyle = found;

        // Volumes and headings are recorded on every page, including those that start no leaf.
        if (!page.volumeName.empty()) contents.AddVolume(page.volumeName, i);
        for (const std::u16string& entry : page.headings)
            contents.AddHeading(entry, i);
        if (!page.banXinText.empty()) runningBanXin = page.banXinText;

        // Only a volume name that differs from the running one restarts the leaves; a repeated
        // name, like a ymFlag page, restarts them only through the ymFlag branch.
        if (!page.volumeName.empty() && page.volumeName != runningVolume) {
            runningVolume = page.volumeName;
            segmentStart = i;
        } else if (page.ymFlag) {
            segmentStart = i;
        }

        // Only even distances from the segment start begin a leaf, giving one label per two pages.
        // Example: start 1, page 5 gives d 4 and leaf 三, or 五|六 when numbered by page.
        const int32_t d = i - segmentStart;
        if (d % 2 != 0) continue;
        // Cover styles have no centre strip, so they number by leaf.
        const bool byOnePage =
            pageStyle.text >= 0 &&
            params_->styles[pageStyle.text].banXin.PAGE_SHOW_TYPE == PAGE_SHOW_BY_ONE_PAGE;
        std::u16string label = runningBanXin;
        label += u'|';
        if (byOnePage) {
            std::u16string digits;
            AppendDecimal(digits, int64_t{d} + 1);
            label += ChineseDigits(digits);
            label += u'|';
            digits.clear();
            AppendDecimal(digits, int64_t{d} + 2);
            label += ChineseDigits(digits);
        } else {
            label += ChineseNumber(d / 2 + 1);
        }
        LeafLabels.push_back(std::move(label));
    }
    ContentsTree = contents.Finish();
}

int32_t PageComposition::ViewCount() const {
    const int32_t count = PageCount();
    if (!DoublePage) return count;
    // Example: cover, 8 text pages and a back give 1 + 4 + 1 = 6 views; an odd text page count
    // loses its last page to the integer division.
    return HasCover + (count - HasCover - HasBack) / 2 + HasBack;
}

ViewPages PageComposition::PagesOfView(int32_t view) const {
    ViewPages pages;
    if (!DoublePage) {
        pages.RightPage = view;
        // -99 marks single-page mode; -1 below marks a double-page view with no left page.
        pages.LeftPage = -99;
        return pages;
    }
    if (view == 0 && HasCover == 1) {
        pages.RightPage = 0;
        pages.LeftPage = -1;
        return pages;
    }
    // With a cover, view 1 shows pages 1 and 2; without one, view 1 shows 2 and 3 and view 0 shows
    // 0 and 1.
    pages.RightPage = view > 0 ? ClampToInt32(int64_t{2} * view - HasCover) : 0;
    // The back page stands alone when it is the right page.
    if (int64_t{pages.RightPage} + 1 == PageCount() && HasBack == 1)
        pages.LeftPage = -1;
    else
        pages.LeftPage = ClampToInt32(int64_t{pages.RightPage} + 1);
    return pages;
}

int32_t PageComposition::FirstPageOfView(int32_t view) const {
    if (!DoublePage) return view;
    const ViewPages pages = PagesOfView(view);
    // Gives the left page when the view has one, else the right page.
    return pages.LeftPage < 0 ? pages.RightPage : pages.LeftPage;
}

void PageComposition::UpdateCurrentPages() {
    const ViewPages pages = ViewIndex < 0 ? ViewPages{} : PagesOfView(ViewIndex);
    RightPage = pages.RightPage;
    LeftPage = pages.LeftPage;
}

// Returns true only when the current style changes; a page whose style name matches nothing keeps
// the current style.
bool PageComposition::SelectPageStyle(int32_t page) {
    if (!params_ || !ContainsPage(page)) return false;
    const StyleRef found = LookUpStyle(book_->pages[page].styleName);
    if (found.cover >= 0) {
        if (found.cover == currentCoverStyle_) return false;
        currentCoverStyle_ = found.cover;
        currentTextStyle_ = -1;
        return true;
    }
    if (found.text >= 0) {
        if (found.text == currentTextStyle_) return false;
        currentTextStyle_ = found.text;
        currentCoverStyle_ = -1;
        return true;
    }
    // The first text style is taken only when no style has been selected yet.
    if (currentTextStyle_ < 0 && currentCoverStyle_ < 0 && !params_->styles.empty()) {
        currentTextStyle_ = 0;
        return true;
    }
    return false;
}

const TStyle* PageComposition::CurrentTextStyle() const {
    if (!params_ || currentTextStyle_ < 0 ||
        currentTextStyle_ >= static_cast<int32_t>(params_->styles.size()))
        return nullptr;
    return &params_->styles[currentTextStyle_];
}

const TStyleBase* PageComposition::CurrentCoverStyle() const {
    if (!params_ || currentCoverStyle_ < 0 ||
        currentCoverStyle_ >= static_cast<int32_t>(params_->coverStyles.size()))
        return nullptr;
    return &params_->coverStyles[currentCoverStyle_];
}

std::u16string PageComposition::PageText() const {
    std::u16string text;
    // Empty when nothing is composed, there are no text styles or no view is shown.
    if (PageCount() == 0 || !params_ || params_->styles.empty() || ViewIndex < 0) return text;
    const ViewPages pages = PagesOfView(ViewIndex);
    const int64_t total = TextPageCount;
    if (ViewIndex == 0 && HasCover == 1) {
        text = u"封面頁，正文共";
        AppendDecimal(text, total);
        text += u"頁";
    } else if (HasBack == 1 && int64_t{pages.RightPage} - HasCover >= total) {
        // The right page lies past the text pages: the back cover, with or without a cover.
        text = u"封底頁，正文共";
        AppendDecimal(text, total);
        text += u"頁";
    } else if (pages.LeftPage <= 0) {
        text = u"第";
        AppendDecimal(text, int64_t{pages.RightPage} - HasCover + 1);
        text += u"頁，正文共";
        AppendDecimal(text, total);
        text += u"頁";
    } else {
        text = u"第";
        AppendDecimal(text, int64_t{pages.RightPage} - HasCover + 1);
        text += u'-';
        AppendDecimal(text, int64_t{pages.LeftPage} - HasCover + 1);
        text += u"頁，正文共";
        AppendDecimal(text, total);
        text += u"頁";
    }
    return text;
}

std::u16string PageComposition::StatusText(const std::u16string& title) const {
    const std::u16string page = PageText();
    if (page.empty()) return page;
    return title + u' ' + page;
}

bool PageComposition::ToggleDoublePage() {
    // A scroll book cannot be switched into double pages; switching back out of them is still
    // allowed.
    if (!DoublePage && params_ && !params_->styles.empty() &&
        params_->styles.front().BOOK_TYPE == BOOK_JUAN_ZHOU)
        return false;
    const int32_t v = ViewIndex;
    DoublePage = DoublePage ? 0 : 1;
    // A view of -1 (nothing to show) stays so.
    if (v > 0)
        ViewIndex =
            ClampToInt32(DoublePage ? (int64_t{v} + HasCover) / 2 : int64_t{2} * v - HasCover);
    else if (v == 0)
        ViewIndex = 0;
    UpdateCurrentPages();
    return true;
}

bool PageComposition::GoToView(int32_t view) {
    // Views past the end fall back to the last one; any negative result, including an empty book,
    // becomes -1 and returns false.
    ViewIndex = std::min(view, ViewCount() - 1);
    if (ViewIndex < 0) ViewIndex = -1;
    UpdateCurrentPages();
    return ViewIndex >= 0;
}

}  // namespace moshu
