// Internal to the parameter-file reader and writer: a described record written and read by
// walking its description.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "params/pra_fonts_io.h"
#include "params/pra_read_context.h"
#include "params/pra_syntax.h"
#include "params/record_descriptions.h"
#include "params/rich_edit_font.h"

namespace moshu {

// Declared ahead because AppendMember writes nested records (box, page-centre and punctuation
// records) through it before its definition.
template <typename R>
void AppendDescribedRecord(const R& record, std::vector<std::u16string>& lines);

namespace pra_detail {

// One pair line: key "A" with value "5" gives "A=5,".
inline void Pair(std::vector<std::u16string>& lines, std::u16string_view key,
                 const std::u16string& value) {
    std::u16string line(key);
    line += u'=';
    line += value;
    line += u',';
    lines.push_back(std::move(line));
}

inline void Open(std::vector<std::u16string>& lines, std::u16string_view name) {
    lines.push_back(u"<" + std::u16string(name) + u">");
}

inline void Close(std::vector<std::u16string>& lines, std::u16string_view name) {
    lines.push_back(u"</" + std::u16string(name) + u">");
}

// Returns the word of the first entry whose value matches; any other value writes otherWord, so
// every value gets a word.
inline std::u16string ChoiceWordOf(const ChoiceWords& choice, int32_t value) {
    for (const ChoiceWord& word : choice.words)
        if (word.value == value) return std::u16string(word.word);
    return std::u16string(choice.otherWord);
}

// Returns the value of the first entry whose word matches. An unknown word keeps the member's
// current value when keepOnOther is set, otherwise it gives otherValue.
inline int32_t ChoiceValueOf(const ChoiceWords& choice, std::u16string_view word, int32_t old) {
    for (const ChoiceWord& entry : choice.words)
        if (entry.word == word) return entry.value;
    return choice.keepOnOther ? old : choice.otherValue;
}

template <typename R>
void AppendMember(const R& record, const MemberDescription<R>& member,
                  std::vector<std::u16string>& lines) {
    using K = MemberKind;
    // Each branch is chosen at compile time from the member's type; a member whose type has no
    // branch writes nothing.
    std::visit(
        [&](auto pointer) {
            using V = std::remove_cvref_t<decltype(record.*pointer)>;
            const V& value = record.*pointer;
            // A member's own format function takes precedence over the type-based writing.
            if (member.format) {
                Pair(lines, member.key, member.format(record));
            } else if constexpr (std::is_same_v<V, int32_t>) {
                if (member.kind == K::Choice)
                    Pair(lines, member.key, ChoiceWordOf(*member.choice, value));
                else
                    Pair(lines, member.key, FormatPraInt(value));
            } else if constexpr (std::is_same_v<V, uint32_t>) {
                // A DecimalColour member is written as a signed number: 0xFFFFFFFF goes through
                // int32_t and writes as -1, which ParsePraInt reads back to the same bits.
                if (member.kind == K::DecimalColour)
                    Pair(lines, member.key, FormatPraInt(static_cast<int32_t>(value)));
                else
                    Pair(lines, member.key, FormatPraColor(value));
            } else if constexpr (std::is_same_v<V, bool>) {
                Pair(lines, member.key, FormatPraBool(value));
            } else if constexpr (std::is_same_v<V, std::u16string>) {
                Pair(lines, member.key, FormatPraText(value));
            } else if constexpr (std::is_same_v<V, TFontPara>) {
                Open(lines, member.key);
                AppendFontBlockLines(value, lines);
                Close(lines, member.key);
            } else if constexpr (std::is_same_v<V, TRichEditFont>) {
                Open(lines, member.key);
                for (auto& line : RichEditFontLines(value))
                    lines.push_back(std::move(line));
                Close(lines, member.key);
            } else if constexpr (std::is_same_v<V, TBoxPara> || std::is_same_v<V, TBanXinPara> ||
                                 std::is_same_v<V, TBiaoDianPara>) {
                Open(lines, member.key);
                AppendDescribedRecord(value, lines);
                Close(lines, member.key);
            } else if constexpr (std::is_same_v<V, TPictureRef>) {
                // The picture is stored as its file name under the member key; the draw type gets
                // a pair of its own only when the description names a key for it.
                Pair(lines, member.key, FormatPraText(value.fileName));
                if (!member.picture->drawTypeKey.empty())
                    Pair(lines, member.picture->drawTypeKey, FormatPraInt(value.drawType));
            }
        },
        member.member);
}

// Applies one pair of `element` to the member it names; false when no member has that key.
template <typename R>
bool ApplyMemberPair(R& record, std::u16string_view element, std::u16string_view key,
                     std::u16string_view value) {
    using K = MemberKind;
    // The first matching member wins; the scan is linear over the description.
    for (const auto& member : Members<R>()) {
        if (member.element != element || member.key.empty()) continue;
        // A picture's draw-type key also leads to the picture member, so both of its pairs reach
        // it.
        const bool drawType = member.kind == K::Picture && member.picture->drawTypeKey == key;
        if (member.key != key && !drawType) continue;
        // Nested kinds hold no pair value, so a nested member with a matching key is passed over
        // and the search goes on, possibly ending in false.
        if (member.kind == K::Font || member.kind == K::RichFont || member.kind == K::Record ||
            member.kind == K::List)
            continue;
        // A member's own parse function takes precedence over the type-based reading.
        if (member.parse) {
            member.parse(record, value);
            return true;
        }
        std::visit(
            [&](auto pointer) {
                using V = std::remove_cvref_t<decltype(record.*pointer)>;
                V& target = record.*pointer;
                if constexpr (std::is_same_v<V, int32_t>) {
                    if (member.kind == K::Choice)
                        target = ChoiceValueOf(*member.choice, value, target);
                    else
                        target = ParsePraInt(value);
                } else if constexpr (std::is_same_v<V, uint32_t>) {
                    if (member.kind == K::DecimalColour)
                        target = static_cast<uint32_t>(ParsePraInt(value));
                    else
                        target = ParsePraColor(value);
                } else if constexpr (std::is_same_v<V, bool>) {
                    target = ParsePraBool(value);
                } else if constexpr (std::is_same_v<V, std::u16string>) {
                    target = value;
                } else if constexpr (std::is_same_v<V, TPictureRef>) {
                    if (drawType) {
                        target.drawType = ParsePraInt(value);
                    } else {
                        // Setting the file name also sets the picture kind and, when readDrawType
                        // is 0 or more, the draw type; with readDrawType 2, a draw-type pair of 5
                        // read before the file name ends as 2.
                        target.fileName = value;
                        target.kind = member.picture->kind;
                        if (member.picture->readDrawType >= 0)
                            target.drawType = member.picture->readDrawType;
                    }
                }
            },
            member.member);
        return true;
    }
    return false;
}

}  // namespace pra_detail

// Writes the stored members of a record in their file order, each pair inside its element.
template <typename R>
void AppendDescribedRecord(const R& record, std::vector<std::u16string>& lines) {
    // Members with an empty key are not stored in files and are skipped.
    std::vector<const MemberDescription<R>*> stored;
    for (const auto& member : Members<R>())
        if (!member.key.empty()) stored.push_back(&member);
    // stable_sort keeps members with equal filePosition in description order.
    std::stable_sort(stored.begin(), stored.end(), [](const auto* a, const auto* b) {
        return a->filePosition < b->filePosition;
    });
    std::u16string_view open;
    for (const auto* member : stored) {
        // Tags are opened and closed on each change of element between neighbouring members.
        // Elements A, A, empty, B write <A>, two pairs, </A>, a bare pair, <B>, a pair, </B>; an
        // element whose members are not adjacent is opened twice.
        if (member->element != open) {
            if (!open.empty()) pra_detail::Close(lines, open);
            open = member->element;
            if (!open.empty()) pra_detail::Open(lines, open);
        }
        pra_detail::AppendMember(record, *member, lines);
    }
    if (!open.empty()) pra_detail::Close(lines, open);
}

// Writes the pairs of one element of a record in their file order, without the element's
// tags.
template <typename R>
void AppendDescribedPairs(const R& record, std::u16string_view element,
                          std::vector<std::u16string>& lines) {
    std::vector<const MemberDescription<R>*> stored;
    for (const auto& member : Members<R>())
        if (!member.key.empty() && member.element == element) stored.push_back(&member);
    std::stable_sort(stored.begin(), stored.end(), [](const auto* a, const auto* b) {
        return a->filePosition < b->filePosition;
    });
    for (const auto* member : stored)
        pra_detail::AppendMember(record, *member, lines);
}

// Reads the pairs of one element of a record (`element` empty: the record's own pairs) from
// that element's content. `special(key, value)` sees every pair first and returns true when
// it took it (old keys and old spellings); the others go to the member they name.
template <typename R, typename Special>
void ReadDescribedPairs(R& record, std::u16string_view element, std::u16string_view content,
                        Special&& special) {
    for (const auto& [key, value] : SplitPairs(content)) {
        // Pairs that no member takes are ignored.
        if (special(key, value)) continue;
        pra_detail::ApplyMemberPair(record, element, key, value);
    }
}

template <typename R>
void ReadDescribedPairs(R& record, std::u16string_view element, std::u16string_view content) {
    // Same reading with no special keys.
    ReadDescribedPairs(record, element, content,
                       [](std::u16string_view, std::u16string_view) { return false; });
}

// Reads the fonts of a record written as elements of their own in `content` (the layout of
// version 39 on). Fixed fonts are read even when their element is absent.
template <typename R>
void ReadDescribedFonts(R& record, std::u16string_view content, PraReadContext& context) {
    for (const auto& member : Members<R>()) {
        if (member.key.empty()) continue;
        // The tags are built from the member key, so a font member's key is also its element name.
        const std::u16string open = u"<" + std::u16string(member.key) + u">";
        const std::u16string close = u"</" + std::u16string(member.key) + u">";
        if (member.kind == MemberKind::Font) {
            // std::get throws std::bad_variant_access unless the description's kind matches the
            // pointer type it holds.
            ReadFontBlock(record.*std::get<TFontPara R::*>(member.member),
                          ExtractElement(content, open, close), context);
        } else if (member.kind == MemberKind::RichFont) {
            ReadRichEditFont(record.*std::get<TRichEditFont R::*>(member.member),
                             ExtractElement(content, open, close));
        }
    }
}

}  // namespace moshu
