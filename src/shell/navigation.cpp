/*
 * Turns the program state, the page view and the open project into the facts that enable the six
 * paging commands, and carries those commands out. MakeNavigationFacts reads the counts once, and
 * IsNavigationEnabled decides from those facts alone; Navigate asks the view and the project
 * directly. Paging past the first or last view of a text goes on into the neighbouring file, and
 * stepping back lands on that file's last view.
 */
#include "shell/navigation.h"

namespace moshu {

NavigationFacts MakeNavigationFacts(const ProgramState& state, const ViewNavigator& views,
                                    const ProjectFiles* project) {
    NavigationFacts facts;
    facts.ready = state.ready();
    // A project counts only when the state says one is open and an object was passed for it.
    facts.project = state.projectOpen && project != nullptr;
    facts.view = views.CurrentView();
    facts.viewCount = views.ViewCount();
    if (facts.project) {
        facts.file = project->CurrentFileIndex();
        facts.fileCount = project->FileCount();
    }
    return facts;
}

// With no project both file tests are false, so only the view matters: view 0 of 3 enables next
// and last but not first and previous.
bool IsNavigationEnabled(int32_t id, const NavigationFacts& f) {
    if (!f.ready) return false;
    const bool laterView = f.view + 1 < f.viewCount;
    const bool earlierFile = f.project && f.file >= 1;
    const bool laterFile = f.project && f.file + 1 < f.fileCount;
    switch (id) {
        case ID_FIRST_PAGE:
        case ID_PREV_PAGE:
            return f.view >= 1 || earlierFile;
        case ID_PREV_FILE:
            return earlierFile;
        case ID_NEXT_PAGE:
        case ID_LAST_PAGE:
            return laterView || laterFile;
        case ID_NEXT_FILE:
            return laterFile;
        default:
            return false;
    }
}

namespace {

// Does nothing when there are no views or the last one is already shown.
void ShowLastView(ViewNavigator& views) {
    const int32_t last = views.ViewCount() - 1;
    if (last >= 0 && views.CurrentView() != last) views.GoToView(last);
}

}  // namespace

bool Navigate(int32_t id, const ProgramState& state, ViewNavigator& views, ProjectFiles* project) {
    // Files are crossed only in folder mode: otherwise files stays null, every file test below is
    // false and only views move.
    ProjectFiles* files = state.projectOpen && state.folderMode ? project : nullptr;
    const int32_t file = files ? files->CurrentFileIndex() : 0;
    const int32_t fileCount = files ? files->FileCount() : 0;
    const bool earlierFile = files && file > 0;
    const bool laterFile = files && file + 1 < fileCount;
    const int32_t view = views.CurrentView();
    const int32_t viewCount = views.ViewCount();

    switch (id) {
        case ID_FIRST_PAGE:
            // From a later file, the first page is view 0 of file 0, which OpenFile shows.
            if (earlierFile) return files->OpenFile(0);
            if (viewCount <= 0) return false;
            views.GoToView(0);
            return true;
        case ID_PREV_FILE:
            return earlierFile && files->OpenFile(file - 1);
        case ID_PREV_PAGE:
            if (view > 0) {
                views.GoToView(view - 1);
                return true;
            }
            // OpenFile shows view 0 of the file it opens, so stepping back then moves on to that
            // file's last view.
            if (!earlierFile || !files->OpenFile(file - 1)) return false;
            ShowLastView(views);
            return true;
        case ID_NEXT_PAGE:
            if (view + 1 < viewCount) {
                views.GoToView(view + 1);
                return true;
            }
            return laterFile && files->OpenFile(file + 1);
        case ID_NEXT_FILE:
            return laterFile && files->OpenFile(file + 1);
        case ID_LAST_PAGE:
            // With a later file, the last file is opened first; otherwise the current file's last
            // view is shown.
            if (laterFile && !files->OpenFile(fileCount - 1)) return false;
            ShowLastView(views);
            return true;
        default:
            return false;
    }
}

}  // namespace moshu
