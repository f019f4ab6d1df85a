// Files of older versions, written by hand in tests/params_file/data: covers as styles
// (25–27), attached lists in every style (28–36), attached font groups (37–38) and plain font
// pairs (38 and before).
#include <gtest/gtest.h>

#include <string>

#include "files/utf.h"
#include "params/pra_file.h"
#include "pra_test_util.h"
#include "test_support.h"

namespace moshu {
namespace {

// Joins the fixture name to the test data folder and widens the path to UTF-16, the form ReadPra
// is called with in this file.
std::u16string Fixture(const std::string& name) {
    return U16(test::PraDataDir() + "/" + name);
}

// The fixture with its version number replaced, in a scratch folder.
std::u16string WithVersion(const test::ScratchDir& dir, const std::string& name,
                           const std::string& from, const std::string& to) {
    // Only the first occurrence of `from` is swapped, so the version text must come before any
    // other match in the fixture. If it is absent, find returns npos and std::string::replace
    // throws std::out_of_range. The copy keeps the fixture's own name in the scratch folder, so a
    // second call with the same folder overwrites the first copy.
    std::string bytes = test::ReadBytes(test::PraDataDir() + "/" + name);
    bytes.replace(bytes.find(from), from.size(), to);
    test::WriteBytes(dir.File(name), bytes);
    return U16(dir.File(name));
}

TEST(PraOldVersions, Version25CoversAreStylesNamedCoverAndBack) {
    LayoutParams set = test::DefaultSet();
    ASSERT_TRUE(ReadPra(set, Fixture("v25_cover_back.pra")));

    // The book type in the file replaces the default set's and is also copied into the style it
    // defines.
    EXPECT_EQ(set.BOOK_TYPE, BOOK_JING_ZHE);
    ASSERT_EQ(set.styles.size(), 1u);
    const TStyle& s = set.styles[0];
    EXPECT_EQ(s.NAME, u"正文");
    EXPECT_EQ(s.BOOK_TYPE, BOOK_JING_ZHE);

    // Covers of version 25 come out as two cover styles: the first under kCoverStyleName, the
    // second under kBackStyleName. Each shares the set's attached lists, and the first takes the
    // set's maxPageHeight as its page height.
    ASSERT_EQ(set.coverStyles.size(), 2u);
    const TStyleBase& cover = set.coverStyles[0];
    EXPECT_EQ(cover.NAME, kCoverStyleName);
    EXPECT_EQ(cover.styleKind, STYLE_KIND_COVER);
    EXPECT_EQ(cover.attached, set.attached);
    EXPECT_EQ(cover.textBox.TEXT_FONT.NAME, u"隸書");
    EXPECT_EQ(cover.textBox.TEXT_FONT.SIZE, 7000);
    EXPECT_EQ(cover.textBox.TEXT_FONT.COLOR, 0x000080u);
    EXPECT_EQ(cover.textBox.TEXT_FONT.MARK_STRING, u"封");
    EXPECT_EQ(cover.textBox.ZHU_FONT.SIZE, 3500);
    EXPECT_EQ(cover.pageHeight, set.maxPageHeight);
    EXPECT_EQ(set.coverStyles[1].NAME, kBackStyleName);
    // The second cover style carries its own text font, read separately from the first.
    EXPECT_EQ(set.coverStyles[1].textBox.TEXT_FONT.NAME, u"魏碑");

    // Frame with the old keys, the strip pairs in FRAME.
    EXPECT_EQ(s.OUT_LINE_WIDTH_H, 600);
    EXPECT_EQ(s.OUT_LINE_WIDTH_V, 600);
    EXPECT_EQ(s.IN_LINE_WIDTH_V, 150);
    EXPECT_EQ(s.SPACE_LEFT_RIGHT, 450);
    EXPECT_EQ(s.BORDER_COLOR, 0x302010u);
    EXPECT_EQ(s.banXin.MID_WIDTH, 4400);
    EXPECT_EQ(s.banXin.MID_MID_HEIGHT, 33000);
    EXPECT_EQ(s.banXin.UP_FISH_TYPE, 2);
    EXPECT_EQ(s.banXin.DOWN_FISH_TYPE, 0);
    EXPECT_FALSE(s.banXin.SHOW_MID_DOWN);
    EXPECT_EQ(s.banXin.PAGE_SHOW_TYPE, PAGE_SHOW_RIGHT);
    EXPECT_EQ(s.banXin.MID_LINE, 500);

    // Boxes: the split rule of SHOW_SPLIT_LINE is the inner frame's width; fonts in
    // MFONT_GROUP with the alternative keys; text-pane fonts in RICH_FONT_GROUP.
    const TBoxPara& t = s.textBox;
    EXPECT_EQ(t.SPLIT_LINE_WIDTH, 150);
    EXPECT_EQ(t.columnWidth, 4868);
    EXPECT_EQ(t.BOX_WIDTH, 39994);
    EXPECT_EQ(t.TEXT_FONT.NAME, u"標楷體");
    EXPECT_EQ(t.TEXT_FONT.TYPE, NORMAL);
    EXPECT_EQ(t.TEXT_FONT.WORD_HEIGHT, 3300);
    EXPECT_EQ(t.TEXT_FONT.WORD_WIDTH, 5000);
    EXPECT_EQ(t.TEXT_FONT.ALIGN, ALIGN_MOVE);
    EXPECT_EQ(t.TEXT_FONT.MOVE, 120);
    EXPECT_EQ(t.TEXT_FONT.DOWN, 10);
    EXPECT_EQ(t.ZHU_FONT.TYPE, ITALICS);
    EXPECT_EQ(t.ZHU_FONT.COLOR, 0xff0000u);
    EXPECT_EQ(t.ZHU_FONT.ALIGN, ALIGN_RIGHT);
    EXPECT_EQ(t.RICH_TEXT_FONT.FACE_NAME, u"標楷體");
    EXPECT_EQ(t.RICH_TEXT_FONT.SIZE, 23);
    EXPECT_EQ(t.RICH_TEXT_FONT.BACK_COLOR, 0xe0f0ffu);
    EXPECT_FALSE(t.RICH_TEXT_FONT.SYS_BKCOLOR);
    EXPECT_EQ(t.RICH_ZHU_FONT.BACK_COLOR_CURR_PAGE, 0xc0c0c0u);
    EXPECT_TRUE(t.RICH_ZHU_FONT.SYS_BKCOLOR_CURR_PAGE);
    EXPECT_TRUE(t.DOUBLE_LINE_ZHU);
    EXPECT_FALSE(t.AUTO_RICH_FONT);
    EXPECT_EQ(s.headBox.SPLIT_LINE_WIDTH, 0);
    EXPECT_EQ(s.headBox.LINES, 16);

    // Strip fonts of the style elements MID_*_FONT.
    EXPECT_EQ(s.banXin.MID_UP_TEXT_FONT.SIZE, 2600);
    EXPECT_EQ(s.banXin.MID_UP_ZHU_FONT.SIZE, 1500);
    EXPECT_EQ(s.banXin.MID_MID_TEXT_FONT.SIZE, 3000);  // absent: the default
    EXPECT_EQ(s.banXin.MID_DOWN_TEXT_FONT.TYPE, BOLD);

    EXPECT_EQ(s.punctuation.BIAODIAN_TYPE, BIAODIAN_JUDOU);
    EXPECT_TRUE(s.punctuation.USE_TEXT_COLOR);
    EXPECT_EQ(s.punctuation.BIAO_DIAN_COLOR, 0x0000ffu);
    // xMoveRatio holds a fraction of the text font size, as in the reader tests' 300 over 3000,
    // not a raw move.
    EXPECT_DOUBLE_EQ(s.punctuation.xMoveRatio, 0.1);

    // The style's own special format is merged into the shared list.
    ASSERT_EQ(set.attached->TECH_ARRAY.size(), 1u);
    EXPECT_EQ(set.attached->TECH_ARRAY[0].MARK, u"1");
    EXPECT_EQ(set.attached->TECH_ARRAY[0].TYPE, TECH_TYPE_KUANG);
    EXPECT_EQ(set.attached->TECH_ARRAY[0].WIDTH_DELTA, 100);

    // The same file with version 24 is refused and changes nothing.
    test::ScratchDir dir;
    LayoutParams untouched = test::DefaultSet();
    const LayoutParams before = untouched;
    // Replacing "00025" with "00024" makes the version the only difference from the file read
    // above.
    EXPECT_FALSE(ReadPra(untouched, WithVersion(dir, "v25_cover_back.pra", "00025", "00024")));
    EXPECT_TRUE(SameParams(untouched, before));
}

TEST(PraOldVersions, Version30MergesTheListsOfEveryStyleIntoTheSharedOnes) {
    LayoutParams set = test::DefaultSet();
    // Seeding mark "3" with LINE_WIDTH 5 lets the test see an existing entry stay at position 0
    // while the file overwrites its width to 30, ahead of the appended "1" and "2".
    set.attached->Tech(u"3").LINE_WIDTH = 5;
    ASSERT_TRUE(ReadPra(set, Fixture("v30_merged_lists.pra")));

    ASSERT_EQ(set.coverStyles.size(), 1u);
    EXPECT_EQ(set.coverStyles[0].textBox.TEXT_FONT.NAME, u"隸書");
    EXPECT_EQ(set.coverStyles[0].textBox.TEXT_FONT.MARK_STRING, u"面");
    ASSERT_EQ(set.styles.size(), 2u);
    EXPECT_EQ(set.styles[1].NAME, u"乙");

    const TAttachedPara& a = *set.attached;
    // Marks already present are overwritten in place; new ones are appended.
    ASSERT_EQ(a.TECH_ARRAY.size(), 3u);
    const std::u16string marks[] = {u"3", u"1", u"2"};
    const int32_t widths[] = {30, 10, 99};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.TECH_ARRAY[i].MARK, marks[i]);
        EXPECT_EQ(a.TECH_ARRAY[i].LINE_WIDTH, widths[i]);
        // After the merge each entry's index equals its position, the overwritten entry included.
        EXPECT_EQ(a.TECH_ARRAY[i].index, i);
    }
    ASSERT_EQ(a.ATTATCH_TEXT_FONT_ARRAY.size(), 1u);
    EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY[0].NAME, u"黑体");
    ASSERT_EQ(a.ATTATCH_ZHU_FONT_ARRAY.size(), 1u);
    EXPECT_EQ(a.ATTATCH_ZHU_FONT_ARRAY[0].MARK_STRING, u"z");
    ASSERT_EQ(a.CIRCLE_ARRAY.size(), 1u);
    EXPECT_EQ(a.CIRCLE_ARRAY[0].TYPE, CIRCLE_TYPE_FANBAI);
    EXPECT_EQ(a.CIRCLE_ARRAY[0].CIRCLE_FONT.NAME, u"圓體");
    ASSERT_EQ(a.QUAN_DIAN_ARRAY.size(), 1u);
    EXPECT_EQ(a.QUAN_DIAN_ARRAY[0].QD_MARK, u"a");
    ASSERT_EQ(a.QUAN_DIAN_ARRAY[0].chars.size(), 1u);
    EXPECT_EQ(a.QUAN_DIAN_ARRAY[0].chars[0].QD_CHAR, u"●");
    EXPECT_EQ(a.QUAN_DIAN_ARRAY[0].chars[0].CHAR_FONT.SIZE, 700);
    ASSERT_EQ(a.CE_PI_ARRAY.size(), 1u);
    EXPECT_EQ(a.CE_PI_ARRAY[0].MARK_STRING, u"p");
    EXPECT_EQ(a.FindTech(u"ignored"), nullptr);  // ATTATCH_PARA is not read before 37
}

TEST(PraOldVersions, Versions37And38KeepFontGroupsInTheAttachedBlock) {
    test::ScratchDir dir;
    // Both passes read the same fixture; for "00038" the replacement leaves the text as it was.
    // Each pass overwrites the one scratch copy.
    for (const std::string version : {"00038", "00037"}) {
        SCOPED_TRACE(version);
        LayoutParams set = test::DefaultSet();
        // The seeded entries show what each group does. ATTATCH_ZHU_FONT_ARRAY has no group in the
        // file and keeps "keep". RICH_ZHU_FONT_ARRAY keeps its one entry. The circle list is
        // emptied.
        set.attached->ZhuFont(u"keep", TFontPara());
        set.attached->RICH_ZHU_FONT_ARRAY.emplace_back();
        set.attached->Circle(u"old", TFontPara());
        ASSERT_TRUE(ReadPra(set, WithVersion(dir, "v38_attached_groups.pra", "00038", version)));

        // BOOK_JUAN_ZHOU from the file replaces the default set's type and reaches the one style.
        EXPECT_EQ(set.BOOK_TYPE, BOOK_JUAN_ZHOU);
        ASSERT_EQ(set.styles.size(), 1u);
        const TStyle& s = set.styles[0];
        EXPECT_EQ(s.BOOK_TYPE, BOOK_JUAN_ZHOU);
        EXPECT_EQ(s.textBox.SPLIT_LINE_WIDTH, 120);
        EXPECT_EQ(s.textBox.TEXT_FONT.SIZE, 3200);
        EXPECT_EQ(s.textBox.TEXT_FONT.MARK_STRING, u"正");

        const TAttachedPara& a = *set.attached;
        ASSERT_EQ(a.ATTATCH_TEXT_FONT_ARRAY.size(), 2u);
        EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY[0].MARK_STRING, u"1");
        EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY[1].ALIGN, ALIGN_MOVE);
        EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY[1].MOVE, 80);
        // index follows the entry's position inside the file's group.
        EXPECT_EQ(a.ATTATCH_TEXT_FONT_ARRAY[1].index, 1);
        ASSERT_EQ(a.ATTATCH_ZHU_FONT_ARRAY.size(), 1u);  // no group element: kept
        EXPECT_EQ(a.ATTATCH_ZHU_FONT_ARRAY[0].MARK_STRING, u"keep");
        ASSERT_EQ(a.RICH_TEXT_FONT_ARRAY.size(), 2u);
        EXPECT_EQ(a.RICH_TEXT_FONT_ARRAY[1].FACE_NAME, u"黑体");
        EXPECT_EQ(a.RICH_TEXT_FONT_ARRAY[1].SIZE, 20);
        EXPECT_EQ(a.RICH_ZHU_FONT_ARRAY.size(), 1u);
        ASSERT_EQ(a.TECH_ARRAY.size(), 1u);  // the style's own list is not read
        EXPECT_EQ(a.TECH_ARRAY[0].MARK, u"5");
        EXPECT_EQ(a.TECH_ARRAY[0].WIDTH_DELTA, 0);
        EXPECT_TRUE(a.CIRCLE_ARRAY.empty());
        ASSERT_EQ(a.CE_PI_ARRAY.size(), 1u);
        EXPECT_EQ(a.CE_PI_ARRAY[0].MARK_STRING, u"批");
    }
}

}  // namespace
}  // namespace moshu
