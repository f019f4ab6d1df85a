#include "shell/document.h"

#include <algorithm>

#include "files/paths.h"
#include "files/text_line_file.h"
#include "params/pra_file.h"

namespace moshu {

namespace {
const std::u16string kTextReadError = u"打开预处理文本文件出错！";
}  // namespace

bool Document::Open(const std::u16string& textPath, const DocumentOptions& options,
                    std::u16string& error) {
    options_ = options;
    textPath_ = textPath;

    std::vector<std::u16string> lines;
    if (!ReadTextLines(textPath, lines)) {
        error = kTextReadError;
        return false;
    }
    text.s_txtArray = std::move(lines);

    // The parameter file named by the caller, else the one beside the text, else defaults.
    std::u16string praPath = options.praPath;
    if (praPath.empty()) {
        std::u16string beside = StripExtension(textPath) + u".pra";
        if (FileExists(beside)) praPath = beside;
    }
    hasOwnParams_ = !praPath.empty();
    if (!LoadParams(praPath)) {
        error = kPraReadError;
        return false;
    }
    // A scroll is one long sheet: it has no double-page display, so the request is refused
    // and the sizes are those of single pages.
    doublePageRefused_ = false;
    if (options_.doublePage && !params.styles.empty() &&
        params.styles[0].BOOK_TYPE == BOOK_JUAN_ZHOU) {
        options_.doublePage = false;
        doublePageRefused_ = true;
        if (!LoadParams(praPath)) {
            error = kPraReadError;
            return false;
        }
    }
    return Typeset();
}

bool Document::LoadParams(const std::u16string& praPath) {
    ResetParams(params, options_.bookType.value_or(BOOK_XIAN_ZHUANG), options_.doublePage);
    if (!praPath.empty() && !ReadPra(params, praPath, options_.doublePage)) return false;
    if (options_.bookType) SetBookType(params, *options_.bookType, options_.doublePage);
    return true;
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
    // The page widths of the styles follow the display before the run places anything.
    RecomputeMaxima(other->params, doublePage);
    if (!other->Typeset()) return nullptr;
    other->composition.GoToView(std::max(converted.ViewIndex, 0));
    return other;
}

bool Document::Typeset() {
    TypesetOptions typesetOptions;
    typesetOptions.textHasNoParamFile = !hasOwnParams_;
    typesetOptions.doublePage = options_.doublePage;
    // Pictures in the text are looked up beside the text, then in the data folder.
    typesetOptions.pictureFolders.textFolder = FolderOf(textPath_);
    if (typesetOptions.pictureFolders.textFolder.empty())
        typesetOptions.pictureFolders.textFolder.assign(1, u'.');
    if (!run_.Typeset(params, text.s_txtArray, book, typesetOptions)) return false;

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

}  // namespace moshu
