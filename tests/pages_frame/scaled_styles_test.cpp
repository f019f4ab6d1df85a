// The drawing copies of the styles: made once per style and zoom, sharing one scaled copy of
// the attached sets, and made again once the parameters change.
#include <gtest/gtest.h>

#include "files/utf.h"
#include "pages/scaled_styles.h"
#include "shell/book_render.h"
#include "shell/document.h"
#include "test_support.h"

namespace moshu {
namespace {

LayoutParams TwoStyles() {
    LayoutParams params;
    ResetParams(params, BOOK_XIAN_ZHUANG);
    TStyle second = params.styles[0];
    second.NAME = u"second";
    second.OUT_LINE_WIDTH_H = 800;
    params.styles.push_back(second);
    params.attached->ATTATCH_TEXT_FONT_ARRAY.push_back(params.styles[0].textBox.TEXT_FONT);
    params.RelinkAttached();
    return params;
}

TEST(ScaledStylesTest, OneCopyPerStyleAndZoomSharingTheScaledAttachedSets) {
    LayoutParams params = TwoStyles();
    ScaledStyles cache;
    const TStyle& a = cache.Style(params.styles[0], params.attached, 0.5, false);
    const TStyle& b = cache.Style(params.styles[1], params.attached, 0.5, false);
    // Switching back and forth hands out the copies made first.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&cache.Style(params.styles[0], params.attached, 0.5, false), &a);
        EXPECT_EQ(&cache.Style(params.styles[1], params.attached, 0.5, false), &b);
    }
    EXPECT_EQ(cache.size(), 2u);
    // Each copy is the style's ScaledCopy; the attached sets are scaled once for both.
    const TStyle expected = ScaledCopy(params.styles[1], 0.5);
    EXPECT_EQ(b.OUT_LINE_WIDTH_H, 400);
    EXPECT_EQ(b.textBox.charHeight, expected.textBox.charHeight);
    EXPECT_EQ(b.pageWidth, expected.pageWidth);
    EXPECT_EQ(a.attached, b.attached);
    EXPECT_NE(a.attached, params.attached);
    ASSERT_EQ(a.attached->ATTATCH_TEXT_FONT_ARRAY.size(), 1u);
    EXPECT_EQ(a.attached->ATTATCH_TEXT_FONT_ARRAY[0].SIZE,
              expected.attached->ATTATCH_TEXT_FONT_ARRAY[0].SIZE);
    EXPECT_EQ(params.attached->ATTATCH_TEXT_FONT_ARRAY[0].SIZE, 3076);

    // Another zoom or display is another copy; the first stays.
    const TStyle& c = cache.Style(params.styles[0], params.attached, 1.0, false);
    EXPECT_NE(&c, &a);
    EXPECT_EQ(c.OUT_LINE_WIDTH_H, 500);
    EXPECT_NE(&cache.Style(params.styles[0], params.attached, 0.5, true), &a);
    EXPECT_EQ(&cache.Style(params.styles[0], params.attached, 0.5, false), &a);

    // A cover takes the first style's frame with its own boxes.
    TStyleBase& cover = CoverStyle(params, kCoverStyleName);
    const TStyle& drawnCover = cache.Cover(cover, &params.styles[0], params.attached, 0.5, false);
    EXPECT_EQ(drawnCover.NAME, kCoverStyleName);
    EXPECT_EQ(drawnCover.textBox.TEXT_FONT.SIZE, 3000);
    EXPECT_EQ(&cache.Cover(cover, &params.styles[0], params.attached, 0.5, false), &drawnCover);
}

TEST(ScaledStylesTest, ClearAndManyZoomsStartAfresh) {
    LayoutParams params = TwoStyles();
    ScaledStyles cache;
    EXPECT_EQ(cache.Style(params.styles[0], params.attached, 1.0, false).OUT_LINE_WIDTH_H, 500);
    params.styles[0].OUT_LINE_WIDTH_H = 700;
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.Style(params.styles[0], params.attached, 1.0, false).OUT_LINE_WIDTH_H, 700);

    // The copies of a few zooms are kept, not of every zoom ever drawn.
    for (int i = 1; i <= 20; ++i) {
        cache.Style(params.styles[0], params.attached, i * 0.1, false);
        cache.Style(params.styles[1], params.attached, i * 0.1, false);
        EXPECT_LE(cache.size(), 2 * ScaledStyles::kMaxZooms);
    }
}

// The renderer keeps its copies while the document stays as it is, and draws with the new
// parameters once the document is typeset again.
TEST(ScaledStylesTest, RendererFollowsTheParametersAfterTypesetting) {
    test::ScratchDir dir;
    const std::string text = dir.File("t.txt");
    test::WriteBytes(text, "甲乙\n【BS二】丙丁\n");
    Document document;
    std::u16string error;
    ASSERT_TRUE(document.Open(Utf8ToUtf16(text), {}, error));
    ASSERT_EQ(document.params.styles.size(), 2u);
    BookRenderer renderer(document);
    const int32_t last = renderer.ViewCount() - 1;
    const PixelSize before = renderer.ViewSize(last, 1.0);
    EXPECT_EQ(renderer.ViewSize(0, 1.0).width, before.width);

    // A wider frame for the second style: the same size until the document is typeset.
    document.params.styles[1].SPACE_LEFT_RIGHT += 1000;
    EXPECT_EQ(renderer.ViewSize(last, 1.0).width, before.width);
    ASSERT_TRUE(document.Typeset());
    EXPECT_EQ(renderer.ViewSize(last, 1.0).width, before.width + 10);
}

}  // namespace
}  // namespace moshu
