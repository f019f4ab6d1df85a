/*
 * Maps text positions to page views and back through the page index: m_indexArray holds the text
 * position where each page ends, and m_retArray holds per-page counts that feed the scroll line.
 * ShowCurrPage and ShowTextString work out the view's text range, highlight it and, through
 * ResetSel, either restore a saved place or scroll to the page start. m_currFunc carries which of
 * these the next display does: Clear sets reload, the KeepPlace methods set typeset or page jump,
 * and ResetSel always returns it to follow. GetAllText and SaveModifiedText read the editor back
 * into VData.
 */
#include "textpane/text_view.h"

#include <algorithm>

#include "files/text_line_file.h"
#include "files/utf.h"
#include "textpane/find_replace.h"
#include "typeset/page_index.h"

namespace moshu {

int32_t ViewOfTextPosition(const std::vector<int32_t>& indexArray, int64_t pos, bool doublePage,
                           int32_t hasCover, int32_t viewCount) {
    // Finds the first page whose entry is greater than pos. With entries {9, 19, 29} and pos 12
    // that is page 1; in double display with a cover (hasCover 1) page 2 maps to 1 + (2 − 1) / 2 =
    // 1.
    const auto it = std::upper_bound(indexArray.begin(), indexArray.end(), pos,
                                     [](int64_t p, int32_t entry) { return p < entry; });
    int64_t view = 0;
    if (it != indexArray.end() && it != indexArray.begin()) {
        const int64_t page = it - indexArray.begin();
        view = doublePage ? hasCover + (page - hasCover) / 2 : page;
    }
    // The clamp to the last view comes first; the max with 0 then covers viewCount 0, where
    // viewCount − 1 is −1.
    view = std::min<int64_t>(view, int64_t{viewCount} - 1);
    return static_cast<int32_t>(std::max<int64_t>(view, 0));
}

PageRange PageRangeOfView(const std::vector<int32_t>& indexArray, ViewPages pages) {
    PageRange range;
    const int64_t size = static_cast<int64_t>(indexArray.size());
    if (size == 0) return range;  // the whole text
    const int64_t last =
        std::clamp<int64_t>(std::max(pages.RightPage, pages.LeftPage), 0, size - 1);
    // With entries {9, 19, 19} and a single page 2 (RightPage = LeftPage = 2): last is 2 and i
    // starts at 1. Entry 1 equals entry 2, so i drops to 0, giving the range 10 … 20, which takes
    // in page 1's text because page 2 has none of its own.
    int64_t i = std::min<int64_t>(int64_t{pages.RightPage} - 1, size - 1);
    // Pages that end where the view ends have no text of their own.
    while (last > 0 && i >= 0 && indexArray[i] == indexArray[last])
        --i;
    range.start = i >= 0 ? int64_t{indexArray[i]} + 1 : 0;
    range.end = int64_t{indexArray[last]} + 1;
    range.lastPage = static_cast<int32_t>(last);
    return range;
}

namespace {

// Visits the line lengths of a text separated by U+000A.
void VisitLinesOf(const std::u16string& text, const std::function<bool(int64_t)>& visit) {
    size_t lineStart = 0;
    for (;;) {
        const size_t lineEnd = std::min(text.find(u'\n', lineStart), text.size());
        // An empty text still visits one line of length 0, and a trailing U+000A yields a last
        // line of length 0.
        if (!visit(static_cast<int64_t>(lineEnd - lineStart)) || lineEnd == text.size()) return;
        lineStart = lineEnd + 1;
    }
}

int64_t ScrollLineOverLines(
    const std::function<void(const std::function<bool(int64_t)>&)>& visitLines,
    const std::vector<int32_t>& retArray, int32_t rightPage, int64_t start) {
    int64_t s = 0;
    const int64_t before = std::min<int64_t>(int64_t{rightPage} - 1, retArray.size());
    for (int64_t k = 0; k < before; ++k)
        s += retArray[k];
    int64_t line = 0;
    int64_t found = 0;
    visitLines([&](int64_t length) {
        s += length;
        if (s >= start) {
            found = std::max<int64_t>(line - 1, 0);
            return false;
        }
        ++line;
        return true;
    });
    return found;
}

}  // namespace

void TextEditorPort::VisitLineLengths(const std::function<bool(int64_t)>& visit) const {
    // Copies the whole text through Text(); editors that keep their lines apart override this.
    VisitLinesOf(Text(), visit);
}

int64_t ScrollLineForPageStart(const std::u16string& text, const std::vector<int32_t>& retArray,
                               int32_t rightPage, int64_t start) {
    return ScrollLineOverLines([&](const auto& visit) { VisitLinesOf(text, visit); }, retArray,
                               rightPage, start);
}

int64_t ScrollLineForPageStart(const TextEditorPort& editor, const std::vector<int32_t>& retArray,
                               int32_t rightPage, int64_t start) {
    return ScrollLineOverLines([&](const auto& visit) { editor.VisitLineLengths(visit); }, retArray,
                               rightPage, start);
}

void TTextView::Clear() {
    editor_.SetText(std::u16string());
    m_indexArray.clear();
    m_retArray.clear();
    textModified = false;
    m_currFunc = kCurrFuncReload;
}

void TTextView::Init(const VData& data, const TypesetBook& book) {
    if (data.s_txtArray.empty()) return;
    Init(data, BuildPageIndex(book, data.s_txtArray));
}

void TTextView::Init(const VData& data, PageIndex index) {
    if (data.s_txtArray.empty()) return;
    // Only a reloading display replaces m_strText, so text kept in the editor is not compared
    // against a newer one.
    if (m_currFunc == kCurrFuncReload) m_strText = data.FullText();
    m_indexArray = std::move(index.m_indexArray);
    m_retArray = std::move(index.m_retArray);
    // Forgets the last shown view so the next ShowCurrPage redraws even when the view number is
    // unchanged.
    lastShownView = -1;
}

void TTextView::ShowCurrPage(const PageComposition& composition) {
    if (composition.ViewIndex != lastShownView || composition.DoublePage != lastDoublePage)
        ShowTextString(composition);
}

void TTextView::ShowTextString(const PageComposition& composition) {
    const int32_t view = composition.ViewIndex;
    // A negative view leaves the editor and the recorded view untouched.
    if (view < 0) return;
    if (m_currFunc == kCurrFuncReload) editor_.SetText(m_strText);  // also unmodified
    lastShownView = view;
    lastDoublePage = composition.DoublePage;
    // currentRightPage and currentRange must be set before HighlightCurrentPage and ResetSel,
    // which both read them.
    const ViewPages pages = composition.PagesOfView(view);
    currentRightPage = pages.RightPage;
    currentRange = PageRangeOfView(m_indexArray, pages);
    HighlightCurrentPage();
    ResetSel();
}

void TTextView::HighlightCurrentPage() {
    // An end of −1 (empty index) highlights to the end of the current text.
    const int64_t end = currentRange.end < 0 ? editor_.Length() : currentRange.end;
    std::optional<uint32_t> colour;
    if (!SYS_BKCOLOR_CURR_PAGE) colour = BACK_COLOR_CURR_PAGE;
    editor_.HighlightRange({currentRange.start, end}, colour);
}

void TTextView::ResetSel() {
    if (m_currFunc == kCurrFuncTypeset || m_currFunc == kCurrFuncPageJump) {
        editor_.SetSelection(savedSelection);
        editor_.SetFirstVisibleLine(savedFirstLine);
    } else {
        // The edited text can be shorter than the indexed one, so the page start is clamped to the
        // editor's length.
        const int64_t start = std::min(currentRange.start, editor_.Length());
        editor_.SetFirstVisibleLine(
            ScrollLineForPageStart(editor_, m_retArray, currentRightPage, start));
        editor_.SetSelection({start, start});
    }
    // Each later display follows the view until a Keep method or Clear sets another mode.
    m_currFunc = kCurrFuncFollow;
    editor_.Focus();
}

std::u16string TTextView::GetAllText(VData& data) {
    std::u16string text = editor_.Text();
    data.s_txtArray.clear();
    size_t lineStart = 0;
    for (;;) {
        const size_t lineEnd = std::min(text.find(u'\n', lineStart), text.size());
        // Splits exactly as VisitLinesOf does: an empty text gives one empty line, and a trailing
        // break gives an empty last line.
        data.s_txtArray.emplace_back(text, lineStart, lineEnd - lineStart);
        if (lineEnd == text.size()) break;
        lineStart = lineEnd + 1;
    }
    return text;
}

void TTextView::SaveModifiedText(VData& data) {
    // An editor that undoes back to the text it was loaded with reports no changes any more
    // (the widget does): edits handed over before are then taken back as well.
    if (!editor_.IsModified() && !textModified) return;
    // Stays true until MarkSaved, or until a later read finds the text equal to the loaded one
    // again.
    textModified = GetAllText(data) != m_strText;
}

void TTextView::MarkSaved(const VData& data) {
    m_strText = data.FullText();
    editor_.SetModified(false);
    textModified = false;
}

int64_t TTextView::ReplaceAll(VData& data, std::u16string_view what, std::u16string_view with) {
    // data receives the text as it stands before the replacements.
    GetAllText(data);
    const int64_t count = moshu::ReplaceAll(editor_, what, with);
    HighlightCurrentPage();
    return count;
}

bool TTextView::Save(VData& data, const std::u16string& basePath, UserDialogs& dialogs) {
    SaveModifiedText(data);
    std::string reason;
    if (!WriteTextLines(basePath + u".txt", data.s_txtArray, &reason)) {
        dialogs.Tell(std::u16string(kTextSaveError) + u" " + Utf8ToUtf16(reason));
        return false;
    }
    // Runs only after the write succeeded; it takes m_strText from data, which SaveModifiedText
    // just filled when there were edits.
    MarkSaved(data);
    return true;
}

void TTextView::SavePlace() {
    savedSelection = editor_.Selection();
    savedFirstLine = editor_.FirstVisibleLine();
}

void TTextView::KeepPlaceForTypeSetting() {
    SavePlace();
    m_currFunc = kCurrFuncTypeset;
}

bool TTextView::PrepareTypeSetting(VData& data) {
    SaveModifiedText(data);
    // An empty index means no typesetting run has filled it since the last Clear.
    return m_indexArray.empty();
}

std::optional<int32_t> TTextView::CurrentPageView(const PageComposition& composition) {
    const int32_t view =
        ViewOfTextPosition(m_indexArray, editor_.Selection().start, composition.DoublePage != 0,
                           composition.HasCover, composition.ViewCount());
    // Returning here saves no place and leaves m_currFunc as it is.
    if (view == composition.ViewIndex) return std::nullopt;
    KeepPlaceForPageJump();
    return view;
}

void TTextView::KeepPlaceForPageJump() {
    // The place is saved before the mode changes, so ResetSel on the next display can restore it.
    SavePlace();
    m_currFunc = kCurrFuncPageJump;
}

}  // namespace moshu
