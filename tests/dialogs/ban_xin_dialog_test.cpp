// The 版心參數設置 dialog without its widget: the fish lists, their 圖片 boxes and what shows
// them, choosing a fish picture, the strip width that the six fonts follow, the page-number
// lists and the font buttons.
#include "dialogs/ban_xin_dialog.h"

#include <gtest/gtest.h>

#include "box_dialogs_fixture.h"
#include "dialogs/dialog_numbers.h"

namespace moshu {
namespace {

using test::ScriptedBoxDialogs;

// The pictures the dialog lists, in order; a strip's fish reference keeps only the file name, and
// the fish index is the position whose name matches it, so 花魚尾.png is index 1.
const std::vector<std::u16string> kFishes = {u"/data/fishes/白魚尾.png", u"/data/fishes/花魚尾.png",
                                             u"/data/fishes/黑魚尾.png"};

// Builds a strip whose tail types hold a shape in the low bits plus a picture bit worth 4, as the
// tests below read them: type 5 is shape 1 with the picture bit, type 1 the same shape drawn.
TBanXinPara Strip(int32_t upType, int32_t downType, std::u16string upName = {},
                  std::u16string downName = {}) {
    TBanXinPara strip;
    strip.UP_FISH_TYPE = upType;
    strip.DOWN_FISH_TYPE = downType;
    strip.upFish.fileName = std::move(upName);
    strip.downFish.fileName = std::move(downName);
    return strip;
}

// Tail selectors for the per-tail accessors; the cases below also use them directly as indexes
// into their two-element arrays.
constexpr int kUp = BanXinDialog::kUpFish;
constexpr int kDown = BanXinDialog::kDownFish;

TEST(BanXinDialog, OpeningShowsTheShapesThePictureBitsAndTheListedPictures) {
    struct Case {
        const char* name;
        TBanXinPara strip;
        bool listed;
        int32_t shapes[2];
        bool ticked[2];
        int32_t index[2];
    };
    // For pictures found, up type 4 gives shape 0 with a ticked box and down type 5 gives shape 1
    // ticked; 黑魚尾.png is third in kFishes, so index 2, and 花魚尾.png index 1.
    const Case cases[] = {
        {"defaults", Strip(0, 1), true, {0, 1}, {false, false}, {0, 0}},
        {"pictures found",
         Strip(4, 5, u"黑魚尾.png", u"花魚尾.png"),
         true,
         {0, 1},
         {true, true},
         {2, 1}},
        // A name the folder does not list (or without its extension) selects the first.
        {"names not listed",
         Strip(4, 5, u"黑魚尾", u"無此.png"),
         true,
         {0, 1},
         {true, true},
         {0, 0}},
        {"no pictures in the folder",
         Strip(4, 6, u"黑魚尾.png"),
         false,
         {0, 2},
         {false, false},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedBoxDialogs dialogs;
        // When a case is not listed the dialog gets no pictures at all, which clears both boxes
        // whatever the types hold.
        const BanXinDialog dialog(c.strip, c.listed ? kFishes : std::vector<std::u16string>{},
                                  dialogs);
        for (int fish : {kUp, kDown}) {
            EXPECT_EQ(dialog.fishShape(fish), c.shapes[fish]);
            EXPECT_EQ(dialog.pictureTicked(fish), c.ticked[fish]);
            EXPECT_EQ(dialog.fishIndex(fish), c.index[fish]);
        }
    }
    // Without pictures the boxes are cleared in the copy: OK gives drawn tails back.
    ScriptedBoxDialogs dialogs;
    const BanXinDialog dialog(Strip(4, 6), {}, dialogs);
    // Type 4 loses its picture bit and becomes shape 0; type 6 becomes shape 2.
    EXPECT_EQ(dialog.strip().UP_FISH_TYPE, 0);
    EXPECT_EQ(dialog.strip().DOWN_FISH_TYPE, 2);
}

// Shapes 0 and 1 show the picture box, 2 and 3 hide it; the chooser shows only when the box is
// both shown and ticked, and changing the shape does not change the tick.
TEST(BanXinDialog, ThePictureBoxFollowsTheShapeAndKeepsItsBit) {
    struct Case {
        int32_t shape;
        bool pictureShown;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const Case& c : cases) {
        for (bool ticked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "shape " << c.shape << " ticked " << ticked);
            ScriptedBoxDialogs dialogs;
            // Both starts are shape 1, one with the picture bit (5) and one without (1).
            BanXinDialog dialog(Strip(ticked ? 5 : 1, 1), kFishes, dialogs);
            dialog.ChooseFishShape(kUp, c.shape);
            // The chosen shape replaces the low bits while the picture bit stays, so ticked shape
            // 2 gives 6 and unticked gives 2.
            EXPECT_EQ(dialog.strip().UP_FISH_TYPE, c.shape + (ticked ? 4 : 0));
            EXPECT_EQ(dialog.pictureShown(kUp), c.pictureShown);
            EXPECT_EQ(dialog.pictureTicked(kUp), ticked);
            EXPECT_EQ(dialog.chooserShown(kUp), c.pictureShown && ticked);
            EXPECT_EQ(dialog.strip().DOWN_FISH_TYPE, 1);  // the other tail is left alone
        }
    }
    // A type with stray high bits keeps only the picture bit.
    ScriptedBoxDialogs dialogs;
    // 0x104 is a stray 0x100 plus the picture bit 4 with shape 0; choosing shape 1 keeps only 4 +
    // 1 = 5.
    BanXinDialog dialog(Strip(0x104, 1), kFishes, dialogs);
    dialog.ChooseFishShape(kUp, 1);
    EXPECT_EQ(dialog.strip().UP_FISH_TYPE, 5);
    dialog.ChooseFishShape(kUp, 4);  // no such shape
    EXPECT_EQ(dialog.strip().UP_FISH_TYPE, 5);
}

// Ticking sets bit 4 and copies the selected list entry's file name into the reference, marked as
// a fish; the down tail starts on index 1 because its name matched, the up tail on index 0 because
// it had none.
TEST(BanXinDialog, TickingThePictureTakesTheSelectedPicture) {
    ScriptedBoxDialogs dialogs;
    BanXinDialog dialog(Strip(0, 1, {}, u"花魚尾.png"), kFishes, dialogs);
    dialog.SetPicture(kDown, true);
    EXPECT_EQ(dialog.strip().DOWN_FISH_TYPE, 5);
    EXPECT_EQ(dialog.strip().downFish.fileName, u"花魚尾.png");
    EXPECT_EQ(dialog.strip().downFish.kind, PICTURE_KIND_FISH);
    EXPECT_EQ(dialog.fishPreview(kDown), kFishes[1]);
    dialog.SetPicture(kUp, true);
    EXPECT_EQ(dialog.strip().upFish.fileName, u"白魚尾.png");
    dialog.SetPicture(kDown, false);
    EXPECT_EQ(dialog.strip().DOWN_FISH_TYPE, 1);
    EXPECT_EQ(dialog.strip().downFish.fileName, u"花魚尾.png");  // kept for another tick

    // With no pictures the bit is set and the reference kept.
    BanXinDialog empty(Strip(0, 1, u"old.png"), {}, dialogs);
    // With an empty list there is no entry to take, so only the bit changes: 0 becomes 4, the old
    // name stays and the preview is empty.
    empty.SetPicture(kUp, true);
    EXPECT_EQ(empty.strip().UP_FISH_TYPE, 4);
    EXPECT_EQ(empty.strip().upFish.fileName, u"old.png");
    EXPECT_EQ(empty.fishPreview(kUp), u"");
}

// The picture dialog opens only when the tail's box is ticked and pictures exist; a ticked box
// with no pictures shows a message and leaves the strip untouched.
TEST(BanXinDialog, ChoosingAFishPicture) {
    {
        SCOPED_TRACE("box clear: nothing happens");
        ScriptedBoxDialogs dialogs;
        BanXinDialog dialog(Strip(0, 1), kFishes, dialogs);
        dialog.ChooseFishPicture(kUp);
        EXPECT_TRUE(dialogs.pictureCalls.empty());
        EXPECT_TRUE(dialogs.told.empty());
    }
    {
        SCOPED_TRACE("no pictures: the message");
        ScriptedBoxDialogs dialogs;
        BanXinDialog dialog(Strip(0, 1), {}, dialogs);
        dialog.SetPicture(kUp, true);
        const TBanXinPara before = dialog.strip();
        dialog.ChooseFishPicture(kUp);
        EXPECT_TRUE(dialogs.pictureCalls.empty());
        EXPECT_EQ(dialogs.told, std::vector<std::u16string>{u"沒有找到魚尾！"});
        EXPECT_EQ(dialog.strip(), before);
    }
    struct Case {
        const char* name;
        int32_t drawType;                     // of the reference before
        std::optional<PictureChoice> answer;  // nothing: Cancel
        int32_t option;                       // passed to the picture dialog
        std::u16string fileName;
        int32_t newDrawType;
    };
    auto answer = [](int32_t index, int32_t option) {
        PictureChoice choice;
        choice.index = index;
        choice.option = option;
        return std::optional<PictureChoice>(choice);
    };
    // A reference drawn with type 0 opens the dialog with option 0, one with type 3 with option 1;
    // answering option 1 stores draw type 1, option 0 stores 0, and Cancel keeps both name and
    // draw type.
    const Case cases[] = {
        {"stamp chosen", 0, answer(2, 1), 0, u"黑魚尾.png", 1},
        {"cover chosen", 3, answer(0, 0), 1, u"白魚尾.png", 0},
        {"cancelled", 3, std::nullopt, 1, u"花魚尾.png", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedBoxDialogs dialogs;
        dialogs.pictureAnswer = c.answer;
        // Down type 5 is ticked with 花魚尾.png, so the dialog opens on index 1; answering index 2 or
        // 0 swaps in that entry's name.
        TBanXinPara strip = Strip(1, 5, {}, u"花魚尾.png");
        strip.downFish.kind = PICTURE_KIND_FISH;
        strip.downFish.drawType = c.drawType;
        BanXinDialog dialog(strip, kFishes, dialogs);
        dialog.ChooseFishPicture(kDown);
        ASSERT_EQ(dialogs.pictureCalls.size(), 1u);
        EXPECT_EQ(dialogs.pictureCalls[0].kind, PICTURE_KIND_FISH);
        EXPECT_EQ(dialogs.pictureCalls[0].pictures, kFishes);
        EXPECT_EQ(dialogs.pictureCalls[0].index, 1);
        EXPECT_EQ(dialogs.pictureCalls[0].option, c.option);
        EXPECT_EQ(dialog.strip().downFish.fileName, c.fileName);
        EXPECT_EQ(dialog.strip().downFish.drawType, c.newDrawType);
        EXPECT_EQ(dialog.strip().downFish.kind, PICTURE_KIND_FISH);
        EXPECT_EQ(dialog.strip().DOWN_FISH_TYPE, 5);
        EXPECT_EQ(dialog.strip().upFish, TPictureRef{});
    }
}

TEST(BanXinDialog, TheStripWidthSetsTheCellsOfTheSixFonts) {
    TStyle style;
    StyleDefaults(style);
    ScriptedBoxDialogs dialogs;
    BanXinDialog dialog(style.banXin, kFishes, dialogs);
    // The default strip width shows as 40, and the up text font's cell width starts at 4000.
    EXPECT_EQ(dialog.FieldText(BanXinDialog::ID_MID_WIDTH), u"40");
    EXPECT_EQ(dialog.FieldText(BanXinDialog::ID_MID_MID_HEIGHT), u"350");
    for (const NumberFieldInfo& field : BanXinDialog::Fields())
        EXPECT_NE(dialog.FieldText(field.id), u"") << field.member;

    // Entering a height moves no font widths; success returns an empty message, and 100.5 is
    // stored as 10050.
    EXPECT_EQ(dialog.SetFieldText(BanXinDialog::ID_MID_UP_HEIGHT, u"100.5"), u"");
    EXPECT_EQ(dialog.strip().MID_UP_HEIGHT, 10050);
    EXPECT_EQ(dialog.strip().MID_UP_TEXT_FONT.WORD_WIDTH, 4000);  // not a width

    // A new strip width, 35.5 stored as 3550, is copied into the cell width of all six fonts while
    // their sizes stay.
    EXPECT_EQ(dialog.SetFieldText(BanXinDialog::ID_MID_WIDTH, u"35.5"), u"");
    const TBanXinPara& s = dialog.strip();
    EXPECT_EQ(s.MID_WIDTH, 3550);
    for (const TFontPara* font : {&s.MID_UP_TEXT_FONT, &s.MID_UP_ZHU_FONT, &s.MID_MID_TEXT_FONT,
                                  &s.MID_MID_ZHU_FONT, &s.MID_DOWN_TEXT_FONT, &s.MID_DOWN_ZHU_FONT})
        EXPECT_EQ(font->WORD_WIDTH, 3550);
    EXPECT_EQ(s.MID_UP_TEXT_FONT.SIZE, style.banXin.MID_UP_TEXT_FONT.SIZE);

    const TBanXinPara before = dialog.strip();
    // A rejected entry returns its message and changes nothing: -1 falls below the range 0 to
    // kMaxShownLength, and x is no number.
    EXPECT_EQ(dialog.SetFieldText(BanXinDialog::ID_MID_WIDTH, u"-1"),
              OutOfRangeMessage(0, kMaxShownLength));
    EXPECT_EQ(dialog.SetFieldText(BanXinDialog::ID_MID_LINE, u"x"), kNotANumberMessage);
    EXPECT_EQ(dialog.strip(), before);
}

TEST(BanXinDialog, PageNumberLists) {
    struct Case {
        int32_t posType;
        int32_t posItem;  // 0 中段底部, 1 文字末尾
    };
    // Only position type 1 maps to item 0; 2, 0 and 7 all show item 1, and writing the items back
    // gives the named constants rather than the old value.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{0, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.posType);
        TBanXinPara strip;
        strip.PAGE_POS_TYPE = c.posType;
        ScriptedBoxDialogs dialogs;
        BanXinDialog dialog(strip, {}, dialogs);
        EXPECT_EQ(dialog.pagePosItem(), c.posItem);
        EXPECT_EQ(BanXinDialog::kPagePosItems[dialog.pagePosItem()],
                  c.posType == 1 ? u"中段底部" : u"文字末尾");
        dialog.SetPagePosItem(0);
        EXPECT_EQ(dialog.strip().PAGE_POS_TYPE, PAGE_POS_BOTTOM);
        dialog.SetPagePosItem(1);
        EXPECT_EQ(dialog.strip().PAGE_POS_TYPE, PAGE_POS_TEXT_TAIL);
    }
    TBanXinPara strip;
    strip.PAGE_SHOW_TYPE = 9;
    ScriptedBoxDialogs dialogs;
    BanXinDialog dialog(strip, {}, dialogs);
    // A show type of 9 matches no item, so none is selected; item 3 writes PAGE_SHOW_BY_ONE_PAGE
    // and item 4 is refused, leaving 3 selected.
    EXPECT_EQ(dialog.pageShowItem(), -1);
    dialog.SetPageShowItem(3);
    EXPECT_EQ(dialog.strip().PAGE_SHOW_TYPE, PAGE_SHOW_BY_ONE_PAGE);
    dialog.SetPageShowItem(4);
    EXPECT_EQ(dialog.pageShowItem(), 3);
}

TEST(BanXinDialog, EachFontButtonEditsItsFontWithThePitchSwitchOn) {
    TBanXinPara strip;
    strip.MID_UP_TEXT_FONT.NAME = u"up text";
    strip.MID_MID_TEXT_FONT.NAME = u"mid text";
    strip.MID_DOWN_TEXT_FONT.NAME = u"down text";
    strip.MID_UP_ZHU_FONT.NAME = u"up note";
    strip.MID_MID_ZHU_FONT.NAME = u"mid note";
    strip.MID_DOWN_ZHU_FONT.NAME = u"down note";
    ScriptedBoxDialogs dialogs;
    dialogs.fontAnswer = [](TFontPara& font) {
        font.NAME += u" edited";
        return true;
    };
    // Each font button opens the layout font dialog on its own font with only the pitch switch on;
    // calls go up, mid, down with text before note, and an id that is no font button returns false
    // without opening a dialog.
    BanXinDialog dialog(strip, {}, dialogs);
    for (int part = 0; part < 3; ++part) {
        EXPECT_TRUE(dialog.EditFont(BanXinDialog::kTextFontIds[part]));
        EXPECT_TRUE(dialog.EditFont(BanXinDialog::kZhuFontIds[part]));
    }
    EXPECT_FALSE(dialog.EditFont(BanXinDialog::ID_MID_WIDTH));
    const std::u16string expected[] = {u"up text",  u"up note",   u"mid text",
                                       u"mid note", u"down text", u"down note"};
    ASSERT_EQ(dialogs.fontCalls.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(dialogs.fontCalls[i].name, expected[i]);
        EXPECT_TRUE(dialogs.fontCalls[i].switches.pitch);
        EXPECT_FALSE(dialogs.fontCalls[i].switches.columnWidth);
        EXPECT_FALSE(dialogs.fontCalls[i].switches.doubleLine);
    }
    EXPECT_EQ(dialog.strip().MID_DOWN_ZHU_FONT.NAME, u"down note edited");
    EXPECT_EQ(dialog.strip().MID_UP_TEXT_FONT.NAME, u"up text edited");
}

}  // namespace
}  // namespace moshu
