// Internal to the parameter-file reader: the content of one STYLE element.
#pragma once

#include <string_view>

#include "params/layout_params.h"
#include "params/pra_read_context.h"

namespace moshu {

// Reads a style block into `style`, which starts from the defaults of a fresh style; the
// lists that files before version 37 keep in every style are merged into `shared`. Ends with
// the rich-edit fonts synchronised, both boxes normalised and the page size computed.
void ReadStyleBlock(TStyle& style, std::u16string_view content, TAttachedPara& shared,
                    PraReadContext& context);

}  // namespace moshu
