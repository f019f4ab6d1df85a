/*
 * Cuts column text into nested layers of tagged units: segments at position marks, note runs,
 * framed and circled pieces, and groups of font, spacing and circle-dot runs. One template scanner
 * does the tag-pair work for most layers. It picks the earliest opening tag, reads the argument to
 * the next ">", takes the body up to the earliest closing tag, and hands each non-empty unit to a
 * callback. SplitGroups nests three such cuts, each working on views into the body of the one
 * above, and asks the caller for the base height of each spacing run's font.
 */
#include "typeset/column_cuts.h"

#include <array>

#include "markup/tags.h"
#include "markup/text_search.h"
#include "typeset/layout_items.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// A tag pair of a cut: its opening name and up to two closing tags.
struct TagSpec {
    std::u16string_view open;
    std::array<std::u16string_view, 2> closers;
};

// One cut unit, whose `argument` and `body` are views into the text being cut, so they are valid
// only as long as that text is.
struct Unit {
    int tag = -1;  // index of the TagSpec; -1 for plain text
    std::u16string_view argument;
    std::u16string_view body;
    int closer = -1;  // index of the closing tag that ended it; -1 when none did
};

// Cuts `text` at the tag pairs of `specs` (at most two), calling emit(Unit) for every
// non-empty unit. Each cursor only moves forward, so the whole cut is linear.
template <std::size_t N, typename Emit>
void CutTags(std::u16string_view text, const std::array<TagSpec, N>& specs, Emit&& emit) {
    static_assert(N >= 1 && N <= 2);
    // Two of each whatever N is; with one tag pair the second copies are never asked.
    const TagSpec& first = specs[0];
    const TagSpec& second = specs[N - 1];
    std::array<PatternCursor, 2> opens{PatternCursor(text, first.open),
                                       PatternCursor(text, second.open)};
    std::array<std::array<PatternCursor, 2>, 2> closes{
        std::array<PatternCursor, 2>{PatternCursor(text, first.closers[0]),
                                     PatternCursor(text, first.closers[1])},
        std::array<PatternCursor, 2>{PatternCursor(text, second.closers[0]),
                                     PatternCursor(text, second.closers[1])}};
    PatternCursor gt(text, u">");

    const auto emitPlain = [&](std::size_t from, std::size_t to) {
        if (to > from) emit(Unit{-1, {}, text.substr(from, to - from), -1});
    };
    std::size_t pos = 0;
    // E.g. "ab<TS+x>cd<+TS>e" with the piece specs gives plain "ab", then tag 0 with argument
    // "+x", body "cd" and closer 1, then plain "e".
    while (pos < text.size()) {
        int tag = -1;
        std::size_t at = npos;
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t o = opens[k].From(pos);
            if (o < at) {
                at = o;
                tag = static_cast<int>(k);
            }
        }
        if (tag < 0) break;
        const TagSpec& spec = specs[static_cast<std::size_t>(tag)];
        const std::size_t argBegin = at + spec.open.size();
        const std::size_t close = gt.From(argBegin);
        if (close == npos) break;  // the rest, from `pos`, is one plain unit
        // Plain text before the tag is emitted only once the tag is known to be complete;
        // otherwise it stays part of the plain tail.
        emitPlain(pos, at);
        const std::size_t bodyBegin = close + 1;
        int closer = -1;
        std::size_t bodyEnd = text.size();
        // The earliest closer wins and empty closers are never searched; with none found the body
        // runs to the end of the text and `closer` stays -1.
        for (std::size_t c = 0; c < 2; ++c) {
            if (spec.closers[c].empty()) continue;
            const std::size_t e = closes[static_cast<std::size_t>(tag)][c].From(bodyBegin);
            if (e < bodyEnd) {
                bodyEnd = e;
                closer = static_cast<int>(c);
            }
        }
        // An empty body drops the whole unit, argument included: "<ZW><-ZW>" yields nothing.
        if (bodyEnd > bodyBegin) {
            emit(Unit{tag, text.substr(argBegin, close - argBegin),
                      text.substr(bodyBegin, bodyEnd - bodyBegin), closer});
        }
        pos = closer < 0 ? text.size()
                         : bodyEnd + spec.closers[static_cast<std::size_t>(closer)].size();
    }
    emitPlain(pos, text.size());
}

// The characters a spacing run spreads: a picture character is one, other tags none, a
// surrogate pair one; after a "<" without ">" every unit is read as text.
int32_t DrawnCharacters(std::u16string_view text) {
    int64_t count = 0;
    PatternCursor gt(text, u">");
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'<') {
            const std::size_t close = gt.From(i + 1);
            if (close != npos) {
                // Only a tag whose name starts with "TZ" counts, so "a<TZ1>b<X>" counts 3.
                if (text.substr(i + 1, 2) == u"TZ") ++count;
                i = close + 1;
                continue;
            }
        }
        i += CharSizeAt(text, i);
        ++count;
    }
    // Counting in 64 bits and clamping keeps a very long text from overflowing the result.
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

}  // namespace

std::vector<std::u16string> SplitSegments(std::u16string_view columnText) {
    // "<M=" takes precedence: when any is present, "<P=" does not cut at all.
    const std::u16string_view mark =
        columnText.find(u"<M=") != npos ? std::u16string_view(u"<M=") : std::u16string_view(u"<P=");
    std::vector<std::u16string> segments;
    std::size_t at = columnText.find(mark);
    const std::size_t firstEnd = at == npos ? columnText.size() : at;
    // E.g. "ab<P=1>cd<P=2>" gives "ab", "<P=1>cd", "<P=2>", and an empty column text gives no
    // segments.
    if (firstEnd > 0) segments.emplace_back(columnText.substr(0, firstEnd));
    while (at != npos) {
        // Searching from at + 1 keeps the mark at the head of its own segment.
        const std::size_t next = columnText.find(mark, at + 1);
        const std::size_t end = next == npos ? columnText.size() : next;
        segments.emplace_back(columnText.substr(at, end - at));
        at = next;
    }
    return segments;
}

std::vector<NoteRun> SplitNoteRuns(std::u16string_view text) {
    static constexpr std::array<TagSpec, 1> kSpecs{TagSpec{u"<ZW", {u"<-ZW>", u""}}};
    std::vector<NoteRun> runs;
    CutTags(text, kSpecs, [&](const Unit& u) {
        runs.push_back(NoteRun{u.tag >= 0, std::u16string(u.body)});
    });
    return runs;
}

NoteRunLines SplitNoteLines(std::u16string_view noteText) {
    // The text between `open` and the first following `close` (or the end); false if no
    // `open`.
    const auto line = [&](std::u16string_view open, std::u16string_view close,
                          std::u16string& out) {
        // Each line tag is searched from the start of the note on its own, so "<L>" may come
        // before "<R>".
        const std::size_t o = noteText.find(open);
        if (o == npos) return false;
        const std::size_t b = o + open.size();
        const std::size_t e = noteText.find(close, b);
        out.assign(noteText.substr(b, e == npos ? npos : e - b));
        return true;
    };
    NoteRunLines lines;
    const bool right = line(u"<R>", u"<-R>", lines.right);
    const bool left = line(u"<L>", u"<-L>", lines.left);
    // With only one line tag present the other line stays empty, but the note still counts as two
    // lines.
    lines.twoLines = right || left;
    if (!lines.twoLines) lines.right.assign(noteText);
    return lines;
}

std::vector<Piece> SplitPieces(std::u16string_view text) {
    static constexpr std::array<TagSpec, 2> kSpecs{TagSpec{u"<TS", {u"<-TS>", u"<+TS>"}},
                                                   TagSpec{u"<YQ", {u"<-YQ>", u""}}};
    std::vector<Piece> pieces;
    CutTags(text, kSpecs, [&](const Unit& u) {
        Piece piece;
        piece.text.assign(u.body);
        if (u.tag < 0) {
            piece.kind = PIECE_PLAIN;
        } else if (u.tag == 1) {
            piece.kind = PIECE_CIRCLED;
            piece.argument.assign(u.argument);
        } else {
            std::u16string_view arg = u.argument;
            const bool continued = arg.starts_with(u'+');
            if (continued) arg.remove_prefix(1);
            // Closer 1 is "<+TS>". E.g. "<TS+x>cd<+TS>" is open at both ends and becomes
            // PIECE_SPECIAL_MIDDLE with argument "x".
            const bool continues = u.closer == 1;
            piece.kind = continued ? (continues ? PIECE_SPECIAL_MIDDLE : PIECE_SPECIAL_ENDS)
                                   : (continues ? PIECE_SPECIAL_CONTINUES : PIECE_SPECIAL_WHOLE);
            piece.argument.assign(arg);
        }
        pieces.push_back(std::move(piece));
    });
    return pieces;
}

std::vector<Group> SplitGroups(std::u16string_view text, const WordHeightOf& wordHeightOf) {
    static constexpr std::array<TagSpec, 1> kFont{TagSpec{u"<ZT", {u"<-ZT>", u""}}};
    static constexpr std::array<TagSpec, 1> kSpacing{TagSpec{u"<ZJ", {u"<-ZJ>", u""}}};
    static constexpr std::array<TagSpec, 1> kMark{TagSpec{u"<QD", {u"<-QD>", u""}}};
    std::vector<Group> groups;
    CutTags(text, kFont, [&](const Unit& fontUnit) {
        const std::u16string_view font =
            fontUnit.tag >= 0 ? fontUnit.argument : std::u16string_view();
        CutTags(fontUnit.body, kSpacing, [&](const Unit& spacingUnit) {
            int32_t size = 0;
            if (spacingUnit.tag >= 0) {
                // An empty WordHeightOf gives base 0.
                const int32_t base = wordHeightOf ? wordHeightOf(font) : 0;
                // The count runs over the whole spacing body, circle-dot tags included as zero,
                // before it is cut into groups, so every group of one run shares one size.
                size = SpacingStep(base, spacingUnit.argument, DrawnCharacters(spacingUnit.body));
            }
            CutTags(spacingUnit.body, kMark, [&](const Unit& markUnit) {
                Group group;
                group.text.assign(markUnit.body);
                group.font.assign(font);
                group.size = size;
                // "<QD>" with an empty argument leaves the mark empty, the same as text outside
                // any run.
                if (markUnit.tag >= 0) group.mark.assign(markUnit.argument);
                groups.push_back(std::move(group));
            });
        });
    });
    return groups;
}

std::vector<Group> SplitGroups(std::u16string_view text, int32_t wordHeight) {
    // Every font, named or empty, gets the same height.
    return SplitGroups(text, [wordHeight](std::u16string_view) { return wordHeight; });
}

}  // namespace moshu
