// The 附屬參數 window without its widget: the marks its six lists show, which dialog each
// 設置 opens with which switches, and the apply step that puts the working lists into the
// set only when they differ from it.
#include "dialogs/attached_window.h"

#include <gtest/gtest.h>

#include "attached_fakes.h"

namespace moshu {
namespace {

using test::CountingHost;
using test::ScriptedParamDialogs;

TFontPara Font(int32_t size) {
    TFontPara font;
    font.NAME = u"宋体";
    font.SIZE = size;
    return font;
}

// Two attached text fonts, one note font, four special formats, one circle set, no
// circle-dot set and two side-note fonts (the first without a mark).
TAttachedPara SampleSet() {
    TAttachedPara set;
    set.TextFont(u"1", Font(3000));
    set.TextFont(u"2", Font(3200));
    set.ZhuFont(u"9", Font(1500));
    for (const char16_t* mark : {u"1", u"2", u"7", u"3"})
        set.Tech(mark);
    set.Circle(u"1", Font(3000));
    set.CePi(u"", u"宋体", 1200);
    set.CePi(u"1", u"宋体", 1200);
    return set;
}

class AttachedWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        *host_.params.attached = SampleSet();
        window_.Bind();
    }

    CountingHost host_;
    ScriptedParamDialogs dialogs_;
    AttachedWindowModel window_{host_, dialogs_};
};

TEST_F(AttachedWindowTest, EachListShowsItsMarksInOrderWithTheFirstSelected) {
    struct Row {
        AttachedList list;
        std::vector<std::u16string> marks;
    };
    const Row rows[] = {
        {AttachedList::TextFont, {u"1", u"2"}},
        {AttachedList::ZhuFont, {u"9"}},
        {AttachedList::Tech, {u"1", u"2", u"7", u"3"}},
        {AttachedList::Circle, {u"1"}},
        {AttachedList::QuanDian, {}},
        {AttachedList::CePi, {u"", u"1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.list));
        EXPECT_EQ(window_.Marks(row.list), row.marks);
        EXPECT_EQ(window_.selected(row.list), row.marks.empty() ? -1 : 0);
    }
    // A selection outside the list is not taken.
    window_.Select(AttachedList::Tech, 3);
    window_.Select(AttachedList::Tech, 4);
    window_.Select(AttachedList::QuanDian, 0);
    EXPECT_EQ(window_.selected(AttachedList::Tech), 3);
    EXPECT_EQ(window_.selected(AttachedList::QuanDian), -1);
    // The command given again selects the first marks again.
    window_.Bind();
    EXPECT_EQ(window_.selected(AttachedList::Tech), 0);
}

TEST_F(AttachedWindowTest, EachSetButtonOpensItsEntrysDialogWithItsSwitches) {
    struct Row {
        AttachedList list;
        const char* dialog;
        FontSwitches switches;  // for the font dialog
    };
    const Row rows[] = {
        {AttachedList::TextFont, "font", {true, false, false}},
        {AttachedList::ZhuFont, "font", {true, false, false}},
        {AttachedList::Tech, "tech", {}},
        {AttachedList::Circle, "circle", {}},
        {AttachedList::CePi, "font", {true, true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialog);
        dialogs_.opened.clear();
        dialogs_.fontSwitches.clear();
        EXPECT_FALSE(window_.Set(row.list));  // cancelled
        EXPECT_EQ(dialogs_.opened, std::vector<std::string>{row.dialog});
        if (std::string(row.dialog) == "font") {
            ASSERT_EQ(dialogs_.fontSwitches.size(), 1u);
            EXPECT_EQ(dialogs_.fontSwitches[0].pitch, row.switches.pitch);
            EXPECT_EQ(dialogs_.fontSwitches[0].columnWidth, row.switches.columnWidth);
            EXPECT_EQ(dialogs_.fontSwitches[0].doubleLine, row.switches.doubleLine);
        }
    }
    // An empty list opens nothing.
    dialogs_.opened.clear();
    EXPECT_FALSE(window_.Set(AttachedList::QuanDian));
    EXPECT_TRUE(dialogs_.opened.empty());
    EXPECT_EQ(host_.applied, 0);
}

TEST_F(AttachedWindowTest, CancelChangesNothingAndDoesNotTypesetAgain) {
    const TAttachedPara before = *host_.params.attached;
    // A dialog that changed its value but was cancelled hands nothing back.
    dialogs_.tech_ = [](TTechPara& tech) {
        tech.TYPE = TECH_TYPE_KUANG;
        return false;
    };
    EXPECT_FALSE(window_.Set(AttachedList::Tech));
    EXPECT_EQ(*host_.params.attached, before);
    EXPECT_EQ(window_.copies().TECH_ARRAY, before.TECH_ARRAY);
    EXPECT_EQ(host_.applied, 0);
    // OK without a change applies nothing either.
    dialogs_.tech_ = [](TTechPara&) { return true; };
    EXPECT_FALSE(window_.Set(AttachedList::Tech));
    EXPECT_EQ(host_.applied, 0);
}

TEST_F(AttachedWindowTest, AChangeOnOkPutsAllSixListsIntoTheSetAndTypesetsAgain) {
    window_.Select(AttachedList::Tech, 2);
    dialogs_.tech_ = [](TTechPara& tech) {
        EXPECT_EQ(tech.MARK, u"7");
        tech.TYPE = TECH_TYPE_KUANG;
        tech.LINE_WIDTH = 250;
        return true;
    };
    EXPECT_TRUE(window_.Set(AttachedList::Tech));
    EXPECT_EQ(host_.applied, 1);
    TAttachedPara expected = SampleSet();
    expected.TECH_ARRAY[2].TYPE = TECH_TYPE_KUANG;
    expected.TECH_ARRAY[2].LINE_WIDTH = 250;
    EXPECT_EQ(*host_.params.attached, expected);

    // The side-note font of the second mark, through the font dialog.
    window_.Select(AttachedList::CePi, 1);
    dialogs_.font_ = [](TFontPara& font) {
        font.COLOR = 0x0000FF;
        return true;
    };
    EXPECT_TRUE(window_.Set(AttachedList::CePi));
    EXPECT_EQ(host_.applied, 2);
    EXPECT_EQ(host_.params.attached->CE_PI_ARRAY[1].COLOR, 0x0000FFu);
    EXPECT_EQ(host_.params.attached->CE_PI_ARRAY[0].COLOR, 0u);
}

TEST(AttachedApplyStep, ComparesWhatEachListDrawsWith) {
    TAttachedPara set = SampleSet();
    set.QuanDian(u"1", 769);
    struct Case {
        const char* what;
        std::function<void(TAttachedPara&)> change;
        bool differs;
    };
    const Case cases[] = {
        {"nothing", [](TAttachedPara&) {}, false},
        {"a text font's fallback list",
         [](TAttachedPara& a) { a.ATTATCH_TEXT_FONT_ARRAY[1].fallbackFonts.push_back(Font(1)); },
         true},
        {"a note font's size", [](TAttachedPara& a) { a.ATTATCH_ZHU_FONT_ARRAY[0].SIZE = 1; },
         true},
        {"a special format's shape", [](TAttachedPara& a) { a.TECH_ARRAY[3].SHAPE = 1; }, true},
        {"a special format's width", [](TAttachedPara& a) { a.TECH_ARRAY[0].WIDTH_DELTA = 5; },
         true},
        {"the font of a circle set that keeps the text font",
         [](TAttachedPara& a) { a.CIRCLE_ARRAY[0].CIRCLE_FONT.SIZE = 1; }, false},
        {"the font of a circle set that uses it",
         [](TAttachedPara& a) {
             a.CIRCLE_ARRAY[0].USE_TEXT_FONT = false;
             a.CIRCLE_ARRAY[0].CIRCLE_FONT.SIZE = 1;
         },
         true},
        {"a circle set's colour", [](TAttachedPara& a) { a.CIRCLE_ARRAY[0].COLOR = 0xFF; }, true},
        {"a circle-dot mark's shift",
         [](TAttachedPara& a) { a.QUAN_DIAN_ARRAY[0].chars[0].Y_MOVE = 100; }, true},
        {"a second circle-dot mark",
         [](TAttachedPara& a) { a.QUAN_DIAN_ARRAY[0].chars.emplace_back(); }, true},
        {"a side-note font's pitch", [](TAttachedPara& a) { a.CE_PI_ARRAY[0].WORD_HEIGHT = 1; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingHost host;
        ScriptedParamDialogs dialogs;
        AttachedWindowModel window(host, dialogs);
        // The working lists hold the change (as a dialog's OK brings it), the set does not.
        *host.params.attached = set;
        c.change(*host.params.attached);
        window.Bind();
        const TAttachedPara changed = *host.params.attached;
        *host.params.attached = set;
        EXPECT_EQ(window.Apply(), c.differs);
        EXPECT_EQ(host.applied, c.differs ? 1 : 0);
        if (c.differs) {
            EXPECT_EQ(*host.params.attached, changed);
        }
    }
}

TEST_F(AttachedWindowTest, FollowsAnotherSetAndKeepsSelectionsThatStillFit) {
    window_.Select(AttachedList::Tech, 3);
    window_.Select(AttachedList::TextFont, 1);
    EXPECT_FALSE(window_.Follow());  // the set is what the window holds
    // Another set: one text font, special formats 1 … 5, a circle-dot set.
    TAttachedPara other;
    other.TextFont(u"5", Font(3000));
    for (const char16_t* mark : {u"1", u"2", u"3", u"4", u"5"})
        other.Tech(mark);
    other.QuanDian(u"1", 769);
    *host_.params.attached = other;
    EXPECT_TRUE(window_.Follow());
    EXPECT_EQ(window_.Marks(AttachedList::Tech).size(), 5u);
    EXPECT_EQ(window_.selected(AttachedList::Tech), 3);
    EXPECT_EQ(window_.selected(AttachedList::TextFont), 0);
    EXPECT_EQ(window_.selected(AttachedList::QuanDian), 0);
    EXPECT_EQ(window_.selected(AttachedList::CePi), -1);
    EXPECT_EQ(host_.applied, 0);
}

}  // namespace
}  // namespace moshu
