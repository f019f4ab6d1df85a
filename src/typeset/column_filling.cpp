// Filling columns with main text: starting a column with its indent, placing items down to
// the column's usable length, the rules that keep punctuation away from column heads and
// ends, and the markup written for each column.
#include <algorithm>

#include "markup/char_classes.h"
#include "markup/tags.h"
#include "params/length_math.h"
#include "typeset/source_spans.h"
#include "typeset/text_proc.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string::npos;

bool IsModern(int32_t mode) {
    return mode == BIAODIAN_PUTONG || mode == BIAODIAN_ZHINENG;
}

// An indent of `cells` cells, cut so that the column keeps room for one character.
int32_t IndentCells(int32_t cells, int64_t usable, int32_t pitch) {
    int64_t n = std::clamp<int64_t>(cells, 0, kMaxIndentCells);
    if (pitch > 0) n = std::min<int64_t>(n, std::max<int64_t>(0, (usable - pitch) / pitch));
    return static_cast<int32_t>(n);
}

bool IsCharUnit(const TextUnit& u) {
    return !u.isTag || u.length > 0;
}

}  // namespace

void TTextProc::StartColumn() {
    while (column >= ColumnsOnPage()) {
        OpenPage();  // the head box may pass pages whose columns are taken
        if (aborted) return;
    }
    if (!columnText.empty()) TakeColumnSources();
    columnText.clear();
    bigCells_ = 0;
    noteRows_ = 0;
    fontOpen_ = false;
    openFont_.clear();
    spacingOpen_ = false;
    openSpacing_.clear();
    openTs_ = -1;
    columnCharsPlaced_ = 0;
    needNewColumn = false;

    const ColumnSpanResult span = ColumnSpan(column);
    int64_t usable = span.length;
    columnTop_ = span.top;
    if (kind == PROC_SIDE_NOTES && firstTopOffset != 0) {
        // The first column of a side note starts level with its anchor.
        columnTop_ = detail::ClampToInt32(int64_t{columnTop_} + firstTopOffset);
        usable -= firstTopOffset;
        firstTopOffset = 0;
    }
    columnUsable_ = detail::ClampToInt32(usable);

    int64_t rem = usable;
    if (indentMode == 2) {
        const int32_t pitch = BigPitch();
        if (indentPending) {
            if (firstIndent < 0) {
                // A raised column reaches one cell above the text area.
                columnText += u"<TT>";
                rem += pitch;
            } else {
                const int32_t cells = IndentCells(firstIndent, usable, pitch);
                columnText.append(static_cast<std::size_t>(cells), u'\u3000');
                bigCells_ += cells;
                rem -= int64_t{cells} * pitch;
            }
            indentPending = false;
        } else if (restIndent > 0) {
            const int32_t cells = IndentCells(restIndent, usable, pitch);
            columnText.append(static_cast<std::size_t>(cells), u'\u3000');
            bigCells_ += cells;
            rem -= int64_t{cells} * pitch;
        }
    }
    remaining = detail::ClampToInt32(rem);
}

bool TTextProc::ShouldForce(const LayoutItem& item) const {
    // A column that cannot take even the first character: the character is set anyway (it
    // overhangs), so that every column takes at least one character and the filling ends.
    // A part above a picture that is too short is left empty: the part below takes the text.
    if (splitMode == 1 && splitColumn == column) return false;
    return columnCharsPlaced_ == 0 && columnUsable_ > 0 &&
           (stalled_ >= 1 || columnUsable_ < item.pitch);
}

void TTextProc::FillColumn(std::vector<LayoutItem>& items) {
    std::size_t idx = 0;
    while (!aborted) {
        while (idx < items.size() && items[idx].Done()) {
            FinishItem(items[idx]);
            ++idx;
        }
        if (idx >= items.size()) break;
        if (needNewColumn) {
            StartColumn();
            if (aborted) break;
            HeadOfColumnRule(items, idx);
            // Everything left went to the column before: this column was not needed.
            bool left = false;
            for (std::size_t k = idx; k < items.size() && !left; ++k)
                left = !items[k].Done();
            if (!left) needNewColumn = true;
            continue;
        }
        int64_t room = remaining;
        int32_t cells = 0;
        const bool force = ShouldForce(items[idx]);
        const int64_t base = int64_t{columnTop_} + columnUsable_ - remaining;
        const bool full = PlaceItems(items, idx, room, cells, force, base);
        remaining = detail::ClampToInt32(room);
        bigCells_ += cells;
        if (full) {
            if (remaining != 0) AppendJustification();
            CommitColumn();
            if (stalled_ > kMaxStalledColumns) aborted = true;
        }
    }
    if (!needNewColumn) CloseAllTags();
}

std::size_t TTextProc::StripTrailingOpeningMarks(std::size_t k) const {
    std::size_t j = k;
    while (true) {
        std::size_t t = j;
        while (t > 0 && units_[t - 1].isTag && units_[t - 1].closing)
            --t;
        if (t == 0 || units_[t - 1].isTag || !MayNotEndColumn(units_[t - 1].ch)) break;
        --t;
        while (t > 0 && units_[t - 1].isTag && units_[t - 1].length == 0 && !units_[t - 1].closing)
            --t;
        j = t;
    }
    return j;
}

std::size_t TTextProc::HangingEnd(const LayoutItem& item, std::size_t from) const {
    const std::u16string_view text = item.text;
    const int32_t mode = run_->Mode();
    std::size_t end = from;
    std::size_t p = from;
    for (int32_t marks = 0; p < text.size() && marks < kMaxHangingMarks; ++marks) {
        std::size_t q = p;
        TextUnit u = ReadTextUnit(text, q, item.pitch, mode, item.lastGt);
        while (u.isTag && u.length == 0 && !u.closing) {
            q = u.end;
            if (q >= text.size()) return end;
            u = ReadTextUnit(text, q, item.pitch, mode, item.lastGt);
        }
        if (u.isTag || !MayNotStartColumn(u.ch)) break;
        q = u.end;
        // A circle-dot close (or any closing tag) right after the mark goes with it.
        while (q < text.size()) {
            const TextUnit c = ReadTextUnit(text, q, item.pitch, mode, item.lastGt);
            if (!(c.isTag && c.closing)) break;
            q = c.end;
        }
        end = p = q;
    }
    return end;
}

void TTextProc::AnchorOffsets(const LayoutItem& item, std::size_t count, int64_t base) {
    if (kind != PROC_TEXT_BOX || !item.hasSideAnchor) return;
    auto& notes = static_cast<TTextBoxProc*>(this)->sideNotes;
    int64_t sum = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const TextUnit& u = units_[k];
        if (u.isTag && item.text.compare(u.begin, 3, u"<CP") == 0) {
            const int32_t i = ReadLeadingInt(std::u16string_view(item.text).substr(u.begin + 3));
            if (i >= 0 && i < static_cast<int32_t>(notes.size()))
                notes[static_cast<std::size_t>(i)].anchorOffset = detail::ClampToInt32(base + sum);
        }
        sum += u.length;
    }
}

bool TTextProc::PlaceItems(std::vector<LayoutItem>& items, std::size_t& idx, int64_t& room,
                           int32_t& cells, bool force, int64_t anchorBase) {
    const int32_t mode = run_->Mode();
    const bool modern = IsModern(mode);
    const int64_t roomStart = room;
    hangLength_ = 0;
    hangCells_ = 0;
    bool placedChar = false;  // a character of this call's text went into the column
    while (idx < items.size()) {
        LayoutItem& it = items[idx];
        if (it.Done()) {
            FinishItem(it);
            ++idx;
            continue;
        }
        bool all = false;
        std::size_t k = 0;
        if (it.kind == ITEM_CIRCLED) {
            // A circled run is one cell, always whole.
            units_.clear();
            TextUnit u;
            u.begin = it.pos;
            u.end = it.text.size();
            u.length = it.pitch;
            u.cell = true;
            u.ch = U'\uE000';
            units_.push_back(u);
            all = u.length <= room;
            k = all ? 1 : 0;
        } else {
            k = WalkUnitsWithLastGt(it.text, it.pos, it.pitch, room, mode, it.lastGt, units_, all);
        }

        if (all) {
            // Opening marks at the end of an item that leaves less than one more pitch go to
            // the head of the text that follows.
            int64_t len = 0;
            for (std::size_t j = 0; j < k; ++j)
                len += units_[j].length;
            std::size_t end = it.text.size();
            if (modern && it.kind != ITEM_CIRCLED && room - len < it.pitch &&
                idx + 1 < items.size() && items[idx + 1].kind != ITEM_CIRCLED) {
                const std::size_t k2 = StripTrailingOpeningMarks(k);
                if (k2 < k) {
                    const std::size_t cut = units_[k2].begin;
                    LayoutItem& next = items[idx + 1];
                    next.text.insert(next.pos, it.text, cut, npos);
                    next.RecomputeLastGt();
                    next.hasSideAnchor = next.hasSideAnchor || it.hasSideAnchor;
                    it.text.resize(cut);
                    it.RecomputeLastGt();
                    end = cut;
                    k = k2;
                    len = 0;
                    for (std::size_t j = 0; j < k; ++j)
                        len += units_[j].length;
                }
            }
            AnchorOffsets(it, k, anchorBase + (roomStart - room));
            bool endsWithStop = false;
            for (std::size_t j = 0; j < k; ++j) {
                if (units_[j].cell) ++cells;
                if (IsCharUnit(units_[j])) {
                    ++columnCharsPlaced_;
                    placedChar = true;
                    endsWithStop = !units_[j].isTag && IsFullStop(units_[j].ch);
                }
            }
            room -= len;
            AppendPart(it, it.pos, end);
            it.pos = end;
            // A full stop before a mark takes half a cell (smart punctuation).
            if (mode == BIAODIAN_ZHINENG && endsWithStop && idx + 1 < items.size()) {
                const LayoutItem& next = items[idx + 1];
                if (next.kind != ITEM_CIRCLED && !next.Done()) {
                    std::size_t p = next.pos;
                    TextUnit u = ReadTextUnit(next.text, p, next.pitch, mode, next.lastGt);
                    while (u.isTag && u.length == 0 && u.end < next.text.size())
                        u = ReadTextUnit(next.text, u.end, next.pitch, mode, next.lastGt);
                    if (!u.isTag && IsCellTakingMark(u.ch, mode)) room += it.pitch / 2;
                }
            }
            FinishItem(it);
            ++idx;
            continue;
        }

        // The item does not fit: place its head and keep the rest for the next column.
        k = AdjustSplitForTitleMarks(units_, k);
        if (modern) {
            // Opening marks at the end go on with the rest, unless they are all the column
            // would hold (a run of opening marks longer than a column).
            const std::size_t k2 = StripTrailingOpeningMarks(k);
            bool keepsChar = columnCharsPlaced_ > 0;
            for (std::size_t j = 0; j < k2 && !keepsChar; ++j)
                keepsChar = IsCharUnit(units_[j]);
            if (keepsChar) k = k2;
        }
        bool hasChar = false;
        for (std::size_t j = 0; j < k && !hasChar; ++j)
            hasChar = IsCharUnit(units_[j]);
        if (force && !hasChar) {
            for (std::size_t j = 0; j < units_.size(); ++j) {
                if (IsCharUnit(units_[j])) {
                    k = j + 1;
                    break;
                }
            }
        }
        const std::size_t end = k > 0 ? units_[k - 1].end : it.pos;
        int64_t len = 0;
        for (std::size_t j = 0; j < k; ++j) {
            len += units_[j].length;
            if (units_[j].cell) ++cells;
            if (IsCharUnit(units_[j])) {
                ++columnCharsPlaced_;
                placedChar = true;
            }
        }
        AnchorOffsets(it, k, anchorBase + (roomStart - room));
        room -= len;
        AppendPart(it, it.pos, end);
        it.pos = end;
        if (modern && placedChar && !it.Done() && columnUsable_ > 0) {
            // Closing marks at the head of the rest hang below the column end (not into a
            // column that pictures cover wholly: it is not kept). They only hang after text
            // set here: with no cell placed they start the next column, where the head rule
            // takes them back to the column before.
            const std::size_t hang = HangingEnd(it, it.pos);
            if (hang > it.pos) {
                for (std::size_t p = it.pos; p < hang;) {
                    const TextUnit u = ReadTextUnit(it.text, p, it.pitch, mode, it.lastGt);
                    hangLength_ += u.length;
                    if (u.cell) ++hangCells_;
                    p = u.end;
                }
                AppendPart(it, it.pos, hang);
                it.pos = hang;
                ++columnCharsPlaced_;
            }
        }
        if (it.Done()) FinishItem(it);
        return true;
    }
    return false;
}

void TTextProc::CloseSpacingAndFont() {
    if (spacingOpen_) {
        columnText += u"<-ZJ>";
        spacingOpen_ = false;
        openSpacing_.clear();
    }
    if (fontOpen_) {
        columnText += u"<-ZT>";
        fontOpen_ = false;
        openFont_.clear();
    }
}

void TTextProc::CloseSpecialPiece(bool ended) {
    if (openTs_ < 0) return;
    CloseSpacingAndFont();
    TsRunInfo& info = tsRuns_[static_cast<std::size_t>(openTs_)];
    columnText += ended && !info.continuesAfter ? u"<-TS>" : u"<+TS>";
    ++info.pieces;
    openTs_ = -1;
}

void TTextProc::CloseAllTags() {
    CloseSpacingAndFont();
    CloseSpecialPiece(false);
}

void TTextProc::FinishItem(const LayoutItem& item) {
    if (item.tsRun >= 0 && item.tsRunEnds && openTs_ == item.tsRun) CloseSpecialPiece(true);
}

void TTextProc::SyncTags(const LayoutItem& item) {
    static const std::u16string kNone;
    const bool circled = item.kind == ITEM_CIRCLED;
    const std::u16string& font = circled ? kNone : item.font;
    const std::u16string& spacing = circled ? kNone : item.spacing;
    const bool tsChange = openTs_ != item.tsRun;
    const bool fontChange = tsChange || (fontOpen_ && openFont_ != font);
    if (spacingOpen_ && (fontChange || openSpacing_ != spacing)) {
        columnText += u"<-ZJ>";
        spacingOpen_ = false;
        openSpacing_.clear();
    }
    if (fontOpen_ && fontChange) {
        columnText += u"<-ZT>";
        fontOpen_ = false;
        openFont_.clear();
    }
    if (tsChange) {
        CloseSpecialPiece(false);
        if (item.tsRun >= 0) {
            const TsRunInfo& info = tsRuns_[static_cast<std::size_t>(item.tsRun)];
            columnText += u"<TS";
            if (info.continuedFromBefore || info.pieces > 0) columnText += u'+';
            columnText += info.argument;
            columnText += u'>';
            openTs_ = item.tsRun;
        }
    }
    if (!font.empty() && !fontOpen_) {
        columnText += u"<ZT";
        columnText += font;
        columnText += u'>';
        fontOpen_ = true;
        openFont_ = font;
    }
    if (!spacing.empty() && !spacingOpen_) {
        columnText += u"<ZJ";
        columnText += spacing;
        columnText += u'>';
        spacingOpen_ = true;
        openSpacing_ = spacing;
    }
}

void TTextProc::AppendPart(LayoutItem& item, std::size_t from, std::size_t to) {
    if (to <= from) return;
    SyncTags(item);
    if (item.kind == ITEM_CIRCLED) {
        columnText += u"<YQ";
        columnText += item.argument;
        columnText += u'>';
        columnText.append(item.text, from, to - from);
        columnText += u"<-YQ>";
        return;
    }
    columnText.append(item.text, from, to - from);
}

void TTextProc::AppendJustification() {
    CloseSpecialPiece(false);
    columnText += u"<T=";
    AppendDecimal(columnText, bigCells_);
    columnText += u',';
    AppendDecimal(columnText, noteRows_);
    columnText += u',';
    AppendDecimal(columnText, remaining);
    columnText += u'>';
}

void TTextProc::HeadOfColumnRule(std::vector<LayoutItem>& items, std::size_t idx) {
    LayoutItem& it = items[idx];
    if (it.kind == ITEM_CIRCLED || it.Done()) return;
    const int32_t mode = run_->Mode();
    const std::u16string_view text = it.text;
    std::size_t end = it.pos;
    std::size_t p = it.pos;
    int64_t length = 0;
    int32_t cells = 0;
    for (int32_t marks = 0; p < text.size() && marks < kMaxHangingMarks; ++marks) {
        std::size_t q = p;
        TextUnit u = ReadTextUnit(text, q, it.pitch, mode, it.lastGt);
        while (u.isTag && u.length == 0 && !u.closing && u.end < text.size())
            u = ReadTextUnit(text, u.end, it.pitch, mode, it.lastGt);
        if (u.isTag || !MayNotStartColumn(u.ch)) break;
        length += u.length;
        if (u.cell) ++cells;
        q = u.end;
        while (q < text.size()) {
            const TextUnit c = ReadTextUnit(text, q, it.pitch, mode, it.lastGt);
            if (!(c.isTag && c.closing)) break;
            q = c.end;
        }
        end = p = q;
    }
    if (end == it.pos) return;
    ColumnEntry* last = LastCommittedOnPage();
    if (!last) return;  // the first column of a page keeps them

    std::u16string& t = last->text;
    std::size_t insertAt = t.size();
    if (t.ends_with(u"<-P>")) insertAt -= 4;
    std::u16string record;
    const std::size_t tag = insertAt > 0 ? t.rfind(u"<T=", insertAt - 1) : npos;
    if (tag != npos && t.find(u'>', tag) == insertAt - 1) {
        // The justification record: a more cells, c less room (c may become negative).
        const std::u16string_view args =
            std::u16string_view(t).substr(tag + 3, insertAt - 1 - tag - 3);
        std::size_t used = 0;
        const int64_t a = ReadLeadingInt(args, &used);
        std::size_t comma = args.find(u',');
        const int64_t b = comma == npos ? 0 : ReadLeadingInt(args.substr(comma + 1));
        comma = comma == npos ? npos : args.find(u',', comma + 1);
        const int64_t c = comma == npos ? 0 : ReadLeadingInt(args.substr(comma + 1));
        record += u"<T=";
        AppendDecimal(record, detail::ClampToInt32(a + cells));
        record += u',';
        AppendDecimal(record, b);
        record += u',';
        AppendDecimal(record, detail::ClampToInt32(c - length));
        record += u'>';
        t.erase(tag, insertAt - tag);
        insertAt = tag;
    }
    std::u16string moved(text.substr(it.pos, end - it.pos));
    // The marks join the plain units of that column at its end (only tags follow them).
    MatchSources(moved, PlainUnitCount(columnText), PlainUnitCount(t), last->sources);
    moved += record;
    t.insert(insertAt, moved);
    it.pos = end;
    stalled_ = 0;
}

}  // namespace moshu
