/*
 * Maps each theme id to a Qt style and a palette and applies both to the whole application, and
 * keeps the chosen id in QSettings under "ApplicationLook". Every id here passes through
 * ValidTheme. The default case uses the style the platform chose at start, together with that
 * style's standard palette. PlatformStyle captures that name on its first call, which ApplyTheme
 * makes before any setStyle.
 */
#include "gui/theme.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include "shell/program_state.h"

namespace moshu {

namespace {

// A palette from a window colour, a base colour and a highlight, light or dark text.
QPalette MakePalette(QColor window, QColor base, QColor highlight, bool dark) {
    QPalette p;
    // A single text colour serves window, button and tooltip text; only disabled text and
    // placeholders differ.
    const QColor text = dark ? QColor(230, 230, 230) : QColor(20, 20, 20);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // The alternate rows are a little lighter than the window on dark themes and a little darker
    // on light ones.
    p.setColor(QPalette::AlternateBase, dark ? window.lighter(115) : window.darker(105));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dark ? QColor(150, 150, 150) : QColor(120, 120, 120));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, highlight);
    p.setColor(QPalette::Disabled, QPalette::Text, dark ? QColor(120, 120, 120) : Qt::gray);
    p.setColor(QPalette::Disabled, QPalette::WindowText, dark ? QColor(120, 120, 120) : Qt::gray);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, dark ? QColor(120, 120, 120) : Qt::gray);
    return p;
}

// The style the platform chose at start, for the default theme.
QString PlatformStyle() {
    // Computed once, on the first call; later calls return the same name even after setStyle has
    // changed the application's style.
    static const QString name = QApplication::style() ? QApplication::style()->name() : QString();
    return name;
}

const char* const kThemeKey = "ApplicationLook";

}  // namespace

void ApplyTheme(int32_t id) {
    const QString platform = PlatformStyle();
    QString style = QStringLiteral("Fusion");
    QPalette palette;
    switch (ValidTheme(id)) {
        case 210:  // 經典: the older look of the toolkit
            // The older style is used only where the style factory offers it; otherwise it is
            // Fusion with the classic colours.
            style = QStyleFactory::keys().contains(QStringLiteral("Windows"))
                        ? QStringLiteral("Windows")
                        : QStringLiteral("Fusion");
            palette = MakePalette(QColor(212, 208, 200), Qt::white, QColor(10, 36, 106), false);
            break;
        case 211:  // 簡潔
            palette = MakePalette(QColor(245, 245, 245), Qt::white, QColor(0, 120, 215), false);
            break;
        case 212:  // 明亮
            palette = MakePalette(QColor(252, 252, 250), Qt::white, QColor(38, 139, 210), false);
            break;
        case 213:  // 柔和
            palette = MakePalette(QColor(238, 232, 218), QColor(250, 246, 236),
                                  QColor(150, 110, 60), false);
            break;
        case 215:  // 藍灰
            palette = MakePalette(QColor(214, 222, 232), QColor(244, 247, 250),
                                  QColor(70, 100, 140), false);
            break;
        case 216:  // 藍色
            palette = MakePalette(QColor(200, 218, 242), QColor(240, 246, 255), QColor(30, 90, 180),
                                  false);
            break;
        case 217:  // 深色
            palette =
                MakePalette(QColor(45, 45, 48), QColor(30, 30, 30), QColor(42, 130, 218), true);
            break;
        case 218:  // 銀色
            palette = MakePalette(QColor(226, 228, 232), QColor(250, 250, 252),
                                  QColor(110, 120, 135), false);
            break;
        default:  // 214 默認: the platform's own style and colours
            // This case sets its own style and palette and returns, skipping the Fusion palette
            // path below.
            style = platform.isEmpty() ? QStringLiteral("Fusion") : platform;
            QApplication::setStyle(style);
            QApplication::setPalette(QApplication::style()->standardPalette());
            return;
    }
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
}

int32_t StoredTheme() {
    QSettings settings;
    // A missing key gives kDefaultTheme; a stored value is checked like any other id.
    return ValidTheme(settings.value(kThemeKey, kDefaultTheme).toLongLong());
}

void StoreTheme(int32_t id) {
    QSettings settings;
    settings.setValue(kThemeKey, ValidTheme(id));
}

}  // namespace moshu
