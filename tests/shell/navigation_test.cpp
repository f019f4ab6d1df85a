// Paging through views and the files of a folder project: what each command does at the ends
// of a file and of the project, and when each is enabled.
#include "shell/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moshu {
namespace {

// A project of files with the given view counts, and the page view showing the current one.
class Library : public ProjectFiles, public ViewNavigator {
  public:
    explicit Library(std::vector<int32_t> views) : viewCounts(std::move(views)) {}

    int32_t FileCount() const override { return static_cast<int32_t>(viewCounts.size()); }
    int32_t CurrentFileIndex() const override { return file; }
    // Every requested index is appended to opened, refused ones too, so a test can tell whether a
    // command tried to open a file. A refused index leaves file and view as they were. A
    // successful open starts the file at view 0.
    bool OpenFile(int32_t index) override {
        opened.push_back(index);
        if (index == refused) return false;
        file = index;
        view = 0;
        return true;
    }
    // Indexes viewCounts by the current file with no bounds check, so a test must keep file inside
    // the list.
    int32_t ViewCount() const override { return viewCounts[file]; }
    int32_t CurrentView() const override { return view; }
    // The request is appended to shown before clamping, so shown records that a command tried to
    // show a view. Only the upper end is clamped: with 3 views, GoToView(5) sets view 2.
    void GoToView(int32_t v) override {
        shown.push_back(v);
        view = std::min(v, ViewCount() - 1);
    }

    std::vector<int32_t> viewCounts;
    int32_t file = 0;
    int32_t view = 0;
    int32_t refused = -1;  // OpenFile of this index fails (cancelled or unreadable)
    std::vector<int32_t> opened;
    std::vector<int32_t> shown;
};

// Only typeset and the two project flags are set here. busy and any other field keep
// ProgramState's defaults.
ProgramState Ready(bool project, bool folderMode) {
    ProgramState state;
    state.typeset = true;
    state.projectOpen = project;
    state.folderMode = folderMode;
    return state;
}

// Pairs file and view so one EXPECT_EQ compares both, and the operator below prints them when a
// case fails.
struct Where {
    int32_t file;
    int32_t view;
    bool operator==(const Where&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Where& w) {
    return os << "file " << w.file << " view " << w.view;
}

TEST(Navigation, MovesAcrossViewsAndFilesInFolderMode) {
    struct Case {
        const char* what;
        int32_t id;
        Where from;
        Where to;
    };
    // Three files of 3, 1 and 4 views.
    const Case cases[] = {
        {"next page inside a file", ID_NEXT_PAGE, {0, 1}, {0, 2}},
        {"next page on the last view opens the next file at view 0", ID_NEXT_PAGE, {0, 2}, {1, 0}},
        {"next page at the end of the project stays", ID_NEXT_PAGE, {2, 3}, {2, 3}},
        {"previous page inside a file", ID_PREV_PAGE, {2, 2}, {2, 1}},
        {"previous page on view 0 opens the previous file at its last view",
         ID_PREV_PAGE,
         {1, 0},
         {0, 2}},
        {"previous page at the start of the project stays", ID_PREV_PAGE, {0, 0}, {0, 0}},
        {"first page from a later file opens file 0", ID_FIRST_PAGE, {2, 3}, {0, 0}},
        {"first page in file 0 goes to view 0", ID_FIRST_PAGE, {0, 2}, {0, 0}},
        {"last page opens the last file at its last view", ID_LAST_PAGE, {0, 1}, {2, 3}},
        {"last page in the last file", ID_LAST_PAGE, {2, 1}, {2, 3}},
        {"previous file", ID_PREV_FILE, {2, 2}, {1, 0}},
        {"previous file from file 0 stays", ID_PREV_FILE, {0, 2}, {0, 2}},
        {"next file", ID_NEXT_FILE, {0, 2}, {1, 0}},
        {"next file from the last stays", ID_NEXT_FILE, {2, 1}, {2, 1}},
    };
    // Each case starts from a fresh Library of 3, 1 and 4 views, so no case sees another's moves.
    // For example, next page from {0, 2} is on file 0's last of 3 views, so it opens file 1 at
    // view 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Library lib({3, 1, 4});
        lib.file = c.from.file;
        lib.view = c.from.view;
        // The same object serves as the view navigator and the project. The returned flag is not
        // checked here, only where the command leaves file and view.
        Navigate(c.id, Ready(true, true), lib, &lib);
        EXPECT_EQ((Where{lib.file, lib.view}), c.to);
    }
}

// File 1 has a single view, so next and previous page have nowhere to go inside it. Without folder
// mode they and next file return false whether or not a project is open. First page still returns
// true, and no file is ever opened.
TEST(Navigation, WithoutFolderModeOnlyViewsMove) {
    for (const bool project : {false, true}) {
        Library lib({3, 1, 4});
        lib.file = 1;
        lib.view = 0;
        const ProgramState state = Ready(project, false);
        EXPECT_FALSE(Navigate(ID_NEXT_PAGE, state, lib, &lib));
        EXPECT_FALSE(Navigate(ID_PREV_PAGE, state, lib, &lib));
        EXPECT_FALSE(Navigate(ID_NEXT_FILE, state, lib, &lib));
        EXPECT_TRUE(Navigate(ID_FIRST_PAGE, state, lib, &lib));
        EXPECT_TRUE(lib.opened.empty());
        EXPECT_EQ(lib.file, 1);
    }
}

// View 2 is already the last of 3, so the command must not call GoToView at all.
TEST(Navigation, LastPageShowsNothingNewWhenAlreadyThere) {
    Library lib({3});
    lib.view = 2;
    Navigate(ID_LAST_PAGE, Ready(false, false), lib, nullptr);
    EXPECT_TRUE(lib.shown.empty());
}

// From file 1, view 0, previous page needs file 0. Its open fails, so the command returns false
// before going to that file's last view, and the position stays {1, 0}.
TEST(Navigation, AFileThatDoesNotOpenEndsTheCommand) {
    Library lib({3, 2, 4});
    lib.file = 1;
    lib.refused = 0;
    EXPECT_FALSE(Navigate(ID_PREV_PAGE, Ready(true, true), lib, &lib));
    EXPECT_EQ((Where{lib.file, lib.view}), (Where{1, 0}));
    EXPECT_TRUE(lib.shown.empty()) << "no last view of a file that was not opened";

    // Last page opens the last file, file 2, first. Refusing it likewise ends the command with
    // nothing shown.
    lib.refused = 2;
    EXPECT_FALSE(Navigate(ID_LAST_PAGE, Ready(true, true), lib, &lib));
    EXPECT_TRUE(lib.shown.empty());
}

TEST(Navigation, EnablingRules) {
    struct Case {
        const char* what;
        NavigationFacts facts;
        // 503, 504, 505, 506, 507, 508
        std::string enabled;
    };
    // facts: ready, project, view, viewCount, file, fileCount
    const Case cases[] = {
        {"not ready", {false, true, 1, 3, 1, 3}, "000000"},
        {"one view, no project", {true, false, 0, 1, 0, 0}, "000000"},
        {"first of three views", {true, false, 0, 3, 0, 0}, "000101"},
        {"middle view", {true, false, 1, 3, 0, 0}, "101101"},
        {"last view", {true, false, 2, 3, 0, 0}, "101000"},
        {"project: first file, last view", {true, true, 2, 3, 0, 3}, "101111"},
        {"project: middle file, view 0", {true, true, 0, 1, 1, 3}, "111111"},
        {"project: last file, view 0 of one", {true, true, 0, 1, 2, 3}, "111000"},
        {"project of one file", {true, true, 0, 2, 0, 1}, "000101"},
    };
    // The order of ids gives the order of digits in each expected string. In "middle view", 101101
    // means first, previous, next and last page are enabled, but neither file command is, because
    // there is no project.
    const int32_t ids[] = {ID_FIRST_PAGE, ID_PREV_FILE, ID_PREV_PAGE,
                           ID_NEXT_PAGE,  ID_NEXT_FILE, ID_LAST_PAGE};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string enabled;
        for (int32_t id : ids)
            enabled += IsNavigationEnabled(id, c.facts) ? '1' : '0';
        EXPECT_EQ(enabled, c.enabled);
    }
}

// busy makes ready false even though typeset is set. The view facts still come from the current
// file, and file 2 has 4 views.
TEST(Navigation, FactsComeFromStateViewsAndProject) {
    Library lib({3, 1, 4});
    lib.file = 2;
    lib.view = 1;
    ProgramState state = Ready(true, true);
    state.busy = true;
    NavigationFacts f = MakeNavigationFacts(state, lib, &lib);
    EXPECT_FALSE(f.ready);
    EXPECT_TRUE(f.project);
    EXPECT_EQ(f.view, 1);
    EXPECT_EQ(f.viewCount, 4);
    EXPECT_EQ(f.file, 2);
    EXPECT_EQ(f.fileCount, 3);

    // Once the project is closed the file count reads 0, even though the project object is still
    // passed in.
    state.projectOpen = false;
    f = MakeNavigationFacts(state, lib, &lib);
    EXPECT_FALSE(f.project);
    EXPECT_EQ(f.fileCount, 0);
}

}  // namespace
}  // namespace moshu
