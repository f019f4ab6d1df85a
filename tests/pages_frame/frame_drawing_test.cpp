/*
 * Tests the page-level drawing steps: ground pictures, border pictures, seals, cover pages and
 * free texts. Each case builds a FrameFixture, writes any two-colour PNGs it needs into the
 * fixture's scratch data folders, gets a PageGeometry from ComputePageGeometry, and then calls one
 * drawing function. Most checks compare the recording canvas's lines exactly. Stretch lines give
 * the source as corner coordinates and the destination as x, y, width and height, so a negative
 * width or height draws the picture mirrored. Single display passes −99 as the second page, and
 * one test reads real pixels from a PngWriter canvas instead of recorded lines.
 */
#include "pages/frame_drawing.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "pages/view_drawing.h"

namespace moshu {
namespace {

using test::FrameFixture;

// The picture argument holds both the file name and its size, such as "paper.png 8x4", as in the
// recorded line.
std::string Stretch(const std::string& picture, const std::string& src, const std::string& dst,
                    const std::string& op = "copy") {
    return "stretch pic=" + picture + " src=" + src + " dst=" + dst + " op=" + op;
}

TEST(Background, ColourAndGroundTypes) {
    {
        FrameFixture f(BOOK_XIAN_ZHUANG, true);
        DrawContext ctx = f.Context();
        // Without a ground picture the background is a single white fill over the whole 1064 × 672
        // view.
        DrawBackground(ctx, ComputePageGeometry(ctx, f.book, 0, 1, {}), 0);
        EXPECT_EQ(f.canvas.lines(), std::vector<std::string>{"fill 0 0 1064 672 #ffffff"});
    }
    struct Case {
        const char* name;
        bool doublePage;
        int32_t page;
        int32_t groundType;
        std::vector<std::string> expected;
    };
    // The whole source of the 8 × 4 picture, written as corners.
    const std::string whole = "0 0 8 4";
    // Double view: D = (0, 0, 1063, 671), the strip's middle c = (510 + 553) / 2 = 531.
    const Case cases[] = {
        {"double normal",
         true,
         0,
         GROUND_NORMAL,
         {Stretch("paper.png 8x4", whole, "0 0 1063 671")}},
        {"double single",
         true,
         0,
         GROUND_SINGLE,
         {Stretch("paper.png 8x4", whole, "531 0 533 671"),
          Stretch("paper.png 8x4", whole, "0 0 531 671")}},
        {"double mirror",
         true,
         0,
         GROUND_MIRROR,
         {Stretch("paper.png 8x4", whole, "531 0 533 671"),
          Stretch("paper.png 8x4", whole, "530 0 -531 671")}},
        {"double double",
         true,
         0,
         GROUND_DOUBLE,
         {Stretch("paper.png 8x4", whole, "0 0 1063 671")}},
        // Single display: D = (0, 0, 531, 671); odd pages one pixel wider.
        {"even normal", false, 0, GROUND_NORMAL, {Stretch("paper.png 8x4", whole, "0 0 531 671")}},
        {"odd normal", false, 1, GROUND_NORMAL, {Stretch("paper.png 8x4", whole, "0 0 532 671")}},
        {"odd single", false, 1, GROUND_SINGLE, {Stretch("paper.png 8x4", whole, "0 0 532 671")}},
        {"even mirror", false, 0, GROUND_MIRROR, {Stretch("paper.png 8x4", whole, "0 0 531 671")}},
        {"odd mirror",
         false,
         1,
         GROUND_MIRROR,
         {Stretch("paper.png 8x4", whole, "531 0 -532 671")}},
        {"even double",
         false,
         0,
         GROUND_DOUBLE,
         {Stretch("paper.png 8x4", "3 0 7 4", "0 0 531 671")}},
        {"odd double",
         false,
         1,
         GROUND_DOUBLE,
         {Stretch("paper.png 8x4", "0 0 4 4", "0 0 532 671")}},
    };
    // GROUND_DOUBLE in single display takes a different source window for each page: one starting
    // at column 3 for the even page and the left four columns for the odd page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture f(BOOK_XIAN_ZHUANG, c.doublePage, 1.0, 2, [&](TStyle& s) {
            s.GROUND_IMAGE = true;
            s.ground.fileName = u"paper";
            s.GROUND_TYPE = c.groundType;
        });
        f.AddPicture("grounds", "paper.png", 8, 4);
        DrawContext ctx = f.Context();
        // −99 as the second page selects single display; the page index is passed again so the
        // drawing can tell even pages from odd ones.
        DrawBackground(ctx, ComputePageGeometry(ctx, f.book, c.page, c.doublePage ? 1 : -99, {}),
                       c.page);
        EXPECT_EQ(f.canvas.lines(), c.expected);
    }
    {
        // If the ground picture cannot be found, nothing is recorded at all, not even the white
        // fill of the plain background.
        SCOPED_TRACE("missing ground");
        FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 2, [](TStyle& s) {
            s.GROUND_IMAGE = true;
            s.ground.fileName = u"nowhere";
        });
        DrawContext ctx = f.Context();
        DrawBackground(ctx, ComputePageGeometry(ctx, f.book, 0, 1, {}), 0);
        EXPECT_TRUE(f.canvas.lines().empty());
    }
}

// In double display the left half of a mirrored ground is the mirror image of the right half.
TEST(Background, MirroredGroundInPixels) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 2, [](TStyle& s) {
        s.GROUND_IMAGE = true;
        s.ground.fileName = u"paper";
        s.GROUND_TYPE = GROUND_MIRROR;
    });
    // Colours are 0x00BBGGRR, so 0x0000ff is red and 0xff0000 is blue, the left and right halves
    // of the picture.
    const uint32_t red = 0x0000ff, blue = 0xff0000;
    f.AddPicture("grounds", "paper.png", 8, 4, red, blue);
    // A real pixel canvas is used here because mirroring can only be checked by reading back pixel
    // colours.
    PngWriter png(1064, 672);
    DrawContext ctx = f.Context(png.canvas());
    DrawBackground(ctx, ComputePageGeometry(ctx, f.book, 0, 1, {}), 0);
    // The pixels at 531 + dx and 530 − dx must match, so the left half is flipped about the seam
    // between columns 530 and 531.
    for (int dx : {20, 69, 120, 380, 469, 520}) {
        SCOPED_TRACE(dx);
        EXPECT_EQ(png.PixelAt(531 + dx, 300), png.PixelAt(530 - dx, 300));
    }
    // The picture's red left half lands just right of the seam and its blue half far right; the
    // mirrored left side reverses this, with red at 461 = 530 − 69 and blue at 61 = 530 − 469.
    EXPECT_EQ(png.PixelAt(600, 300), red);
    EXPECT_EQ(png.PixelAt(1000, 300), blue);
    EXPECT_EQ(png.PixelAt(461, 300), red);
    EXPECT_EQ(png.PixelAt(61, 300), blue);
}

TEST(BorderPicture, HalfLeafSourceArithmetic) {
    struct Case {
        const char* name;
        bool doublePage;
        int32_t page;
        int32_t drawType;
        std::string expected;
    };
    // Single display: page (0, 0, 531, 671), half strip h = px(2000) = 20, reach =
    // nearest(100 × 20 / (2 × 531)) = 2.
    const Case cases[] = {
        {"double", true, 0, 2, Stretch("frame.png 100x50", "0 0 100 50", "0 0 1063 671")},
        {"right half", false, 0, 2, Stretch("frame.png 100x50", "48 0 100 50", "-20 0 551 671")},
        {"left half", false, 1, 2, Stretch("frame.png 100x50", "0 0 52 50", "0 0 551 671")},
        {"combined like a seal", false, 1, 3,
         Stretch("frame.png 100x50", "0 0 52 50", "0 0 551 671", "and")},
    };
    // In the right half, page 0 is shifted left by h = 20 and widened by 20, and takes source
    // columns from 50 − 2 = 48; in the left half, page 1 takes source columns up to 50 + 2 = 52.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture f(BOOK_XIAN_ZHUANG, c.doublePage, 1.0, 2, [&](TStyle& s) {
            s.BORDER_PICTURE = true;
            s.border.kind = PICTURE_KIND_BORDER;
            s.border.fileName = u"frame";
            s.border.drawType = c.drawType;
        });
        f.AddPicture("borders", "frame.png", 100, 50);
        DrawContext ctx = f.Context();
        DrawBorderPicture(ctx, ComputePageGeometry(ctx, f.book, c.page, c.doublePage ? 1 : -99, {}),
                          c.page);
        EXPECT_EQ(f.canvas.lines(), std::vector<std::string>{c.expected});
    }
}

// Seal edges are offsets from the box's left and top; a seal reaching out is cut at the box.
TEST(Seals, ClampedToTheTextBox) {
    // Seal edges are in hundredths of a pixel. For example, the inside seal gives x = 553 + 10, y
    // = 11 + 10, width (2000 − 1000) / 100 = 10 and height 20.
    FrameFixture f(BOOK_XIAN_ZHUANG, true);
    f.AddPicture("pics", "seal.png", 6, 6);
    Seal outside;
    outside.name = u"seal";
    outside.left = -1000;
    outside.right = 3000;
    outside.top = 500;
    // The outside seal is clamped to the box: left −1000 becomes x 553, right 3000 gives a width
    // of 30, top 500 gives y 16, and the bottom is cut at 660, so the height is 660 − 16 = 644.
    outside.bottom = 100000;
    Seal inside = outside;
    inside.left = 1000;
    inside.right = 2000;
    inside.top = 1000;
    inside.bottom = 3000;
    Seal missing = inside;
    missing.name = u"absent";
    Seal inverted = inside;
    inverted.right = 500;
    // The seal named "absent" has no picture, and the inverted seal has right < left, so neither
    // records a line; only two of the four seals are drawn.
    f.book.pages[0].textBox.seals = {outside, inside, missing, inverted};
    DrawContext ctx = f.Context();
    const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
    DrawSeals(ctx, f.book.pages[0], g.rightBox);
    // The right box is (553, 11) … (1052, 660).
    const std::vector<std::string> expected = {
        Stretch("seal.png 6x6", "0 0 6 6", "553 16 30 644", "and"),
        Stretch("seal.png 6x6", "0 0 6 6", "563 21 10 20", "and"),
    };
    EXPECT_EQ(f.canvas.lines(), expected);
}

// The spaces around the x and y values stop x=100 from matching a line whose x is 1000.
bool HasCharAt(const FrameFixture& f, const std::string& codePoint, int x, int y) {
    const std::string where = " x=" + std::to_string(x) + " y=" + std::to_string(y) + " ";
    for (const std::string& line : f.canvas.lines()) {
        if (line.rfind("char " + codePoint + " ", 0) == 0 && line.find(where) != std::string::npos)
            return true;
    }
    return false;
}

TEST(CoverPage, PictureAndScaledTexts) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 3);
    f.hasCover = 1;
    f.AddPicture("covers", "front.png", 10, 20);
    TypesetPage& cover = f.book.pages[0];
    cover.pagePicture.name = u"front";
    TextItem title;
    title.text = u"書名";
    title.x = 100;
    title.y = 50;
    TextItem placed = title;
    placed.text = u"序";
    // A reference size scales the item into the drawn area: x 532 × 532 / 1064 = 266 and y 50 ×
    // 672 / 336 = 100. The title has no reference size, so it stays at (100, 50).
    placed.referenceWidth = 1064;
    placed.referenceHeight = 336;
    placed.x = 532;
    cover.textBox.items = {title, placed};
    DrawContext ctx = f.Context();
    ViewRequest view;
    view.rightPage = 0;
    view.leftPage = -1;
    // With leftPage −1 only the right page, the cover, is drawn.
    DrawView(ctx, f.book, view);
    // Double display: the left half (0 … 531) of the page; nothing but the cover is drawn.
    ASSERT_FALSE(f.canvas.lines().empty());
    EXPECT_EQ(f.canvas.lines()[0], Stretch("front.png 10x20", "0 0 10 20", "0 0 532 672"));
    EXPECT_TRUE(HasCharAt(f, "U+66F8", 100, 50));
    EXPECT_TRUE(HasCharAt(f, "U+540D", 100, 81));   // px(WORD_HEIGHT) = 31 lower
    EXPECT_TRUE(HasCharAt(f, "U+5E8F", 266, 100));  // 532 × 532 / 1064, 50 × 672 / 336
    // Four lines: the cover picture and the three characters, so the cover draws no frame or
    // background lines.
    EXPECT_EQ(f.canvas.lines().size(), 4u);
}

TEST(FreeTexts, InTheBoxOfTheirPage) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true);
    TextItem item;
    item.text = u"印";
    item.x = 7;
    item.y = 9;
    f.book.pages[1].textBox.items = {item};
    DrawContext ctx = f.Context();
    const PageGeometry g = ComputePageGeometry(ctx, f.book, 0, 1, {});
    // Item offsets are taken from the left box's top-left corner, (11, 11), so the character lands
    // at (18, 20).
    DrawFreeTexts(ctx, f.book.pages[1], g.leftBox);
    EXPECT_TRUE(HasCharAt(f, "U+5370", 11 + 7, 11 + 9));
}

}  // namespace
}  // namespace moshu
