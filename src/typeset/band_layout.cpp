// Band layouts (【FL m-a[+g]-b[+g]…】 … 【L】 … 【-FL】): the text area is divided into
// horizontal bands, each with columns of its own height. Text fills one band at a time; 【L】
// goes on in the next band from the column where the layout began, and the bands are written
// into the page when the layout ends or leaves the page.
#include <algorithm>
#include <cmath>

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

}  // namespace

void TTextProc::BandCommand(std::u16string_view name) {
    if (kind != PROC_TEXT_BOX) return;
    if (name == u"L") {
        NextBand();
    } else if (name == u"-FL") {
        EndBands();
    } else {
        BeginBands(name.substr(2));
    }
}

void TTextProc::BeginBands(std::u16string_view spec) {
    RunState& run = *run_;
    if (run.bandActive) EndBands();
    const std::size_t dash = spec.find(u'-');
    const std::u16string_view m = spec.substr(0, dash);
    const bool continuous = m.empty() ? run.tableActive : ReadLeadingDecimal(m) != 0;

    const int64_t h = box.charHeight;
    const int64_t usable = int64_t{box.BOX_HEIGHT} - box.TOP_SPACE - box.BOTTOM_SPACE;
    if (h <= 0 || usable <= 0 || dash == npos) return;

    std::vector<LayoutBand> bands;
    int64_t sum = 0;  // leading gap, heights and gaps so far
    std::u16string_view rest = spec.substr(dash + 1);
    for (bool first = true; static_cast<int32_t>(bands.size()) < kMaxBands; first = false) {
        const std::size_t next = rest.find(u'-');
        const std::u16string_view item = rest.substr(0, next);
        const std::size_t plus = item.find(u'+');
        const double a = ReadLeadingDecimal(item.substr(0, plus));
        const double g =
            plus == npos ? 0.0 : std::max(0.0, ReadLeadingDecimal(item.substr(plus + 1)));
        const int64_t gap = std::min<int64_t>(static_cast<int64_t>(std::trunc(g * h)), usable);
        int64_t cells = static_cast<int64_t>(std::trunc(a));
        if (cells <= 0) {
            // A band without cells ends the list; the first one only leaves a gap above all
            // bands.
            if (!first) break;
            sum = std::min(sum + gap, usable);
        } else {
            int64_t height = std::min<int64_t>(static_cast<int64_t>(std::trunc(a * h)), usable);
            if (sum + height >= usable) {
                cells = (usable - sum) / h;
                height = cells * h;
            }
            if (cells <= 0) break;
            LayoutBand band;
            band.top = detail::ClampToInt32(sum);
            band.cells = detail::ClampToInt32(cells);
            band.height = detail::ClampToInt32(height);
            band.gap = detail::ClampToInt32(gap);
            bands.push_back(std::move(band));
            sum = std::min(sum + height + gap, usable);
        }
        if (next == npos) break;
        rest.remove_prefix(next + 1);
    }
    if (bands.empty()) return;

    BandLayoutState& s = run.bands;
    s = BandLayoutState{};
    s.bands = std::move(bands);
    s.continuous = continuous;
    s.cellHeight = box.charHeight;
    s.savedBoxHeight = box.BOX_HEIGHT;
    s.savedTextPerLine = box.TEXT_PER_LINE;
    s.savedZhuPerLine = box.ZHU_PER_LINE;
    s.savedLines = box.LINES;
    s.savedZhuHeight = box.zhuHeight;
    s.savedCharHeight = box.charHeight;
    s.startColumn = column;
    for (LayoutBand& b : s.bands)
        b.reached = column;
    run.bandActive = true;
    SwitchBand();
}

void TTextProc::ApplyBandBox() {
    BandLayoutState& s = run_->bands;
    if (s.bands.empty()) return;
    s.current = std::clamp<int32_t>(s.current, 0, static_cast<int32_t>(s.bands.size()) - 1);
    const LayoutBand& b = s.bands[static_cast<std::size_t>(s.current)];
    box.BOX_HEIGHT =
        detail::ClampToInt32(int64_t{s.cellHeight} * b.cells + box.TOP_SPACE + box.BOTTOM_SPACE);
    box.TEXT_PER_LINE = b.cells;
    box.ZHU_PER_LINE = b.cells;
    box.charHeight = s.cellHeight;
    box.zhuHeight = s.cellHeight;
    box.LINES = s.continuous ? kUnlimitedColumns : s.savedLines;
}

void TTextProc::SwitchBand() {
    ApplyBandBox();
    currentRun = -1;  // the band's last run
    needNewColumn = true;
    RefreshSplitState();
    if (column < ColumnsOnPage()) remaining = ColumnSpan(column).length;
}

void TTextProc::NextBand() {
    RunState& run = *run_;
    if (!run.bandActive || run.bands.bands.empty()) return;
    BandLayoutState& s = run.bands;
    // An 【L】 right at the start of the layout only marks it as started.
    if (s.current == 0 && !s.started && !HoldsColumns(s.bands[0].content)) {
        s.started = true;
        return;
    }
    s.started = true;
    LayoutBand& band = s.bands[static_cast<std::size_t>(s.current)];
    band.reached = std::max(band.reached, column);
    if (s.current + 1 < static_cast<int32_t>(s.bands.size())) {
        ++s.current;
        column = s.startColumn;
        SwitchBand();
    } else {
        // Past the last band: the bands go into the page and band 0 of a new page follows.
        OpenPage();
    }
}

int32_t TTextProc::FlushBands() {
    RunState& run = *run_;
    BandLayoutState& s = run.bands;
    if (s.current >= 0 && s.current < static_cast<int32_t>(s.bands.size())) {
        LayoutBand& band = s.bands[static_cast<std::size_t>(s.current)];
        band.reached = std::max(band.reached, column);
    }
    // The box the bands belong to: a table band when the layout stands in a table.
    BoxContent* host = HostBox();
    int32_t reached = s.startColumn;
    for (LayoutBand& band : s.bands) {
        reached = std::max(reached, band.reached);
        for (ColumnRun& r : band.content.runs) {
            if (r.columns.empty()) continue;
            r.top = detail::ClampToInt32(int64_t{r.top} + band.top);
            r.length = detail::ClampToInt32(int64_t{s.cellHeight} * band.cells);
            if (host) host->runs.push_back(std::move(r));
        }
        band.content = BoxContent{};
        band.reached = 0;
    }
    // A fresh run takes the text that follows.
    if (host) host->runs.emplace_back();
    lastPage_ = -1;
    return reached;
}

void TTextProc::EndBands() {
    RunState& run = *run_;
    if (!run.bandActive) return;
    const int32_t reached = FlushBands();
    BandLayoutState& s = run.bands;
    box.BOX_HEIGHT = s.savedBoxHeight;
    box.TEXT_PER_LINE = s.savedTextPerLine;
    box.ZHU_PER_LINE = s.savedZhuPerLine;
    box.LINES = s.savedLines;
    box.zhuHeight = s.savedZhuHeight;
    box.charHeight = s.savedCharHeight;
    run.bandActive = false;
    s = BandLayoutState{};
    column = reached;
    currentRun = -1;  // the fresh run
    needNewColumn = true;
    RefreshSplitState();
    if (column < ColumnsOnPage()) remaining = ColumnSpan(column).length;
}

void TTextProc::CommitToBand() {
    RunState& run = *run_;
    if (BoxContent* target = CommitTargetBox()) {
        AddToBox(*target);
        return;
    }
    // No band to take it (cannot happen while a layout is active): the page keeps it.
    if (run.HasPage()) AddToBox(run.Page().textBox);
}

void TTextProc::BoxRebound() {
    if (kind != PROC_TEXT_BOX || !run_) return;
    RunState& run = *run_;
    // The new box takes the open layouts' geometry; they restore the new box when they end.
    if (run.tableActive) {
        run.table.savedBox = box;
        ApplyTableBand();
    }
    if (run.bandActive) {
        BandLayoutState& s = run.bands;
        s.savedBoxHeight = box.BOX_HEIGHT;
        s.savedTextPerLine = box.TEXT_PER_LINE;
        s.savedZhuPerLine = box.ZHU_PER_LINE;
        s.savedLines = box.LINES;
        s.savedZhuHeight = box.zhuHeight;
        s.savedCharHeight = box.charHeight;
        ApplyBandBox();
    }
}

}  // namespace moshu
