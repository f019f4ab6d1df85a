// Everything of a page that is not a character: the background, the border picture, the
// frame lines with the column and table rules, the seals, the cover page and the positioned
// texts. All of it is drawn in the frame's BORDER_COLOR except the pictures and the texts.
#pragma once

#include <vector>

#include "pages/draw_context.h"
#include "pages/page_geometry.h"
#include "typeset/typeset_book.h"

namespace moshu {

// The background colour, or the ground picture laid over the background rectangle by
// GROUND_TYPE (mirrored, halved or doubled for the halves of a leaf).
void DrawBackground(DrawContext& ctx, const PageGeometry& g, int32_t rightPage);

// The border picture over the page; in single-page display only this half leaf's part of it,
// reaching half the centre strip beyond the page.
void DrawBorderPicture(DrawContext& ctx, const PageGeometry& g, int32_t rightPage);

// The double frame of the view with the column rules of its boxes (interrupted at the recorded
// gaps) and the rules of the table blocks. `rightPage` and `leftPage` are the view's pages
// (a negative or missing page has no table blocks).
void DrawFrameLines(DrawContext& ctx, const TypesetBook& book, const PageGeometry& g,
                    int32_t rightPage, int32_t leftPage);

// The seals of a page's text box, ANDed into their rectangles clamped to the box.
void DrawSeals(DrawContext& ctx, const TypesetPage& page, const BoxGeometry& box);

// A cover or back-cover page: its picture over the page (the left half in double-page
// display) and its positioned texts scaled to that rectangle.
void DrawCoverPage(DrawContext& ctx, const TypesetPage& page, const PageGeometry& g);

// The positioned texts of an ordinary page in its text box, at scale 1.
void DrawFreeTexts(DrawContext& ctx, const TypesetPage& page, const BoxGeometry& box);

// Positioned text items in a rectangle, their fonts widened by `a` and heightened by `b`.
void DrawTextItems(DrawContext& ctx, const std::vector<TextItem>& items, const PixelBox& rect,
                   double a, double b);

}  // namespace moshu
