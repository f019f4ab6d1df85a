#include "dialogs/text_box_dialog.h"

namespace moshu {

namespace {

constexpr BoundField kFields[] = {
    {TextBoxDialog::ID_BOX_WIDTH, u"頁內框寬", "BOX_WIDTH", FieldKind::Length, 0, kMaxShownLength},
    {TextBoxDialog::ID_BOX_HEIGHT, u"頁內框高", "BOX_HEIGHT", FieldKind::Length, 0,
     kMaxShownLength},
    {TextBoxDialog::ID_TOP_SPACE, u"頂部空白", "TOP_SPACE", FieldKind::Length, 0, kMaxShownLength},
    {TextBoxDialog::ID_BOTTOM_SPACE, u"底部空白", "BOTTOM_SPACE", FieldKind::Length, 0,
     kMaxShownLength},
    {TextBoxDialog::ID_LINES, u"每頁行數", "LINES", FieldKind::Count, 1, kMaxFieldCount},
    {TextBoxDialog::ID_TEXT_PER_LINE, u"每行大字", "TEXT_PER_LINE", FieldKind::Count, 1,
     kMaxFieldCount},
    {TextBoxDialog::ID_ZHU_PER_LINE, u"每行小字", "ZHU_PER_LINE", FieldKind::Count, 1,
     kMaxFieldCount},
    {TextBoxDialog::ID_COLUMN_WIDTH, u"行寬", "columnWidth", FieldKind::Shown},
    {TextBoxDialog::ID_CHAR_HEIGHT, u"大字間距", "charHeight", FieldKind::Shown},
    {TextBoxDialog::ID_ZHU_HEIGHT, u"小字間距", "zhuHeight", FieldKind::Shown},
    {TextBoxDialog::ID_SPLIT_LINE, u"分隔線粗", "SPLIT_LINE_WIDTH", FieldKind::Length, 0,
     kMaxShownLength},
};

// The fields whose change moves the columns; the others move the characters.
bool MovesColumns(int32_t id) {
    return id == TextBoxDialog::ID_BOX_WIDTH || id == TextBoxDialog::ID_SPLIT_LINE ||
           id == TextBoxDialog::ID_LINES;
}

}  // namespace

std::span<const BoundField> TextBoxDialog::Fields() {
    return kFields;
}

const BoundField* TextBoxDialog::Field(int32_t id) {
    for (const BoundField& field : kFields)
        if (field.id == id) return &field;
    return nullptr;
}

TextBoxDialog::TextBoxDialog(const TBoxPara& box, bool headBox, ParamDialogs& dialogs)
    : box_(box), headBox_(headBox), dialogs_(dialogs) {
    NormalizeBoxCharacters(box_);
    NormalizeBoxColumns(box_);
}

std::u16string TextBoxDialog::FieldText(int32_t id) const {
    const BoundField* field = Field(id);
    if (!field) return {};
    const int32_t* value = BoundMember(box_, field->member);
    return value ? ShowField(field->kind, *value) : std::u16string();
}

std::u16string TextBoxDialog::SetFieldText(int32_t id, std::u16string_view text) {
    const BoundField* field = Field(id);
    if (!field || field->kind == FieldKind::Shown || !Enabled(id)) return {};
    const FieldValue read = ReadField(*field, text);
    if (!read.value) return read.error;
    int32_t* value = BoundMember(box_, field->member);
    if (!value) return {};
    *value = *read.value;
    if (MovesColumns(id)) {
        ColumnsChanged();
    } else {
        CharactersChanged();
    }
    return {};
}

void TextBoxDialog::ColumnsChanged() {
    NormalizeBoxColumns(box_);
    box_.TEXT_FONT.WORD_WIDTH = box_.columnWidth;
    box_.ZHU_FONT.WORD_WIDTH = box_.columnWidth;
}

void TextBoxDialog::CharactersChanged() {
    NormalizeBoxCharacters(box_);
    box_.TEXT_FONT.WORD_HEIGHT = box_.charHeight;
    box_.ZHU_FONT.WORD_HEIGHT = box_.zhuHeight;
}

bool TextBoxDialog::Enabled(int32_t id) const {
    const BoundField* field = Field(id);
    if (field && field->kind == FieldKind::Shown) return false;
    // The head box takes the text box's width (the window copies it after this dialog), and
    // its split rule is not edited here.
    if (headBox_ && (id == ID_BOX_WIDTH || id == ID_SPLIT_LINE)) return false;
    return true;
}

bool TextBoxDialog::LabelShown(int32_t id) const {
    return !(headBox_ && id == ID_SPLIT_LINE);
}

void TextBoxDialog::SetDoubleLineZhu(bool on) {
    box_.DOUBLE_LINE_ZHU = on;
    box_.ZHU_FONT.DOUBLE_LINE = on;
}

bool TextBoxDialog::EditTextFont() {
    return dialogs_.EditLayoutFont(box_.TEXT_FONT, FontSwitches{});
}

bool TextBoxDialog::EditZhuFont() {
    return dialogs_.EditLayoutFont(box_.ZHU_FONT, FontSwitches{});
}

void TextBoxDialog::WriteBack(TBoxPara& target) const {
    CopyMembers(box_, target, kEditedMembers);
}

}  // namespace moshu
