// Paging through views and, in folder mode, through the files of a project: first and last
// page, previous and next page, previous and next file, and the rules that enable them.
#pragma once

#include <cstdint>

#include "shell/program_state.h"

namespace moshu {

inline constexpr int32_t ID_FIRST_PAGE = 503;
inline constexpr int32_t ID_PREV_FILE = 504;
inline constexpr int32_t ID_PREV_PAGE = 505;
inline constexpr int32_t ID_NEXT_PAGE = 506;
inline constexpr int32_t ID_NEXT_FILE = 507;
inline constexpr int32_t ID_LAST_PAGE = 508;

// What navigation needs of the open project.
class ProjectFiles {
  public:
    virtual ~ProjectFiles() = default;
    virtual int32_t FileCount() const = 0;
    virtual int32_t CurrentFileIndex() const = 0;
    // Opens file `index` as a text without full reset (prompts included) and shows its view 0.
    // False when the user cancelled or the file could not be read.
    virtual bool OpenFile(int32_t index) = 0;
};

// What navigation needs of the page view.
class ViewNavigator {
  public:
    virtual ~ViewNavigator() = default;
    virtual int32_t ViewCount() const = 0;
    virtual int32_t CurrentView() const = 0;
    // Shows `view`, clamped to the last view.
    virtual void GoToView(int32_t view) = 0;
};

// The facts the enabling rules read.
struct NavigationFacts {
    bool ready = false;    // typeset and not busy
    bool project = false;  // a project is open
    int32_t view = -1;
    int32_t viewCount = 0;
    int32_t file = 0;
    int32_t fileCount = 0;
};

NavigationFacts MakeNavigationFacts(const ProgramState& state, const ViewNavigator& views,
                                    const ProjectFiles* project);

// Whether command 503 … 508 is enabled; false for any other id.
bool IsNavigationEnabled(int32_t id, const NavigationFacts& facts);

// Runs command 503 … 508. `project` is null when no project is open; files are crossed only in
// folder mode. False when nothing moved (other id, nowhere to go, opening cancelled or
// failed).
bool Navigate(int32_t id, const ProgramState& state, ViewNavigator& views, ProjectFiles* project);

}  // namespace moshu
