#include "pictures/picture_files.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "files/utf.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::ScratchDir;

// Saves a w × h picture of one colour in the given gdk-pixbuf format.
void SavePicture(const std::string& path, int w, int h, const char* format, uint32_t rgba) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);
    gdk_pixbuf_fill(pixbuf, rgba);
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), format, nullptr, nullptr));
    g_object_unref(pixbuf);
}

uint32_t Crc32(const std::string& bytes, size_t from, size_t to) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = from; i < to; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

struct Tree {
    ScratchDir dir;
    PictureFolders folders;
    Tree() {
        for (auto sub : {"data/covers", "data/pics", "data/gwords", "text/gwords", "project"})
            std::filesystem::create_directories(dir.File(sub));
        folders.dataFolder = U16(dir.File("data"));
        folders.textFolder = U16(dir.File("text"));
        folders.projectFolder = U16(dir.File("project"));
    }
    std::u16string Path(const std::string& relative) const { return U16(dir.File(relative)); }
};

TEST(PictureFiles, FoldersOfEachKind) {
    PictureFolders f{u"/d", u"/t", u""};
    struct Case {
        int32_t kind;
        int attempt;
        std::u16string folder;
    } cases[] = {
        {PICTURE_COVER, 0, u"/d/covers"},
        {PICTURE_COVER, 1, u""},
        {PICTURE_GROUND, 0, u"/d/grounds"},
        {PICTURE_FISH, 0, u"/d/fishes"},
        {PICTURE_BORDER, 0, u"/d/borders"},
        {1, 0, u"/t"},
        {5, 1, u"/t"},  // no project: the text's folder again
        {6, 2, u"/d/pics"},
        {PICTURE_CHARACTER, 0, u"/t/gwords"},
        {PICTURE_CHARACTER, 2, u"/d/gwords"},
        {9, 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " attempt " << c.attempt);
        EXPECT_EQ(PictureFolder(f, c.kind, c.attempt), c.folder);
    }
}

TEST(PictureFiles, ExtensionsAndFolderOrder) {
    Tree t;
    test::WriteBytes(t.dir.File("text/seal.png"), "x");
    test::WriteBytes(t.dir.File("text/seal.jpg"), "x");
    test::WriteBytes(t.dir.File("data/pics/only-here.gif"), "x");
    test::WriteBytes(t.dir.File("text/gwords/0006-01.bmp"), "x");
    test::WriteBytes(t.dir.File("data/gwords/0006-01.bmp"), "x");
    test::WriteBytes(t.dir.File("text/Upper.PNG"), "x");
    test::WriteBytes(t.dir.File("text/Upper.PNG.png"), "x");

    struct Case {
        int32_t kind;
        std::u16string name;
        std::string expected;  // relative to the scratch folder; empty for none
    } cases[] = {
        {1, u"seal", "text/seal.jpg"},                 // .jpg is tried before .png
        {1, u"seal.png", "text/seal.png"},             // a known extension is kept
        {2, u"only-here", "data/pics/only-here.gif"},  // third folder
        {PICTURE_CHARACTER, u"0006-01", "text/gwords/0006-01.bmp"},
        {1, u"Upper.PNG", "text/Upper.PNG.png"},  // capitals are no known extension
        {1, u"", ""},
        {PICTURE_COVER, u"missing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        EXPECT_EQ(FindPicture(t.folders, c.kind, c.name),
                  c.expected.empty() ? u"" : t.Path(c.expected));
    }
    // A known extension names the last folder's file even when it is missing: loading fails.
    EXPECT_EQ(FindPicture(t.folders, 1, u"absent.png"), t.Path("data/pics/absent.png"));
}

TEST(PictureFiles, FileTypes) {
    EXPECT_EQ(PictureFileType(u"a.bmp"), PICTURE_TYPE_BMP);
    EXPECT_EQ(PictureFileType(u"a.b/c.emf"), PICTURE_TYPE_EMF);
    EXPECT_EQ(PictureFileType(u"a.PNG"), PICTURE_TYPE_UNKNOWN);
    EXPECT_EQ(PictureFileType(u"dir.png/name"), PICTURE_TYPE_UNKNOWN);
}

TEST(PictureFiles, SizeAndDecoding) {
    ScratchDir dir;
    SavePicture(dir.File("red.png"), 30, 20, "png", 0xFF0000FF);
    SavePicture(dir.File("blue.bmp"), 3, 2, "bmp", 0x0000FFFF);

    auto size = ReadPictureSize(U16(dir.File("red.png")));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 30);
    EXPECT_EQ(size->height, 20);

    PictureImage image;
    ASSERT_TRUE(LoadPicture(U16(dir.File("red.png")), image));
    EXPECT_EQ(image.width, 30);
    EXPECT_EQ(image.height, 20);
    EXPECT_EQ(image.argb[0], 0xFFFF0000u);
    EXPECT_EQ(image.fileType, PICTURE_TYPE_PNG);

    ASSERT_TRUE(LoadPicture(U16(dir.File("blue.bmp")), image));
    EXPECT_EQ(image.argb[5], 0xFF0000FFu);
}

TEST(PictureFiles, BadFilesLeaveThePictureEmpty) {
    ScratchDir dir;
    SavePicture(dir.File("good.png"), 8, 8, "png", 0x00FF00FF);
    std::string png = test::ReadBytes(dir.File("good.png"));

    test::WriteBytes(dir.File("truncated.png"), png.substr(0, png.size() / 2));
    test::WriteBytes(dir.File("text.png"), "this is not a picture");
    // A header claiming 100000 × 100000 pixels, with a valid checksum.
    std::string huge = png;
    PutBigEndian(huge, 16, 100000);
    PutBigEndian(huge, 20, 100000);
    PutBigEndian(huge, 29, Crc32(huge, 12, 29));
    test::WriteBytes(dir.File("huge.png"), huge);

    for (const char* name : {"truncated.png", "text.png", "huge.png", "missing.png"}) {
        SCOPED_TRACE(name);
        PictureImage image;
        image.width = 5;
        std::string error;
        EXPECT_FALSE(LoadPicture(U16(dir.File(name)), image, &error));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.width, 0);
        EXPECT_FALSE(error.empty());
    }
    // The engine only reads the header to fit a picture: the huge one reports its claim.
    auto size = ReadPictureSize(U16(dir.File("huge.png")));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 100000);
}

}  // namespace
}  // namespace moshu
