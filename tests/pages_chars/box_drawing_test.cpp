#include "pages/box_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chars_fixture.h"
#include "fonts/system_font.h"
#include "pages/vertical_string.h"

namespace moshu {
namespace {

using test::CharsFixture;
using test::Cps;
using test::Glyph;
using test::Glyphs;
using test::LinesOf;
using test::TenColumns;

TypesetPage PageWithColumns(std::initializer_list<const char16_t*> texts, int32_t first = 0) {
    TypesetPage page;
    ColumnRun run;
    run.firstColumn = first;
    for (const char16_t* t : texts)
        run.columns.push_back(ColumnEntry{t, 0});
    page.textBox.runs.push_back(run);
    return page;
}

// Each column is centred between its boundaries and starts at the top of the box, moved by
// its own marks: <TT> one cell higher, <P=n> n cells lower, <M=n> n length units × s lower.
// Headings and "<M=END>" draw nothing; every segment starts from the column's own top.
TEST(BoxDrawing, ColumnsAndTheirMarks) {
    CharsFixture f(2.0);
    const TypesetPage page = PageWithColumns({u"甲", u"<TT>甲", u"<P=2>甲", u"<M=1000>甲",
                                              u"<BT1-卷一>甲", u"<M=END>", u"<M=500>甲<M=0>乙"});
    DrawTextBoxContent(f.ctx, TypesetBook{}, page, TenColumns());
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+7532 U+7532 U+7532 U+7532 U+7532 U+7532 U+4E59");
    const int x0 = g[0].x;
    const int y0 = g[0].y;
    // Column 0 spans 551 … 599: the 30 px glyph is centred in its 49 px.
    EXPECT_EQ(x0, (55100 + (4900 - 3000) / 2) / 100);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(g[i].x, x0 - 50 * static_cast<int>(i));
    EXPECT_EQ(g[1].y, y0 - 40);
    EXPECT_EQ(g[2].y, y0 + 80);
    EXPECT_EQ(g[3].y, y0 + 20);  // 1000 × 2
    EXPECT_EQ(g[4].y, y0);
    EXPECT_EQ(g[5].x, x0 - 300);  // column 6, after the empty column 5
    EXPECT_EQ(g[5].y, y0 + 10);
    EXPECT_EQ(g[6].y, y0);
}

// A side note stands on the rule at the right of its column, in the font of its set, from
// its anchor down: centred on that rule whatever the width of its font, its ink clear of the
// characters of both columns; beside the first column it stays inside the frame.
TEST(BoxDrawing, SideNoteOnTheRule) {
    struct Case {
        int32_t wordWidth;  // of the side-note font, whose glyphs are 20 px
        int32_t column;
    } cases[] = {{2450, 1}, {2000, 1}, {1400, 1}, {3000, 1}, {2450, 3}, {1400, 0}, {2450, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "WORD_WIDTH " << c.wordWidth << " column " << c.column);
        CharsFixture f;
        TFontPara set = test::Font("宋体", 2000, 2000);
        set.WORD_WIDTH = c.wordWidth;
        set.MARK_STRING = u"1";
        f.attached.CE_PI_ARRAY.push_back(set);

        TypesetPage page = PageWithColumns({u"甲甲", u"乙乙", u"丙丙", u"丁丁"});
        ColumnRun side;
        side.firstColumn = c.column;
        side.xOffset = 5000 * c.column;
        side.top = 4000;
        side.columns.push_back(ColumnEntry{u"<CP1>之也", 0});
        page.textBox.sideRuns.push_back(side);
        DrawTextBoxContent(f.ctx, TypesetBook{}, page, TenColumns());

        const SystemFont font = MakeSystemFont(f.ctx.faces, set);
        const std::vector<Glyph> g = Glyphs(f.canvas);
        ASSERT_EQ(g.size(), 10u);
        const Glyph& note = g[8];
        ASSERT_EQ(note.cp, "U+4E4B");
        EXPECT_EQ(note.em, "20x20");
        EXPECT_EQ(note.y, (4000 + 5000 + (2000 - font.metrics.ch * 100) / 2) / 100);
        EXPECT_EQ(g[9].y - note.y, 20);
        const int noteLeft = note.x;
        const int noteRight = note.x + font.metrics.cw;
        if (c.column > 0) {
            // The rule at the right of column k is the pixel 600 − 50 k.
            const int rule = 600 - 50 * c.column;
            EXPECT_LE(std::abs((noteLeft + noteRight) / 2 - rule), 1);
            // Clear of the characters of the column before (to the right) and of its own.
            const Glyph& before = g[2 * (c.column - 1)];
            const Glyph& own = g[2 * c.column];
            EXPECT_LE(noteRight, before.x);
            EXPECT_GE(noteLeft, own.x + 30);
        } else {
            // Inside the frame, whose inner line is the pixel 600.
            EXPECT_LE(noteRight, 600);
            EXPECT_GE(noteRight, 598);
        }
    }

    // A set that does not exist keeps the box's text font.
    CharsFixture other;
    TypesetPage page;
    ColumnRun side;
    side.firstColumn = 1;
    side.xOffset = 5000;
    side.columns.push_back(ColumnEntry{u"<CP1>甲乙", 0});
    page.textBox.sideRuns.push_back(side);
    DrawTextBoxContent(other.ctx, TypesetBook{}, page, TenColumns());
    EXPECT_EQ(Glyphs(other.canvas).at(0).em, "30x30");
}

// A picture in the text fills its cells (stretched), with the bands its flags ask for, and
// interrupts the column rules inside it; a picture over which text may run (flags 1 and 8)
// leaves them.
TEST(BoxDrawing, PicturePieceWithGaps) {
    CharsFixture f;
    test::SavePng(f.dir.File("pic.png"), 8, 4);
    TypesetBook book;
    Picture pic;
    pic.name = u"pic";
    pic.flags = 0x10;
    pic.fitMode = PICTURE_STRETCHED;
    pic.drawHeight = 15000;
    book.pictures.push_back(pic);
    Picture over = pic;
    over.flags = PICTURE_FLAG_1 | PICTURE_FLAG_NO_OBSTACLE;
    book.pictures.push_back(over);

    TypesetPage page;
    PicturePiece piece;
    piece.picture = 0;
    piece.y = 10000;  // cells 2 … 4
    piece.height = 15000;
    piece.firstPageColumn = 2;
    piece.lastPageColumn = 3;
    piece.cropStart = 2;
    piece.cropWidth = 4;
    page.textBox.pictures.push_back(piece);
    piece.picture = 1;
    piece.firstPageColumn = 7;
    piece.lastPageColumn = 7;
    page.textBox.pictures.push_back(piece);
    piece.picture = 5;  // no such picture
    page.textBox.pictures.push_back(piece);

    BoxGeometry box = TenColumns();
    DrawTextBoxPictures(f.ctx, book, page, box);
    const std::vector<std::string> expected = {
        // right = boundary 2, left = boundary 4 − SPLIT − 1; top = 50 + 100, height 150
        "stretch pic=pic.png 8x4 src=2 0 6 4 dst=397 150 102 150 op=copy",
        "fill 397 150 500 151 #000000",  // flag 0x10: along the top edge
        "stretch pic=pic.png 8x4 src=2 0 6 4 dst=197 150 52 150 op=and",
    };
    EXPECT_EQ(f.canvas.lines(), expected);
    for (size_t j = 0; j < box.gaps.size(); ++j) {
        SCOPED_TRACE(j);
        if (j == 3 || j == 4) {
            ASSERT_EQ(box.gaps[j].size(), 1u);
            EXPECT_EQ(box.gaps[j][0].y0, 149);
            EXPECT_EQ(box.gaps[j][0].y1, 301);
        } else {
            EXPECT_TRUE(box.gaps[j].empty());
        }
    }
}

// A picture fitted to width keeps its proportions, centred in the height of its cells; the
// box's top space lies above the image as above the cells.
TEST(BoxDrawing, PictureFittedToWidthBelowTheTopSpace) {
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        CharsFixture f(zoom);
        f.style.textBox.TOP_SPACE = 1000;
        f.style.textBox.charHeight = static_cast<int32_t>(5000 * zoom);
        test::SavePng(f.dir.File("wide.png"), 8, 2);
        TypesetBook book;
        Picture pic;
        pic.name = u"wide";
        pic.fitMode = PICTURE_FIT_WIDTH;
        pic.y = 10000;  // cells 2 … 4, 150 high; the image is 25 high
        pic.height = 15000;
        pic.drawY = 16000;
        pic.drawHeight = 2500;
        book.pictures.push_back(pic);
        TypesetPage page;
        PicturePiece piece;
        piece.picture = 0;
        piece.y = pic.y;
        piece.height = pic.height;
        piece.firstPageColumn = 2;
        piece.lastPageColumn = 3;
        piece.cropWidth = 8;
        page.textBox.pictures.push_back(piece);
        BoxGeometry box = TenColumns();
        DrawTextBoxPictures(f.ctx, book, page, box);
        const std::vector<std::string> pics = LinesOf(f.canvas, "stretch");
        ASSERT_EQ(pics.size(), 1u);
        const int top = 50 + 10 + static_cast<int>(160 * zoom);  // TOP_SPACE is scaled
        const int height = static_cast<int>(25 * zoom);
        EXPECT_NE(pics[0].find("dst=397 " + std::to_string(top) + " 102 " + std::to_string(height) +
                               " op=copy"),
                  std::string::npos)
            << pics[0];
    }
}

// Picture characters take a cell like a character: combined by AND on plain text, by
// PATPAINT on a reversed background; a missing one is skipped but still takes its cell.
TEST(BoxDrawing, PictureCharacters) {
    CharsFixture f;
    std::filesystem::create_directories(f.dir.File("gwords"));
    test::SavePng(f.dir.File("gwords/0006-01.png"), 10, 10);
    TTechPara reversed;
    reversed.MARK = u"1";
    f.attached.TECH_ARRAY.push_back(reversed);
    const int32_t end =
        DrawVerticalString(f.ctx, 10000, 5000, 1000, u"<TZ0006-01><TZnone>甲<TS1><TZ0006-01><-TS>",
                           f.textFont(), f.noteFont());
    EXPECT_EQ(end, 1000 + 4 * 4000);
    const std::vector<std::string> pics = LinesOf(f.canvas, "stretch");
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_NE(pics[0].find("op=and"), std::string::npos);
    EXPECT_NE(pics[1].find("op=patpaint"), std::string::npos);
    // The cell of the font's own metrics: cw × ch of 国.
    const SystemFont font = MakeSystemFont(f.ctx.faces, f.textFont());
    const std::string size =
        " " + std::to_string(font.metrics.cw) + " " + std::to_string(font.metrics.ch) + " ";
    EXPECT_NE(pics[0].find(size), std::string::npos) << pics[0];
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].y, (1000 + 2 * 4000 + (4000 - font.metrics.ch * 100) / 2) / 100);
}

// The head box stands above the frame, its columns counted over the text box's width.
TEST(BoxDrawing, HeadBoxAboveTheFrame) {
    CharsFixture f;
    f.style.headBox.LINES = 10;
    f.style.headBox.BOX_HEIGHT = 6000;
    f.style.headBox.TOP_SPACE = 0;
    f.style.headBox.SPLIT_LINE_WIDTH = 100;
    f.style.headBox.TEXT_FONT = test::Font("宋体", 2000, 2000);
    f.style.headBox.ZHU_FONT = test::Font("宋体", 1000, 1000);
    f.style.IN_LINE_WIDTH_H = 100;
    f.style.SPACE_UP_DOWN = 500;
    f.style.OUT_LINE_WIDTH_H = 500;
    TypesetPage page;
    ColumnRun run;
    run.firstColumn = 1;
    run.columns.push_back(ColumnEntry{u"甲", 0});
    page.headBox.runs.push_back(run);
    DrawHeadBox(f.ctx, page, TenColumns());

    // Frame top = 50 − 1 − 5 − 5 = 39; the head box spans 38 − 60 … 38.
    const SystemFont font = MakeSystemFont(f.ctx.faces, f.style.headBox.TEXT_FONT);
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+7532");
    EXPECT_EQ(g[0].y, (-22 * 100 + (2000 - font.metrics.ch * 100) / 2) / 100);
    EXPECT_EQ(g[0].x, (501 * 100 + (4900 - 2000) / 2) / 100);  // column 1: 501 … 549
}

// A table block draws its bands one under the other with the block's pitch as the cell.
TEST(BoxDrawing, TableBlockBands) {
    CharsFixture f;
    TypesetPage page;
    TableBlock block;
    block.firstColumn = 2;
    block.lastColumn = 3;
    block.cellPitch = 2000;
    for (const char16_t* text : {u"甲乙", u"丙"}) {
        BoxContent band;
        band.height = 10000;
        ColumnRun run;
        run.columns.push_back(ColumnEntry{text, 0});
        band.runs.push_back(run);
        block.bands.push_back(band);
    }
    page.textBox.tables.push_back(block);
    DrawTextBoxContent(f.ctx, TypesetBook{}, page, TenColumns());
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+7532 U+4E59 U+4E19");
    EXPECT_EQ(g[1].y - g[0].y, 20);   // the block's pitch
    EXPECT_EQ(g[0].em, "15x15");      // SIZE 3000 reduced in proportion to the cell
    EXPECT_EQ(g[2].y - g[0].y, 101);  // band height 100 + the split line 1
    EXPECT_EQ(g[0].x, g[2].x);        // both bands in column 2
    EXPECT_EQ(g[0].x, (451 * 100 + (4900 - 1500) / 2) / 100);
}

}  // namespace
}  // namespace moshu
