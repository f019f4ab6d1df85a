// The 附屬參數 window and its three entry dialogs against the real widgets: the lists show the
// book's marks, 設置 opens the selected entry and a change typesets the book again, and each
// dialog's controls follow its model. With MOSHU_SCREENSHOT_DIR set, pictures of the window,
// the dialogs and a page before and after a change are written there to be looked at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "dialogs/attached_fakes.h"
#include "fonts/pinned_fonts.h"
#include "gui/attached_window.h"
#include "gui/circle_dialog.h"
#include "gui/main_window.h"
#include "gui/qt_param_dialogs.h"
#include "gui/quan_dian_dialog.h"
#include "gui/tech_dialog.h"
#include "shell/command_table.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::CountingHost;
using test::ScriptedParamDialogs;

// 反白 and framed runs, a circled character, circle-dot marks, a font run and a side note.
const char* const kMarkedText =
    "學而時習之，【TS1】不亦說乎【-TS】？有朋自遠方來，【TS2】不亦樂乎【-TS】？"
    "人不知而不慍，【YQ1】不【-YQ】亦君子乎？\n"
    "有子曰其為人也【QD1】孝弟【-QD】而好犯上者鮮矣不好犯上而好作亂者未之有也\n"
    "子曰：【ZT1】巧言令色【-ZT】，鮮矣仁。【CP1】此言巧令之人【-CP】曾子曰：吾日三省吾身。\n";

// Controls are found by object name, which holds the decimal form of the control's id: id 1136 is
// the child named "1136". The function returns null when there is no such child.
template <typename W>
W* Control(QWidget& parent, int id) {
    return parent.findChild<W*>(QString::number(id));
}

// The item texts are collected in order, so a whole list can be compared with one QStringList
// literal.
QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Saves a picture of `widget` when MOSHU_SCREENSHOT_DIR names a folder.
void Screenshot(QWidget& widget, const QString& name, int waitMs = 300) {
    // The function returns at once when the variable is unset, so a normal run neither waits nor
    // writes files.
    const QByteArray dir = qgetenv("MOSHU_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    // qWait runs the event loop for waitMs so that pending layout and painting are finished before
    // the grab. Page pictures pass 1500 ms instead of the default 300.
    QTest::qWait(waitMs);
    widget.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
}

TEST(AttachedWindowWidget, ListsShowTheMarksAndSetOpensTheSelectedEntry) {
    CountingHost host;
    // The marks are added in the order 1, 2, 7, 3, and the list shows them in that same order
    // rather than sorted.
    for (const char16_t* mark : {u"1", u"2", u"7", u"3"})
        host.params.attached->Tech(mark);
    ScriptedParamDialogs dialogs;
    // The scripted tech dialog checks that it was handed the selected entry, mark 7, and turns
    // that entry into a frame. Returning true stands for OK.
    dialogs.tech_ = [](TTechPara& tech) {
        EXPECT_EQ(tech.MARK, u"7");
        tech.TYPE = TECH_TYPE_KUANG;
        return true;
    };
    AttachedWindow window(host, dialogs, nullptr);
    window.ShowBound();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("附屬參數"));

    // The ASSERT ties control id 1136 to list(AttachedList::Tech), so later code can use either
    // one.
    QComboBox* techs = Control<QComboBox>(window, 1136);
    ASSERT_EQ(techs, window.list(AttachedList::Tech));
    EXPECT_EQ(techs->accessibleName(), QStringLiteral("特殊格式參數"));
    EXPECT_EQ(Items(techs), (QStringList{"1", "2", "7", "3"}));
    EXPECT_EQ(techs->currentIndex(), 0);
    // Only tech entries were added, so the list with id 1094 is empty.
    EXPECT_EQ(Control<QComboBox>(window, 1094)->count(), 0);

    // The user picks the third mark and presses its 設置.
    techs->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, because Qt emits that signal only on user
    // interaction. The test emits it itself so the window reacts as it would to a real pick.
    emit techs->activated(2);
    QPushButton* set = Control<QPushButton>(window, 1137);
    EXPECT_EQ(set->accessibleName(), QStringLiteral("設置"));
    QTest::mouseClick(set, Qt::LeftButton);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"tech"});
    // One press of 設置 gives exactly one application to the host. The entry at index 2 (mark 7) now
    // holds the frame type, and the selection stays on it.
    EXPECT_EQ(host.applied, 1);
    EXPECT_EQ(host.params.attached->TECH_ARRAY[2].TYPE, TECH_TYPE_KUANG);
    EXPECT_EQ(techs->currentIndex(), 2);

    // 設置 of an empty list opens nothing.
    QTest::mouseClick(Control<QPushButton>(window, 1114), Qt::LeftButton);
    // The count is still one, from the earlier tech dialog.
    EXPECT_EQ(dialogs.opened.size(), 1u);

    // Closing hides the window; it is still there for the next command.
    window.close();
    EXPECT_TRUE(window.isHidden());
}

TEST(AttachedWindowWidget, TheCommandBindsTheBooksMarksAndAChangeTypesetsTheBookAgain) {
    test::ScratchDir dir;
    const std::string text = dir.File("marks.txt");
    // TS1 and TS2 give two tech marks, and each other kind of mark appears once with mark 1. The
    // lists checked below follow from this text.
    test::WriteBytes(text, kMarkedText);
    MainWindow window(nullptr, test::PinnedFontConfig(), false);
    ScriptedParamDialogs dialogs;
    window.SetParamDialogs(&dialogs);
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.action(ID_ATTACHED_PARAMS)->isEnabled());  // no text yet
    ASSERT_TRUE(window.OpenText(QString::fromStdString(text)));
    ASSERT_TRUE(window.action(ID_ATTACHED_PARAMS)->isEnabled());
    Screenshot(window, QStringLiteral("attached-page-before"), 1500);

    window.RunCommand(ID_ATTACHED_PARAMS);
    // attachedWindow() returns the window that the command created. Later it is compared with the
    // window shown after a close and a second command.
    AttachedWindow* attached = window.attachedWindow();
    ASSERT_NE(attached, nullptr);
    ASSERT_TRUE(attached->isVisible());
    // The marks the typesetting found in the text.
    EXPECT_EQ(Items(attached->list(AttachedList::TextFont)), QStringList{"1"});
    EXPECT_EQ(Items(attached->list(AttachedList::Tech)), (QStringList{"1", "2"}));
    EXPECT_EQ(Items(attached->list(AttachedList::Circle)), QStringList{"1"});
    EXPECT_EQ(Items(attached->list(AttachedList::QuanDian)), QStringList{"1"});
    EXPECT_EQ(Items(attached->list(AttachedList::CePi)), QStringList{"1"});
    Screenshot(*attached, QStringLiteral("attached-window"));

    // The second special format becomes a red square frame.
    const Document* before = window.document();
    dialogs.tech_ = [](TTechPara& tech) {
        tech.TYPE = TECH_TYPE_KUANG;
        tech.SHAPE = SHAPE_SQUAE;
        tech.LINE_WIDTH = 200;
        tech.COLOR = 0x0000FF;
        return true;
    };
    attached->list(AttachedList::Tech)->setCurrentIndex(1);
    emit attached->list(AttachedList::Tech)->activated(1);
    QTest::mouseClick(attached->setButton(AttachedList::Tech), Qt::LeftButton);
    EXPECT_NE(window.document(), before);  // typeset again
    // The change marks the session's parameters as modified. Undo below clears that flag again.
    EXPECT_TRUE(window.session().state.paramsModified);
    EXPECT_EQ(window.session().params().attached->TECH_ARRAY[1].TYPE, TECH_TYPE_KUANG);
    // The colour reaches the typeset document's parameters, not only the session's.
    EXPECT_EQ(window.document()->params.attached->TECH_ARRAY[1].COLOR, 0x0000FFu);
    EXPECT_EQ(attached->list(AttachedList::Tech)->currentIndex(), 1);
    Screenshot(window, QStringLiteral("attached-page-after"), 1500);

    // 撤銷 (Ctrl+Z) in the window takes the change back, 恢復 (Ctrl+Shift+Z) makes it again.
    auto* undo = attached->findChild<QAction*>(QStringLiteral("undoParams"));
    auto* redo = attached->findChild<QAction*>(QStringLiteral("redoParams"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Undo restores the earlier type and also the unmodified state. Redo applies the frame type
    // again.
    undo->trigger();
    EXPECT_NE(window.session().params().attached->TECH_ARRAY[1].TYPE, TECH_TYPE_KUANG);
    EXPECT_FALSE(window.session().state.paramsModified);
    redo->trigger();
    EXPECT_EQ(window.session().params().attached->TECH_ARRAY[1].TYPE, TECH_TYPE_KUANG);

    // Another text: the window follows the marks of its set.
    const std::string other = dir.File("other.txt");
    test::WriteBytes(other, "甲【TS5】乙【-TS】丙【TS6】丁【-TS】戊【TS7】己【-TS】\n");
    window.session().state.paramsModified = false;  // no question about saving
    ASSERT_TRUE(window.OpenText(QString::fromStdString(other)));
    // The lists are rebuilt from the new text. TS5–TS7 give marks 5, 6 and 7, and with no circled
    // character in it the circle list is empty.
    EXPECT_EQ(Items(attached->list(AttachedList::Tech)), (QStringList{"5", "6", "7"}));
    EXPECT_EQ(attached->list(AttachedList::Circle)->count(), 0);

    attached->close();
    EXPECT_TRUE(attached->isHidden());
    // Running the command again shows the same AttachedWindow object, not a new one, with the tech
    // selection back on the first entry.
    window.RunCommand(ID_ATTACHED_PARAMS);
    EXPECT_EQ(window.attachedWindow(), attached);
    EXPECT_TRUE(attached->isVisible());
    EXPECT_EQ(attached->list(AttachedList::Tech)->currentIndex(), 0);
}

TEST(AttachedEntryDialogs, TheSpecialFormatDialogFollowsItsTypeAndItsSlider) {
    ScriptedParamDialogs dialogs;
    TTechPara entry;
    // A width increment of 20 is seeded so the test can check that the slider starts at the
    // model's value.
    entry.WIDTH_DELTA = 20;
    TechDialog dialog(entry, dialogs, nullptr);
    dialog.show();
    QLineEdit* lineWidth = Control<QLineEdit>(dialog, 1004);
    QLabel* colourLabel = Control<QLabel>(dialog, 1138);
    // With the default type (item 0, 反白) the line-width field and label 1254 are hidden, and the
    // colour label reads 底色.
    EXPECT_TRUE(lineWidth->isHidden());
    EXPECT_TRUE(Control<QLabel>(dialog, 1254)->isHidden());
    EXPECT_EQ(colourLabel->text(), QStringLiteral("底色"));

    QComboBox* type = Control<QComboBox>(dialog, 1037);
    EXPECT_EQ(Items(type), (QStringList{"反白", "線框"}));
    // Choosing item 1 (線框) shows the line-width field, which reads "1", and its label, and changes
    // the colour label to 框色.
    type->setCurrentIndex(1);
    emit type->activated(1);
    EXPECT_FALSE(lineWidth->isHidden());
    EXPECT_FALSE(Control<QLabel>(dialog, 1254)->isHidden());
    EXPECT_EQ(colourLabel->text(), QStringLiteral("框色"));
    EXPECT_EQ(lineWidth->text(), QStringLiteral("1"));

    QSlider* slider = Control<QSlider>(dialog, 1262);
    QLineEdit* widthDelta = Control<QLineEdit>(dialog, 1264);
    EXPECT_EQ(slider->value(), 20);
    // The slider and field 1264 follow each other both ways: the slider at 70 writes "70", and
    // typing "45" moves the slider to 45.
    slider->setValue(70);
    EXPECT_EQ(widthDelta->text(), QStringLiteral("70"));
    widthDelta->setFocus();
    widthDelta->selectAll();
    QTest::keyClicks(widthDelta, QStringLiteral("45"));
    EXPECT_EQ(slider->value(), 45);
    Screenshot(dialog, QStringLiteral("attached-special-format-dialog"));

    // OK with a refused increment stays open and says why.
    widthDelta->selectAll();
    QTest::keyClicks(widthDelta, QStringLiteral("101"));
    // Leaving the field refuses the text and keeps it there to be corrected.
    widthDelta->clearFocus();
    // The signal is emitted directly so that the field's range check runs at this point, as it
    // does when a user leaves the field.
    emit widthDelta->editingFinished();
    EXPECT_EQ(widthDelta->text(), QStringLiteral("101"));
    // OK with 101 in the field reports OutOfRangeMessage(0, 100) through dialogs.told and does not
    // accept, so the increment's range is 0 to 100.
    dialog.accept();
    EXPECT_EQ(dialogs.told, std::vector<std::u16string>{OutOfRangeMessage(0, 100)});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    widthDelta->selectAll();
    QTest::keyClicks(widthDelta, QStringLiteral("100"));
    // 100, the upper bound, is accepted, and the model's copy holds both the increment and the
    // frame type chosen earlier.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.model().copy().WIDTH_DELTA, 100);
    EXPECT_EQ(dialog.model().copy().TYPE, TECH_TYPE_KUANG);
}

TEST(AttachedEntryDialogs, TheCircleDialogDisablesItsFontWhileTheTextFontIsUsed) {
    ScriptedParamDialogs dialogs;
    TCirclePara entry;
    CircleDialog dialog(entry, dialogs, nullptr);
    dialog.show();
    QCheckBox* useTextFont = Control<QCheckBox>(dialog, 1038);
    QPushButton* font = Control<QPushButton>(dialog, 1139);
    EXPECT_EQ(useTextFont->accessibleName(), QStringLiteral("使用正文字體"));
    // By default the text font is used and the font button is disabled. Unchecking the box enables
    // the button, and pressing it goes to dialogs, which records "font".
    EXPECT_TRUE(useTextFont->isChecked());
    EXPECT_FALSE(font->isEnabled());
    QTest::mouseClick(useTextFont, Qt::LeftButton);
    EXPECT_TRUE(font->isEnabled());
    QTest::mouseClick(font, Qt::LeftButton);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"font"});
    EXPECT_EQ(Items(Control<QComboBox>(dialog, 1037)), (QStringList{"帶圈", "反白"}));
    Screenshot(dialog, QStringLiteral("attached-circle-dialog"));
}

TEST(AttachedEntryDialogs, TheCircleDotDialogAppendsAndRemovesRows) {
    ScriptedParamDialogs dialogs;
    TAttachedPara attached;
    const TQuanDianPara entry = attached.QuanDian(u"1", 769);
    QuanDianDialog dialog(entry, dialogs, nullptr);
    dialog.show();
    auto rowText = [&](int id) { return Control<QLineEdit>(dialog, id); };
    // Rows 0, 1 and 2 have the text fields 1088, 1089 and 1090. Only rows in use are visible, so a
    // one-row entry hides 1089.
    EXPECT_EQ(rowText(1088)->text(), QStringLiteral("○"));
    EXPECT_TRUE(rowText(1089)->isHidden());
    EXPECT_TRUE(Control<QPushButton>(dialog, 1115)->isHidden());

    QListWidget* symbols = Control<QListWidget>(dialog, 1182);
    ASSERT_EQ(symbols->count(), 5);
    QPushButton* append = Control<QPushButton>(dialog, 1196);
    QTest::mouseClick(append, Qt::LeftButton);  // no symbol chosen
    EXPECT_TRUE(rowText(1089)->isHidden());
    symbols->setCurrentRow(1);  // ◎
    QTest::mouseClick(append, Qt::LeftButton);
    QTest::mouseClick(append, Qt::LeftButton);
    // Starting from one row, the first two presses fill rows 1 and 2. The third press leaves chars
    // at three entries.
    QTest::mouseClick(append, Qt::LeftButton);  // three marks: ignored
    EXPECT_EQ(rowText(1089)->text(), QStringLiteral("◎"));
    EXPECT_FALSE(rowText(1090)->isHidden());
    EXPECT_EQ(dialog.model().copy().chars.size(), 3u);
    Screenshot(dialog, QStringLiteral("attached-circle-dot-dialog"));

    // × on row 1: the rows move up and row 3 goes.
    QTest::mouseClick(Control<QPushButton>(dialog, 1197), Qt::LeftButton);
    EXPECT_EQ(rowText(1088)->text(), QStringLiteral("◎"));
    EXPECT_TRUE(rowText(1090)->isHidden());
    EXPECT_TRUE(Control<QPushButton>(dialog, 1159)->isHidden());
}

// Runs `act` on the modal dialog once it is open (each Edit… call runs its dialog modally).
void OnceModal(std::function<void(QDialog&)> act) {
    // A zero-delay timer fires only once the event loop runs, which here is inside the modal
    // dialog opened by the next Edit… call. It must therefore be scheduled before that call. A
    // failed ASSERT returns only from the lambda.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST(AttachedEntryDialogs, TheQtDialogsHandTheirValuesBackOnOkOnly) {
    QtParamDialogs dialogs(nullptr);
    TTechPara tech;
    tech.MARK = u"1";
    OnceModal([](QDialog& dialog) {
        QComboBox* type = Control<QComboBox>(dialog, 1037);
        type->setCurrentIndex(1);
        emit type->activated(1);
        dialog.reject();
    });
    // Reject returns false and leaves tech unchanged, even though the type was switched inside the
    // dialog.
    EXPECT_FALSE(dialogs.EditTech(tech));
    EXPECT_EQ(tech.TYPE, TECH_TYPE_FANBAI);
    OnceModal([](QDialog& dialog) {
        QComboBox* type = Control<QComboBox>(dialog, 1037);
        type->setCurrentIndex(1);
        emit type->activated(1);
        dialog.accept();
    });
    // Accept returns true and writes the frame type back, while the mark the caller set is kept.
    EXPECT_TRUE(dialogs.EditTech(tech));
    EXPECT_EQ(tech.TYPE, TECH_TYPE_KUANG);
    EXPECT_EQ(tech.MARK, u"1");

    TCirclePara circle;
    OnceModal([](QDialog& dialog) {
        QTest::mouseClick(Control<QCheckBox>(dialog, 1038), Qt::LeftButton);
        dialog.accept();
    });
    EXPECT_TRUE(dialogs.EditCircle(circle));
    // One click on box 1038 unchecks it, and OK hands USE_TEXT_FONT back as false.
    EXPECT_FALSE(circle.USE_TEXT_FONT);

    TAttachedPara attached;
    TQuanDianPara quanDian = attached.QuanDian(u"1", 769);
    OnceModal([](QDialog& dialog) {
        QLineEdit* x = Control<QLineEdit>(dialog, 1184);
        x->setFocus();
        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("1.5"));
        dialog.accept();  // takes the field's text
    });
    EXPECT_TRUE(dialogs.EditQuanDian(quanDian));
    // The field is in whole units and the model in hundredths: typed "1.5" becomes X_MOVE 150.
    EXPECT_EQ(quanDian.chars[0].X_MOVE, 150);
    EXPECT_EQ(quanDian.QD_MARK, u"1");
}

}  // namespace
}  // namespace moshu
