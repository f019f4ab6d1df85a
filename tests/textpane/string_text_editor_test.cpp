// The string-backed editor the text pane's tests run on: its undo steps and groups, and
// positions out of range.
#include "textpane/string_text_editor.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

TEST(StringTextEditor, AGroupIsUndoneAtOnceAndNestedGroupsJoinTheOuterOne) {
    StringTextEditor editor(u"甲乙");
    {
        UndoGroup outer(editor);
        editor.Replace({0, 1}, u"丙");
        {
            UndoGroup inner(editor);
            editor.Replace({2, 2}, u"丁");
        }
        editor.Replace({0, 0}, u"戊");
    }
    editor.Replace({0, 0}, u"己");
    EXPECT_EQ(editor.text(), u"己戊丙乙丁");
    EXPECT_EQ(editor.UndoCount(), 2u);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.text(), u"戊丙乙丁");
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.text(), u"甲乙");
    EXPECT_FALSE(editor.Undo());
    // An empty group leaves no step.
    editor.BeginUndoGroup();
    editor.EndUndoGroup();
    EXPECT_EQ(editor.UndoCount(), 0u);
}

TEST(StringTextEditor, RangesOutsideTheTextAreClamped) {
    StringTextEditor editor(u"甲乙");
    editor.SetSelection({5, -3});
    EXPECT_EQ(editor.Selection(), (TextRange{0, 2}));
    editor.Replace({1, 99}, u"丙");
    EXPECT_EQ(editor.text(), u"甲丙");
    EXPECT_EQ(editor.Selection(), (TextRange{2, 2}));
    editor.SetFirstVisibleLine(7);
    EXPECT_EQ(editor.FirstVisibleLine(), 0);
    editor.SetText(u"a\nb\nc");
    EXPECT_FALSE(editor.IsModified());
    EXPECT_FALSE(editor.CanUndo());
    editor.SetFirstVisibleLine(7);
    EXPECT_EQ(editor.FirstVisibleLine(), 2);
}

}  // namespace
}  // namespace moshu
