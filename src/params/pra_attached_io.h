// Internal to the parameter-file reader and writer: the attached block (ATTATCH_PARA) and
// the attached lists that old files keep in every style.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "params/attached_para.h"
#include "params/pra_read_context.h"

namespace moshu {

// The lines between <ATTATCH_PARA> and </ATTATCH_PARA>.
void AppendAttachedBlockLines(const TAttachedPara& attached, std::vector<std::u16string>& lines);
// Reads the content of ATTATCH_PARA (files of version 37 and later).
void ReadAttachedBlock(TAttachedPara& attached, std::u16string_view content,
                       PraReadContext& context);
// Files before version 37 keep attached lists in every style: they are read from the style's
// content and merged into the shared lists.
void MergeOldStyleLists(TAttachedPara& shared, std::u16string_view styleContent,
                        PraReadContext& context);

}  // namespace moshu
