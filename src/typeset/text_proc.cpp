// Pages, leaves and column commits of the processors.
#include "typeset/text_proc.h"

#include <algorithm>

#include "params/length_math.h"
#include "typeset/circle_dots.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string::npos;

int32_t ColumnPitchOf(const TBoxPara& box) {
    return detail::ClampToInt32(int64_t{box.columnWidth} + box.SPLIT_LINE_WIDTH);
}

}  // namespace

TTextProc::TTextProc(int32_t kind_) : kind(kind_) {}

// Puts the processor back to its run-start state, including the source tracking; lastPage_ at -1
// makes LastCommittedOnPage return null until this run commits a column.
void TTextProc::ResetState() {
    column = 0;
    columnsOnPage = 0;
    columnsSetting = 0;
    columnText.clear();
    remaining = 0;
    needNewColumn = true;
    indentMode = 0;
    firstIndent = 0;
    restIndent = 0;
    indentPending = false;
    lineMode = false;
    noSpread = false;
    noteOpen = false;
    splitMode = 0;
    splitColumn = 0;
    currentRun = 0;
    pendingFontChange.clear();
    firstTopOffset = 0;
    sideStyleName.clear();
    aborted = false;
    bigCells_ = 0;
    noteRows_ = 0;
    columnUsable_ = 0;
    columnTop_ = 0;
    columnCharsPlaced_ = 0;
    stalled_ = 0;
    fontOpen_ = false;
    openFont_.clear();
    spacingOpen_ = false;
    openSpacing_.clear();
    openTs_ = -1;
    lastPage_ = -1;
    lastRun_ = -1;
    lastEntry_ = -1;
    lastWasSide_ = false;
    lastTarget_ = 0;
    ResetSources();
    parts_.clear();
    partsColumn_ = -1;
    columnCovered_ = false;
    splitPart_ = 0;
    partStart_ = 0;
    tsRuns_.clear();
}

int32_t TTextProc::ColumnsOnPage() const {
    // A table row and a continuous band layout are not limited by the page.
    if (kind == PROC_TEXT_BOX && run_ &&
        (run_->tableActive || (run_->bandActive && run_->bands.continuous)))
        return kUnlimitedColumns;
    const int32_t n = columnsOnPage > 0 ? columnsOnPage : box.LINES;
    return std::max(n, 1);
}

int32_t TTextProc::BigPitch() const {
    return ClampPitch(box.TEXT_FONT.WORD_HEIGHT);
}

// Heights are subtracted in 64 bits; e.g. BOX_HEIGHT 1000 with TOP_SPACE 600 and BOTTOM_SPACE 400
// leaves 0, so the box cannot set anything.
bool TTextProc::BoxCanSet() const {
    // A band of no cells has a height but no room.
    return box.BOX_HEIGHT > 0 && box.charHeight > 0 && box.charHeight <= box.BOX_HEIGHT &&
           int64_t{box.BOX_HEIGHT} - box.TOP_SPACE - box.BOTTOM_SPACE > 0;
}

// Each appended page gets the current style name on the page and both boxes, one empty text run
// and the current column setting; e.g. 2 pages and index 4 append pages 2, 3 and 4, and
// currentPage stays where it was.
void TTextProc::EnsurePage(int32_t index) {
    RunState& run = *run_;
    while (run.PageCount() <= index) {
        TypesetPage page;
        page.index = run.PageCount();
        page.textBox.kind = 1;
        page.headBox.kind = 2;
        const StyleName& name = run.CurrentStyleName();
        page.styleName = name;
        page.textBox.styleName = name;
        page.headBox.styleName = name;
        page.textBox.runs.emplace_back();
        page.textBox.columnCount = columnsSetting;
        run.book->pages.push_back(std::move(page));
    }
}

void TTextProc::OpenPage() {
    RunState& run = *run_;
    if (kind == PROC_TEXT_BOX) {
        // A band layout writes its bands into the page it leaves and starts again at band 0
        // of the next page; a table writes its row out and goes on at the next page's head.
        if (run.bandActive) FlushBands();
        // A table handles the break itself, so the page index and column are left to TableBreak;
        // an active band layout restarts at band 0.
        if (run.tableActive) {
            TableBreak();
            if (run.bandActive) {
                run.bands.current = 0;
                run.bands.startColumn = 0;
                SwitchBand();
            }
            return;
        }
    }
    // Taken before the page is chosen so that ColumnsOnPage and columnCount below use the latest
    // 【HS】 setting.
    columnsOnPage = columnsSetting;
    bool fresh = false;
    // Pages made earlier, by EnsurePage or by another processor, are reused instead of appended.
    if (run.currentPage + 1 < run.PageCount()) {
        ++run.currentPage;
    } else if (kind == PROC_HEAD_BOX) {
        // The head box only walks through the pages of the main text.
        aborted = true;
        return;
    } else {
        // Only this branch appends; its page is named below because fresh is set.
        TypesetPage page;
        page.index = run.PageCount();
        page.textBox.kind = 1;
        page.headBox.kind = 2;
        run.book->pages.push_back(std::move(page));
        run.currentPage = run.PageCount() - 1;
        fresh = true;
    }
    TypesetPage& page = run.Page();
    // Only the main text names the pages it passes; the notes' processors leave the pages
    // of other styles alone.
    if (kind == PROC_TEXT_BOX || fresh) {
        const StyleName& name = run.CurrentStyleName();
        page.styleName = name;
        page.textBox.styleName = name;
        page.headBox.styleName = name;
    }
    if (kind == PROC_TEXT_BOX) {
        if (page.textBox.runs.empty()) page.textBox.runs.emplace_back();
        // New columns go on in the page's last run, so AddToBox can extend it.
        currentRun = static_cast<int32_t>(page.textBox.runs.size()) - 1;
        page.textBox.columnCount = columnsOnPage;
    } else if (kind == PROC_HEAD_BOX) {
        // The head box may have no runs yet; AddToBox then creates one.
        currentRun = std::max<int32_t>(0, static_cast<int32_t>(page.headBox.runs.size()) - 1);
    }
    column = 0;
    if (kind == PROC_TEXT_BOX && run.bandActive) {
        run.bands.current = 0;
        run.bands.startColumn = 0;
        ApplyBandBox();
        // -1 is out of range, so AddToBox falls back to the last run of whatever box the band
        // commits into.
        currentRun = -1;
    }
    if (kind == PROC_HEAD_BOX && !page.headBox.runs.empty()) {
        // Head notes set before on this page keep their columns.
        const ColumnRun& last = page.headBox.runs.back();
        // Head notes continue after the columns already there; e.g. a last run starting at column
        // 3 with 2 columns puts this processor at column 5.
        if (!last.columns.empty())
            column = detail::ClampToInt32(int64_t{last.firstColumn} +
                                          static_cast<int64_t>(last.columns.size()));
    }
    // The column's parts must be known before ColumnSpan gives the room of its first part.
    RefreshSplitState();
    remaining = ColumnSpan(column).length;
    needNewColumn = true;
}

bool TTextProc::OpenLeaf() {
    RunState& run = *run_;
    // In this book type each leaf is one page, and no page opens while no column has been filled.
    if (run.BookType() == BOOK_JUAN_ZHOU) {
        if (column < 1) return false;
        OpenPage();
        return true;
    }
    const int32_t cover = run.coverPage ? 1 : 0;
    const bool hasPicture = run.HasPage() && !run.Page().textBox.pictures.empty();
    // A still-empty page with no pictures, at an odd total (cover counted), already starts a leaf,
    // so nothing opens.
    if (column == 0 && !hasPicture && (run.PageCount() + cover) % 2 != 0) return false;
    OpenPage();
    // At an even total one more page opens; e.g. no cover, 1 page, column 5 at the last page: the
    // first call makes 2 pages and this one makes 3.
    if ((run.PageCount() + cover) % 2 == 0) OpenPage();
    return true;
}

void TTextProc::CommitColumn(bool paragraphEnd) {
    RunState& run = *run_;
    // Within a paragraph, a column cut by a picture moves on to its next part and stays the same
    // column.
    if (!paragraphEnd && NextColumnPart()) return;
    if (openTs_ >= 0) CloseSpecialPiece(false);
    // The special piece is closed first so that its closing tag is part of the text that is joined
    // and matched to sources.
    JoinCircleDotRuns(columnText);
    TakeColumnSources();
    if (kind == PROC_TEXT_BOX) {
        // A full page opens the next one before anchors are recorded, so the anchors name the page
        // the column lands on.
        if (column >= ColumnsOnPage()) OpenPage();
        RecordSideNoteAnchors();
        if (run.bandActive || run.tableActive) {
            CommitToBand();
        } else {
            RecordHeadNoteAnchors();
            if (run.HasPage()) AddToBox(run.Page().textBox);
        }
    } else if (kind == PROC_HEAD_BOX) {
        // Note processors drop anchor marks; only the text box turns them into head and side note
        // anchors.
        StripAnchors(columnText);
        if (run.HasPage()) AddToBox(run.Page().headBox);
    } else {
        StripAnchors(columnText);
        if (run.HasPage()) AddSideRun(run.Page().textBox);
    }
    // A column that pictures cover wholly is passed over, not stalled on: the columns
    // pictures cover are finite.
    const bool covered = partsColumn_ == column && columnCovered_;
    if (columnCharsPlaced_ > 0) {
        stalled_ = 0;
    } else if (!covered) {
        ++stalled_;
    }
    columnText.clear();
    ++column;
    needNewColumn = true;
    RefreshSplitState();
    // Past the last column remaining is left as is; the next commit opens a page, which sets it.
    if (column < ColumnsOnPage()) remaining = ColumnSpan(column).length;
    ColumnCommitted();
}

void TTextProc::CutHeadings(std::u16string& text) {
    // Each "<BT…>" tag is cut out and its content goes to the page's headings; e.g. "a<BT1-T>b"
    // becomes "ab" with heading "1-T". An unclosed "<BT" stops the scan and the rest is kept
    // unchanged.
    if (text.find(u"<BT") == npos) return;
    RunState& run = *run_;
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t p = text.find(u"<BT", i);
        if (p == npos) break;
        const std::size_t gt = text.find(u'>', p);
        if (gt == npos) break;
        out.append(text, i, p - i);
        if (run.HasPage()) run.Page().headings.push_back(text.substr(p + 3, gt - p - 3));
        i = gt + 1;
    }
    out.append(text, i, npos);
    text = std::move(out);
}

void TTextProc::AddToBox(BoxContent& target) {
    RunState& run = *run_;
    const ColumnSpanResult span = ColumnExtent(column);
    // A column with no extent adds nothing; CommitColumn still clears its text afterwards.
    if (span.length <= 0) return;
    if (!run.tableActive && !run.bandActive) {
        const bool hadText = !columnText.empty();
        CutHeadings(columnText);
        // A column that held nothing but headings is not added.
        if (hadText && columnText.empty()) return;
    }
    if (target.runs.empty()) {
        target.runs.emplace_back();
        currentRun = 0;
    }
    // An out-of-range run index, such as -1 after a band switch, falls back to the last run.
    if (currentRun < 0 || currentRun >= static_cast<int32_t>(target.runs.size()))
        currentRun = static_cast<int32_t>(target.runs.size()) - 1;
    const int32_t pitch = ColumnPitchOf(box);
    const int32_t xOffset = detail::ClampToInt32(int64_t{column} * pitch);
    ColumnRun* r = &target.runs[static_cast<std::size_t>(currentRun)];
    if (r->length == 0 && r->columns.empty()) {
        r->top = span.top;
        r->length = span.length;
        r->firstColumn = column;
        r->xOffset = xOffset;
    } else if (!(r->top == span.top && r->length == span.length &&
                 int64_t{column} ==
                     int64_t{r->firstColumn} + static_cast<int64_t>(r->columns.size()))) {
        target.runs.emplace_back();
        currentRun = static_cast<int32_t>(target.runs.size()) - 1;
        r = &target.runs.back();
        r->top = span.top;
        r->length = span.length;
        r->firstColumn = column;
        r->xOffset = xOffset;
    }
    // Text and sources are moved in, then cleared so both start empty for the next column.
    r->columns.push_back(ColumnEntry{std::move(columnText), pitch, std::move(columnSources_)});
    columnText.clear();
    columnSources_.clear();
    // Remembers where the column went, for LastCommittedOnPage.
    lastPage_ = run.currentPage;
    lastRun_ = currentRun;
    lastEntry_ = static_cast<int32_t>(r->columns.size()) - 1;
    lastWasSide_ = false;
    lastTarget_ = CommitTargetId();
}

void TTextProc::AddSideRun(BoxContent& target) {
    RunState& run = *run_;
    // Each side-note column becomes its own run in sideRuns, with the "<CP" mark of its style in
    // front; a column with no usable length is dropped.
    if (columnUsable_ <= 0) return;
    ColumnRun r;
    const int32_t pitch = ColumnPitchOf(box);
    r.firstColumn = column;
    r.xOffset = detail::ClampToInt32(int64_t{column} * pitch);
    r.top = columnTop_;
    r.length = columnUsable_;
    std::u16string text;
    text.reserve(columnText.size() + sideStyleName.size() + 4);
    text += u"<CP";
    text += sideStyleName;
    text += u'>';
    text += columnText;
    r.columns.push_back(ColumnEntry{std::move(text), pitch, std::move(columnSources_)});
    columnSources_.clear();
    target.sideRuns.push_back(std::move(r));
    lastPage_ = run.currentPage;
    lastRun_ = static_cast<int32_t>(target.sideRuns.size()) - 1;
    lastEntry_ = 0;
    lastWasSide_ = true;
}

ColumnEntry* TTextProc::LastCommittedOnPage() {
    RunState& run = *run_;
    // Returns null when the page, or for box columns the commit target, has changed since the last
    // commit, or when the stored indexes no longer fit the runs.
    if (lastPage_ < 0 || lastPage_ != run.currentPage || !run.HasPage()) return nullptr;
    TypesetPage& page = run.Page();
    if (!lastWasSide_ && lastTarget_ != CommitTargetId()) return nullptr;
    BoxContent* box = lastWasSide_ ? &page.textBox : CommitTargetBox();
    if (!box) return nullptr;
    BoxContent& target = *box;
    std::vector<ColumnRun>& runs = lastWasSide_ ? target.sideRuns : target.runs;
    if (lastRun_ < 0 || lastRun_ >= static_cast<int32_t>(runs.size())) return nullptr;
    ColumnRun& r = runs[static_cast<std::size_t>(lastRun_)];
    if (lastEntry_ < 0 || lastEntry_ >= static_cast<int32_t>(r.columns.size())) return nullptr;
    return &r.columns[static_cast<std::size_t>(lastEntry_)];
}

}  // namespace moshu
