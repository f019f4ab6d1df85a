// Drawing the pages of a book typeset from arbitrary text: the text (and, before a line
// "----", a parameter file) is opened as a document, typeset in one of the five punctuation
// modes, and its first, second and last views are drawn at a small zoom: on a cairo image
// when the view is of a sensible size, else on a recording canvas, or written out as a PDF
// and as SVG files. Pictures named in the text are looked up beside it: one wide, one tall,
// one corrupt, and "f" holding bytes of the input.
//
// Input: two flag bytes a and b, then the body. When b has bit 2, the body starts with a
// picture: one byte choosing its extension, two bytes (little-endian) giving its length, and
// that many bytes, saved as "f.<extension>".
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "files/utf.h"
#include "fuzz_support.h"
#include "render/output_documents.h"
#include "render/recording_canvas.h"
#include "shell/book_render.h"
#include "shell/document.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Views up to this many pixels are drawn by cairo.
constexpr int64_t kMaxDrawnPixels = 1 << 21;

// The extensions a picture may be found under.
constexpr std::array<const char*, 6> kPictureExtensions = {"bmp", "jpg", "gif",
                                                           "tif", "png", "wmf"};

// Takes the picture off the front of the body and saves it; the earlier input's is removed.
void SavePicture(const fs::path& folder, bool present, std::string_view& body) {
    std::error_code ec;
    for (const char* extension : kPictureExtensions)
        fs::remove(folder / (std::string("f.") + extension), ec);
    if (!present || body.size() < 3) return;
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(body[i]); };
    const char* extension = kPictureExtensions[byte(0) % kPictureExtensions.size()];
    const std::size_t length = std::min<std::size_t>(byte(1) | (byte(2) << 8), body.size() - 3);
    WriteFile(folder / (std::string("f.") + extension), body.substr(3, length));
    body.remove_prefix(3 + length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace moshu;
    if (size < 2) return 0;
    fuzz::QuietMessages();
    static const fuzz::PictureFolder pictures("moshu-render-fuzz");
    const fs::path& folder = pictures.path();
    static FaceCache faces;
    const uint8_t a = data[0];
    const uint8_t b = data[1];
    std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
    SavePicture(folder, (b & 4) != 0, body);

    std::error_code ec;
    fs::remove(folder / "t.pra", ec);
    constexpr std::string_view kSeparator = "\n----\n";
    if (const std::size_t cut = body.find(kSeparator); cut != std::string_view::npos) {
        WriteFile(folder / "t.pra", body.substr(0, cut));
        body.remove_prefix(cut + kSeparator.size());
    }
    WriteFile(folder / "t.txt", body);

    Document document;
    DocumentOptions options;
    if (a & 0x80) options.bookType = a % 3;
    options.doublePage = (b & 1) != 0;
    std::u16string error;
    if (!document.Open(Utf8ToUtf16((folder / "t.txt").string()), options, error)) return 0;
    if (!document.params.styles.empty()) {
        document.params.styles[0].punctuation.BIAODIAN_TYPE = (a / 3) % 5;
        document.Typeset();
    }

    BookRenderer renderer(document, faces);
    const int32_t views = renderer.ViewCount();
    const double zoom = (b & 2) ? 0.5 : 0.25;
    // Bits 3 and 4 choose the output: images, a PDF, SVG files, or a PDF and SVG files.
    const int output = (b >> 3) & 3;
    if (output != 0) {
        std::string failure;
        const ViewRange firstTwo{0, std::min(views - 1, 1)};
        if (output & 1) renderer.WritePdf((folder / "out.pdf").string(), firstTwo, failure);
        if (output & 2) {
            renderer.WriteSvgs((folder / "out-%d.svg").string(), zoom, firstTwo, failure);
            if (views > 2)
                renderer.WriteSvgs((folder / "out.svg").string(), zoom, {views - 1, views - 1},
                                   failure);
        }
        return 0;
    }
    // The first, the second and the last view, each once.
    const int32_t wanted[] = {0, 1, views - 1};
    for (int i = 0; i < 3; ++i) {
        const int32_t view = wanted[i];
        if (view < 0 || view >= views || (i == 2 && view <= 1)) continue;
        const PixelSize pixels = renderer.ViewSize(view, zoom);
        if (pixels.width > 0 && pixels.height > 0 &&
            int64_t{pixels.width} * pixels.height <= kMaxDrawnPixels) {
            PngWriter image(pixels.width, pixels.height);
            renderer.DrawViewOn(image.canvas(), view, zoom);
        } else {
            RecordingCanvas canvas;
            renderer.DrawViewOn(canvas, view, zoom);
        }
    }
    return 0;
}
