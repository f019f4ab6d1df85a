// Circle-dot runs (圈點) in column text: each character of a "<QD" a ">" … "<-QD>" run is
// wrapped by itself before layout, so that a run can break anywhere; a committed column joins
// the neighbouring pieces of one mark again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moshu {

// Wraps every character of every complete "<QD" a ">" text "<-QD>" run of `text` as
// "<QD" a ">" character "<-QD>" (an empty a becomes "0"; a "<TZ…>" picture character counts
// as one character; other tags inside the run stay outside the wrappers). The mark of each
// run is added to `marks`. A "<QD" without a later "<-QD>" stays as it is.
std::u16string WrapCircleDotRuns(std::u16string_view text, std::vector<std::u16string>& marks);

// Joins "<QD" a ">" x "<-QD><QD" a ">" y "<-QD>" into "<QD" a ">" x y "<-QD>" throughout.
void JoinCircleDotRuns(std::u16string& text);

}  // namespace moshu
