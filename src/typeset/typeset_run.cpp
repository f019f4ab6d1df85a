#include "typeset/typeset_run.h"

#include <limits>
#include <memory>

#include "files/data_folders.h"
#include "files/messages.h"
#include "markup/internal_form.h"
#include "markup/tags.h"
#include "markup/text_model.h"
#include "markup/tokens.h"
#include "typeset/source_spans.h"

namespace moshu {

namespace {

// Where the text of each complete note stands in a display-form token, found as the notes
// are taken out of it.
std::vector<std::pair<std::size_t, std::size_t>> NoteContentsIn(std::u16string_view token,
                                                                std::u16string_view open,
                                                                std::u16string_view close) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::size_t i = 0;
    while (true) {
        const std::size_t p = token.find(open, i);
        if (p == std::u16string_view::npos) break;
        const std::size_t q = token.find(u'】', p + open.size());
        if (q == std::u16string_view::npos) break;
        const std::size_t r = token.find(close, q + 1);
        if (r == std::u16string_view::npos) break;
        found.emplace_back(q + 1, r);
        i = r + close.size();
    }
    return found;
}

}  // namespace

TypesetRun::TypesetRun() {
    state.textProc = &textProc;
    state.headProc = &headProc;
}

void BindProcessors(RunState& run) {
    TStyle& style = run.Style();
    run.textProc->Bind(style.textBox);
    run.textProc->BoxRebound();
    run.headProc->Bind(style.headBox);
}

bool TypesetRun::Typeset(LayoutParams& params, const std::vector<std::u16string>& lines,
                         TypesetBook& book, const TypesetOptions& options) {
    book.Clear();
    state = RunState{};
    state.params = &params;
    state.book = &book;
    state.textHasNoParamFile = options.textHasNoParamFile;
    state.doublePage = options.doublePage;
    state.pictures.folders = options.pictureFolders;
    if (state.pictures.folders.dataFolder.empty()) state.pictures.folders.dataFolder = DataFolder();
    state.pictures.defaultFlags = options.defaultPictureFlags;
    state.textProc = &textProc;
    state.headProc = &headProc;
    // The text the characters are matched against: the lines themselves, or the text the
    // 白文 edition was made from. A text too long for the offsets keeps none.
    std::unique_ptr<SourceText> source;
    if (options.keepSources) {
        std::u16string full = JoinLines(options.sourceLines ? *options.sourceLines : lines);
        if (full.size() < static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
            source = std::make_unique<SourceText>(std::move(full), options.sourceLines != nullptr);
            state.source = source.get();
            state.sourceByPosition = options.sourceLines == nullptr;
        }
    }
    if (params.styles.empty()) {
        ShowMessage(kNoStyleMessage);
        return false;
    }
    state.styleIndex = 0;
    textProc.Attach(&state);
    textProc.cePi.Attach(&state);
    headProc.Attach(&state);
    textProc.ResetState();
    textProc.cePi.ResetState();
    headProc.ResetState();
    textProc.headNotes.clear();
    textProc.sideNotes.clear();
    textProc.pendingSideNotes.clear();
    BindProcessors(state);

    textProc.OpenPage();
    for (const std::u16string& line : lines) {
        for (std::u16string_view token : SplitLineIntoTokens(line)) {
            state.tokenEnd = state.textPosition + static_cast<int64_t>(token.size());
            textProc.ProcessToken(token);
            state.textPosition += static_cast<int64_t>(token.size());
        }
        state.textPosition += 1;
    }

    // A table left open keeps its last row: it is written out like 【-BG】 would, before the
    // leaf is completed, as writing it out may add pages. An open band layout is written into
    // the page it was filling before that page may stop being the current one.
    if (state.tableActive) textProc.TableCommand(u"-BG", 1);
    if (state.bandActive) textProc.BandCommand(u"-FL");
    // The text ends on a complete leaf.
    const int32_t counted =
        state.PageCount() + (state.coverPage ? 1 : 0) + (state.backCoverPage ? 1 : 0);
    if (state.BookType() != BOOK_JUAN_ZHOU && counted % 2 != 0) {
        state.currentPage = state.PageCount() - 1;
        textProc.OpenPage();
    }
    SetHeadNotes(state);

    state.source = nullptr;
    book.coverPage = state.coverPage;
    book.backCoverPage = state.backCoverPage;
    book.bookTitle = state.bookTitle;
    return true;
}

bool Typeset(LayoutParams& params, const std::vector<std::u16string>& lines, TypesetBook& book,
             const TypesetOptions& options) {
    TypesetRun run;
    return run.Typeset(params, lines, book, options);
}

void TTextProc::ProcessToken(std::u16string_view token) {
    // An empty line is an empty column.
    if (token.empty()) {
        TakeColumnSources();
        columnText.clear();
        columnText += u"<-P>";
        CommitColumn(true);
        return;
    }
    const std::size_t tokenLength = token.size();
    const std::u16string internal = ToInternalForm(token);
    std::u16string_view rest = internal;
    // Leading commands are executed one after the other; what follows each is handled as a
    // token of its own, so an indent counts only when it is the last command before the text.
    while (true) {
        if (needNewColumn && column >= ColumnsOnPage()) OpenPage();
        indentMode = 0;
        if (rest.empty() || rest.front() != u'【') break;
        const std::size_t close = rest.find(u'】');
        if (close == std::u16string_view::npos) break;
        const std::u16string_view name = rest.substr(1, close - 1);
        std::u16string_view after = rest.substr(close + 1);
        if (!ExecuteCommand(name, after, tokenLength)) break;
        rest = after;
        if (rest.empty()) return;
        // Text follows: it is set with the indent the command just gave.
        if (rest.front() != u'【') break;
    }

    noSpread = false;
    if (lineMode && rest.ends_with(u"【HH】")) {
        rest.remove_suffix(4);
        noSpread = true;
    }
    if (box.BOX_HEIGHT <= 0) return;
    if (CellCount(rest, run_->Mode()) == 0) {
        if (run_->pendingTokens.empty()) run_->pendingStart = run_->textPosition;
        run_->pendingTokens.append(rest);
        return;
    }
    std::u16string text;
    text.reserve(run_->pendingTokens.size() + rest.size());
    text.append(run_->pendingTokens);
    text.append(rest);
    const int64_t textStart = run_->pendingStart >= 0 ? run_->pendingStart : run_->textPosition;
    run_->pendingTokens.clear();
    run_->pendingStart = -1;
    // The notes are taken out of the token in the order they stand in it.
    const auto SourceOfNote = [&](const std::vector<std::pair<std::size_t, std::size_t>>& where,
                                  std::ptrdiff_t i, int64_t& from, int64_t& to) {
        if (!run_->sourceByPosition || i < 0 || static_cast<std::size_t>(i) >= where.size()) return;
        from = run_->textPosition + static_cast<int64_t>(where[static_cast<std::size_t>(i)].first);
        to = run_->textPosition + static_cast<int64_t>(where[static_cast<std::size_t>(i)].second);
    };

    // Side notes first, then head notes, leave the flow for anchors.
    if (kind == PROC_TEXT_BOX) {
        auto* textBox = static_cast<TTextBoxProc*>(this);
        std::vector<TakenNote> taken;
        if (text.find(u"【CP") != std::u16string::npos) {
            text = ExtractNotes(text, NoteTag::kSideNote,
                                static_cast<int64_t>(textBox->sideNotes.size()), taken);
            const auto where = NoteContentsIn(token, u"【CP", u"【-CP】");
            for (TakenNote& t : taken) {
                SideNote note;
                SourceOfNote(where, &t - taken.data(), note.source, note.sourceEnd);
                note.text = std::move(t.text);
                note.styleArg = std::move(t.mark);
                textBox->sideNotes.push_back(std::move(note));
            }
            taken.clear();
        }
        if (text.find(u"【MP") != std::u16string::npos) {
            text = ExtractNotes(text, NoteTag::kHeadNote,
                                static_cast<int64_t>(textBox->headNotes.size()), taken);
            const auto where = NoteContentsIn(token, u"【MP", u"【-MP】");
            for (TakenNote& t : taken) {
                HeadNote note;
                SourceOfNote(where, &t - taken.data(), note.source, note.sourceEnd);
                note.text = std::move(t.text);
                note.n = ReadLeadingInt(t.mark);
                textBox->headNotes.push_back(std::move(note));
            }
        }
    }
    if (run_->sourceByPosition) {
        BeginSource(textStart, run_->tokenEnd, kSourceMain);
    } else {
        BeginSource(-1, std::numeric_limits<int64_t>::max(), kSourceMain);
    }
    LayoutParagraph(std::move(text));
}

}  // namespace moshu
