// What every drawing step of a page needs: the canvas, the faces and pictures of the
// session, the scaled drawing copy of the page's style, the zoom and the display.
#pragma once

#include <cstdint>

#include "fonts/font_faces.h"
#include "pages/canvas.h"
#include "pages/picture_store.h"
#include "params/layout_params.h"

namespace moshu {

struct DrawContext {
    Canvas& canvas;
    FaceCache& faces;
    PictureStore& pictures;
    // The scaled copy (ScaledCopy at `zoom`) of the style the page is drawn with; a cover or
    // back-cover page is drawn with a page style whose text box carries the cover fonts.
    const TStyle& style;
    // The attached sets of the scaled copy (fonts, formats, circles, marks, side notes).
    const TAttachedPara& attached;
    double zoom = 1.0;        // s: base units to device pixels
    bool doublePage = false;  // double-page display
    bool printing = false;
    int32_t hasCover = 0;  // HasCover of the composition
    int32_t hasBack = 0;
    int32_t pageCount = 0;
};

// px(v) = trunc(v / 100 + 0.5) of a scaled length.
inline int32_t Px(int32_t scaled) {
    return RoundToPixels(scaled);
}

}  // namespace moshu
