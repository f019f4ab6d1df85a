// Tables (【BG a-b-…[#opts#]】 … 【G】 … 【H】 … 【-BG】): the box height is divided into bands
// of a, b, … cells of a common pitch. A row's bands are filled one after the other (【G】), each
// from the row's first column; a finished row (【H】, or 【G】 past the last band) is written
// into the pages as table blocks, which continue on the next page when the row is wider than
// the columns left.
#include <algorithm>

#include "markup/tags.h"
#include "params/length_math.h"
#include "typeset/text_proc.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

bool HoldsColumns(const BoxContent& content) {
    for (const ColumnRun& r : content.runs)
        if (!r.columns.empty()) return true;
    return false;
}

// The columns [from, from + count) of a band, renumbered from 0, with the pictures that start
// in them.
void MoveColumns(BoxContent& band, BoxContent& out, int64_t from, int64_t count, int64_t pitch) {
    const int64_t to = from + count;
    for (const ColumnRun& r : band.runs) {
        const int64_t first = r.firstColumn;
        const int64_t last = first + static_cast<int64_t>(r.columns.size());
        const int64_t a = std::max(first, from);
        const int64_t b = std::min(last, to);
        if (a >= b) continue;
        ColumnRun part;
        part.firstColumn = detail::ClampToInt32(a - from);
        part.xOffset = detail::ClampToInt32((a - from) * pitch);
        part.top = r.top;
        part.length = r.length;
        part.columns.assign(r.columns.begin() + (a - first), r.columns.begin() + (b - first));
        out.runs.push_back(std::move(part));
    }
    const int32_t shift = detail::ClampToInt32(from * pitch);
    for (const PicturePiece& p : band.pictures) {
        if (p.firstPageColumn < from || p.firstPageColumn >= to) continue;
        PicturePiece moved = p;
        moved.x = detail::ClampToInt32(int64_t{p.x} - shift);
        moved.firstPageColumn = detail::ClampToInt32(p.firstPageColumn - from);
        moved.lastPageColumn = detail::ClampToInt32(p.lastPageColumn - from);
        out.pictures.push_back(moved);
    }
    for (const Obstacle& o : band.obstacles) {
        const int64_t column = pitch > 0 ? o.xFrom / pitch : 0;
        if (column < from || column >= to) continue;
        Obstacle moved = o;
        moved.xFrom = detail::ClampToInt32(int64_t{o.xFrom} - shift);
        moved.xTo = detail::ClampToInt32(int64_t{o.xTo} - shift);
        out.obstacles.push_back(moved);
    }
}

}  // namespace

void TTextProc::TableCommand(std::u16string_view name, std::size_t tokenLength) {
    if (kind != PROC_TEXT_BOX) return;
    RunState& run = *run_;
    // The command that writes a row out records where its token ends in the text.
    const int32_t position =
        detail::ClampToInt32(run.textPosition + static_cast<int64_t>(tokenLength) - 1);
    if (name == u"G") {
        NextCell(position);
    } else if (name == u"H") {
        NextRow(position);
    } else if (name == u"-BG") {
        EndTable(position);
    } else {
        BeginTable(name.substr(2), position);
    }
}

int32_t TTextProc::PageColumns(int32_t page) {
    RunState& run = *run_;
    int32_t n = 0;
    if (page >= 0 && page < run.PageCount())
        n = run.book->pages[static_cast<std::size_t>(page)].textBox.columnCount;
    if (n <= 0) n = run.Style().textBox.LINES;
    return std::max(n, 1);
}

void TTextProc::BeginTable(std::u16string_view spec, int32_t position) {
    RunState& run = *run_;
    const std::size_t hash = spec.find(u'#');
    const std::u16string_view numbers = spec.substr(0, hash);
    bool ruled = false;
    if (hash != npos) {
        const std::u16string_view opts = spec.substr(hash + 1);
        ruled = opts.substr(0, opts.find(u'#')).find(u'l') != npos;
    }
    std::vector<int64_t> cells;
    int64_t sum = 0;
    for (std::u16string_view rest = numbers; static_cast<int32_t>(cells.size()) < kMaxBands;) {
        const std::size_t dash = rest.find(u'-');
        const int64_t n =
            std::clamp<int64_t>(ReadLeadingInt(rest.substr(0, dash)), 0, kMaxBandCells);
        cells.push_back(n);
        sum += n;
        if (dash == npos) break;
        rest.remove_prefix(dash + 1);
    }
    if (sum <= 0) return;  // a table of no cells sets nothing

    // A table ends the band layout and any table before it.
    if (run.bandActive) EndBands();
    if (run.tableActive) EndTable(position);
    const int64_t n = static_cast<int64_t>(cells.size());
    const int64_t spaces = int64_t{box.TOP_SPACE} + box.BOTTOM_SPACE;
    const int64_t split = box.SPLIT_LINE_WIDTH;
    const int64_t m = (int64_t{box.BOX_HEIGHT} - n * spaces - split * (n - 1)) / sum;
    // A box too low for one cell of every band cannot hold the table: the text goes on
    // outside it.
    if (m <= 0) return;

    TableState& t = run.table;
    t = TableState{};
    t.cellPitch = detail::ClampToInt32(m);
    t.ruled = ruled;
    t.savedBox = box;
    int64_t top = 0;
    for (const int64_t c : cells) {
        TableBand band;
        const int64_t height = c * m + spaces;
        band.top = detail::ClampToInt32(top);
        band.cells = detail::ClampToInt32(c);
        band.height = detail::ClampToInt32(height);
        t.bands.push_back(std::move(band));
        top += height + split;
    }
    // The table starts at the text's next column, or at the head of the next page.
    t.page = run.currentPage;
    t.nextFree = column;
    if (t.nextFree >= ColumnsOnPage()) {
        t.page = run.currentPage + 1;
        t.nextFree = 0;
    }
    run.tableActive = true;
    column = 0;
    SwitchTableBand();
}

void TTextProc::ApplyTableBand() {
    TableState& t = run_->table;
    if (t.bands.empty()) return;
    t.current = std::clamp<int32_t>(t.current, 0, static_cast<int32_t>(t.bands.size()) - 1);
    const TableBand& band = t.bands[static_cast<std::size_t>(t.current)];
    // A private copy of the box: unlimited columns, cells of the table's pitch.
    box = t.savedBox;
    box.LINES = kUnlimitedColumns;
    box.BOX_HEIGHT =
        detail::ClampToInt32(int64_t{t.cellPitch} * band.cells + box.TOP_SPACE + box.BOTTOM_SPACE);
    box.TEXT_PER_LINE = band.cells;
    box.ZHU_PER_LINE = band.cells;
    box.charHeight = t.cellPitch;
    box.zhuHeight = t.cellPitch;
    // The drawing sets a table's characters in cells of its pitch: so are they measured.
    box.TEXT_FONT.WORD_HEIGHT = t.cellPitch;
    box.ZHU_FONT.WORD_HEIGHT = t.cellPitch;
}

void TTextProc::SwitchTableBand() {
    ApplyTableBand();
    column = 0;
    currentRun = -1;
    needNewColumn = true;
    RefreshSplitState();
    if (column < ColumnsOnPage()) remaining = ColumnSpan(column).length;
}

void TTextProc::NextCell(int32_t position) {
    RunState& run = *run_;
    if (!run.tableActive || run.table.bands.empty()) return;
    if (run.bandActive) EndBands();
    TableState& t = run.table;
    // A 【G】 before anything of the row only marks the row as started.
    if (t.current == 0 && !t.rowStarted && !HoldsColumns(t.bands[0].content)) {
        t.rowStarted = true;
        return;
    }
    t.rowStarted = true;
    if (t.current + 1 < static_cast<int32_t>(t.bands.size())) {
        ++t.current;
    } else {
        WriteRow(position);
        t.current = 0;
    }
    SwitchTableBand();
}

void TTextProc::NextRow(int32_t position) {
    RunState& run = *run_;
    if (!run.tableActive) return;
    if (run.bandActive) EndBands();
    WriteRow(position);
    run.table.current = 0;
    run.table.rowStarted = false;
    SwitchTableBand();
}

void TTextProc::EndTable(int32_t position) {
    RunState& run = *run_;
    if (!run.tableActive) return;
    if (run.bandActive) EndBands();
    WriteRow(position);
    TableState& t = run.table;
    box = t.savedBox;
    run.tableActive = false;
    // The text goes on after the table, in a run of its own.
    EnsurePage(t.page);
    run.currentPage = t.page;
    column = t.nextFree;
    run.Page().textBox.runs.emplace_back();
    currentRun = static_cast<int32_t>(run.Page().textBox.runs.size()) - 1;
    t = TableState{};
    needNewColumn = true;
    RefreshSplitState();
    if (column < ColumnsOnPage()) remaining = ColumnSpan(column).length;
}

void TTextProc::WriteRow(int32_t position) {
    RunState& run = *run_;
    TableState& t = run.table;
    const int64_t pitch = ColumnPitch();
    // The row is as wide as the widest band, pictures included.
    int64_t width = 0;
    for (const TableBand& band : t.bands) {
        for (const ColumnRun& r : band.content.runs)
            if (!r.columns.empty())
                width = std::max(width,
                                 int64_t{r.firstColumn} + static_cast<int64_t>(r.columns.size()));
        for (const PicturePiece& p : band.content.pictures)
            width = std::max<int64_t>(width, int64_t{p.lastPageColumn} + 1);
    }
    for (int64_t start = 0; start < width;) {
        EnsurePage(t.page);
        const int32_t columns = PageColumns(t.page);
        if (t.nextFree >= columns) {
            ++t.page;
            t.nextFree = 0;
            continue;
        }
        const int64_t take = std::min<int64_t>(width - start, columns - t.nextFree);
        TableBlock block;
        block.firstColumn = t.nextFree;
        block.lastColumn = detail::ClampToInt32(t.nextFree + take - 1);
        block.cellPitch = t.cellPitch;
        block.textPosition = position;
        block.ruled = t.ruled;
        TypesetPage& page = run.book->pages[static_cast<std::size_t>(t.page)];
        for (TableBand& band : t.bands) {
            BoxContent content;
            content.kind = 1;
            content.styleName = page.textBox.styleName;
            content.top = band.top;
            content.cells = band.cells;
            content.height = band.height;
            MoveColumns(band.content, content, start, take, pitch);
            block.bands.push_back(std::move(content));
        }
        page.textBox.tables.push_back(std::move(block));
        start += take;
        t.nextFree = detail::ClampToInt32(t.nextFree + take);
        if (t.nextFree >= columns) {
            ++t.page;
            t.nextFree = 0;
        }
    }
    EnsurePage(t.page);
    run.currentPage = t.page;
    for (TableBand& band : t.bands)
        band.content = BoxContent{};
    t.reserved.clear();
    lastPage_ = -1;
}

void TTextProc::TableBreak() {
    RunState& run = *run_;
    TableState& t = run.table;
    WriteRow(detail::ClampToInt32(run.textPosition));
    // The table goes on at the head of the next page (unless the row just filled its page),
    // in the band it was in.
    if (t.nextFree > 0) {
        ++t.page;
        t.nextFree = 0;
    }
    EnsurePage(t.page);
    run.currentPage = t.page;
    t.rowStarted = true;
    SwitchTableBand();
}

}  // namespace moshu
