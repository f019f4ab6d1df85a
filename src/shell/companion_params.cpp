/*
 * Builds the paths of parameter files and loads the parameters stored beside a text. ParameterPath
 * chooses between the preset, the project folder and the text, in that order. LoadCompanionParams
 * first tries the text's ".pra" file. Failing that, it reads the legacy project file and copies
 * its parameters into a new ".pra", unless a ".pra" that would not read is already there.
 */
#include "shell/companion_params.h"

#include "files/data_folders.h"
#include "files/paths.h"
#include "params/pra_file.h"

namespace moshu {
namespace {

bool HasExtension(const std::u16string& name) {
    const size_t dot = name.rfind(u'.');
    // A dot at index 0 does not count, so a name such as ".x" still gets ".pra" appended.
    return dot != std::u16string::npos && dot > 0;
}

}  // namespace

std::u16string TextPraPath(const std::u16string& basePath) {
    return basePath + u".pra";
}

std::u16string FolderPraPath(const std::u16string& folderPath) {
    return JoinPath(folderPath, BaseNameOf(folderPath) + u".pra");
}

std::u16string PresetPraPath(const std::u16string& presetName) {
    std::u16string path = JoinPath(DataSubfolder(u"paras"), presetName);
    if (!HasExtension(presetName)) path += u".pra";
    return path;
}

std::u16string ParameterPath(const ParamPathState& state) {
    // The preset is used only when no parameters of the text's or folder's own were loaded; an
    // empty preset name falls through to the project or the text.
    if (!state.ownParamsLoaded && !state.presetName.empty()) return PresetPraPath(state.presetName);
    if (state.project) return FolderPraPath(state.project->path);
    if (state.basePath.empty()) return {};
    return TextPraPath(state.basePath);
}

CompanionLoad LoadCompanionParams(const std::u16string& basePath, LayoutParams& params,
                                  bool doublePage, const LegacyBodyDecoder& decoder) {
    CompanionLoad load;
    if (basePath.empty()) return load;
    load.praPath = TextPraPath(basePath);
    if (ReadPra(params, load.praPath, doublePage)) {
        load.source = ParamSource::Pra;
        return load;
    }
    // A file that exists but failed to read is recorded so the migration below leaves it
    // untouched.
    load.praUnreadable = FileExists(load.praPath);
    if (!ReadLegacyProjectFile(LegacyFileOf(basePath), params, decoder).ok()) return load;
    load.source = ParamSource::Legacy;
    if (load.praUnreadable) return load;
    load.praWritten = WritePra(params, load.praPath);
    load.praWriteFailed = !load.praWritten;
    return load;
}

bool LoadFolderParams(const std::u16string& folderPath, LayoutParams& params, bool doublePage) {
    return ReadPra(params, FolderPraPath(folderPath), doublePage);
}

}  // namespace moshu
