// The text pane's state and the logic that keeps the editor in step with the page view: which
// stretch of the text the current view shows, where the editor scrolls and puts the caret,
// reading the edited text back into the text model, and the 當前頁 jump.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "markup/text_model.h"
#include "pages/composition.h"
#include "shell/user_dialogs.h"
#include "textpane/text_editor_port.h"
#include "typeset/page_index.h"
#include "typeset/typeset_book.h"

namespace moshu {

// m_currFunc: how the next display treats the editor.
inline constexpr int kCurrFuncReload = 0;    // load the editor from m_strText
inline constexpr int kCurrFuncFollow = 1;    // follow the view, scrolling to the page start
inline constexpr int kCurrFuncTypeset = 2;   // a run started from the pane: keep the place
inline constexpr int kCurrFuncPageJump = 3;  // a jump started by 當前頁: keep the place

inline constexpr uint32_t kDefaultCurrPageColour = 0xC8C8C8;

inline constexpr std::u16string_view kTextSaveError = u"寫預處理文件失敗！";

// The view a text position belongs to: the first page whose index entry lies past `pos`,
// mapped to its view (in double display C + (page − C) / 2), clamped to the last view. View 0
// when that page is the first one or no page ends past `pos`.
int32_t ViewOfTextPosition(const std::vector<int32_t>& indexArray, int64_t pos, bool doublePage,
                           int32_t hasCover, int32_t viewCount);

// The stretch of the full text shown by the view with pages `pages`: from after the end of the
// last page before it that has text of its own, to after the end of its last page. `end` is -1
// when the index is empty (to the end of the text).
struct PageRange {
    int64_t start = 0;
    int64_t end = -1;
    int32_t lastPage = -1;  // the index entry of the view's last page, -1 when there is none

    bool operator==(const PageRange&) const = default;
};
PageRange PageRangeOfView(const std::vector<int32_t>& indexArray, ViewPages pages);

// The first visible line that puts `start` near the top: the running sum begins with the line
// breaks of the pages before `rightPage` (retArray entries 0 … rightPage − 2) and adds the
// length of each text line of `text`; at the first line i where it reaches `start` the editor
// scrolls down i − 1 lines from the top. 0 when it never does.
int64_t ScrollLineForPageStart(const std::u16string& text, const std::vector<int32_t>& retArray,
                               int32_t rightPage, int64_t start);
// The same over the line lengths an editor visits.
int64_t ScrollLineForPageStart(const TextEditorPort& editor, const std::vector<int32_t>& retArray,
                               int32_t rightPage, int64_t start);

// The text pane without its widgets.
class TTextView {
  public:
    explicit TTextView(TextEditorPort& editor) : editor_(editor) {}

    // Empties the editor and forgets the page index; the next display reloads the editor.
    void Clear();
    // After every typesetting run: takes the full text (unless the editor keeps its own
    // content), rebuilds the page index from `book` and makes the next display refresh.
    void Init(const VData& data, const TypesetBook& book);
    // The same with the page index already built (the live preview builds it on its worker).
    void Init(const VData& data, PageIndex index);
    // Called on every repaint of the page view: shows the view when it or the display mode
    // changed since the last time.
    void ShowCurrPage(const PageComposition& composition);
    void ShowTextString(const PageComposition& composition);
    void ResetSel();

    // The editor's text, its lines written into `data.s_txtArray`.
    std::u16string GetAllText(VData& data);
    // When the editor reports changes, or edits were handed over and not saved: reads the
    // text into `data` and sets textModified to whether it differs from the one last loaded.
    void SaveModifiedText(VData& data);
    // After the text was written to its file: the editor's text is the loaded one now.
    void MarkSaved(const VData& data);
    // Save: hands the edits to `data` and writes its lines to basePath + ".txt" (UTF-16 LE
    // with a mark, through a temporary file). On failure tells kTextSaveError with the reason;
    // the editor, m_strText, the old file and the modified state stay as they were.
    bool Save(VData& data, const std::u16string& basePath, UserDialogs& dialogs);

    // 排版 from the pane (OnShowTypeSetting): remembers the user's place so the display after
    // the run restores it.
    void KeepPlaceForTypeSetting();
    // The pane's part of TypeSetting before the run: hands the edits to `data`; true when
    // there is no page index yet, so the run should show view 0.
    bool PrepareTypeSetting(VData& data);

    // 當前頁: the view of the caret's page, when it is not the current one; the place is then
    // kept and the caller shows the view. Nothing when the view is already shown.
    std::optional<int32_t> CurrentPageView(const PageComposition& composition);
    // The view is about to turn to the caret's page (a jump the caret asked for): the next
    // display keeps the caret, the selection and the scroll where the user has them.
    void KeepPlaceForPageJump();

    // ReplaceAll from the find-and-replace dialog: reads the editor's text into `data`,
    // replaces every exact occurrence as one undoable step and highlights the page again. The
    // number of replacements.
    int64_t ReplaceAll(VData& data, std::u16string_view what, std::u16string_view with);

    // Highlights the current page range again (after the font or colours changed, or after
    // replace all).
    void HighlightCurrentPage();

    std::u16string m_strText;
    std::vector<int32_t> m_indexArray;
    std::vector<int32_t> m_retArray;
    int m_currFunc = kCurrFuncReload;
    int32_t lastShownView = -1;
    int32_t lastDoublePage = 0;
    PageRange currentRange;
    int32_t currentRightPage = -1;
    bool textModified = false;
    bool autoLineBreak = true;
    bool SYS_BKCOLOR_CURR_PAGE = false;
    uint32_t BACK_COLOR_CURR_PAGE = kDefaultCurrPageColour;
    TextRange savedSelection;
    int64_t savedFirstLine = 0;

  private:
    void SavePlace();

    TextEditorPort& editor_;
};

}  // namespace moshu
