// The two font dialogs against their real widgets: a field or a click reaches the model, the
// right panel widens and narrows the dialog, and the dialogs opened through QtParamDialogs
// hand back the edited font on OK only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/dialog_controls.h"
#include "gui/layout_font_dialog.h"
#include "gui/qt_param_dialogs.h"
#include "gui/text_font_dialog.h"

namespace moshu {
namespace {

// The layout tests start from this font. The assertions below show SIZE in hundredths, so 2800
// appears as "28" in the size field and a typed "30.5" is stored as 3050. DOUBLE_LINE is on with
// ALIGN_CLOSE so that clearing the double-line box later has an alignment to change. MARK_STRING
// is checked again after OK to show it survives.
TFontPara TextFont() {
    TFontPara font;
    font.NAME = u"Noto Serif CJK SC";
    font.SIZE = 2800;
    font.WIDTH = 2800;
    font.WORD_HEIGHT = 3000;
    font.WORD_WIDTH = 4000;
    font.DOUBLE_LINE = true;
    font.ALIGN = ALIGN_CLOSE;
    font.MARK_STRING = u"注";
    return font;
}

template <typename W>
W* Find(QWidget& dialog, int32_t id) {
    // Each control's object name is its numeric id in decimal. A missing control is only a
    // non-fatal failure, so the caller still receives the null.
    W* widget = dialog.findChild<W*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// The first pass delivers pending events. The layout is then activated, and the second pass
// delivers the resize and show events that activation posts, so widths and visibility read
// afterwards are current.
void Settle(QWidget& dialog) {
    QApplication::processEvents();
    dialog.layout()->activate();
    QApplication::processEvents();
}

void Screenshot(QWidget& dialog, const QString& name) {
    // Pictures are taken only when MOSHU_SCREENSHOT_DIR is set; otherwise the helper does nothing.
    const QByteArray dir = qgetenv("MOSHU_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    Settle(dialog);
    QTest::qWait(100);
    dialog.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
}

// Runs `act` on the modal dialog that `open` opens, once it is shown.
template <typename D>
bool OnModal(std::function<bool()> open, std::function<void(D&)> act) {
    // A zero-delay timer fires only once an event loop runs, and that happens inside the modal
    // loop that open() starts. The by-reference captures stay valid because open() does not return
    // until this lambda has run.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<D*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "no dialog of the expected kind";
            if (modal) modal->close();  // never leave the test waiting on a modal loop
            return;
        }
        act(*dialog);
        // If act pressed OK, the dialog is already hidden and is left alone. Otherwise rejecting
        // ends the modal loop, so open() reports a cancel.
        if (dialog->isVisible()) dialog->reject();
    });
    return open();
}

TEST(LayoutFontDialogWidget, ControlsReachTheModelAndThePanelWidensTheDialog) {
    QtParamDialogs dialogs(nullptr);
    LayoutFontDialog dialog(TextFont(), FontSwitches{true, true, true}, dialogs);
    dialog.show();
    Settle(dialog);
    // The fallback panel starts hidden. The dialog's width at this point is the reference that the
    // panel must widen and then restore.
    auto* group = Find<QGroupBox>(dialog, MDlgFont::kPanelGroup);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(group->accessibleName(), "後備字體參數");
    const int narrow = dialog.width();

    auto* size = Find<QLineEdit>(dialog, MDlgFont::kLeft.size);
    EXPECT_EQ(size->text(), "28");
    EXPECT_EQ(size->accessibleName(), "字高");
    size->setText("30.5");
    // setText alone does not commit a field, so editingFinished is emitted by hand to push "30.5"
    // into the model.
    emit size->editingFinished();
    EXPECT_EQ(dialog.model().mainCopy().SIZE, 3050);

    Find<QPushButton>(dialog, MDlgFont::kFallbackButton)->click();
    Settle(dialog);
    EXPECT_TRUE(group->isVisible());
    EXPECT_GT(dialog.width(), narrow);
    EXPECT_TRUE(Find<QPushButton>(dialog, MDlgFont::kAdd)->isVisible());
    // The new fallback panel is filled from the main font, which is why it shows the size just
    // typed.
    EXPECT_EQ(Find<QLineEdit>(dialog, MDlgFont::kRight.size)->text(), "30.5");
    Screenshot(dialog, "layout-font-fallback-new");

    // 双行 cleared: 靠攏 gives way to 居中 and is disabled.
    Find<QCheckBox>(dialog, MDlgFont::kLeft.doubleLine)->click();
    EXPECT_TRUE(Find<QAbstractButton>(dialog, MDlgFont::kLeft.align[ALIGN_MID])->isChecked());
    EXPECT_FALSE(Find<QAbstractButton>(dialog, MDlgFont::kLeft.align[ALIGN_CLOSE])->isEnabled());

    // The picture button reuses the same group box under another title. The right-hand face is
    // hidden and its size disabled until kUseMainFont is clicked.
    Find<QPushButton>(dialog, MDlgFont::kPictureButton)->click();
    Settle(dialog);
    EXPECT_EQ(group->title(), "圖片漢字位置參數");
    EXPECT_TRUE(Find<QCheckBox>(dialog, MDlgFont::kUseMainFont)->isVisible());
    EXPECT_FALSE(Find<QComboBox>(dialog, MDlgFont::kRight.face)->isVisible());
    EXPECT_FALSE(Find<QLineEdit>(dialog, MDlgFont::kRight.size)->isEnabled());
    Find<QCheckBox>(dialog, MDlgFont::kUseMainFont)->click();
    EXPECT_TRUE(Find<QLineEdit>(dialog, MDlgFont::kRight.size)->isEnabled());
    Screenshot(dialog, "layout-font-picture");

    // A second click on the picture button hides the panel, and the dialog must return to exactly
    // its narrow width.
    Find<QPushButton>(dialog, MDlgFont::kPictureButton)->click();
    Settle(dialog);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(dialog.width(), narrow);
    Screenshot(dialog, "layout-font-hidden");
}

TEST(LayoutFontDialogWidget, OkHandsBackTheFontWithItsNewFallbackAndCancelNothing) {
    QtParamDialogs dialogs(nullptr);
    TFontPara font = TextFont();
    const bool ok = OnModal<LayoutFontDialog>(
        [&] {
            return dialogs.EditLayoutFont(font, FontSwitches{true, false, false});
        },
        [](LayoutFontDialog& dialog) {
            // Row -1 chooses "add" with no row selected. The face typed next becomes the first
            // fallback, numbered "1>" in the list.
            dialog.OpenListMenu(-1, QStringLiteral("添加"));
            Find<QComboBox>(dialog, MDlgFont::kRight.face)->setEditText("AR PL UKai CN");
            Find<QPushButton>(dialog, MDlgFont::kAdd)->click();
            auto* list = Find<QTableWidget>(dialog, MDlgFont::kFallbackList);
            ASSERT_EQ(list->rowCount(), 1);
            EXPECT_EQ(list->item(0, 0)->text(), "1>");
            EXPECT_EQ(list->item(0, 1)->text(), "AR PL UKai CN");
            // OK hides the dialog, so OnModal skips its reject and EditLayoutFont returns true
            // after writing the edit into font.
            Find<QPushButton>(dialog, MDlgFont::kOk)->click();
        });
    EXPECT_TRUE(ok);
    ASSERT_EQ(font.fallbackFonts.size(), 1u);
    EXPECT_EQ(font.fallbackFonts[0].NAME, u"AR PL UKai CN");
    EXPECT_EQ(font.MARK_STRING, u"注");

    // The second pass deletes the only fallback and then cancels, so font must compare equal to
    // this copy.
    const TFontPara before = font;
    const bool cancelled = OnModal<LayoutFontDialog>(
        [&] { return dialogs.EditLayoutFont(font, FontSwitches{}); },
        [](LayoutFontDialog& dialog) {
            dialog.OpenListMenu(0, QStringLiteral("刪除"));
            EXPECT_EQ(Find<QTableWidget>(dialog, MDlgFont::kFallbackList)->rowCount(), 0);
        });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(font, before);
}

TEST(LayoutFontDialogWidget, AFallbackPanelOnScreen) {
    if (qEnvironmentVariableIsEmpty("MOSHU_SCREENSHOT_DIR")) GTEST_SKIP();
    QtParamDialogs dialogs(nullptr);
    TFontPara font = TextFont();
    for (const char16_t* name : {u"AR PL UMing CN", u"HanaMinA", u"HanaMinB"}) {
        // Each fallback copies the main font, then takes its own name and drops the mark string.
        TFontPara fallback = font;
        fallback.NAME = name;
        fallback.MARK_STRING.clear();
        font.fallbackFonts.push_back(fallback);
    }
    LayoutFontDialog dialog(font, FontSwitches{true, true, true}, dialogs);
    dialog.show();
    Find<QPushButton>(dialog, MDlgFont::kFallbackButton)->click();
    Find<QTableWidget>(dialog, MDlgFont::kFallbackList)->selectRow(1);
    // selectRow does not emit cellClicked, so the signal is raised by hand to load row 1 into the
    // panel.
    emit Find<QTableWidget>(dialog, MDlgFont::kFallbackList)->cellClicked(1, 1);
    Screenshot(dialog, "layout-font-fallback");
}

TEST(TextFontDialogWidget, TypedAndChosenSizesAndOk) {
    QtParamDialogs dialogs(nullptr);
    TRichEditFont font;
    font.FACE_NAME = u"Noto Serif CJK SC";
    font.charset = 134;
    // The script lister returns 134 and 0 for any face, and charset 134 is expected to show as
    // "GB2312".
    const auto scripts = [](std::u16string_view) { return std::vector<int32_t>{134, 0}; };
    TextFontDialog dialog(font, dialogs, nullptr, scripts);
    dialog.show();
    auto* size = Find<QComboBox>(dialog, CDlgFont::kSize);
    EXPECT_EQ(size->currentText(), "12");
    // Appending "0" makes "120", which the model refuses, keeping 12. Clearing first lets "36" be
    // taken.
    QTest::keyClicks(size->lineEdit(), "0");  // "120": ignored
    EXPECT_EQ(dialog.model().size(), 12);
    size->lineEdit()->clear();
    QTest::keyClicks(size->lineEdit(), "36");
    EXPECT_EQ(dialog.model().size(), 36);
    Screenshot(dialog, "text-font");
    // textActivated stands for picking an entry from the list. The sample's pixel size must be the
    // negated height that the model computes for the dialog's vertical DPI.
    emit size->textActivated("72");
    EXPECT_EQ(dialog.model().size(), 72);
    EXPECT_EQ(dialog.sample().font().pixelSize(),
              -dialog.model().Sample(dialog.logicalDpiY()).height);
    EXPECT_EQ(Find<QComboBox>(dialog, CDlgFont::kScript)->currentText(), "GB2312");
    // The choose button stays hidden until the system fallback box is checked.
    EXPECT_FALSE(Find<QPushButton>(dialog, CDlgFont::kBackChoose)->isVisible());
    Find<QCheckBox>(dialog, CDlgFont::kBackSystem)->click();
    EXPECT_TRUE(Find<QPushButton>(dialog, CDlgFont::kBackChoose)->isVisible());

    const bool changed = OnModal<TextFontDialog>(
        [&] { return dialogs.EditTextPaneFont(font); },
        [](TextFontDialog& d) {
            // The refused "124" is cleared before "20" is typed. accept() then returns true, and
            // font.SIZE becomes 20.
            QTest::keyClicks(Find<QComboBox>(d, CDlgFont::kSize)->lineEdit(), "4");  // "124"
            Find<QComboBox>(d, CDlgFont::kSize)->lineEdit()->setText("");
            QTest::keyClicks(Find<QComboBox>(d, CDlgFont::kSize)->lineEdit(), "20");
            d.accept();
        });
    EXPECT_TRUE(changed);
    EXPECT_EQ(font.SIZE, 20);
}

}  // namespace
}  // namespace moshu
