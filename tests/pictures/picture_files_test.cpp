#include "pictures/picture_files.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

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

void PutWord(std::string& bytes, uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xff));
    bytes.push_back(static_cast<char>(v >> 8));
}

// A Windows metafile record: its size in words, its function, its parameters.
void PutRecord(std::string& bytes, uint16_t function, std::initializer_list<int> words) {
    const uint32_t size = 3 + static_cast<uint32_t>(words.size());
    PutWord(bytes, size & 0xffff);
    PutWord(bytes, size >> 16);
    PutWord(bytes, function);
    for (int w : words)
        PutWord(bytes, static_cast<uint16_t>(w));
}

// A metafile of 200 × 100 units at `inch` units per inch: a red rectangle over the left half
// and a blue one over the right half, without outlines. Without `placeable` the header that
// gives its size on paper is left out.
std::string Metafile(int inch = 96, bool placeable = true) {
    std::string records;
    PutRecord(records, 0x020B, {0, 0});                  // SetWindowOrg
    PutRecord(records, 0x020C, {100, 200});              // SetWindowExt
    PutRecord(records, 0x02FA, {5, 0, 0, 0, 0});         // CreatePenIndirect: PS_NULL
    PutRecord(records, 0x012D, {0});                     // SelectObject
    PutRecord(records, 0x02FC, {0, 0x00ff, 0x0000, 0});  // CreateBrushIndirect: solid red
    PutRecord(records, 0x012D, {1});
    PutRecord(records, 0x041B, {100, 100, 0, 0});        // Rectangle: bottom, right, top, left
    PutRecord(records, 0x01F0, {1});                     // DeleteObject
    PutRecord(records, 0x02FC, {0, 0x0000, 0x00ff, 0});  // solid blue
    PutRecord(records, 0x012D, {1});
    PutRecord(records, 0x041B, {100, 200, 0, 100});
    PutRecord(records, 0x0000, {});  // EOF
    std::string file;
    if (placeable) {
        std::string header;
        PutWord(header, 0xCDD7);
        PutWord(header, 0x9AC6);
        for (int w : {0, 0, 0, 200, 100, inch, 0, 0})
            PutWord(header, static_cast<uint16_t>(w));
        uint16_t checksum = 0;
        for (size_t i = 0; i < header.size(); i += 2)
            checksum ^= static_cast<uint16_t>(static_cast<unsigned char>(header[i]) |
                                              static_cast<unsigned char>(header[i + 1]) << 8);
        PutWord(header, checksum);
        file = header;
    }
    const uint32_t words = 9 + static_cast<uint32_t>(records.size() / 2);
    for (int w : {1, 9, 0x0300, static_cast<int>(words & 0xffff), static_cast<int>(words >> 16), 2,
                  8, 0, 0})
        PutWord(file, static_cast<uint16_t>(w));
    return file + records;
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

// A name is a file name: one that leads out of the folders of its kind finds nothing, even
// where the file it points at exists.
TEST(PictureFiles, NamesStayInTheFoldersOfTheirKind) {
    Tree t;
    for (auto sub : {"data/grounds", "data/fishes", "data/borders", "secret"})
        std::filesystem::create_directories(t.dir.File(sub));
    test::WriteBytes(t.dir.File("secret/secret.png"), "x");
    test::WriteBytes(t.dir.File("data/secret.png"), "x");
    const std::u16string absolute = t.Path("secret/secret.png");
    const std::u16string names[] = {u"../../secret/secret.png",
                                    u"../../secret/secret",
                                    u"../secret.png",
                                    u"./../secret.png",
                                    absolute,
                                    u"..",
                                    u"."};
    for (int32_t kind : {PICTURE_COVER, PICTURE_IN_TEXT, 2, PICTURE_CHARACTER, PICTURE_GROUND, 5, 6,
                         PICTURE_FISH, PICTURE_BORDER}) {
        for (const std::u16string& name : names) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " " << Utf16ToUtf8(name));
            EXPECT_EQ(FindPicture(t.folders, kind, name), u"");
        }
    }
    // A backslash is no separator here, but it is no part of a file name either.
    test::WriteBytes(t.dir.File("text/a\\b.png"), "x");
    EXPECT_EQ(FindPicture(t.folders, PICTURE_IN_TEXT, u"a\\b.png"), u"");
    // A name that only looks odd is still a name.
    test::WriteBytes(t.dir.File("text/seal..old.png"), "x");
    EXPECT_EQ(FindPicture(t.folders, PICTURE_IN_TEXT, u"seal..old"), t.Path("text/seal..old.png"));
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
    // Cut in the middle of its pixels: the decoder must not fill the rest in.
    const std::string landscape =
        test::ReadBytes(std::string(MOSHU_SOURCE_DIR) + "/data/pics/山水.png");
    ASSERT_GT(landscape.size(), 2000u);
    test::WriteBytes(dir.File("cut-in-data.png"), landscape.substr(0, 1000));
    test::WriteBytes(dir.File("text.png"), "this is not a picture");
    // A header claiming 100000 × 100000 pixels, with a valid checksum.
    std::string huge = png;
    PutBigEndian(huge, 16, 100000);
    PutBigEndian(huge, 20, 100000);
    PutBigEndian(huge, 29, Crc32(huge, 12, 29));
    test::WriteBytes(dir.File("huge.png"), huge);

    for (const char* name :
         {"truncated.png", "cut-in-data.png", "text.png", "huge.png", "missing.png"}) {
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

// A pipe named as a picture is never read: reading it would wait for a writer for ever. If the
// code under test blocks anyway, a watchdog opens the pipe for writing after a few seconds so
// that the test ends, and the test fails.
TEST(PictureFiles, APipeIsNotRead) {
    ScratchDir dir;
    const std::string fifo = dir.File("pipe.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool rescued = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) return;
        while (!done) {
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued = true;
                close(fd);
            }
            finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; });
        }
    });

    EXPECT_FALSE(ReadPictureSize(U16(fifo)));
    PictureImage image;
    std::string error;
    EXPECT_FALSE(LoadPicture(U16(fifo), image, &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_FALSE(LoadPicture(U16(dir.path()), image, &error));  // nor is a folder
    EXPECT_EQ(error, "not a regular file");
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    EXPECT_FALSE(rescued) << "reading the pipe blocked";
}

// Only the formats of the known file types are decoded, recognised by their content: other
// formats that the platform's decoder would read are refused, whatever the file is called.
TEST(PictureFiles, OnlyTheSupportedFormatsAreDecoded) {
    ScratchDir dir;
    SavePicture(dir.File("real.png"), 4, 4, "png", 0xFF0000FF);
    SavePicture(dir.File("real.tif"), 4, 4, "tiff", 0xFF0000FF);
    SavePicture(dir.File("real.jpg"), 4, 4, "jpeg", 0xFF0000FF);
    SavePicture(dir.File("real.ico"), 4, 4, "ico", 0xFF0000FF);
    // A PNG under another known extension is read as what it is.
    std::filesystem::copy_file(dir.File("real.png"), dir.File("png-inside.jpg"));
    test::WriteBytes(dir.File("seal.png"),
                     "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                     "<rect width='4' height='4' fill='red'/></svg>");
    test::WriteBytes(dir.File("icon.png"), test::ReadBytes(dir.File("real.ico")));
    test::WriteBytes(dir.File("pixmap.gif"),
                     "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", "
                     "\"a c #FF0000\", \"a\"};\n");
    test::WriteBytes(dir.File("portable.bmp"), std::string("P6 1 1 255\n\xff\0\0", 14));
    test::WriteBytes(dir.File("meta.emf"), [] {
        std::string emf(88, '\0');
        emf[0] = 1;
        emf.replace(40, 4, " EMF");
        return emf;
    }());

    for (const char* name : {"real.png", "real.tif", "real.jpg", "png-inside.jpg"}) {
        SCOPED_TRACE(name);
        PictureImage image;
        std::string error;
        EXPECT_TRUE(LoadPicture(U16(dir.File(name)), image, &error)) << error;
        EXPECT_EQ(image.width, 4);
        EXPECT_TRUE(ReadPictureSize(U16(dir.File(name))));
    }
    struct Refused {
        const char* name;
        const char* error;
    } refused[] = {
        {"seal.png", "not a picture in a supported format (bmp, jpg, gif, tif, png, wmf)"},
        {"icon.png", "not a picture in a supported format (bmp, jpg, gif, tif, png, wmf)"},
        {"pixmap.gif", "not a picture in a supported format (bmp, jpg, gif, tif, png, wmf)"},
        {"portable.bmp", "not a picture in a supported format (bmp, jpg, gif, tif, png, wmf)"},
        {"meta.emf", "EMF pictures are not supported"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        PictureImage image;
        std::string error;
        EXPECT_FALSE(LoadPicture(U16(dir.File(r.name)), image, &error));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(error, r.error);
        EXPECT_FALSE(ReadPictureSize(U16(dir.File(r.name))));
    }
}

// Headers that claim more pixels than a picture may have stop the decoder before it allocates
// them, in every format.
TEST(PictureFiles, TooManyPixelsAreNotDecoded) {
    ScratchDir dir;
    SavePicture(dir.File("small.bmp"), 2, 2, "bmp", 0xFF0000FF);
    std::string bmp = test::ReadBytes(dir.File("small.bmp"));
    for (int i = 0; i < 4; ++i) {
        bmp[18 + i] = static_cast<char>((30000 >> (8 * i)) & 0xff);  // width
        bmp[22 + i] = static_cast<char>((30000 >> (8 * i)) & 0xff);  // height
    }
    test::WriteBytes(dir.File("huge.bmp"), bmp);
    // A GIF of 65535 × 65535 pixels: header, screen, one image of that size, its first codes.
    using namespace std::string_literals;
    test::WriteBytes(dir.File("huge.gif"),
                     "GIF89a\xff\xff\xff\xff\x80\0\0"
                     "\0\0\0\xff\xff\xff"s +
                         std::string(3, '\0') + ",\0\0\0\0\xff\xff\xff\xff\0\x02\x02\x44\x01\0;"s);
    for (const char* name : {"huge.bmp", "huge.gif"}) {
        SCOPED_TRACE(name);
        PictureImage image;
        std::string error;
        EXPECT_FALSE(LoadPicture(U16(dir.File(name)), image, &error));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(error.rfind("picture too large", 0), 0u) << error;
    }
}

// An 8-bit run-length BMP of w × h grey pixels whose runs stop after `rows` rows with an end
// of bitmap: the rows it never reaches are meant to be transparent.
std::string RunLengthBmp(int32_t w, int32_t h, int32_t rows) {
    std::string palette;
    for (int i = 0; i < 256; ++i)
        palette += {static_cast<char>(i), static_cast<char>(i), static_cast<char>(i), '\0'};
    std::string data;
    for (int32_t r = 0; r < rows; ++r)
        data += {static_cast<char>(w), static_cast<char>(100), '\0', '\0'};  // w ≤ 255
    data += {'\0', '\1'};
    const uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size());
    std::string bytes = "BM";
    auto put32 = [&](uint32_t v) {
        PutWord(bytes, static_cast<uint16_t>(v & 0xffff));
        PutWord(bytes, static_cast<uint16_t>(v >> 16));
    };
    put32(offset + static_cast<uint32_t>(data.size()));
    put32(0);
    put32(offset);
    for (uint32_t v : {40u, static_cast<uint32_t>(w), static_cast<uint32_t>(h)})
        put32(v);
    PutWord(bytes, 1);  // planes
    PutWord(bytes, 8);  // bits per pixel
    for (uint32_t v : {1u, static_cast<uint32_t>(data.size()), 2835u, 2835u, 256u, 0u})
        put32(v);  // compression 1: RLE8
    return bytes + palette + data;
}

// A BMP or JPEG that ends before its last row is refused, as a PNG is: the decoders would
// take it for the whole picture and leave the missing rows black (or whatever the memory
// held). A run-length BMP that ends its runs early is whole, and still decodes.
TEST(PictureFiles, PicturesCutShortAreNotDecoded) {
    ScratchDir dir;
    SavePicture(dir.File("whole.bmp"), 300, 200, "bmp", 0x336699FF);
    SavePicture(dir.File("whole.jpg"), 300, 200, "jpeg", 0x336699FF);
    test::WriteBytes(dir.File("short-runs.bmp"), RunLengthBmp(30, 20, 5));
    // A thumbnail in a segment of its own has its own end marker; bytes after the end of the
    // picture are not looked at.
    SavePicture(dir.File("thumbnail.jpg"), 8, 8, "jpeg", 0xFF0000FF);
    const std::string thumbnail = test::ReadBytes(dir.File("thumbnail.jpg"));
    const std::string jpeg = test::ReadBytes(dir.File("whole.jpg"));
    const size_t segment = thumbnail.size() + 2;
    const std::string withThumbnail =
        jpeg.substr(0, 2) + "\xff\xe1" + static_cast<char>(segment >> 8) +
        static_cast<char>(segment & 0xff) + thumbnail + jpeg.substr(2);
    test::WriteBytes(dir.File("thumbnail-and-tail.jpg"), withThumbnail + "\xff\xda tail");
    for (const char* name :
         {"whole.bmp", "whole.jpg", "short-runs.bmp", "thumbnail-and-tail.jpg"}) {
        SCOPED_TRACE(name);
        PictureImage image;
        std::string error;
        EXPECT_TRUE(LoadPicture(U16(dir.File(name)), image, &error)) << error;
        EXPECT_FALSE(image.empty());
    }
    // Each cut a third from its end, in the middle of its pixels.
    const std::string bmp = test::ReadBytes(dir.File("whole.bmp"));
    const struct {
        const char* name;
        std::string bytes;
    } cuts[] = {
        {"cut.bmp", bmp.substr(0, bmp.size() * 2 / 3)},
        {"cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3)},
        {"cut-with-thumbnail.jpg", withThumbnail.substr(0, withThumbnail.size() - jpeg.size() / 3)},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        test::WriteBytes(dir.File(cut.name), cut.bytes);
        PictureImage image;
        std::string error;
        EXPECT_FALSE(LoadPicture(U16(dir.File(cut.name)), image, &error));
        EXPECT_TRUE(image.empty());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace moshu

namespace moshu {
namespace {

// Metafiles decode (the decoder needs its fonts installed); their size comes from the
// placeable header, at 72 pixels per inch.
TEST(PictureFiles, Metafiles) {
    ScratchDir dir;
    test::WriteBytes(dir.File("halves.wmf"), Metafile());
    const auto size = ReadPictureSize(U16(dir.File("halves.wmf")));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 150);  // 200 units at 96 per inch
    EXPECT_EQ(size->height, 75);

    PictureImage image;
    std::string error;
    ASSERT_TRUE(LoadPicture(U16(dir.File("halves.wmf")), image, &error)) << error;
    EXPECT_EQ(image.width, 150);
    EXPECT_EQ(image.height, 75);
    EXPECT_EQ(image.fileType, PICTURE_TYPE_WMF);
    const auto at = [&](int x, int y) { return image.argb[static_cast<size_t>(y) * 150 + x]; };
    EXPECT_EQ(at(30, 37), 0xFFFF0000u);   // red on the left
    EXPECT_EQ(at(120, 37), 0xFF0000FFu);  // blue on the right

    struct Refused {
        std::string bytes;
        std::string error;
    } refused[] = {
        {Metafile(96, false), "a WMF picture without its placeable header is not supported"},
        {Metafile(1), "picture too large (14400 x 7200 pixels)"},
        {Metafile(0), "a WMF picture without a size in its header"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.error);
        test::WriteBytes(dir.File("bad.wmf"), r.bytes);
        EXPECT_FALSE(LoadPicture(U16(dir.File("bad.wmf")), image, &error));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(error, r.error);
    }
}

}  // namespace
}  // namespace moshu
