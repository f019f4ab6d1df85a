// The layout font dialog without its widget: the fallback list and its menu, picture-character
// mode, which controls are enabled and shown, the number fields, and 確定's size check.
#include "dialogs/layout_font_dialog.h"
#include "cancelling_param_dialogs.h"

#include <gtest/gtest.h>

#include <deque>

#include "dialogs/dialog_numbers.h"

namespace moshu {
namespace {

// Colour choices and messages scripted by the test.
class FakeDialogs : public test::CancellingParamDialogs {
  public:
    // Scripted answers for ChooseColour, taken from the front one per call. A nullopt entry stands
    // for Cancel, and an empty queue also answers Cancel.
    std::deque<std::optional<uint32_t>> colours;
    std::optional<uint32_t> ChooseColour(uint32_t) override {
        if (colours.empty()) return std::nullopt;
        auto next = colours.front();
        colours.pop_front();
        return next;
    }
};

// Turns on all three caller switches (pitch, columnWidth, doubleLine), so no field starts disabled
// by the caller.
constexpr FontSwitches kAllOn{true, true, true};
using Ids = MDlgFont;

// Lengths are in hundredths: SIZE 2800 shows as "28" and DOWN 50 shows as "0.5", as the field
// texts after FallbackButton confirm.
TFontPara MainFont() {
    TFontPara font;
    font.NAME = u"宋体";
    font.COLOR = 0x0000FF;
    font.SIZE = 2800;
    font.WIDTH = 2600;
    font.WORD_HEIGHT = 3000;
    font.WORD_WIDTH = 4000;
    font.ALIGN = ALIGN_MID;
    font.DOWN = 50;
    return font;
}

// Each fallback is a copy of the main font with its own name, and its index equals its position in
// fallbackFonts. The dialog is expected to keep that numbering after moves and deletes.
TFontPara WithFallbacks(std::initializer_list<std::u16string_view> names) {
    TFontPara font = MainFont();
    for (auto name : names) {
        TFontPara fallback = MainFont();
        fallback.NAME = name;
        fallback.index = static_cast<int32_t>(font.fallbackFonts.size());
        font.fallbackFonts.push_back(fallback);
    }
    return font;
}

// Joins each row's number and name. The current fallback's number carries ">" (as in "1> A"), and
// a row for a font not yet added has an empty number (" 新成員").
std::vector<std::u16string> RowTexts(const MDlgFont& dialog) {
    std::vector<std::u16string> texts;
    for (const auto& row : dialog.rows())
        texts.push_back(row.number + u" " + row.name);
    return texts;
}

// Reads the names from the dialog's edited main copy rather than from the list rows, so it shows
// what Ok would keep.
std::vector<std::u16string> FallbackNames(const MDlgFont& dialog) {
    std::vector<std::u16string> names;
    for (const auto& font : dialog.mainCopy().fallbackFonts)
        names.push_back(font.NAME);
    return names;
}

// Starting with no fallback fonts, there are no rows, the panel is hidden, no fallback is current
// (-1), and the right panel's controls are both hidden and disabled.
TEST(MDlgFont, NoFallbackFontThenFallbackButtonAndAddGivesOneMarkedRow) {
    FakeDialogs dialogs;
    MDlgFont dialog(MainFont(), kAllOn, dialogs);
    EXPECT_TRUE(dialog.rows().empty());
    EXPECT_FALSE(dialog.panelShown());
    EXPECT_EQ(dialog.currentFallback(), -1);
    for (int32_t id : {Ids::kRight.face, Ids::kRight.size, Ids::kAdd, Ids::kPanelGroup}) {
        EXPECT_FALSE(dialog.Visible(id)) << id;
        EXPECT_FALSE(dialog.Enabled(id)) << id;
    }

    // Showing the panel with no fallback opens a new font with an empty name that takes the main
    // font's lengths: 2800 hundredths shows as "28".
    dialog.FallbackButton();
    EXPECT_TRUE(dialog.panelShown());
    EXPECT_EQ(dialog.groupCaption(), u"後備字體參數");
    EXPECT_TRUE(dialog.Visible(Ids::kAdd));
    EXPECT_FALSE(dialog.Visible(Ids::kUseMainFont));
    EXPECT_EQ(dialog.panelCopy().NAME, u"");
    EXPECT_EQ(dialog.FieldText(Ids::kRight.size), u"28");
    EXPECT_EQ(dialog.FieldText(Ids::kRight.width), u"26");
    EXPECT_EQ(dialog.FieldText(Ids::kRight.pitch), u"30");
    EXPECT_EQ(dialog.FieldText(Ids::kRight.columnWidth), u"40");
    EXPECT_EQ(dialog.FieldText(Ids::kRight.down), u"0.5");

    dialog.AddButton();  // no face yet: nothing happens
    EXPECT_TRUE(dialog.mainCopy().fallbackFonts.empty());

    // Once the face has a name, AddButton appends the font at index 0 with the lengths shown in
    // the panel. It makes that font current and hides the Add button.
    dialog.SetFace(FontPanel::Right, u"楷体");
    dialog.AddButton();
    EXPECT_EQ(RowTexts(dialog), (std::vector<std::u16string>{u"1> 楷体"}));
    ASSERT_EQ(dialog.mainCopy().fallbackFonts.size(), 1u);
    EXPECT_EQ(dialog.mainCopy().fallbackFonts[0].index, 0);
    EXPECT_EQ(dialog.mainCopy().fallbackFonts[0].SIZE, 2800);
    EXPECT_EQ(dialog.currentFallback(), 0);
    EXPECT_FALSE(dialog.Visible(Ids::kAdd));

    // The button hides the panel again, and shows it with the same font.
    dialog.FallbackButton();
    EXPECT_FALSE(dialog.panelShown());
    dialog.FallbackButton();
    EXPECT_EQ(dialog.panelCopy().NAME, u"楷体");
}

// ClickRow(1) loads B into the panel. The size edit to 30 stays in the panel until something
// stores it.
TEST(MDlgFont, MoveToTopKeepsTheCurrentPositionAndThePanelsEdits) {
    FakeDialogs dialogs;
    MDlgFont dialog(WithFallbacks({u"A", u"B", u"C"}), kAllOn, dialogs);
    EXPECT_EQ(RowTexts(dialog), (std::vector<std::u16string>{u"1> A", u"2 B", u"3 C"}));
    dialog.FallbackButton();
    dialog.ClickRow(1);
    EXPECT_EQ(dialog.panelCopy().NAME, u"B");
    EXPECT_EQ(dialog.SetField(Ids::kRight.size, u"30"), u"");

    // Moving row 2 to the top turns A,B,C into C,A,B. The current position stays at index 1, so
    // the panel now shows A. B's pending size of 3000 was written back before the reorder, which
    // is why it appears at index 2.
    dialog.MenuMoveToTop(2);
    EXPECT_EQ(FallbackNames(dialog), (std::vector<std::u16string>{u"C", u"A", u"B"}));
    EXPECT_EQ(RowTexts(dialog), (std::vector<std::u16string>{u"1 C", u"2> A", u"3 B"}));
    EXPECT_EQ(dialog.panelCopy().NAME, u"A");
    EXPECT_EQ(dialog.mainCopy().fallbackFonts[2].SIZE, 3000);  // B's edit was stored first
    // Every index is renumbered to match its new position after the move.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.mainCopy().fallbackFonts[i].index, i);
}

TEST(MDlgFont, DeletingFallbackFonts) {
    FakeDialogs dialogs;
    {
        // The only one, with the panel shown: the panel goes.
        MDlgFont dialog(WithFallbacks({u"A"}), kAllOn, dialogs);
        dialog.FallbackButton();
        dialog.MenuDelete(0);
        EXPECT_FALSE(dialog.panelShown());
        EXPECT_EQ(dialog.currentFallback(), -1);
        EXPECT_TRUE(dialog.rows().empty());
        EXPECT_EQ(dialog.panelCopy().NAME, u"");
        EXPECT_EQ(dialog.panelCopy().SIZE, 2800);
    }
    {
        // The last, while current: the position comes down to the new last one.
        MDlgFont dialog(WithFallbacks({u"A", u"B", u"C"}), kAllOn, dialogs);
        dialog.FallbackButton();
        dialog.ClickRow(2);
        // Deleting the current last row (index 2) moves the current position to index 1, and the
        // panel reloads B from the list.
        dialog.MenuDelete(2);
        EXPECT_EQ(dialog.currentFallback(), 1);
        EXPECT_EQ(RowTexts(dialog), (std::vector<std::u16string>{u"1 A", u"2> B"}));
        EXPECT_EQ(dialog.panelCopy().NAME, u"B");
    }
    {
        // Another font than the current one: the panel's edits survive.
        MDlgFont dialog(WithFallbacks({u"A", u"B"}), kAllOn, dialogs);
        dialog.FallbackButton();
        dialog.SetFace(FontPanel::Right, u"A2");
        // The panel still shows index 0 when index 1 is deleted. Its rename to A2 is stored rather
        // than lost, so A2 is the only font left.
        dialog.MenuDelete(1);
        EXPECT_EQ(FallbackNames(dialog), (std::vector<std::u16string>{u"A2"}));
        EXPECT_EQ(dialog.panelCopy().NAME, u"A2");
    }
    {
        // Closing removes the rows but no font.
        MDlgFont dialog(WithFallbacks({u"A", u"B"}), kAllOn, dialogs);
        dialog.Closing();
        dialog.MenuDelete(0);
        // After Closing, a menu delete on the emptied list leaves both fonts in the main copy.
        EXPECT_EQ(dialog.mainCopy().fallbackFonts.size(), 2u);
    }
}

TEST(MDlgFont, ListMenuOffersItsEntriesAndAddsANewFontInThePanel) {
    using V = std::vector<std::u16string_view>;
    // The menu is built from the clicked row index. With no row (-1) it offers only 添加, and any
    // row adds 刪除. Row 0 gets no 移到頂部, while row 2 does.
    EXPECT_EQ(MDlgFont::MenuEntries(-1), (V{u"添加"}));
    EXPECT_EQ(MDlgFont::MenuEntries(0), (V{u"添加", u"刪除"}));
    EXPECT_EQ(MDlgFont::MenuEntries(2), (V{u"添加", u"刪除", u"移到頂部"}));

    FakeDialogs dialogs;
    MDlgFont dialog(WithFallbacks({u"A"}), kAllOn, dialogs);
    // MenuAdd from picture mode leaves picture mode and opens an unadded font with no current
    // index. It lists a numberless 新成員 row after the existing one, which still carries its ">"
    // mark.
    dialog.PictureButton();
    dialog.MenuAdd();
    EXPECT_TRUE(dialog.panelShown());
    EXPECT_FALSE(dialog.pictureMode());
    EXPECT_EQ(dialog.currentFallback(), -1);
    EXPECT_TRUE(dialog.Visible(Ids::kAdd));
    EXPECT_EQ(RowTexts(dialog), (std::vector<std::u16string>{u"1> A", u" 新成員"}));
    // Deleting the new row removes no font; adding the font rebuilds the list.
    dialog.MenuDelete(1);
    EXPECT_EQ(dialog.mainCopy().fallbackFonts.size(), 1u);
    dialog.MenuAdd();
    dialog.SetFace(FontPanel::Right, u"B");
    dialog.AddButton();
    // Adding B rebuilds the list from the fonts, so B gets number 2 and becomes current.
    EXPECT_EQ(RowTexts(dialog), (std::vector<std::u16string>{u"1 A", u"2> B"}));
    // The font in the panel keeps its edits when the menu makes a new one.
    dialog.ClickRow(0);
    dialog.SetFace(FontPanel::Right, u"A3");
    dialog.MenuAdd();
    // MenuAdd stores the panel's A3 rename into fallback 0 before blanking the panel for the new
    // font.
    EXPECT_EQ(dialog.mainCopy().fallbackFonts[0].NAME, u"A3");
    EXPECT_EQ(dialog.panelCopy().NAME, u"");
}

TEST(MDlgFont, PictureCharacterPanelFollowsUseMainFont) {
    // These are the right panel's length fields and its five alignment radios. In picture mode
    // their enabled state is the opposite of USE_MAIN_FONT.
    const std::vector<int32_t> placementFields{
        Ids::kRight.size,     Ids::kRight.width,    Ids::kRight.pitch,    Ids::kRight.columnWidth,
        Ids::kRight.move,     Ids::kRight.down,     Ids::kRight.align[0], Ids::kRight.align[1],
        Ids::kRight.align[2], Ids::kRight.align[3], Ids::kRight.align[4]};
    for (bool useMain : {false, true}) {
        SCOPED_TRACE(useMain);
        FakeDialogs dialogs;
        TFontPara font = MainFont();
        font.USE_MAIN_FONT = useMain;
        MDlgFont dialog(font, kAllOn, dialogs);
        dialog.PictureButton();
        EXPECT_TRUE(dialog.panelShown());
        EXPECT_TRUE(dialog.pictureMode());
        EXPECT_EQ(dialog.groupCaption(), u"圖片漢字位置參數");
        EXPECT_TRUE(dialog.Visible(Ids::kUseMainFont));
        for (int32_t id : {Ids::kRight.face, Ids::kRight.style, Ids::kRight.swatch,
                           Ids::kRight.choose, Ids::kRight.doubleLine, Ids::kAdd})
            EXPECT_FALSE(dialog.Visible(id)) << id;
        EXPECT_EQ(dialog.FieldText(Ids::kRight.size), u"28");
        EXPECT_EQ(dialog.FieldText(Ids::kRight.width), u"26");
        for (int32_t id : placementFields)
            EXPECT_EQ(dialog.Enabled(id), !useMain) << id;
        // With USE_MAIN_FONT off, entering picture mode creates a picture-character font when none
        // exists, and that font has an empty name. With USE_MAIN_FONT on, none is created.
        EXPECT_EQ(dialog.mainCopy().pictureCharFonts.size(), useMain ? 0u : 1u);
        if (!useMain) {
            EXPECT_EQ(dialog.mainCopy().pictureCharFonts[0].NAME, u"");
        }
    }
}

TEST(MDlgFont, UseMainFontSwitchCreatesAndEditsThePictureFont) {
    FakeDialogs dialogs;
    MDlgFont dialog(MainFont(), kAllOn, dialogs);
    dialog.PictureButton();
    // MainFont leaves USE_MAIN_FONT at its default. The toggle turns it off here, creates the
    // picture font and unlocks the length fields.
    dialog.ToggleUseMainFont();
    EXPECT_FALSE(dialog.mainCopy().USE_MAIN_FONT);
    ASSERT_EQ(dialog.mainCopy().pictureCharFonts.size(), 1u);
    EXPECT_TRUE(dialog.Enabled(Ids::kRight.size));
    EXPECT_EQ(dialog.SetField(Ids::kRight.size, u"20"), u"");
    dialog.FallbackButton();  // stores the picture panel first
    // The size of 20 lands only in the picture font as 2000, and the main font keeps its 2800.
    EXPECT_EQ(dialog.mainCopy().pictureCharFonts[0].SIZE, 2000);
    EXPECT_EQ(dialog.mainCopy().SIZE, 2800);
}

TEST(MDlgFont, PictureModeOnTheMainFontNeverOverwritesAFallbackFont) {
    FakeDialogs dialogs;
    MDlgFont dialog(WithFallbacks({u"A"}), kAllOn, dialogs);
    const TFontPara before = dialog.mainCopy().fallbackFonts[0];
    // The main size is changed to 4000 so that any write-back of the locked picture panel's values
    // into fallback 0 would differ from `before`.
    dialog.SetField(Ids::kLeft.size, u"40");
    dialog.PictureButton();  // USE_MAIN_FONT: the panel shows the main font's values
    dialog.FallbackButton();
    EXPECT_EQ(dialog.mainCopy().fallbackFonts[0], before);
    // Back from a locked picture panel, a fallback font's fields are editable again.
    dialog.PictureButton();
    dialog.ClickRow(0);
    EXPECT_TRUE(dialog.Enabled(Ids::kRight.size));
    // The ALIGN_MOVE radio is enabled again too, not only the length fields.
    EXPECT_TRUE(dialog.Enabled(Ids::kRight.align[ALIGN_MOVE]));
}

TEST(MDlgFont, ListChangesInPictureModeLeaveThePictureFontInThePanel) {
    FakeDialogs dialogs;
    MDlgFont dialog(WithFallbacks({u"A", u"B"}), kAllOn, dialogs);
    const auto fallbacks = dialog.mainCopy().fallbackFonts;
    dialog.PictureButton();
    dialog.ToggleUseMainFont();
    EXPECT_EQ(dialog.SetField(Ids::kRight.size, u"20"), u"");
    // Moving fallback B to the top while the picture panel is shown leaves the picture font in the
    // panel, with its edited 2000 and empty name. Neither fallback is overwritten by it.
    dialog.MenuMoveToTop(1);
    EXPECT_EQ(dialog.panelCopy().SIZE, 2000);
    EXPECT_EQ(dialog.panelCopy().NAME, u"");
    // Row 0 is now B, so this delete removes B and leaves A with its original size.
    dialog.MenuDelete(0);
    dialog.FallbackButton();
    EXPECT_EQ(dialog.mainCopy().pictureCharFonts[0].SIZE, 2000);
    ASSERT_EQ(dialog.mainCopy().fallbackFonts.size(), 1u);
    EXPECT_EQ(dialog.mainCopy().fallbackFonts[0].NAME, u"A");
    EXPECT_EQ(dialog.mainCopy().fallbackFonts[0].SIZE, fallbacks[0].SIZE);
}

TEST(MDlgFont, ClearingDoubleLineTurnsCloseUpIntoMiddle) {
    // The left panel edits the main font and the right panel edits fallback 0, and both follow the
    // same double-line rule.
    for (FontPanel panel : {FontPanel::Left, FontPanel::Right}) {
        FakeDialogs dialogs;
        TFontPara font = WithFallbacks({u"A"});
        font.DOUBLE_LINE = true;
        font.ALIGN = ALIGN_CLOSE;
        font.fallbackFonts[0].DOUBLE_LINE = true;
        font.fallbackFonts[0].ALIGN = ALIGN_CLOSE;
        MDlgFont dialog(font, kAllOn, dialogs);
        dialog.FallbackButton();
        const auto& ids = MDlgFont::Ids(panel);
        // Clearing double line while ALIGN_CLOSE is set changes the alignment to ALIGN_MID and
        // disables the close radio. Setting double line again re-enables the radio but leaves
        // ALIGN at ALIGN_MID.
        dialog.ToggleDoubleLine(panel);
        EXPECT_FALSE(dialog.PanelFont(panel).DOUBLE_LINE);
        EXPECT_EQ(dialog.PanelFont(panel).ALIGN, ALIGN_MID);
        EXPECT_FALSE(dialog.Enabled(ids.align[ALIGN_CLOSE]));
        dialog.ToggleDoubleLine(panel);
        EXPECT_TRUE(dialog.PanelFont(panel).DOUBLE_LINE);
        EXPECT_EQ(dialog.PanelFont(panel).ALIGN, ALIGN_MID);
        EXPECT_TRUE(dialog.Enabled(ids.align[ALIGN_CLOSE]));
    }
}

TEST(MDlgFont, MoveRightEnablesItsNumber) {
    FakeDialogs dialogs;
    MDlgFont dialog(MainFont(), kAllOn, dialogs);
    EXPECT_TRUE(dialog.Enabled(Ids::kLeft.move));  // fitting enables it whatever ALIGN is
    dialog.SetAlign(FontPanel::Left, ALIGN_LEFT);
    EXPECT_FALSE(dialog.Enabled(Ids::kLeft.move));
    // The setter reports no error even though the disabled field stores nothing.
    EXPECT_EQ(dialog.SetField(Ids::kLeft.move, u"5"), u"");
    EXPECT_EQ(dialog.mainCopy().MOVE, 0);  // a disabled field takes nothing
    dialog.SetAlign(FontPanel::Left, ALIGN_MOVE);
    EXPECT_TRUE(dialog.Enabled(Ids::kLeft.move));
    // With ALIGN_MOVE selected, "5" is stored as 500 hundredths.
    EXPECT_EQ(dialog.SetField(Ids::kLeft.move, u"5"), u"");
    EXPECT_EQ(dialog.mainCopy().ALIGN, ALIGN_MOVE);
    EXPECT_EQ(dialog.mainCopy().MOVE, 500);
}

TEST(MDlgFont, CallerSwitchesDisableTheirFieldsInBothPanels) {
    // The switches are turned on one at a time. pitch, columnWidth and doubleLine follow their
    // switch in both panels, while size and width stay enabled in every case.
    const FontSwitches cases[] = {
        {false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
    for (const auto& switches : cases) {
        FakeDialogs dialogs;
        MDlgFont dialog(MainFont(), switches, dialogs);
        dialog.FallbackButton();
        for (FontPanel panel : {FontPanel::Left, FontPanel::Right}) {
            const auto& ids = MDlgFont::Ids(panel);
            EXPECT_EQ(dialog.Enabled(ids.pitch), switches.pitch);
            EXPECT_EQ(dialog.Enabled(ids.columnWidth), switches.columnWidth);
            EXPECT_EQ(dialog.Enabled(ids.doubleLine), switches.doubleLine);
            EXPECT_TRUE(dialog.Enabled(ids.size));
            EXPECT_TRUE(dialog.Enabled(ids.width));
        }
    }
}

TEST(MDlgFont, NumberFieldsStoreHundredthsOrRefuse) {
    struct Case {
        int32_t id;
        std::u16string_view text;
        std::optional<int32_t> stored;  // nothing: refused
        std::u16string error;
    };
    // Size and width accept 0 to 1000 and pitch accepts 0 to 10000. "12.345" rounds to 1235, and
    // down accepts negatives. A refused text returns its message and leaves the field showing what
    // it showed before.
    const Case cases[] = {
        {Ids::kLeft.size, u"1000", 100000, u""},
        {Ids::kLeft.size, u"12.345", 1235, u""},
        {Ids::kLeft.size, u"1000.01", std::nullopt, OutOfRangeMessage(0, 1000)},
        {Ids::kLeft.width, u"-1", std::nullopt, OutOfRangeMessage(0, 1000)},
        {Ids::kLeft.width, u"abc", std::nullopt, std::u16string(kNotANumberMessage)},
        {Ids::kLeft.pitch, u"99999", std::nullopt, OutOfRangeMessage(0, 10000)},
        {Ids::kLeft.down, u"-3", -300, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        FakeDialogs dialogs;
        MDlgFont dialog(MainFont(), kAllOn, dialogs);
        const std::u16string before = dialog.FieldText(c.id);
        EXPECT_EQ(dialog.SetField(c.id, c.text), c.error);
        if (c.stored) {
            EXPECT_EQ(dialog.FieldText(c.id), ShowHundredths(*c.stored));
        } else {
            EXPECT_EQ(dialog.FieldText(c.id), before);
        }
    }
}

TEST(MDlgFont, ChooseTakesTheColourOnlyOnOk) {
    FakeDialogs dialogs;
    // The first choice is accepted with 0x123456. The second is nullopt, standing for Cancel, and
    // must leave that colour in place.
    dialogs.colours = {0x123456, std::nullopt};
    MDlgFont dialog(MainFont(), kAllOn, dialogs);
    dialog.ChooseColour(FontPanel::Left);
    EXPECT_EQ(dialog.mainCopy().COLOR, 0x123456u);
    dialog.ChooseColour(FontPanel::Left);
    EXPECT_EQ(dialog.mainCopy().COLOR, 0x123456u);
}

TEST(MDlgFont, OkRefusesAFontWithoutSizeAndStoresThePanel) {
    struct Case {
        const char* name;
        int32_t leftSize, leftWidth;
        bool addFallback;  // the panel holds a listed fallback font (else a new one never added)
        int32_t rightSize, rightWidth;
        bool closes;
    };
    // A panel is refused only when both its height and width are 0, so one non-zero length is
    // enough. The right panel is checked only when it holds a listed fallback. An unadded new font
    // is not checked and is not kept.
    const Case cases[] = {
        {"left empty", 0, 0, true, 100, 0, false},
        {"left height only", 100, 0, true, 100, 0, true},
        {"left width only", 0, 100, true, 100, 0, true},
        {"right empty", 100, 100, true, 0, 0, false},
        {"right empty, never added", 100, 100, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs dialogs;
        TFontPara font = c.addFallback ? WithFallbacks({u"A"}) : MainFont();
        MDlgFont dialog(font, kAllOn, dialogs);
        dialog.FallbackButton();
        // Lengths are passed as their shown text, so 100 becomes "1" and is read back as 100. A 0
        // length becomes "0", which the size fields accept.
        dialog.SetField(Ids::kLeft.size, ShowHundredths(c.leftSize));
        dialog.SetField(Ids::kLeft.width, ShowHundredths(c.leftWidth));
        dialog.SetField(Ids::kRight.size, ShowHundredths(c.rightSize));
        dialog.SetField(Ids::kRight.width, ShowHundredths(c.rightWidth));
        EXPECT_EQ(dialog.Ok(), c.closes);
        if (c.closes) {
            EXPECT_TRUE(dialogs.told.empty());
            if (c.addFallback) {
                // Ok writes the right panel back before closing, so fallback 0 takes the typed
                // size.
                EXPECT_EQ(dialog.mainCopy().fallbackFonts[0].SIZE, c.rightSize);
            }
        } else {
            EXPECT_EQ(dialogs.told, (std::vector<std::u16string>{u"字體尺寸不可以為0！"}));
        }
    }
}

}  // namespace
}  // namespace moshu
