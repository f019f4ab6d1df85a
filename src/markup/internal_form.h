// Conversion of a token from the display form the author writes ("【ZW】", "【TS2】", …)
// to the internal form the processors read ("<E>", "<TS2>", …), and the taking out of
// side notes and head notes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moshu {

// Converts, in this order: the fixed tags 【ZW】 【-ZW】 【|】 【-TS】 【+TS】 【-YQ】 【-QD】
// 【-ZT】 【-ZJ】 【-HZ】; 【TS…】 (empty argument "0", "+" alone "+0"); 【YQ…】 (empty "0");
// removes 【XM…】 and 【EZ…】 with their content; 【BT level-title】 becomes
// "<BT" level "-" title ">" (its content ends at the first 】, 【 or "<"; an empty title
// drops the tag); 【HZ…】 【ZT…】 【TZ…】 【ZJ…】 【QD…】 keep their argument. A tag without
// its closing bracket, and every other 【…】 (the commands), stays as it is.
std::u16string ToInternalForm(std::u16string_view token);

// The two kinds of notes that leave the flow of the text.
enum class NoteTag {
    kSideNote,  // "【CP" n "】" text "【-CP】" → "<CP" i ">"
    kHeadNote,  // "【MP" n "】" text "【-MP】" → "<MP" i ">"
};

struct TakenNote {
    std::u16string text;
    std::u16string mark;  // n of the opening tag; an empty n is "0"
    bool operator==(const TakenNote&) const = default;
};

// Takes every complete note of the kind out of `token`, left to right, appends it to
// `notes` and puts the marker "<CP" i ">" (or "<MP" i ">") in its place, where
// i = firstIndex + the number of notes this call appended before it (pass the size of the
// processor's own list). An opening tag without its "】" or without a later closing tag
// stays unchanged. Returns the new token.
std::u16string ExtractNotes(std::u16string_view token, NoteTag tag, int64_t firstIndex,
                            std::vector<TakenNote>& notes);

}  // namespace moshu
