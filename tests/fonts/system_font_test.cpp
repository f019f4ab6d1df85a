#include "fonts/system_font.h"

#include <gtest/gtest.h>

#include <climits>

#include "files/utf.h"
#include "fonts/pinned_fonts.h"

namespace moshu {
namespace {

using test::PinnedFontConfig;
using test::SharedFaces;

TFontPara Font(const char* name, int32_t size, uint32_t color = 0, int32_t width = 0,
               int32_t type = NORMAL) {
    TFontPara f;
    f.NAME = U16(name);
    f.SIZE = size;
    f.WIDTH = width;
    f.TYPE = type;
    f.COLOR = color;
    return f;
}

// A 30 px em of a real face: cw is the advance of 国 (a full em in a CJK face, the em width
// when the em is narrowed), ch the text height, which holds the em plus the internal leading.
TEST(SystemFontTest, MetricsOfAThirtyPixelEm) {
    const SystemFont f = MakeSystemFont(SharedFaces(), Font("宋体", 3000));
    ASSERT_NE(f.face, nullptr);
    EXPECT_EQ(f.emHeight, 30);
    EXPECT_EQ(f.emWidth, 30);
    EXPECT_EQ(f.metrics.cw, 30);
    EXPECT_EQ(f.metrics.ch, f.metrics.textHeight);
    EXPECT_GE(f.metrics.textHeight, 30);
    EXPECT_LE(f.metrics.textHeight, 50);
    EXPECT_EQ(f.metrics.internalLeading, f.metrics.textHeight - 30);
    EXPECT_GE(f.metrics.externalLeading, 0);
    EXPECT_GT(f.metrics.ascent, f.metrics.textHeight / 2);
    EXPECT_LT(f.metrics.ascent, f.metrics.textHeight);
    EXPECT_FALSE(f.syntheticBold);
    EXPECT_FALSE(f.syntheticItalic);

    const SystemFont narrow = MakeSystemFont(SharedFaces(), Font("宋体", 3000, 0, 1500));
    EXPECT_EQ(narrow.emWidth, 15);
    EXPECT_EQ(narrow.metrics.cw, 15);
    EXPECT_EQ(narrow.metrics.textHeight, f.metrics.textHeight);

    // The Kai face has other vertical metrics, but its ideographs are a full em wide too.
    const SystemFont kai = MakeSystemFont(SharedFaces(), Font("楷体", 3000));
    ASSERT_NE(kai.face, nullptr);
    EXPECT_EQ(kai.metrics.cw, 30);
    EXPECT_EQ(kai.metrics.internalLeading, kai.metrics.textHeight - 30);
}

// Sizes as whole pixels, hostile values clamped, and nominal metrics without a face.
TEST(SystemFontTest, EmSizesAndNominalMetrics) {
    struct Case {
        const char* name;
        int32_t size, width;
        double emHeight, emWidth;
    };
    const Case cases[] = {
        {"宋体", 3050, 0, 30, 30},   // truncated
        {"宋体", 3000, 99, 30, 30},  // a width below one pixel: square
        {"宋体", 0, 1500, 0, 0},     // no em: nothing to draw
        {"宋体", 99, 0, 0, 0},
        {"宋体", -3000, -1500, 0, 0},
        {"宋体", INT32_MAX, INT32_MAX, kMaxEmPixels, kMaxEmPixels},
        {"宋体", INT32_MIN, INT32_MAX, 0, 0},
        {"NoSuchFace123", 3000, 0, 30, 30},
        {"NoSuchFace123", 3000, 1600, 30, 16},
        {"", 2000, 0, 20, 20},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size) + " " +
                     std::to_string(c.width));
        const SystemFont f = MakeSystemFont(SharedFaces(), Font(c.name, c.size, 0, c.width));
        EXPECT_EQ(f.emHeight, c.emHeight);
        EXPECT_EQ(f.emWidth, c.emWidth);
        EXPECT_GE(f.metrics.textHeight, 0);
        EXPECT_GE(f.metrics.cw, 0);
        if (!f.face || c.emHeight == 0) {
            EXPECT_EQ(f.metrics.cw, static_cast<int32_t>(c.emWidth));
            EXPECT_EQ(f.metrics.ch, static_cast<int32_t>(c.emHeight));
            EXPECT_EQ(f.metrics.textHeight, static_cast<int32_t>(c.emHeight));
            EXPECT_EQ(f.metrics.internalLeading, 0);
        }
    }
    testing::internal::GetCapturedStderr();
}

// TYPE picks the real bold face where the family has one, else asks for synthetic emboldening
// or slant; an unknown TYPE is normal.
TEST(SystemFontTest, TypeUsesRealFacesElseSynthesis) {
    struct Case {
        const char* name;
        int32_t type;
        bool faceBold, syntheticBold, syntheticItalic;
    };
    const Case cases[] = {
        {"宋体", NORMAL, false, false, false}, {"宋体", BOLD, true, false, false},
        {"宋体", ITALICS, false, false, true}, {"宋体", BOLD_ITALICS, true, false, true},
        {"楷体", BOLD, false, true, false},    {"楷体", BOLD_ITALICS, false, true, true},
        {"宋体", 7, false, false, false},      {"宋体", -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(c.type));
        const SystemFont f = MakeSystemFont(SharedFaces(), Font(c.name, 3000, 0, 0, c.type));
        ASSERT_NE(f.face, nullptr);
        EXPECT_EQ(f.face->isBold(), c.faceBold);
        EXPECT_EQ(f.syntheticBold, c.syntheticBold);
        EXPECT_EQ(f.syntheticItalic, c.syntheticItalic);
    }
}

// The order of the search: the font, its fallbacks (each in its own colour and size), the
// rare-character faces (in the font's colour and size), and when none has the glyph the last
// fallback tried (or the font itself) with `missing` set.
TEST(SystemFontTest, GlyphFallbackOrder) {
    constexpr uint32_t kMain = 0x000011, kFirst = 0x002200, kSecond = 0x330000;
    const TFontPara song = Font("宋体", 3000, kMain);
    TFontPara uming = Font("AR PL UMing TW", 3000, kMain);
    uming.fallbackFonts = {Font("AR PL UKai TW", 2400, kFirst), Font("黑体", 2000, kSecond)};
    TFontPara unknown = Font("NoSuchFace123", 3000, kMain);
    unknown.fallbackFonts = {Font("宋体", 2600, kFirst)};

    struct Case {
        const char* what;
        const TFontPara* font;
        char32_t codePoint;
        const char* family;  // null: no face
        uint32_t color;
        double emHeight;
        bool missing;
    };
    const Case cases[] = {
        {"the font has it", &song, U'国', "Noto Serif CJK SC", kMain, 30, false},
        {"the font has it, fallbacks unused", &uming, U'国', "AR PL UMing TW", kMain, 30, false},
        {"first fallback lacks it, second has it", &uming, 0x3400, "Noto Sans CJK SC", kSecond, 20,
         false},
        {"a face that is no face falls back", &unknown, U'国', "Noto Serif CJK SC", kFirst, 26,
         false},
        {"Ext. B only in the rare faces", &song, 0x20000, "HanaMinA", kMain, 30, false},
        {"Ext. B only in the second rare face", &uming, 0x2A6D6, "HanaMinB", kMain, 30, false},
        {"no face at all, no fallbacks", &song, 0x30000, "Noto Serif CJK SC", kMain, 30, true},
        {"no face at all: the last fallback", &uming, 0x30000, "Noto Sans CJK SC", kMain, 20, true},
        {"no face for the font nor the glyph", &unknown, 0x30000, "Noto Serif CJK SC", kMain, 26,
         true},
    };
    FaceCache cache(PinnedFontConfig());
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GlyphChoice choice = ChooseGlyphFont(cache, *c.font, c.codePoint);
        ASSERT_NE(choice.font.face, nullptr);
        EXPECT_EQ(choice.font.face->family(), c.family);
        EXPECT_EQ(choice.color, c.color);
        EXPECT_EQ(choice.font.emHeight, c.emHeight);
        EXPECT_EQ(choice.missing, c.missing);
        EXPECT_EQ(choice.glyphIndex, choice.font.face->GlyphIndex(c.codePoint));
        EXPECT_EQ(choice.glyphIndex != 0, !c.missing);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "moshu: font 'NoSuchFace123' resolves to no installed family\n"
              "moshu: no installed font has U+30000 \xF0\xB0\x80\x80\n");
    EXPECT_EQ(cache.missingGlyphs(), std::set<char32_t>{0x30000});
}

TEST(SystemFontTest, MissingFaceWithoutFallbacksIsTheFontItself) {
    FaceCache cache(PinnedFontConfig());
    testing::internal::CaptureStderr();
    const GlyphChoice choice = ChooseGlyphFont(cache, Font("NoSuchFace123", 3000, 7), 0x30000);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(choice.font.face, nullptr);
    EXPECT_EQ(choice.font.emHeight, 30);
    EXPECT_EQ(choice.font.metrics.cw, 30);
    EXPECT_EQ(choice.color, 7u);
    EXPECT_EQ(choice.glyphIndex, 0u);
    EXPECT_TRUE(choice.missing);
}

TEST(SystemFontTest, CodePointsFromSurrogatePairs) {
    struct Case {
        std::u16string text;
        size_t pos;
        char32_t expected;
    };
    const Case cases[] = {
        {u"国", 0, U'国'},
        {u"𠀀", 0, 0x20000},
        {u"a𪛖", 1, 0x2A6D6},
        {u"𪛖", 1, 0xDED6},                                // the low half on its own
        {std::u16string(1, char16_t(0xD840)), 0, 0xD840},  // a lone high surrogate at the end
        {std::u16string{char16_t(0xD840), u'国'}, 0, 0xD840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(CodePointAt(c.text, c.pos), c.expected);
    }
}

}  // namespace
}  // namespace moshu
