#include "render/cairo_canvas.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <string>

#include "render/output_documents.h"
#include "render_test_support.h"

namespace moshu {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::MakePicture;

std::string Hex(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", c);
    return buf;
}

struct PixelCheck {
    int32_t x, y;
    uint32_t color;
};

void ExpectPixels(const PngWriter& png, const std::vector<PixelCheck>& checks) {
    for (const PixelCheck& c : checks) {
        EXPECT_EQ(Hex(png.PixelAt(c.x, c.y)), Hex(c.color)) << "at " << c.x << "," << c.y;
    }
}

// Curves are antialiased: their pixels are checked within a few levels of each channel.
void ExpectNearPixels(const PngWriter& png, const std::vector<PixelCheck>& checks) {
    for (const PixelCheck& c : checks) {
        const uint32_t got = png.PixelAt(c.x, c.y);
        bool near = true;
        for (int shift = 0; shift < 24; shift += 8) {
            near =
                near && std::abs(int((got >> shift) & 0xff) - int((c.color >> shift) & 0xff)) <= 8;
        }
        EXPECT_TRUE(near) << Hex(got) << " is not " << Hex(c.color) << " at " << c.x << "," << c.y;
    }
}

bool ContextIsSound(PngWriter& png) {
    return cairo_status(png.canvas().context()) == 0;
}

// Rules and rectangles cover exactly their pixels: left and top included, right and bottom
// excluded, with no antialiased seam beside them.
TEST(CairoCanvas, RectanglesCoverExactlyTheirPixels) {
    PngWriter png(40, 40);
    Canvas& c = png.canvas();
    c.FillRect(10, 5, 11, 30, kBlack);  // a one-pixel vertical rule
    c.FillRect(30, 30, 20, 20, kRed);   // corners in the other order
    c.FillRect(2, 35, 12, 36, kBlue);   // a one-pixel horizontal rule
    ExpectPixels(png, {
                          {10, 5, kBlack},
                          {10, 29, kBlack},
                          {9, 15, kWhite},
                          {11, 15, kWhite},
                          {10, 4, kWhite},
                          {10, 30, kWhite},  // the rule's ends
                          {20, 20, kRed},
                          {29, 29, kRed},  // the inclusive corners
                          {30, 25, kWhite},
                          {25, 30, kWhite},  // excluded right, bottom
                          {19, 25, kWhite},
                          {25, 19, kWhite},  // outside left, top
                          {2, 35, kBlue},
                          {11, 35, kBlue},
                          {12, 35, kWhite},
                          {5, 34, kWhite},
                          {5, 36, kWhite},
                      });
}

// At a device scale a layout pixel covers scale × scale device pixels.
TEST(CairoCanvas, DrawsAtTheDeviceScale) {
    PngWriter png(20, 20, 2.0);
    png.canvas().FillRect(3, 4, 4, 5, kBlack);
    ExpectPixels(png, {{6, 8, kBlack},
                       {7, 9, kBlack},
                       {5, 8, kWhite},
                       {8, 8, kWhite},
                       {6, 7, kWhite},
                       {6, 10, kWhite}});
}

// Pens: a line of odd width is centred on its pixels, one of even width on the pixel edge
// before them, so both cover whole pixels; shapes outline the pixels of their rectangle.
TEST(CairoCanvas, PensCoverWholePixels) {
    PngWriter png(60, 60);
    Canvas& c = png.canvas();
    c.Polyline({{5, 10}, {25, 10}}, Pen{1, kBlack});
    c.Polyline({{5, 20}, {25, 20}}, Pen{2, kRed});
    c.Polyline({{5, 30}, {25, 30}}, Pen{3, kBlue});
    c.Polygon({{30, 5}, {50, 5}, {50, 25}, {30, 25}}, Pen{1, kBlack}, false);
    c.RoundRect({30, 30, 51, 51}, 0, 0, Pen{1, kGreen}, false);
    ExpectPixels(png, {
                          {15, 10, kBlack},
                          {15, 9, kWhite},
                          {15, 11, kWhite},
                          {15, 19, kRed},
                          {15, 20, kRed},
                          {15, 18, kWhite},
                          {15, 21, kWhite},
                          {15, 29, kBlue},
                          {15, 30, kBlue},
                          {15, 31, kBlue},
                          {15, 28, kWhite},
                          {15, 32, kWhite},
                          {30, 15, kBlack},
                          {50, 15, kBlack},
                          {40, 5, kBlack},
                          {40, 25, kBlack},
                          {30, 5, kBlack},
                          {50, 25, kBlack},
                          {40, 15, kWhite},
                          {29, 15, kWhite},
                          {51, 15, kWhite},
                          // a rectangle [30, 51) outlines pixels 30 and 50
                          {30, 40, kGreen},
                          {50, 40, kGreen},
                          {40, 30, kGreen},
                          {40, 50, kGreen},
                          {51, 40, kWhite},
                          {40, 51, kWhite},
                          {40, 40, kWhite},
                      });
}

TEST(CairoCanvas, EllipsesAndArcs) {
    PngWriter png(100, 50);
    Canvas& c = png.canvas();
    c.Ellipse({0, 0, 41, 41}, Pen{1, kRed}, true);
    // Counter-clockwise from the right-hand point to the left-hand one: the upper half only.
    c.Arc({50, 0, 91, 41}, {90, 20}, {50, 20}, Pen{1, kBlack});
    ExpectNearPixels(png, {
                              {20, 20, kRed},
                              {20, 0, kRed},
                              {20, 40, kRed},
                              {0, 20, kRed},
                              {40, 20, kRed},
                              {1, 1, kWhite},
                              {39, 39, kWhite},
                              {70, 0, kBlack},
                              {70, 40, kWhite},
                              {70, 20, kWhite},
                          });
    // The other half completes the circle (two half arcs).
    c.Arc({50, 0, 91, 41}, {50, 20}, {90, 20}, Pen{1, kBlack});
    c.Ellipse({0, 45, 30, 46}, Pen{1, kBlue}, false);  // one pixel high: a line
    ExpectNearPixels(png, {{70, 40, kBlack}, {70, 0, kBlack}, {15, 45, kBlue}, {15, 44, kWhite}});
    EXPECT_TRUE(ContextIsSound(png));
}

// Pictures: copied, mirrored (a negative width fills [x + width + 1, x + 1), as StretchBlt
// does), cropped, ANDed and pattern-painted.
TEST(CairoCanvas, StretchesPicturesWithTheirRasterOperations) {
    PictureImage rgbw = MakePicture({{kRed, kGreen, kBlue, kWhite}});
    PictureImage glyph = MakePicture({{kBlack, kWhite}});
    PngWriter png(40, 20);
    Canvas& c = png.canvas();
    const Rect whole{0, 0, 4, 1};
    c.StretchPicture(rgbw, whole, 0, 0, 4, 1, RasterOp::Copy);
    c.StretchPicture(rgbw, whole, 13, 0, -4, 1, RasterOp::Copy);            // mirrored
    c.StretchPicture(rgbw, Rect{1, 0, 3, 1}, 20, 0, 2, 1, RasterOp::Copy);  // cropped
    c.StretchPicture(rgbw, whole, 30, 0, 8, 2, RasterOp::Copy);             // enlarged, smoothly
    c.StretchPicture(rgbw, whole, 0, 5, 4, -2, RasterOp::Copy);  // upside down: rows 4, 5

    // AND over a red ground: white leaves the red, black covers it.
    c.FillRect(0, 10, 10, 12, kRed);
    c.StretchPicture(glyph, Rect{0, 0, 2, 1}, 0, 10, 2, 1, RasterOp::And);
    // PATPAINT: the destination ORed with the inverted picture. On black, the glyph's black
    // becomes white and its white leaves the black; on red, white source leaves red.
    c.FillRect(10, 10, 20, 12, kBlack);
    c.StretchPicture(glyph, Rect{0, 0, 2, 1}, 10, 10, 2, 1, RasterOp::PatPaint);
    c.StretchPicture(glyph, Rect{0, 0, 2, 1}, 4, 11, 2, 1, RasterOp::PatPaint);
    ExpectPixels(png, {
                          {0, 0, kRed},     {1, 0, kGreen},    {2, 0, kBlue},   {3, 0, kWhite},
                          {10, 0, kWhite},  {11, 0, kBlue},    {12, 0, kGreen}, {13, 0, kRed},
                          {9, 0, kWhite},   {14, 0, kWhite},   {20, 0, kGreen}, {21, 0, kBlue},
                          {22, 0, kWhite},  {30, 0, kRed},     {30, 1, kRed},   {37, 1, kWhite},
                          {38, 0, kWhite},  {0, 4, kRed},      {0, 5, kRed},    {0, 3, kWhite},
                          {0, 6, kWhite},   {0, 10, kBlack},   {1, 10, kRed},   {10, 10, kWhite},
                          {11, 10, kBlack}, {4, 11, 0xffffff}, {5, 11, kRed},
                      });
    EXPECT_TRUE(ContextIsSound(png));
}

TEST(CairoCanvas, ClipLimitsDrawingUntilCleared) {
    PngWriter png(30, 30);
    Canvas& c = png.canvas();
    c.SetClip({20, 20, 10, 10});
    c.FillRect(0, 0, 30, 30, kBlack);
    ExpectPixels(png, {{10, 10, kBlack}, {19, 19, kBlack}, {9, 15, kWhite}, {20, 15, kWhite}});
    c.SetClip({5, 5, 5, 5});  // empty: nothing at all
    c.FillRect(0, 0, 30, 30, kRed);
    ExpectPixels(png, {{15, 15, kBlack}, {0, 0, kWhite}});
    c.ClearClip();
    c.FillRect(0, 0, 2, 2, kBlue);
    ExpectPixels(png, {{0, 0, kBlue}, {15, 15, kBlack}});
}

// Absurd values draw what can be drawn and never break the context.
TEST(CairoCanvas, SurvivesHostileValues) {
    PngWriter png(20, 20);
    Canvas& c = png.canvas();
    PictureImage pic = MakePicture({{kBlack, kWhite}});
    c.FillRect(INT_MIN, INT_MIN, INT_MAX, 5, kRed);
    c.Ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Pen{INT_MAX, kBlue}, true);
    c.Arc({0, 0, 10, 10}, {5, 5}, {5, 5}, Pen{1, kBlack});  // rays from the centre
    c.RoundRect({0, 0, 10, 10}, INT_MAX, INT_MAX, Pen{1, kBlack}, true);
    c.StretchPicture(pic, Rect{0, 0, 2, 1}, INT_MAX, INT_MAX, INT_MIN, INT_MIN, RasterOp::And);
    c.StretchPicture(pic, Rect{-5, -5, 2000000000, 1}, 0, 0, 3, 3, RasterOp::Copy);
    SystemFont nothing;
    nothing.emHeight = 1e300;
    nothing.emWidth = -1;
    c.SelectFont(nothing);
    c.DrawChar(UINT32_MAX, u"x", INT_MAX, INT_MIN);
    EXPECT_TRUE(ContextIsSound(png));
    c.FillRect(0, 0, 1, 1, kGreen);
    ExpectPixels(png, {{0, 0, kGreen}});
}

// ---------------------------------------------------------------------------------------------
// Glyphs

struct InkBox {
    int count = 0;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

InkBox InkOf(const PngWriter& png, int w, int h) {
    InkBox ink;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (png.PixelAt(x, y) == kWhite) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class CairoGlyphs : public ::testing::Test {
  protected:
    FaceCache cache{test::TestFontsConf()};
};

// 国 darkens pixels inside its cell (x, y, cw × ch) and none outside.
TEST_F(CairoGlyphs, AGlyphInksOnlyItsCell) {
    SystemFont font = test::FontOf(cache, u"Noto Serif CJK SC", 40);
    ASSERT_NE(font.face, nullptr) << "fonts-noto-cjk is needed";
    PngWriter png(100, 100);
    png.canvas().SelectFont(font);
    png.canvas().SetTextColor(kBlack);
    png.canvas().DrawChar(font.face->GlyphIndex(U'国'), u"国", 30, 20);
    InkBox ink = InkOf(png, 100, 100);
    EXPECT_GT(ink.count, 150);
    EXPECT_GE(ink.left, 30);
    EXPECT_GE(ink.top, 20);
    EXPECT_LT(ink.right, 30 + font.metrics.cw);
    EXPECT_LT(ink.bottom, 20 + font.metrics.ch);
    // The glyph fills most of its em square, not a corner of it.
    EXPECT_GT(ink.right - ink.left, 30);
    EXPECT_GT(ink.bottom - ink.top, 30);
}

// A half-width em squeezes the glyph across; synthetic bold inks more, and making the bold
// face never turns the plain one bold (cairo shares faces by FT_Face).
TEST_F(CairoGlyphs, WidthBoldAndItalic) {
    SystemFont plain = test::FontOf(cache, u"HanaMinA", 40);
    SystemFont bold = test::FontOf(cache, u"HanaMinA", 40, BOLD);
    SystemFont italic = test::FontOf(cache, u"HanaMinA", 40, ITALICS);
    ASSERT_NE(plain.face, nullptr) << "fonts-hanazono is needed";
    ASSERT_TRUE(bold.syntheticBold);
    ASSERT_TRUE(italic.syntheticItalic);
    const uint32_t g = plain.face->GlyphIndex(U'国');
    CairoResources shared;
    auto inkWith = [&](const SystemFont& f) {
        PngWriter png(100, 100);
        cairo_t* cr = cairo_create(png.surface());
        {
            CairoCanvas canvas(cr, 1.0, &shared);
            canvas.SelectFont(f);
            canvas.DrawChar(g, u"国", 30, 20);
        }
        cairo_destroy(cr);
        return InkOf(png, 100, 100);
    };
    InkBox first = inkWith(plain);
    InkBox heavy = inkWith(bold);
    InkBox again = inkWith(plain);
    InkBox leaning = inkWith(italic);
    SystemFont narrow = plain;
    narrow.emWidth = 20;
    InkBox squeezed = inkWith(narrow);

    EXPECT_GT(heavy.count, first.count * 11 / 10);
    EXPECT_EQ(again.count, first.count);
    EXPECT_EQ(again.right, first.right);
    EXPECT_GT(leaning.right, first.right);
    EXPECT_LT(squeezed.right - squeezed.left, (first.right - first.left) * 6 / 10);
    EXPECT_EQ(squeezed.bottom, first.bottom);
}

// A face without a bold of its own, drawn bold beside a real bold face (a rare character of
// HanaMinB in a bold text of Noto Serif CJK), is no heavier than that face: the ink its
// emboldening adds, as a ratio of its regular ink, is at most what Noto Serif CJK Bold adds to
// its Regular, and the strokes are still bolder than the regular ones.
TEST_F(CairoGlyphs, SyntheticBoldIsNoHeavierThanARealBold) {
    const auto darkness = [](const SystemFont& f, char32_t c) {
        PngWriter png(140, 140);
        png.canvas().SelectFont(f);
        png.canvas().DrawChar(f.face->GlyphIndex(c), u"", 20, 20);
        int64_t sum = 0;
        for (int y = 0; y < 140; ++y) {
            for (int x = 0; x < 140; ++x) {
                const uint32_t p = png.PixelAt(x, y);
                sum +=
                    255 -
                    static_cast<int64_t>((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3;
            }
        }
        return static_cast<double>(sum);
    };
    for (int px : {16, 30, 60, 100}) {
        SCOPED_TRACE(px);
        const SystemFont regular = test::FontOf(cache, u"Noto Serif CJK SC", px);
        const SystemFont realBold = test::FontOf(cache, u"Noto Serif CJK SC", px, BOLD);
        const SystemFont rare = test::FontOf(cache, u"HanaMinB", px);
        const SystemFont rareBold = test::FontOf(cache, u"HanaMinB", px, BOLD);
        ASSERT_NE(regular.face, nullptr) << "fonts-noto-cjk is needed";
        ASSERT_NE(rare.face, nullptr) << "fonts-hanazono is needed";
        ASSERT_FALSE(realBold.syntheticBold);
        ASSERT_TRUE(rareBold.syntheticBold);
        double boldGain = 0;
        for (char32_t c : {U'國', U'書', U'之'})
            boldGain = std::max(boldGain, darkness(realBold, c) / darkness(regular, c));
        for (char32_t c : {U'\U00020B9F', U'\U0002A6A5', U'\U00021A34', U'\U00020000'}) {
            SCOPED_TRACE(static_cast<uint32_t>(c));
            ASSERT_NE(rare.face->GlyphIndex(c), 0u);
            const double gain = darkness(rareBold, c) / darkness(rare, c);
            EXPECT_LE(gain, boldGain);
            EXPECT_GT(gain, 1.05);
        }
    }
}

// A glyph far larger than its image is drawn as an outline, clipped to the image: it inks the
// image where its cell lies, and twelve such glyphs of 8000 pixels across the image (each
// 64 MB as a cached raster) leave the process's peak memory well under their 768 MB.
TEST_F(CairoGlyphs, HugeGlyphsAreFilledWithoutRasterCaches) {
    SystemFont font = test::FontOf(cache, u"Noto Serif CJK SC", 40);
    ASSERT_NE(font.face, nullptr) << "fonts-noto-cjk is needed";
    // Of the same glyph at 40 and at 400 pixels, the large one inks ten times the extent.
    auto inkAt = [&](double em) {
        SystemFont f = font;
        f.emHeight = f.emWidth = em;
        f.metrics.ascent = static_cast<int32_t>(em * 0.88);
        PngWriter png(500, 500);
        png.canvas().SelectFont(f);
        png.canvas().SetTextColor(kBlack);
        png.canvas().DrawChar(font.face->GlyphIndex(U'国'), u"国", 10, 10);
        return InkOf(png, 500, 500);
    };
    const InkBox small = inkAt(40), large = inkAt(400);
    EXPECT_NEAR(large.right - large.left, (small.right - small.left) * 10, 12);
    EXPECT_NEAR(large.bottom - large.top, (small.bottom - small.top) * 10, 12);

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    SystemFont huge = font;
    huge.emHeight = huge.emWidth = 8000;
    huge.metrics.ascent = 7040;
    PngWriter png(200, 200);
    png.canvas().SelectFont(huge);
    png.canvas().SetTextColor(kBlack);
    const std::u16string text = u"天地玄黃宇宙洪荒日月盈昃";
    for (const char16_t c : text)
        png.canvas().DrawChar(font.face->GlyphIndex(c), std::u16string(1, c), -3000, -3000);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 300 * 1024);  // kilobytes
}

// On a vector surface the characters of a run are drawn together, yet in their place in the
// drawing order: a rectangle drawn after a character covers it, a character drawn after the
// rectangle stands on it. (Checked on a recording surface replayed onto an image.)
TEST_F(CairoGlyphs, RunsOfCharactersKeepTheDrawingOrder) {
    SystemFont font = test::FontOf(cache, u"Noto Serif CJK SC", 40);
    ASSERT_NE(font.face, nullptr) << "fonts-noto-cjk is needed";
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    {
        CairoCanvas canvas(cr, 1.0);
        canvas.SelectFont(font);
        canvas.SetTextColor(kBlack);
        const uint32_t guo = font.face->GlyphIndex(U'国');
        canvas.DrawChar(guo, u"国", 10, 10);
        canvas.DrawChar(guo, u"国", 60, 10);
        canvas.FillRect(0, 0, 55, 100, kWhite);  // over the first
        canvas.DrawChar(guo, u"国", 10, 50);
    }
    cairo_destroy(cr);
    PngWriter png(120, 100);
    cairo_t* out = cairo_create(png.surface());
    cairo_set_source_surface(out, recording, 0, 0);
    cairo_paint(out);
    cairo_destroy(out);
    cairo_surface_destroy(recording);
    EXPECT_EQ(InkOf(png, 55, 50).count, 0);     // the first, covered
    EXPECT_GT(InkOf(png, 120, 50).count, 150);  // the second, beside the rectangle
    EXPECT_GT(InkOf(png, 55, 100).count, 150);  // the third, on the rectangle
}

// Each drawing session has a FaceCache of its own; a face of a later cache may lie where a
// freed face of an earlier one lay, and must still draw its own glyphs, never those a cache of
// the drawing library kept for the old face.
TEST(CairoFaceLifetime, FacesOfSuccessiveCachesNeverMix) {
    auto inkOf = [](const std::u16string& family) {
        FaceCache cache(test::TestFontsConf());
        SystemFont font = test::FontOf(cache, family, 60);
        EXPECT_NE(font.face, nullptr) << "fonts-hanazono is needed";
        if (!font.face) return 0;
        PngWriter png(100, 100);
        png.canvas().SelectFont(font);
        png.canvas().DrawChar(2000, u"", 10, 10);  // the same index in both faces
        return InkOf(png, 100, 100).count;
    };
    const int a = inkOf(u"HanaMinA"), b = inkOf(u"HanaMinB");
    ASSERT_NE(a, b);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(inkOf(u"HanaMinA"), a);
        ASSERT_EQ(inkOf(u"HanaMinB"), b);
    }
}

// A character of no face keeps its place and draws nothing; a glyph index the face does not
// have draws nothing either.
TEST_F(CairoGlyphs, NothingToDrawDrawsNothing) {
    SystemFont font = test::FontOf(cache, u"Noto Serif CJK SC", 40);
    ASSERT_NE(font.face, nullptr);
    SystemFont noFace = font;
    noFace.face = nullptr;
    PngWriter png(100, 100);
    Canvas& c = png.canvas();
    c.SelectFont(noFace);
    c.DrawChar(5, u"国", 30, 20);
    c.SelectFont(font);
    c.DrawChar(0x7fffffff, u"国", 30, 20);
    c.SetMeasuring(true);
    c.DrawChar(font.face->GlyphIndex(U'国'), u"国", 30, 20);
    EXPECT_EQ(InkOf(png, 100, 100).count, 0);
    c.SetMeasuring(false);
    c.DrawChar(font.face->GlyphIndex(U'国'), u"国", 30, 20);
    EXPECT_GT(InkOf(png, 100, 100).count, 0);  // the context still draws
    EXPECT_TRUE(ContextIsSound(png));
}

}  // namespace
}  // namespace moshu
