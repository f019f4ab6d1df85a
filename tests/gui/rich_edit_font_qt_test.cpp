// The text pane's font record and the editor's character format: sizes in twips, the style
// bits, 0x00BBGGRR colours, the character set and the automatic backgrounds, both ways and
// through a document.
#include "gui/rich_edit_font_qt.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>

namespace moshu {
namespace {

TRichEditFont Unusual() {
    TRichEditFont font;
    font.FACE_NAME = u"宋体";
    font.TYPE = 3;
    font.SIZE = 17;
    font.charset = 134;
    font.underline = true;
    font.TEXT_COLOR = 0x00123456;
    font.BACK_COLOR = 0x00ABCDEF;
    font.SYS_BKCOLOR = false;
    font.BACK_COLOR_CURR_PAGE = 0x00010203;
    font.SYS_BKCOLOR_CURR_PAGE = true;
    return font;
}

TEST(RichEditFontQt, RoundTripsThroughTheCharacterFormatAndADocument) {
    const struct {
        const char* name;
        TRichEditFont font;
    } cases[] = {
        {"defaults", TRichEditFont{}},
        {"everything set", Unusual()},
        {"italic only",
         [] {
             auto f = Unusual();
             f.TYPE = 1;
             f.underline = false;
             return f;
         }()},
        {"bold only",
         [] {
             auto f = Unusual();
             f.TYPE = 2;
             return f;
         }()},
        {"system background keeps the colour it does not use",
         [] {
             auto f = Unusual();
             f.SYS_BKCOLOR = true;
             return f;
         }()},
        {"white on black",
         [] {
             auto f = Unusual();
             f.TEXT_COLOR = 0x00FFFFFF;
             f.BACK_COLOR = 0;
             return f;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What the format carries must come from it, not from the record it updates; the
        // background colour and the current page's fields are not in a format.
        TRichEditFont other;
        other.FACE_NAME = u"x";
        other.SIZE = 99;
        other.charset = -1;
        other.TEXT_COLOR = 0x00777777;
        other.BACK_COLOR = c.font.SYS_BKCOLOR ? c.font.BACK_COLOR : 0x00777777;
        other.SYS_BKCOLOR = !c.font.SYS_BKCOLOR;
        other.BACK_COLOR_CURR_PAGE = c.font.BACK_COLOR_CURR_PAGE;
        other.SYS_BKCOLOR_CURR_PAGE = c.font.SYS_BKCOLOR_CURR_PAGE;
        other.TYPE = 3 - c.font.TYPE;
        other.underline = !c.font.underline;
        EXPECT_EQ(FromCharFormat(ToCharFormat(c.font), other), c.font);
        // The editor keeps every property of the format, the character set's too.
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("子曰"), ToCharFormat(c.font));
        cursor.setPosition(1);
        EXPECT_EQ(FromCharFormat(cursor.charFormat(), other), c.font);
    }
    // Every size the editor allows comes back as it was.
    for (int32_t size = kMinRichEditSize; size <= kMaxRichEditSize; ++size) {
        TRichEditFont font;
        font.SIZE = size;
        ASSERT_EQ(FromCharFormat(ToCharFormat(font)).SIZE, size);
    }
}

TEST(RichEditFontQt, SizesTravelAsTwips) {
    EXPECT_EQ(TwipsFromSize(12), 240);
    EXPECT_EQ(ToCharFormat(TRichEditFont{}).fontPointSize(), 12.0);
    // twips → trunc(twips / 15) pixels → round(pixels × 72 / 96) points
    const struct {
        int32_t twips;
        int32_t size;
    } heights[] = {
        {240, 12}, {280, 14}, {254, 12},
        {255, 13}, {215, 11}, {100, 5},
        {20, 1},   {14, 1},  // below a pixel: the smallest size
        {0, 1},    {-300, 1}, {std::numeric_limits<int32_t>::max(), kMaxRichEditSize},
    };
    for (const auto& h : heights)
        EXPECT_EQ(SizeFromTwips(h.twips), h.size) << h.twips;
    // Hostile sizes in a record never reach the editor as they are.
    for (const auto& [size, points] :
         {std::pair{0, 1}, std::pair{-5, 1}, std::pair{1638, 1638}, std::pair{1639, 1638},
          std::pair{std::numeric_limits<int32_t>::max(), 1638},
          std::pair{std::numeric_limits<int32_t>::min(), 1}}) {
        TRichEditFont font;
        font.SIZE = size;
        EXPECT_EQ(ToCharFormat(font).fontPointSize(), points) << size;
    }
}

TEST(RichEditFontQt, ReadsTheFormatsAnEditorHolds) {
    const TRichEditFont base = Unusual();
    QTextCharFormat pixels;
    pixels.setProperty(QTextFormat::FontPixelSize, 16);  // 240 twips
    QTextCharFormat demiBold;
    demiBold.setFontWeight(QFont::DemiBold);
    QTextCharFormat medium;
    medium.setFontWeight(QFont::Medium);
    medium.setFontItalic(true);
    QTextCharFormat huge;
    huge.setFontPointSize(1e12);
    QTextCharFormat negative;
    negative.setFontPointSize(-3);
    QTextCharFormat noBrush;
    noBrush.setBackground(QBrush(Qt::NoBrush));
    QTextCharFormat points;
    points.setFontPointSize(10.75);  // 215 twips
    points.setForeground(QColor(0x11, 0x22, 0x33));
    points.setBackground(QColor(0x44, 0x55, 0x66));

    TRichEditFont expected = base;
    const struct {
        const char* name;
        QTextCharFormat format;
        std::function<void(TRichEditFont&)> change;
    } cases[] = {
        // A bare format: nothing bold or italic, no underline, automatic background; face,
        // size, text colour and character set stay as they were.
        {"bare", QTextCharFormat(),
         [](TRichEditFont& f) { f.TYPE = 0, f.underline = false, f.SYS_BKCOLOR = true; }},
        {"pixel size", pixels,
         [](TRichEditFont& f) {
             f.SIZE = 12, f.TYPE = 0, f.underline = false, f.SYS_BKCOLOR = true;
         }},
        {"demibold is bold", demiBold,
         [](TRichEditFont& f) { f.TYPE = 2, f.underline = false, f.SYS_BKCOLOR = true; }},
        {"medium is not", medium,
         [](TRichEditFont& f) { f.TYPE = 1, f.underline = false, f.SYS_BKCOLOR = true; }},
        {"huge size", huge,
         [](TRichEditFont& f) {
             f.SIZE = kMaxRichEditSize, f.TYPE = 0, f.underline = false, f.SYS_BKCOLOR = true;
         }},
        {"negative size is no size", negative,
         [](TRichEditFont& f) { f.TYPE = 0, f.underline = false, f.SYS_BKCOLOR = true; }},
        {"an empty brush is the automatic background", noBrush,
         [](TRichEditFont& f) { f.TYPE = 0, f.underline = false, f.SYS_BKCOLOR = true; }},
        {"points and colours", points,
         [](TRichEditFont& f) {
             f.SIZE = 11, f.TYPE = 0, f.underline = false, f.TEXT_COLOR = 0x00332211,
             f.BACK_COLOR = 0x00665544;
         }},
    };
    for (const auto& c : cases) {
        TRichEditFont want = base;
        c.change(want);
        EXPECT_EQ(FromCharFormat(c.format, base), want) << c.name;
    }
}

TEST(RichEditFontQt, WritesTheFormatThePaneShows) {
    const QTextCharFormat format = ToCharFormat(Unusual());
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("宋体")});
    EXPECT_EQ(format.foreground().color(), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(format.background().color(), QColor(0xEF, 0xCD, 0xAB));
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_EQ(format.property(kRichEditCharsetProperty).toInt(), 134);
    // The style: bold for 2 and 3, italic for 1 and 3, and neither for a value out of range.
    for (const auto& [type, bold, italic] :
         {std::tuple{0, false, false}, std::tuple{1, false, true}, std::tuple{2, true, false},
          std::tuple{3, true, true}, std::tuple{7, false, false}, std::tuple{-1, false, false}}) {
        TRichEditFont font;
        font.TYPE = type;
        const QTextCharFormat f = ToCharFormat(font);
        EXPECT_EQ(f.fontWeight() == QFont::Bold, bold) << type;
        EXPECT_EQ(f.fontItalic(), italic) << type;
    }
    // The system background sets none.
    EXPECT_FALSE(ToCharFormat(TRichEditFont{}).hasProperty(QTextFormat::BackgroundBrush));
    // The top byte of a colour is not part of it.
    EXPECT_EQ(ColorFromBgr(0xFF0000FF), QColor(0xFF, 0, 0));
    EXPECT_EQ(BgrFromColor(QColor(0xFF, 0, 0, 0x80)), 0x000000FFu);
}

TEST(RichEditFontQt, BackgroundsOfTheEditorAndTheCurrentPage) {
    TRichEditFont font = Unusual();
    EXPECT_EQ(EditorBackground(font), QColor(0xEF, 0xCD, 0xAB));
    EXPECT_EQ(CurrentPageBackground(font), std::nullopt);  // no highlight
    font.SYS_BKCOLOR = true;
    font.SYS_BKCOLOR_CURR_PAGE = false;
    EXPECT_EQ(EditorBackground(font), std::nullopt);  // the system colour
    EXPECT_EQ(CurrentPageBackground(font), QColor(3, 2, 1));
}

}  // namespace
}  // namespace moshu
