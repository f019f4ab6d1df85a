// The 句讀參數 dialog without its widget: 正文色 and the colour chooser, and the two shifts with
// their limits.
#include "dialogs/punctuation_dialog.h"

#include <gtest/gtest.h>

#include "box_dialogs_fixture.h"
#include "dialogs/dialog_numbers.h"

namespace moshu {
namespace {

using test::ScriptedBoxDialogs;

// A text colour that differs from every colour the test picks, so the test can tell when 正文色 has
// replaced the stored colour.
constexpr uint32_t kTextColour = 0x102030;

TEST(PunctuationDialog, TextColourAndTheColourChooser) {
    PunctuationChoice values;
    values.useTextColour = false;
    values.colour = 0x0000FF;
    ScriptedBoxDialogs dialogs;
    // With 正文色 off, the chooser is enabled and the dialog shows the stored colour.
    PunctuationDialog dialog(values, kTextColour, dialogs);
    EXPECT_TRUE(dialog.chooseEnabled());
    EXPECT_EQ(dialog.shownColour(), 0x0000FFu);

    dialogs.colourAnswer = 0x00FF00;
    // The chooser is opened on the current colour, which colourCalls records, and its answer
    // replaces values().colour.
    dialog.ChooseColour();
    EXPECT_EQ(dialogs.colourCalls, std::vector<uint32_t>{0x0000FF});
    EXPECT_EQ(dialog.values().colour, 0x00FF00u);
    dialogs.colourAnswer.reset();  // Cancel keeps the colour
    dialog.ChooseColour();
    EXPECT_EQ(dialog.values().colour, 0x00FF00u);

    // Turning 正文色 on copies the text colour into values().colour and disables the chooser. Turning
    // it off later keeps that copied colour rather than restoring 0x00FF00.
    dialog.SetUseTextColour(true);
    EXPECT_TRUE(dialog.values().useTextColour);
    EXPECT_EQ(dialog.values().colour, kTextColour);
    EXPECT_FALSE(dialog.chooseEnabled());
    EXPECT_EQ(dialog.shownColour(), kTextColour);
    dialog.ChooseColour();  // disabled: the chooser does not open
    EXPECT_EQ(dialogs.colourCalls.size(), 2u);

    dialog.SetUseTextColour(false);
    EXPECT_TRUE(dialog.chooseEnabled());
    EXPECT_EQ(dialog.values().colour, kTextColour);

    dialog.SetBold(true);
    EXPECT_TRUE(dialog.values().bold);
}

TEST(PunctuationDialog, ShiftsWithinATousandEitherWay) {
    struct Case {
        int32_t id;
        const char16_t* text;
        std::optional<int32_t> stored;
    };
    // Shifts are typed in whole units and stored in hundredths, so 2.345 rounds to 235 and -0.5
    // becomes -50. Entries from -1000 to 1000 inclusive are taken, and exponent notation such as
    // 1e3 is refused.
    const Case cases[] = {
        {PunctuationDialog::ID_X_MOVE, u"-1000", -100000},
        {PunctuationDialog::ID_X_MOVE, u"1000", 100000},
        {PunctuationDialog::ID_Y_MOVE, u"2.345", 235},
        {PunctuationDialog::ID_Y_MOVE, u"-0.5", -50},
        {PunctuationDialog::ID_X_MOVE, u"1000.01", std::nullopt},
        {PunctuationDialog::ID_Y_MOVE, u"-1001", std::nullopt},
        {PunctuationDialog::ID_Y_MOVE, u"1e3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id);
        PunctuationChoice values;
        values.xMove = 7;
        values.yMove = 9;
        ScriptedBoxDialogs dialogs;
        PunctuationDialog dialog(values, kTextColour, dialogs);
        const std::u16string error = dialog.SetFieldText(c.id, c.text);
        // Bound by reference to the shift this case edits, so the check reads that value after
        // SetFieldText.
        const int32_t& member =
            c.id == PunctuationDialog::ID_X_MOVE ? dialog.values().xMove : dialog.values().yMove;
        // An accepted entry returns an empty message, and the field shows the stored value back in
        // hundredths form. A refused entry returns a message and leaves the starting value of 7 or
        // 9.
        if (c.stored) {
            EXPECT_EQ(error, u"");
            EXPECT_EQ(member, *c.stored);
            EXPECT_EQ(dialog.FieldText(c.id), ShowHundredths(*c.stored));
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(member, c.id == PunctuationDialog::ID_X_MOVE ? 7 : 9);
        }
    }
    ScriptedBoxDialogs dialogs;
    // The refusal message for a shift names the limits -1000 and 1000.
    PunctuationDialog dialog({}, kTextColour, dialogs);
    EXPECT_EQ(dialog.SetFieldText(PunctuationDialog::ID_X_MOVE, u"-1000.5"),
              OutOfRangeMessage(-1000, 1000));
}

}  // namespace
}  // namespace moshu
