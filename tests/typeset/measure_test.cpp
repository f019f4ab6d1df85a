// Measuring and splitting item text, spacing pitches, circle-dot runs.
#include <gtest/gtest.h>

#include "files/utf.h"
#include "params/layout_params.h"
#include "typeset/circle_dots.h"
#include "typeset/layout_items.h"

namespace moshu {
namespace {

constexpr int32_t P = 1000;  // pitch of the cases

TEST(ItemLengthTest, CountsCellsByPunctuationMode) {
    struct Case {
        const char* text;
        int32_t mode;
        int32_t length;
    };
    const Case cases[] = {
        {"甲乙丙", BIAODIAN_NO, 3 * P},
        {"甲，乙。", BIAODIAN_NO, 2 * P},  // marks take no cell
        {"甲，乙。", BIAODIAN_JUDOU, 2 * P},
        {"甲，乙。", BIAODIAN_PUTONG, 4 * P},             // every mark a cell
        {"《甲》", BIAODIAN_PUTONG, 1 * P},               // title marks none
        {"甲，乙", BIAODIAN_ZHINENG, 2 * P + P / 2},      // comma half a cell
        {"甲。」", BIAODIAN_ZHINENG, P + P / 2 + P / 2},  // stop before a mark: half each
        {"甲。乙", BIAODIAN_ZHINENG, 3 * P},              // stop before a character: full
        {"甲︒﹂", BIAODIAN_ZHINENG, 2 * P},              // the same in vertical forms
        {"甲。《", BIAODIAN_ZHINENG, 2 * P},              // 《 takes no cell: the stop is full
        {"甲<QD0>乙<-QD>", BIAODIAN_NO, 2 * P},           // tags count nothing
        {"甲<TZ0006-01>", BIAODIAN_NO, 2 * P},            // a picture character one pitch
        {"𠀀𠀁", BIAODIAN_NO, 2 * P},                     // a surrogate pair once
        {"甲<乙", BIAODIAN_NO, 3 * P},                    // "<" without ">" is a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ItemLength(U16(c.text), P, c.mode), c.length);
    }
}

TEST(SplitAtTest, StopsBeforeTheFirstCharacterThatDoesNotFit) {
    struct Case {
        const char* text;
        int32_t mode;
        int32_t room;
        const char* head;  // the part that fits
        int32_t cells;
        int32_t length;
    };
    const Case cases[] = {
        {"甲乙丙丁", BIAODIAN_NO, 2 * P, "甲乙", 2, 2 * P},
        {"甲乙丙丁", BIAODIAN_NO, 2 * P + P / 2, "甲乙", 2, 2 * P},
        {"甲乙。丙", BIAODIAN_NO, 2 * P, "甲乙。", 2, 2 * P},  // no-cell mark stays
        {"甲，乙丙", BIAODIAN_ZHINENG, 2 * P, "甲，", 2, P + P / 2},
        {"甲，乙丙", BIAODIAN_ZHINENG, 2 * P + P / 2, "甲，乙", 3, 2 * P + P / 2},
        // An opening title mark before the split goes with the rest.
        {"甲乙《丙》", BIAODIAN_NO, 2 * P, "甲乙", 2, 2 * P},
        {"甲乙︽丙︾", BIAODIAN_PUTONG, 2 * P, "甲乙", 2, 2 * P},
        // A closing one after the split stays.
        {"甲乙》丙", BIAODIAN_PUTONG, 2 * P, "甲乙》", 2, 2 * P},
        // An opening tag goes with its character, a closing tag with the one before it.
        {"<QD0>甲<-QD><QD0>乙<-QD>", BIAODIAN_NO, P, "<QD0>甲<-QD>", 1, P},
        {"甲乙", BIAODIAN_NO, -1, "", 0, 0},
        {"甲乙", BIAODIAN_NO, 5 * P, "甲乙", 2, 2 * P},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::u16string text = U16(c.text);
        const SplitResult r = SplitAt(text, P, c.room, c.mode);
        EXPECT_EQ(Utf16ToUtf8(text.substr(0, r.index)), c.head);
        EXPECT_EQ(r.cells, c.cells);
        EXPECT_EQ(r.length, c.length);
    }
}

TEST(SpacingTest, PitchAndStepOfSpacingRuns) {
    struct Case {
        int32_t base;
        const char* descriptor;
        int32_t characters;
        int32_t pitch;
        int32_t step;
    };
    const Case cases[] = {
        // 【ZJ5】甲乙【-ZJ】: two characters take five cells, set at their own size with a
        // wider step: total 15380, pitch 7690, step (15380 - 3076) / 1 + 1.
        {3076, "2-5", 2, 7690, 12305},
        {3076, "1-3", 1, 9228, 9228},    // one character: the step is the total
        {3076, "4-2", 4, 1538, 1538},    // compressed: the smaller pitch
        {3076, "2-2.5", 2, 3845, 4615},  // a fraction of cells
        {3076, "0-5", 1, 3076, 3076},    // no cells: unchanged
        {3076, "junk", 1, 3076, 3076},
        {3076, "1--5", 1, 0, 0},  // a negative extent sets at 0
        {3076, "1-99999999999", 1, kMaxPitch, kMaxPitch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        EXPECT_EQ(SpacingPitch(c.base, U16(c.descriptor)), c.pitch);
        EXPECT_EQ(SpacingStep(c.base, U16(c.descriptor), c.characters), c.step);
    }
}

TEST(CircleDotTest, WrapsEachCharacterAndJoinsThemAgain) {
    std::vector<std::u16string> marks;
    const std::u16string wrapped = WrapCircleDotRuns(U16("甲<QD>乙<TZ01>丙<-QD>丁"), marks);
    EXPECT_EQ(Utf16ToUtf8(wrapped), "甲<QD0>乙<-QD><QD0><TZ01><-QD><QD0>丙<-QD>丁");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(marks[0]), "0");

    std::u16string joined = wrapped;
    JoinCircleDotRuns(joined);
    EXPECT_EQ(Utf16ToUtf8(joined), "甲<QD0>乙<TZ01>丙<-QD>丁");

    // Different marks are not joined; an unclosed run stays as it is.
    std::u16string two = U16("<QD1>甲<-QD><QD2>乙<-QD>");
    JoinCircleDotRuns(two);
    EXPECT_EQ(Utf16ToUtf8(two), "<QD1>甲<-QD><QD2>乙<-QD>");
    marks.clear();
    EXPECT_EQ(Utf16ToUtf8(WrapCircleDotRuns(U16("<QD1>甲乙"), marks)), "<QD1>甲乙");
    EXPECT_TRUE(marks.empty());
}

}  // namespace
}  // namespace moshu
