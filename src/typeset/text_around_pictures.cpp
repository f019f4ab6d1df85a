// The room pictures leave to the text: a column whose centre a picture's obstacle crosses
// starts below it, ends above it, or is filled in two parts, above and below it. The parts of
// one column are written into one column text; every part after the first begins with
// "<M=" n ">", n being its distance in length units from the column's top, so that the
// drawing sets each part where it belongs.
#include <algorithm>

#include "markup/tags.h"
#include "params/length_math.h"
#include "typeset/text_proc.h"

namespace moshu {

namespace {

struct Interval {
    int64_t top;
    int64_t bottom;
};

int64_t FloorToCells(int64_t v, int64_t h) {
    if (h <= 0) return v;
    int64_t q = v / h;
    if (v % h != 0 && v < 0) --q;
    return q * h;
}

int64_t CeilToCells(int64_t v, int64_t h) {
    if (h <= 0) return v;
    int64_t q = v / h;
    if (v % h != 0 && v > 0) ++q;
    return q * h;
}

}  // namespace

int32_t TTextProc::ColumnPitch() const {
    return detail::ClampToInt32(int64_t{box.columnWidth} + box.SPLIT_LINE_WIDTH);
}

BoxContent* TTextProc::HostBox() {
    RunState& run = *run_;
    if (run.tableActive && run.table.current >= 0 &&
        run.table.current < static_cast<int32_t>(run.table.bands.size()))
        return &run.table.bands[static_cast<std::size_t>(run.table.current)].content;
    return run.HasPage() ? &run.Page().textBox : nullptr;
}

int32_t TTextProc::CommitTargetId() const {
    if (kind != PROC_TEXT_BOX || !run_) return 0;
    if (run_->bandActive) return 1 + run_->bands.current;
    if (run_->tableActive) return -1 - run_->table.current;
    return 0;
}

BoxContent* TTextProc::CommitTargetBox() {
    RunState& run = *run_;
    const int32_t id = CommitTargetId();
    if (id > 0) {
        const std::size_t i = static_cast<std::size_t>(id - 1);
        return i < run.bands.bands.size() ? &run.bands.bands[i].content : nullptr;
    }
    if (id < 0) {
        const std::size_t i = static_cast<std::size_t>(-1 - id);
        return i < run.table.bands.size() ? &run.table.bands[i].content : nullptr;
    }
    if (!run.HasPage()) return nullptr;
    return kind == PROC_HEAD_BOX ? &run.Page().headBox : &run.Page().textBox;
}

void TTextProc::ColumnParts(int32_t col, std::vector<ColumnSpanResult>& parts, bool& covered) {
    parts.clear();
    covered = false;
    const int64_t full =
        std::max<int64_t>(0, int64_t{box.BOX_HEIGHT} - box.TOP_SPACE - box.BOTTOM_SPACE);
    if (full <= 0) return;
    // Pictures concern the main text only: head notes and side notes keep whole columns.
    BoxContent* host = kind == PROC_TEXT_BOX ? HostBox() : nullptr;
    if (!host || host->obstacles.empty()) {
        parts.push_back({0, detail::ClampToInt32(full)});
        return;
    }
    RunState& run = *run_;
    const int64_t pitch = ColumnPitch();
    const int64_t centre = int64_t{col} * pitch + pitch / 2;
    // In a band layout the obstacles are measured from the top of the text area (or of the
    // table band holding the layout) and are moved into the current band.
    const bool inBand = run.bandActive && run.bands.current >= 0 &&
                        run.bands.current < static_cast<int32_t>(run.bands.bands.size());
    const int64_t h = box.charHeight;
    const int64_t bandTop =
        inBand ? run.bands.bands[static_cast<std::size_t>(run.bands.current)].top : 0;

    std::vector<Interval> cut;
    for (const Obstacle& o : host->obstacles) {
        if (centre < o.xFrom || centre > o.xTo) continue;
        int64_t top = o.top;
        int64_t bottom = o.bottom;
        if (inBand) {
            bottom -= FloorToCells(bandTop, h);
            top -= CeilToCells(bandTop, h);
            if (top >= full || bottom < 0) continue;  // below or above the band
            if (top < 0) top = 0;
        }
        top = std::max<int64_t>(top, 0);
        bottom = std::min<int64_t>(bottom, full - 1);
        if (top > bottom) continue;
        cut.push_back({top, bottom});
    }
    std::sort(cut.begin(), cut.end(),
              [](const Interval& a, const Interval& b) { return a.top < b.top; });
    int64_t cursor = 0;
    for (const Interval& c : cut) {
        if (c.top > cursor)
            parts.push_back({detail::ClampToInt32(cursor), detail::ClampToInt32(c.top - cursor)});
        cursor = std::max(cursor, c.bottom + 1);
    }
    if (cursor < full)
        parts.push_back({detail::ClampToInt32(cursor), detail::ClampToInt32(full - cursor)});
    covered = parts.empty();
}

void TTextProc::RefreshSplitState() {
    splitColumn = column;
    splitPart_ = 0;
    partStart_ = 0;
    ColumnParts(column, parts_, columnCovered_);
    partsColumn_ = column;
    splitMode = parts_.size() >= 2 ? 1 : 0;
}

ColumnSpanResult TTextProc::ColumnSpan(int32_t col) {
    if (splitMode != 0 && col == splitColumn && partsColumn_ == col && !parts_.empty())
        return parts_[std::min<std::size_t>(static_cast<std::size_t>(splitPart_),
                                            parts_.size() - 1)];
    std::vector<ColumnSpanResult> parts;
    bool covered = false;
    ColumnParts(col, parts, covered);
    return parts.empty() ? ColumnSpanResult{0, 0} : parts.front();
}

ColumnSpanResult TTextProc::ColumnExtent(int32_t col) {
    std::vector<ColumnSpanResult> fresh;
    const std::vector<ColumnSpanResult>* parts = &parts_;
    if (partsColumn_ != col) {
        bool covered = false;
        ColumnParts(col, fresh, covered);
        parts = &fresh;
    }
    if (parts->empty()) return {0, 0};
    const ColumnSpanResult& first = parts->front();
    const ColumnSpanResult& last = parts->back();
    return {first.top, detail::ClampToInt32(int64_t{last.top} + last.length - first.top)};
}

bool TTextProc::NextColumnPart() {
    if (kind != PROC_TEXT_BOX || splitMode != 1 || splitColumn != column ||
        partsColumn_ != column || needNewColumn)
        return false;
    const std::size_t next = static_cast<std::size_t>(splitPart_) + 1;
    if (next >= parts_.size()) return false;
    // A part that received nothing keeps no record of its room.
    if (columnText.size() > partStart_ &&
        std::u16string_view(columnText).substr(partStart_).starts_with(u"<T=") &&
        columnText.find(u'>', partStart_) == columnText.size() - 1)
        columnText.resize(partStart_);
    // The drawing sets each part as a text of its own: a special format is continued and the
    // font and spacing tags are opened again in the next part.
    CloseSpecialPiece(false);
    fontOpen_ = false;
    openFont_.clear();
    spacingOpen_ = false;
    openSpacing_.clear();

    splitPart_ = static_cast<int32_t>(next);
    if (next + 1 >= parts_.size()) splitMode = 2;
    const ColumnSpanResult& part = parts_[next];
    partStart_ = columnText.size();
    columnText += u"<M=";
    AppendDecimal(columnText, int64_t{part.top} - parts_.front().top);
    columnText += u'>';
    bigCells_ = 0;
    noteRows_ = 0;
    columnTop_ = part.top;
    columnUsable_ = part.length;
    remaining = part.length;
    return true;
}

}  // namespace moshu
