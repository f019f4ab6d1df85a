/*
 * Checks how DrawView draws a view onto a recording canvas or into a PNG, using a FrameFixture
 * that holds the book, the style and the pictures. The recording canvas keeps one text line per
 * drawing call, such as fill, stretch, polygon, char or clip. The tests find the first line that
 * starts with a prefix and compare those positions to check the drawing order. The PNG tests read
 * back colours at chosen pixels. Each test builds its own fixture, so no test depends on state
 * left by another.
 */
#include "pages/view_drawing.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "pages/fish_tail.h"

namespace moshu {
namespace {

using test::FrameFixture;

// The tests pass -99 as the left page in single display, and the label's parts are separated by
// '|'.
ViewRequest View(int32_t right, int32_t left, std::u16string label = u"") {
    ViewRequest v;
    v.rightPage = right;
    v.leftPage = left;
    v.leafLabel = std::move(label);
    return v;
}

// Gives the index of the first recorded line that begins with prefix; the checks below treat -1 as
// "no such line".
int FirstWith(const FrameFixture& f, const std::string& prefix) {
    return f.Find(prefix);
}

TEST(ViewDrawing, OrderOfADoubleView) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true);
    f.AddPicture("pics", "seal.png", 4, 4);
    Seal seal;
    seal.name = u"seal";
    seal.right = 1000;
    seal.bottom = 1000;
    f.book.pages[1].textBox.seals = {seal};
    DrawContext ctx = f.Context();
    // The last part of the label, 三 (U+4E09), is the character that numberAt looks for.
    DrawView(ctx, f.book, View(0, 1, u"書名|卷一|序|三"));

    const auto& lines = f.canvas.lines();
    ASSERT_FALSE(lines.empty());
    // The background comes first and spans the whole 1064 × 672 view, so everything after it draws
    // over it; a fill's right and bottom are exclusive.
    EXPECT_EQ(lines[0], "fill 0 0 1064 672 #ffffff");
    const int sealAt = FirstWith(f, "stretch pic=seal.png");
    const int fishAt = FirstWith(f, "polygon");
    const int numberAt = FirstWith(f, "char U+4E09");
    const int frameAt = FirstWith(f, "fill 0 0 1064 5 ");
    // The seal follows straight after the background, and then come the fish tail, the leaf number
    // and finally the outer frame band, so the frame lines lie over everything else.
    EXPECT_EQ(sealAt, 1);
    EXPECT_LT(sealAt, fishAt);
    EXPECT_LT(fishAt, numberAt);
    EXPECT_LT(numberAt, frameAt);
    EXPECT_EQ(FirstWith(f, "clip"), -1);  // nothing is clipped in double display
    // The seal of the left page is placed in the left box.
    EXPECT_EQ(lines[1], "stretch pic=seal.png 4x4 src=0 0 4 4 dst=11 11 10 10 op=and");
}

TEST(ViewDrawing, BorderPictureReplacesTheFrameLines) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 2, [](TStyle& s) {
        s.BORDER_PICTURE = true;
        s.border.fileName = u"frame";
        s.SHOW_STAMP = false;
    });
    f.AddPicture("borders", "frame.png", 10, 10);
    Seal seal;
    seal.name = u"frame";  // not drawn: seals are off
    seal.right = 1000;
    seal.bottom = 1000;
    f.book.pages[0].textBox.seals = {seal};
    DrawContext ctx = f.Context();
    DrawView(ctx, f.book, View(0, 1));
    const auto& lines = f.canvas.lines();
    ASSERT_GE(lines.size(), 3u);
    // With BORDER_PICTURE the frame picture is stretched over the whole page box 0…1063 × 0…671,
    // straight after the background and with op=copy.
    EXPECT_EQ(lines[1], "stretch pic=frame.png 10x10 src=0 0 10 10 dst=0 0 1063 671 op=copy");
    // The fish tail bar starts one pixel left of the strip (512 − 1) and ends at its right edge
    // 551, on rows 131 to 133, because the fill's right and bottom are exclusive.
    EXPECT_EQ(lines[2], "fill 511 131 552 134 #000000");  // the strip over the border
    EXPECT_EQ(FirstWith(f, "fill 0 0 1064 5 "), -1);
    // The border is stretched once over the whole view, not once more for the right box, which
    // starts at 553.
    EXPECT_EQ(FirstWith(f, "stretch pic=frame.png 10x10 src=0 0 10 10 dst=553"), -1);
}

// Outside double display the strip and frame of a half leaf stop one pixel beyond the page.
TEST(ViewDrawing, HalfLeafIsClippedAtThePage) {
    FrameFixture f(BOOK_XIAN_ZHUANG, false);
    DrawContext ctx = f.Context();
    DrawView(ctx, f.book, View(0, -99));
    // A single view is 532 × 672, and the clip reaches one pixel beyond it on every side.
    const int clipAt = FirstWith(f, "clip -1 -1 533 673");
    const int fishAt = FirstWith(f, "polygon");
    const int clearAt = FirstWith(f, "clip none");
    EXPECT_EQ(FirstWith(f, "fill 0 0 532 672 #ffffff"), 0);  // the background is not clipped
    EXPECT_GT(clipAt, 0);
    EXPECT_LT(clipAt, fishAt);
    EXPECT_LT(fishAt, clearAt);
    // "clip none" is the very last call, so the clip is lifted only after all the clipped drawing.
    EXPECT_EQ(clearAt, static_cast<int>(f.canvas.lines().size()) - 1);

    // In pixels: the half strip shows from one pixel left of the page on.
    FrameFixture p(BOOK_XIAN_ZHUANG, false);
    // The single right half has its strip at −21…19 relative to the page. Placed at x = 100, the
    // bar would start at 78, but the clip begins at 99, so x = 98 stays white.
    PngWriter png(700, 700);
    DrawContext pngCtx = p.Context(png.canvas());
    ViewRequest view = View(0, -99);
    view.placement.x = 100;
    DrawView(pngCtx, p.book, view);
    // The upper fish tail's bar spans rows 131 … 133 from x = 78 (strip left 79 − 1).
    EXPECT_EQ(png.PixelAt(98, 132), 0xffffffu);
    EXPECT_EQ(png.PixelAt(99, 132), 0u);
    EXPECT_EQ(png.PixelAt(110, 132), 0u);
}

TEST(ViewDrawing, AccordionAndScrollHaveNoStrip) {
    struct Case {
        int32_t type;
        bool doublePage;
    };
    // Neither book type draws a fish tail polygon, a label character or a clip, in double or in
    // single display.
    for (const Case& c :
         {Case{BOOK_JING_ZHE, true}, Case{BOOK_JING_ZHE, false}, Case{BOOK_JUAN_ZHOU, false}}) {
        SCOPED_TRACE(testing::Message() << c.type << (c.doublePage ? " double" : " single"));
        FrameFixture f(c.type, c.doublePage);
        DrawContext ctx = f.Context();
        DrawView(ctx, f.book, View(0, c.doublePage ? 1 : -99, u"書名|卷一|序|三"));
        EXPECT_FALSE(f.canvas.lines().empty());
        EXPECT_EQ(FirstWith(f, "polygon"), -1);
        EXPECT_EQ(FirstWith(f, "char"), -1);
        EXPECT_EQ(FirstWith(f, "clip"), -1);
    }
}

TEST(ViewDrawing, PagesOutsideTheBookDrawNothing) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true);
    DrawContext ctx = f.Context();
    // Both requests name pages outside the two-page book, one past the end and one negative, and
    // neither records any call.
    DrawView(ctx, f.book, View(5, 6));
    DrawView(ctx, f.book, View(-1, 0));
    EXPECT_TRUE(f.canvas.lines().empty());
    EXPECT_EQ(LeafLabelOfPage({u"a", u"b"}, 3, 1), u"b");
    // An index past the end of the label list gives an empty label rather than an error.
    EXPECT_EQ(LeafLabelOfPage({u"a", u"b"}, 5, 1), u"");
    EXPECT_EQ(LeafLabelOfPage({u"a"}, 0, 1), u"a");
}

// The default double view in pixels: outer and inner lines, the text rows, the one-pixel
// column rules and the strip.
TEST(ViewDrawing, DefaultDoubleViewInPixels) {
    FrameFixture f(BOOK_XIAN_ZHUANG, true);
    DrawContext sizeCtx = f.Context();
    const PixelSize size = ViewPixelSize(sizeCtx, 0);
    ASSERT_EQ(size.width, 1064);
    ASSERT_EQ(size.height, 672);
    PngWriter png(size.width, size.height);
    DrawContext ctx = f.Context(png.canvas());
    DrawView(ctx, f.book, View(0, 1));
    const uint32_t black = 0, white = 0xffffff;
    struct Pixel {
        int x, y;
        uint32_t colour;
    };
    const Pixel pixels[] = {
        {0, 300, black},    {4, 300, black},    {5, 300, white},    {10, 300, black},
        {11, 300, white},   {1052, 300, white}, {1053, 300, black}, {1058, 300, white},
        {1059, 300, black}, {1063, 300, black}, {700, 4, black},    {700, 5, white},
        {700, 10, black},   {700, 11, white},   {700, 660, white},  {700, 661, black},
        {700, 666, white},  {700, 667, black},  {700, 671, black},  {1003, 300, black},
        {1002, 300, white}, {1004, 300, white}, {603, 300, black},  {602, 300, white},
        {553, 300, white},  {552, 300, black},  {511, 300, black},  {510, 300, white},
        {461, 300, black},  {531, 132, black},  {531, 60, white},   {531, 518, black},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(png.PixelAt(p.x, p.y), p.colour);
    }
}

}  // namespace
}  // namespace moshu

namespace moshu {
namespace {

// Ground, border, fish-tail, seal and cover pictures are taken only from the folders of their
// kind: a name that leads out of them draws nothing and is reported.
TEST(ViewDrawing, PicturesOnlyFromTheFoldersOfTheirKind) {
    // The plain name is accepted; the two names that climb into a sibling "secret" folder must be
    // refused.
    for (const char16_t* name : {u"secret", u"../secret/secret", u"../secret/secret.png"}) {
        const bool plain = name == std::u16string(u"secret");
        SCOPED_TRACE(Utf16ToUtf8(name));
        auto style = [&](TStyle& s) {
            s.GROUND_IMAGE = true;
            s.ground.fileName = name;
            s.BORDER_PICTURE = true;
            s.border.fileName = name;
            s.banXin.UP_FISH_TYPE = FISH_PICTURE;
            s.banXin.upFish.fileName = name;
        };
        FrameFixture f(BOOK_XIAN_ZHUANG, true, 1.0, 3, style);
        // Each kind's folder and the outside "secret" folder get a secret.png, so a name that
        // escaped would find a file to draw.
        for (const char* folder : {"grounds", "borders", "fishes", "pics", "covers", "secret"})
            f.AddPicture(folder, "secret.png", 4, 4);
        Seal seal;
        seal.name = name;
        seal.right = 1000;
        seal.bottom = 1000;
        f.book.pages[1].textBox.seals = {seal};
        // With hasCover set, page 0 is the cover, and its pagePicture is the cover picture.
        f.book.pages[0].pagePicture.name = name;
        f.hasCover = 1;
        DrawContext ctx = f.Context();
        // Refusals are reported on stderr, so stderr is captured around both draws.
        testing::internal::CaptureStderr();
        DrawView(ctx, f.book, View(0, -1));  // the cover
        DrawView(ctx, f.book, View(1, 2));
        const std::string err = testing::internal::GetCapturedStderr();
        int drawn = 0;
        for (const std::string& line : f.canvas.lines())
            drawn += line.rfind("stretch pic=secret.png", 0) == 0;
        if (plain) {
            EXPECT_EQ(drawn, 5);  // cover, ground, border, fish tail, seal
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(drawn, 0);
            // Although five pictures name it, the refused name is reported in exactly one line.
            EXPECT_EQ(err, "moshu: picture name '" + Utf16ToUtf8(name) +
                               "' refused: a picture is named by its file name alone\n");
        }
    }
}

}  // namespace
}  // namespace moshu
