// Breaking a token into font-change runs, segments of main text and notes, and items of
// uniform attributes; the line-per-column (斷行) pitch.
#include <algorithm>

#include "markup/char_classes.h"
#include "markup/tags.h"
#include "params/length_math.h"
#include "typeset/circle_dots.h"
#include "typeset/text_proc.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// The tags an item keeps in its text; the others are carried by the item's attributes or have
// no business in a column.
bool KeepsTag(std::u16string_view content) {
    // Matching is by prefix, so any tag beginning with one of these (e.g. "ZT宋", "N3") is kept.
    // The closing forms are listed separately because they begin with '-'. Text that IsTagName
    // does not take for a tag is also kept.
    static constexpr std::u16string_view kKept[] = {u"#",  u"&",  u"%",  u"N",  u"BT",
                                                    u"ZT", u"ZJ", u"TZ", u"MP", u"CP",
                                                    u"QD", u"PB", u"W=", u"V="};
    for (std::u16string_view k : kKept) {
        if (content.starts_with(k)) return true;
    }
    if (content == u"-ZT" || content == u"-ZJ" || content == u"-QD" || content == u"-PB")
        return true;
    return !IsTagName(content);
}

// The main-text and note font names of a font-change argument.
void FontChangeNames(std::u16string_view x, std::u16string& mainFont, std::u16string& noteFont) {
    // "" gives "0" for both. "D宋" sets only the main font, "X" alone sets the note font to "0",
    // and any other argument sets both. A name left empty makes FontPitch use the box's own font.
    mainFont.clear();
    noteFont.clear();
    if (x.empty()) {
        mainFont = u"0";
        noteFont = u"0";
    } else if (x[0] == u'D' || x[0] == u'd') {
        mainFont = x.substr(1);
        if (mainFont.empty()) mainFont = u"0";
    } else if (x[0] == u'X' || x[0] == u'x') {
        noteFont = x.substr(1);
        if (noteFont.empty()) noteFont = u"0";
    } else {
        mainFont = x;
        noteFont = x;
    }
}

}  // namespace

// The attached set is created on first use and relinked into the parameters, so callers always get
// a valid reference.
TAttachedPara& TTextProc::Attached() {
    LayoutParams& params = *run_->params;
    if (!params.attached) {
        params.attached = std::make_shared<TAttachedPara>();
        params.RelinkAttached();
    }
    return *params.attached;
}

// An empty font name means the box's own text or note font. Otherwise the attached set is asked
// for the named font, with the box's font passed along, and the resulting word height is clamped.
int32_t TTextProc::FontPitch(const std::u16string& font, bool isNote) {
    const TFontPara& own = isNote ? box.ZHU_FONT : box.TEXT_FONT;
    if (font.empty()) return ClampPitch(own.WORD_HEIGHT);
    TAttachedPara& attached = Attached();
    const TFontPara& f = isNote ? attached.ZhuFont(font, own) : attached.TextFont(font, own);
    return ClampPitch(f.WORD_HEIGHT);
}

int32_t TTextProc::CirclePitch(const std::u16string& mark, bool isNote) {
    const TFontPara& own = isNote ? box.ZHU_FONT : box.TEXT_FONT;
    const TCirclePara& circle = Attached().Circle(mark, own);
    // The circle's own font height is used unless the circle says to use the text font.
    return ClampPitch(circle.USE_TEXT_FONT ? own.WORD_HEIGHT : circle.CIRCLE_FONT.WORD_HEIGHT);
}

void TTextProc::LayoutToken(std::u16string token) {
    // Nothing is done when the box cannot set text. Otherwise the abort and stall state is reset
    // per token, and a font change left open by the previous token is put back at its front.
    if (!BoxCanSet()) return;
    aborted = false;
    stalled_ = 0;
    if (!pendingFontChange.empty()) token.insert(0, pendingFontChange);
    pendingFontChange.clear();

    // 1. Font-change runs, each with its main-text and note font names.
    struct FontRun {
        std::size_t begin, end;
        std::u16string mainFont, noteFont;
    };
    std::vector<FontRun> runs;
    {
        const std::u16string_view t = token;
        std::size_t i = 0;
        while (i < t.size()) {
            // For "a<HZD宋>b<-HZ>c" the runs are "a" (no fonts), "b" (main font 宋) and "c". A "<HZ"
            // with no '>' after it leaves the rest as one plain run. The step of 5 skips "<-HZ>".
            std::size_t p = t.find(u"<HZ", i);
            const std::size_t gt = p == npos ? npos : t.find(u'>', p);
            if (gt == npos) {
                runs.push_back({i, t.size(), {}, {}});
                break;
            }
            if (p > i) runs.push_back({i, p, {}, {}});
            FontRun r{gt + 1, t.size(), {}, {}};
            FontChangeNames(t.substr(p + 3, gt - p - 3), r.mainFont, r.noteFont);
            const std::size_t close = t.find(u"<-HZ>", gt + 1);
            if (close == npos) {
                // The run goes on in the next token.
                pendingFontChange = std::u16string(t.substr(p, gt + 1 - p));
                runs.push_back(std::move(r));
                break;
            }
            r.end = close;
            runs.push_back(std::move(r));
            i = close + 5;
        }
    }

    // 2-3. Circle-dot marks, then segments of main text and notes.
    std::vector<PreparedSegment> segments;
    // Items refer to special runs by index into tsRuns_, so the list starts empty for each token.
    tsRuns_.clear();
    const int32_t mode = run_->Mode();
    const bool doubleLine = box.ZHU_FONT.DOUBLE_LINE;
    std::vector<std::u16string> marks;
    // Font and special-format runs go on across the notes they enclose and across font
    // changes; what a note opens or closes inside it ends with the note.
    OpenRuns open;
    for (const FontRun& fr : runs) {
        marks.clear();
        const std::u16string text = WrapCircleDotRuns(
            std::u16string_view(token).substr(fr.begin, fr.end - fr.begin), marks);
        if (!marks.empty()) {
            // Each circle-dot mark found is registered in the attached set with a quarter of the
            // text font size, e.g. SIZE 40 gives 10.
            const int32_t size = box.TEXT_FONT.SIZE / 4;
            for (const std::u16string& m : marks)
                Attached().QuanDian(m, size);
        }
        const std::u16string_view t = text;
        // Empty parts and parts that yield no items add no segment. Main text shares open, so runs
        // carry on across segments.
        auto addMain = [&](std::u16string_view part) {
            if (part.empty()) return;
            PreparedSegment seg;
            BuildItems(part, false, fr.mainFont, seg.items, open);
            if (!seg.items.empty()) segments.push_back(std::move(seg));
        };
        auto addNote = [&](std::u16string_view part) {
            if (part.empty()) return;
            PreparedSegment seg;
            seg.isNote = true;
            // The note works on a copy of the open runs, so what it opens or closes stops at the
            // note's end. With double lines, text before "<|>" fills items and text after it fills
            // left, both continuing the same copy.
            OpenRuns inNote = open;
            const std::size_t bar = doubleLine ? part.find(u"<|>") : npos;
            if (bar != npos) {
                seg.explicitSplit = true;
                BuildItems(part.substr(0, bar), true, fr.noteFont, seg.items, inNote);
                BuildItems(part.substr(bar + 3), true, fr.noteFont, seg.left, inNote);
            } else {
                BuildItems(part, true, fr.noteFont, seg.items, inNote);
            }
            if (!seg.items.empty() || !seg.left.empty()) segments.push_back(std::move(seg));
        };
        std::size_t pos = 0;
        // A note left open by the previous token goes on up to the first "</E>" unless this text
        // starts a new note. With no close, the whole run is note text, and continue skips the
        // reset so the note stays open.
        if (noteOpen && !t.starts_with(u"<E>")) {
            const std::size_t close = t.find(u"</E>");
            if (close == npos) {
                addNote(t);
                continue;  // the note goes on
            }
            addNote(t.substr(0, close));
            pos = close + 4;
        }
        noteOpen = false;
        // Main text and "<E>…</E>" notes alternate. The offsets 3 and 4 are the lengths of "<E>"
        // and "</E>".
        while (pos < t.size()) {
            const std::size_t open = t.find(u"<E>", pos);
            if (open == npos) {
                addMain(t.substr(pos));
                break;
            }
            addMain(t.substr(pos, open - pos));
            const std::size_t close = t.find(u"</E>", open + 3);
            if (close == npos) {
                addNote(t.substr(open + 3));
                noteOpen = true;
                break;
            }
            addNote(t.substr(open + 3, close - open - 3));
            pos = close + 4;
        }
    }
    // 4. Nothing to set.
    if (segments.empty()) return;
    MarkSpecialRunEnds(segments);

    // 5. Line-per-column mode: the whole line fills exactly one column.
    if (lineMode && !noSpread) {
        // The natural length is cells times base pitch. An explicitly split note counts its longer
        // line, an automatically balanced note counts BalancedLength, and a single-line note
        // counts like main text. int64_t keeps the sums from overflowing.
        int64_t natural = 0;
        for (PreparedSegment& seg : segments) {
            if (!seg.isNote) {
                for (const LayoutItem& it : seg.items)
                    natural += int64_t{CellCount(it.text, mode)} * it.basePitch;
            } else if (seg.explicitSplit) {
                int64_t right = 0;
                int64_t left = 0;
                for (const LayoutItem& it : seg.items)
                    right += int64_t{CellCount(it.text, mode)} * it.basePitch;
                for (const LayoutItem& it : seg.left)
                    left += int64_t{CellCount(it.text, mode)} * it.basePitch;
                natural += std::max(right, left);
            } else if (doubleLine) {
                natural += BalancedLength(seg.items, 0);
            } else {
                for (const LayoutItem& it : seg.items)
                    natural += int64_t{CellCount(it.text, mode)} * it.basePitch;
            }
        }
        int32_t col = column;
        // When a new column is pending past the page's last column, the line goes to column 0 of
        // the next page, so that column's span is used.
        if (needNewColumn && col >= ColumnsOnPage()) col = 0;
        const int32_t avail = ColumnSpan(col).length;
        // For example, natural 3000 and avail 2400 give every item the descriptor "3000-2400".
        if (natural > 0 && avail > 0) {
            for (PreparedSegment& seg : segments) {
                ApplyLinePitch(seg.items, natural, avail);
                ApplyLinePitch(seg.left, natural, avail);
            }
        }
    }

    // 6. Segments in order.
    for (std::size_t s = 0; s < segments.size() && !aborted; ++s) {
        PreparedSegment& seg = segments[s];
        if (seg.isNote) {
            FillNote(seg, s + 1 == segments.size());
        } else {
            FillColumn(seg.items);
        }
    }
}

void TTextProc::LayoutParagraph(std::u16string token) {
    LayoutToken(std::move(token));
    // When a column break is still pending, the paragraph's end is not written and the column is
    // not committed here; otherwise open tags are closed, "<-P>" is added and the column
    // committed.
    if (!needNewColumn) {
        CloseAllTags();
        columnText += u"<-P>";
        CommitColumn(true);
    }
}

// Replaces any spacing the items had with "natural-avail" and recomputes each pitch from the base
// pitch.
void TTextProc::ApplyLinePitch(std::vector<LayoutItem>& items, int64_t natural, int32_t avail) {
    std::u16string descriptor;
    AppendDecimal(descriptor, natural);
    descriptor += u'-';
    AppendDecimal(descriptor, avail);
    for (LayoutItem& it : items) {
        it.spacing = descriptor;
        it.pitch = SpacingPitch(it.basePitch, descriptor);
    }
}

// Turns text into items of one font, spacing and special run each. A '<' after the last '>' is
// taken as a plain character, which also ensures the find for '>' below succeeds.
void TTextProc::BuildItems(std::u16string_view text, bool isNote, const std::u16string& runFont,
                           std::vector<LayoutItem>& items, OpenRuns& open) {
    const int32_t mode = run_->Mode();
    const std::size_t lastGt = text.rfind(u'>');

    std::u16string raw;
    // The font starts from one opened in an earlier segment; tsRun is a reference into open, so a
    // special run carries on to the next call.
    std::u16string font = open.fontOpen ? open.font : runFont;
    bool spacingActive = false;
    std::u16string spacing;
    int32_t& tsRun = open.tsRun;
    bool noMoreSpacingClose = false;
    bool noMoreCircleClose = false;

    // Adds the characters gathered so far as one item with the current attributes; calling it with
    // nothing gathered adds nothing.
    auto flush = [&]() {
        if (raw.empty()) return;
        LayoutItem it;
        it.text = std::move(raw);
        raw.clear();
        it.font = font;
        it.basePitch = FontPitch(font, isNote);
        if (spacingActive) {
            it.spacing = spacing;
            it.pitch = SpacingPitch(it.basePitch, spacing);
        } else {
            it.pitch = it.basePitch;
        }
        if (tsRun >= 0) {
            it.kind = ITEM_SPECIAL;
            it.tsRun = tsRun;
            it.argument = tsRuns_[static_cast<std::size_t>(tsRun)].argument;
        }
        it.RecomputeLastGt();
        it.hasSideAnchor = it.text.find(u"<CP") != std::u16string::npos;
        items.push_back(std::move(it));
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'<' && lastGt != npos && i < lastGt) {
            const std::size_t gt = text.find(u'>', i);
            const std::u16string_view content = text.substr(i + 1, gt - i - 1);
            const std::size_t next = gt + 1;
            if (content.starts_with(u"ZT")) {
                flush();
                font = std::u16string(content.substr(2));
                open.fontOpen = true;
                open.font = font;
            } else if (content == u"-ZT") {
                flush();
                font = runFont;
                open.fontOpen = false;
                open.font.clear();
            } else if (content.starts_with(u"ZJ")) {
                // For "<ZJ5>一二三<-ZJ>" with a CellCount of 3, the spacing becomes "3-5". A ZJ met
                // while spacing is active is ignored. Once no close is found, later ZJ tags are
                // not tried. With zero cells spacing stays off, so the matching -ZJ does nothing.
                if (!spacingActive && !noMoreSpacingClose) {
                    const std::size_t close = text.find(u"<-ZJ>", next);
                    if (close == npos) {
                        noMoreSpacingClose = true;  // an unclosed run sets nothing
                    } else {
                        const int32_t cells = CellCount(text.substr(next, close - next), mode);
                        if (cells > 0) {
                            flush();
                            spacing.clear();
                            AppendDecimal(spacing, cells);
                            spacing += u'-';
                            spacing += content.substr(2);
                            spacingActive = true;
                        }
                    }
                }
            } else if (content == u"-ZJ") {
                if (spacingActive) {
                    flush();
                    spacingActive = false;
                }
            } else if (content.starts_with(u"TS")) {
                // A new run ends the one before it (runs of one kind do not nest).
                flush();
                TsRunInfo info;
                std::u16string_view arg = content.substr(2);
                // A leading '+' marks the run as carried over from an earlier token.
                if (arg.starts_with(u"+")) {
                    info.continuedFromBefore = true;
                    arg.remove_prefix(1);
                }
                info.argument = std::u16string(arg);
                // A mark the set lacks gets an entry, which the drawing then finds.
                Attached().Tech(info.argument);
                tsRuns_.push_back(std::move(info));
                tsRun = static_cast<int32_t>(tsRuns_.size()) - 1;
            } else if (content == u"-TS" || content == u"+TS") {
                if (tsRun >= 0) {
                    flush();
                    // "+TS" ends the run but marks it as continuing after; with no run open both
                    // forms are ignored.
                    tsRuns_[static_cast<std::size_t>(tsRun)].continuesAfter = content == u"+TS";
                    tsRun = -1;
                }
            } else if (content.starts_with(u"YQ")) {
                // The circled text becomes one item of its own, with characters in vertical form
                // and only the tags KeepsTag accepts; empty text adds nothing. Once a close is
                // missing, later YQ tags are dropped and their text is set as ordinary characters.
                // The step of 5 skips "<-YQ>".
                const std::size_t close = noMoreCircleClose ? npos : text.find(u"<-YQ>", next);
                if (close == npos) {
                    noMoreCircleClose = true;  // an unclosed circle is dropped
                } else {
                    flush();
                    LayoutItem it;
                    it.kind = ITEM_CIRCLED;
                    it.argument = std::u16string(content.substr(2));
                    if (it.argument.empty()) it.argument = u"0";
                    // The circled text, in vertical forms, with only the kept tags.
                    const std::u16string_view body = text.substr(next, close - next);
                    for (std::size_t k = 0; k < body.size();) {
                        if (body[k] == u'<') {
                            const std::size_t e = body.find(u'>', k);
                            if (e != npos) {
                                if (KeepsTag(body.substr(k + 1, e - k - 1)))
                                    it.text.append(body.substr(k, e + 1 - k));
                                k = e + 1;
                                continue;
                            }
                        }
                        it.text.push_back(VerticalForm(body[k]));
                        ++k;
                    }
                    if (!it.text.empty()) {
                        it.basePitch = CirclePitch(it.argument, isNote);
                        it.pitch = it.basePitch;
                        it.RecomputeLastGt();
                        items.push_back(std::move(it));
                    }
                    i = close + 5;
                    continue;
                }
            } else if (KeepsTag(content)) {
                raw.append(text.substr(i, next - i));
            }
            i = next;
            continue;
        }
        raw.push_back(VerticalForm(c));
        ++i;
    }
    flush();
}

void TTextProc::MarkSpecialRunEnds(std::vector<PreparedSegment>& segments) {
    // Each run ends with its last item in reading order: a run that encloses a note goes on
    // through the note's lines and after it.
    std::vector<LayoutItem*> last(tsRuns_.size(), nullptr);
    for (PreparedSegment& seg : segments) {
        for (std::vector<LayoutItem>* line : {&seg.items, &seg.left}) {
            for (LayoutItem& it : *line) {
                if (it.tsRun < 0) continue;
                const TsRunInfo& info = tsRuns_[static_cast<std::size_t>(it.tsRun)];
                it.continuation =
                    (info.continuedFromBefore ? 1 : 0) + (info.continuesAfter ? 2 : 0);
                last[static_cast<std::size_t>(it.tsRun)] = &it;
            }
        }
    }
    // Runs that end up with no item have a null entry and are skipped.
    for (LayoutItem* it : last) {
        if (it) it->tsRunEnds = true;
    }
}

}  // namespace moshu
