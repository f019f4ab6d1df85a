// Seals stamped on a page (【YZ name-x-y-w-h[-unit]】): a picture drawn over the text box in
// the rectangle whose left, top, right and bottom edges the command gives, measured from the
// text box's left and top edges.
#include <algorithm>
#include <vector>

#include "markup/tags.h"
#include "params/length_math.h"
#include "typeset/text_proc.h"

namespace moshu {

bool TTextProc::SealCommand(std::u16string_view name) {
    RunState& run = *run_;
    std::vector<std::u16string_view> fields;
    std::u16string_view rest = name.substr(2);
    while (true) {
        const std::size_t dash = rest.find(u'-');
        fields.push_back(rest.substr(0, dash));
        if (dash == std::u16string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    if (fields.size() < 5 || !run.HasPage()) return false;

    // Edges in whole pixels, or with unit 1 in per-mille of the box width.
    const TBoxPara& textBox = run.Style().textBox;
    const int64_t boxWidth = textBox.BOX_WIDTH;
    const bool perMille = fields.size() > 5 && ReadLeadingInt(fields[5]) == 1;
    const auto length = [&](std::u16string_view field) -> int64_t {
        const double v = static_cast<double>(ReadLeadingInt(field)) * 100.0;
        return detail::TruncToInt32(perMille ? v * static_cast<double>(boxWidth) / 100000.0 : v);
    };
    const int64_t limit = perMille ? boxWidth : textBox.BOX_HEIGHT;
    const int64_t left = std::min(length(fields[1]), boxWidth - 100);
    const int64_t top = std::min(length(fields[2]), limit - 100);
    const int64_t right = std::min(length(fields[3]), boxWidth - 100);
    const int64_t bottom = std::min(length(fields[4]), limit - 100);

    Seal seal;
    seal.kind = 1;
    seal.flags = run.pictures.defaultFlags[1] | PICTURE_FLAG_1;
    seal.name = std::u16string(fields[0]);
    seal.left = detail::ClampToInt32(left);
    seal.right = detail::ClampToInt32(right);
    seal.top = detail::ClampToInt32(top);
    seal.bottom = detail::ClampToInt32(bottom);
    run.Page().textBox.seals.push_back(std::move(seal));
    return true;
}

}  // namespace moshu
