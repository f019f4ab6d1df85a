#include "pages/picture_store.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/utf.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::ScratchDir;

void SavePng(const std::string& path, int w, int h, uint32_t rgba) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);
    gdk_pixbuf_fill(pixbuf, rgba);
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct Store {
    ScratchDir dir;
    PictureFolders folders;
    Store() {
        std::filesystem::create_directories(dir.File("text"));
        std::filesystem::create_directories(dir.File("data/pics"));
        folders.dataFolder = U16(dir.File("data"));
        folders.textFolder = U16(dir.File("text"));
    }
    std::string File(const std::string& name) const { return dir.File("text/" + name); }
};

// One file is decoded once, however many names and kinds lead to it; a name with a folder in
// it leads nowhere.
TEST(PictureStore, OneDecodingPerFile) {
    Store s;
    SavePng(s.File("bomb.png"), 64, 32, 0xFF0000FF);
    std::filesystem::create_hard_link(s.File("bomb.png"), s.File("copy.png"));
    std::filesystem::create_symlink(s.File("bomb.png"), s.File("link.png"));
    PictureStore store(s.folders);

    testing::internal::CaptureStderr();
    const auto first = store.Get(PICTURE_IN_TEXT, u"bomb.png");
    ASSERT_TRUE(first);
    for (int32_t kind : {PICTURE_IN_TEXT, 2, 5, 6}) {
        for (const char16_t* name : {u"bomb", u"bomb.png", u"copy", u"link.png"}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " " << Utf16ToUtf8(name));
            const auto again = store.Get(kind, name);
            ASSERT_TRUE(again);
            EXPECT_EQ(&*again, &*first);
        }
    }
    for (const char16_t* name : {u"./bomb.png", u"././bomb.png", u"../text/bomb.png"})
        for (int i = 0; i < 2; ++i)
            EXPECT_FALSE(store.Get(PICTURE_IN_TEXT, name));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.decodings(), 1);
    EXPECT_EQ(store.bytes(), 64 * 32 * 4);
    // Each refused name is reported once.
    EXPECT_EQ(Count(err, "picture name './bomb.png' refused"), 1) << err;
    EXPECT_EQ(Count(err, "picture name '../text/bomb.png' refused"), 1) << err;
    EXPECT_EQ(Count(err, "moshu: "), 3) << err;
}

// The decoded pictures kept are bounded in bytes, the least recently used let go first; a
// picture let go stays valid for whoever holds it, and is decoded again when asked for.
TEST(PictureStore, BoundedByBytes) {
    Store s;
    for (const char* name : {"a.png", "b.png", "c.png"})
        SavePng(s.File(name), 32, 32, 0x00FF00FF);
    const int64_t one = 32 * 32 * 4;
    PictureStore store(s.folders, 2 * one + one / 2);

    const auto a = store.Get(PICTURE_IN_TEXT, u"a");
    const auto b = store.Get(PICTURE_IN_TEXT, u"b");
    store.Get(PICTURE_IN_TEXT, u"a");  // b is now the least recently used
    store.Get(PICTURE_IN_TEXT, u"c");
    EXPECT_EQ(store.decodings(), 3);
    EXPECT_EQ(store.bytes(), 2 * one);
    store.Get(PICTURE_IN_TEXT, u"a");
    EXPECT_EQ(store.decodings(), 3);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 32);  // let go by the store, still held here
    EXPECT_NE(&*store.Get(PICTURE_IN_TEXT, u"b"), &*b);
    EXPECT_EQ(store.decodings(), 4);
    EXPECT_LE(store.bytes(), 2 * one + one / 2);

    // A picture larger than the whole bound is still drawn, alone.
    PictureStore tiny(s.folders, 10);
    EXPECT_TRUE(tiny.Get(PICTURE_IN_TEXT, u"a"));
    EXPECT_TRUE(tiny.Get(PICTURE_IN_TEXT, u"b"));
    EXPECT_EQ(tiny.bytes(), one);
}

// A file written again is read again; one that cannot be read is reported once and skipped.
TEST(PictureStore, ChangedAndBadFiles) {
    Store s;
    SavePng(s.File("seal.png"), 4, 4, 0xFF0000FF);
    PictureStore store(s.folders);
    const auto before = store.Get(PICTURE_IN_TEXT, u"seal");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->argb[0], 0xFFFF0000u);
    SavePng(s.File("seal.png"), 6, 6, 0x0000FFFF);
    const auto after = store.Get(PICTURE_IN_TEXT, u"seal");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->width, 6);
    EXPECT_EQ(after->argb[0], 0xFF0000FFu);
    EXPECT_EQ(before->width, 4);

    ASSERT_EQ(mkfifo(s.File("pipe.png").c_str(), 0600), 0);
    test::WriteBytes(s.File("drawing.png"), "<svg xmlns='http://www.w3.org/2000/svg'/>");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(store.Get(PICTURE_IN_TEXT, u"pipe.png"));
        EXPECT_FALSE(store.Get(PICTURE_IN_TEXT, u"drawing"));
        EXPECT_FALSE(store.Get(PICTURE_IN_TEXT, u"absent"));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "pipe.png' skipped: not a regular file"), 1) << err;
    EXPECT_EQ(Count(err, "drawing.png' skipped: not a picture in a supported format"), 1) << err;
    EXPECT_EQ(Count(err, "picture 'absent' not found"), 1) << err;
    EXPECT_EQ(store.decodings(), 3);  // the two seals and the drawing, once
}

}  // namespace
}  // namespace moshu
