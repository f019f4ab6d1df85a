// The matching of the characters a processor commits against the text they came from.
#include <algorithm>
#include <limits>

#include "typeset/source_spans.h"
#include "typeset/text_proc.h"

namespace moshu {

// Drops every pending mark and the matched column sources, so matching restarts with no stretch
// open and the cursor at position zero.
void TTextProc::ResetSources() {
    sourceMarks_.clear();
    sourceCursor_ = 0;
    sourceStart_ = 0;
    sourceLimit_ = 0;
    sourceClass_ = kSourceNone;
    columnSources_.clear();
}

// Opens a stretch of the source, searched from start up to limit with class cls, for the units the
// column gets from now on; does nothing when the run keeps no sources.
void TTextProc::BeginSource(int64_t start, int64_t limit, uint8_t cls) {
    if (!run_ || !run_->source) return;
    const int32_t at = PlainUnitCount(columnText);
    // A stretch that no unit of the column reached yet is replaced.
    while (!sourceMarks_.empty() && sourceMarks_.back().ordinal >= at)
        sourceMarks_.pop_back();
    sourceMarks_.push_back(SourceMark{at, start, limit, cls});
}

void TTextProc::MatchSources(std::u16string_view text, int32_t columnOrdinal, int32_t entryFirst,
                             std::vector<SourceSpan>& spans) {
    const SourceText* source = run_ ? run_->source : nullptr;
    if (!source) return;
    std::size_t nextMark = 0;
    ForEachPlainUnit(text, [&](std::size_t i, int32_t k) {
        // With columnOrdinal at zero or more every unit counts at that ordinal; with -1 each unit
        // counts at its own index k.
        const int32_t at = columnOrdinal >= 0 ? columnOrdinal : k;
        while (nextMark < sourceMarks_.size() && sourceMarks_[nextMark].ordinal <= at) {
            const SourceMark& m = sourceMarks_[nextMark++];
            // A mark with a negative start keeps the cursor where it is.
            if (m.start >= 0) sourceCursor_ = sourceStart_ = m.start;
            sourceLimit_ = m.limit;
            sourceClass_ = m.cls;
        }
        if (sourceClass_ == kSourceNone) return;
        const char16_t unit = IsPictureUnit(text, i) ? u'【' : text[i];
        int64_t p = source->Find(unit, sourceCursor_, sourceLimit_, sourceClass_);
        // A unit not found ahead is searched for again between the stretch start and the cursor.
        if (p < 0) p = source->FindBefore(unit, sourceCursor_, sourceStart_, sourceClass_);
        if (p < 0) return;
        AppendSource(spans, entryFirst + k, static_cast<int32_t>(p));
        sourceCursor_ = p + 1;
    });
    // Marks already applied are dropped, so a later call does not apply them again.
    sourceMarks_.erase(sourceMarks_.begin(),
                       sourceMarks_.begin() + static_cast<std::ptrdiff_t>(nextMark));
}

void TTextProc::TakeColumnSources() {
    // The marks that stand after the column's units belong to the next column.
    const int32_t consumed = PlainUnitCount(columnText);
    columnSources_.clear();
    if (consumed == 0) return;
    if (run_ && run_->source) MatchSources(columnText, -1, 0, columnSources_);
    // Example: after a column of 5 plain units, a mark at ordinal 7 moves to ordinal 2.
    for (SourceMark& m : sourceMarks_)
        m.ordinal = std::max(0, m.ordinal - consumed);
}

}  // namespace moshu
