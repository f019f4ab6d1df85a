#include "shell/document.h"

#include <sys/stat.h>

#include <algorithm>

#include "files/data_folders.h"
#include "files/paths.h"
#include "files/text_line_file.h"
#include "files/utf.h"
#include "markup/plain_text.h"
#include "params/pra_file.h"

namespace moshu {

namespace {

// A note's first characters, to name it in a message.
constexpr size_t kQuotedNoteUnits = 12;

std::u16string QuotedNote(const std::u16string& text) {
    std::u16string shown = text.substr(0, kQuotedNoteUnits);
    if (shown.size() < text.size()) {
        if (!shown.empty() && shown.back() >= 0xD800 && shown.back() <= 0xDBFF) shown.pop_back();
        shown += u"…";
    }
    for (char16_t& c : shown) {
        if (c < 0x20) c = u' ';
    }
    return u"「" + shown + u"」";
}

bool SameFile(const struct stat& a, const std::u16string& path) {
    struct stat b;
    return !path.empty() && stat(NativePath(path).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

bool Document::Open(const std::u16string& textPath, const DocumentOptions& options,
                    std::u16string& error) {
    options_ = options;
    textPath_ = textPath;
    paramsWarning_.clear();

    std::vector<std::u16string> lines;
    std::string reason;
    if (!ReadTextLines(textPath, lines, &reason)) {
        error = kTextReadError + u" " + Utf8ToUtf16(reason);
        return false;
    }
    text.s_txtArray = std::move(lines);

    // The parameter file named by the caller, else the one beside the text, else defaults.
    praPath_ = options.praPath;
    const bool named = !praPath_.empty();
    if (!named) {
        std::u16string beside = StripExtension(textPath) + u".pra";
        if (FileExists(beside)) praPath_ = beside;
    }
    if (!LoadParams(praPath_, reason)) {
        if (named) {
            error = kPraReadError + u" " + Utf8ToUtf16(reason);
            return false;
        }
        // Opening a text, the application passes over a companion it cannot read: the text
        // is set as if it had none.
        paramsWarning_ = kPraReadError + u" " + Utf8ToUtf16(reason) +
                         u" (set without it: the default parameters, or the preset the text "
                         u"names)";
        praPath_.clear();
    }
    hasOwnParams_ = !praPath_.empty();
    // A scroll is one long sheet: it has no double-page display, so the request is refused
    // and the sizes are those of single pages.
    doublePageRefused_ = false;
    if (options_.doublePage && !params.styles.empty() &&
        params.styles[0].BOOK_TYPE == BOOK_JUAN_ZHOU) {
        options_.doublePage = false;
        doublePageRefused_ = true;
        if (!LoadParams(praPath_, reason)) {
            error = kPraReadError + u" " + Utf8ToUtf16(reason);
            return false;
        }
    }
    return Typeset();
}

bool Document::Load(const std::u16string& textPath, std::vector<std::u16string> lines,
                    const LayoutParams& loaded, const DocumentOptions& options, bool ownParams) {
    options_ = options;
    textPath_ = textPath;
    text.s_txtArray = std::move(lines);
    params = loaded;
    hasOwnParams_ = ownParams;
    doublePageRefused_ = false;
    if (options_.doublePage && !params.styles.empty() &&
        params.styles[0].BOOK_TYPE == BOOK_JUAN_ZHOU) {
        // A scroll is shown single: its sizes are taken again for single pages.
        options_.doublePage = false;
        doublePageRefused_ = true;
        SetBookType(params, BOOK_JUAN_ZHOU, false);
    }
    return Typeset();
}

bool Document::LoadParams(const std::u16string& praPath, std::string& reason) {
    ++revision_;
    ResetParams(params, options_.bookType.value_or(BOOK_XIAN_ZHUANG), options_.doublePage);
    const bool read = praPath.empty() || ReadPra(params, praPath, options_.doublePage, &reason);
    if (options_.bookType) SetBookType(params, *options_.bookType, options_.doublePage);
    return read;
}

std::shared_ptr<Document> Document::WithDoublePage(bool doublePage, int32_t view) const {
    // The view conversion is the composition's; it refuses double pages for a scroll.
    PageComposition converted = composition;
    converted.GoToView(view);
    if (doublePage != (converted.DoublePage != 0) && !converted.ToggleDoublePage()) return nullptr;
    auto other = std::make_shared<Document>();
    other->text = text;
    other->params = params;
    other->options_ = options_;
    other->options_.doublePage = doublePage;
    other->textPath_ = textPath_;
    other->title_ = title_;
    other->hasOwnParams_ = hasOwnParams_;
    other->praPath_ = praPath_;
    // The page widths of the styles follow the display before the run places anything.
    RecomputeMaxima(other->params, doublePage);
    if (!other->Typeset()) return nullptr;
    other->composition.GoToView(std::max(converted.ViewIndex, 0));
    return other;
}

bool Document::Typeset() {
    ++revision_;
    headNotesWarning_.clear();
    TypesetOptions typesetOptions;
    typesetOptions.textHasNoParamFile = !hasOwnParams_;
    typesetOptions.doublePage = options_.doublePage;
    // Pictures in the text are looked up beside the text, then in the data folder.
    typesetOptions.pictureFolders.textFolder = FolderOf(textPath_);
    if (typesetOptions.pictureFolders.textFolder.empty())
        typesetOptions.pictureFolders.textFolder.assign(1, u'.');
    unclosedNoteLine_ = -1;
    if (options_.plain) {
        PlainTextResult plain = PlainText(text.s_txtArray);
        typesetOptions.sourceLines = &text.s_txtArray;
        unclosedNoteLine_ = plain.unclosedNoteLine;
        if (!run_.Typeset(params, plain.lines, book, typesetOptions)) return false;
    } else if (!run_.Typeset(params, text.s_txtArray, book, typesetOptions)) {
        return false;
    }
    WarnOfUnsetHeadNotes();

    // After a run the text-pane fonts follow the layout fonts, and the sizes follow the
    // styles the run created and the columns it raised.
    for (TStyle& style : params.styles) {
        SyncRichFonts(style.textBox);
        SyncRichFonts(style.headBox);
    }
    RecomputeMaxima(params, options_.doublePage);

    title_ = book.bookTitle.empty() ? BaseNameOf(textPath_) : book.bookTitle;
    composition.Reset();
    composition.DoublePage = options_.doublePage ? 1 : 0;
    composition.ComposePages(book, params);
    composition.ViewIndex = composition.ViewCount() > 0 ? 0 : -1;
    return true;
}

// One warning for the run, naming the first note that is not shown and where it stands.
void Document::WarnOfUnsetHeadNotes() {
    headNotesWarning_.clear();
    const std::vector<UnsetHeadNote>& unset = run_.UnsetHeadNotes();
    if (unset.empty() || unset.front().index >= run_.textProc.headNotes.size()) return;
    const HeadNote& note = run_.textProc.headNotes[unset.front().index];
    std::u16string message = u"head note " + QuotedNote(note.text);
    if (note.page >= 0) message += u" on text page " + Utf8ToUtf16(std::to_string(note.page + 1));
    message += u" is not shown: ";
    switch (unset.front().reason) {
        case UnsetHeadNote::Reason::BoxTooSmall:
            message += u"the head box cannot hold a character (give it a height: BOX_HEIGHT)";
            break;
        case UnsetHeadNote::Reason::NotAnchored:
            message += u"it stands where head notes have no place (a table or a band layout)";
            break;
        case UnsetHeadNote::Reason::NoPageLeft:
            message += u"its column lies beyond the head box of the last page";
            break;
    }
    if (unset.size() > 1)
        message += u" (" + Utf8ToUtf16(std::to_string(unset.size())) + u" head notes in all)";
    headNotesWarning_ = std::move(message);
}

std::vector<std::u16string> Document::warnings() const {
    std::vector<std::u16string> all;
    for (const std::u16string* w : {&paramsWarning_, &headNotesWarning_})
        if (!w->empty()) all.push_back(*w);
    return all;
}

bool Document::IsSourceFile(const std::string& path) const {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) return false;
    return SameFile(st, textPath_) || SameFile(st, praPath_);
}

PictureFolders FoldersOf(const Document& document) {
    PictureFolders folders;
    folders.dataFolder = DataFolder();
    folders.textFolder = FolderOf(document.textPath());
    if (folders.textFolder.empty()) folders.textFolder = u".";
    return folders;
}

}  // namespace moshu
