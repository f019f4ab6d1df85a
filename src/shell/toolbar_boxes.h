// The entries of the page box and the rules of the book type box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/composition.h"
#include "params/layout_params.h"
#include "shell/program_state.h"

namespace moshu {

// Rebuilt after each composition: "封面頁" when there is a cover, then the text pages ("%d" in
// single display, "%d-%d" pairs for every odd left number below the text page count in
// double display), "封底頁" when there is a back cover. Entry n stands for view n.
std::vector<std::u16string> PageBoxEntries(const PageComposition& composition);

// The index of the book type box for a parameter set: the first style's book type (0 when
// there is no style or the value is out of range).
int32_t BookTypeBoxIndex(const LayoutParams& params);

// Selecting book type `index` (0 … 2) in the box: a scroll leaves double-page display first,
// then the set and every style take the new type and the sizes are recomputed. The caller
// typesets again. False (nothing changes) for an index outside 0 … 2.
bool SelectBookType(int32_t index, ProgramState& state, PageComposition& composition,
                    LayoutParams& params);

}  // namespace moshu
