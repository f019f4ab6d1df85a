// One description of each parameter record: every member with its JSON name, its file key,
// the element it is written in and its kind. The parameter-file writer and reader, the JSON
// of a parameter set and the dialogs walk these tables, so a new member is added in one
// place. What stays explicit code beside them: the reading of old file versions (old keys,
// old element layouts, merged lists), the order in which a style's parts are read, the
// layouts of numbered lists, the font block's elements written only when not empty, the
// short written form of cover styles and the head of the parameter set.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "params/layout_params.h"

namespace moshu {

enum class MemberKind {
    Integer,        // a count or a code
    Length,         // hundredths of a layout pixel
    Boolean,        // "TRUE" / "FALSE"
    Colour,         // 0x00BBGGRR written as "rrggbb"
    DecimalColour,  // 0x00BBGGRR written as a decimal integer
    Ratio,          // a derived factor; never stored
    Text,           // a text value
    Choice,         // an integer code written as a word
    Font,           // a TFontPara, written as an element of its own (the key)
    RichFont,       // a TRichEditFont, written as an element of its own (the key)
    Picture,        // a TPictureRef, written as its file name and draw type pairs
    Record,         // a described record, written as an element of its own (the key)
    List,           // a list of entries
    IntegerArray,   // a fixed array of integers; never stored
};

// The words of a Choice member.
struct ChoiceWord {
    int32_t value;
    std::u16string_view word;
};

struct ChoiceWords {
    std::span<const ChoiceWord> words;
    std::u16string_view otherWord;  // written for a value without a word
    bool keepOnOther = true;        // an unknown word read leaves the member as it was
    int32_t otherValue = 0;         // else the value an unknown word gives
};

// How a picture reference is stored besides its file name.
struct PictureKeys {
    std::u16string_view drawTypeKey;   // empty: the draw type is not stored
    int32_t kind = PICTURE_KIND_NONE;  // the kind a read file name gives
    int32_t readDrawType = -1;         // >= 0: the draw type a read file name gives
};

template <typename R>
using MemberPointer = std::variant<
    int32_t R::*, uint32_t R::*, bool R::*, double R::*, std::u16string R::*, TFontPara R::*,
    TRichEditFont R::*, TPictureRef R::*, TBoxPara R::*, TBanXinPara R::*, TBiaoDianPara R::*,
    std::vector<TFontPara> R::*, std::vector<TQdChar> R::*, std::vector<TRichEditFont> R::*,
    std::vector<TTechPara> R::*, std::vector<TCirclePara> R::*, std::vector<TQuanDianPara> R::*,
    std::array<int32_t, 4> R::*, std::array<int32_t, 5> R::*>;

template <typename R>
struct MemberDescription {
    std::string_view json;  // the name in the JSON of a parameter set
    MemberPointer<R> member;
    MemberKind kind;
    std::u16string_view key;      // the file key (or element of a font); empty: never stored
    std::u16string_view element;  // the element holding the pair; empty: the record's own
    int filePosition = 0;         // the order of writing within the record
    const ChoiceWords* choice = nullptr;
    const PictureKeys* picture = nullptr;
    // A pair whose value also carries other members: written and read by these.
    std::u16string (*format)(const R&) = nullptr;
    void (*parse)(R&, std::u16string_view) = nullptr;
};

// The description of a base record's member as a member of a derived record.
template <typename Derived, typename Base>
constexpr MemberDescription<Derived> Inherited(const MemberDescription<Base>& member) {
    // A custom pair of the base would need converting too; none has one.
    if (member.format || member.parse) throw "a base member with a custom pair";
    return {
        member.json,
        std::visit([](auto pointer) -> MemberPointer<Derived> { return pointer; }, member.member),
        member.kind,
        member.key,
        member.element,
        member.filePosition,
        member.choice,
        member.picture};
}

// The members of a base record followed by the derived record's own.
template <typename Derived, typename Base, size_t N, size_t M>
constexpr std::array<MemberDescription<Derived>, N + M> WithBase(
    const MemberDescription<Base> (&base)[N], const MemberDescription<Derived> (&own)[M]) {
    std::array<MemberDescription<Derived>, N + M> all{};
    for (size_t i = 0; i < N; ++i)
        all[i] = Inherited<Derived>(base[i]);
    for (size_t i = 0; i < M; ++i)
        all[N + i] = own[i];
    return all;
}

// RecordDescription<R>::members lists the members of R in the record's order.
template <typename R>
struct RecordDescription;

template <typename R>
constexpr std::span<const MemberDescription<R>> Members() {
    return RecordDescription<R>::members;
}

// The member named `json`, or null.
template <typename R>
const MemberDescription<R>* FindMember(std::string_view json) {
    for (const auto& member : Members<R>())
        if (member.json == json) return &member;
    return nullptr;
}

// The value of a member when it has the type V, else null: how a dialog reads and sets a
// member it found through the description.
template <typename V, typename R>
V* MemberValue(R& record, const MemberDescription<R>& member) {
    if (auto* pointer = std::get_if<V R::*>(&member.member)) return &(record.**pointer);
    return nullptr;
}
template <typename V, typename R>
const V* MemberValue(const R& record, const MemberDescription<R>& member) {
    if (auto* pointer = std::get_if<V R::*>(&member.member)) return &(record.**pointer);
    return nullptr;
}

// Calls f(member, value) for every member of a record, value a reference of its type.
template <typename R, typename F>
void ForEachMember(R& record, F&& f) {
    for (const auto& member : Members<std::remove_const_t<R>>())
        std::visit([&](auto pointer) { f(member, record.*pointer); }, member.member);
}

// ---------------------------------------------------------------------------------------
// The text box and the head box.

template <>
struct RecordDescription<TBoxPara> {
    using B = TBoxPara;
    using K = MemberKind;
    static constexpr MemberDescription<B> members[] = {
        {"BOX_WIDTH", &B::BOX_WIDTH, K::Length, u"BOX_WIDTH", u"BOX_SIZE", 0},
        {"BOX_HEIGHT", &B::BOX_HEIGHT, K::Length, u"BOX_HEIGHT", u"BOX_SIZE", 1},
        {"LINES", &B::LINES, K::Integer, u"LINES", u"BOX_SIZE", 4},
        {"TEXT_PER_LINE", &B::TEXT_PER_LINE, K::Integer, u"TEXT_PER_LINE", u"BOX_SIZE", 5},
        {"ZHU_PER_LINE", &B::ZHU_PER_LINE, K::Integer, u"ZHU_PER_LINE", u"BOX_SIZE", 6},
        {"charHeight", &B::charHeight, K::Length, {}, {}},
        {"zhuHeight", &B::zhuHeight, K::Length, {}, {}},
        {"columnWidth", &B::columnWidth, K::Length, {}, {}},
        {"TOP_SPACE", &B::TOP_SPACE, K::Length, u"TOP_SPACE", u"BOX_SIZE", 2},
        {"BOTTOM_SPACE", &B::BOTTOM_SPACE, K::Length, u"BOTTOM_SPACE", u"BOX_SIZE", 3},
        {"SPLIT_LINE_WIDTH", &B::SPLIT_LINE_WIDTH, K::Length, u"SPLIT_LINE_WIDTH", u"BOX_SIZE", 7},
        {"DOUBLE_LINE_ZHU", &B::DOUBLE_LINE_ZHU, K::Boolean, u"DOUBLE_LINE_ZHU", u"BOX_PARA", 12},
        {"AUTO_RICH_FONT", &B::AUTO_RICH_FONT, K::Boolean, u"AUTO_RICH_FONT", u"BOX_PARA", 13},
        {"TEXT_FONT", &B::TEXT_FONT, K::Font, u"TEXT_FONT", {}, 8},
        {"ZHU_FONT", &B::ZHU_FONT, K::Font, u"ZHU_FONT", {}, 9},
        {"RICH_TEXT_FONT", &B::RICH_TEXT_FONT, K::RichFont, u"RICH_TEXT_FONT", {}, 10},
        {"RICH_ZHU_FONT", &B::RICH_ZHU_FONT, K::RichFont, u"RICH_ZHU_FONT", {}, 11},
    };
};

// ---------------------------------------------------------------------------------------
// The centre strip.

inline constexpr ChoiceWord kPageShowWords[] = {
    {PAGE_SHOW_TEXT, u"PAGE_SHOW_TEXT"},
    {PAGE_SHOW_RIGHT, u"PAGE_SHOW_RIGHT"},
    {PAGE_SHOW_DOUBLE, u"PAGE_SHOW_DOUBLE"},
    {PAGE_SHOW_BY_ONE_PAGE, u"PAGE_SHOW_BY_ONE_PAGE"},
};
inline constexpr ChoiceWords kPageShowChoice{kPageShowWords, u"PAGE_SHOW_BY_ONE_PAGE"};

inline constexpr ChoiceWord kPagePosWords[] = {{PAGE_POS_BOTTOM, u"PAGE_POS_BOTTOM"}};
// Every other value is the tail of the text, written and read.
inline constexpr ChoiceWords kPagePosChoice{kPagePosWords, u"PAGE_POS_TEXT_TAIL", false,
                                            PAGE_POS_TEXT_TAIL};

inline constexpr PictureKeys kUpFishKeys{u"UP_FISH_PIC_DRAW_TYPE", PICTURE_KIND_FISH};
inline constexpr PictureKeys kDownFishKeys{u"DOWN_FISH_PIC_DRAW_TYPE", PICTURE_KIND_FISH};

template <>
struct RecordDescription<TBanXinPara> {
    using S = TBanXinPara;
    using K = MemberKind;
    static constexpr std::u16string_view kPairs = u"BAN_XIN_PARA";
    static constexpr MemberDescription<S> members[] = {
        {"MID_WIDTH", &S::MID_WIDTH, K::Length, u"MID_WIDTH", kPairs, 0},
        {"MID_UP_HEIGHT", &S::MID_UP_HEIGHT, K::Length, u"MID_UP_HEIGHT", kPairs, 1},
        {"MID_MID_HEIGHT", &S::MID_MID_HEIGHT, K::Length, u"MID_MID_HEIGHT", kPairs, 2},
        {"MID_LINE", &S::MID_LINE, K::Length, u"MID_LINE", kPairs, 3},
        {"UP_FISH_TYPE", &S::UP_FISH_TYPE, K::Integer, u"UP_FISH_TYPE", kPairs, 4},
        {"DOWN_FISH_TYPE", &S::DOWN_FISH_TYPE, K::Integer, u"DOWN_FISH_TYPE", kPairs, 5},
        {"upFish", &S::upFish, K::Picture, u"UP_FISH_PIC_NAME", kPairs, 6, nullptr, &kUpFishKeys},
        {"downFish", &S::downFish, K::Picture, u"DOWN_FISH_PIC_NAME", kPairs, 7, nullptr,
         &kDownFishKeys},
        {"SHOW_MID_DOWN", &S::SHOW_MID_DOWN, K::Boolean, u"SHOW_MID_DOWN", kPairs, 8},
        {"MID_UP_TEXT_FONT", &S::MID_UP_TEXT_FONT, K::Font, u"MID_UP_TEXT_FONT", {}, 11},
        {"MID_UP_ZHU_FONT", &S::MID_UP_ZHU_FONT, K::Font, u"MID_UP_ZHU_FONT", {}, 12},
        {"MID_MID_TEXT_FONT", &S::MID_MID_TEXT_FONT, K::Font, u"MID_MID_TEXT_FONT", {}, 13},
        {"MID_MID_ZHU_FONT", &S::MID_MID_ZHU_FONT, K::Font, u"MID_MID_ZHU_FONT", {}, 14},
        {"MID_DOWN_TEXT_FONT", &S::MID_DOWN_TEXT_FONT, K::Font, u"MID_DOWN_TEXT_FONT", {}, 15},
        {"MID_DOWN_ZHU_FONT", &S::MID_DOWN_ZHU_FONT, K::Font, u"MID_DOWN_ZHU_FONT", {}, 16},
        {"PAGE_SHOW_TYPE", &S::PAGE_SHOW_TYPE, K::Choice, u"PAGE_SHOW_TYPE", kPairs, 9,
         &kPageShowChoice},
        {"PAGE_POS_TYPE", &S::PAGE_POS_TYPE, K::Choice, u"PAGE_POS_TYPE", kPairs, 10,
         &kPagePosChoice},
    };
};

// ---------------------------------------------------------------------------------------
// The punctuation marks.

inline constexpr ChoiceWord kPunctuationWords[] = {
    {BIAODIAN_NO, u"NO"},         {BIAODIAN_JUDOU, u"JUDOU"},     {BIAODIAN_JUDIAN, u"JUDIAN"},
    {BIAODIAN_PUTONG, u"PUTONG"}, {BIAODIAN_ZHINENG, u"ZHINENG"},
};
// Any other word is the smart mode.
inline constexpr ChoiceWords kPunctuationChoice{kPunctuationWords, u"ZHINENG", false,
                                                BIAODIAN_ZHINENG};

template <>
struct RecordDescription<TBiaoDianPara> {
    using P = TBiaoDianPara;
    using K = MemberKind;
    static constexpr MemberDescription<P> members[] = {
        {"BIAODIAN_TYPE",
         &P::BIAODIAN_TYPE,
         K::Choice,
         u"BIAODIAN_TYPE",
         {},
         0,
         &kPunctuationChoice},
        {"USE_TEXT_COLOR", &P::USE_TEXT_COLOR, K::Boolean, u"USE_TEXT_COLOR", {}, 1},
        {"BIAO_DIAN_COLOR", &P::BIAO_DIAN_COLOR, K::DecimalColour, u"BIAO_DIAN_COLOR", {}, 2},
        {"bold", &P::bold, K::Boolean, {}, {}},
        {"X_MOVE", &P::X_MOVE, K::Length, u"X_MOVE", {}, 3},
        {"Y_MOVE", &P::Y_MOVE, K::Length, u"Y_MOVE", {}, 4},
        {"xMoveRatio", &P::xMoveRatio, K::Ratio, {}, {}},
        {"yMoveRatio", &P::yMoveRatio, K::Ratio, {}, {}},
    };
};

// ---------------------------------------------------------------------------------------
// Page styles and cover styles. The positions are those of a page style (the frame pairs,
// then the boxes, the strip and the punctuation); cover styles are written in a form of
// their own.

inline constexpr ChoiceWord kGroundWords[] = {
    {GROUND_NORMAL, u"GROUND_NORMAL"},
    {GROUND_SINGLE, u"GROUND_SINGLE"},
    {GROUND_MIRROR, u"GROUND_MIRROR"},
    {GROUND_DOUBLE, u"GROUND_DOUBLE"},
};
// An unknown value is written as the normal ground; an unknown word read is a single one.
inline constexpr ChoiceWords kGroundChoice{kGroundWords, u"GROUND_NORMAL", false, GROUND_SINGLE};

// A ground picture is always copied over; its draw type is not stored.
inline constexpr PictureKeys kGroundKeys{{}, PICTURE_KIND_GROUND, 2};
inline constexpr PictureKeys kBorderKeys{u"BORDER_PIC_DRAW_TYPE", PICTURE_KIND_BORDER};

template <>
struct RecordDescription<TStyleBase> {
    using S = TStyleBase;
    using K = MemberKind;
    static constexpr MemberDescription<S> members[] = {
        {"textBox", &S::textBox, K::Record, u"TEXT_BOX", {}, 20},
        {"punctuation", &S::punctuation, K::Record, u"BIAO_DIAN", {}, 23},
        {"styleKind", &S::styleKind, K::Integer, {}, {}},
        {"NAME", &S::NAME, K::Text, u"NAME", u"FRAME", 0},
        {"pageWidth", &S::pageWidth, K::Length, {}, {}},
        {"pageHeight", &S::pageHeight, K::Length, {}, {}},
        {"padWidth", &S::padWidth, K::Length, {}, {}},
        {"padHeight", &S::padHeight, K::Length, {}, {}},
    };
};

template <>
struct RecordDescription<TStyle> {
    using S = TStyle;
    using K = MemberKind;
    static constexpr std::u16string_view kFrame = u"FRAME";
    static constexpr MemberDescription<S> own[] = {
        {"OUT_LINE_WIDTH_H", &S::OUT_LINE_WIDTH_H, K::Length, u"OUT_LINE_WIDTH_H", kFrame, 1},
        {"OUT_LINE_WIDTH_V", &S::OUT_LINE_WIDTH_V, K::Length, u"OUT_LINE_WIDTH_V", kFrame, 2},
        {"IN_LINE_WIDTH_H", &S::IN_LINE_WIDTH_H, K::Length, u"IN_LINE_WIDTH_H", kFrame, 3},
        {"IN_LINE_WIDTH_V", &S::IN_LINE_WIDTH_V, K::Length, u"IN_LINE_WIDTH_V", kFrame, 4},
        {"SPACE_UP_DOWN", &S::SPACE_UP_DOWN, K::Length, u"SPACE_UP_DOWN", kFrame, 5},
        {"SPACE_LEFT_RIGHT", &S::SPACE_LEFT_RIGHT, K::Length, u"SPACE_LEFT_RIGHT", kFrame, 6},
        // Stored once for the whole set, not in the style.
        {"BOOK_TYPE", &S::BOOK_TYPE, K::Integer, {}, {}},
        {"banXin", &S::banXin, K::Record, u"BAN_XIN", {}, 22},
        {"headBox", &S::headBox, K::Record, u"HEAD_BOX", {}, 21},
        {"raisedHead", &S::raisedHead, K::Boolean, {}, {}},
        {"SHOW_STAMP", &S::SHOW_STAMP, K::Boolean, u"SHOW_STAMP", kFrame, 14},
        {"BORDER_COLOR", &S::BORDER_COLOR, K::Colour, u"BORDER_COLOR", kFrame, 7},
        {"BACK_COLOR", &S::BACK_COLOR, K::Colour, u"BACK_COLOR", kFrame, 8},
        {"GROUND_IMAGE", &S::GROUND_IMAGE, K::Boolean, u"GROUND_IMAGE", kFrame, 9},
        {"ground", &S::ground, K::Picture, u"GROUND_NAME", kFrame, 10, nullptr, &kGroundKeys},
        {"GROUND_TYPE", &S::GROUND_TYPE, K::Choice, u"GROUND_TYPE", kFrame, 11, &kGroundChoice},
        {"BORDER_PICTURE", &S::BORDER_PICTURE, K::Boolean, u"BORDER_PICTURE", kFrame, 12},
        {"border", &S::border, K::Picture, u"BORDER_NAME", kFrame, 13, nullptr, &kBorderKeys},
    };
    static constexpr auto members = WithBase(RecordDescription<TStyleBase>::members, own);
};

// ---------------------------------------------------------------------------------------
// Font entries. The ten pairs stand in BASE_DATA of a font block and bare in a list entry;
// ALIGN carries MOVE ("MOVE250").

std::u16string FormatFontAlign(const TFontPara& font);
void ParseFontAlign(TFontPara& font, std::u16string_view value);

inline constexpr ChoiceWord kFontTypeWords[] = {
    {NORMAL, u"NORMAL"},
    {ITALICS, u"ITALICS"},
    {BOLD, u"BOLD"},
    {BOLD_ITALICS, u"BOLD_ITALICS"},
};
inline constexpr ChoiceWords kFontTypeChoice{kFontTypeWords, u"NORMAL"};

template <>
struct RecordDescription<TFontPara> {
    using F = TFontPara;
    using K = MemberKind;
    static constexpr std::u16string_view kBase = u"BASE_DATA";
    static constexpr MemberDescription<F> members[] = {
        {"index", &F::index, K::Integer, {}, {}},
        {"NAME", &F::NAME, K::Text, u"NAME", kBase, 0},
        {"COLOR", &F::COLOR, K::Colour, u"COLOR", kBase, 6},
        {"SIZE", &F::SIZE, K::Length, u"SIZE", kBase, 2},
        {"WIDTH", &F::WIDTH, K::Length, u"WIDTH", kBase, 3},
        {"WORD_HEIGHT", &F::WORD_HEIGHT, K::Length, u"WORD_HEIGHT", kBase, 4},
        {"WORD_WIDTH", &F::WORD_WIDTH, K::Length, u"WORD_WIDTH", kBase, 5},
        {"TYPE", &F::TYPE, K::Choice, u"TYPE", kBase, 1, &kFontTypeChoice},
        {"ALIGN", &F::ALIGN, K::Choice, u"ALIGN", kBase, 7, nullptr, nullptr, FormatFontAlign,
         ParseFontAlign},
        {"DOUBLE_LINE", &F::DOUBLE_LINE, K::Boolean, u"DOUBLE_LINE", kBase, 8},
        // Stored in the ALIGN pair.
        {"MOVE", &F::MOVE, K::Length, {}, {}},
        {"DOWN", &F::DOWN, K::Length, u"DOWN", kBase, 9},
        {"placement", &F::placement, K::IntegerArray, {}, {}},
        // Written only when not empty.
        {"MARK_STRING", &F::MARK_STRING, K::Text, u"MARKSTRING", u"MARK_STRING", 10},
        // Written only when not empty, as numbered FONT entries.
        {"fallbackFonts", &F::fallbackFonts, K::List, u"FALL_BACK_FONT", {}, 11},
        {"pictureCharFonts", &F::pictureCharFonts, K::List, u"TU_PIAN_HAN_ZI_PARA", {}, 12},
        {"USE_MAIN_FONT", &F::USE_MAIN_FONT, K::Boolean, u"USE_MAIN_FONT", u"USE_PARA", 13},
    };
};

// ---------------------------------------------------------------------------------------
// Picture references, stored through the member that holds them (PictureKeys).

template <>
struct RecordDescription<TPictureRef> {
    using P = TPictureRef;
    using K = MemberKind;
    static constexpr MemberDescription<P> members[] = {
        {"kind", &P::kind, K::Integer, {}, {}},
        {"drawType", &P::drawType, K::Integer, {}, {}},
        {"fileName", &P::fileName, K::Text, {}, {}},
        {"pictureCache", &P::pictureCache, K::IntegerArray, {}, {}},
    };
};

// ---------------------------------------------------------------------------------------
// The entries of the attached lists. Each list is written as numbered entry elements; the
// pairs below are those of one entry.

inline constexpr ChoiceWord kTechTypeWords[] = {
    {TECH_TYPE_FANBAI, u"TYPE_FANBAI"},
    {TECH_TYPE_KUANG, u"TYPE_KUANG"},
};
inline constexpr ChoiceWords kTechTypeChoice{kTechTypeWords, u"TYPE_FANBAI"};
inline constexpr ChoiceWord kTechShapeWords[] = {
    {SHAPE_OCTAGON, u"SHAPE_OCTAGON"},
    {SHAPE_SQUAE, u"SHAPE_SQUAE"},
};
inline constexpr ChoiceWords kTechShapeChoice{kTechShapeWords, u"SHAPE_OCTAGON"};

template <>
struct RecordDescription<TTechPara> {
    using T = TTechPara;
    using K = MemberKind;
    static constexpr MemberDescription<T> members[] = {
        {"TYPE", &T::TYPE, K::Choice, u"TYPE", {}, 0, &kTechTypeChoice},
        {"LINE_WIDTH", &T::LINE_WIDTH, K::Length, u"LINE_WIDTH", {}, 2},
        {"COLOR", &T::COLOR, K::Colour, u"COLOR", {}, 3},
        {"WIDTH_DELTA", &T::WIDTH_DELTA, K::Integer, u"WIDTH_DELTA", {}, 7},
        {"UP_DOWN", &T::UP_DOWN, K::Length, u"UP_DOWN", {}, 5},
        {"LEFT_RIGHT", &T::LEFT_RIGHT, K::Length, u"LEFT_RIGHT", {}, 6},
        {"SHAPE", &T::SHAPE, K::Choice, u"SHAPE", {}, 1, &kTechShapeChoice},
        {"MARK", &T::MARK, K::Text, u"MARK", {}, 4},
        {"index", &T::index, K::Integer, {}, {}},
    };
};

inline constexpr ChoiceWord kCircleTypeWords[] = {
    {CIRCLE_TYPE_KUANG, u"TYPE_KUANG"},
    {CIRCLE_TYPE_FANBAI, u"TYPE_FANBAI"},
};
// Any other value is written as the filled circle.
inline constexpr ChoiceWords kCircleTypeChoice{kCircleTypeWords, u"TYPE_FANBAI"};

template <>
struct RecordDescription<TCirclePara> {
    using C = TCirclePara;
    using K = MemberKind;
    static constexpr std::u16string_view kPairs = u"CIRCLE_PARA";
    static constexpr MemberDescription<C> members[] = {
        {"CIRCLE_FONT", &C::CIRCLE_FONT, K::Font, u"CIRCLE_FONT", {}, 5},
        {"USE_TEXT_FONT", &C::USE_TEXT_FONT, K::Boolean, u"USE_TEXT_FONT", kPairs, 3},
        {"TYPE", &C::TYPE, K::Choice, u"TYPE", kPairs, 0, &kCircleTypeChoice},
        {"LINE_WIDTH", &C::LINE_WIDTH, K::Length, u"LINE_WIDTH", kPairs, 1},
        {"COLOR", &C::COLOR, K::Colour, u"COLOR", kPairs, 2},
        {"MARK", &C::MARK, K::Text, u"MARK", kPairs, 4},
        {"index", &C::index, K::Integer, {}, {}},
    };
};

template <>
struct RecordDescription<TQdChar> {
    using Q = TQdChar;
    using K = MemberKind;
    static constexpr std::u16string_view kPairs = u"QD_CHAR_PARA";
    static constexpr MemberDescription<Q> members[] = {
        {"QD_CHAR", &Q::QD_CHAR, K::Text, u"QD_CHAR", kPairs, 0},
        {"CHAR_FONT", &Q::CHAR_FONT, K::Font, u"CHAR_FONT_PARA", {}, 3},
        {"X_MOVE", &Q::X_MOVE, K::Length, u"X_MOVE", kPairs, 1},
        {"Y_MOVE", &Q::Y_MOVE, K::Length, u"Y_MOVE", kPairs, 2},
    };
};

template <>
struct RecordDescription<TQuanDianPara> {
    using Q = TQuanDianPara;
    using K = MemberKind;
    static constexpr MemberDescription<Q> members[] = {
        // Written as numbered QD_CHAR entries before the pairs.
        {"chars", &Q::chars, K::List, u"QD_CHAR", {}, 0},
        {"QD_MARK", &Q::QD_MARK, K::Text, u"QD_MARK", u"QD_PARA", 1},
        {"index", &Q::index, K::Integer, {}, {}},
    };
};

// ---------------------------------------------------------------------------------------
// The text pane's font record: eight pairs, the form of its element and of its list entries.

template <>
struct RecordDescription<TRichEditFont> {
    using F = TRichEditFont;
    using K = MemberKind;
    static constexpr MemberDescription<F> members[] = {
        {"FACE_NAME", &F::FACE_NAME, K::Text, u"FACE_NAME", {}, 0},
        {"TYPE", &F::TYPE, K::Choice, u"TYPE", {}, 1, &kFontTypeChoice},
        {"SIZE", &F::SIZE, K::Integer, u"SIZE", {}, 2},  // points
        {"charset", &F::charset, K::Integer, {}, {}},
        {"underline", &F::underline, K::Boolean, {}, {}},
        {"TEXT_COLOR", &F::TEXT_COLOR, K::Colour, u"TEXT_COLOR", {}, 3},
        {"BACK_COLOR", &F::BACK_COLOR, K::Colour, u"BACK_COLOR", {}, 4},
        {"SYS_BKCOLOR", &F::SYS_BKCOLOR, K::Boolean, u"SYS_BKCOLOR", {}, 5},
        {"BACK_COLOR_CURR_PAGE",
         &F::BACK_COLOR_CURR_PAGE,
         K::Colour,
         u"BACK_COLOR_CURR_PAGE",
         {},
         6},
        {"SYS_BKCOLOR_CURR_PAGE",
         &F::SYS_BKCOLOR_CURR_PAGE,
         K::Boolean,
         u"SYS_BKCOLOR_CURR_PAGE",
         {},
         7},
    };
};

// ---------------------------------------------------------------------------------------
// The attached sets. The lists are written as numbered entries in containers named by
// their keys, and old files group them differently: both stay with the attached block's
// reader and writer.

template <>
struct RecordDescription<TAttachedPara> {
    using A = TAttachedPara;
    using K = MemberKind;
    static constexpr MemberDescription<A> members[] = {
        {"ATTATCH_TEXT_FONT_ARRAY",
         &A::ATTATCH_TEXT_FONT_ARRAY,
         K::List,
         u"ATTATCH_TEXT_FONT_ARRAY",
         {},
         0},
        {"ATTATCH_ZHU_FONT_ARRAY",
         &A::ATTATCH_ZHU_FONT_ARRAY,
         K::List,
         u"ATTATCH_ZHU_FONT_ARRAY",
         {},
         1},
        {"RICH_TEXT_FONT_ARRAY", &A::RICH_TEXT_FONT_ARRAY, K::List, u"RICH_TEXT_FONT_ARRAY", {}, 2},
        {"RICH_ZHU_FONT_ARRAY", &A::RICH_ZHU_FONT_ARRAY, K::List, u"RICH_ZHU_FONT_ARRAY", {}, 3},
        {"TECH_ARRAY", &A::TECH_ARRAY, K::List, u"TECH_ARRAY", {}, 4},
        {"CIRCLE_ARRAY", &A::CIRCLE_ARRAY, K::List, u"CIRCLE_ARRAY", {}, 5},
        {"QUAN_DIAN_ARRAY", &A::QUAN_DIAN_ARRAY, K::List, u"QUAN_DIAN_ARRAY", {}, 6},
        {"CE_PI_ARRAY", &A::CE_PI_ARRAY, K::List, u"CE_PI_ARRAY", {}, 7},
    };
};

}  // namespace moshu
