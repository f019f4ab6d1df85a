// The attached block of parameter files both ways, and the per-style lists of old files.
#include "params/pra_attached_io.h"

#include "params/pra_described_io.h"
#include "params/pra_fonts_io.h"
#include "params/pra_syntax.h"
#include "params/rich_edit_font.h"

namespace moshu {

namespace {

// Gives the open tag of the i-th entry of a list; AppendList passes each entry's position, so
// entries are numbered from 0 in write order.
std::u16string Numbered(std::u16string_view name, size_t i) {
    return NumberedOpenTag(name, i);
}

// ---- Writing ----

// The container element of a list: "<CONTAINER>", then for each entry i "<ENTRY" i ">",
// its lines and the close tag, then "</CONTAINER>".
template <typename T, typename AppendEntry>
void AppendList(const std::vector<T>& list, std::u16string_view container,
                std::u16string_view entry, std::u16string_view entryClose,
                std::vector<std::u16string>& lines, AppendEntry appendEntry) {
    lines.push_back(u"<" + std::u16string(container) + u">");
    // An empty list still writes both container tags, with nothing between them.
    for (size_t i = 0; i < list.size(); ++i) {
        lines.push_back(Numbered(entry, i));
        appendEntry(list[i], lines);
        // The close tag is passed apart from the entry name because it need not match it: FONT_H
        // entries close with </TFONT_H>.
        lines.push_back(std::u16string(entryClose));
    }
    lines.push_back(u"</" + std::u16string(container) + u">");
}

// Adapter with the (entry, lines) shape AppendList calls; it moves each line of RichEditFontLines'
// result into `lines`.
void AppendRichEditLines(const TRichEditFont& font, std::vector<std::u16string>& lines) {
    for (auto& line : RichEditFontLines(font))
        lines.push_back(std::move(line));
}

// Tech and circle records are written wholly from their description; these adapters only give
// AppendList a plain function per list.
void AppendTechLines(const TTechPara& tech, std::vector<std::u16string>& lines) {
    AppendDescribedRecord(tech, lines);
}

void AppendCircleLines(const TCirclePara& circle, std::vector<std::u16string>& lines) {
    AppendDescribedRecord(circle, lines);
}

void AppendQuanDianLines(const TQuanDianPara& set, std::vector<std::u16string>& lines) {
    // Each character of the set gets its own numbered QD_CHAR element holding its described
    // record; ReadQuanDianArray reads this layout back.
    for (size_t j = 0; j < set.chars.size(); ++j) {
        lines.push_back(Numbered(u"QD_CHAR", j));
        AppendDescribedRecord(set.chars[j], lines);
        lines.push_back(u"</QD_CHAR>");
    }
    // AppendDescribedPairs writes no tags of its own, so the QD_PARA tags are added here around
    // the set's own pairs.
    lines.push_back(u"<QD_PARA>");
    AppendDescribedPairs(set, u"QD_PARA", lines);
    lines.push_back(u"</QD_PARA>");
}

// ---- Reading ----

// A numbered list FONT of font blocks replacing `list`.
void ReadFontArray(std::vector<TFontPara>& list, std::u16string_view container,
                   PraReadContext& context) {
    // Cleared first, so the entries are replaced, not appended to.
    list.clear();
    ForEachListElement(container, u"FONT", {}, context,
                       [&](std::u16string_view content, int32_t n) {
                           TFontPara& font = list.emplace_back();
                           ReadFontBlock(font, content, context);
                           // The entry keeps the number ForEachListElement reports for its
                           // element, alongside its position in `list`.
                           font.index = n;
                       });
}

// Replaces the list only when the element has content.
void ReplaceFontArrayIfPresent(std::vector<TFontPara>& list, std::u16string_view container,
                               PraReadContext& context) {
    // An empty container view keeps the existing entries, for example the values held before the
    // file was read.
    if (!container.empty()) ReadFontArray(list, container, context);
}

void ReplaceRichArrayIfPresent(std::vector<TRichEditFont>& list, std::u16string_view container,
                               PraReadContext& context) {
    // The same rule as for plain font lists; the entry number is not kept because nothing here
    // stores it in a TRichEditFont.
    if (container.empty()) return;
    list.clear();
    ForEachListElement(container, u"FONT_H", u"</TFONT_H>", context,
                       [&](std::u16string_view content, int32_t) {
                           ReadRichEditFont(list.emplace_back(), content);
                       });
}

TTechPara ReadTech(std::u16string_view content) {
    TTechPara tech;
    bool hasWidthDelta = false;
    bool hasWidthType = false;
    std::u16string_view widthType;
    ReadDescribedPairs(tech, {}, content, [&](std::u16string_view key, std::u16string_view value) {
        if (key == u"MOVE") {  // the old name of UP_DOWN
            tech.UP_DOWN = ParsePraInt(value);
            return true;
        }
        if (key == u"WIDTH_TYPE") {
            hasWidthType = true;
            widthType = value;
            return true;
        }
        // Only noted: returning false lets the generic path still parse the value into
        // WIDTH_DELTA, which then takes precedence over any WIDTH_TYPE word.
        if (key == u"WIDTH_DELTA") hasWidthDelta = true;  // read by its description
        return false;
    });
    // Old files give the frame width as a word: by the character's size, or by the column
    // (also the meaning of a file that gives neither). Another word leaves the new entry's 0.
    if (!hasWidthDelta) {
        // No WIDTH_DELTA and no WIDTH_TYPE gives 100; WIDTH_TYPE=WIDTH_TYPE_BY_WIDTH gives 100;
        // WIDTH_TYPE=WIDTH_TYPE_BY_SIZE gives 0.
        if (!hasWidthType || widthType == u"WIDTH_TYPE_BY_WIDTH")
            tech.WIDTH_DELTA = 100;
        else if (widthType == u"WIDTH_TYPE_BY_SIZE")
            tech.WIDTH_DELTA = 0;
    }
    return tech;
}

void ReadTechArray(std::vector<TTechPara>& list, std::u16string_view container,
                   PraReadContext& context) {
    // Appends without clearing; ReadMarkedArrays empties the list before calling this and the
    // three readers below.
    ForEachListElement(container, u"TECH", {}, context,
                       [&](std::u16string_view content, int32_t n) {
                           TTechPara& tech = list.emplace_back(ReadTech(content));
                           tech.index = n;
                       });
}

void ReadCircleArray(std::vector<TCirclePara>& list, std::u16string_view container,
                     PraReadContext& context) {
    ForEachListElement(
        container, u"TCIRCLE", {}, context, [&](std::u16string_view content, int32_t n) {
            TCirclePara& circle = list.emplace_back();
            // The circle's own pairs sit in CIRCLE_PARA, while its fonts are elements of their own
            // directly in the entry's content.
            ReadDescribedPairs(circle, u"CIRCLE_PARA",
                               ExtractElement(content, u"<CIRCLE_PARA>", u"</CIRCLE_PARA>"));
            ReadDescribedFonts(circle, content, context);
            circle.index = n;
        });
}

void ReadQuanDianArray(std::vector<TQuanDianPara>& list, std::u16string_view container,
                       PraReadContext& context) {
    ForEachListElement(
        container, u"QUAN_DIAN", {}, context, [&](std::u16string_view content, int32_t n) {
            TQuanDianPara& set = list.emplace_back();
            // The set's characters are appended in file order; unlike the set itself, their
            // element numbers are not kept.
            ForEachListElement(
                content, u"QD_CHAR", {}, context, [&](std::u16string_view charContent, int32_t) {
                    TQdChar& qd = set.chars.emplace_back();
                    ReadDescribedPairs(
                        qd, u"QD_CHAR_PARA",
                        ExtractElement(charContent, u"<QD_CHAR_PARA>", u"</QD_CHAR_PARA>"));
                    ReadDescribedFonts(qd, charContent, context);
                });
            // The set's own pairs are read after its characters, from QD_PARA.
            ReadDescribedPairs(set, u"QD_PARA",
                               ExtractElement(content, u"<QD_PARA>", u"</QD_PARA>"));
            set.index = n;
        });
}

void ReadCePiArray(std::vector<TFontPara>& list, std::u16string_view container,
                   PraReadContext& context) {
    // CE_PI entries are whole font blocks, read like FONT entries but without the clearing that
    // ReadFontArray does.
    ForEachListElement(container, u"CE_PI", {}, context,
                       [&](std::u16string_view content, int32_t n) {
                           TFontPara& font = list.emplace_back();
                           ReadFontBlock(font, content, context);
                           font.index = n;
                       });
}

// The MarkOf overloads give MergeWork one mark per entry type: fonts use MARK_STRING, tech and
// circle entries MARK, point sets QD_MARK.
const std::u16string& MarkOf(const TFontPara& e) {
    return e.MARK_STRING;
}
const std::u16string& MarkOf(const TTechPara& e) {
    return e.MARK;
}
const std::u16string& MarkOf(const TCirclePara& e) {
    return e.MARK;
}
const std::u16string& MarkOf(const TQuanDianPara& e) {
    return e.QD_MARK;
}

// An upper bound of the work of merging `old` into `shared`: every old entry may be compared
// with every entry of the shared list as it grows, each comparison costing one unit plus the
// characters of the marks.
template <typename Entry>
int64_t MergeWork(const std::vector<Entry>& shared, const std::vector<Entry>& old) {
    // An empty old list costs nothing, however long the shared list is.
    if (old.empty()) return 0;
    int64_t perLookup = 0;
    // Shared and old entries both count, because the shared list may grow by every old entry.
    // Shared marks of 3 and 0 characters plus one old mark of 4 give perLookup (1+3)+(1+0)+(1+4) =
    // 10, so work 1 × 10 = 10.
    for (const Entry& e : shared)
        perLookup += 1 + static_cast<int64_t>(MarkOf(e).size());
    for (const Entry& e : old)
        perLookup += 1 + static_cast<int64_t>(MarkOf(e).size());
    return static_cast<int64_t>(old.size()) * perLookup;
}

// The four lists that every version keeps as plain arrays; an absent element leaves the
// list empty.
void ReadMarkedArrays(TAttachedPara& attached, std::u16string_view content,
                      PraReadContext& context) {
    // Each list is emptied just before its own read, so when the context is exhausted part-way the
    // lists not yet reached are neither emptied nor read and keep what they held.
    attached.TECH_ARRAY.clear();
    ReadTechArray(attached.TECH_ARRAY, ExtractElement(content, u"<TECH_ARRAY>", u"</TECH_ARRAY>"),
                  context);
    // Stops as soon as the context reports exhaustion, so no further list is read.
    if (context.exhausted()) return;
    attached.CIRCLE_ARRAY.clear();
    ReadCircleArray(attached.CIRCLE_ARRAY,
                    ExtractElement(content, u"<CIRCLE_ARRAY>", u"</CIRCLE_ARRAY>"), context);
    if (context.exhausted()) return;
    attached.QUAN_DIAN_ARRAY.clear();
    ReadQuanDianArray(attached.QUAN_DIAN_ARRAY,
                      ExtractElement(content, u"<QUAN_DIAN_ARRAY>", u"</QUAN_DIAN_ARRAY>"),
                      context);
    if (context.exhausted()) return;
    attached.CE_PI_ARRAY.clear();
    ReadCePiArray(attached.CE_PI_ARRAY,
                  ExtractElement(content, u"<CE_PI_ARRAY>", u"</CE_PI_ARRAY>"), context);
}

}  // namespace

// Writes the eight lists in a fixed order in the layout ReadAttachedBlock reads for version 39 on;
// every list writes its container even when empty.
void AppendAttachedBlockLines(const TAttachedPara& attached, std::vector<std::u16string>& lines) {
    AppendList(attached.ATTATCH_TEXT_FONT_ARRAY, u"ATTATCH_TEXT_FONT_ARRAY", u"FONT", u"</FONT>",
               lines, AppendFontBlockLines);
    AppendList(attached.ATTATCH_ZHU_FONT_ARRAY, u"ATTATCH_ZHU_FONT_ARRAY", u"FONT", u"</FONT>",
               lines, AppendFontBlockLines);
    // Rich entries open with FONT_H and close with </TFONT_H>, the same pair
    // ReplaceRichArrayIfPresent reads.
    AppendList(attached.RICH_TEXT_FONT_ARRAY, u"RICH_TEXT_FONT_ARRAY", u"FONT_H", u"</TFONT_H>",
               lines, AppendRichEditLines);
    AppendList(attached.RICH_ZHU_FONT_ARRAY, u"RICH_ZHU_FONT_ARRAY", u"FONT_H", u"</TFONT_H>",
               lines, AppendRichEditLines);
    AppendList(attached.TECH_ARRAY, u"TECH_ARRAY", u"TECH", u"</TECH>", lines, AppendTechLines);
    AppendList(attached.CIRCLE_ARRAY, u"CIRCLE_ARRAY", u"TCIRCLE", u"</TCIRCLE>", lines,
               AppendCircleLines);
    AppendList(attached.QUAN_DIAN_ARRAY, u"QUAN_DIAN_ARRAY", u"QUAN_DIAN", u"</QUAN_DIAN>", lines,
               AppendQuanDianLines);
    AppendList(attached.CE_PI_ARRAY, u"CE_PI_ARRAY", u"CE_PI", u"</CE_PI>", lines,
               AppendFontBlockLines);
}

void ReadAttachedBlock(TAttachedPara& attached, std::u16string_view content,
                       PraReadContext& context) {
    // From version 39 each font list has its own container; before, the plain lists sit in
    // ATTATCH_FONT_GROUP and the rich lists in ATTATCH_RICH_FONT_GROUP, under inner names spelled
    // ATTACH.
    if (context.version() >= 39) {
        ReplaceFontArrayIfPresent(
            attached.ATTATCH_TEXT_FONT_ARRAY,
            ExtractElement(content, u"<ATTATCH_TEXT_FONT_ARRAY>", u"</ATTATCH_TEXT_FONT_ARRAY>"),
            context);
        ReplaceFontArrayIfPresent(
            attached.ATTATCH_ZHU_FONT_ARRAY,
            ExtractElement(content, u"<ATTATCH_ZHU_FONT_ARRAY>", u"</ATTATCH_ZHU_FONT_ARRAY>"),
            context);
        ReplaceRichArrayIfPresent(
            attached.RICH_TEXT_FONT_ARRAY,
            ExtractElement(content, u"<RICH_TEXT_FONT_ARRAY>", u"</RICH_TEXT_FONT_ARRAY>"),
            context);
        ReplaceRichArrayIfPresent(
            attached.RICH_ZHU_FONT_ARRAY,
            ExtractElement(content, u"<RICH_ZHU_FONT_ARRAY>", u"</RICH_ZHU_FONT_ARRAY>"), context);
    } else {
        // The inner elements are looked for only within the group's content; with no group they
        // come out empty, so the four font lists keep their entries.
        std::u16string_view group =
            ExtractElement(content, u"<ATTATCH_FONT_GROUP>", u"</ATTATCH_FONT_GROUP>");
        ReplaceFontArrayIfPresent(
            attached.ATTATCH_TEXT_FONT_ARRAY,
            ExtractElement(group, u"<ATTACH_TEXT_FONT>", u"</ATTACH_TEXT_FONT>"), context);
        ReplaceFontArrayIfPresent(
            attached.ATTATCH_ZHU_FONT_ARRAY,
            ExtractElement(group, u"<ATTACH_ZHU_FONT>", u"</ATTACH_ZHU_FONT>"), context);
        std::u16string_view richGroup =
            ExtractElement(content, u"<ATTATCH_RICH_FONT_GROUP>", u"</ATTATCH_RICH_FONT_GROUP>");
        ReplaceRichArrayIfPresent(
            attached.RICH_TEXT_FONT_ARRAY,
            ExtractElement(richGroup, u"<ATTACH_TEXT_FONT_H>", u"</ATTACH_TEXT_FONT_H>"), context);
        ReplaceRichArrayIfPresent(
            attached.RICH_ZHU_FONT_ARRAY,
            ExtractElement(richGroup, u"<ATTACH_ZHU_FONT_H>", u"</ATTACH_ZHU_FONT_H>"), context);
    }
    // The four marked arrays are read the same way in every version and are always emptied, unlike
    // the font lists above.
    ReadMarkedArrays(attached, content, context);
}

void MergeOldStyleLists(TAttachedPara& shared, std::u16string_view styleContent,
                        PraReadContext& context) {
    // A fresh record collects this style's lists; `shared` stays untouched until the merge.
    TAttachedPara old;
    std::u16string_view group =
        ExtractElement(styleContent, u"<ATTATCH_FONT_GROUP>", u"</ATTATCH_FONT_GROUP>");
    // Rich lists are not read for old styles; only these two font lists and the four marked arrays
    // take part in the merge.
    ReadFontArray(old.ATTATCH_TEXT_FONT_ARRAY,
                  ExtractElement(group, u"<ATTACH_TEXT_FONT>", u"</ATTACH_TEXT_FONT>"), context);
    ReadFontArray(old.ATTATCH_ZHU_FONT_ARRAY,
                  ExtractElement(group, u"<ATTACH_ZHU_FONT>", u"</ATTACH_ZHU_FONT>"), context);
    ReadMarkedArrays(old, styleContent, context);
    // Once the context is exhausted nothing is merged, so `shared` is left as it was.
    if (context.exhausted()) return;
    // Sums the bound over the six lists that MergeFrom is given entries for; the context decides
    // whether that much work is still allowed.
    int64_t work = MergeWork(shared.ATTATCH_TEXT_FONT_ARRAY, old.ATTATCH_TEXT_FONT_ARRAY) +
                   MergeWork(shared.ATTATCH_ZHU_FONT_ARRAY, old.ATTATCH_ZHU_FONT_ARRAY) +
                   MergeWork(shared.TECH_ARRAY, old.TECH_ARRAY) +
                   MergeWork(shared.CIRCLE_ARRAY, old.CIRCLE_ARRAY) +
                   MergeWork(shared.QUAN_DIAN_ARRAY, old.QUAN_DIAN_ARRAY) +
                   MergeWork(shared.CE_PI_ARRAY, old.CE_PI_ARRAY);
    // When the context refuses the work, this style's lists are dropped and `shared` stays
    // unchanged.
    if (!context.TakeMergeWork(work)) return;
    shared.MergeFrom(old);
}

}  // namespace moshu
