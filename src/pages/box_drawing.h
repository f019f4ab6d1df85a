// Drawing the content of a page's boxes: the pictures set into the text, the columns of the
// text box with their side notes and table blocks, and the head box above the frame.
#pragma once

#include "pages/draw_context.h"
#include "pages/page_geometry.h"
#include "typeset/typeset_book.h"

namespace moshu {

// The picture pieces of the page's text box (drawn before the frame lines); records the
// column-rule gaps the pictures make in `box`.
void DrawTextBoxPictures(DrawContext& ctx, const TypesetBook& book, const TypesetPage& page,
                         BoxGeometry& box);
// The columns of the page's text box, its side notes and its table blocks.
void DrawTextBoxContent(DrawContext& ctx, const TypesetBook& book, const TypesetPage& page,
                        const BoxGeometry& box);
// The head box of the page, above the frame of `box` (the page's text box).
void DrawHeadBox(DrawContext& ctx, const TypesetPage& page, const BoxGeometry& box);

}  // namespace moshu
