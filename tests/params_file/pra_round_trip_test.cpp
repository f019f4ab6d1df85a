// A richly populated set written and read back is the same set, and writes the same lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/utf.h"
#include "params/pra_file.h"
#include "pra_test_util.h"
#include "test_support.h"

namespace moshu {
namespace {

// Derives the remaining measures from size. For size 2000: WIDTH 1000, WORD_HEIGHT 2010,
// WORD_WIDTH 2020, and DOUBLE_LINE true because 2000 is even. MOVE is non-zero (-35) only with
// ALIGN_MOVE, the one alignment whose move number is written.
TFontPara Font(const std::u16string& name, int32_t size, int32_t type, int32_t align,
               uint32_t color) {
    TFontPara f;
    f.NAME = name;
    f.SIZE = size;
    f.WIDTH = size / 2;
    f.WORD_HEIGHT = size + 10;
    f.WORD_WIDTH = size + 20;
    f.TYPE = type;
    f.ALIGN = align;
    f.MOVE = align == ALIGN_MOVE ? -35 : 0;
    f.COLOR = color;
    f.DOUBLE_LINE = size % 2 == 0;
    f.DOWN = 7;
    return f;
}

// A font with a mark, fallback fonts and picture-character fonts; list entries keep only
// their ten pairs and their position, as a read gives them.
TFontPara RichFont(const std::u16string& name, const std::u16string& mark, int32_t size) {
    // Starts from Font with BOLD_ITALICS and ALIGN_MOVE, so MOVE is -35. USE_MAIN_FONT false
    // differs from the TRUE a default font writes.
    TFontPara f = Font(name, size, BOLD_ITALICS, ALIGN_MOVE, 0x123456);
    f.MARK_STRING = mark;
    f.fallbackFonts = {Font(u"花园明朝A", 2000, ITALICS, ALIGN_RIGHT, 0x0000ff),
                       Font(u"HanaMinB", 2100, NORMAL, ALIGN_CLOSE, 0x00ff00)};
    f.pictureCharFonts = {Font(u"", 1800, BOLD, ALIGN_LEFT, 0xff0000)};
    // Entries carry their position as index, matching what a read gives them, so the built set can
    // compare equal to the read one.
    for (size_t i = 0; i < f.fallbackFonts.size(); ++i)
        f.fallbackFonts[i].index = int32_t(i);
    f.pictureCharFonts[0].index = 0;
    f.USE_MAIN_FONT = false;
    return f;
}

void Decorate(TStyle& s, int variant) {
    s.NAME = variant == 0 ? u"正文" : u"附錄 二";
    s.OUT_LINE_WIDTH_H = 600 + variant;
    s.OUT_LINE_WIDTH_V = 450;
    s.IN_LINE_WIDTH_H = 120;
    s.IN_LINE_WIDTH_V = 90;
    s.SPACE_UP_DOWN = 333;
    s.SPACE_LEFT_RIGHT = 444;
    s.BORDER_COLOR = 0x102030;
    s.BACK_COLOR = 0xe0f0d0;
    s.GROUND_IMAGE = true;
    s.ground.fileName = u"宣紙.jpg";
    s.GROUND_TYPE = GROUND_DOUBLE;
    s.BORDER_PICTURE = true;
    s.border.fileName = u"花邊.png";
    s.border.drawType = 3;
    s.SHOW_STAMP = false;

    TBoxPara& t = s.textBox;
    t.BOX_WIDTH = 48000;
    t.BOX_HEIGHT = 60000;
    t.TOP_SPACE = 150;
    t.BOTTOM_SPACE = 250;
    t.LINES = 9 + variant;
    t.TEXT_PER_LINE = 20;
    t.ZHU_PER_LINE = 24;
    t.SPLIT_LINE_WIDTH = -1;  // kept by version 40
    t.DOUBLE_LINE_ZHU = false;
    t.AUTO_RICH_FONT = false;
    t.TEXT_FONT = RichFont(u"標楷體", u"", 2900);
    t.ZHU_FONT = Font(u"仿宋", 1500, ITALICS, ALIGN_LEFT, 0x0000aa);
    // Only the back-colour fields of the rich fonts are set here. The face name comes later from
    // SyncRichFonts in Derive, which copies the TEXT_FONT name, as the full-width test checks.
    t.RICH_TEXT_FONT.BACK_COLOR = 0x112233;
    t.RICH_TEXT_FONT.SYS_BKCOLOR = false;
    t.RICH_ZHU_FONT.BACK_COLOR_CURR_PAGE = 0x445566;
    t.RICH_ZHU_FONT.SYS_BKCOLOR_CURR_PAGE = true;

    // SPLIT_LINE_WIDTH is left alone because Derive forces the head box's value to 0, as a read
    // does.
    TBoxPara& h = s.headBox;
    h.BOX_WIDTH = 48000;
    h.BOX_HEIGHT = 5000;
    h.LINES = 12;
    h.TEXT_PER_LINE = 4;
    h.ZHU_PER_LINE = 5;
    h.TEXT_FONT = Font(u"黑体", 1200, NORMAL, ALIGN_MID, 0);
    h.DOUBLE_LINE_ZHU = true;

    TBanXinPara& b = s.banXin;
    b.MID_WIDTH = 4200;
    b.MID_UP_HEIGHT = 11000;
    b.MID_MID_HEIGHT = 30000;
    b.MID_LINE = 300;
    b.UP_FISH_TYPE = 2;
    b.DOWN_FISH_TYPE = 3;
    b.upFish.fileName = u"魚尾上.png";
    b.upFish.drawType = 2;
    b.downFish.fileName = u"魚尾下.png";
    b.downFish.drawType = 3;
    b.SHOW_MID_DOWN = false;
    b.MID_UP_TEXT_FONT = Font(u"宋体", 2500, BOLD, ALIGN_MID, 0);
    b.MID_MID_ZHU_FONT = RichFont(u"宋体", u"版心", 1400);
    b.MID_DOWN_TEXT_FONT = Font(u"宋体", 2000, NORMAL, ALIGN_RIGHT, 0x0000ff);
    b.PAGE_SHOW_TYPE = PAGE_SHOW_BY_ONE_PAGE;
    b.PAGE_POS_TYPE = PAGE_POS_TEXT_TAIL;

    TBiaoDianPara& p = s.punctuation;
    p.BIAODIAN_TYPE = BIAODIAN_ZHINENG;
    p.USE_TEXT_COLOR = false;
    p.BIAO_DIAN_COLOR = 0x0000ff;
    p.X_MOVE = -120;
    p.Y_MOVE = 45;
}

// What a read derives: picture kinds, the head box without split rules, the move ratios,
// the synchronised text-pane fonts, the normalised boxes and the page sizes.
void Derive(LayoutParams& set) {
    for (TStyle& s : set.styles) {
        s.ground.kind = PICTURE_KIND_GROUND;
        s.ground.drawType = 2;
        s.border.kind = PICTURE_KIND_BORDER;
        s.banXin.upFish.kind = PICTURE_KIND_FISH;
        s.banXin.downFish.kind = PICTURE_KIND_FISH;
        s.headBox.SPLIT_LINE_WIDTH = 0;
        // Every style takes the set's book type, here BOOK_JING_ZHE from DefaultSet; the read is
        // checked to do the same.
        s.BOOK_TYPE = set.BOOK_TYPE;
        // Ratios are taken in double so the division is not integral. For style 0, TEXT_FONT has
        // size 2900 and WIDTH 1450, so X_MOVE -120 gives about -0.083 and Y_MOVE 45 gives about
        // 0.0155.
        double w = s.textBox.TEXT_FONT.WIDTH, h = s.textBox.TEXT_FONT.SIZE;
        s.punctuation.xMoveRatio = s.punctuation.X_MOVE / w;
        s.punctuation.yMoveRatio = s.punctuation.Y_MOVE / h;
        SyncRichFonts(s.textBox);
        SyncRichFonts(s.headBox);
        RecomputeStyleSizes(s);
    }
    // Runs once after the loop, so it sees the recomputed sizes of every style.
    RecomputeMaxima(set);
}

LayoutParams MakeRichSet() {
    LayoutParams set = test::DefaultSet(BOOK_JING_ZHE);
    // Copies the default style so the set has two styles, which the test later requires after the
    // read.
    set.styles.push_back(set.styles[0]);
    Decorate(set.styles[0], 0);
    Decorate(set.styles[1], 1);
    // Runs after the styles vector has grown and before *set.attached is dereferenced below.
    set.RelinkAttached();

    // The cover and the back cover get non-default fonts so PARA_COVER is not written empty, as it
    // is for a default set.
    TStyleBase& cover = CoverStyle(set, kCoverStyleName);
    cover.textBox.TEXT_FONT = RichFont(u"隸書", u"封", 6200);
    TStyleBase& back = CoverStyle(set, kBackStyleName);
    back.textBox.ZHU_FONT = Font(u"宋体", 3100, ITALICS, ALIGN_CLOSE, 0x00ff00);

    TAttachedPara& a = *set.attached;
    a.ATTATCH_TEXT_FONT_ARRAY = {RichFont(u"楷体", u"1", 3000), RichFont(u"黑体", u"甲", 2800)};
    a.ATTATCH_ZHU_FONT_ARRAY = {RichFont(u"仿宋", u"2", 1500)};
    for (size_t i = 0; i < a.ATTATCH_TEXT_FONT_ARRAY.size(); ++i)
        a.ATTATCH_TEXT_FONT_ARRAY[i].index = int32_t(i);
    a.ATTATCH_ZHU_FONT_ARRAY[0].index = 0;
    TRichEditFont rich;
    rich.FACE_NAME = u"楷体";
    rich.TYPE = 2;
    rich.SIZE = 22;
    rich.TEXT_COLOR = 0x0000ff;
    rich.SYS_BKCOLOR = false;
    // The default second entry checks that unchanged rich-edit entries survive the round trip too.
    a.RICH_TEXT_FONT_ARRAY = {rich, TRichEditFont()};
    a.RICH_ZHU_FONT_ARRAY = {rich};

    TTechPara& frame = a.Tech(u"7");
    frame.TYPE = TECH_TYPE_KUANG;
    frame.SHAPE = SHAPE_SQUAE;
    frame.LINE_WIDTH = 50;
    frame.COLOR = 0x0000ff;
    frame.WIDTH_DELTA = 40;
    frame.UP_DOWN = -30;
    frame.LEFT_RIGHT = 25;
    // Mark "8" stays with its defaults, next to the fully set frame under mark "7".
    a.Tech(u"8");
    TCirclePara& circle = a.Circle(u"圈", RichFont(u"宋体", u"", 2000));
    circle.USE_TEXT_FONT = false;
    circle.TYPE = CIRCLE_TYPE_FANBAI;
    circle.LINE_WIDTH = 80;
    circle.COLOR = 0x00ff00;
    // The entry starts with at least one character (chars[0] is written to); the second one added
    // below gives the two characters checked after the read.
    TQuanDianPara& dots = a.QuanDian(u"2", 769);
    dots.chars[0].X_MOVE = 300;
    dots.chars[0].Y_MOVE = -200;
    TQdChar& second = dots.chars.emplace_back();
    second.QD_CHAR = u"、";
    second.CHAR_FONT = RichFont(u"宋体", u"", 700);
    a.QuanDian(u"3", 500);
    a.CePi(u"批", u"楷体", 1536).fallbackFonts = {Font(u"宋体", 1500, NORMAL, ALIGN_MID, 0)};
    a.CE_PI_ARRAY[0].fallbackFonts[0].index = 0;

    // Derive goes last so the derived values reflect every edit above.
    Derive(set);
    return set;
}

TEST(PraRoundTrip, ARichSetReadsBackTheSameAndWritesTheSameLines) {
    const LayoutParams set = MakeRichSet();
    const std::vector<std::u16string> lines = PraDocumentLines(set);

    // The read target is a set of another book type, so a value not carried by the text cannot
    // match by chance.
    LayoutParams back = test::DefaultSet();
    ASSERT_TRUE(ReadPraText(back, test::JoinLines(lines)));
    EXPECT_EQ(PraDocumentLines(back), lines);
    EXPECT_TRUE(SameParams(back, set));
    ASSERT_EQ(back.styles.size(), 2u);
    // -1 survives on the text box; only the head box is cleared by a read.
    EXPECT_EQ(back.styles[0].textBox.SPLIT_LINE_WIDTH, -1);
    EXPECT_EQ(back.attached->QUAN_DIAN_ARRAY[0].chars.size(), 2u);
    EXPECT_EQ(back.attached->CE_PI_ARRAY[0].fallbackFonts.size(), 1u);

    // Through a file, the same.
    test::ScratchDir dir;
    std::u16string path = U16(dir.File("rich.pra"));
    ASSERT_TRUE(WritePra(set, path));
    // BOOK_JUAN_ZHOU is another target type, so the read must overwrite the book type as well.
    LayoutParams fromFile = test::DefaultSet(BOOK_JUAN_ZHOU);
    ASSERT_TRUE(ReadPra(fromFile, path));
    EXPECT_TRUE(SameParams(fromFile, set));
    std::u16string again = U16(dir.File("again.pra"));
    ASSERT_TRUE(WritePra(fromFile, again));
    // Writing the read-back set gives the same bytes, so nothing is lost or reordered through the
    // file.
    EXPECT_EQ(test::ReadBytes(dir.File("again.pra")), test::ReadBytes(dir.File("rich.pra")));
}

TEST(PraRoundTrip, DefaultSetsOfEveryBookTypeReadBackTheirValues) {
    // Book types 0, 1 and 2; SCOPED_TRACE tags each failure with its type.
    for (int32_t type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        LayoutParams set = test::DefaultSet(type);
        const auto lines = PraDocumentLines(set);
        LayoutParams back = test::DefaultSet();
        ASSERT_TRUE(ReadPraText(back, test::JoinLines(lines)));
        EXPECT_EQ(PraDocumentLines(back), lines);
        EXPECT_EQ(back.BOOK_TYPE, type);
        EXPECT_EQ(back.styles[0].BOOK_TYPE, type);
        // Page width and maximum page height are derived on read and must match the written set.
        EXPECT_EQ(back.styles[0].pageWidth, set.styles[0].pageWidth);
        EXPECT_EQ(back.maxPageHeight, set.maxPageHeight);
    }
}

TEST(PraRoundTrip, TextValuesThatWouldCorruptTheFileAreWrittenInFullWidthAndStayStable) {
    LayoutParams set = test::DefaultSet();
    // Written raw, this name would end the pair with its comma and inject TYPE=BOLD, and then
    // close and reopen the style.
    set.styles[0].NAME = u"a,TYPE=BOLD</STYLE><STYLE>";
    set.styles[0].textBox.TEXT_FONT.NAME = u"x<y>";
    SyncRichFonts(set.styles[0].textBox);
    // A mark with a comma checks that special-format marks are escaped as well.
    set.attached->Tech(u"1,2");
    const auto first = PraDocumentLines(set);

    LayoutParams back = test::DefaultSet();
    ASSERT_TRUE(ReadPraText(back, test::JoinLines(first)));
    ASSERT_EQ(back.styles.size(), 1u);
    EXPECT_EQ(back.styles[0].NAME, u"a\uFF0CTYPE=BOLD\uFF1C/STYLE\uFF1E\uFF1CSTYLE\uFF1E");
    EXPECT_EQ(back.styles[0].textBox.TEXT_FONT.NAME, u"x\uFF1Cy\uFF1E");
    EXPECT_EQ(back.styles[0].textBox.TEXT_FONT.TYPE, BOLD);  // the default, not injected
    EXPECT_EQ(back.styles[0].textBox.RICH_TEXT_FONT.FACE_NAME, u"x\uFF1Cy\uFF1E");
    EXPECT_EQ(back.attached->TECH_ARRAY.at(0).MARK, u"1\uFF0C2");
    // The full-width forms read back and are written unchanged, so a second write equals the first
    // line by line.
    const auto second = PraDocumentLines(back);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i], first[i]) << "line " << i + 1;
}

}  // namespace
}  // namespace moshu
