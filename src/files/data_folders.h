// The shipped data folder (presets, covers, grounds, fish tails, borders, pictures, fonts).
#pragma once

#include <string>

namespace moshu {

// $MOSHU_DATA_DIR, else <exe>/../share/moshu/data, else the source tree's data folder.
std::u16string DataFolder();
// A subfolder of the data folder, e.g. DataSubfolder(u"paras").
std::u16string DataSubfolder(const std::u16string& name);

}  // namespace moshu
