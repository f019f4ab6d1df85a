#include "fonts/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "files/utf.h"
#include "fonts/pinned_fonts.h"
#include "params/font_para.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::PinnedFontConfig;
using test::ScratchDir;
using test::SharedFaces;

constexpr const char* kNotoSerifRegular = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc";
constexpr const char* kNotoSerifBold = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc";

// Windows face names of parameter files resolve through moshu-fonts.conf to the installed
// face of the expected family, file and collection index; bold asks for the real bold face.
TEST(FaceCacheTest, WindowsNamesResolveToMappedFaces) {
    struct Case {
        const char* name;
        int32_t type;
        const char* family;
        const char* file;  // file name inside its folder
        int index;
        bool bold;
    };
    const Case cases[] = {
        {"宋体", NORMAL, "Noto Serif CJK SC", "NotoSerifCJK-Regular.ttc", 2, false},
        {"simsun", NORMAL, "Noto Serif CJK SC", "NotoSerifCJK-Regular.ttc", 2, false},
        {"Noto Serif CJK SC", NORMAL, "Noto Serif CJK SC", "NotoSerifCJK-Regular.ttc", 2, false},
        {"宋体", BOLD, "Noto Serif CJK SC", "NotoSerifCJK-Bold.ttc", 2, true},
        {"宋体", BOLD_ITALICS, "Noto Serif CJK SC", "NotoSerifCJK-Bold.ttc", 2, true},
        {"明體", NORMAL, "Noto Serif CJK TC", "NotoSerifCJK-Regular.ttc", 3, false},
        {"MingLiU", NORMAL, "Noto Serif CJK TC", "NotoSerifCJK-Regular.ttc", 3, false},
        {"楷体", NORMAL, "AR PL UKai CN", "ukai.ttc", 0, false},
        {"楷体", BOLD, "AR PL UKai CN", "ukai.ttc", 0, false},  // no bold face: synthetic
        {"標楷體", NORMAL, "AR PL UKai TW", "ukai.ttc", 2, false},
        {"仿宋", NORMAL, "AR PL UKai CN", "ukai.ttc", 0, false},
        {"仿宋體", NORMAL, "cwTeXFangSong", "cwfs.ttf", 0, false},
        {"黑体", NORMAL, "Noto Sans CJK SC", "NotoSansCJK-Regular.ttc", 2, false},
        {"微軟正黑體", NORMAL, "Noto Sans CJK TC", "NotoSansCJK-Regular.ttc", 3, false},
        {"SimSun-ExtB", NORMAL, "HanaMinB", "HanaMinB.ttf", 0, false},
        {"花園明朝A", NORMAL, "HanaMinA", "HanaMinA.ttf", 0, false},  // a second family name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(c.type));
        const FontFace* face = SharedFaces().FindFace(U16(c.name), c.type);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->family(), c.family);
        EXPECT_EQ(std::filesystem::path(face->filePath()).filename(), c.file);
        EXPECT_EQ(face->faceIndex(), c.index);
        EXPECT_EQ(face->isBold(), c.bold);
        EXPECT_FALSE(face->isItalic());  // no CJK family here has an italic face
        EXPECT_TRUE(face->HasGlyph(U'一'));
    }
}

TEST(FaceCacheTest, NameEndsAtFirstNul) {
    const std::u16string name = u"宋体" + std::u16string(1, u'\0') + u"NoSuchFace";
    EXPECT_EQ(SharedFaces().FindFace(name, NORMAL), SharedFaces().FindFace(u"宋体", NORMAL));
}

// A collection opens at the index fontconfig gives, and each face (file + index) opens once:
// names mapping to one face share it, and faces of one file share its bytes.
TEST(FaceCacheTest, CollectionFacesOpenOnceAtTheirIndex) {
    FaceCache& cache = SharedFaces();
    const FontFace* song = cache.FindFace(u"宋体", NORMAL);
    const FontFace* ming = cache.FindFace(u"明體", NORMAL);
    ASSERT_NE(song, nullptr);
    ASSERT_NE(ming, nullptr);
    EXPECT_EQ(song->filePath(), kNotoSerifRegular);
    EXPECT_STREQ(song->ftFace()->family_name, "Noto Serif CJK SC");
    EXPECT_EQ(song->ftFace()->face_index, 2);
    EXPECT_STREQ(ming->ftFace()->family_name, "Noto Serif CJK TC");

    EXPECT_EQ(cache.FindFace(u"SimSun", NORMAL), song);
    EXPECT_EQ(cache.FindFace(u"新宋体", ITALICS), song);  // no italic face: the regular one
    EXPECT_EQ(cache.FindFace(u"Noto Serif CJK SC", NORMAL), song);
    EXPECT_NE(ming, song);
    EXPECT_EQ(ming->ftFace()->stream->base, song->ftFace()->stream->base);

    const FontFace* bold = cache.FindFace(u"宋体", BOLD);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->filePath(), kNotoSerifBold);
    EXPECT_NE(bold->ftFace()->stream->base, song->ftFace()->stream->base);
}

// A name no installed family answers to is null, not fontconfig's last-resort default, and
// is reported once whatever the TYPE; an empty name is null without a report.
TEST(FaceCacheTest, UnknownNamesAreNullAndReportedOnce) {
    FaceCache cache(PinnedFontConfig());
    const std::u16string huge(100000, u'宋');
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.FindFace(u"NoSuchFace123", NORMAL), nullptr);
    EXPECT_EQ(cache.FindFace(u"NoSuchFace123", BOLD), nullptr);
    EXPECT_EQ(cache.FindFace(u"NoSuchFace123", NORMAL), nullptr);
    EXPECT_EQ(cache.FindFace(u"", NORMAL), nullptr);
    EXPECT_EQ(cache.FindFace(u"serif", NORMAL), nullptr);  // a generic name is no face
    EXPECT_EQ(cache.FindFace(huge, NORMAL), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.substr(0, err.find('\n') + 1),
              "moshu: font 'NoSuchFace123' resolves to no installed family\n");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_NE(err.find("moshu: font 'serif' resolves"), std::string::npos);
    EXPECT_LT(err.size(), 500u);  // the huge name is shortened in its report
}

// The acceptance test must hold against configurations that add families to every name: a
// global strong preference at the head, and generic families with strong language defaults
// (as the system's CJK rules add in a Chinese locale) after the name's own aliases.
TEST(FaceCacheTest, FamiliesAddedToEveryNameDoNotCount) {
    ScratchDir dir;
    const std::string conf = dir.File("rules.conf");
    test::WriteBytes(conf, R"(<?xml version="1.0"?>
<fontconfig>
  <include>)" + PinnedFontConfig() +
                               R"(</include>
  <match target="pattern">
    <edit name="family" mode="prepend_first" binding="strong"><string>HanaMinB</string></edit>
  </match>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Sans CJK SC</string></edit>
  </match>
  <alias binding="same">
    <family>Win Face</family>
    <accept><family>AR PL UKai TW</family></accept>
  </alias>
  <alias><family>Win Face</family><default><family>serif</family></default></alias>
  <alias><family>Serif Face</family><default><family>serif</family></default></alias>
  <match target="pattern">
    <test name="family"><string>serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Serif CJK TC</string></edit>
  </match>
</fontconfig>
)");
    FaceCache cache(conf);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.FindFace(u"NoSuchFace123", NORMAL), nullptr);
    EXPECT_EQ(cache.FindFace(u"Serif Face", NORMAL), nullptr);  // only a generic family
    testing::internal::GetCapturedStderr();
    struct Case {
        const char16_t* name;
        const char* family;
    };
    const Case cases[] = {
        {u"黑体", "Noto Sans CJK SC"},  {u"宋体", "Noto Serif CJK SC"},
        {u"HanaMinB", "HanaMinB"},      {u"Noto Sans CJK SC", "Noto Sans CJK SC"},
        {u"Win Face", "AR PL UKai TW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        const FontFace* face = cache.FindFace(c.name, NORMAL);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->family(), c.family);
    }
    ASSERT_FALSE(cache.RareFaces().empty());
    EXPECT_EQ(cache.RareFaces()[0]->family(), "HanaMinA");
}

// The rare-character faces of moshu-fonts.conf, in order, those not installed skipped.
TEST(FaceCacheTest, RareFacesFollowTheConfiguration) {
    std::vector<std::string> families;
    for (const FontFace* f : SharedFaces().RareFaces())
        families.push_back(f->family());
    const std::vector<std::string> expected = {"HanaMinA", "HanaMinB", "Noto Serif CJK TC",
                                               "AR PL UMing HK"};
    EXPECT_EQ(families, expected);
    EXPECT_TRUE(SharedFaces().RareFaces()[1]->HasGlyph(0x2A6D6));
}

TEST(FaceCacheTest, GlyphIndexIsZeroForMissingAndInvalidCodePoints) {
    const FontFace* song = SharedFaces().FindFace(u"宋体", NORMAL);
    ASSERT_NE(song, nullptr);
    EXPECT_NE(song->GlyphIndex(U'国'), 0u);
    EXPECT_EQ(song->GlyphIndex(0x20000), 0u);  // CJK Ext. B is not in Noto CJK
    EXPECT_EQ(song->GlyphIndex(0x110000), 0u);
    EXPECT_EQ(song->GlyphIndex(0xFFFFFFFF), 0u);
}

// A file fontconfig listed but FreeType cannot open (changed since it was scanned) leaves the
// name without a face, reported once.
TEST(FaceCacheTest, UnreadableFontFileIsNoFace) {
    ScratchDir dir;
    const std::string fonts = dir.File("fonts");
    std::filesystem::create_directory(fonts);
    std::filesystem::copy_file("/usr/share/fonts/truetype/cwtex/cwheib.ttf", fonts + "/cwheib.ttf");
    const std::string conf = dir.File("fonts.conf");
    test::WriteBytes(conf, "<fontconfig><dir>" + fonts + "</dir><cachedir>" + dir.File("cache") +
                               "</cachedir></fontconfig>");
    FaceCache cache(conf);
    test::WriteBytes(fonts + "/cwheib.ttf", "not a font any more");
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.FindFace(u"cwTeXHeiBold", NORMAL), nullptr);
    EXPECT_EQ(cache.FindFace(u"cwTeX 粗黑體", NORMAL), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cwheib.ttf' (face 0) cannot be opened"), std::string::npos) << err;
    EXPECT_EQ(err.find("cannot be opened"), err.rfind("cannot be opened")) << err;
}

// The system's configuration with the shipped names: an unknown name is still no face.
TEST(FaceCacheTest, SystemConfigurationRejectsUnknownNames) {
    FaceCache cache;
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.FindFace(u"NoSuchFace123", NORMAL), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(cache.FindFace(u"宋体", NORMAL), nullptr);
}

// A family with only a regular face must be drawn with synthetic bold and italic, whatever
// TYPE asked for its file first (the system configuration reports the requested weight).
TEST(FaceCacheTest, StyleOfAFaceComesFromTheFaceItself) {
    for (int32_t first : {BOLD_ITALICS, NORMAL}) {
        SCOPED_TRACE(first);
        FaceCache cache;
        const FontFace* asked = cache.FindFace(u"HanaMinA", first);
        ASSERT_NE(asked, nullptr);
        EXPECT_FALSE(asked->isBold());
        EXPECT_FALSE(asked->isItalic());
        EXPECT_EQ(cache.FindFace(u"HanaMinA", first == NORMAL ? BOLD_ITALICS : NORMAL), asked);
    }
    FaceCache cache;
    const FontFace* bold = cache.FindFace(u"Noto Serif CJK SC", BOLD);
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->isBold());
}

}  // namespace
}  // namespace moshu
