// Double-line notes (小字雙行): a note is set in two half-width lines side by side in the
// column, right line first, balanced as evenly as the characters allow, and continued at the
// top of the next column when it does not fit.
#include <algorithm>

#include "markup/char_classes.h"
#include "params/length_math.h"
#include "typeset/text_proc.h"

namespace moshu {

bool TTextProc::HasLeft(const std::vector<LayoutItem>& items, std::size_t from) {
    for (std::size_t i = from; i < items.size(); ++i) {
        if (!items[i].Done()) return true;
    }
    return false;
}

int64_t TTextProc::RestLength(std::vector<LayoutItem>& items, std::size_t from, int64_t cap) {
    // The walk stops as soon as the sum exceeds `cap`, so measuring a long note column by
    // column costs no more than placing it.
    const int32_t mode = run_->Mode();
    int64_t sum = 0;
    for (std::size_t i = from; i < items.size(); ++i) {
        LayoutItem& it = items[i];
        if (it.Done()) continue;
        if (it.kind == ITEM_CIRCLED) {
            sum += it.pitch;
            if (sum > cap) return cap + 1;
            continue;
        }
        bool all = false;
        const std::size_t k =
            WalkUnitsWithLastGt(it.text, it.pos, it.pitch, cap - sum, mode, it.lastGt, units_, all);
        if (!all) return cap + 1;
        for (std::size_t j = 0; j < k; ++j)
            sum += units_[j].length;
    }
    return sum;
}

int64_t TTextProc::FirstCellLength(const std::vector<LayoutItem>& items, std::size_t from) {
    const int32_t mode = run_->Mode();
    for (std::size_t i = from; i < items.size(); ++i) {
        const LayoutItem& it = items[i];
        if (it.Done()) continue;
        if (it.kind == ITEM_CIRCLED) return it.pitch;
        std::size_t p = it.pos;
        while (p < it.text.size()) {
            const TextUnit u = ReadTextUnit(it.text, p, it.pitch, mode, it.lastGt);
            if (u.length > 0) return u.length;
            p = u.end;
        }
    }
    return 0;
}

int32_t TTextProc::BalancedLength(const std::vector<LayoutItem>& items, std::size_t from) {
    const int32_t mode = run_->Mode();
    const bool readingMarks = mode <= BIAODIAN_JUDIAN;
    balance_.clear();
    for (std::size_t i = from; i < items.size(); ++i) {
        const LayoutItem& it = items[i];
        if (it.Done()) continue;
        if (it.kind == ITEM_CIRCLED) {
            balance_.push_back(it.pitch);
            continue;
        }
        const std::u16string_view text = it.text;
        std::size_t p = it.pos;
        while (p < text.size()) {
            const TextUnit u = ReadTextUnit(text, p, it.pitch, mode, it.lastGt);
            p = u.end;
            if (u.isTag) {
                if (u.length > 0) balance_.push_back(it.pitch);  // a picture character
                continue;
            }
            if (readingMarks && IsPunctuationMark(u.ch)) continue;  // removed first
            if (mode == BIAODIAN_ZHINENG && IsHalfCell(u.ch)) {
                balance_.push_back(it.pitch / 2);
            } else if (mode == BIAODIAN_ZHINENG && IsBookTitleMark(u.ch)) {
                balance_.push_back(0);
            } else {
                balance_.push_back(it.pitch);
            }
        }
    }
    if (balance_.empty()) return 0;
    // a grows from the front (right line), b from the back (left line); ties go to the front.
    int64_t a = balance_.front();
    int64_t b = balance_.back();
    std::size_t i = balance_.size() - 1;
    std::size_t j = 0;
    while (true) {
        if (b < a) {
            --i;
            if (j >= i) break;
            b += balance_[i];
        } else {
            ++j;
            if (j >= i) break;
            a += balance_[j];
        }
    }
    return detail::ClampToInt32(std::max(a, b));
}

void TTextProc::WriteNotePiece(PreparedSegment& note, int64_t length, bool force, bool midColumn) {
    const bool doubleLine = box.ZHU_FONT.DOUBLE_LINE;
    const int64_t before = remaining;
    const int64_t base = int64_t{columnTop_} + columnUsable_ - before;
    columnText += u"<ZW>";
    if (!doubleLine) {
        int64_t room = length;
        int32_t cells = 0;
        PlaceItems(note.items, note.ri, room, cells, force, base);
        CloseAllTags();
        remaining = detail::ClampToInt32(before - (length - room));
        noteRows_ = detail::ClampToInt32(int64_t{noteRows_} + cells);
    } else {
        // A mark hanging below a line in mid-column takes its room there, or the text after
        // the note would run past the column end; one that would pass the column end stays a
        // hang.
        const auto countHang = [&](int64_t& used, int32_t& cells) {
            if (midColumn && hangLength_ > 0 && used + hangLength_ <= before) {
                used += hangLength_;
                cells += hangCells_;
            }
        };
        int64_t usedRight = 0;
        int64_t usedLeft = 0;
        int32_t cellsRight = 0;
        int32_t cellsLeft = 0;
        const bool writeRight = !note.explicitSplit || HasLeft(note.items, note.ri);
        if (writeRight) {
            columnText += u"<R>";
            int64_t room = length;
            PlaceItems(note.items, note.ri, room, cellsRight, force, base);
            CloseAllTags();
            columnText += u"<-R>";
            usedRight = length - room;
            countHang(usedRight, cellsRight);
            force = false;
        }
        std::vector<LayoutItem>& leftItems = note.explicitSplit ? note.left : note.items;
        std::size_t& leftIdx = note.explicitSplit ? note.li : note.ri;
        if (!note.explicitSplit || HasLeft(leftItems, leftIdx)) {
            columnText += u"<L>";
            int64_t room = length;
            PlaceItems(leftItems, leftIdx, room, cellsLeft, force, base);
            CloseAllTags();
            columnText += u"<-L>";
            usedLeft = length - room;
            countHang(usedLeft, cellsLeft);
        }
        remaining = detail::ClampToInt32(before - std::max(usedRight, usedLeft));
        noteRows_ = detail::ClampToInt32(int64_t{noteRows_} + std::max(cellsRight, cellsLeft));
    }
    columnText += u"<-ZW>";
}

void TTextProc::FillNote(PreparedSegment& note, bool lastSegment) {
    const bool doubleLine = box.ZHU_FONT.DOUBLE_LINE;
    const bool spread = lineMode && !noSpread;
    while (!aborted) {
        const bool rightLeft = HasLeft(note.items, note.ri);
        const bool leftLeft = note.explicitSplit && HasLeft(note.left, note.li);
        if (!rightLeft && !leftLeft) break;
        if (needNewColumn) {
            StartColumn();
            if (aborted) break;
        }
        const int64_t rem = remaining;
        int64_t d = 0;
        if (!doubleLine) {
            d = RestLength(note.items, note.ri, rem);
        } else if (note.explicitSplit) {
            d = std::max(RestLength(note.items, note.ri, rem), RestLength(note.left, note.li, rem));
        } else {
            const int64_t cap = 2 * rem + 1;
            d = RestLength(note.items, note.ri, cap) / 2;
            if (rem >= d || spread) d = BalancedLength(note.items, note.ri);
        }

        // Progress marker: the cursors of both lines (items are placed in order).
        const auto marker = [&note]() {
            std::size_t sum = note.ri + note.li;
            if (note.ri < note.items.size()) sum += note.items[note.ri].pos;
            if (note.li < note.left.size()) sum += note.left[note.li].pos;
            return sum;
        };
        const std::vector<LayoutItem>& first = rightLeft ? note.items : note.left;
        const std::size_t firstIdx = rightLeft ? note.ri : note.li;
        const auto forceFirst = [&]() {
            for (std::size_t i = firstIdx; i < first.size(); ++i) {
                if (!first[i].Done()) return ShouldForce(first[i]);
            }
            return false;
        };

        if (spread) {
            // Line-per-column: the note is one piece; the line's last segment ends the column.
            const std::size_t before = marker();
            WriteNotePiece(note, d, forceFirst());
            const bool more =
                HasLeft(note.items, note.ri) || (note.explicitSplit && HasLeft(note.left, note.li));
            if (!more && lastSegment) {
                AppendJustification();
                CommitColumn();
            } else if (more && marker() == before) {
                CommitColumn();
            }
            if (!more) break;
            continue;
        }

        if (rem < d) {
            // The note does not fit into the rest of the column: fill both lines down to the
            // column end and continue in the next column.
            const bool fits = FirstCellLength(first, firstIdx) <= rem;
            const bool force = !fits && forceFirst();
            if (fits || force) WriteNotePiece(note, rem, force);
            if (remaining != 0) AppendJustification();
            CommitColumn();
            if (stalled_ > kMaxStalledColumns) aborted = true;
            continue;
        }

        const std::size_t before = marker();
        WriteNotePiece(note, d, false, true);
        if (marker() == before) {
            // Nothing could be placed (it cannot happen with sound lengths): end the column
            // so that the note moves on.
            if (remaining != 0) AppendJustification();
            CommitColumn();
            if (stalled_ > kMaxStalledColumns) aborted = true;
        }
    }
}

}  // namespace moshu
