#include "gui/rich_edit_font_qt.h"

#include <QBrush>
#include <QFont>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace moshu {
namespace {

constexpr int kTwipsPerPoint = 20;
constexpr int kTwipsPerPixel = 15;  // at 96 pixels per inch

// The format's height in twips: from its point size, else from a pixel size; nullopt when it
// has neither (or a size that is not a finite positive number).
std::optional<int32_t> FormatTwips(const QTextCharFormat& format) {
    double twips = 0;
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        twips = format.fontPointSize() * kTwipsPerPoint;
    } else if (format.hasProperty(QTextFormat::FontPixelSize)) {
        twips = format.intProperty(QTextFormat::FontPixelSize) * double(kTwipsPerPixel);
    }
    if (!std::isfinite(twips) || twips <= 0) return std::nullopt;
    // Clamped before the conversion to an integer, which would overflow on a huge size.
    twips = std::min(twips, double(TwipsFromSize(kMaxRichEditSize)));
    return static_cast<int32_t>(std::lround(twips));
}

}  // namespace

QColor ColorFromBgr(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

uint32_t BgrFromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return uint32_t(rgb.red()) | uint32_t(rgb.green()) << 8 | uint32_t(rgb.blue()) << 16;
}

int32_t TwipsFromSize(int32_t size) {
    return std::clamp(size, kMinRichEditSize, kMaxRichEditSize) * kTwipsPerPoint;
}

int32_t SizeFromTwips(int32_t twips) {
    const int32_t pixels = std::max(twips, 0) / kTwipsPerPixel;
    // Rounded to the nearest, halves up; pixels is small enough not to overflow here.
    const int64_t points = (int64_t(pixels) * 72 + 48) / 96;
    return int32_t(std::clamp<int64_t>(points, kMinRichEditSize, kMaxRichEditSize));
}

QTextCharFormat ToCharFormat(const TRichEditFont& font) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{QString::fromStdU16String(font.FACE_NAME)});
    format.setFontPointSize(TwipsFromSize(font.SIZE) / double(kTwipsPerPoint));
    format.setFontWeight(font.TYPE == 2 || font.TYPE == 3 ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.TYPE == 1 || font.TYPE == 3);
    format.setFontUnderline(font.underline);
    format.setForeground(ColorFromBgr(font.TEXT_COLOR));
    format.setProperty(kRichEditCharsetProperty, font.charset);
    if (font.SYS_BKCOLOR) {
        format.clearBackground();
    } else {
        format.setBackground(ColorFromBgr(font.BACK_COLOR));
    }
    return format;
}

TRichEditFont FromCharFormat(const QTextCharFormat& format, const TRichEditFont& base) {
    TRichEditFont font = base;
    if (const QStringList faces = format.fontFamilies().toStringList();
        !faces.isEmpty() && !faces.front().isEmpty())
        font.FACE_NAME = faces.front().toStdU16String();
    if (const auto twips = FormatTwips(format)) font.SIZE = SizeFromTwips(*twips);
    // Bold as Qt's fonts count it: any weight above medium.
    const bool bold = format.fontWeight() > QFont::Medium;
    const bool italic = format.fontItalic();
    font.TYPE = bold ? (italic ? 3 : 2) : (italic ? 1 : 0);
    font.underline = format.fontUnderline();
    if (const QBrush text = format.foreground(); text.style() != Qt::NoBrush)
        font.TEXT_COLOR = BgrFromColor(text.color());
    if (const QVariant charset = format.property(kRichEditCharsetProperty); charset.isValid()) {
        bool ok = false;
        const int value = charset.toInt(&ok);
        if (ok) font.charset = value;
    }
    const QBrush back = format.background();
    font.SYS_BKCOLOR =
        !format.hasProperty(QTextFormat::BackgroundBrush) || back.style() == Qt::NoBrush;
    if (!font.SYS_BKCOLOR) font.BACK_COLOR = BgrFromColor(back.color());
    return font;
}

std::optional<QColor> EditorBackground(const TRichEditFont& font) {
    if (font.SYS_BKCOLOR) return std::nullopt;
    return ColorFromBgr(font.BACK_COLOR);
}

std::optional<QColor> CurrentPageBackground(const TRichEditFont& font) {
    if (font.SYS_BKCOLOR_CURR_PAGE) return std::nullopt;
    return ColorFromBgr(font.BACK_COLOR_CURR_PAGE);
}

}  // namespace moshu
