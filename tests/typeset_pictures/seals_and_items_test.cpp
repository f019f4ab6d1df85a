// Seals (【YZ…】) and positioned text items (【WZ…】).
#include <gtest/gtest.h>

#include "pictures_fixture.h"

namespace moshu::test {
namespace {

TEST(SealCommandTest, EdgesUnitsAndLimits) {
    struct Case {
        const char* tag;
        bool set;
        int32_t left, right, top, bottom;
    };
    // The box is 49900 wide and 20000 high.
    const Case cases[] = {
        // Whole pixels: × 100; w and h are the right and bottom edges.
        {"【YZs-10-20-30-40】", true, 1000, 3000, 2000, 4000},
        // Edges are kept 100 inside the box.
        {"【YZs-999-999-999-999】", true, 49800, 49800, 19900, 19900},
        // Unit 1: per-mille of the box width, the vertical edges included.
        {"【YZs-100-200-300-400-1】", true, 4990, 14970, 9980, 19960},
        {"【YZs-2000-2000-2000-2000-1】", true, 49800, 49800, 49800, 49800},
        // Any other unit counts whole pixels.
        {"【YZs-10-20-30-40-2】", true, 1000, 3000, 2000, 4000},
        // "--" gives an empty field (0); the sixth field is then the unit.
        {"【YZs-2147483647-2147483647--5-3-1】", true, 49800, 0, 19900, 500},
        {"【YZs-10-20-30】", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        PictureFolder folder;
        folder.options.defaultPictureFlags = {0x100, 0x200, 0x400, 0x800};
        LayoutParams params = RoundParams();
        std::vector<std::string> lines(25, "甲");
        lines.push_back(std::string(c.tag) + "乙");
        const TypesetBook book = folder.Run(params, lines);
        // The seal goes to the page being filled, here the third.
        for (std::size_t i = 0; i < book.pages.size(); ++i)
            EXPECT_EQ(book.pages[i].textBox.seals.size(), c.set && i == 2 ? 1u : 0u) << i;
        EXPECT_EQ(CountChars(book, u'乙'), 1u);
        if (!c.set) continue;
        const Seal& seal = book.pages[2].textBox.seals[0];
        EXPECT_EQ(seal.kind, 1);
        EXPECT_EQ(seal.flags, 0x200 | PICTURE_FLAG_1);  // D2 with bit 1
        EXPECT_EQ(Utf16ToUtf8(seal.name), "s");
        EXPECT_EQ(seal.left, c.left);
        EXPECT_EQ(seal.right, c.right);
        EXPECT_EQ(seal.top, c.top);
        EXPECT_EQ(seal.bottom, c.bottom);
    }
}

TEST(PositionedTextTest, SpecFontMarkAndText) {
    struct Case {
        const char* line;
        const char* text;
        const char* mark;
        int32_t w, h, x, y;
        bool textFont;
    };
    const Case cases[] = {
        {"【WZ100*200-10+20D1】文字", "文字", "1", 100, 200, 10, 20, true},
        {"【WZ100-5X2】注字", "注字", "2", 100, 100, 5, 5, false},
        {"【WZ5】甲", "甲", "", 0, 0, 5, 5, true},
        {"【WZ7+9】", "", "", 0, 0, 7, 9, true},
        // An "X" standing first in the spec still selects a text font.
        {"【WZX3】丙", "丙", "3", 0, 0, 0, 0, true},
        // The first "-" ends the reference size.
        {"【WZ9999999999*-5-99999+9】丁", "丁", "", 2147483647, 0, 5, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LayoutParams params = RoundParams();
        // Three columns of text first: the item goes to the last page, here the first.
        const TypesetBook book = RunText(params, {"甲", "甲", "甲", c.line});
        ASSERT_EQ(book.pages.size(), 2u);
        EXPECT_TRUE(book.pages[1].textBox.items.empty());
        const std::vector<TextItem>& items = book.pages[0].textBox.items;
        ASSERT_EQ(items.size(), 1u);
        const TextItem& item = items[0];
        EXPECT_EQ(Utf16ToUtf8(item.text), c.text);
        EXPECT_EQ(Utf16ToUtf8(item.fontMark), c.mark);
        EXPECT_EQ(item.referenceWidth, c.w);
        EXPECT_EQ(item.referenceHeight, c.h);
        EXPECT_EQ(item.x, c.x);
        EXPECT_EQ(item.y, c.y);
        EXPECT_EQ(item.textFont, c.textFont);
        // The item's text left the flow.
        EXPECT_EQ(AllColumns(book).size(), 3u);
        // A mark names an attached font of the kind, made when missing.
        const TAttachedPara& attached = *params.attached;
        const std::u16string mark = U16(c.mark);
        if (!mark.empty()) {
            EXPECT_NE(c.textFont ? attached.FindTextFont(mark) : attached.FindZhuFont(mark),
                      nullptr);
            EXPECT_EQ(c.textFont ? attached.FindZhuFont(mark) : attached.FindTextFont(mark),
                      nullptr);
        }
    }
}

TEST(PositionedTextTest, TextEndsAtTheNextCommand) {
    LayoutParams params = RoundParams();
    // The item takes 甲乙; the leaf command after it still works and 丙 is set there.
    const TypesetBook book = RunText(params, {"丁", "【WZ5】甲乙【HY】丙"});
    ASSERT_EQ(book.pages.size(), 4u);
    ASSERT_EQ(book.pages[0].textBox.items.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(book.pages[0].textBox.items[0].text), "甲乙");
    EXPECT_EQ(Columns(book.pages[2].textBox), (std::vector<std::string>{"丙<-P>"}));
}

}  // namespace
}  // namespace moshu::test
