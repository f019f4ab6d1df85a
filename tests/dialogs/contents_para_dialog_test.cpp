// The 目錄參數 dialog without its widget: defaults, the custom leader's visibility, the width
// check on OK, the spin and the custom leader's limits.
#include "dialogs/contents_para_dialog.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

// A dialog made without options shows width 16, page unit 0 and the ellipsis leader with the
// custom box hidden, and OK on it returns those values.
TEST(CDlgContentsPara, StartsFromTheDefaultsAndAcceptsThem) {
    CDlgContentsPara dialog;
    EXPECT_EQ(dialog.widthText(), u"16");
    EXPECT_EQ(dialog.pageUnit(), 0);
    EXPECT_EQ(dialog.leaderChoice(), kLeaderEllipsis);
    EXPECT_FALSE(dialog.customLeaderShown());
    std::u16string error;
    const auto options = dialog.Accept(error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 16);
    EXPECT_EQ(options->pageUnit, 0);
    EXPECT_EQ(LeaderString(*options), u"…");
}

// Start values are clamped, not rejected: width 0 shows as 1 and 1000 as 100, page unit 7 falls
// back to 0 and leader choice -1 to the ellipsis.
TEST(CDlgContentsPara, OutOfRangeStartValuesAreBroughtIntoRange) {
    ContentsOptions initial;
    initial.width = 0;
    initial.pageUnit = 7;
    initial.leaderChoice = -1;
    CDlgContentsPara dialog(initial);
    EXPECT_EQ(dialog.widthText(), u"1");
    EXPECT_EQ(dialog.pageUnit(), 0);
    EXPECT_EQ(dialog.leaderChoice(), kLeaderEllipsis);
    initial.width = 1000;
    EXPECT_EQ(CDlgContentsPara(initial).widthText(), u"100");
}

TEST(CDlgContentsPara, CustomLeaderIsShownOnlyForTheCustomChoice) {
    CDlgContentsPara dialog;
    dialog.SetCustomLeader(u"·");
    for (int32_t choice : {0, 1, 2, 3, -1}) {
        dialog.SetLeaderChoice(choice);
        SCOPED_TRACE(choice);
        // Set after construction, 3 and -1 both end as the custom choice, unlike -1 given at the
        // start.
        const int32_t expected = choice == 3 || choice == -1 ? kLeaderCustom : choice;
        EXPECT_EQ(dialog.leaderChoice(), expected);
        EXPECT_EQ(dialog.customLeaderShown(), expected == kLeaderCustom);
    }
    std::u16string error;
    const auto options = dialog.Accept(error);
    ASSERT_TRUE(options);
    EXPECT_EQ(LeaderString(*options), u"·");
}

TEST(CDlgContentsPara, OkChecksTheWidth) {
    struct Case {
        const char16_t* text;
        std::optional<int32_t> width;
    };
    // OK accepts 1 to 100 after trimming ASCII and ideographic spaces, with leading zeros allowed;
    // inner spaces, letters, full-width digits, signs and a value too long for any integer all
    // fail with kWidthError.
    const Case cases[] = {
        {u"1", 1},
        {u"100", 100},
        {u" 12\u3000", 12},
        {u"007", 7},
        {u"0", {}},
        {u"101", {}},
        {u"", {}},
        {u"  ", {}},
        {u"-5", {}},
        {u"1 2", {}},
        {u"12a", {}},
        {u"１２", {}},
        {u"99999999999999999999999", {}},
    };
    for (const Case& c : cases) {
        CDlgContentsPara dialog;
        dialog.SetWidthText(c.text);
        std::u16string error;
        const auto options = dialog.Accept(error);
        ASSERT_EQ(options.has_value(), c.width.has_value());
        if (c.width) {
            EXPECT_EQ(options->width, *c.width);
        } else {
            EXPECT_EQ(error, CDlgContentsPara::kWidthError);
        }
    }
}

TEST(CDlgContentsPara, SpinStaysWithinTheRange) {
    struct Case {
        const char16_t* from;
        int32_t steps;
        const char16_t* to;
    };
    // Steps clamp to 1 to 100 without overflowing at INT32_MAX; the unreadable text x steps as 16,
    // giving 17.
    const Case cases[] = {
        {u"16", 1, u"17"}, {u"100", 1, u"100"}, {u"1", -1, u"1"},
        {u"x", 1, u"17"},  {u"50", -500, u"1"}, {u"50", INT32_MAX, u"100"},
    };
    for (const Case& c : cases) {
        CDlgContentsPara dialog;
        dialog.SetWidthText(c.from);
        dialog.StepWidth(c.steps);
        EXPECT_EQ(dialog.widthText(), c.to);
    }
}

TEST(CDlgContentsPara, CustomLeaderIsOneLineOfAtMostAHundredCharacters) {
    CDlgContentsPara dialog;
    dialog.SetCustomLeader(u"a\r\nb\n");
    EXPECT_EQ(dialog.customLeader(), u"ab");

    // 99 characters, then a character outside the basic plane that must not be split.
    std::u16string text(99, u'x');
    text += u"\U00020000\U00020000";
    dialog.SetCustomLeader(text);
    EXPECT_EQ(dialog.customLeader(), std::u16string(99, u'x') + u"\U00020000");
}

}  // namespace
}  // namespace moshu
