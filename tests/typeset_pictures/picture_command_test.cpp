// The picture command: size and flags, the reserved rectangle and the fitting of the image,
// the pieces of a picture that crosses pages, the collision search and the cover picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "pictures_fixture.h"

namespace moshu::test {
namespace {

TEST(PictureCommandTest, SizeSpecAndFitting) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int32_t flags;
        int32_t x, y, width, height;  // the reserved rectangle
        int32_t fitMode;
        int32_t drawX, drawY, drawWidth, drawHeight;
    };
    const Case cases[] = {
        // 2 columns × 5 cells at the current column, stretched into them.
        {"2*5 with d",
         {"【TP2*5#d#wide】甲"},
         PICTURE_FLAG_STRETCH,
         0,
         0,
         2 * kPitch,
         5 * kCell,
         PICTURE_STRETCHED,
         0,
         0,
         2 * kPitch,
         5 * kCell},
        // 3 columns from page column 1; the rows default to the column, so cell 2 becomes 0;
        // a square image in a tall rectangle is fitted to its width, centred vertically.
        {"3-1*2 with &",
         {"【TP3-1*2&square】甲"},
         PICTURE_FLAG_1,
         kPitch,
         0,
         3 * kPitch,
         20 * kCell,
         PICTURE_FIT_WIDTH,
         kPitch,
         (20 * kCell - 3 * kPitch) / 2,
         3 * kPitch,
         3 * kPitch},
        // A tall image in a wide rectangle is fitted to its height, centred horizontally.
        {"fitted to height",
         {"甲", "【TP4*2+tall】乙"},
         0,
         kPitch,
         0,
         4 * kPitch,
         2 * kCell,
         PICTURE_FIT_HEIGHT,
         kPitch + (4 * kPitch - 500) / 2,
         0,
         500,
         2 * kCell},
        // The start cell moves up so that the picture ends with the column.
        {"cell beyond the column",
         {"【TP1*5-0*18+wide】甲"},
         0,
         0,
         15 * kCell,
         kPitch,
         5 * kCell,
         PICTURE_FIT_WIDTH,
         0,
         15 * kCell + (5 * kCell - 1250) / 2,
         kPitch,
         1250},
        // A picture that cannot be found, or whose size cannot be read, is stretched.
        {"missing file",
         {"【TP2*5+nothing】甲"},
         0,
         0,
         0,
         2 * kPitch,
         5 * kCell,
         PICTURE_STRETCHED,
         0,
         0,
         2 * kPitch,
         5 * kCell},
        // A name is a file name: one with a folder in it is not looked up.
        {"name with a folder",
         {"【TP2*5+sub/wide】甲"},
         0,
         0,
         0,
         2 * kPitch,
         5 * kCell,
         PICTURE_STRETCHED,
         0,
         0,
         2 * kPitch,
         5 * kCell},
        {"corrupt file",
         {"【TP2*5+corrupt.png】甲"},
         0,
         0,
         0,
         2 * kPitch,
         5 * kCell,
         PICTURE_STRETCHED,
         0,
         0,
         2 * kPitch,
         5 * kCell},
        // A start column before the current one puts the picture on the next page.
        {"start column passed",
         {"甲", "甲", "【TP1-0*0+wide】乙"},
         0,
         10 * kPitch,
         0,
         kPitch,
         20 * kCell,
         PICTURE_FIT_WIDTH,
         10 * kPitch,
         (20 * kCell - 1250) / 2,
         kPitch,
         1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureFolder folder;
        folder.Png("wide", 400, 100);
        folder.Png("square", 50, 50);
        folder.Png("tall", 10, 40);
        folder.Bytes("corrupt.png", "\x89PNG\r\n\x1a\n not a picture");
        std::filesystem::create_directories(folder.dir.File("sub"));
        folder.Png("sub/wide", 400, 100);
        LayoutParams params = RoundParams();
        const TypesetBook book = folder.Run(params, c.lines);
        ASSERT_EQ(book.pictures.size(), 1u);
        const Picture& p = book.pictures[0];
        EXPECT_EQ(p.flags, c.flags);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.fitMode, c.fitMode);
        EXPECT_EQ(p.drawX, c.drawX);
        EXPECT_EQ(p.drawY, c.drawY);
        EXPECT_EQ(p.drawWidth, c.drawWidth);
        EXPECT_EQ(p.drawHeight, c.drawHeight);
        // The text around it is kept.
        EXPECT_EQ(CountChars(book, u'甲') + CountChars(book, u'乙'), c.lines.size());
    }
}

TEST(PictureCommandTest, FlagLettersAndDefaultGroups) {
    struct Case {
        const char* tag;
        int32_t flags;
    };
    // D1..D4 = 0x100, 0x200, 0x400, 0x800 show where each default group goes.
    const Case cases[] = {
        {"【TP2*2+a】", 0x100 | 0x200 | 0x400 | 0x800},
        {"【TP2*2&a】", 0x800 | PICTURE_FLAG_1 | 0x200 | 0x400},
        {"【TP2*2##a】", 0x100 | 0x200 | 0x400 | 0x800},
        {"【TP2*2#&#a】", 0x800 | PICTURE_FLAG_1 | 0x200 | 0x400},
        {"【TP2*2#y#a】", PICTURE_FLAG_NO_OBSTACLE | PICTURE_FLAG_1 | 0x800 | 0x200 | 0x400},
        {"【TP2*2#z#a】", 0x800 | PICTURE_FLAG_NO_OBSTACLE | 0x100 | 0x200 | 0x400},
        {"【TP2*2#cdh2s3#a】", 0x20 | 0xC0 | 0x800 | 0x100 | PICTURE_FLAG_STRETCH | PICTURE_FLAG_4},
        {"【TP2*2#h1s1h4#a】", 0x10 | 0x40 | 0x100 | 0x200 | 0x400 | 0x800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        PictureFolder folder;
        folder.options.defaultPictureFlags = {0x100, 0x200, 0x400, 0x800};
        LayoutParams params = RoundParams();
        const TypesetBook book = folder.Run(params, {std::string(c.tag) + "甲"});
        ASSERT_EQ(book.pictures.size(), 1u);
        EXPECT_EQ(book.pictures[0].flags, c.flags);
    }
}

TEST(PictureCommandTest, CommandsThatSetNothing) {
    for (const char* line : {"【TP2*5】甲", "【TP2*5#d】甲", "【TP0*5+a】甲", "【TP2*0+a】甲",
                             "【TP2*5-0*-30+a】甲"}) {
        SCOPED_TRACE(line);
        LayoutParams params = RoundParams();
        const TypesetBook book = RunText(params, {line});
        EXPECT_TRUE(book.pictures.empty());
        EXPECT_TRUE(book.pages[0].textBox.pictures.empty());
        EXPECT_EQ(Utf16ToUtf8(book.pages[0].textBox.runs[0].columns[0].text), "甲<-P>");
    }
}

TEST(PictureCommandTest, PiecesAcrossAPageEnd) {
    // A picture 4 columns wide that starts two columns before the page end: its right half is
    // on the first page, its left half on the next; the text passes both.
    PictureFolder folder;
    folder.Png("wide", 400, 100);
    LayoutParams params = RoundParams();
    std::vector<std::string> lines(8, "甲");
    lines.push_back("【TP4+wide】乙");
    const TypesetBook book = folder.Run(params, lines);
    ASSERT_EQ(book.pictures.size(), 1u);
    const Picture& p = book.pictures[0];
    EXPECT_EQ(p.x, 8 * kPitch);
    EXPECT_EQ(p.fitMode, PICTURE_FIT_WIDTH);
    EXPECT_EQ(p.pieces, (std::vector<int32_t>{0, 1}));
    ASSERT_GE(book.pages.size(), 2u);
    struct Expect {
        int32_t page, x, width, cropStart, cropWidth, first, last;
    };
    const Expect expected[] = {{0, 8 * kPitch, 2 * kPitch, 200, 200, 8, 9},
                               {1, 0, 2 * kPitch, 0, 200, 0, 1}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const Expect& e = expected[k];
        const BoxContent& box = book.pages[static_cast<std::size_t>(e.page)].textBox;
        ASSERT_EQ(box.pictures.size(), 1u);
        const PicturePiece& piece = box.pictures[0];
        EXPECT_EQ(piece.picture, 0);
        EXPECT_EQ(piece.pieceNumber, k);
        EXPECT_EQ(piece.x, e.x);
        EXPECT_EQ(piece.width, e.width);
        EXPECT_EQ(piece.y, 0);
        EXPECT_EQ(piece.height, 20 * kCell);
        EXPECT_EQ(piece.cropStart, e.cropStart);
        EXPECT_EQ(piece.cropWidth, e.cropWidth);
        EXPECT_EQ(piece.firstPageColumn, e.first);
        EXPECT_EQ(piece.lastPageColumn, e.last);
        ASSERT_EQ(box.obstacles.size(), 1u);
        EXPECT_EQ(box.obstacles[0].xFrom, e.first * kPitch);
        EXPECT_EQ(box.obstacles[0].xTo, (e.last + 1) * kPitch - 1);
        EXPECT_EQ(box.obstacles[0].top, 0);
        EXPECT_EQ(box.obstacles[0].bottom, 20 * kCell - 1);
    }
    // The columns the picture covers hold no text: 乙 goes to the third column of page 1.
    const std::vector<ColumnRun>& runs = book.pages[1].textBox.runs;
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().firstColumn, 2);
    EXPECT_EQ(Utf16ToUtf8(runs.back().columns[0].text), "乙<-P>");
}

TEST(PictureCommandTest, NarrowImageOfAPictureAcrossAPageEnd) {
    // Fitted to the height, the image is narrower than its rectangle and lies wholly on the
    // first page: the piece on the next page reserves its column but shows nothing.
    PictureFolder folder;
    folder.Png("tall", 10, 400);
    LayoutParams params = RoundParams();
    std::vector<std::string> lines(7, "甲");
    lines.push_back("【TP4+tall】乙");
    const TypesetBook book = folder.Run(params, lines);
    ASSERT_EQ(book.pictures.size(), 1u);
    EXPECT_EQ(book.pictures[0].fitMode, PICTURE_FIT_HEIGHT);
    EXPECT_EQ(book.pictures[0].drawX, 7 * kPitch + 9750);
    EXPECT_EQ(book.pictures[0].drawWidth, 500);
    const PicturePiece& first = book.pages[0].textBox.pictures.at(0);
    EXPECT_EQ(first.x, 7 * kPitch + 9750);
    EXPECT_EQ(first.width, 500);
    EXPECT_EQ(first.cropStart, 0);
    EXPECT_EQ(first.cropWidth, 10);
    const PicturePiece& second = book.pages[1].textBox.pictures.at(0);
    EXPECT_EQ(second.firstPageColumn, 0);
    EXPECT_EQ(second.lastPageColumn, 0);
    EXPECT_EQ(second.width, 0);
    EXPECT_EQ(second.cropWidth, 0);
    EXPECT_EQ(book.pages[1].textBox.obstacles.size(), 1u);
}

TEST(PictureCommandTest, LaterPicturesKeepClearOfEarlierOnes) {
    PictureFolder folder;
    LayoutParams params = RoundParams();
    // b collides with a and moves past it; c shares no rows with them and stays; d does not
    // reserve its rectangle (y), so e may overlap it.
    const TypesetBook book = folder.Run(
        params, {"【TP2*5+a】【TP1*5-0*2+b】【TP2*5-0*10+c】【TP1*2-5*0#y#d】【TP1*2-5*0+e】甲"});
    ASSERT_EQ(book.pictures.size(), 5u);
    EXPECT_EQ(book.pictures[0].x, 0);
    EXPECT_EQ(book.pictures[1].x, 2 * kPitch);
    EXPECT_EQ(book.pictures[2].x, 0);
    EXPECT_EQ(book.pictures[3].x, 5 * kPitch);
    EXPECT_EQ(book.pictures[4].x, 5 * kPitch);
    EXPECT_EQ(book.reservedRanges.size(), 4u);
    EXPECT_EQ(book.pages[0].textBox.obstacles.size(), 4u);
    EXPECT_EQ(book.pages[0].textBox.pictures.size(), 5u);
}

TEST(PictureCommandTest, CoverPicture) {
    LayoutParams params = RoundParams();
    const TypesetBook book = RunText(params, {"【FM】【TP+cover】", "書名", "【-FM】", "甲"});
    EXPECT_TRUE(book.pictures.empty());
    EXPECT_EQ(Utf16ToUtf8(book.pages[0].pagePicture.name), "cover");
    EXPECT_EQ(book.pages[0].pagePicture.mode, 0);
    EXPECT_EQ(book.pages[0].pagePicture.placement, 2);
    EXPECT_TRUE(book.pages[0].textBox.pictures.empty());
}

TEST(PictureCommandTest, HugeNumbersStayBounded) {
    struct Case {
        const char* name;
        std::string line;
    };
    const Case cases[] = {
        {"wider than the book", "【TP2147483647*2147483647+a】甲"},
        {"far start", "【TP2147483647*1-2147483647*2147483647+a】甲"},
        {"negative", "【TP-5*-5--5*-5+a】甲"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = RoundParams();
        const TypesetBook book = RunText(params, {c.line});
        // A picture of at most kMaxPicturePages pages of columns, which may start inside a
        // page, and starts at most that many pages ahead.
        for (const Picture& p : book.pictures)
            EXPECT_LE(p.pieces.size(), static_cast<std::size_t>(kMaxPicturePages + 1));
        EXPECT_LE(book.pages.size(), static_cast<std::size_t>(2 * kMaxPicturePages + 2));
        EXPECT_EQ(CountChars(book, u'甲'), 1u);
    }
}

TEST(PictureCommandTest, PicturesOfARunAreLimited) {
    // Every picture collides with the ones before and moves one column on.
    std::string many;
    for (int i = 0; i < kMaxPictures + 50; ++i)
        many += "【TP1*1+a】";
    LayoutParams params = RoundParams();
    const TypesetBook book = RunText(params, {many + "甲"});
    ASSERT_EQ(book.pictures.size(), static_cast<std::size_t>(kMaxPictures));
    EXPECT_EQ(book.pictures.back().x, (kMaxPictures - 1) * kPitch);
    EXPECT_EQ(CountChars(book, u'甲'), 1u);
}

}  // namespace
}  // namespace moshu::test
