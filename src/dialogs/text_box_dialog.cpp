/*
 * Edits a copy of a text or head box. The field table binds each control to a box member and its
 * range, and typed text goes through TakeField. A stored value then runs either the column or the
 * character normalisation, after which both fonts' cells are reset from the derived columnWidth,
 * charHeight or zhuHeight. Enabled decides which fields accept text, and WriteBack copies back
 * only kEditedMembers, found by their json names.
 */
#include "dialogs/text_box_dialog.h"

#include <algorithm>
#include <variant>

namespace moshu {

namespace {

constexpr double kMaxLength = kMaxShownLength;
constexpr double kMaxCount = TextBoxDialog::kMaxCount;

// The three derived sizes have the range 0 … 0. They are only shown, and SetFieldText turns them
// away through Enabled before any range check.
constexpr NumberFieldInfo kFields[] = {
    {TextBoxDialog::ID_BOX_WIDTH, u"頁內框寬", "BOX_WIDTH", 0, kMaxLength},
    {TextBoxDialog::ID_BOX_HEIGHT, u"頁內框高", "BOX_HEIGHT", 0, kMaxLength},
    {TextBoxDialog::ID_TOP_SPACE, u"頂部空白", "TOP_SPACE", 0, kMaxLength},
    {TextBoxDialog::ID_BOTTOM_SPACE, u"底部空白", "BOTTOM_SPACE", 0, kMaxLength},
    {TextBoxDialog::ID_LINES, u"每頁行數", "LINES", 1, kMaxCount, true},
    {TextBoxDialog::ID_TEXT_PER_LINE, u"每行大字", "TEXT_PER_LINE", 1, kMaxCount, true},
    {TextBoxDialog::ID_ZHU_PER_LINE, u"每行小字", "ZHU_PER_LINE", 1, kMaxCount, true},
    {TextBoxDialog::ID_COLUMN_WIDTH, u"行寬", "columnWidth", 0, 0},
    {TextBoxDialog::ID_CHAR_HEIGHT, u"大字間距", "charHeight", 0, 0},
    {TextBoxDialog::ID_ZHU_HEIGHT, u"小字間距", "zhuHeight", 0, 0},
    {TextBoxDialog::ID_SPLIT_LINE, u"分隔線粗", "SPLIT_LINE_WIDTH", 0, kMaxLength},
};

// The fields whose change moves the columns; the others move the characters.
bool MovesColumns(int32_t id) {
    return id == TextBoxDialog::ID_BOX_WIDTH || id == TextBoxDialog::ID_SPLIT_LINE ||
           id == TextBoxDialog::ID_LINES;
}

// Copies the members named in `members` from one box to another, and nothing else.
void CopyMembers(const TBoxPara& from, TBoxPara& to, std::span<const std::string_view> members) {
    // Walks every described member and skips those whose json name is not listed, so a listed name
    // with no described member copies nothing.
    for (const MemberDescription<TBoxPara>& description : Members<TBoxPara>()) {
        if (std::find(members.begin(), members.end(), description.json) == members.end()) {
            continue;
        }
        // Each member pointer has its own type, so std::visit assigns through whichever
        // alternative the description holds.
        std::visit([&](auto pointer) { to.*pointer = from.*pointer; }, description.member);
    }
}

}  // namespace

std::span<const NumberFieldInfo> TextBoxDialog::Fields() {
    return kFields;
}

const NumberFieldInfo* TextBoxDialog::Field(int32_t id) {
    return FindField(kFields, id);
}

bool TextBoxDialog::ShownOnly(int32_t id) {
    return id == ID_COLUMN_WIDTH || id == ID_CHAR_HEIGHT || id == ID_ZHU_HEIGHT;
}

TextBoxDialog::TextBoxDialog(const TBoxPara& box, bool headBox, ParamDialogs& dialogs)
    : box_(box), headBox_(headBox), dialogs_(dialogs) {
    // Normalising both at once makes the derived sizes the fields show agree with the box before
    // any edit.
    NormalizeBoxCharacters(box_);
    NormalizeBoxColumns(box_);
}

std::u16string TextBoxDialog::FieldText(int32_t id) const {
    const NumberFieldInfo* field = Field(id);
    return field ? ShowField(box_, *field) : std::u16string();
}

std::u16string TextBoxDialog::SetFieldText(int32_t id, std::u16string_view text) {
    const NumberFieldInfo* field = Field(id);
    // An unknown or disabled id changes nothing and returns empty.
    if (!field || !Enabled(id)) return {};
    // Normalisation runs only after a value is stored; a refused text returns its message before
    // any rule runs.
    std::u16string error = TakeField(box_, *field, text);
    if (!error.empty()) return error;
    if (MovesColumns(id)) {
        ColumnsChanged();
    } else {
        CharactersChanged();
    }
    return {};
}

void TextBoxDialog::ColumnsChanged() {
    NormalizeBoxColumns(box_);
    // Both fonts' cell width follows the column width that normalisation just recomputed, so
    // editing a font's width directly is overwritten by the next column change.
    box_.TEXT_FONT.WORD_WIDTH = box_.columnWidth;
    box_.ZHU_FONT.WORD_WIDTH = box_.columnWidth;
}

void TextBoxDialog::CharactersChanged() {
    NormalizeBoxCharacters(box_);
    box_.TEXT_FONT.WORD_HEIGHT = box_.charHeight;
    box_.ZHU_FONT.WORD_HEIGHT = box_.zhuHeight;
}

bool TextBoxDialog::Enabled(int32_t id) const {
    if (ShownOnly(id)) return false;
    // The head box takes the text box's width (the window copies it after this dialog), and
    // its split rule is not edited here.
    if (headBox_ && (id == ID_BOX_WIDTH || id == ID_SPLIT_LINE)) return false;
    return true;
}

bool TextBoxDialog::LabelShown(int32_t id) const {
    // Only the head box hides a label, and only the split rule's.
    return !(headBox_ && id == ID_SPLIT_LINE);
}

void TextBoxDialog::SetDoubleLineZhu(bool on) {
    box_.DOUBLE_LINE_ZHU = on;
    // Set together so that the note font draws double lines exactly when the box asks for them.
    box_.ZHU_FONT.DOUBLE_LINE = on;
}

bool TextBoxDialog::EditTextFont() {
    // The font dialog edits the copy's font in place; its cell sizes may be replaced again by a
    // later field change.
    return dialogs_.EditLayoutFont(box_.TEXT_FONT, FontSwitches{});
}

bool TextBoxDialog::EditZhuFont() {
    return dialogs_.EditLayoutFont(box_.ZHU_FONT, FontSwitches{});
}

void TextBoxDialog::WriteBack(TBoxPara& target) const {
    CopyMembers(box_, target, kEditedMembers);
}

}  // namespace moshu
