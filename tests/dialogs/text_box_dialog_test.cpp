// The 文本框參數 dialog without its widget: the form of each mode, the fields that move the
// columns or the characters and the font cells that follow them, refused entries, 小字雙行, the
// font buttons and the members OK gives back.
#include "dialogs/text_box_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "box_dialogs_fixture.h"
#include "dialogs/dialog_numbers.h"
#include "params/record_descriptions.h"

namespace moshu {
namespace {

using test::ScriptedBoxDialogs;

// StyleDefaults fills a whole style. Only its text box is used here, as the shared starting box
// for the tests below.
TBoxPara DefaultTextBox() {
    TStyle style;
    StyleDefaults(style);
    return style.textBox;  // 50000 × 64996, 10 columns of 4910, split 100, 21 characters of 3076
}

TEST(TextBoxDialog, EveryFieldIsBoundToAMemberOfTheBox) {
    TBoxPara box;
    ScriptedBoxDialogs dialogs;
    const TextBoxDialog dialog(box, false, dialogs);
    // Every listed field shows some text even on a default-constructed box, and Field(id) must
    // return the very same table entry by address.
    for (const NumberFieldInfo& field : TextBoxDialog::Fields()) {
        SCOPED_TRACE(field.member);
        EXPECT_NE(dialog.FieldText(field.id), u"");
        EXPECT_EQ(TextBoxDialog::Field(field.id), &field);
    }
    // Each name in kEditedMembers must be found in TBoxPara's member description, so the list
    // names only real members.
    for (std::string_view member : TextBoxDialog::kEditedMembers)
        EXPECT_NE(FindMember<TBoxPara>(member), nullptr) << member;
}

TEST(TextBoxDialog, OpeningNormalisesAndEachModeHasItsForm) {
    TBoxPara box = DefaultTextBox();
    // The width is snapped on opening. 50007 shows as 500 with ten columns of 49.1, that is 4910
    // hundredths each.
    box.BOX_WIDTH = 50007;  // not yet a whole number of columns
    // A height of 65000 is normalised on opening and shows as 649.96, the default box's height.
    box.BOX_HEIGHT = 65000;
    ScriptedBoxDialogs dialogs;

    const TextBoxDialog text(box, false, dialogs);
    EXPECT_EQ(text.caption(), u"正文框參數");
    EXPECT_EQ(text.FieldText(TextBoxDialog::ID_BOX_WIDTH), u"500");
    EXPECT_EQ(text.FieldText(TextBoxDialog::ID_BOX_HEIGHT), u"649.96");
    EXPECT_EQ(text.FieldText(TextBoxDialog::ID_COLUMN_WIDTH), u"49.1");
    EXPECT_EQ(text.FieldText(TextBoxDialog::ID_LINES), u"10");

    // The second argument picks the head (頁眉) form; it is the same box with the other caption.
    const TextBoxDialog head(box, true, dialogs);
    EXPECT_EQ(head.caption(), u"頁眉框參數");

    struct Case {
        int32_t id;
        bool textEnabled, headEnabled, headLabel;
    };
    // In the text form, the four entry fields can be edited and the two derived fields are shown
    // only. The head form allows editing only of height and lines, shows the width label disabled,
    // and hides the split-line label.
    const Case cases[] = {
        {TextBoxDialog::ID_BOX_WIDTH, true, false, true},
        {TextBoxDialog::ID_SPLIT_LINE, true, false, false},
        {TextBoxDialog::ID_BOX_HEIGHT, true, true, true},
        {TextBoxDialog::ID_LINES, true, true, true},
        {TextBoxDialog::ID_COLUMN_WIDTH, false, false, true},  // shown only
        {TextBoxDialog::ID_CHAR_HEIGHT, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(text.Enabled(c.id), c.textEnabled);
        EXPECT_TRUE(text.LabelShown(c.id));
        EXPECT_EQ(head.Enabled(c.id), c.headEnabled);
        EXPECT_EQ(head.LabelShown(c.id), c.headLabel);
    }
}

TEST(TextBoxDialog, FieldsMoveTheColumnsOrTheCharactersAndTheFontCellsFollow) {
    struct Case {
        int32_t id;
        const char16_t* text;
        int32_t boxWidth, columnWidth, boxHeight, charHeight, zhuHeight;
        int32_t wordWidth;                      // both fonts
        int32_t textWordHeight, zhuWordHeight;  // the text font's and the note font's
    };
    // The default box keeps its font cells (4910 wide, 3076 high) until a field moves them.
    const Case cases[] = {
        // (50000 + 100) / 12 = 4175: columns of 4075, and 12 × 4175 − 100 = 50000.
        {TextBoxDialog::ID_LINES, u"12", 50000, 4075, 64996, 3076, 3076, 4075, 3076, 3076},
        {TextBoxDialog::ID_SPLIT_LINE, u"2", 50000, 4820, 64996, 3076, 3076, 4820, 3076, 3076},
        // (33333 + 100) / 10 = 3343: 33330 wide.
        {TextBoxDialog::ID_BOX_WIDTH, u"333.33", 33330, 3243, 64996, 3076, 3076, 3243, 3076, 3076},
        // (64996 − 400) / 20 = 3229; 20 × 3229 / 21 = 3075.
        {TextBoxDialog::ID_TEXT_PER_LINE, u"20", 50000, 4910, 64980, 3229, 3075, 4910, 3229, 3075},
        {TextBoxDialog::ID_ZHU_PER_LINE, u"42", 50000, 4910, 64996, 3076, 1538, 4910, 3076, 1538},
        // (64996 − 1200) / 21 = 3037.
        {TextBoxDialog::ID_TOP_SPACE, u"10", 50000, 4910, 64977, 3037, 3037, 4910, 3037, 3037},
        {TextBoxDialog::ID_BOX_HEIGHT, u"400", 50000, 4910, 39985, 1885, 1885, 4910, 1885, 1885},
    };
    // Each case starts from a fresh default box, so no change carries over into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(TextBoxDialog::Field(c.id)->member);
        ScriptedBoxDialogs dialogs;
        TextBoxDialog dialog(DefaultTextBox(), false, dialogs);
        // The column pitch is (width + split) / lines, and the column is the pitch minus the
        // split. For example, split 2 is 200 hundredths: (50000 + 200) / 10 = 5020, giving columns
        // of 4820, with the width unchanged.
        EXPECT_EQ(dialog.SetFieldText(c.id, c.text), u"");
        const TBoxPara& b = dialog.box();
        EXPECT_EQ(b.BOX_WIDTH, c.boxWidth);
        EXPECT_EQ(b.columnWidth, c.columnWidth);
        EXPECT_EQ(b.BOX_HEIGHT, c.boxHeight);
        // The note height is text characters × charHeight / note characters. With 20 text
        // characters: 20 × 3229 / 21 = 3075. With 42 note characters: 21 × 3076 / 42 = 1538.
        EXPECT_EQ(b.charHeight, c.charHeight);
        EXPECT_EQ(b.zhuHeight, c.zhuHeight);
        // Both fonts take the column width as their word width.
        EXPECT_EQ(b.TEXT_FONT.WORD_WIDTH, c.wordWidth);
        EXPECT_EQ(b.ZHU_FONT.WORD_WIDTH, c.wordWidth);
        // The text font's height follows charHeight, and the note font's follows zhuHeight.
        EXPECT_EQ(b.TEXT_FONT.WORD_HEIGHT, c.textWordHeight);
        EXPECT_EQ(b.ZHU_FONT.WORD_HEIGHT, c.zhuWordHeight);
        // The derived fields show the new cells.
        EXPECT_EQ(dialog.FieldText(TextBoxDialog::ID_COLUMN_WIDTH), ShowHundredths(c.columnWidth));
        // Height 400 is 40000 hundredths: (40000 − 400) / 21 = 1885, and 21 × 1885 + 400 gives the
        // stored 39985.
        EXPECT_EQ(dialog.FieldText(TextBoxDialog::ID_CHAR_HEIGHT), ShowHundredths(c.charHeight));
        EXPECT_EQ(dialog.FieldText(TextBoxDialog::ID_ZHU_HEIGHT), ShowHundredths(c.zhuHeight));
    }
}

TEST(TextBoxDialog, RefusedEntriesChangeNothing) {
    struct Case {
        int32_t id;
        const char16_t* text;
        std::u16string message;
    };
    // Counts are taken from 1 to 1000, and lengths from 0 to kMaxShownLength in hundredths form. A
    // fraction for a count, 十, and an empty entry are not numbers.
    const std::u16string counts = OutOfRangeMessage(1, 1000);
    const std::u16string lengths = OutOfRangeMessage(0, kMaxShownLength);
    const Case cases[] = {
        {TextBoxDialog::ID_LINES, u"0", counts},
        {TextBoxDialog::ID_TEXT_PER_LINE, u"-3", counts},
        {TextBoxDialog::ID_ZHU_PER_LINE, u"1001", counts},
        {TextBoxDialog::ID_LINES, u"2.5", std::u16string(kNotANumberMessage)},
        {TextBoxDialog::ID_BOX_HEIGHT, u"-0.01", lengths},
        {TextBoxDialog::ID_SPLIT_LINE, u"1000000.01", lengths},
        {TextBoxDialog::ID_TOP_SPACE, u"十", std::u16string(kNotANumberMessage)},
        {TextBoxDialog::ID_BOX_WIDTH, u"", std::u16string(kNotANumberMessage)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextBoxDialog::Field(c.id)->member);
        ScriptedBoxDialogs dialogs;
        TextBoxDialog dialog(DefaultTextBox(), false, dialogs);
        EXPECT_EQ(dialog.SetFieldText(c.id, c.text), c.message);
        // A refused entry leaves the whole box equal to the default, not just the member that was
        // edited.
        EXPECT_EQ(dialog.box(), DefaultTextBox());
    }
    // A field that is not edited in the form takes nothing.
    ScriptedBoxDialogs dialogs;
    // In the head form, width is disabled and column width is derived. Both entries return no
    // error but change nothing.
    TextBoxDialog head(DefaultTextBox(), true, dialogs);
    EXPECT_EQ(head.SetFieldText(TextBoxDialog::ID_BOX_WIDTH, u"300"), u"");
    EXPECT_EQ(head.SetFieldText(TextBoxDialog::ID_COLUMN_WIDTH, u"3"), u"");
    EXPECT_EQ(head.box(), DefaultTextBox());
}

TEST(TextBoxDialog, DoubleLineAndFontButtons) {
    ScriptedBoxDialogs dialogs;
    TBoxPara box = DefaultTextBox();
    box.TEXT_FONT.NAME = u"text";
    box.ZHU_FONT.NAME = u"note";
    TextBoxDialog dialog(box, false, dialogs);

    // The 小字雙行 switch sets the box's flag and the note font's DOUBLE_LINE together.
    dialog.SetDoubleLineZhu(false);
    EXPECT_FALSE(dialog.box().DOUBLE_LINE_ZHU);
    EXPECT_FALSE(dialog.box().ZHU_FONT.DOUBLE_LINE);
    dialog.SetDoubleLineZhu(true);
    EXPECT_TRUE(dialog.box().DOUBLE_LINE_ZHU);
    EXPECT_TRUE(dialog.box().ZHU_FONT.DOUBLE_LINE);

    // With no fontAnswer scripted, the font dialog is cancelled, EditTextFont returns false and
    // the text font is left untouched.
    EXPECT_FALSE(dialog.EditTextFont());  // cancelled: the copy stays
    dialogs.fontAnswer = [](TFontPara& font) {
        font.SIZE = 1234;
        return true;
    };
    EXPECT_TRUE(dialog.EditZhuFont());
    // Both buttons open the font dialog, first on the text font and then on the note font. Each
    // opens with the pitch, column-width and double-line switches off.
    ASSERT_EQ(dialogs.fontCalls.size(), 2u);
    EXPECT_EQ(dialogs.fontCalls[0].name, u"text");
    EXPECT_EQ(dialogs.fontCalls[1].name, u"note");
    for (const auto& call : dialogs.fontCalls) {
        EXPECT_FALSE(call.switches.pitch);
        EXPECT_FALSE(call.switches.columnWidth);
        EXPECT_FALSE(call.switches.doubleLine);
    }
    // The cancelled text font is unchanged, while the note font takes the size the scripted answer
    // set.
    EXPECT_EQ(dialog.box().TEXT_FONT, box.TEXT_FONT);
    EXPECT_EQ(dialog.box().ZHU_FONT.SIZE, 1234);
}

TEST(TextBoxDialog, OkGivesBackExactlyTheMembersTheDialogEdits) {
    ScriptedBoxDialogs dialogs;
    dialogs.fontAnswer = [](TFontPara& font) {
        font.NAME = u"changed";
        return true;
    };
    TextBoxDialog dialog(DefaultTextBox(), false, dialogs);
    // Twelve lines give columns of 4075. Twenty characters per line give a character height of
    // 3229 and a note height of 3075.
    dialog.SetFieldText(TextBoxDialog::ID_LINES, u"12");
    dialog.SetFieldText(TextBoxDialog::ID_TEXT_PER_LINE, u"20");
    dialog.SetDoubleLineZhu(false);
    dialog.EditTextFont();
    dialog.EditZhuFont();

    // A box that differs from the dialog's in every member.
    TBoxPara target;
    // Each int member gets a distinct value from 90001 upward, each bool becomes true, and each
    // font gets a marker name. Any member copied by WriteBack therefore shows up as changed.
    int32_t n = 1;
    ForEachMember(target, [&](const MemberDescription<TBoxPara>&, auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, int32_t>) value = 90000 + n++;
        if constexpr (std::is_same_v<V, bool>) value = true;
        if constexpr (std::is_same_v<V, TFontPara>) value.NAME = u"target";
        if constexpr (std::is_same_v<V, TRichEditFont>) value.FACE_NAME = u"target";
    });
    const TBoxPara before = target;
    dialog.WriteBack(target);

    const auto& edited = TextBoxDialog::kEditedMembers;
    // Members listed in kEditedMembers must now equal the dialog's box; every other member must
    // keep the target's old value.
    for (const auto& member : Members<TBoxPara>()) {
        const bool isEdited = std::find(edited.begin(), edited.end(), member.json) != edited.end();
        SCOPED_TRACE(member.json);
        std::visit(
            [&](auto pointer) {
                const TBoxPara& expected = isEdited ? dialog.box() : before;
                EXPECT_TRUE(target.*pointer == expected.*pointer);
            },
            member.member);
    }
    // The name comes from the accepted font dialog and columnWidth from the 12-line edit.
    // AUTO_RICH_FONT and RICH_TEXT_FONT are not edited, so they keep the target's values.
    EXPECT_EQ(target.TEXT_FONT.NAME, u"changed");
    EXPECT_EQ(target.columnWidth, 4075);
    EXPECT_TRUE(target.AUTO_RICH_FONT);
    EXPECT_EQ(target.RICH_TEXT_FONT.FACE_NAME, u"target");
}

}  // namespace
}  // namespace moshu
