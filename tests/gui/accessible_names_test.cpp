// Every control of the windows and dialogs carries its caption as its accessible name, so that
// a screen reader can say it and a test can find it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "cancelling_param_dialogs.h"
#include "fonts/pinned_fonts.h"
#include "gui/ban_xin_dialog.h"
#include "gui/circle_dialog.h"
#include "gui/layout_font_dialog.h"
#include "gui/main_window.h"
#include "gui/picture_dialog.h"
#include "gui/punctuation_dialog.h"
#include "gui/quan_dian_dialog.h"
#include "gui/tech_dialog.h"
#include "gui/text_box_dialog.h"
#include "gui/text_font_dialog.h"
#include "gui/text_pane.h"
#include "params/layout_params.h"
#include "scripted_user_dialogs.h"
#include "shell/command_table.h"
#include "test_support.h"

namespace moshu {
namespace {

// The controls of `window` a user operates that have no accessible name. The parts Qt builds
// inside a control (a combo box's edit, a scroll bar's buttons) speak for their control.
std::string Unnamed(const QWidget& window) {
    // Each entry gives the control's class name, its object name and, for a button, its quoted
    // text. A failing test then names the control that has no accessible name.
    QStringList unnamed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Only buttons, line edits, combo boxes, sliders and item views count as controls. Labels,
        // frames and other containers are never reported.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QSlider*>(w) ||
                             qobject_cast<QAbstractItemView*>(w);
        if (!control) continue;
        bool inner = false;
        // Walks up from the control and stops below `window`. A combo box, item view, scroll area
        // or tool bar on that path marks the control as part of another control, so it is not
        // checked on its own.
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            inner = inner || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p) ||
                    qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QToolBar*>(p);
        // Qt's own helpers (the menu bar's overflow button …) are named by Qt.
        if (w->objectName().startsWith(QLatin1String("qt_"))) inner = true;
        // A control is reported only when it is not an inner part and its accessible name is
        // empty.
        if (inner || !w->accessibleName().isEmpty()) continue;
        unnamed << QStringLiteral("%1 %2 \"%3\"")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                            qobject_cast<QAbstractButton*>(w)
                                ? qobject_cast<QAbstractButton*>(w)->text()
                                : QString());
    }
    // An empty string means no control was reported, and each caller compares the result with "".
    return unnamed.join(QStringLiteral("; ")).toStdString();
}

TEST(AccessibleNames, EveryControlOfTheParameterDialogsIsNamed) {
    test::CancellingParamDialogs dialogs;
    LayoutParams params;
    ResetParams(params, BOOK_XIAN_ZHUANG);
    const TStyle& style = params.styles.front();
    TTechPara tech;
    TCirclePara circle;
    TQuanDianPara quanDian;
    quanDian.chars.resize(1);
    PictureChoice ground;

    // The dialogs are built but never shown, because findChildren finds their controls just as
    // well in a window that is not visible.
    QtTextBoxDialog textBox(style.textBox, false, dialogs, nullptr);
    EXPECT_EQ(Unnamed(textBox), "") << "text box";
    QtBanXinDialog strip(style.banXin, {}, dialogs, nullptr);
    EXPECT_EQ(Unnamed(strip), "") << "strip";
    QtPunctuationDialog punctuation(PunctuationChoice{}, 0, dialogs, nullptr);
    EXPECT_EQ(Unnamed(punctuation), "") << "punctuation";
    QtPictureDialog picture(ground, nullptr);
    EXPECT_EQ(Unnamed(picture), "") << "picture";
    TechDialog techDialog(tech, dialogs, nullptr);
    EXPECT_EQ(Unnamed(techDialog), "") << "special format";
    CircleDialog circleDialog(circle, dialogs, nullptr);
    EXPECT_EQ(Unnamed(circleDialog), "") << "circle";
    QuanDianDialog quanDianDialog(quanDian, dialogs, nullptr);
    EXPECT_EQ(Unnamed(quanDianDialog), "") << "circle-dot";
    LayoutFontDialog font(style.textBox.TEXT_FONT, FontSwitches{true, true, true}, dialogs,
                          nullptr);
    EXPECT_EQ(Unnamed(font), "") << "layout font";
    TextFontDialog paneFont(TRichEditFont{}, dialogs, nullptr);
    EXPECT_EQ(Unnamed(paneFont), "") << "text-pane font";
}

// The main window is shown with a sample text loaded, and the commands below open the other
// windows, so all of them exist when the audit runs.
TEST(AccessibleNames, EveryControlOfTheWindowsBesideTheBookIsNamed) {
    test::ScriptedUserDialogs answers;
    MainWindow window(nullptr, test::PinnedFontConfig(), false);
    window.SetUserDialogs(&answers);
    window.resize(1400, 900);
    window.show();
    // OpenPath and the commands below run only after the window is exposed on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(
        window.OpenPath(QStringLiteral(MOSHU_SOURCE_DIR "/data/samples/daxue-zhongyong.txt")));
    window.ShowView(1);
    window.RunCommand(ID_LAYOUT_PARAMS);
    window.RunCommand(ID_ATTACHED_PARAMS);
    window.textPaneWidget()->ShowMarkTool();
    window.textPaneWidget()->OpenFind(true);
    int audited = 0;
    // Only visible top-level windows are audited, and the main window is skipped here. Windows
    // that were built but are hidden are left out.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible()) continue;
        ++audited;
        EXPECT_EQ(Unnamed(*top), "") << top->metaObject()->className();
    }
    // A lower bound on the count keeps the loop from passing without checking anything when a
    // command opens no window.
    EXPECT_GE(audited, 4);  // 版式參數, 附屬參數, the mark tool, find and replace
    // The main window is checked on its own, with a text loaded and view 1 shown. Its tool-bar
    // buttons count as inner parts and are not reported.
    EXPECT_EQ(Unnamed(window), "") << "main window";
}

}  // namespace
}  // namespace moshu
