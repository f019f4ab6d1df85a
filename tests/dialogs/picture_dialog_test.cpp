// The three picture dialogs as one model: each kind's caption and radio buttons, the selection
// and option kept within the list and the buttons, and where a reference's file stands in a
// list.
#include "dialogs/picture_dialog.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

// Two paths whose file names differ; the tests expect only the file-name part back from
// PictureName, so index 0 shows as 竹紙.png.
const std::vector<std::u16string> kPictures = {u"/d/grounds/竹紙.png", u"/d/grounds/舊紙.png"};

// Builds a PictureChoice with every field set, so each test gives the kind, list, index and option
// in one call; the list is moved in.
PictureChoice Choice(int32_t kind, std::vector<std::u16string> pictures, int32_t index,
                     int32_t option) {
    PictureChoice choice;
    choice.kind = kind;
    choice.pictures = std::move(pictures);
    choice.index = index;
    choice.option = option;
    return choice;
}

TEST(PictureDialog, EachKindHasItsCaptionAndButtons) {
    struct Case {
        int32_t kind;
        int32_t templateId;
        std::u16string caption;
        std::vector<std::u16string_view> options;
    };
    // The ground kind has four option buttons, while fish and border have two. Each case opens on
    // index 1 and option 1, which are in range for every kind, so both are kept as given.
    const Case cases[] = {
        {PICTURE_KIND_GROUND, 103, u"選擇底紋", {u"普通", u"單頁", u"鏡像", u"雙頁"}},
        {PICTURE_KIND_FISH, 5260, u"選擇魚尾", {u"覆蓋方式", u"印章方式"}},
        {PICTURE_KIND_BORDER, 5261, u"選擇線框圖", {u"覆蓋方式", u"印章方式"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const PictureDialog dialog(Choice(c.kind, kPictures, 1, 1));
        EXPECT_EQ(dialog.templateId(), c.templateId);
        EXPECT_EQ(dialog.caption(), c.caption);
        EXPECT_EQ(std::vector<std::u16string_view>(dialog.optionCaptions().begin(),
                                                   dialog.optionCaptions().end()),
                  c.options);
        EXPECT_EQ(dialog.selected(), 1);
        EXPECT_EQ(dialog.option(), 1);
        EXPECT_EQ(dialog.PictureName(0), u"竹紙.png");
    }
}

TEST(PictureDialog, SelectionAndOptionStayWithinTheListAndTheButtons) {
    // Index 5 is past the two-entry list, so the selection falls to 0. Option 3 fits the ground's
    // four buttons and is kept.
    PictureDialog ground(Choice(PICTURE_KIND_GROUND, kPictures, 5, 3));
    EXPECT_EQ(ground.selected(), 0);  // an index beyond the list selects the first
    EXPECT_EQ(ground.option(), 3);
    // Select(1) takes effect. Select(2), Select(-1) and SetOption(4) are all out of range and are
    // ignored, which leaves index 1 and option 3.
    ground.Select(1);
    ground.Select(2);
    ground.Select(-1);
    ground.SetOption(4);
    EXPECT_EQ(ground.choice().index, 1);
    EXPECT_EQ(ground.choice().option, 3);

    // A negative index also selects the first entry. Option 3 is past the border's two buttons, so
    // it becomes 0.
    PictureDialog border(Choice(PICTURE_KIND_BORDER, kPictures, -3, 3));
    EXPECT_EQ(border.selected(), 0);
    EXPECT_EQ(border.option(), 0);  // only two buttons
    border.SetOption(1);
    EXPECT_EQ(border.choice().option, 1);

    // With no pictures there is nothing to select, so selected is -1 and the name asked for is
    // empty.
    const PictureDialog empty(Choice(PICTURE_KIND_FISH, {}, 2, 0));
    EXPECT_EQ(empty.selected(), -1);
    EXPECT_EQ(empty.PictureName(0), u"");
}

TEST(PicturePosition, TheFileNameInTheList) {
    // The match is on the whole file name. A partial name, an empty name or an empty list gives 0,
    // the same answer as for the first entry.
    EXPECT_EQ(PicturePosition(kPictures, u"舊紙.png"), 1);
    EXPECT_EQ(PicturePosition(kPictures, u"竹紙.png"), 0);
    EXPECT_EQ(PicturePosition(kPictures, u"舊紙"), 0);  // not the listed name
    EXPECT_EQ(PicturePosition(kPictures, u""), 0);
    EXPECT_EQ(PicturePosition({}, u"舊紙.png"), 0);
}

}  // namespace
}  // namespace moshu
