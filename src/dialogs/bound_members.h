// How a dialog model binds its number fields to the members of a parameter record: by the
// member's name in the record's description, so that no model keeps a list of members of its
// own. A field shows its member as the dialogs show numbers (dialog_numbers.h) and refuses, with
// a message, text that is no number or a number outside the field's limits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "dialogs/dialog_numbers.h"
#include "params/record_descriptions.h"

namespace moshu {

enum class FieldKind {
    Length,  // hundredths, shown as v / 100
    Count,   // a whole number
    Shown,   // a derived length, shown and never typed
};

struct BoundField {
    int32_t id;                   // the control's id
    std::u16string_view caption;  // its label
    std::string_view member;      // the member's JSON name in the record's description
    FieldKind kind;
    double lo = 0;  // limits of the shown value (lengths in layout pixels, counts as they are)
    double hi = 0;
};

// The largest count a box field takes: more columns or characters than this are no book.
inline constexpr int64_t kMaxFieldCount = 1000;

// The int32 member a field is bound to, or null when the description has none by that name.
template <typename R>
int32_t* BoundMember(R& record, std::string_view member) {
    const MemberDescription<R>* description = FindMember<R>(member);
    return description ? MemberValue<int32_t>(record, *description) : nullptr;
}
template <typename R>
const int32_t* BoundMember(const R& record, std::string_view member) {
    const MemberDescription<R>* description = FindMember<R>(member);
    return description ? MemberValue<int32_t>(record, *description) : nullptr;
}

// The text a field shows for a value.
inline std::u16string ShowField(FieldKind kind, int32_t value) {
    return kind == FieldKind::Count ? ShowWhole(value) : ShowHundredths(value);
}

// What a field makes of typed text.
inline FieldValue ReadField(const BoundField& field, std::u16string_view text) {
    if (field.kind == FieldKind::Count) {
        return ReadWhole(text, static_cast<int64_t>(field.lo), static_cast<int64_t>(field.hi));
    }
    return ReadHundredths(text, field.lo, field.hi);
}

// Copies the members named in `members` from one record to another, and nothing else.
template <typename R>
void CopyMembers(const R& from, R& to, std::span<const std::string_view> members) {
    for (const MemberDescription<R>& description : Members<R>()) {
        if (std::find(members.begin(), members.end(), description.json) == members.end()) {
            continue;
        }
        std::visit([&](auto pointer) { to.*pointer = from.*pointer; }, description.member);
    }
}

}  // namespace moshu
