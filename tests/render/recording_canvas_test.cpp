/*
 * Checks RecordingCanvas, which turns each drawing call into one text line, read back as a vector
 * through lines() or joined through Log(). The tests fix the exact wording of each kind of line.
 * They also fix which calls log nothing: zero area, a single point, zero width, and everything
 * while measuring. Finally they cover how out-of-range lengths and pens are clamped, and that
 * unreadable pictures or source rects outside a picture are dropped.
 */
#include "render/recording_canvas.h"

#include <gtest/gtest.h>

#include <climits>

#include "render_test_support.h"

namespace moshu {
namespace {

using test::MakePicture;

TEST(RecordingCanvas, LogsEachCallAsOneStableLine) {
    RecordingCanvas rc;
    PictureImage pic = MakePicture({{test::kRed, test::kGreen, test::kBlue, test::kWhite}});
    SystemFont noFace;
    noFace.emHeight = 30;
    noFace.emWidth = 15.5;
    noFace.syntheticBold = true;

    // Colours are 0x00BBGGRR and are logged as #RRGGBB, so 0x0000ff appears as #ff0000.
    rc.FillRect(30, 40, 10, 20, 0x0000ff);  // corners in either order
    rc.FillRect(5, 5, 5, 9, 0);             // no area: nothing
    rc.Polygon({{0, 0}, {10, 0}, {5, 8}}, Pen{2, 0x00ff00}, true);
    rc.Polyline({{1, 1}}, Pen{1, 0});  // a single point: nothing
    // A pen of width 0 is logged as pen=1.
    rc.Polyline({{1, 1}, {1, 9}}, Pen{0, 0});
    // The corners are normalised to 10 20 40 30, and 0xff0000 is logged as #0000ff.
    rc.RoundRect({40, 30, 10, 20}, 6, 6, Pen{1, 0xff0000}, true);
    rc.Ellipse({0, 0, 20, 20}, Pen{3, 0}, false);
    rc.Arc({0, 0, 20, 20}, {20, 10}, {0, 10}, Pen{1, 0});
    // The destination is position and size, not corners, so -4 is kept as a mirrored width. Only
    // the last component of the picture's path, test.png, is logged.
    rc.StretchPicture(pic, Rect{0, 0, 4, 1}, 13, 0, -4, 1, RasterOp::And);
    rc.StretchPicture(pic, Rect{0, 0, 4, 1}, 13, 0, 0, 1, RasterOp::Copy);  // no width
    // Reversed corners are normalised, giving "clip 0 0 20 20".
    rc.SetClip({20, 20, 0, 0});
    rc.ClearClip();
    rc.SetTextColor(0x0000ff);
    // A font without a face still logs as face=none, with em width by height and a bold flag taken
    // from syntheticBold.
    rc.SelectFont(noFace);
    rc.DrawChar(7, u"国", 5, 6);
    // Glyph 0 is still logged, and the UTF-16 pair becomes the single code point U+20000.
    rc.DrawChar(0, u"\U00020000", 5, 36);

    const std::vector<std::string> expected = {
        "fill 10 20 30 40 #ff0000",
        "polygon pen=2 #00ff00 fill 0,0 10,0 5,8",
        "polyline pen=1 #000000 1,1 1,9",
        "roundrect 10 20 40 30 corner=6x6 pen=1 #0000ff fill",
        "ellipse 0 0 20 20 pen=3 #000000",
        "arc 0 0 20 20 from=20,10 to=0,10 pen=1 #000000",
        "stretch pic=test.png 4x1 src=0 0 4 1 dst=13 0 -4 1 op=and",
        "clip 0 0 20 20",
        "clip none",
        "char U+56FD g=7 face=none em=15.5x30 bold x=5 y=6 color=#ff0000",
        "char U+20000 g=0 face=none em=15.5x30 bold x=5 y=36 color=#ff0000",
    };
    EXPECT_EQ(rc.lines(), expected);
}

TEST(RecordingCanvas, MeasuringModeRecordsNothing) {
    RecordingCanvas rc;
    PictureImage pic = MakePicture({{test::kBlack}});
    // Measuring suppresses every call, including clips and characters, until it is switched off.
    rc.SetMeasuring(true);
    rc.FillRect(0, 0, 5, 5, 0);
    rc.Polygon({{0, 0}, {5, 5}}, Pen{}, false);
    rc.Polyline({{0, 0}, {5, 5}}, Pen{});
    rc.RoundRect({0, 0, 5, 5}, 2, 2, Pen{}, false);
    rc.Ellipse({0, 0, 5, 5}, Pen{}, false);
    rc.Arc({0, 0, 5, 5}, {5, 2}, {0, 2}, Pen{});
    rc.StretchPicture(pic, Rect{0, 0, 1, 1}, 0, 0, 1, 1, RasterOp::Copy);
    rc.SetClip({0, 0, 5, 5});
    rc.ClearClip();
    rc.DrawChar(1, u"a", 0, 0);
    EXPECT_TRUE(rc.lines().empty());
    rc.SetMeasuring(false);
    rc.FillRect(0, 0, 5, 5, 0);
    // Log joins the lines, each ending in '\n'.
    EXPECT_EQ(rc.Log(), "fill 0 0 5 5 #000000\n");
}

// Hostile lengths reach an implementation only clamped, and pictures it cannot read never.
TEST(RecordingCanvas, ClampsAbsurdValuesAndDropsUnreadablePictures) {
    RecordingCanvas rc;
    PictureImage pic = MakePicture({{test::kBlack, test::kWhite}});
    PictureImage broken = pic;
    broken.height = 5;  // the buffer holds one row
    PictureImage empty;

    // Coordinates are clamped to ±1048576, so INT_MIN and INT_MAX are logged as -1048576 and
    // 1048576.
    rc.FillRect(INT_MIN, 0, INT_MAX, 3, 0);
    // Pen width INT_MAX is clamped to 16384.
    rc.Polyline({{INT_MIN, INT_MAX}, {0, 0}}, Pen{INT_MAX, 0});
    // Corner sizes clamp to 1048576 and 0, and the pen of -3 becomes 1.
    rc.RoundRect({0, 0, 9, 9}, INT_MAX, -5, Pen{-3, 0}, false);
    // This call and the next two are dropped: none of them appears in the expected log.
    rc.StretchPicture(broken, Rect{0, 0, 2, 1}, 0, 0, 2, 1, RasterOp::Copy);
    rc.StretchPicture(empty, Rect{0, 0, 2, 1}, 0, 0, 2, 1, RasterOp::Copy);
    rc.StretchPicture(pic, Rect{5, 0, 9, 1}, 0, 0, 2, 1, RasterOp::Copy);  // outside it
    // The source corners {2,1,0,0} are normalised to 0 0 2 1, and the destination x and width are
    // clamped as in a fill.
    rc.StretchPicture(pic, Rect{2, 1, 0, 0}, INT_MIN, 0, INT_MAX, 1, RasterOp::PatPaint);
    rc.SetClip({3, 3, 3, 8});  // an empty clip still clips everything

    const std::vector<std::string> expected = {
        "fill -1048576 0 1048576 3 #000000",
        "polyline pen=16384 #000000 -1048576,1048576 0,0",
        "roundrect 0 0 9 9 corner=1048576x0 pen=1 #000000",
        "stretch pic=test.png 2x1 src=0 0 2 1 dst=-1048576 0 1048576 1 op=patpaint",
        "clip 3 3 3 8",
    };
    EXPECT_EQ(rc.lines(), expected);
}

TEST(RecordingCanvas, NamesTheFaceOfACharacter) {
    FaceCache cache(test::TestFontsConf());
    // The log names the face's family and the italic flag, and computes the glyph index the same
    // way instead of hard-coding it.
    SystemFont font = test::FontOf(cache, u"Noto Serif CJK SC", 30, ITALICS);
    ASSERT_NE(font.face, nullptr) << "fonts-noto-cjk is needed";
    RecordingCanvas rc;
    rc.SelectFont(font);
    rc.DrawChar(font.face->GlyphIndex(U'国'), u"国", 10, 20);
    EXPECT_EQ(rc.lines().at(0),
              "char U+56FD g=" + std::to_string(font.face->GlyphIndex(U'国')) +
                  " face=Noto Serif CJK SC em=30x30 italic x=10 y=20 color=#000000");
}

}  // namespace
}  // namespace moshu
