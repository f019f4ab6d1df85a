// The frame of a view: outer and inner lines, the column rules and the rules of table blocks.
// Every line is a filled band in BORDER_COLOR; a band of no width is left out.
#include <algorithm>
#include <cmath>

#include "pages/frame_drawing.h"
#include "params/length_math.h"

namespace moshu {

namespace {

constexpr int64_t kCoordinateLimit = int64_t{1} << 26;

int32_t Coord(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

// Inclusive bands in one colour.
class Bands {
  public:
    Bands(Canvas& canvas, uint32_t color) : canvas_(canvas), color_(color) {}

    void Fill(int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
        if (x1 < x0 || y1 < y0) return;
        canvas_.FillRect(Coord(x0), Coord(y0), Coord(x1 + 1), Coord(y1 + 1), color_);
    }

    // A vertical rule from y0 to y1 that leaves out rows gap.y0 … gap.y1 − 1 of every gap.
    void Interrupted(int64_t x0, int64_t x1, int64_t y0, int64_t y1, std::vector<RuleGap> gaps) {
        std::sort(gaps.begin(), gaps.end(),
                  [](const RuleGap& a, const RuleGap& b) { return a.y0 < b.y0; });
        int64_t from = y0;
        for (const RuleGap& gap : gaps) {
            if (gap.y1 <= gap.y0) continue;
            Fill(x0, x1, from, std::min<int64_t>(gap.y0 - 1, y1));
            from = std::max<int64_t>(from, gap.y1);
        }
        Fill(x0, x1, from, y1);
    }

  private:
    Canvas& canvas_;
    uint32_t color_;
};

// A stretch of the top outline: the cells of columns (or of the strip) sharing one top.
struct Cell {
    int64_t left = 0;
    int64_t right = 0;
    int64_t top = 0;
};

// The columns of a box from right to left.
void AppendBoxCells(const BoxGeometry& box, int32_t split, std::vector<Cell>& cells) {
    const auto& b = box.boundaries;
    if (b.size() < 2) {
        cells.push_back({box.box.left, box.box.right, box.box.top});
        return;
    }
    for (size_t i = 0; i + 1 < b.size(); ++i)
        cells.push_back({int64_t{b[i + 1].x} + split + 1, b[i].x, b[i].top});
}

// Neighbouring cells with one top become one run.
std::vector<Cell> MergeRuns(const std::vector<Cell>& cells) {
    std::vector<Cell> runs;
    for (const Cell& c : cells) {
        if (!runs.empty() && runs.back().top == c.top) {
            runs.back().left = c.left;
        } else {
            runs.push_back(c);
        }
    }
    return runs;
}

// One top line along the runs (right to left): each run's piece `height` high, `offset`
// above its top; where two runs' tops differ, the higher run's piece turns down beside its
// cells in a vertical piece `height` wide and the lower one reaches across to meet it.
void DrawTopLine(Bands& bands, const std::vector<Cell>& runs, int64_t rightEnd, int64_t leftEnd,
                 int64_t offset, int64_t height) {
    if (height <= 0 || runs.empty()) return;
    const size_t n = runs.size();
    for (size_t k = 0; k < n; ++k) {
        const Cell& c = runs[k];
        int64_t right = rightEnd;
        if (k > 0) right = c.top < runs[k - 1].top ? c.right + height : runs[k - 1].left - 1;
        int64_t left = leftEnd;
        if (k + 1 < n) left = c.top < runs[k + 1].top ? c.left - height : runs[k + 1].right + 1;
        bands.Fill(left, right, c.top - offset, c.top - offset + height - 1);
    }
    for (size_t k = 1; k < n; ++k) {
        const Cell& r = runs[k - 1];
        const Cell& l = runs[k];
        if (l.top < r.top) {
            bands.Fill(l.right + 1, l.right + height, l.top - offset, r.top - offset + height - 1);
        } else {
            bands.Fill(r.left - height, r.left - 1, r.top - offset, l.top - offset + height - 1);
        }
    }
}

int64_t RightColumnTop(const BoxGeometry& box) {
    return box.boundaries.empty() ? box.box.top : box.boundaries.front().top;
}

int64_t LeftColumnTop(const BoxGeometry& box) {
    const auto& b = box.boundaries;
    return b.size() < 2 ? box.box.top : b[b.size() - 2].top;
}

const TypesetPage* PageAt(const TypesetBook& book, int32_t page) {
    if (page < 0 || static_cast<size_t>(page) >= book.pages.size()) return nullptr;
    return &book.pages[page];
}

// The column rules of a box; the rules inside a table block that is not ruled are left out.
void DrawColumnRules(Bands& bands, const BoxGeometry& box, const FrameMetrics& m,
                     const TypesetPage* page) {
    const auto& b = box.boundaries;
    if (m.split <= 0 || b.size() < 3) return;
    const int64_t n = static_cast<int64_t>(b.size()) - 1;
    std::vector<bool> skip(b.size(), false);
    if (page) {
        for (const TableBlock& table : page->textBox.tables) {
            if (table.ruled) continue;
            const int64_t from = std::max<int64_t>(int64_t{table.firstColumn} + 1, 1);
            const int64_t to = std::min<int64_t>(table.lastColumn, n - 1);
            for (int64_t j = from; j <= to; ++j)
                skip[j] = true;
        }
    }
    const int64_t bottom = int64_t{box.box.bottom} + m.inH;
    for (int64_t j = 1; j < n; ++j) {
        if (skip[j]) continue;
        const int64_t top = std::max(b[j].top, b[j - 1].top) - int64_t{m.inH};
        const std::vector<RuleGap> none;
        bands.Interrupted(int64_t{b[j].x} + 1, int64_t{b[j].x} + m.split, top, bottom,
                          static_cast<size_t>(j) < box.gaps.size() ? box.gaps[j] : none);
    }
}

// The horizontal rules between the bands of the table blocks of a box.
void DrawTableRules(DrawContext& ctx, const BoxGeometry& box, const FrameMetrics& m,
                    const TypesetPage* page) {
    if (!page || m.split <= 0) return;
    const auto& b = box.boundaries;
    const int64_t n = static_cast<int64_t>(b.size()) - 1;
    const int32_t scaledSplit = ctx.style.textBox.SPLIT_LINE_WIDTH;
    for (const TableBlock& table : page->textBox.tables) {
        if (table.firstColumn < 0 || table.firstColumn > table.lastColumn ||
            int64_t{table.lastColumn} + 1 > n || table.bands.size() < 2) {
            continue;
        }
        const int64_t right = int64_t{b[table.firstColumn].x} + m.inV;
        const int64_t left = int64_t{b[table.lastColumn + 1].x} + 1;
        int64_t s = 0;
        for (size_t k = 0; k + 1 < table.bands.size(); ++k) {
            s += detail::ScaleLength(table.bands[k].height, ctx.zoom);
            const int64_t y = int64_t{box.box.top} + RoundToPixels(detail::ClampToInt32(s));
            ctx.canvas.FillRect(Coord(right), Coord(y), Coord(left), Coord(y + m.split),
                                ctx.style.BORDER_COLOR);
            s += scaledSplit;
        }
    }
}

// The lines of an accordion: straight top and bottom lines across the page, and the
// vertical lines of the left text box only.
void DrawAccordionFrame(Bands& bands, const PageGeometry& g, const FrameMetrics& m,
                        const BoxGeometry* leftBox) {
    const int64_t pl = int64_t{g.page.left} - 1, pr = g.page.right;
    const int64_t pt = g.page.top, pb = g.page.bottom;
    const int64_t outerTop = pt - 1;
    bands.Fill(pl, pr, outerTop, outerTop + m.outH - 1);
    const int64_t innerTop = outerTop + m.outH + m.spaceUD;
    bands.Fill(pl, pr, innerTop, innerTop + m.inH - 1);
    if (leftBox) {
        const PixelBox& b = leftBox->box;
        const int64_t bottom = int64_t{b.bottom} + m.inH;
        bands.Fill(int64_t{b.right} + 1, int64_t{b.right} + m.inV, RightColumnTop(*leftBox) - m.inH,
                   bottom);
        bands.Fill(int64_t{b.left} - m.inV, int64_t{b.left} - 1, LeftColumnTop(*leftBox) - m.inH,
                   bottom);
        const int64_t outerRight = int64_t{b.left} - m.inV - m.spaceLR - 1;
        bands.Fill(outerRight - m.outV + 1, outerRight, pt + 1, pb - 1);
    }
    const int64_t outerBottom = pb - m.outH + 1;
    const int64_t innerBottom = outerBottom - m.spaceUD - m.inH;
    bands.Fill(pl, pr, innerBottom, innerBottom + m.inH - 1);
    bands.Fill(pl, pr, outerBottom, pb);
}

// What a thread-bound or scroll view shows at its two ends and between its boxes.
struct FrameLayout {
    std::vector<Cell> runs;                 // the top outline, right to left
    int64_t innerRight = 0, innerLeft = 0;  // x where the inner lines end
    int64_t outerRight = 0, outerLeft = 0;  // x where the outer lines end
    bool outerLineRight = false, outerLineLeft = false;
};

}  // namespace

void DrawFrameLines(DrawContext& ctx, const TypesetBook& book, const PageGeometry& g,
                    int32_t rightPage, int32_t leftPage) {
    const TStyle& style = ctx.style;
    const FrameMetrics m = ComputeFrameMetrics(style);
    Bands bands(ctx.canvas, style.BORDER_COLOR);
    const TypesetPage* right = PageAt(book, rightPage);
    const TypesetPage* left = ctx.doublePage ? PageAt(book, leftPage) : nullptr;

    if (style.BOOK_TYPE == BOOK_JING_ZHE) {
        const BoxGeometry* leftBox = nullptr;
        if (ctx.doublePage) {
            if (g.leftBox.present) leftBox = &g.leftBox;
        } else if (IsOddPage(ctx, rightPage) && g.rightBox.present) {
            leftBox = &g.rightBox;
        }
        DrawAccordionFrame(bands, g, m, leftBox);
    } else if (g.rightBox.present) {
        const bool scroll = style.BOOK_TYPE == BOOK_JUAN_ZHOU;
        const bool odd = IsOddPage(ctx, rightPage);
        // The boxes from right to left and what each end of the view shows.
        const BoxGeometry& rb = g.rightBox;
        const BoxGeometry& lb = (ctx.doublePage && g.leftBox.present) ? g.leftBox : g.rightBox;
        const int64_t outerOffset = int64_t{m.inH} + m.spaceUD + m.outH;
        FrameLayout f;
        f.innerRight = int64_t{rb.box.right} + m.inV;
        f.outerRight = f.innerRight + m.spaceLR + m.outV;
        f.innerLeft = int64_t{lb.box.left} - m.inV;
        f.outerLeft = f.innerLeft - m.spaceLR - m.outV;
        f.outerLineRight = f.outerLineLeft = true;
        std::vector<Cell> cells;
        const int64_t top = rb.box.top;
        // Every page of a scroll but the first has a rule at its right edge between it and
        // the page on its right.
        bool boundaryRule = false;
        if (scroll) {
            AppendBoxCells(rb, m.split, cells);
            const bool first = rightPage == ctx.hasCover;
            const bool last = rightPage == ctx.pageCount - ctx.hasBack - 1;
            boundaryRule = !first;
            if (!first) {
                // The rule between this page and the one on its right closes the lines.
                f.innerRight = f.outerRight = int64_t{rb.box.right} + m.split;
                f.outerLineRight = false;
            }
            if (!last) {
                f.innerLeft = f.outerLeft = rb.box.left;
                f.outerLineLeft = false;
            }
        } else if (ctx.doublePage) {
            AppendBoxCells(rb, m.split, cells);
            cells.push_back({int64_t{lb.box.right} + 1, int64_t{rb.box.left} - 1, top});
            AppendBoxCells(lb, m.split, cells);
        } else if (!odd) {
            // The right half of a leaf: the lines run on over the half strip to the fold.
            AppendBoxCells(rb, m.split, cells);
            cells.push_back({g.strip.left, int64_t{rb.box.left} - 1, top});
            f.innerLeft = f.outerLeft = g.strip.left;
            f.outerLineLeft = false;
        } else {
            cells.push_back({int64_t{rb.box.right} + 1, g.strip.right, top});
            AppendBoxCells(rb, m.split, cells);
            f.innerRight = f.outerRight = g.strip.right;
            f.outerLineRight = false;
        }
        f.runs = MergeRuns(cells);

        DrawTopLine(bands, f.runs, f.outerRight, f.outerLeft, outerOffset, m.outH);
        DrawTopLine(bands, f.runs, f.innerRight, f.innerLeft, m.inH, m.inH);

        const int64_t bottom = int64_t{rb.box.bottom} + m.inH;
        const int64_t outerBottom = bottom + m.spaceUD + m.outH - 1;
        auto innerRightOf = [&](const BoxGeometry& b) {
            bands.Fill(int64_t{b.box.right} + 1, int64_t{b.box.right} + m.inV,
                       RightColumnTop(b) - m.inH, bottom);
        };
        auto innerLeftOf = [&](const BoxGeometry& b) {
            bands.Fill(int64_t{b.box.left} - m.inV, int64_t{b.box.left} - 1,
                       LeftColumnTop(b) - m.inH, bottom);
        };
        if (f.outerLineRight) {
            bands.Fill(f.outerRight - m.outV + 1, f.outerRight,
                       f.runs.front().top - outerOffset + 1, outerBottom);
        }
        if (scroll) {
            if (f.outerLineRight) innerRightOf(rb);
            if (f.outerLineLeft) innerLeftOf(rb);
        } else {
            innerRightOf(rb);
            innerLeftOf(rb);
            if (&lb != &rb) {
                innerRightOf(lb);
                innerLeftOf(lb);
            }
        }
        if (f.outerLineLeft) {
            bands.Fill(f.outerLeft, f.outerLeft + m.outV - 1, f.runs.back().top - outerOffset + 1,
                       outerBottom);
        }
        bands.Fill(f.innerLeft, f.innerRight - 1, int64_t{rb.box.bottom} + 1, bottom);
        bands.Fill(f.outerLeft, f.outerRight, int64_t{g.page.bottom} - m.outH + 1, g.page.bottom);

        if (boundaryRule) {
            bands.Fill(int64_t{rb.box.right} + 1, int64_t{rb.box.right} + m.split,
                       RightColumnTop(rb) - m.inH, bottom);
        }
    }

    if (g.rightBox.present) {
        DrawColumnRules(bands, g.rightBox, m, right);
        DrawTableRules(ctx, g.rightBox, m, right);
    }
    if (ctx.doublePage && g.leftBox.present) {
        DrawColumnRules(bands, g.leftBox, m, left);
        DrawTableRules(ctx, g.leftBox, m, left);
    }
}

}  // namespace moshu
