#include <cairo.h>
#include <gtest/gtest.h>

#include "chars_fixture.h"
#include "pages/vertical_string.h"
#include "render/cairo_canvas.h"

namespace moshu {
namespace {

// Through cairo: a reversed run fills its frame with its colour and shows its character in
// white inside it; outside the frame the page stays white.
TEST(ReversedRunPixels, WhiteCharacterOnItsBackground) {
    test::CharsFixture f;
    TTechPara tech;
    tech.MARK = u"1";
    tech.TYPE = TECH_TYPE_FANBAI;
    tech.SHAPE = SHAPE_SQUAE;
    tech.COLOR = 0x000000;
    f.attached.TECH_ARRAY.push_back(tech);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 120);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    {
        CairoCanvas canvas(cr, 1.0);
        DrawContext ctx{canvas, f.ctx.faces, f.pictures, f.style, f.attached, 1.0};
        DrawVerticalString(ctx, 10000, 5000, 1000, u"<TS1>國<-TS>", f.textFont(), f.noteFont());
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xffffff;
    };
    // The frame: the drawn cell of 國 (x 85 … 115), rows 10 … 49.
    EXPECT_EQ(pixel(86, 11), 0x000000u);
    EXPECT_EQ(pixel(114, 48), 0x000000u);
    EXPECT_EQ(pixel(80, 30), 0xffffffu);
    EXPECT_EQ(pixel(100, 60), 0xffffffu);
    int white = 0;
    for (int y = 12; y < 48; ++y)
        for (int x = 87; x < 114; ++x)
            white += pixel(x, y) == 0xffffffu;
    EXPECT_GT(white, 50);  // the character's strokes
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace moshu
