// The cairo font faces that draw the faces of the font layer.
//
// cairo keeps a face it was given in caches of its own for as long as it likes, beyond any one
// drawing, and knows an FT_Face by its address. A FaceCache's FT_Face dies with its cache, and
// a later face at the same address would be drawn with the old face's cached glyphs. The
// drawing therefore opens the same font file and face index once more, for the whole process,
// and lets cairo own that face: the glyph indices the font layer tested are the same.
#pragma once

typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

namespace moshu {

class FontFace;

struct CairoFace {
    cairo_font_face_t* face = nullptr;  // null when the face cannot be drawn
    long glyphCount = 0;                // glyph indices below this can be drawn
};

// The cairo face drawing `face`. Made once per font file and face index for the life of the
// process.
CairoFace CairoFaceFor(const FontFace& face);

}  // namespace moshu
