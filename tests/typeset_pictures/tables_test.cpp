// Tables: bands of a common cell pitch, filled cell by cell (【G】) and row by row (【H】),
// written into the pages as table blocks that continue on the next page.
#include <gtest/gtest.h>

#include "pictures_fixture.h"

namespace moshu::test {
namespace {

// The column texts of a table band, by column of the block.
std::vector<std::string> BandColumns(const BoxContent& band) {
    std::vector<std::string> out;
    for (const ColumnRun& r : band.runs) {
        for (std::size_t i = 0; i < r.columns.size(); ++i) {
            const std::size_t k = static_cast<std::size_t>(r.firstColumn) + i;
            if (out.size() <= k) out.resize(k + 1);
            out[k] = Utf16ToUtf8(r.columns[i].text);
        }
    }
    return out;
}

TEST(TableTest, RowAcrossAPageEnd) {
    // Two bands of 5 cells: the pitch is (20000 - 100) / 10. The first band's row is three
    // columns wide and starts two columns before the page end: one block on each page.
    LayoutParams params = RoundParams();
    std::vector<std::string> lines(8, "甲");
    for (const char* l :
         {"【BG5-5】", "乙乙乙乙乙乙乙乙乙乙乙乙", "【G】", "丙丙丙", "【-BG】", "丁"})
        lines.push_back(l);
    const TypesetBook book = RunText(params, lines);
    ASSERT_GE(book.pages.size(), 2u);
    const std::vector<TableBlock>& first = book.pages[0].textBox.tables;
    const std::vector<TableBlock>& second = book.pages[1].textBox.tables;
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // -BG stands at 8 × 2 + 8 + 13 + 4 + 4 = 45 in the text, 5 units long.
    for (const TableBlock* block : {&first[0], &second[0]}) {
        EXPECT_EQ(block->cellPitch, 1990);
        EXPECT_EQ(block->textPosition, 49);
        EXPECT_FALSE(block->ruled);
        ASSERT_EQ(block->bands.size(), 2u);
        EXPECT_EQ(block->bands[0].top, 0);
        EXPECT_EQ(block->bands[0].cells, 5);
        EXPECT_EQ(block->bands[0].height, 9950);
        EXPECT_EQ(block->bands[1].top, 10050);
        EXPECT_EQ(block->bands[1].height, 9950);
    }
    EXPECT_EQ(first[0].firstColumn, 8);
    EXPECT_EQ(first[0].lastColumn, 9);
    EXPECT_EQ(BandColumns(first[0].bands[0]),
              (std::vector<std::string>{"乙乙乙乙乙", "乙乙乙乙乙"}));
    EXPECT_EQ(BandColumns(first[0].bands[1]), (std::vector<std::string>{"丙丙丙<-P>"}));
    EXPECT_EQ(second[0].firstColumn, 0);
    EXPECT_EQ(second[0].lastColumn, 0);
    EXPECT_EQ(BandColumns(second[0].bands[0]), (std::vector<std::string>{"乙乙<-P>"}));
    EXPECT_TRUE(BandColumns(second[0].bands[1]).empty());
    const ColumnRun& run = second[0].bands[0].runs[0];
    EXPECT_EQ(run.top, 0);
    EXPECT_EQ(run.length, 9950);
    EXPECT_EQ(run.columns[0].pitch, kPitch);
    // The text after the table follows the block, in whole columns.
    std::vector<std::string> after;
    for (const ColumnRun& r : book.pages[1].textBox.runs)
        if (!r.columns.empty()) {
            EXPECT_EQ(r.firstColumn, 1);
            EXPECT_EQ(r.length, 20 * kCell);
            after.push_back(Utf16ToUtf8(r.columns[0].text));
        }
    EXPECT_EQ(after, (std::vector<std::string>{"丁<-P>"}));
    // The table's columns stay out of the page's own runs and headings.
    for (const std::string& c : Columns(book.pages[0].textBox))
        EXPECT_EQ(c, "甲<-P>");
}

TEST(TableTest, CellsAndRows) {
    struct Block {
        int32_t page, first, last;
        std::vector<std::vector<std::string>> bands;
    };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Block> blocks;
        int32_t textColumn;  // where 尾 goes after the table
    };
    const Case cases[] = {
        // A 【G】 before anything of the row only starts it; 【G】 past the last band starts a
        // new row; an empty row writes nothing.
        {"G and H",
         {"【BG2-3#l#】", "【G】", "甲", "【G】", "乙", "【G】", "丙", "【H】", "【H】", "【-BG】",
          "尾"},
         {{0, 0, 0, {{"甲<-P>"}, {"乙<-P>"}}}, {0, 1, 1, {{"丙<-P>"}, {}}}},
         2},
        // 【H】 ends a row in any band; the next row starts at band 0.
        {"H in the first band",
         {"【BG2-3】", "甲", "【H】", "乙", "【G】", "丙", "【-BG】", "尾"},
         {{0, 0, 0, {{"甲<-P>"}, {}}}, {0, 1, 1, {{"乙<-P>"}, {"丙<-P>"}}}},
         2},
        // A table left open keeps its last row.
        {"unclosed", {"【BG2-3】", "甲", "【G】", "乙"}, {{0, 0, 0, {{"甲<-P>"}, {"乙<-P>"}}}}, -1},
        // A row that fills the page's last column moves the table to the next page.
        {"row ending with the page",
         {"甲", "甲", "甲", "甲", "甲", "甲", "甲", "甲", "甲", "【BG1-1】", "乙", "【H】", "丙",
          "【-BG】", "尾"},
         {{0, 9, 9, {{"乙<-P>"}, {}}}, {1, 0, 0, {{"丙<-P>"}, {}}}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = RoundParams();
        const TypesetBook book = RunText(params, c.lines);
        std::size_t found = 0;
        for (const TypesetPage& page : book.pages) {
            for (const TableBlock& block : page.textBox.tables) {
                ASSERT_LT(found, c.blocks.size());
                const Block& e = c.blocks[found++];
                EXPECT_EQ(page.index, e.page);
                EXPECT_EQ(block.firstColumn, e.first);
                EXPECT_EQ(block.lastColumn, e.last);
                ASSERT_EQ(block.bands.size(), e.bands.size());
                for (std::size_t b = 0; b < e.bands.size(); ++b)
                    EXPECT_EQ(BandColumns(block.bands[b]), e.bands[b]) << b;
            }
        }
        EXPECT_EQ(found, c.blocks.size());
        if (c.textColumn >= 0) {
            bool seen = false;
            for (const TypesetPage& page : book.pages)
                for (const ColumnRun& r : page.textBox.runs)
                    for (std::size_t i = 0; i < r.columns.size(); ++i)
                        if (Utf16ToUtf8(r.columns[i].text) == "尾<-P>") {
                            EXPECT_EQ(r.firstColumn + static_cast<int32_t>(i), c.textColumn);
                            seen = true;
                        }
            EXPECT_TRUE(seen);
        }
    }
}

TEST(TableTest, RuledOptionAndPictureInACell) {
    LayoutParams params = RoundParams();
    const TypesetBook book = RunText(params, {"【BG5-5#l#】", "【TP2*3#d#a】甲", "【-BG】"});
    ASSERT_EQ(book.pages[0].textBox.tables.size(), 1u);
    const TableBlock& block = book.pages[0].textBox.tables[0];
    EXPECT_TRUE(block.ruled);
    // The row is as wide as the picture.
    EXPECT_EQ(block.firstColumn, 0);
    EXPECT_EQ(block.lastColumn, 1);
    const BoxContent& band = block.bands[0];
    ASSERT_EQ(band.pictures.size(), 1u);
    const PicturePiece& piece = band.pictures[0];
    EXPECT_EQ(piece.x, 0);
    EXPECT_EQ(piece.width, 2 * kPitch);
    EXPECT_EQ(piece.y, 0);
    EXPECT_EQ(piece.height, 3 * 1990);
    EXPECT_EQ(piece.firstPageColumn, 0);
    EXPECT_EQ(piece.lastPageColumn, 1);
    // The cell's text starts below the picture.
    ASSERT_EQ(band.runs.size(), 1u);
    EXPECT_EQ(band.runs[0].top, 3 * 1990);
    EXPECT_EQ(band.runs[0].length, 2 * 1990);
    EXPECT_TRUE(book.pages[0].textBox.pictures.empty());
    EXPECT_TRUE(book.reservedRanges.empty());
}

TEST(TableTest, HostileTables) {
    std::string manyBands = "【BG";
    for (int i = 0; i < 5000; ++i)
        manyBands += "1-";
    manyBands += "1】";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool table;
    };
    std::vector<std::string> manyRows = {"【BG1-1】"};
    for (int i = 0; i < 2000; ++i) {
        manyRows.push_back("甲");
        manyRows.push_back("【H】");
    }
    manyRows.push_back("【-BG】");
    const Case cases[] = {
        {"no cells", {"【BG0-0】", "甲", "【G】", "【H】", "【-BG】"}, false},
        {"cells beyond the box", {"【BG99999999-1】", "甲"}, false},
        {"more bands than the box holds", {manyBands, "甲"}, false},
        {"empty number", {"【BG5--1】", "甲", "【-BG】"}, true},
        {"band of no cells", {"【BG0-5】", "甲", "【G】", "甲", "【G】", "甲", "【-BG】"}, true},
        {"a table in a table", {"【BG1-1】", "甲", "【BG2-2】", "甲", "【-BG】", "【-BG】"}, true},
        {"commands around",
         {"【BG1-1】", "【HY】", "甲", "【BY】", "甲", "【FL-1-1】", "甲", "【L】", "甲", "【G】",
          "甲", "【BS乙】", "甲", "【-BG】"},
         true},
        {"many rows", manyRows, true},
        {"wide row", {"【BG1-1】", Repeat("甲", 3000), "【-BG】"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = RoundParams();
        const TypesetBook book = RunText(params, c.lines);
        std::size_t blocks = 0;
        for (const TypesetPage& page : book.pages)
            blocks += page.textBox.tables.size();
        EXPECT_EQ(blocks > 0, c.table);
        if (!c.table) {
            EXPECT_EQ(CountChars(book, u'甲'), 1u);
        }
    }
}

}  // namespace
}  // namespace moshu::test
