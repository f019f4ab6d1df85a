#include "pages/view_drawing.h"

#include <algorithm>

#include "pages/box_drawing.h"
#include "pages/centre_strip.h"
#include "pages/frame_drawing.h"

namespace moshu {

namespace {

constexpr int64_t kCoordinateLimit = int64_t{1} << 26;

int32_t Coord(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

const TypesetPage* PageAt(const TypesetBook& book, int32_t page) {
    if (page < 0 || static_cast<size_t>(page) >= book.pages.size()) return nullptr;
    return &book.pages[page];
}

// A page of the view with the box it fills.
struct PageInBox {
    const TypesetPage* page;
    BoxGeometry* box;
};

// Outside double-page display the frame, the strip and the border picture of a thread-bound
// page (and of a printed scroll page) stop one pixel beyond the page, so that the half strip
// of a half leaf does not reach into the neighbouring page.
class FrameClip {
  public:
    FrameClip(DrawContext& ctx, const PageGeometry& g) : ctx_(ctx) {
        const int32_t type = ctx.style.BOOK_TYPE;
        const bool clipped = type == BOOK_XIAN_ZHUANG || (type == BOOK_JUAN_ZHOU && ctx.printing);
        if (ctx.doublePage || !clipped) return;
        const FrameMetrics m = ComputeFrameMetrics(ctx.style);
        const int64_t top = ctx.printing ? 0 : int64_t{g.page.top} - 1 - m.raise;
        ctx.canvas.SetClip({Coord(int64_t{g.page.left} - 1), Coord(top),
                            Coord(int64_t{g.page.right} + 2), Coord(int64_t{g.page.bottom} + 2)});
        active_ = true;
    }
    ~FrameClip() {
        if (active_) ctx_.canvas.ClearClip();
    }
    FrameClip(const FrameClip&) = delete;
    FrameClip& operator=(const FrameClip&) = delete;

  private:
    DrawContext& ctx_;
    bool active_ = false;
};

}  // namespace

std::u16string LeafLabelOfPage(const std::vector<std::u16string>& leafLabels, int32_t page,
                               int32_t hasCover) {
    const int64_t index = (int64_t{page} - hasCover) / 2;
    if (index < 0 || index >= static_cast<int64_t>(leafLabels.size())) return {};
    return leafLabels[index];
}

PageGeometry DrawView(DrawContext& ctx, const TypesetBook& book, const ViewRequest& view) {
    PageGeometry g = ComputePageGeometry(ctx, book, view.rightPage, view.leftPage, view.placement);
    const TypesetPage* right = PageAt(book, view.rightPage);
    if (!right) return g;

    if (IsCoverPage(ctx, view.rightPage)) {
        DrawCoverPage(ctx, *right, g);
        return g;
    }

    const TStyle& style = ctx.style;
    const bool threadBound = style.BOOK_TYPE == BOOK_XIAN_ZHUANG;
    std::vector<PageInBox> pages;
    if (g.rightBox.present) pages.push_back({right, &g.rightBox});
    if (ctx.doublePage && g.leftBox.present) {
        if (const TypesetPage* left = PageAt(book, view.leftPage))
            pages.push_back({left, &g.leftBox});
    }

    DrawBackground(ctx, g, view.rightPage);
    if (style.SHOW_STAMP) {
        for (const PageInBox& p : pages)
            DrawSeals(ctx, *p.page, *p.box);
    }
    // The pictures set into the text record where they interrupt the column rules, so they
    // come before the frame lines.
    if (style.BORDER_PICTURE) {
        {
            FrameClip clip(ctx, g);
            DrawBorderPicture(ctx, g, view.rightPage);
            if (threadBound) DrawCentreStrip(ctx, g.strip, view.leafLabel);
        }
        for (const PageInBox& p : pages)
            DrawTextBoxPictures(ctx, book, *p.page, *p.box);
    } else {
        for (const PageInBox& p : pages)
            DrawTextBoxPictures(ctx, book, *p.page, *p.box);
        FrameClip clip(ctx, g);
        if (threadBound) DrawCentreStrip(ctx, g.strip, view.leafLabel);
        DrawFrameLines(ctx, book, g, view.rightPage, view.leftPage);
    }
    for (const PageInBox& p : pages) {
        DrawTextBoxContent(ctx, book, *p.page, *p.box);
        DrawHeadBox(ctx, *p.page, *p.box);
    }
    for (const PageInBox& p : pages)
        DrawFreeTexts(ctx, *p.page, *p.box);
    return g;
}

}  // namespace moshu
