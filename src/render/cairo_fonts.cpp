#include "render/cairo_fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fonts/font_faces.h"

namespace moshu {

namespace {

// Embedded bitmaps are skipped so that every output draws the same outlines. (A synthetic
// bold is drawn by the canvas, not synthesised by cairo: cairo's emboldening is fixed at a
// twenty-fourth of the em, far heavier than a real bold.)
constexpr int kLoadFlags = FT_LOAD_NO_BITMAP;

struct DrawingFace {
    FT_Face ft = nullptr;
    std::vector<unsigned char> bytes;  // for a face that had to be opened from memory
    cairo_font_face_t* plain = nullptr;
    bool tried = false;
};

// Lives as long as the process: cairo may still hold the faces at exit.
struct Registry {
    std::mutex mutex;
    FT_Library library = nullptr;
    bool libraryTried = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<DrawingFace>> faces;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

// Opens the face again from its file; when the file cannot be read any more, from a copy of
// the bytes the font layer holds.
FT_Face OpenDrawingFace(FT_Library library, const FontFace& face, DrawingFace& entry) {
    FT_Face ft = nullptr;
    if (!face.filePath().empty() &&
        FT_New_Face(library, face.filePath().c_str(), face.faceIndex(), &ft) == 0) {
        return ft;
    }
    FT_Face source = face.ftFace();
    if (!source || !source->stream || !source->stream->base || source->stream->size == 0) {
        return nullptr;
    }
    entry.bytes.assign(source->stream->base, source->stream->base + source->stream->size);
    if (FT_New_Memory_Face(library, entry.bytes.data(), static_cast<FT_Long>(entry.bytes.size()),
                           face.faceIndex(), &ft) != 0) {
        entry.bytes.clear();
        return nullptr;
    }
    return ft;
}

cairo_font_face_t* MakeCairoFace(FT_Face ft) {
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(ft, kLoadFlags);
    if (cairo_font_face_status(cf) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cf);
        return nullptr;
    }
    return cf;
}

}  // namespace

CairoFace CairoFaceFor(const FontFace& face) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (!registry.libraryTried) {
        registry.libraryTried = true;
        if (FT_Init_FreeType(&registry.library) != 0) registry.library = nullptr;
    }
    if (!registry.library) return {};

    std::unique_ptr<DrawingFace>& slot =
        registry.faces[std::make_pair(face.filePath(), face.faceIndex())];
    if (!slot) slot = std::make_unique<DrawingFace>();
    DrawingFace& entry = *slot;
    if (!entry.tried) {
        entry.tried = true;
        entry.ft = OpenDrawingFace(registry.library, face, entry);
    }
    if (!entry.ft) return {};
    if (!entry.plain) entry.plain = MakeCairoFace(entry.ft);
    return {entry.plain, entry.ft->num_glyphs};
}

}  // namespace moshu
