// The glyphs drawn for a column paired with the column's characters and their sources.
#include "pages/source_hits.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

SystemFont Font(double em) {
    SystemFont font;
    font.emWidth = em;
    font.emHeight = em;
    return font;
}

TEST(SourceHitCanvas, GlyphsAndPictureCharactersTakeTheirColumnsSources) {
    // 甲 <TZ1> ︐ 丙 with the sources 10 11 | 20 (丙 has none): the drawing shows the mark in
    // another form and adds a decoration that stands for no text.
    ColumnEntry entry{u"<M=0>甲<TZ1>︐丙<-P>", 0, {{0, 2, 10}, {2, 1, 20}}};
    ColumnEntry other{u"丁", 0, {{0, 1, 30}}};
    SourceHitCanvas canvas;
    canvas.DrawChar(1, u"戊", 0, 0);  // outside any column: the centre strip
    canvas.BeginSourceColumn(&entry);
    canvas.SelectFont(Font(20));
    canvas.DrawChar(1, u"甲", 100, 0);
    PictureImage picture;
    picture.width = 2;
    picture.height = 2;
    picture.argb.assign(4, 0xff000000);
    canvas.StretchPicture(picture, Rect{0, 0, 2, 2}, 120, 20, -20, 20, RasterOp::And);
    canvas.DrawChar(1, u"、", u"", 100, 40);    // a reading mark: a decoration
    canvas.DrawChar(1, u"，", u"，", 100, 40);  // the mark as the drawing shows it
    canvas.DrawChar(1, u"丙", 100, 60);
    canvas.BeginSourceColumn(&other);
    canvas.SelectFont(Font(10));
    canvas.DrawChar(1, u"丁", 50, 0);
    canvas.BeginSourceColumn(nullptr);

    const std::vector<GlyphSource>& hits = canvas.hits();
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].source, 10);
    EXPECT_EQ(hits[0].cell.left, 100);
    EXPECT_EQ(hits[0].cell.right, 120);
    EXPECT_EQ(hits[1].source, 11);  // the picture character, mirrored into 100 … 120
    EXPECT_EQ(hits[1].cell.left, 100);
    EXPECT_EQ(hits[1].cell.right, 120);
    EXPECT_EQ(hits[2].source, 20);
    EXPECT_EQ(hits[3].source, 30);
    EXPECT_EQ(hits[3].cell.bottom, 10);
}

}  // namespace
}  // namespace moshu
