// The parameters' undo history: steps, undo and redo of whole sets, the saved state the
// modified flag follows, a new change dropping the undone steps, and the bound on its length.
#include "shell/params_history.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

LayoutParams WithLines(int32_t lines) {
    LayoutParams params;
    ResetParams(params, 0);
    params.styles[0].textBox.LINES = lines;
    return params;
}

int32_t Lines(const LayoutParams* params) {
    return params ? params->styles[0].textBox.LINES : -1;
}

TEST(ParamsHistory, UndoAndRedoWalkTheStepsAndTheFlagFollowsTheSavedState) {
    ParamsHistory history;
    history.Start(WithLines(10), true);
    EXPECT_FALSE(history.Modified());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Undo(), nullptr);
    history.Record(WithLines(11));
    history.Record(WithLines(12));
    EXPECT_TRUE(history.Modified());
    EXPECT_EQ(Lines(history.Undo()), 11);
    EXPECT_TRUE(history.Modified());
    EXPECT_EQ(Lines(history.Undo()), 10);
    EXPECT_FALSE(history.Modified());  // back where the file is
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(Lines(history.Redo()), 11);
    EXPECT_EQ(Lines(history.Redo()), 12);
    EXPECT_EQ(history.Redo(), nullptr);

    // Saved at 12: undoing leaves it modified, redoing back is saved again.
    history.MarkSaved();
    EXPECT_FALSE(history.Modified());
    history.Undo();
    EXPECT_TRUE(history.Modified());
    // A new change after undoing drops the undone step, and with it the saved state.
    history.Record(WithLines(20));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.size(), 3u);
    EXPECT_TRUE(history.Modified());
    EXPECT_EQ(Lines(history.Undo()), 11);
    EXPECT_TRUE(history.Modified());

    // An imported set starts unsaved.
    history.Start(WithLines(5), false);
    EXPECT_TRUE(history.Modified());
    EXPECT_FALSE(history.CanUndo());
}

TEST(ParamsHistory, KeepsOnlyTheLastHundredSteps) {
    ParamsHistory history;
    history.Start(WithLines(1), true);
    for (int32_t i = 2; i <= 150; ++i)
        history.Record(WithLines(i));
    EXPECT_EQ(history.size(), ParamsHistory::kMaxSteps + 1);
    int undone = 0;
    const LayoutParams* last = nullptr;
    while (const LayoutParams* p = history.Undo()) {
        last = p;
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(Lines(last), 50);
    // The saved state went with the oldest steps.
    EXPECT_TRUE(history.Modified());
}

// A set of very many styles keeps fewer states; attached sets a change left alone are held once.
TEST(ParamsHistory, StaysSmallForLargeSets) {
    LayoutParams big = WithLines(1);
    big.styles.resize(2000, big.styles[0]);
    big.attached->TECH_ARRAY.resize(1000);
    ParamsHistory history;
    history.Start(big, true);
    for (int32_t i = 2; i <= 10; ++i) {
        big.styles[0].textBox.LINES = i;
        history.Record(big);
    }
    EXPECT_LE(history.size() * big.styles.size(), ParamsHistory::kMaxStoredStyles);
    const LayoutParams* before = history.Undo();
    ASSERT_NE(before, nullptr);
    const LayoutParams* after = history.Redo();
    EXPECT_EQ(before->attached.get(), after->attached.get());
    EXPECT_EQ(after->styles[5].attached.get(), after->attached.get());
    EXPECT_EQ(Lines(after), 10);
}

}  // namespace
}  // namespace moshu
