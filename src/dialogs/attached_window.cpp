/*
 * Keeps working copies of the six attached lists of the layout set, compares them with the set and
 * writes them back when they differ. Bind takes the copies and selects each list's first entry.
 * Follow takes them again when the set changed under the window, and pulls selections back into
 * range. Set runs the editing dialog on a copy of the selected entry and then calls Apply, which
 * compares each list by its own rule, copies all six into the set and tells the host. The set's
 * attached record is looked up on every use rather than held.
 */
#include "dialogs/attached_window.h"

#include <algorithm>

#include "dialogs/member_fields.h"

namespace moshu {

namespace {

// Lists of different lengths are never the same, because the four-iterator std::equal compares the
// lengths as well as the elements.
template <typename E, typename Same>
bool SameList(const std::vector<E>& a, const std::vector<E>& b, Same same) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

template <typename E>
bool SameEveryMember(const E& a, const E& b) {
    return SameDescribedMembers(a, b);
}

// Only the listed members are compared; any other member of a circle set does not make two sets
// differ.
bool SameCircle(const TCirclePara& a, const TCirclePara& b) {
    static constexpr std::string_view kCompared[] = {"TYPE", "LINE_WIDTH", "COLOR",
                                                     "USE_TEXT_FONT"};
    static constexpr std::string_view kFont[] = {"CIRCLE_FONT"};
    // A mismatch on type, line width, colour or the font switch decides the result; only after
    // those match does the font matter.
    if (!SameMembers(a, b, std::span(kCompared))) return false;
    // The font of a set that keeps the text's font is not drawn.
    return a.USE_TEXT_FONT || SameMembers(a, b, std::span(kFont));
}

// Collects one string member of each entry through a member pointer, so one template serves the
// marks of every list kind.
template <typename E>
std::vector<std::u16string> MarksOf(const std::vector<E>& list, std::u16string E::*mark) {
    std::vector<std::u16string> marks;
    marks.reserve(list.size());
    for (const E& entry : list)
        marks.push_back(entry.*mark);
    return marks;
}

}  // namespace

bool SameFontList(const std::vector<TFontPara>& a, const std::vector<TFontPara>& b) {
    return SameList(a, b, SameEveryMember<TFontPara>);
}

bool SameTechList(const std::vector<TTechPara>& a, const std::vector<TTechPara>& b) {
    return SameList(a, b, SameEveryMember<TTechPara>);
}

bool SameCircleList(const std::vector<TCirclePara>& a, const std::vector<TCirclePara>& b) {
    return SameList(a, b, SameCircle);
}

bool SameQuanDianList(const std::vector<TQuanDianPara>& a, const std::vector<TQuanDianPara>& b) {
    return SameList(a, b, SameEveryMember<TQuanDianPara>);
}

AttachedWindowModel::AttachedWindowModel(ParamsHost& host, ParamDialogs& dialogs)
    : host_(host), dialogs_(dialogs) {}

TAttachedPara& AttachedWindowModel::BookLists() const {
    // Looked up each time: loading or typesetting replaces the set's attached lists.
    LayoutParams& params = host_.EditableParams();
    if (!params.attached) params.RelinkAttached();
    return *params.attached;
}

// Copies only the six lists, one member at a time; the rest of the attached record is not copied.
void AttachedWindowModel::TakeCopies() {
    const TAttachedPara& set = BookLists();
    copies_.ATTATCH_TEXT_FONT_ARRAY = set.ATTATCH_TEXT_FONT_ARRAY;
    copies_.ATTATCH_ZHU_FONT_ARRAY = set.ATTATCH_ZHU_FONT_ARRAY;
    copies_.TECH_ARRAY = set.TECH_ARRAY;
    copies_.CIRCLE_ARRAY = set.CIRCLE_ARRAY;
    copies_.QUAN_DIAN_ARRAY = set.QUAN_DIAN_ARRAY;
    copies_.CE_PI_ARRAY = set.CE_PI_ARRAY;
}

void AttachedWindowModel::Bind() {
    TakeCopies();
    // Each list starts on its first entry, or on -1 when it is empty; an empty tech list, for
    // example, gets -1, which Set treats as no selection.
    for (const AttachedListControls& c : kLists)
        selected_[Slot(c.list)] = Count(c.list) > 0 ? 0 : -1;
}

bool AttachedWindowModel::Follow() {
    const TAttachedPara& set = BookLists();
    // This uses the element types' own ==, not the per-list rules that Differs applies.
    const bool same =
        copies_.ATTATCH_TEXT_FONT_ARRAY == set.ATTATCH_TEXT_FONT_ARRAY &&
        copies_.ATTATCH_ZHU_FONT_ARRAY == set.ATTATCH_ZHU_FONT_ARRAY &&
        copies_.TECH_ARRAY == set.TECH_ARRAY && copies_.CIRCLE_ARRAY == set.CIRCLE_ARRAY &&
        copies_.QUAN_DIAN_ARRAY == set.QUAN_DIAN_ARRAY && copies_.CE_PI_ARRAY == set.CE_PI_ARRAY;
    if (same) return false;
    TakeCopies();
    // A selection survives only while it is still inside its list. For example, selection 4 in a
    // list that now has 3 entries falls back to 0, and a list that is now empty gets -1.
    for (const AttachedListControls& c : kLists) {
        int32_t& selection = selected_[Slot(c.list)];
        const auto count = static_cast<int32_t>(Count(c.list));
        if (count == 0) {
            selection = -1;
        } else if (selection < 0 || selection >= count) {
            selection = 0;
        }
    }
    return true;
}

size_t AttachedWindowModel::Count(AttachedList list) const {
    switch (list) {
        case AttachedList::TextFont:
            return copies_.ATTATCH_TEXT_FONT_ARRAY.size();
        case AttachedList::ZhuFont:
            return copies_.ATTATCH_ZHU_FONT_ARRAY.size();
        case AttachedList::Tech:
            return copies_.TECH_ARRAY.size();
        case AttachedList::Circle:
            return copies_.CIRCLE_ARRAY.size();
        case AttachedList::QuanDian:
            return copies_.QUAN_DIAN_ARRAY.size();
        case AttachedList::CePi:
            return copies_.CE_PI_ARRAY.size();
    }
    // Reached only for a value outside the enumerators, since each case returns.
    return 0;
}

std::vector<std::u16string> AttachedWindowModel::Marks(AttachedList list) const {
    switch (list) {
        case AttachedList::TextFont:
            return MarksOf(copies_.ATTATCH_TEXT_FONT_ARRAY, &TFontPara::MARK_STRING);
        case AttachedList::ZhuFont:
            return MarksOf(copies_.ATTATCH_ZHU_FONT_ARRAY, &TFontPara::MARK_STRING);
        case AttachedList::Tech:
            return MarksOf(copies_.TECH_ARRAY, &TTechPara::MARK);
        case AttachedList::Circle:
            return MarksOf(copies_.CIRCLE_ARRAY, &TCirclePara::MARK);
        case AttachedList::QuanDian:
            return MarksOf(copies_.QUAN_DIAN_ARRAY, &TQuanDianPara::QD_MARK);
        case AttachedList::CePi:
            return MarksOf(copies_.CE_PI_ARRAY, &TFontPara::MARK_STRING);
    }
    return {};
}

// An index out of range is ignored and leaves the old selection in place.
void AttachedWindowModel::Select(AttachedList list, int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < Count(list)) selected_[Slot(list)] = index;
}

bool AttachedWindowModel::Set(AttachedList list) {
    // A selection of -1, or one past the list's end, means no dialog and no apply step.
    const int32_t at = selected(list);
    if (at < 0 || static_cast<size_t>(at) >= Count(list)) return false;
    // The dialog edits its own copy of the entry, written back on OK: the working lists may
    // be taken again while a dialog is open (another set loaded), and no reference into them
    // may outlive that.
    auto edit = [at](auto& entries, auto&& run) {
        auto entry = entries[at];
        // The write-back is guarded by the size, because the list may be shorter when the dialog
        // returns.
        if (run(entry) && static_cast<size_t>(at) < entries.size()) entries[at] = entry;
    };
    // Builds the editor for one font list with that list's switches. The side-note list switches
    // on one more option than the two attached font lists.
    auto font = [this](FontSwitches switches) {
        return [this, switches](TFontPara& f) { return dialogs_.EditLayoutFont(f, switches); };
    };
    switch (list) {
        case AttachedList::TextFont:
            edit(copies_.ATTATCH_TEXT_FONT_ARRAY, font(kAttachedFontSwitches));
            break;
        case AttachedList::ZhuFont:
            edit(copies_.ATTATCH_ZHU_FONT_ARRAY, font(kAttachedFontSwitches));
            break;
        case AttachedList::Tech:
            edit(copies_.TECH_ARRAY, [this](TTechPara& t) { return dialogs_.EditTech(t); });
            break;
        case AttachedList::Circle:
            edit(copies_.CIRCLE_ARRAY, [this](TCirclePara& c) { return dialogs_.EditCircle(c); });
            break;
        case AttachedList::QuanDian:
            edit(copies_.QUAN_DIAN_ARRAY,
                 [this](TQuanDianPara& q) { return dialogs_.EditQuanDian(q); });
            break;
        case AttachedList::CePi:
            edit(copies_.CE_PI_ARRAY, font(kCePiFontSwitches));
            break;
    }
    // Whatever the dialog's result: a dialog closed with Cancel leaves its entry as it was.
    return Apply();
}

// True as soon as any one list fails its comparison.
bool AttachedWindowModel::Differs() const {
    const TAttachedPara& set = BookLists();
    return !SameFontList(copies_.ATTATCH_TEXT_FONT_ARRAY, set.ATTATCH_TEXT_FONT_ARRAY) ||
           !SameFontList(copies_.ATTATCH_ZHU_FONT_ARRAY, set.ATTATCH_ZHU_FONT_ARRAY) ||
           !SameTechList(copies_.TECH_ARRAY, set.TECH_ARRAY) ||
           !SameCircleList(copies_.CIRCLE_ARRAY, set.CIRCLE_ARRAY) ||
           !SameQuanDianList(copies_.QUAN_DIAN_ARRAY, set.QUAN_DIAN_ARRAY) ||
           !SameFontList(copies_.CE_PI_ARRAY, set.CE_PI_ARRAY);
}

// When any list differs, all six go back into the set and then the host is told. With no
// difference nothing is written and the host is not called.
bool AttachedWindowModel::Apply() {
    if (!Differs()) return false;
    TAttachedPara& set = BookLists();
    set.ATTATCH_TEXT_FONT_ARRAY = copies_.ATTATCH_TEXT_FONT_ARRAY;
    set.ATTATCH_ZHU_FONT_ARRAY = copies_.ATTATCH_ZHU_FONT_ARRAY;
    set.TECH_ARRAY = copies_.TECH_ARRAY;
    set.CIRCLE_ARRAY = copies_.CIRCLE_ARRAY;
    set.QUAN_DIAN_ARRAY = copies_.QUAN_DIAN_ARRAY;
    set.CE_PI_ARRAY = copies_.CE_PI_ARRAY;
    host_.ParamsApplied();
    return true;
}

}  // namespace moshu
