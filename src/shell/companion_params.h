// Where the parameters of the current work live, and loading the parameter file that sits
// beside a text.
//
// A text's companions share its base path (the path without extension): base + ".pra" is
// its parameter file, base + ".xmk" its legacy project file. A folder opened as a project
// has one parameter file for all its texts: folder/<folder name>.pra.
#pragma once

#include <string>

#include "params/layout_params.h"
#include "shell/legacy_project_file.h"
#include "shell/text_project.h"

namespace moshu {

// base + ".pra"
std::u16string TextPraPath(const std::u16string& basePath);
// folder + "/" + BaseNameOf(folder) + ".pra"
std::u16string FolderPraPath(const std::u16string& folderPath);
// The preset file of a name a text gives: <data>/paras/<name>, with ".pra" added to a name
// without an extension, as the typesetting run loads it.
std::u16string PresetPraPath(const std::u16string& presetName);

struct ParamPathState {
    // A per-folder or per-text parameter file was loaded.
    bool ownParamsLoaded = false;
    // The preset the text named (empty if none).
    std::u16string presetName;
    const TextProject* project = nullptr;
    std::u16string basePath;
};

// The parameter file of the current work, for loading and for saving: the preset's file when
// no parameter file of its own was loaded and the text named a preset; else, with a project
// open, the folder's parameter file; else the text's. Empty when there is neither a project
// nor a text.
std::u16string ParameterPath(const ParamPathState& state);

enum class ParamSource { Defaults, Pra, Legacy };

struct CompanionLoad {
    ParamSource source = ParamSource::Defaults;
    // After a legacy file loaded: whether its parameters went to the ".pra" file, and why not.
    bool praWritten = false;
    bool praWriteFailed = false;
    // Set when a ".pra" file was there but could not be read: it is then left as it is.
    bool praUnreadable = false;
    std::u16string praPath;
};

// The parameters of a text opened without a project: from base + ".pra"; else from base +
// ".xmk", whose parameters are then written to base + ".pra" at once, so that the text format
// replaces the legacy one. An unreadable ".pra" is never overwritten: the legacy parameters
// are used without being written. When neither loads, `params` stays as it was (the
// defaults).
CompanionLoad LoadCompanionParams(const std::u16string& basePath, LayoutParams& params,
                                  bool doublePage = false,
                                  const LegacyBodyDecoder& decoder = DecodeLegacyBody);

// The folder's parameter file into `params`; false (params unchanged) when it does not load.
bool LoadFolderParams(const std::u16string& folderPath, LayoutParams& params,
                      bool doublePage = false);

}  // namespace moshu
