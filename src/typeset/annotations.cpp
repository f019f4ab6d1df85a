// Side notes (側批) and head-box notes (眉批): anchored where they stand in the text, set
// beside the anchor's column (side notes, right after that column is committed) or in the
// head box above it (head notes, after the whole main text). Neither changes the pagination
// of the main text.
#include <algorithm>

#include "markup/tags.h"
#include "params/length_math.h"
#include "typeset/source_spans.h"
#include "typeset/text_proc.h"
#include "typeset/typeset_run.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string::npos;

// Calls fn(index) for every "<" prefix index ">" anchor of `text` and removes the anchors.
template <typename Fn>
void TakeAnchors(std::u16string& text, std::u16string_view prefix, Fn&& fn) {
    if (text.find(prefix) == npos) return;
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t p = text.find(prefix, i);
        if (p == npos) break;
        const std::size_t gt = text.find(u'>', p);
        if (gt == npos) break;
        out.append(text, i, p - i);
        fn(ReadLeadingInt(
            std::u16string_view(text).substr(p + prefix.size(), gt - p - prefix.size())));
        i = gt + 1;
    }
    out.append(text, i, npos);
    text = std::move(out);
}

int32_t PitchOf(const TBoxPara& box) {
    return detail::ClampToInt32(int64_t{box.columnWidth} + box.SPLIT_LINE_WIDTH);
}

}  // namespace

void TTextProc::StripAnchors(std::u16string& text) {
    TakeAnchors(text, u"<CP", [](int32_t) {});
    TakeAnchors(text, u"<MP", [](int32_t) {});
}

void TTextProc::RecordSideNoteAnchors() {
    if (kind != PROC_TEXT_BOX) return;
    auto& self = static_cast<TTextBoxProc&>(*this);
    RunState& run = *run_;
    TakeAnchors(columnText, u"<CP", [&](int32_t i) {
        if (i < 0 || i >= static_cast<int32_t>(self.sideNotes.size())) return;
        SideNote& note = self.sideNotes[static_cast<std::size_t>(i)];
        if (note.state != SIDE_NOTE_EXTRACTED) return;
        note.page = run.currentPage;
        note.column = column;
        // The mark selects a side-note font; one is made from the note font when missing.
        Attached().CePi(note.styleArg, box.ZHU_FONT.NAME, box.ZHU_FONT.WIDTH);
        note.styleName = note.styleArg;
        note.state = SIDE_NOTE_PENDING;
        self.pendingSideNotes.push_back(i);
    });
}

void TTextProc::RecordHeadNoteAnchors() {
    if (kind != PROC_TEXT_BOX) return;
    auto& self = static_cast<TTextBoxProc&>(*this);
    RunState& run = *run_;
    TakeAnchors(columnText, u"<MP", [&](int32_t i) {
        if (i < 0 || i >= static_cast<int32_t>(self.headNotes.size())) return;
        HeadNote& note = self.headNotes[static_cast<std::size_t>(i)];
        if (note.page >= 0) return;
        note.x = detail::ClampToInt32(int64_t{column} * PitchOf(box));
        note.page = run.currentPage;
        const int32_t headPitch = PitchOf(run.headProc->box);
        const int64_t offset = headPitch > 0 ? note.x / headPitch : 0;
        note.headColumn = detail::ClampToInt32(int64_t{note.n} + offset);
    });
}

void TTextBoxProc::SetSideNotes() {
    if (pendingSideNotes.empty()) return;
    RunState& run = *run_;
    const int32_t savedPage = run.currentPage;
    const int32_t savedColumn = column;
    std::vector<int32_t> todo;
    todo.swap(pendingSideNotes);

    // The side-note processor works with the text box, its text font replaced by the side
    // note's font (so the note is measured with that font's WORD_HEIGHT).
    cePi.box = box;
    std::u16string fontMark;
    bool haveFont = false;
    for (const int32_t i : todo) {
        SideNote& note = sideNotes[static_cast<std::size_t>(i)];
        if (note.state != SIDE_NOTE_PENDING) continue;
        if (note.page < 0 || note.page >= run.PageCount()) continue;
        if (!haveFont || fontMark != note.styleName) {
            cePi.box.TEXT_FONT =
                Attached().CePi(note.styleName, box.ZHU_FONT.NAME, box.ZHU_FONT.WIDTH);
            fontMark = note.styleName;
            haveFont = true;
        }
        cePi.ResetState();
        cePi.columnsSetting = columnsSetting;
        cePi.columnsOnPage = columnsOnPage;
        run.currentPage = note.page;
        cePi.column = note.column;
        cePi.firstTopOffset = note.anchorOffset;
        cePi.sideStyleName = note.styleName;
        cePi.needNewColumn = true;
        cePi.BeginSource(note.source, note.sourceEnd, note.source >= 0 ? kSourceNote : kSourceNone);
        cePi.LayoutParagraph(note.text);
        note.state = SIDE_NOTE_SET;
    }
    run.currentPage = savedPage;
    column = savedColumn;
}

void SetHeadNotes(RunState& run) {
    TTextBoxProc& text = *run.textProc;
    THeadBoxProc& head = *run.headProc;
    if (text.headNotes.empty()) return;
    // A head box that cannot hold a character sets nothing, empty columns included.
    if (!head.BoxCanSet()) {
        for (std::size_t i = 0; i < text.headNotes.size(); ++i)
            run.unsetHeadNotes.push_back({i, UnsetHeadNote::Reason::BoxTooSmall});
        return;
    }
    const int32_t savedPage = run.currentPage;
    const int32_t savedColumn = text.column;

    std::vector<std::size_t> order(text.headNotes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const HeadNote& x = text.headNotes[a];
        const HeadNote& y = text.headNotes[b];
        if (x.page != y.page) return x.page < y.page;
        return x.headColumn < y.headColumn;
    });

    for (const std::size_t i : order) {
        const HeadNote& note = text.headNotes[i];
        if (note.page < 0 || note.page >= run.PageCount()) {  // never anchored
            run.unsetHeadNotes.push_back({i, UnsetHeadNote::Reason::NotAnchored});
            continue;
        }
        int32_t page = note.page;
        int64_t headColumn = note.headColumn;
        const int32_t lines = std::clamp(head.box.LINES, 1, kMaxColumnsSetting);
        if (headColumn < 0 && page >= 1 &&
            run.book->pages[static_cast<std::size_t>(page)].styleName ==
                run.book->pages[static_cast<std::size_t>(page - 1)].styleName) {
            --page;
            headColumn += lines;
        }
        run.currentPage = page;
        head.aborted = false;
        head.columnsOnPage = 0;
        head.columnsSetting = 0;
        BoxContent& headBox = run.Page().headBox;
        if (headBox.runs.empty()) headBox.runs.emplace_back();
        head.currentRun = 0;
        const ColumnRun& first = headBox.runs.front();
        head.column = first.columns.empty()
                          ? 0
                          : detail::ClampToInt32(int64_t{first.firstColumn} +
                                                 static_cast<int64_t>(first.columns.size()));
        head.needNewColumn = true;
        // Empty columns up to the note's column: at most the page's columns, and never more
        // than kMaxColumnsSetting whatever LINES says.
        const int64_t target =
            std::min<int64_t>(headColumn, std::min(head.ColumnsOnPage(), kMaxColumnsSetting));
        while (head.column < target) {
            head.columnText = u"<-P>";
            head.CommitColumn();
        }
        while (head.column >= head.ColumnsOnPage() && !head.aborted)
            head.OpenPage();
        if (head.aborted) {  // no page left for this note
            run.unsetHeadNotes.push_back({i, UnsetHeadNote::Reason::NoPageLeft});
            continue;
        }
        head.BeginSource(note.source, note.sourceEnd, note.source >= 0 ? kSourceNote : kSourceNone);
        head.LayoutParagraph(note.text);
    }
    std::sort(run.unsetHeadNotes.begin(), run.unsetHeadNotes.end(),
              [](const UnsetHeadNote& a, const UnsetHeadNote& b) { return a.index < b.index; });
    run.currentPage = savedPage;
    text.column = savedColumn;
}

}  // namespace moshu
