// Number fields of the attached-entry dialogs bound to a record's members through the
// record's description: a field names its member, and its text is shown and taken as the
// dialogs take numbers (a length as v / 100, a count as a whole number).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "dialogs/dialog_numbers.h"
#include "params/record_descriptions.h"

namespace moshu {

struct NumberFieldInfo {
    int32_t id;  // the control's id
    std::u16string_view caption;
    std::string_view member;  // the member's name in the record's description
    double lo, hi;            // the limits of the shown value
    bool whole = false;       // a whole number shown as is (else a length: v / 100)
};

// The field with control `id`, or null.
inline const NumberFieldInfo* FindField(std::span<const NumberFieldInfo> fields, int32_t id) {
    for (const NumberFieldInfo& field : fields)
        if (field.id == id) return &field;
    return nullptr;
}

// The text a field shows for its member of `record`.
template <typename R>
std::u16string ShowField(const R& record, const NumberFieldInfo& field) {
    const MemberDescription<R>* member = FindMember<R>(field.member);
    const int32_t* value = member ? MemberValue<int32_t>(record, *member) : nullptr;
    if (!value) return {};
    return field.whole ? ShowWhole(*value) : ShowHundredths(*value);
}

// Stores the field's text into its member of `record`: the message that refuses the text,
// or empty when it was stored.
template <typename R>
std::u16string TakeField(R& record, const NumberFieldInfo& field, std::u16string_view text) {
    const MemberDescription<R>* member = FindMember<R>(field.member);
    int32_t* value = member ? MemberValue<int32_t>(record, *member) : nullptr;
    if (!value) return {};
    const FieldValue read = field.whole ? ReadWhole(text, static_cast<int64_t>(field.lo),
                                                    static_cast<int64_t>(field.hi))
                                        : ReadHundredths(text, field.lo, field.hi);
    if (!read.value) return read.error;
    *value = *read.value;
    return {};
}

// The same for the field with control `id` among `fields` (nothing for an unknown id).
template <typename R>
std::u16string ShowField(const R& record, std::span<const NumberFieldInfo> fields, int32_t id) {
    const NumberFieldInfo* field = FindField(fields, id);
    return field ? ShowField(record, *field) : std::u16string();
}
template <typename R>
std::u16string TakeField(R& record, std::span<const NumberFieldInfo> fields, int32_t id,
                         std::u16string_view text) {
    const NumberFieldInfo* field = FindField(fields, id);
    return field ? TakeField(record, *field, text) : std::u16string();
}

// True when `a` and `b` hold the same value in every member named in `names`.
template <typename R>
bool SameMembers(const R& a, const R& b, std::span<const std::string_view> names) {
    for (std::string_view name : names) {
        const MemberDescription<R>* member = FindMember<R>(name);
        if (!member) continue;
        const bool same =
            std::visit([&](auto pointer) { return a.*pointer == b.*pointer; }, member->member);
        if (!same) return false;
    }
    return true;
}

// True when `a` and `b` hold the same value in every described member.
template <typename R>
bool SameDescribedMembers(const R& a, const R& b) {
    for (const MemberDescription<R>& member : Members<R>()) {
        const bool same =
            std::visit([&](auto pointer) { return a.*pointer == b.*pointer; }, member.member);
        if (!same) return false;
    }
    return true;
}

}  // namespace moshu
