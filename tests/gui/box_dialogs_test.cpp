// The box, centre-strip, punctuation and picture dialogs against their real widgets on the
// offscreen platform: a change in a control reaches the model and the model's rules reach the
// controls, OK keeps a dialog with a refused number open, the picture lists show thumbnails,
// and QtParamDialogs hands the results back. With MOSHU_SCREENSHOT_DIR set, each dialog is
// saved as a picture there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "dialogs/box_dialogs_fixture.h"
#include "files/data_folders.h"
#include "gui/ban_xin_dialog.h"
#include "gui/picture_dialog.h"
#include "gui/punctuation_dialog.h"
#include "gui/qt_param_dialogs.h"
#include "gui/text_box_dialog.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::ScriptedBoxDialogs;

// Unlike a plain findChild, a missing control is recorded as a test failure naming the id. W
// defaults to QWidget for checks that need only visibility or enabled state.
template <typename W = QWidget>
W* Control(QWidget& dialog, int32_t id) {
    W* widget = dialog.findChild<W*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Typing into a number field and leaving it.
void Type(QLineEdit* field, const QString& text) {
    // setText alone does not emit editingFinished. Emitting it by hand makes the dialog take the
    // value as if the user had left the field.
    field->setText(text);
    emit field->editingFinished();
}

void Screenshot(QDialog& dialog, const QString& name) {
    const QByteArray dir = qgetenv("MOSHU_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    // The dialog is shown before the grab, so a test that takes a picture leaves its dialog
    // visible afterwards.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
}

// Every control a user works with carries its caption as its accessible name.
void ExpectNamedControls(QWidget& dialog) {
    // This checks the same kinds of control as the audit in accessible_names_test, except that
    // sliders and item views other than list widgets are not checked.
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLineEdit*>(widget) &&
            !qobject_cast<QComboBox*>(widget) && !qobject_cast<QListWidget*>(widget)) {
            continue;
        }
        // Only a control's direct parent is tested, so a combo box's own line edit is skipped.
        if (widget->parentWidget() && qobject_cast<QComboBox*>(widget->parentWidget())) continue;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
    }
}

std::vector<std::u16string> DataPictures(int32_t kind) {
    PictureFolders folders;
    // Only the data folder is set, so the pictures listed are the ones shipped in the data folder.
    folders.dataFolder = DataFolder();
    return ListPictures(folders, kind);
}

TBoxPara DefaultTextBox() {
    TStyle style;
    // The text box is taken from a style that has just been given its defaults, so every test
    // starts from the same values.
    StyleDefaults(style);
    return style.textBox;
}

TEST(QtTextBoxDialog, FieldsReachTheModelAndTheModeShapesTheForm) {
    ScriptedBoxDialogs dialogs;
    QtTextBoxDialog dialog(DefaultTextBox(), false, dialogs);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("正文框參數"));
    ExpectNamedControls(dialog);
    auto* lines = Control<QLineEdit>(dialog, TextBoxDialog::ID_LINES);
    EXPECT_EQ(lines->accessibleName(), QStringLiteral("每頁行數"));
    // The column width is read-only and derived from other fields: the defaults give 49.1, and 12
    // lines per page give 40.75.
    EXPECT_EQ(Control<QLineEdit>(dialog, TextBoxDialog::ID_COLUMN_WIDTH)->text(), "49.1");
    EXPECT_TRUE(Control<QLineEdit>(dialog, TextBoxDialog::ID_COLUMN_WIDTH)->isReadOnly());

    Type(lines, "12");
    EXPECT_EQ(dialog.model().box().LINES, 12);
    EXPECT_EQ(Control<QLineEdit>(dialog, TextBoxDialog::ID_COLUMN_WIDTH)->text(), "40.75");

    // The double-line setting is on by default, so one click turns it off in the model.
    Control<QCheckBox>(dialog, TextBoxDialog::ID_DOUBLE_LINE_ZHU)->click();
    EXPECT_FALSE(dialog.model().box().DOUBLE_LINE_ZHU);
    Control<QPushButton>(dialog, TextBoxDialog::ID_ZHU_FONT)->click();
    ASSERT_EQ(dialogs.fontCalls.size(), 1u);
    Screenshot(dialog, "text-box-dialog");

    // In head mode (true) the box width and split-line fields are disabled, while the line count
    // stays enabled.
    QtTextBoxDialog head(DefaultTextBox(), true, dialogs);
    EXPECT_EQ(head.windowTitle(), QStringLiteral("頁眉框參數"));
    EXPECT_FALSE(Control(head, TextBoxDialog::ID_BOX_WIDTH)->isEnabled());
    EXPECT_FALSE(Control(head, TextBoxDialog::ID_SPLIT_LINE)->isEnabled());
    EXPECT_TRUE(Control(head, TextBoxDialog::ID_LINES)->isEnabled());
    // Visibility is read only after show. The split-line field stays shown though disabled, while
    // exactly one 分隔線粗 label is hidden.
    head.show();
    EXPECT_FALSE(head.field(TextBoxDialog::ID_SPLIT_LINE)->isHidden());
    int hiddenLabels = 0;
    for (QLabel* label : head.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("分隔線粗") && label->isHidden()) ++hiddenLabels;
    EXPECT_EQ(hiddenLabels, 1);
    Screenshot(head, "head-box-dialog");
}

TEST(QtTextBoxDialog, OkWithARefusedNumberStaysOpen) {
    ScriptedBoxDialogs dialogs;
    QtTextBoxDialog dialog(DefaultTextBox(), false, dialogs);
    dialog.show();
    auto* lines = Control<QLineEdit>(dialog, TextBoxDialog::ID_LINES);
    lines->setText("0");  // typed, not yet left
    // OK reads the field even though it was not left. "0" is below the range 1 to 1000, so the
    // dialog stays open and the model keeps the default of 10 lines.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.told, std::vector<std::u16string>{OutOfRangeMessage(1, 1000)});
    EXPECT_EQ(dialog.model().box().LINES, 10);

    lines->setText("8");
    // A value in range is taken on OK without editingFinished, and the dialog is accepted.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.model().box().LINES, 8);  // the typed number was taken on OK
}

TEST(QtBanXinDialog, FishControlsFollowTheModel) {
    TBanXinPara strip;
    strip.UP_FISH_TYPE = 4;  // a picture replaces the forward tail
    strip.upFish = {PICTURE_KIND_FISH, 1, u"黑魚尾.png"};
    ScriptedBoxDialogs dialogs;
    // The data folder holds three fish pictures, and the dialog's model receives them all.
    QtBanXinDialog dialog(strip, DataPictures(PICTURE_FISH), dialogs);
    ASSERT_EQ(dialog.model().fishPictures().size(), 3u);
    ExpectNamedControls(dialog);
    dialog.show();
    // With a picture chosen for the upper tail, its checkbox, 選擇 button and preview are shown and
    // the preview holds a loaded pixmap. The lower tail has no picture, so its 選擇 button is
    // hidden.
    EXPECT_TRUE(Control(dialog, BanXinDialog::ID_UP_PICTURE)->isVisible());
    EXPECT_TRUE(Control<QCheckBox>(dialog, BanXinDialog::ID_UP_PICTURE)->isChecked());
    EXPECT_TRUE(Control(dialog, BanXinDialog::ID_UP_CHOOSE)->isVisible());
    auto* preview = Control<QLabel>(dialog, BanXinDialog::ID_UP_PREVIEW);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->pixmap().isNull());
    EXPECT_FALSE(Control(dialog, BanXinDialog::ID_DOWN_CHOOSE)->isVisible());
    EXPECT_EQ(Control<QComboBox>(dialog, BanXinDialog::ID_PAGE_POS)->currentText(),
              QStringLiteral("中段底部"));
    Screenshot(dialog, "ban-xin-dialog");

    // 橫線 hides 圖片 and its preview; the bit stays.
    auto* upList = Control<QComboBox>(dialog, BanXinDialog::ID_UP_FISH);
    upList->setCurrentIndex(2);
    emit upList->activated(2);
    // Item 2 of the upper list gives UP_FISH_TYPE 6.
    EXPECT_EQ(dialog.model().strip().UP_FISH_TYPE, 6);
    EXPECT_FALSE(Control(dialog, BanXinDialog::ID_UP_PICTURE)->isVisible());
    EXPECT_FALSE(preview->isVisible());

    // 選擇 opens the fish picture dialog on the tail's picture.
    Control<QCheckBox>(dialog, BanXinDialog::ID_DOWN_PICTURE)->click();
    // Checking the lower tail's picture box gives DOWN_FISH_TYPE 5 and shows its 選擇 button.
    EXPECT_EQ(dialog.model().strip().DOWN_FISH_TYPE, 5);
    Control<QPushButton>(dialog, BanXinDialog::ID_DOWN_CHOOSE)->click();
    ASSERT_EQ(dialogs.pictureCalls.size(), 1u);
    EXPECT_EQ(dialogs.pictureCalls[0].kind, PICTURE_KIND_FISH);

    Type(Control<QLineEdit>(dialog, BanXinDialog::ID_MID_WIDTH), "30");
    // The field is in whole units and the font in hundredths: "30" becomes WORD_WIDTH 3000.
    EXPECT_EQ(dialog.model().strip().MID_DOWN_ZHU_FONT.WORD_WIDTH, 3000);
    Control<QPushButton>(dialog, BanXinDialog::ID_MID_ZHU_FONT)->click();
    ASSERT_EQ(dialogs.fontCalls.size(), 1u);
    // The font dialog for this font is opened with the pitch switch on.
    EXPECT_TRUE(dialogs.fontCalls[0].switches.pitch);
}

TEST(QtPunctuationDialog, TextColourDisablesTheChooserAndShiftsAreBounded) {
    PunctuationChoice values;
    values.useTextColour = false;
    values.colour = 0x0000FF;
    ScriptedBoxDialogs dialogs;
    // The second argument is the text colour, 0x333333, which is kept apart from the dialog's own
    // colour 0x0000FF.
    QtPunctuationDialog dialog(values, 0x333333, dialogs);
    ExpectNamedControls(dialog);
    EXPECT_TRUE(Control(dialog, PunctuationDialog::ID_CHOOSE_COLOUR)->isEnabled());
    Screenshot(dialog, "punctuation-dialog");

    Control<QCheckBox>(dialog, PunctuationDialog::ID_USE_TEXT_COLOUR)->click();
    EXPECT_FALSE(Control(dialog, PunctuationDialog::ID_CHOOSE_COLOUR)->isEnabled());
    EXPECT_FALSE(Control(dialog, PunctuationDialog::ID_COLOUR_SWATCH)->isEnabled());
    // Using the text colour disables the chooser and the swatch and sets the model's colour to the
    // text colour.
    EXPECT_EQ(dialog.model().values().colour, 0x333333u);

    Type(Control<QLineEdit>(dialog, PunctuationDialog::ID_Y_MOVE), "-2.5");
    // "-2.5" is stored in hundredths as -250.
    EXPECT_EQ(dialog.model().values().yMove, -250);
    dialog.show();
    Control<QLineEdit>(dialog, PunctuationDialog::ID_X_MOVE)->setText("1001");
    dialog.accept();
    // 1001 lies outside -1000 to 1000, so OK reports the range and the dialog is rejected.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.told, std::vector<std::u16string>{OutOfRangeMessage(-1000, 1000)});
}

TEST(QtPictureDialog, ThumbnailsOfTheListAndAnEmptyOneForAFileThatIsNoPicture) {
    test::ScratchDir scratch;
    std::vector<std::u16string> pictures = DataPictures(PICTURE_GROUND);
    ASSERT_EQ(pictures.size(), 2u);
    // The file has a .png name but holds no image data. It is added with its full path, and the
    // list shows only its file name.
    test::WriteBytes(scratch.File("壞.png"), "not a picture");
    pictures.push_back(QString::fromStdString(scratch.File("壞.png")).toStdU16String());

    PictureChoice choice;
    choice.kind = PICTURE_KIND_GROUND;
    choice.pictures = pictures;
    choice.index = 1;
    choice.option = 2;
    QtPictureDialog dialog(choice);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("選擇底紋"));
    ExpectNamedControls(dialog);
    QListWidget* list = dialog.list();
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    // Thumbnails are shown as icons at 80 by 80.
    EXPECT_EQ(list->iconSize(), QSize(80, 80));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("壞.png"));
    // A decoded thumbnail holds the picture's colours; the undecodable file's is a bare frame.
    const QImage good = list->item(0)->icon().pixmap(80, 80).toImage();
    const QImage bad = list->item(2)->icon().pixmap(80, 80).toImage();
    // The centre pixel (40, 40) tells the two apart: a decoded picture is not white there, while
    // the bare frame of the bad file is.
    EXPECT_NE(good.pixelColor(40, 40), QColor(Qt::white));
    EXPECT_EQ(bad.pixelColor(40, 40), QColor(Qt::white));
    // Option 2 of the choice checks the radio button kOptionIds[2].
    EXPECT_TRUE(Control<QRadioButton>(dialog, PictureDialog::kOptionIds[2])->isChecked());
    Screenshot(dialog, "ground-picture-dialog");

    list->setCurrentRow(0);
    Control<QRadioButton>(dialog, PictureDialog::kOptionIds[3])->click();
    // Both the list's selection and the radio button reach the model's choice.
    EXPECT_EQ(dialog.model().choice().index, 0);
    EXPECT_EQ(dialog.model().choice().option, 3);

    choice.kind = PICTURE_KIND_BORDER;
    choice.option = 1;
    // The border kind has its own title and only two option buttons.
    QtPictureDialog border(choice);
    EXPECT_EQ(border.windowTitle(), QStringLiteral("選擇線框圖"));
    EXPECT_EQ(border.findChildren<QRadioButton*>().size(), 2);
}

// Closes the modal dialog that opens next, after `act` has worked on it.
void WhenModalOpens(std::function<void(QDialog&)> act) {
    // A zero-delay timer fires inside the modal loop of the Edit… or Choose… call that follows, so
    // it must be scheduled just before that call.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST(QtParamDialogs, DialogsGiveTheirResultsBackOnOkOnly) {
    QWidget parent;
    // The dialogs opened by QtParamDialogs get a parent widget that exists for the whole test.
    QtParamDialogs dialogs(&parent);

    TBoxPara box = DefaultTextBox();
    // The flag is set beforehand so the test can check that OK writes back only the fields the
    // dialog edits.
    box.AUTO_RICH_FONT = false;
    WhenModalOpens([](QDialog& dialog) {
        Type(dialog.findChild<QLineEdit*>(QString::number(TextBoxDialog::ID_LINES)), "12");
        dialog.accept();
    });
    EXPECT_TRUE(dialogs.EditTextBox(box, false));
    EXPECT_EQ(box.LINES, 12);
    // The font's word width follows the new line count: 12 lines give 40.75, stored as 4075.
    EXPECT_EQ(box.TEXT_FONT.WORD_WIDTH, 4075);
    EXPECT_FALSE(box.AUTO_RICH_FONT);  // not the dialog's

    WhenModalOpens([](QDialog& dialog) {
        Type(dialog.findChild<QLineEdit*>(QString::number(TextBoxDialog::ID_LINES)), "5");
        dialog.reject();
    });
    // Reject returns false and box keeps 12, even though 5 was typed.
    EXPECT_FALSE(dialogs.EditTextBox(box, false));
    EXPECT_EQ(box.LINES, 12);

    TBanXinPara strip;
    WhenModalOpens([](QDialog& dialog) {
        Type(dialog.findChild<QLineEdit*>(QString::number(BanXinDialog::ID_MID_LINE)), "1");
        dialog.accept();
    });
    EXPECT_TRUE(dialogs.EditBanXin(strip));
    // "1" in the middle line field is stored in hundredths as MID_LINE 100.
    EXPECT_EQ(strip.MID_LINE, 100);

    PunctuationChoice values;
    WhenModalOpens([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QString::number(PunctuationDialog::ID_BOLD))->click();
        dialog.accept();
    });
    EXPECT_TRUE(dialogs.EditPunctuation(values, 0));
    EXPECT_TRUE(values.bold);

    PictureChoice choice;
    choice.kind = PICTURE_KIND_FISH;
    choice.pictures = DataPictures(PICTURE_FISH);
    WhenModalOpens([](QDialog& dialog) {
        // Row 2 and option 1 are handed back as the choice's index and option.
        dialog.findChild<QListWidget*>()->setCurrentRow(2);
        dialog.findChild<QRadioButton*>(QString::number(PictureDialog::kOptionIds[1]))->click();
        dialog.accept();
    });
    EXPECT_TRUE(dialogs.ChoosePicture(choice));
    EXPECT_EQ(choice.index, 2);
    EXPECT_EQ(choice.option, 1);
}

}  // namespace
}  // namespace moshu
