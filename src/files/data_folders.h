// The shipped data folder (presets, covers, grounds, fish tails, borders, pictures, fonts)
// and the user's configuration and state folders.
#pragma once

#include <string>

namespace moshu {

// $MOSHU_DATA_DIR, else <exe>/../share/moshu/data, else the source tree's data folder.
std::u16string DataFolder();
// A subfolder of the data folder, e.g. DataSubfolder(u"paras").
std::u16string DataSubfolder(const std::u16string& name);

// The folder of the user's settings: $XDG_CONFIG_HOME/moshu when that variable holds an
// absolute path, else ~/.config/moshu (the home folder from $HOME, else the user database);
// empty when no home folder can be found. The folder is not created here.
std::u16string ConfigFolder();

// The folder of what the program keeps between runs that is neither settings nor the user's
// files (the recovery files of unsaved texts): $XDG_STATE_HOME/moshu when that variable holds
// an absolute path, else ~/.local/state/moshu; empty when no home folder can be found. The
// folder is not created here.
std::u16string StateFolder();

}  // namespace moshu
