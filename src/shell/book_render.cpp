/*
 * Draws the views of a typeset document. Each view's pages come from the renderer's own copy of
 * the composition, and the style of its right page is scaled for the zoom and cached. A
 * DrawContext built from both is handed to DrawView or to the measuring functions. The export
 * methods resolve the view range and refuse an output that is a source of the document, then draw
 * view by view and check after drawing whether any face was found for the missing glyphs.
 * StyleForPage must run before each context is built: it refreshes the composition when the
 * document's revision moves on and selects the page style the context reads.
 */
#include "shell/book_render.h"

#include <cstdio>

#include "files/data_folders.h"
#include "files/paths.h"
#include "pages/draw_context.h"
#include "pages/view_drawing.h"
#include "render/output_documents.h"
#include "shell/contents_files.h"

namespace moshu {
namespace {

// PDF pages are drawn at four device pixels per layout pixel, so glyphs and rules are placed
// to a quarter of a layout pixel; a layout pixel is 0.75 pt.
constexpr double kPdfZoom = 4.0;
constexpr double kPointsPerLayoutPixel = 0.75;

}  // namespace

// ownFaces_ is built from fontConfig before faces_ binds to it. This holds because ownFaces_ is
// declared before faces_ in the class; swapping those members would bind faces_ to a null pointer.
BookRenderer::BookRenderer(const Document& document, const std::string& fontConfig)
    : document_(document),
      composition_(document.composition),
      nullCanvas_(std::make_unique<NullCanvas>()),
      ownFaces_(std::make_unique<FaceCache>(fontConfig)),
      faces_(*ownFaces_),
      pictures_(FoldersOf(document)) {}

// ownFaces_ stays null here and faces_ refers to the caller's cache, which must outlive this
// renderer.
BookRenderer::BookRenderer(const Document& document, FaceCache& faces)
    : document_(document),
      composition_(document.composition),
      nullCanvas_(std::make_unique<NullCanvas>()),
      faces_(faces),
      pictures_(FoldersOf(document)) {}

// A first call while the document's revision is still 0 matches the initial scaledRevision_, so it
// keeps the composition copied in the constructor. The style is chosen in this order: the cover
// style, then the current text style, then the first style of the parameters, then noStyle_.
const TStyle& BookRenderer::StyleForPage(int32_t page, double zoom) {
    if (document_.revision() != scaledRevision_) {
        // Typeset again since the last view: the page list and the styles are new.
        scaled_.Clear();
        composition_ = document_.composition;
        scaledRevision_ = document_.revision();
    }
    PageComposition& composition = composition_;
    // Selecting the page style changes composition_, which is why this method is not const and why
    // every drawing method calls it before reading the composition.
    composition.SelectPageStyle(page);
    const LayoutParams& params = document_.params;
    const bool doublePage = document_.doublePage();
    const TStyle* first = params.styles.empty() ? nullptr : &params.styles.front();
    // A cover is drawn with the frame of the first style and the cover's own text box, fonts
    // and page size.
    if (const TStyleBase* cover = composition.CurrentCoverStyle())
        return scaled_.Cover(*cover, first, params.attached, zoom, doublePage);
    if (const TStyle* text = composition.CurrentTextStyle())
        return scaled_.Style(*text, params.attached, zoom, doublePage);
    if (first) return scaled_.Style(*first, params.attached, zoom, doublePage);
    return scaled_.Style(noStyle_, params.attached, zoom, doublePage);
}

// The context draws on the null canvas, so it only measures. The eighth argument is false here, as
// in DrawViewOn; only DrawSheetOn passes true.
DrawContext BookRenderer::MeasuringContext(int32_t rightPage, double zoom) {
    const TStyle& style = StyleForPage(rightPage, zoom);
    const PageComposition& c = composition_;
    return DrawContext{*nullCanvas_,           faces_, pictures_,  style,     *style.attached, zoom,
                       document_.doublePage(), false,  c.HasCover, c.HasBack, c.PageCount()};
}

PixelSize BookRenderer::ViewSize(int32_t view, double zoom) {
    const ViewPages pages = composition_.PagesOfView(view);
    // Both pages of a double view are measured with the style of the right page.
    return ViewPixelSize(MeasuringContext(pages.RightPage, zoom), pages.RightPage);
}

PixelBox BookRenderer::ViewBoxOnStrip(int32_t view, double zoom, int32_t x, int32_t y) {
    ViewPlacement placement;
    placement.x = x;
    placement.y = y;
    placement.screenGaps = true;
    const ViewPages pages = composition_.PagesOfView(view);
    return ComputePageGeometry(MeasuringContext(pages.RightPage, zoom), document_.book,
                               pages.RightPage, pages.LeftPage, placement)
        .background;
}

// The leaf label is taken from the right page of the view, as is the style.
void BookRenderer::DrawViewOn(Canvas& canvas, int32_t view, double zoom) {
    const PageComposition& c = composition_;
    ViewPages pages = c.PagesOfView(view);
    const TStyle& style = StyleForPage(pages.RightPage, zoom);
    DrawContext ctx{
        canvas, faces_,     pictures_, style,        *style.attached, zoom, document_.doublePage(),
        false,  c.HasCover, c.HasBack, c.PageCount()};
    ViewRequest request;
    request.rightPage = pages.RightPage;
    request.leftPage = pages.LeftPage;
    request.leafLabel = LeafLabelOfPage(c.LeafLabels, pages.RightPage, c.HasCover);
    DrawView(ctx, document_.book, request);
}

// This differs from DrawViewOn only in the true flag and in the placement of the page's top-left
// and the printable area.
void BookRenderer::DrawSheetOn(Canvas& canvas, int32_t view, double zoom, int32_t left, int32_t top,
                               int32_t printableWidth, int32_t printableHeight) {
    const PageComposition& c = composition_;
    ViewPages pages = c.PagesOfView(view);
    const TStyle& style = StyleForPage(pages.RightPage, zoom);
    DrawContext ctx{
        canvas, faces_,     pictures_, style,        *style.attached, zoom, document_.doublePage(),
        true,   c.HasCover, c.HasBack, c.PageCount()};
    ViewRequest request;
    request.rightPage = pages.RightPage;
    request.leftPage = pages.LeftPage;
    request.leafLabel = LeafLabelOfPage(c.LeafLabels, pages.RightPage, c.HasCover);
    request.placement.x = left;
    request.placement.y = top;
    request.placement.printableWidth = printableWidth;
    request.placement.printableHeight = printableHeight;
    DrawView(ctx, document_.book, request);
}

bool BookRenderer::IsCoverView(int32_t view) const {
    const int32_t page = composition_.PagesOfView(view).RightPage;
    // The check guards the index into document_.book.pages, so a view whose right page lies
    // outside the composition is never a cover.
    if (!composition_.ContainsPage(page)) return false;
    return document_.book.pages[page].styleName == kCoverStyleName;
}

std::u16string BookRenderer::ViewLabel(int32_t view) const {
    const PageComposition& c = composition_;
    ViewPages pages = c.PagesOfView(view);
    if (c.HasCover && pages.RightPage == 0) return u"封面";
    if (c.HasBack && pages.RightPage == c.PageCount() - 1) return u"封底";
    auto number = [&](int32_t page) {
        // HasCover counts as 0 or 1, so with a cover, page 1 is labelled "1". The digits are
        // ASCII, so copying them char by char gives the right UTF-16 text. For example, a double
        // view with pages 3 and 4 and a cover gets "3-4".
        std::string n = std::to_string(page - c.HasCover + 1);
        return std::u16string(n.begin(), n.end());
    };
    std::u16string label = number(pages.RightPage);
    // A left page that is the back cover is left out of the label, so the label shows only the
    // right page's number.
    if (pages.LeftPage >= 0 && !(c.HasBack && pages.LeftPage == c.PageCount() - 1))
        label += u"-" + number(pages.LeftPage);
    return label;
}

bool BookRenderer::ResolveRange(ViewRange& range, std::string& error) const {
    const int32_t count = ViewCount();
    // A negative or too large last view is clamped to the final view. With 10 views, {0, -1}
    // becomes {0, 9}, while {12, 20} becomes {12, 9} and fails below. An empty book fails for any
    // range, since last becomes -1.
    if (range.last < 0 || range.last >= count) range.last = count - 1;
    if (count == 0 || range.first < 0 || range.first > range.last) {
        error = "no view in the range (the book has " + std::to_string(count) + " views)";
        return false;
    }
    return true;
}

bool BookRenderer::CheckOutput(const std::string& path, std::string& error) const {
    if (!document_.IsSourceFile(path)) return true;
    error = "Cannot write " + path + ": it is the file the text is read from";
    return false;
}

bool BookRenderer::CheckFaces(std::string& error) const {
    // The check fails only when some glyphs were missing and no face at all was found. Missing
    // glyphs alone pass as long as any face was found.
    if (faces_.missingGlyphs().empty() || faces_.foundAnyFace()) return true;
    error =
        "no font face was found for the characters of the text, so the pages would have none "
        "(is the data folder there, with fonts/moshu-fonts.conf? does fontconfig list any "
        "font?)";
    return false;
}

void BookRenderer::Report(int32_t view, const ViewRange& range) const {
    // The counts are relative to the range: for views 3 to 7, view 5 reports (3, 5).
    if (progress_) progress_(view - range.first + 1, range.last - range.first + 1);
}

std::string ViewFileName(const std::string& pattern, int32_t view) {
    // Only the first "%d" is replaced: ("a-%d-%d", 3) gives "a-3-%d".
    const size_t at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(view) + pattern.substr(at + 2);
}

bool BookRenderer::WritePngs(const std::string& pattern, double zoom, ViewRange range,
                             std::string& error) {
    if (!ResolveRange(range, error)) return false;
    // Without "%d", every view would get the same file name, so a range of more than one view is
    // refused. A single view may use a plain path.
    if (range.first != range.last && pattern.find("%d") == std::string::npos) {
        error = "several views need %d in the output name";
        return false;
    }
    for (int32_t view = range.first; view <= range.last; ++view) {
        const std::string name = ViewFileName(pattern, view);
        // The name differs per view, so each one is checked against the document's sources.
        if (!CheckOutput(name, error)) return false;
        PixelSize size = ViewSize(view, zoom);
        PngWriter png(size.width, size.height);
        if (!png.ok()) {
            error = png.error();
            return false;
        }
        DrawViewOn(png.canvas(), view, zoom);
        // Faces are checked after the view is drawn and before the image is written, so a failing
        // view leaves no PNG of its own.
        if (!CheckFaces(error) || !png.Write(name, &error)) return false;
        Report(view, range);
    }
    return true;
}

bool BookRenderer::WriteSvgs(const std::string& pattern, double zoom, ViewRange range,
                             std::string& error) {
    if (!ResolveRange(range, error)) return false;
    if (range.first != range.last && pattern.find("%d") == std::string::npos) {
        error = "several views need %d in the output name";
        return false;
    }
    for (int32_t view = range.first; view <= range.last; ++view) {
        const std::string name = ViewFileName(pattern, view);
        if (!CheckOutput(name, error)) return false;
        PixelSize size = ViewSize(view, zoom);
        SvgWriter svg(name, size.width, size.height);
        if (!svg.ok()) {
            error = svg.error();
            return false;
        }
        DrawViewOn(svg.canvas(), view, zoom);
        if (!CheckFaces(error) || !svg.Finish(&error)) return false;
        Report(view, range);
    }
    return true;
}

bool BookRenderer::WritePdf(const std::string& path, ViewRange range, std::string& error,
                            const ViewProgress& progress) {
    if (!ResolveRange(range, error) || !CheckOutput(path, error)) return false;
    PdfDocument pdf(path);
    if (!pdf.ok()) {
        error = pdf.error();
        return false;
    }
    pdf.SetTitle(document_.title());
    // 0.75 / 4 = 0.1875 pt per device pixel: a view 800 device pixels wide at zoom 4 (200 layout
    // pixels) becomes a page 150 pt wide.
    const double scale = kPointsPerLayoutPixel / kPdfZoom;
    for (int32_t view = range.first; view <= range.last; ++view) {
        PixelSize size = ViewSize(view, kPdfZoom);
        Canvas& canvas = pdf.BeginPage(size.width * scale, size.height * scale, scale);
        pdf.SetPageLabel(ViewLabel(view));
        DrawViewOn(canvas, view, kPdfZoom);
        pdf.EndPage();
        // Report runs before the cancel check, so the Progress callback also hears about the last
        // view drawn before a cancel.
        Report(view, range);
        // An unfinished document is abandoned: the target keeps what it held before.
        if (progress && !progress(view - range.first + 1, range.last - range.first + 1)) {
            error = kWritingCancelled;
            return false;
        }
    }
    // Here faces are checked once, after every view is drawn, not per view as for PNG and SVG.
    if (!CheckFaces(error)) return false;

    // The contents tree as the outline, each heading opening the view of its page.
    const PageComposition& c = composition_;
    struct Pending {
        const ContentsNode* node;
        // The outline id of the entry under which this node's entry goes; 0 for the top level.
        int32_t parent;
    };
    std::vector<Pending> stack;
    // Nodes are pushed in reverse so that popping them visits the tree depth-first in its own
    // order, which keeps the outline entries in document order.
    for (auto it = c.ContentsTree.rbegin(); it != c.ContentsTree.rend(); ++it)
        stack.push_back({&*it, 0});
    while (!stack.empty()) {
        Pending item = stack.back();
        stack.pop_back();
        // The outline points at a page of this PDF, counted from 1 at range.first.
        const int32_t view = PageToView(item.node->page, c.HasCover, c.DoublePage != 0);
        int32_t id = item.parent;
        // A node with neither a title nor children gets no entry. A node with children but no
        // title is titled with the book title so that its children have a parent entry.
        if (!item.node->title.empty() || !item.node->children.empty()) {
            std::u16string title = item.node->title.empty() ? document_.title() : item.node->title;
            id = pdf.AddOutline(item.parent, title, view - range.first + 1);
        }
        for (auto it = item.node->children.rbegin(); it != item.node->children.rend(); ++it)
            stack.push_back({&*it, id});
    }
    return pdf.Finish(&error);
}

}  // namespace moshu
