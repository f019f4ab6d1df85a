// The special-format, circle and circle-dot dialogs without their widgets: what each control
// shows for the type, how the numbers are taken, and what OK and Cancel hand back.
#include <gtest/gtest.h>

#include "attached_fakes.h"
#include "dialogs/circle_dialog.h"
#include "dialogs/quan_dian_dialog.h"
#include "dialogs/tech_dialog.h"

namespace moshu {
namespace {

using test::ScriptedParamDialogs;

TEST(TechDialog, TheTypeDecidesTheColourLabelAndWhetherTheLineWidthShows) {
    ScriptedParamDialogs dialogs;
    TTechPara entry;  // 反白
    TechDialogModel dialog(entry, dialogs);
    EXPECT_EQ(dialog.typeIndex(), 0);
    EXPECT_EQ(dialog.colourLabel(), u"底色");
    EXPECT_FALSE(dialog.lineWidthShown());
    dialog.SetType(1);  // 線框
    EXPECT_EQ(dialog.colourLabel(), u"框色");
    EXPECT_TRUE(dialog.lineWidthShown());
    dialog.SetType(0);
    EXPECT_EQ(dialog.colourLabel(), u"底色");
    EXPECT_FALSE(dialog.lineWidthShown());
    dialog.SetType(5);  // no such item: nothing changes
    EXPECT_EQ(dialog.typeIndex(), 0);
}

// Line width and the two shifts are shown and taken in hundredths, so the default entry's line
// width shows as "1", while the slider and its field hold the stored increment as it is, so 30
// shows at 30.
TEST(TechDialog, NumbersAreTakenWithinTheirLimitsAndTheSliderFollowsTheIncrement) {
    ScriptedParamDialogs dialogs;
    TTechPara entry;
    entry.WIDTH_DELTA = 30;
    TechDialogModel dialog(entry, dialogs);
    EXPECT_EQ(dialog.FieldText(TechDialogModel::kLineWidth), u"1");
    EXPECT_EQ(dialog.sliderPosition(), 30);
    struct Case {
        int32_t id;
        const char16_t* typed;
        std::u16string error;  // empty: taken
    };
    // The increment must be a whole number from 0 to 100, so "12.5" is refused as not a number
    // rather than as out of range; the other three fields take decimals.
    const Case cases[] = {
        {TechDialogModel::kLineWidth, u"2.5", {}},
        // Negative widths are taken as typed.
        {TechDialogModel::kLineWidth, u"-1", {}},
        {TechDialogModel::kUpDown, u"-3.25", {}},
        {TechDialogModel::kLeftRight, u"x", std::u16string(kNotANumberMessage)},
        {TechDialogModel::kWidthDelta, u"101", OutOfRangeMessage(0, 100)},
        {TechDialogModel::kWidthDelta, u"-1", OutOfRangeMessage(0, 100)},
        {TechDialogModel::kWidthDelta, u"12.5", std::u16string(kNotANumberMessage)},
        {TechDialogModel::kWidthDelta, u"60", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(dialog.TakeField(c.id, c.typed), c.error);
    }
    // Each take overwrites the last, so "2.5" then "-1" leaves -1 × 100 = -100, "-3.25" gives
    // -325, and the refused "x" leaves the shift at its default 0.
    EXPECT_EQ(dialog.copy().LINE_WIDTH, -100);
    EXPECT_EQ(dialog.copy().UP_DOWN, -325);
    EXPECT_EQ(dialog.copy().LEFT_RIGHT, 0);
    EXPECT_EQ(dialog.sliderPosition(), 60);  // typing moved the slider
    dialog.MoveSlider(85);
    EXPECT_EQ(dialog.FieldText(TechDialogModel::kWidthDelta), u"85");
}

// Every edit goes to the model's copy; Accept writes type, shape, colour, line width, increment
// and both shifts into the entry, and the mark and index come through as they were.
TEST(TechDialog, OkReturnsTheSevenValuesAndKeepsTheMark) {
    ScriptedParamDialogs dialogs;
    // The scripted colour is what the chooser hands back, and Accept stores it in the entry.
    dialogs.colour = 0x0000FF;
    TTechPara entry;
    entry.MARK = u"7";
    entry.index = 2;
    const TTechPara before = entry;
    TechDialogModel dialog(entry, dialogs);
    dialog.SetType(1);
    dialog.SetShape(1);
    dialog.ChooseColour();
    EXPECT_EQ(dialog.TakeField(TechDialogModel::kLineWidth, u"3"), u"");
    EXPECT_EQ(dialog.TakeField(TechDialogModel::kUpDown, u"1"), u"");
    EXPECT_EQ(dialog.TakeField(TechDialogModel::kLeftRight, u"-1"), u"");
    dialog.MoveSlider(100);
    EXPECT_EQ(entry, before);  // nothing before OK
    dialog.Accept(entry);
    // Type 1 and shape 1 give the frame and square values; "3" becomes 300 and "-1" becomes -100.
    const TTechPara expected{TECH_TYPE_KUANG, 300, 0x0000FF, 100, 100, -100, SHAPE_SQUAE, u"7", 2};
    EXPECT_EQ(entry, expected);
}

// While the entry keeps the text font, the font button is off and EditFont opens nothing; once it
// is on, the font dialog is asked with pitch, column width and double line all enabled.
TEST(CircleDialog, TheTextFontSwitchDisablesTheFontAndOnlyOkHandsTheFontBack) {
    ScriptedParamDialogs dialogs;
    dialogs.font_ = [](TFontPara& font) {
        font.NAME = u"楷体";
        return true;
    };
    TCirclePara entry;  // keeps the text font
    entry.MARK = u"1";
    {
        CircleDialogModel dialog(entry, dialogs);
        EXPECT_FALSE(dialog.fontButtonEnabled());
        dialog.EditFont();
        EXPECT_TRUE(dialogs.opened.empty());
        dialog.SetUseTextFont(false);
        EXPECT_TRUE(dialog.fontButtonEnabled());
        dialog.EditFont();
        ASSERT_EQ(dialogs.fontSwitches.size(), 1u);
        EXPECT_TRUE(dialogs.fontSwitches[0].pitch && dialogs.fontSwitches[0].columnWidth &&
                    dialogs.fontSwitches[0].doubleLine);
        EXPECT_EQ(dialog.copy().CIRCLE_FONT.NAME, u"楷体");
        // Cancel: the dialog goes without Accept.
    }
    // Without Accept, the scripted font change stayed in the discarded copy.
    EXPECT_EQ(entry.CIRCLE_FONT.NAME, u"");
    EXPECT_TRUE(entry.USE_TEXT_FONT);

    // A second dialog on the same entry: this time Accept hands back the chosen font, the switch,
    // the type and the line width "0.5" as 50, and leaves the mark as it was.
    CircleDialogModel dialog(entry, dialogs);
    dialog.SetUseTextFont(false);
    dialog.EditFont();
    dialog.SetType(1);
    EXPECT_EQ(dialog.TakeField(CircleDialogModel::kLineWidth, u"0.5"), u"");
    dialog.Accept(entry);
    EXPECT_EQ(entry.CIRCLE_FONT.NAME, u"楷体");
    EXPECT_FALSE(entry.USE_TEXT_FONT);
    EXPECT_EQ(entry.TYPE, CIRCLE_TYPE_FANBAI);
    EXPECT_EQ(entry.LINE_WIDTH, 50);
    EXPECT_EQ(entry.MARK, u"1");
}

// Row 1 shows even with no marks, so a new mark can be entered there, but its × shows only when it
// holds one; marks past the third have no row.
TEST(CircleDotDialog, RowsShowTheFirstThreeMarksAndRowOneKeepsItsFields) {
    ScriptedParamDialogs dialogs;
    struct Row {
        int marks;
        const char* shown;    // rows 1 to 3
        const char* removes;  // their × buttons
    };
    const Row rows[] = {
        {0, "100", "000"}, {1, "100", "100"}, {2, "110", "110"},
        {3, "111", "111"}, {4, "111", "111"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.marks);
        TQuanDianPara set;
        set.chars.resize(row.marks);
        QuanDianDialogModel dialog(set, dialogs);
        std::string shown, removes;
        for (int32_t r = 0; r < QuanDianDialogModel::kRowCount; ++r) {
            shown += dialog.rowShown(r) ? '1' : '0';
            removes += dialog.removeShown(r) ? '1' : '0';
        }
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(removes, row.removes);
    }
}

// The set starts with one mark, whose font colour is changed so that the font given to appended
// marks can be told apart from a default one.
TEST(CircleDotDialog, AppendTakesTheSymbolAndRowOnesFontUpToThreeMarks) {
    ScriptedParamDialogs dialogs;
    TAttachedPara attached;
    TQuanDianPara set = attached.QuanDian(u"2", 769);
    set.chars[0].CHAR_FONT.COLOR = 0x0000FF;
    QuanDianDialogModel dialog(set, dialogs);
    EXPECT_FALSE(dialog.Append());  // no symbol chosen
    dialog.SelectSymbol(2);         // ●
    EXPECT_TRUE(dialog.Append());
    dialog.SelectSymbol(4);  // ☉
    EXPECT_TRUE(dialog.Append());
    EXPECT_FALSE(dialog.Append());  // three marks: ignored
    ASSERT_EQ(dialog.copy().chars.size(), 3u);
    EXPECT_EQ(dialog.CharText(1), u"●");
    EXPECT_EQ(dialog.CharText(2), u"☉");
    EXPECT_EQ(dialog.copy().chars[2].CHAR_FONT, set.chars[0].CHAR_FONT);

    // × on row 1: the rows below move up; the last row is free again.
    dialog.Remove(0);
    // Removing row 1 moves ● up to it, and with two marks left the third row is hidden.
    EXPECT_EQ(dialog.CharText(0), u"●");
    EXPECT_FALSE(dialog.rowShown(2));
    dialog.Remove(0);
    dialog.Remove(0);
    EXPECT_TRUE(dialog.copy().chars.empty());
    // With row 1 gone, a new mark still gets the font row 1 had.
    dialog.SelectSymbol(0);
    EXPECT_TRUE(dialog.Append());
    EXPECT_EQ(dialog.copy().chars[0].CHAR_FONT, set.chars[0].CHAR_FONT);
}

// The scripted font dialog sets size 1000, so its effect on row 2 is visible after Accept.
TEST(CircleDotDialog, OkWritesTheRowsBackRoundedAndKeepsTheMark) {
    ScriptedParamDialogs dialogs;
    dialogs.font_ = [](TFontPara& font) {
        font.SIZE = 1000;
        return true;
    };
    TAttachedPara attached;
    TQuanDianPara entry = attached.QuanDian(u"3", 769);
    entry.chars.push_back(entry.chars[0]);
    const TQuanDianPara before = entry;
    QuanDianDialogModel dialog(entry, dialogs);
    // The trailing line break of the typed symbol is dropped when the row is written back.
    dialog.SetCharText(0, u"◎\n");
    // 1.256 rounds to 126 hundredths and -2.5 becomes -250; the refused "二" leaves row 2's X shift
    // at 0, and a shift typed for the absent third row is accepted without adding a mark.
    EXPECT_EQ(dialog.TakeShift(0, QuanDianDialogModel::kXMove, u"1.256"), u"");
    EXPECT_EQ(dialog.TakeShift(1, QuanDianDialogModel::kYMove, u"-2.5"), u"");
    EXPECT_EQ(dialog.TakeShift(1, QuanDianDialogModel::kXMove, u"二"), kNotANumberMessage);
    EXPECT_EQ(dialog.TakeShift(2, QuanDianDialogModel::kXMove, u"1"), u"");  // no row 3
    // Unlike the circle dialog's font, a mark's font dialog is asked without the double-line
    // switch.
    dialog.EditFont(1);
    EXPECT_EQ(dialogs.fontSwitches.size(), 1u);
    EXPECT_TRUE(dialogs.fontSwitches[0].pitch && dialogs.fontSwitches[0].columnWidth &&
                !dialogs.fontSwitches[0].doubleLine);
    EXPECT_EQ(entry, before);  // nothing before OK
    dialog.Accept(entry);
    ASSERT_EQ(entry.chars.size(), 2u);
    EXPECT_EQ(entry.chars[0].QD_CHAR, u"◎");
    EXPECT_EQ(entry.chars[0].X_MOVE, 126);
    EXPECT_EQ(entry.chars[1].Y_MOVE, -250);
    EXPECT_EQ(entry.chars[1].X_MOVE, 0);
    EXPECT_EQ(entry.chars[1].CHAR_FONT.SIZE, 1000);
    EXPECT_EQ(entry.QD_MARK, u"3");
    EXPECT_EQ(entry.index, before.index);
}

}  // namespace
}  // namespace moshu
