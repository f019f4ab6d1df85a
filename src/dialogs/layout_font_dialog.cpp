#include "dialogs/layout_font_dialog.h"

#include <algorithm>
#include <array>

#include "dialogs/dialog_numbers.h"
#include "params/record_descriptions.h"

namespace moshu {

namespace {

// The six number fields of each panel, bound to their members through the font's
// description. Heights and widths of a glyph stay within 0 … 1000 pixels; pitches and
// column widths are no negative either, and ten times the largest glyph is room enough;
// the shifts go both ways.
struct NumberBinding {
    int32_t left;
    int32_t right;
    std::string_view member;
    double lo;
    double hi;
};

constexpr std::array<NumberBinding, 6> kNumbers{{
    {MDlgFont::kLeft.size, MDlgFont::kRight.size, "SIZE", 0, 1000},
    {MDlgFont::kLeft.width, MDlgFont::kRight.width, "WIDTH", 0, 1000},
    {MDlgFont::kLeft.pitch, MDlgFont::kRight.pitch, "WORD_HEIGHT", 0, 10000},
    {MDlgFont::kLeft.columnWidth, MDlgFont::kRight.columnWidth, "WORD_WIDTH", 0, 10000},
    {MDlgFont::kLeft.move, MDlgFont::kRight.move, "MOVE", -10000, 10000},
    {MDlgFont::kLeft.down, MDlgFont::kRight.down, "DOWN", -10000, 10000},
}};

const NumberBinding* FindNumber(int32_t id, FontPanel& panel) {
    for (const auto& binding : kNumbers) {
        if (binding.left == id || binding.right == id) {
            panel = binding.left == id ? FontPanel::Left : FontPanel::Right;
            return &binding;
        }
    }
    return nullptr;
}

int32_t& NumberMember(TFontPara& font, const NumberBinding& binding) {
    return *MemberValue<int32_t>(font, *FindMember<TFontPara>(binding.member));
}

// Every control of the right panel: outside the dialog while the panel is hidden.
bool InRightPanel(int32_t id) {
    const auto& r = MDlgFont::kRight;
    if (id == MDlgFont::kUseMainFont || id == MDlgFont::kAdd || id == MDlgFont::kPanelGroup)
        return true;
    if (std::find(std::begin(r.align), std::end(r.align), id) != std::end(r.align)) return true;
    for (int32_t own : {r.face, r.style, r.size, r.width, r.pitch, r.columnWidth, r.swatch,
                        r.choose, r.doubleLine, r.move, r.down})
        if (own == id) return true;
    return false;
}

// The panel fields that picture mode locks while the picture characters use the main font.
std::vector<int32_t> PlacementFields(const MDlgFont::PanelIds& ids) {
    std::vector<int32_t> fields{ids.size,        ids.width, ids.pitch,
                                ids.columnWidth, ids.move,  ids.down};
    fields.insert(fields.end(), std::begin(ids.align), std::end(ids.align));
    return fields;
}

TFontPara PlainValues(const TFontPara& font) {
    TFontPara plain;
    plain.index = font.index;
    CopyPlainFontValues(font, plain);
    return plain;
}

}  // namespace

void CopyPlainFontValues(const TFontPara& from, TFontPara& to) {
    to.NAME = from.NAME;
    to.COLOR = from.COLOR;
    to.SIZE = from.SIZE;
    to.WIDTH = from.WIDTH;
    to.WORD_HEIGHT = from.WORD_HEIGHT;
    to.WORD_WIDTH = from.WORD_WIDTH;
    to.TYPE = from.TYPE;
    to.ALIGN = from.ALIGN;
    to.DOUBLE_LINE = from.DOUBLE_LINE;
    to.MOVE = from.MOVE;
    to.DOWN = from.DOWN;
    to.placement = from.placement;
}

MDlgFont::MDlgFont(const TFontPara& font, FontSwitches switches, ParamDialogs& dialogs)
    : dialogs_(dialogs), switches_(switches), main_(font) {
    if (main_.fallbackFonts.empty()) {
        current_ = -1;
        LoadPanel(NewFallbackCopy());
    } else {
        current_ = 0;
        RebuildList();
    }
    Fit();
}

bool MDlgFont::Enabled(int32_t id) const {
    if (InRightPanel(id) && !panelShown_) return false;
    const auto it = enabled_.find(id);
    return it == enabled_.end() || it->second;
}

bool MDlgFont::Visible(int32_t id) const {
    if (InRightPanel(id) && !panelShown_) return false;
    const auto it = visible_.find(id);
    return it == visible_.end() || it->second;
}

bool MDlgFont::IsNumberField(int32_t id) {
    FontPanel panel;
    return FindNumber(id, panel) != nullptr;
}

std::u16string MDlgFont::FieldText(int32_t id) const {
    FontPanel panel;
    const NumberBinding* binding = FindNumber(id, panel);
    if (!binding) return {};
    const int32_t* value =
        MemberValue<int32_t>(PanelFont(panel), *FindMember<TFontPara>(binding->member));
    return ShowHundredths(*value);
}

std::u16string MDlgFont::SetField(int32_t id, std::u16string_view text) {
    FontPanel panel;
    const NumberBinding* binding = FindNumber(id, panel);
    if (!binding || !Enabled(id)) return {};
    const FieldValue read = ReadHundredths(text, binding->lo, binding->hi);
    if (!read.value) return read.error;
    NumberMember(Edited(panel), *binding) = *read.value;
    return {};
}

void MDlgFont::SetFace(FontPanel panel, std::u16string_view face) {
    if (!Enabled(Ids(panel).face)) return;
    Edited(panel).NAME = face;
}

void MDlgFont::SetStyle(FontPanel panel, int32_t type) {
    if (type < NORMAL || type > BOLD_ITALICS || !Enabled(Ids(panel).style)) return;
    Edited(panel).TYPE = type;
}

void MDlgFont::SetAlign(FontPanel panel, int32_t align) {
    if (align < ALIGN_LEFT || align > ALIGN_MOVE || !Enabled(Ids(panel).align[align])) return;
    Edited(panel).ALIGN = align;
    Set(Ids(panel).move, align == ALIGN_MOVE);
}

void MDlgFont::ToggleDoubleLine(FontPanel panel) {
    const PanelIds& ids = Ids(panel);
    if (!Enabled(ids.doubleLine) || !Visible(ids.doubleLine)) return;
    TFontPara& font = Edited(panel);
    font.DOUBLE_LINE = !font.DOUBLE_LINE;
    // 靠攏 draws two note lines together; a single line has nothing to close up to.
    if (!font.DOUBLE_LINE && font.ALIGN == ALIGN_CLOSE) font.ALIGN = ALIGN_MID;
    Set(ids.align[ALIGN_CLOSE], font.DOUBLE_LINE);
}

void MDlgFont::ChooseColour(FontPanel panel) {
    const PanelIds& ids = Ids(panel);
    if (!Enabled(ids.choose) || !Visible(ids.choose)) return;
    if (const auto chosen = dialogs_.ChooseColour(Edited(panel).COLOR))
        Edited(panel).COLOR = *chosen;
}

void MDlgFont::FallbackButton() {
    StorePanel();
    panelShown_ = pictureMode_ ? true : !panelShown_;
    pictureMode_ = false;
    LoadPanel(ValidFallback(current_) ? main_.fallbackFonts[current_] : NewFallbackCopy());
    Fit();
}

void MDlgFont::PictureButton() {
    StorePanel();
    panelShown_ = pictureMode_ ? !panelShown_ : true;
    pictureMode_ = true;
    LoadPanel(PictureCharFont(main_));
    Fit();
}

void MDlgFont::ToggleUseMainFont() {
    if (!pictureMode_ || !Enabled(kUseMainFont)) return;
    StorePanel();
    main_.USE_MAIN_FONT = !main_.USE_MAIN_FONT;
    LoadPanel(PictureCharFont(main_));
    SetPanelLook();
}

void MDlgFont::AddButton() {
    if (pictureMode_ || !Visible(kAdd) || panel_.NAME.empty()) return;
    TFontPara added;
    CopyPlainFontValues(panel_, added);
    added.index = static_cast<int32_t>(main_.fallbackFonts.size());
    main_.fallbackFonts.push_back(std::move(added));
    current_ = static_cast<int32_t>(main_.fallbackFonts.size()) - 1;
    RebuildList();
}

void MDlgFont::ClickRow(int32_t row) {
    if (!ValidFallback(row)) return;
    StorePanel();
    pictureMode_ = false;
    current_ = row;
    RebuildList();
    SetPanelLook();
}

std::vector<std::u16string_view> MDlgFont::MenuEntries(int32_t selectedRow) {
    std::vector<std::u16string_view> entries{kMenuAdd};
    if (selectedRow >= 0) entries.push_back(kMenuDelete);
    if (selectedRow > 0) entries.push_back(kMenuMoveToTop);
    return entries;
}

void MDlgFont::MenuAdd() {
    // The panel's edits are kept before it takes the new font, whichever font it held; a new
    // fallback font is edited in fallback mode, where 添加 can take it into the list.
    StorePanel();
    pictureMode_ = false;
    rows_.push_back({u"", std::u16string(kNewRowText)});
    current_ = -1;
    LoadPanel(NewFallbackCopy());
    if (!panelShown_) {
        panelShown_ = true;
        Fit();
    } else {
        SetPanelLook();
    }
}

void MDlgFont::MenuDelete(int32_t row) {
    if (refilling_ || row < 0 || row >= static_cast<int32_t>(rows_.size())) return;
    if (!ValidFallback(row)) {
        // The menu's new row holds no font yet.
        rows_.erase(rows_.begin() + row);
        return;
    }
    // Edits to the font in the panel survive the removal of another one.
    if (row != current_) StorePanel();
    main_.fallbackFonts.erase(main_.fallbackFonts.begin() + row);
    RenumberFallbacks();
    if (main_.fallbackFonts.empty()) {
        current_ = -1;
        rows_.clear();
        if (!pictureMode_) LoadPanel(NewFallbackCopy());
        if (panelShown_) {
            panelShown_ = false;
            Fit();
        }
        return;
    }
    const int32_t last = static_cast<int32_t>(main_.fallbackFonts.size()) - 1;
    if (current_ > last) current_ = last;
    RebuildList();
}

void MDlgFont::MenuMoveToTop(int32_t row) {
    if (!ValidFallback(row) || row == 0) return;
    StorePanel();
    auto& fonts = main_.fallbackFonts;
    std::rotate(fonts.begin(), fonts.begin() + row, fonts.begin() + row + 1);
    RenumberFallbacks();
    RebuildList();
}

bool MDlgFont::Ok() {
    const bool leftEmpty = main_.WIDTH <= 0 && main_.SIZE <= 0;
    // The right panel counts only when its font is kept: a new fallback font never added is
    // dropped on closing and cannot hold the dialog open.
    const bool rightEmpty = PanelIsStored() && panel_.WIDTH <= 0 && panel_.SIZE <= 0;
    if (leftEmpty || rightEmpty) {
        dialogs_.Tell(std::u16string(kZeroSizeMessage));
        return false;
    }
    StorePanel();
    return true;
}

void MDlgFont::Closing() {
    refilling_ = true;
    rows_.clear();
}

TFontPara MDlgFont::NewFallbackCopy() const {
    TFontPara copy = PlainValues(main_);
    copy.index = -1;
    copy.NAME.clear();
    return copy;
}

void MDlgFont::LoadPanel(const TFontPara& font) {
    panel_ = PlainValues(font);
    Show(kAdd, current_ == -1 && !pictureMode_);
}

bool MDlgFont::PanelIsStored() const {
    if (pictureMode_) return !main_.USE_MAIN_FONT && !main_.pictureCharFonts.empty();
    return ValidFallback(current_);
}

void MDlgFont::StorePanel() {
    // In picture mode the panel holds the picture-character font (or, with USE_MAIN_FONT,
    // the main font's own values), never a fallback font's.
    if (!PanelIsStored()) return;
    if (pictureMode_)
        CopyPlainFontValues(panel_, main_.pictureCharFonts.front());
    else
        CopyPlainFontValues(panel_, main_.fallbackFonts[current_]);
}

void MDlgFont::RebuildList() {
    refilling_ = true;
    rows_.clear();
    for (size_t i = 0; i < main_.fallbackFonts.size(); ++i) {
        std::u16string number = ShowWhole(static_cast<int64_t>(i) + 1);
        if (static_cast<int32_t>(i) == current_) number += u'>';
        rows_.push_back({std::move(number), main_.fallbackFonts[i].NAME});
    }
    // The picture-character font stays in the panel while it is edited there.
    if (!pictureMode_ && ValidFallback(current_)) LoadPanel(main_.fallbackFonts[current_]);
    refilling_ = false;
}

void MDlgFont::RenumberFallbacks() {
    for (size_t i = 0; i < main_.fallbackFonts.size(); ++i)
        main_.fallbackFonts[i].index = static_cast<int32_t>(i);
}

void MDlgFont::Fit() {
    // Every control inside the dialog's width is enabled, the others (the hidden panel's,
    // which Enabled() answers for) are not; alignment-dependent states start over.
    enabled_.clear();
    SetPanelLook();
}

void MDlgFont::SetPanelLook() {
    const PanelIds& r = kRight;
    for (int32_t id : {r.face, r.style, r.swatch, r.choose, r.doubleLine})
        Show(id, !pictureMode_);
    Show(kUseMainFont, pictureMode_);
    // The picture characters' numbers are the main font's own while USE_MAIN_FONT is set;
    // a fallback font's numbers are always its own to edit.
    const bool editable = !pictureMode_ || !main_.USE_MAIN_FONT;
    for (int32_t id : PlacementFields(r))
        Set(id, editable);
    if (!switches_.pitch) {
        Set(kLeft.pitch, false);
        Set(kRight.pitch, false);
    }
    if (!switches_.columnWidth) {
        Set(kLeft.columnWidth, false);
        Set(kRight.columnWidth, false);
    }
    if (!switches_.doubleLine) {
        Set(kLeft.doubleLine, false);
        Set(kRight.doubleLine, false);
    }
}

}  // namespace moshu
