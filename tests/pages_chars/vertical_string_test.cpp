#include "pages/vertical_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <set>

#include "chars_fixture.h"
#include "markup/char_classes.h"
#include "pages/box_drawing.h"

namespace moshu {
namespace {

using test::CharsFixture;
using test::Cps;
using test::Font;
using test::Glyph;
using test::Glyphs;
using test::LinesOf;

constexpr int32_t kCentre = 10000;  // column centre x100
constexpr int32_t kWidth = 5000;    // column width x100
constexpr int32_t kStart = 1000;    // start y x100

int32_t Draw(CharsFixture& f, std::u16string_view text) {
    return DrawVerticalString(f.ctx, kCentre, kWidth, kStart, text, f.textFont(), f.noteFont());
}

// A note of two right and one left character, then big text: the note lines share their
// start, the right line stands right of the left one, and the big text starts where the
// longer right line ends.
TEST(VerticalString, NoteLinesThenBigText) {
    CharsFixture ref;
    DrawVerticalString(ref.ctx, kCentre, kWidth, kStart + 4000, u"丁", ref.textFont(),
                       ref.noteFont());
    const Glyph alone = Glyphs(ref.canvas).at(0);

    CharsFixture f;
    const int32_t end = Draw(f, u"<ZW><R>甲乙<-R><L>丙<-L><-ZW>丁");
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+7532 U+4E59 U+4E19 U+4E01");
    EXPECT_EQ(g[1].y - g[0].y, 20);  // the note's own cell
    EXPECT_EQ(g[2].y, g[0].y);       // both lines start together
    EXPECT_EQ(g[0].x - g[2].x, 25);  // half a column apart
    EXPECT_EQ(g[0].em, "20x20");
    EXPECT_EQ(g[3].x, alone.x);  // big text below the right line's two cells
    EXPECT_EQ(g[3].y, alone.y);
    EXPECT_EQ(end, kStart + 2 * 2000 + 4000);
}

// Where a reading mark of the text font (SIZE 3000, WIDTH 0, so l = 3000) after the first
// character, drawn at (x, y), stands: 0.8 l right and 0.3 l down, then moved just enough that its
// ink lies right of the character's advance and not below its cell (the cell is 40 high).
std::pair<int, int> MarkPlace(CharsFixture& f, char32_t mark, int x, int y) {
    TFontPara font = f.textFont();
    font.NAME = u"宋体";
    font.fallbackFonts.clear();
    font.SIZE = font.WIDTH = 3000;
    const GlyphChoice choice = ChooseGlyphFont(f.ctx.faces, font, mark);
    const InkBox ink = GlyphInk(choice.font, choice.glyphIndex);
    const int charRight = x + MakeSystemFont(f.ctx.faces, f.textFont()).metrics.cw;
    const int cellBottom = kStart / 100 + 40;  // the first cell; the glyph is centred in it
    int mx = x + 24, my = y + 9;
    if (mx + ink.left < charRight) mx = charRight - static_cast<int>(std::floor(ink.left));
    if (my + ink.bottom > cellBottom) my = cellBottom - static_cast<int>(std::ceil(ink.bottom));
    return {mx, my};
}

// Reading marks take no room: 之。其 sets 其 right below 之, the 。 at the lower right of 之's
// cell, beside the character, in 宋体 at the mean of the font's sizes.
TEST(VerticalString, JudouMarkSitsAtTheLowerRightOfThePreviousCell) {
    for (int32_t mode : {BIAODIAN_JUDOU, BIAODIAN_JUDIAN}) {
        SCOPED_TRACE(mode);
        CharsFixture f;
        f.style.punctuation.BIAODIAN_TYPE = mode;
        const int32_t end = Draw(f, u"之。其");
        const std::vector<Glyph> g = Glyphs(f.canvas);
        ASSERT_EQ(Cps(g), "U+4E4B U+3002 U+5176");
        EXPECT_EQ(g[2].y - g[0].y, 40);
        EXPECT_EQ(g[2].x, g[0].x);
        const auto [x, y] = MarkPlace(f, U'。', g[0].x, g[0].y);
        EXPECT_EQ(g[1].x, x);
        EXPECT_EQ(g[1].y, y);
        EXPECT_GT(g[1].x, g[0].x + 24);  // the pinned face draws 。 low at the left of its em
        EXPECT_EQ(g[1].em, "30x30");
        EXPECT_EQ(g[1].face, g[0].face);  // 宋体, as the text font here
        EXPECT_EQ(end, kStart + 2 * 4000);
    }
}

// The reading mark takes BIAO_DIAN_COLOR unless the text colour is asked for; the user's
// shift, in proportion to the font, comes on top of its place.
TEST(VerticalString, JudouMarkColourAndShift) {
    CharsFixture f;
    f.style.punctuation.BIAODIAN_TYPE = BIAODIAN_JUDOU;
    f.style.punctuation.USE_TEXT_COLOR = false;
    f.style.punctuation.BIAO_DIAN_COLOR = 0x0000ff;
    f.style.punctuation.X_MOVE = 300;
    f.style.punctuation.xMoveRatio = 0.1;
    Draw(f, u"之、");
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+4E4B U+3001");
    EXPECT_EQ(g[1].color, "#ff0000");
    EXPECT_EQ(g[1].x, MarkPlace(f, U'、', g[0].x, g[0].y).first + 3);  // nearest(D × xr / 100)
}

// Smart punctuation: a full stop before a closing bracket takes half a cell, before a title
// mark (which takes none) a whole one; commas take half a cell.
TEST(VerticalString, ZhinengAdvances) {
    struct Case {
        const char16_t* text;
        int32_t length;
    };
    const Case cases[] = {
        {u"。﹂", 2000 + 2000},    // 。」
        {u"。︽之", 4000 + 4000},  // 。《之: 《 draws nothing
        {u"︒﹂", 2000 + 2000},   {u"。之", 4000 + 4000}, {u"︐之", 2000 + 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        CharsFixture f;
        f.style.punctuation.BIAODIAN_TYPE = BIAODIAN_ZHINENG;
        EXPECT_EQ(Draw(f, c.text), kStart + c.length) << Utf16ToUtf8(c.text);
        for (const Glyph& g : Glyphs(f.canvas))
            EXPECT_NE(g.cp, "U+FE3D");
    }
}

// Smart punctuation: a mark of half a cell keeps its ink inside that half, whatever corner of
// its em the face draws it in, so it never runs into the character after or before it.
TEST(VerticalString, ZhinengHalfCellMarksKeepTheirInk) {
    for (const char16_t mark :
         {u'\uFE41', u'\uFE42', u'\uFE43', u'\uFE44', u'\uFE35', u'\uFE36', u'\uFE10', u'\uFE11'}) {
        SCOPED_TRACE(static_cast<int>(mark));
        CharsFixture f;
        f.style.punctuation.BIAODIAN_TYPE = BIAODIAN_ZHINENG;
        const std::u16string text = std::u16string(1, mark) + u"甲";
        EXPECT_EQ(Draw(f, text), kStart + 2000 + 4000);
        const std::vector<Glyph> g = Glyphs(f.canvas);
        ASSERT_EQ(g.size(), 2u);
        const GlyphChoice choice = ChooseGlyphFont(f.ctx.faces, f.textFont(), mark);
        ASSERT_FALSE(choice.missing);
        const InkBox ink = GlyphInk(choice.font, choice.glyphIndex);
        ASSERT_FALSE(ink.empty());
        // The half cell is rows 10 … 30; a pixel of rounding either way.
        EXPECT_GE(g[0].y + ink.top, kStart / 100 - 1);
        EXPECT_LE(g[0].y + ink.bottom, (kStart + 2000) / 100 + 1);
    }
}

// Smart punctuation: a closing bracket sits against the text it closes, an opening one
// against the text it opens: the ink gap on that side is well below the gap on the other
// side, and the bracket touches neither neighbour.
TEST(VerticalString, ZhinengBracketsSitAgainstTheirText) {
    struct Case {
        const char16_t* text;  // the bracket is the third character of four
        bool closes;
    } cases[] = {
        {u"甲︒﹂乙", true},  {u"甲乙﹂丙", true},  {u"甲乙﹄丙", true},  {u"甲乙︶丙", true},
        {u"甲乙︼丙", true},  {u"甲︒﹁乙", false}, {u"甲乙﹁丙", false}, {u"甲乙﹃丙", false},
        {u"甲乙︵丙", false}, {u"甲乙︻丙", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        CharsFixture f;
        f.style.punctuation.BIAODIAN_TYPE = BIAODIAN_ZHINENG;
        Draw(f, c.text);
        const std::vector<Glyph> g = Glyphs(f.canvas);
        ASSERT_EQ(g.size(), 4u);
        const auto inkRows = [&](size_t i) {
            const GlyphChoice choice = ChooseGlyphFont(f.ctx.faces, f.textFont(), c.text[i]);
            const InkBox ink = GlyphInk(choice.font, choice.glyphIndex);
            return std::make_pair(g[i].y + ink.top, g[i].y + ink.bottom);
        };
        const auto before = inkRows(1), mark = inkRows(2), after = inkRows(3);
        const double gapBefore = mark.first - before.second;
        const double gapAfter = after.first - mark.second;
        EXPECT_GE(gapBefore, 0);
        EXPECT_GE(gapAfter, 0);
        const double near = c.closes ? gapBefore : gapAfter;
        const double far = c.closes ? gapAfter : gapBefore;
        EXPECT_LT(near + 4, far) << near << " against " << far;
    }
}

// Ordinary punctuation: title marks are not drawn; each character between them gets the wavy
// side line, in the text font widened by a tenth, a tenth of its cell to the left.
TEST(VerticalString, PutongBookTitleSideLine) {
    CharsFixture f;
    f.style.punctuation.BIAODIAN_TYPE = BIAODIAN_PUTONG;
    Draw(f, u"︽甲乙︾丙〝丁〞");
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+7532 U+FE34 U+4E59 U+FE34 U+4E19 U+4E01 U+FE33");
    EXPECT_EQ(g[1].y, g[0].y);
    EXPECT_EQ(g[1].x, g[0].x - 4);  // trunc(0.1 × 4400 / 100)
    EXPECT_EQ(g[1].em, "30x30");    // WIDTH 0 stays 0: a square em
    EXPECT_EQ(g[3].y - g[1].y, 40);
}

// What each glyph stands for in searchable output: a vertical form the mark written, the
// title and name marks that are not drawn go with the next character, and decorations (side
// lines, circle-dot marks, reading marks) stand for nothing.
TEST(VerticalString, GlyphsStandForTheTextAsWritten) {
    struct Case {
        const char16_t* text;
        int32_t mode;
        std::vector<std::string> expected;  // cp and text= of each glyph
    } cases[] = {
        {u"曰︓﹁知︐止︒﹂",
         BIAODIAN_PUTONG,
         {"U+66F0 -", "U+FE13 U+FF1A", "U+FE41 U+300C", "U+77E5 -", "U+FE10 U+FF0C", "U+6B62 -",
          "U+FE12 U+3002", "U+FE42 U+300D"}},
        {u"︽太甲︾曰",
         BIAODIAN_ZHINENG,
         {"U+592A U+300A,U+592A", "U+FE34 none", "U+7532 -", "U+FE34 none",
          "U+66F0 U+300B,U+66F0"}},
        {u"知、止。", BIAODIAN_JUDOU, {"U+77E5 -", "U+3001 none", "U+6B62 -", "U+3002 none"}},
        {u"<QD1>知止<-QD>",
         BIAODIAN_PUTONG,
         {"U+77E5 -", "U+25CB none", "U+6B62 -", "U+25CB none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        CharsFixture f;
        f.style.punctuation.BIAODIAN_TYPE = c.mode;
        TQuanDianPara set;
        set.QD_MARK = u"1";
        TQdChar& circle = set.chars.emplace_back();
        circle.QD_CHAR = u"○";
        circle.CHAR_FONT = Font("宋体", 1000, 1000);
        f.attached.QUAN_DIAN_ARRAY.push_back(set);
        Draw(f, c.text);
        std::vector<std::string> got;
        for (const std::string& line : LinesOf(f.canvas, "char")) {
            const std::string text = test::Field(line, "text");
            got.push_back(line.substr(5, line.find(' ', 5) - 5) + " " +
                          (text.empty() ? "-" : text));
        }
        EXPECT_EQ(got, c.expected);
    }
}

// <T=a,b,c> shares c among the gaps: a = b = 1 with c = 0 adds nothing; a + b − 1 ≤ 0 takes
// c × s whole. Checked through a column, which reads the tag.
TEST(VerticalString, LetterSpacingFromJustification) {
    struct Case {
        const char16_t* tag;
        double zoom;
        int step;
    };
    const Case cases[] = {
        {u"<T=1,1,0>", 1.0, 40},
        {u"<T=0,0,300>", 2.0, 40 + 6},
        {u"<T=2,1,400>", 1.0, 40 + 2},
        {u"<T=1,2>", 1.0, 40},  // not three numbers: no spacing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.tag));
        CharsFixture f(c.zoom);
        TypesetPage page;
        ColumnRun run;
        run.columns.push_back(ColumnEntry{std::u16string(c.tag) + u"甲乙", 0});
        page.textBox.runs.push_back(run);
        DrawTextBoxContent(f.ctx, TypesetBook{}, page, test::TenColumns());
        const std::vector<Glyph> g = Glyphs(f.canvas);
        ASSERT_EQ(Cps(g), "U+7532 U+4E59");
        EXPECT_EQ(g[1].y - g[0].y, c.step);
    }
}

// A circled run of four characters draws the circle and its first three characters, each at
// 0.8 × 0.75 × SIZE / 3 high and 0.9 × SIZE wide, a step of 0.64 × 0.75 × SIZE / 3 apart.
TEST(VerticalString, CircledRunOfFourDrawsThree) {
    CharsFixture f;
    TCirclePara circle;
    circle.MARK = u"1";
    f.attached.CIRCLE_ARRAY.push_back(circle);
    TCirclePara filled = circle;
    filled.MARK = u"2";
    filled.TYPE = CIRCLE_TYPE_FANBAI;
    filled.COLOR = 0x00ff00;
    f.attached.CIRCLE_ARRAY.push_back(filled);

    const int32_t end = Draw(f, u"<YQ1>甲乙丙丁<-YQ>戊");
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+7532 U+4E59 U+4E19 U+620A");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g[i].em, "27x6");
        EXPECT_EQ(g[i].color, "#000000");
    }
    EXPECT_EQ(g[1].y - g[0].y, 4);  // trunc(0.64 × 2250 / 3) = 480
    EXPECT_EQ(g[0].x, (kCentre - kWidth / 2 + (kWidth - 2700) / 2) / 100);
    // The circle: e = min(5000, 4000) − 200 = 3800, centred in the cell; two half arcs.
    const std::vector<std::string> arcs = LinesOf(f.canvas, "arc");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0], "arc 81 11 118 48 from=99,11 to=99,48 pen=1 #000000");
    EXPECT_EQ(end, kStart + 4000 + 4000);  // the run ends one WORD_HEIGHT lower

    CharsFixture r;
    r.attached = f.attached;
    Draw(r, u"<YQ2>甲<-YQ>");
    EXPECT_EQ(LinesOf(r.canvas, "ellipse").at(0), "ellipse 81 11 118 48 pen=1 #00ff00 fill");
    const std::vector<Glyph> one = Glyphs(r.canvas);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].em, "27x22");  // one character: 0.75 × SIZE
    EXPECT_EQ(one[0].color, "#ffffff");
}

// Framed runs: the outline follows the measured characters and is closed where the run
// starts or ends in the column; a reversed run fills its background and draws white.
TEST(VerticalString, FramedAndReversedRuns) {
    struct Case {
        const char16_t* text;
        int32_t type, shape;
        const char* kind;  // the first line of the frame
        size_t points;     // points of a polyline
    };
    const Case cases[] = {
        {u"<TS1>甲乙<-TS>", TECH_TYPE_KUANG, SHAPE_OCTAGON, "polyline", 9},
        {u"<TS1>甲乙<+TS>", TECH_TYPE_KUANG, SHAPE_OCTAGON, "polyline", 6},
        {u"<TS+1>甲乙<-TS>", TECH_TYPE_KUANG, SHAPE_SQUAE, "polyline", 4},
        {u"<TS+1>甲乙<+TS>", TECH_TYPE_KUANG, SHAPE_SQUAE, "polyline", 2},
        {u"<TS1>甲乙<-TS>", TECH_TYPE_KUANG, SHAPE_SQUAE, "polygon", 4},
        {u"<TS1>甲乙<-TS>", TECH_TYPE_FANBAI, SHAPE_OCTAGON, "roundrect", 0},
        {u"<TS1>甲乙<-TS>", TECH_TYPE_FANBAI, SHAPE_SQUAE, "fill", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text) + " " + c.kind);
        CharsFixture f;
        TTechPara tech;
        tech.MARK = u"1";
        tech.TYPE = c.type;
        tech.SHAPE = c.shape;
        tech.COLOR = 0xff0000;
        f.attached.TECH_ARRAY.push_back(tech);
        const int32_t end = Draw(f, c.text);
        EXPECT_EQ(end, kStart + 8000);

        const std::vector<std::string>& lines = f.canvas.lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0].rfind(c.kind, 0), 0u) << lines[0];
        if (c.points > 0) {
            const size_t commas =
                static_cast<size_t>(std::count(lines[0].begin(), lines[0].end(), ','));
            EXPECT_EQ(commas, c.points);
        }
        // The frame comes first, then the characters (white on a reversed background).
        const std::vector<Glyph> g = Glyphs(f.canvas);
        ASSERT_EQ(Cps(g), "U+7532 U+4E59");
        EXPECT_EQ(g[0].color, c.type == TECH_TYPE_FANBAI ? "#ffffff" : "#000000");
        EXPECT_EQ(lines.back().rfind("char", 0), 0u);
    }

    // An outline as wide as the character, from the run's top over its two cells.
    CharsFixture f;
    TTechPara tech;
    tech.MARK = u"1";
    tech.TYPE = TECH_TYPE_KUANG;
    tech.SHAPE = SHAPE_SQUAE;
    f.attached.TECH_ARRAY.push_back(tech);
    Draw(f, u"<TS1>甲乙<-TS>");
    const Glyph first = Glyphs(f.canvas).at(0);
    const int l = first.x, r = first.x + 30;  // nearest of the cell's 30 px, inclusive end
    EXPECT_EQ(LinesOf(f.canvas, "polygon").at(0),
              "polygon pen=1 #000000 " + std::to_string(l) + ",10 " + std::to_string(r) + ",10 " +
                  std::to_string(r) + ",89 " + std::to_string(l) + ",89");
}

// Circle-dot marks stand at the right of each character of the run (not beside its
// punctuation), each in its own font and colour; a mark "【TZ…】" is a picture character.
TEST(VerticalString, CircleDotMarks) {
    CharsFixture f;
    std::filesystem::create_directories(f.dir.File("gwords"));
    test::SavePng(f.dir.File("gwords/dot.png"), 4, 4);
    f.style.punctuation.BIAODIAN_TYPE = BIAODIAN_PUTONG;
    TQuanDianPara set;
    set.QD_MARK = u"1";
    TQdChar circle;
    circle.QD_CHAR = u"○";
    circle.CHAR_FONT = Font("宋体", 1000, 1000, 0x0000ff);
    circle.X_MOVE = 300;
    circle.Y_MOVE = -200;
    set.chars.push_back(circle);
    TQdChar picture;
    picture.QD_CHAR = u"【TZdot】";
    picture.CHAR_FONT = Font("宋体", 800, 800);
    picture.CHAR_FONT.USE_MAIN_FONT = false;
    set.chars.push_back(picture);
    f.attached.QUAN_DIAN_ARRAY.push_back(set);

    Draw(f, u"<QD1>甲，乙<-QD><QD2>丙<-QD>");
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+7532 U+25CB U+FF0C U+4E59 U+25CB U+4E19");
    // x = (X_MOVE + cell x + cell width − SIZE) / 100, y = ((a − SIZE) / 2 + Y_MOVE + y) / 100
    EXPECT_EQ(g[1].x, (300 + 7500 + 5000 - 1000) / 100);
    EXPECT_EQ(g[1].y, ((4000 - 1000) / 2 - 200 + kStart) / 100);
    EXPECT_EQ(g[1].color, "#ff0000");
    EXPECT_EQ(g[1].em, "10x10");
    EXPECT_EQ(g[4].y - g[1].y, 80);
    const std::vector<std::string> pics = LinesOf(f.canvas, "stretch");
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics[0], "stretch pic=dot.png 4x4 src=0 0 4 4 dst=" +
                           std::to_string((7500 + 5000 - 800) / 100) + " " +
                           std::to_string(((4000 - 800) / 2 + kStart) / 100) + " 8 8 op=and");
}

// A character the font lacks is drawn by the first fallback that has it, in that fallback's
// colour; the colour in force before comes back.
TEST(VerticalString, FallbackDrawsInItsColourThenRestores) {
    CharsFixture f;
    TFontPara text = Font("宋体", 3000, 4000, 0x000000);
    text.fallbackFonts.push_back(Font("楷体", 3000, 4000, 0x0000ff));      // red, lacks it
    text.fallbackFonts.push_back(Font("HanaMinB", 3000, 4000, 0xff0000));  // blue, has it
    f.canvas.SetTextColor(0x123456);
    DrawVerticalString(f.ctx, kCentre, kWidth, kStart, u"甲\U00020000乙", text, f.noteFont());
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(Cps(g), "U+7532 U+20000 U+4E59");
    EXPECT_EQ(g[0].color, "#000000");
    EXPECT_EQ(g[1].color, "#0000ff");
    EXPECT_EQ(g[1].face, "HanaMinB");
    EXPECT_EQ(g[2].color, "#000000");
    EXPECT_EQ(g[2].face, g[0].face);
    EXPECT_EQ(f.canvas.textColor(), 0x123456u);
}

// A character no face has is drawn with the font anyway and reported once.
TEST(VerticalString, MissingGlyphReportedOnce) {
    FaceCache faces(test::PinnedFontConfig());
    CharsFixture f(1.0, faces);
    testing::internal::CaptureStderr();
    Draw(f, u"\U0010FFFD甲\U0010FFFD");
    Draw(f, u"\U0010FFFD");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(faces.missingGlyphs(), std::set<char32_t>{0x10FFFD});
    size_t reports = 0;
    for (size_t at = err.find("10FFFD"); at != std::string::npos; at = err.find("10FFFD", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << err;
    const std::vector<Glyph> g = Glyphs(f.canvas);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[2].y - g[0].y, 80);  // it still takes its cell
}

// Tags the drawing does not know are never drawn; a "<" that opens no tag is a character;
// hostile fonts and long texts end.
TEST(VerticalString, HostileInput) {
    struct Case {
        const char16_t* text;
        int32_t mode;
        const char* glyphs;
    };
    const Case cases[] = {
        {u"甲，<QD1>乙<-QD>", BIAODIAN_NO, "U+7532 U+4E59"},
        {u"甲<-P><|><HZ3>乙<W=2>", BIAODIAN_PUTONG, "U+7532 U+4E59"},
        {u"甲<乙", BIAODIAN_NO, "U+7532 U+003C U+4E59"},
        {u"<TS9>甲<-TS><YQ9>乙<-YQ><ZT9>丙<-ZT><QD9>丁", BIAODIAN_NO,
         "U+7532 U+4E59 U+4E19 U+4E01"},
        {u"<ZW><R>甲", BIAODIAN_NO, "U+7532"},
        {u"<TS", BIAODIAN_NO, "U+003C U+0054 U+0053"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        CharsFixture f;
        f.style.punctuation.BIAODIAN_TYPE = c.mode;
        // The columns convert each segment for the mode before drawing it.
        Draw(f, ConvertForDrawing(c.text, c.mode));
        EXPECT_EQ(Cps(Glyphs(f.canvas)), c.glyphs);
    }

    // Absurd and empty fonts: nothing overflows, an em of nothing draws nothing.
    for (int32_t v : {0, -5000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(v);
        CharsFixture f;
        TFontPara bad = Font("宋体", v, v);
        bad.WIDTH = v;
        bad.DOWN = v;
        bad.MOVE = v;
        bad.ALIGN = 77;
        f.style.punctuation.BIAODIAN_TYPE = BIAODIAN_JUDOU;
        DrawVerticalString(f.ctx, INT32_MAX, INT32_MAX, INT32_MIN,
                           u"甲。<YQ1>乙<-YQ><TS1>丙<-TS><ZJ1-9>丁戊<-ZJ>", bad, bad);
    }

    // A long column is drawn in one pass.
    CharsFixture f;
    std::u16string big;
    for (int i = 0; i < 20000; ++i)
        big += u"甲<ZT1>乙<-ZT><QD2>丙<-QD>";
    Draw(f, big + u"<x");
    EXPECT_EQ(Glyphs(f.canvas).size(), 20000u * 3 + 2);
}

}  // namespace
}  // namespace moshu
