/*
 * Turns a display-form token into internal form through a chain of whole-string passes, each
 * reading the previous pass's output. Fixed tags go by table, numbered and argument tags through
 * RewriteEnclosed, and headings by their own scan. ExtractNotes keeps no state: the caller
 * supplies the running note count as firstIndex and owns the vector it appends to.
 */
#include "markup/internal_form.h"

#include <cstddef>
#include <cstdint>

#include "markup/tags.h"

namespace moshu {

namespace {

constexpr char16_t kOpen = u'【';
constexpr char16_t kClose = u'】';
constexpr std::size_t npos = std::u16string_view::npos;

// Every step is one left-to-right pass that builds a new string, so a token of any length
// costs linear time. Once a search for a closing bracket fails, no later tag can be
// complete either, and the pass copies the rest.

struct FixedTag {
    std::u16string_view display;
    std::u16string_view internal;
};
// The first entry whose display text begins at a 【 wins.
constexpr FixedTag kFixedTags[] = {
    {u"【ZW】", u"<E>"},    {u"【-ZW】", u"</E>"},  {u"【|】", u"<|>"},     {u"【-TS】", u"<-TS>"},
    {u"【+TS】", u"<+TS>"}, {u"【-YQ】", u"<-YQ>"}, {u"【-QD】", u"<-QD>"}, {u"【-ZT】", u"<-ZT>"},
    {u"【-ZJ】", u"<-ZJ>"}, {u"【-HZ】", u"<-HZ>"},
};

std::u16string ReplaceFixedTags(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        const std::size_t p = text.find(kOpen, i);
        if (p == npos) break;
        out.append(text.substr(i, p - i));
        const std::u16string_view rest = text.substr(p);
        std::size_t used = 0;
        for (const FixedTag& t : kFixedTags) {
            if (rest.starts_with(t.display)) {
                out.append(t.internal);
                used = t.display.size();
                break;
            }
        }
        // An unmatched 【 is copied alone and the search resumes one unit later, so "【TS2】" passes
        // through to the numbered-tag step.
        if (used == 0) {
            out.push_back(kOpen);
            used = 1;
        }
        i = p + used;
    }
    out.append(text.substr(i));
    return out;
}

// Calls write(argument, out) for every "【" name argument "】" of `text`; what it writes
// replaces the whole tag.
template <typename Write>
std::u16string ReplaceArgumentTags(std::u16string_view text, std::u16string_view name,
                                   Write write) {
    // The opening text is 【 followed by the name, e.g. "【TS"; the closing text is the single 】.
    std::u16string open(1, kOpen);
    open.append(name);
    return RewriteEnclosed(text, open, std::u16string_view(&kClose, 1), write);
}

// "【TS" arg "】" and "【YQ" arg "】": an empty argument is "0", and for TS a lone "+" is
// "+0" (a continued run of the default set).
std::u16string ConvertNumberedTag(std::u16string_view text, std::u16string_view name,
                                  bool plusMeansContinued) {
    // E.g. "【TS】" gives "<TS0>", "【TS+】" gives "<TS+0>", "【TS3】" gives "<TS3>"; for YQ, "【YQ+】"
    // keeps its "+" as "<YQ+>".
    return ReplaceArgumentTags(text, name, [&](std::u16string_view arg, std::u16string& out) {
        out.push_back(u'<');
        out.append(name);
        if (arg.empty()) {
            out.push_back(u'0');
        } else if (plusMeansContinued && arg == u"+") {
            out.append(u"+0");
        } else {
            out.append(arg);
        }
        out.push_back(u'>');
    });
}

std::u16string RemoveTags(std::u16string_view text, std::u16string_view name) {
    // The writer appends nothing, so the tag and its argument vanish.
    return ReplaceArgumentTags(text, name, [](std::u16string_view, std::u16string&) {});
}

std::u16string CopyArgumentTag(std::u16string_view text, std::u16string_view name) {
    // Rebuilds "【HZ3】" as "<HZ3>" with the argument unchanged.
    return ReplaceArgumentTags(text, name, [&](std::u16string_view arg, std::u16string& out) {
        out.push_back(u'<');
        out.append(name);
        out.append(arg);
        out.push_back(u'>');
    });
}

// "【BT" level "-" title: the content ends at the first 】 (consumed), 【 or "<" (both kept).
std::u16string ConvertHeadings(std::u16string_view text) {
    constexpr std::u16string_view kHeading = u"【BT";
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        const std::size_t p = text.find(kHeading, i);
        if (p == npos) break;
        const std::size_t start = p + kHeading.size();
        // With no 】, 【 or "<" left, the heading and everything after it stay unchanged.
        const std::size_t e = text.find_first_of(u"】【<", start);
        if (e == npos) break;
        out.append(text.substr(i, p - i));
        const std::u16string_view content = text.substr(start, e - start);
        std::u16string_view level = u"0";
        std::u16string_view title = content;
        // Only the first dash splits: "【BT2-甲-乙】" gives level "2" and title "甲-乙"; "【BT-甲】" and
        // "【BT甲】" both get level "0".
        const std::size_t dash = content.find(u'-');
        if (dash != npos) {
            if (dash > 0) level = content.substr(0, dash);
            title = content.substr(dash + 1);
        }
        // An empty title drops the whole tag, so "【BT2-】" vanishes together with its 】.
        if (!title.empty()) {
            out.append(u"<BT");
            out.append(level);
            out.push_back(u'-');
            out.append(title);
            out.push_back(u'>');
        }
        // Only a 】 is consumed; a 【 or "<" stays to begin the next copied text.
        i = text[e] == kClose ? e + 1 : e;
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace

std::u16string ToInternalForm(std::u16string_view token) {
    std::u16string t = ReplaceFixedTags(token);
    t = ConvertNumberedTag(t, u"TS", true);
    t = ConvertNumberedTag(t, u"YQ", false);
    t = RemoveTags(t, u"XM");
    t = RemoveTags(t, u"EZ");
    t = ConvertHeadings(t);
    for (std::u16string_view name : {u"HZ", u"ZT", u"TZ", u"ZJ", u"QD"}) {
        t = CopyArgumentTag(t, name);
    }
    return t;
}

std::u16string ExtractNotes(std::u16string_view token, NoteTag tag, int64_t firstIndex,
                            std::vector<TakenNote>& notes) {
    // Side notes use the CP tags and head notes the MP tags; nothing else differs between the two
    // kinds.
    const bool side = tag == NoteTag::kSideNote;
    const std::u16string_view open = side ? u"【CP" : u"【MP";
    const std::u16string_view close = side ? u"【-CP】" : u"【-MP】";
    const std::u16string_view marker = side ? u"<CP" : u"<MP";

    std::u16string out;
    out.reserve(token.size());
    int64_t taken = 0;
    std::size_t i = 0;
    while (true) {
        const std::size_t p = token.find(open, i);
        if (p == npos) break;
        const std::size_t argStart = p + open.size();
        // The argument runs to the first 】 after the opening, and the note text from there to the
        // first closing tag.
        const std::size_t q = token.find(kClose, argStart);
        if (q == npos) break;
        const std::size_t r = token.find(close, q + 1);
        if (r == npos) break;
        out.append(token.substr(i, p - i));
        TakenNote note;
        note.text = token.substr(q + 1, r - q - 1);
        note.mark = token.substr(argStart, q - argStart);
        if (note.mark.empty()) note.mark = u"0";
        notes.push_back(std::move(note));
        out.append(marker);
        // Saturates instead of overflowing on an absurd first index.
        AppendDecimal(out, firstIndex > INT64_MAX - taken ? INT64_MAX : firstIndex + taken);
        out.push_back(u'>');
        ++taken;
        // Scanning resumes after the closing tag, so a note's own text is never searched for
        // further notes.
        i = r + close.size();
    }
    out.append(token.substr(i));
    return out;
}

}  // namespace moshu
