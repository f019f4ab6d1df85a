// The processors of a typesetting run. One class does all the layout; the main text box, the
// head box and the side notes each have a processor of their own, told apart by `kind`, and
// the text box processor alone reacts to its column commits (it sets the side notes anchored
// in the column just committed).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/layout_params.h"
#include "typeset/layout_items.h"
#include "typeset/run_state.h"
#include "typeset/typeset_book.h"

namespace moshu {

inline constexpr int32_t PROC_TEXT_BOX = 1;
inline constexpr int32_t PROC_SIDE_NOTES = 2;
inline constexpr int32_t PROC_HEAD_BOX = 3;

// Limits that keep hostile input bounded (a number in a tag can be anything).
// Columns per page set by 【HS n】.
inline constexpr int32_t kMaxColumnsSetting = 10000;
// Cells of an indent; an indent is also cut so that its column keeps room for one character.
inline constexpr int32_t kMaxIndentCells = 1000;
// Closing marks that may hang below a column's end or join the column before, in one go: a
// run of closing marks is short in any real text, and a longer one must not make a column
// without end.
inline constexpr int32_t kMaxHangingMarks = 8;
// Columns a token may skip without placing a character (columns too short for any) before
// the rest of the token is dropped.
inline constexpr int32_t kMaxStalledColumns = 1000;

// A head-box note (【MP n】…【-MP】).
struct HeadNote {
    std::u16string text;
    // Where its text stands in the full text: [source, sourceEnd); -1 when unknown.
    int64_t source = -1;
    int64_t sourceEnd = -1;
    int32_t page = -1;  // page of the anchor; -1 while not anchored
    int32_t x = 0;      // x offset of the anchor's text column
    int32_t n = 0;
    int32_t headColumn = 0;
};

// A side note (【CP mark】…【-CP】).
inline constexpr int32_t SIDE_NOTE_EXTRACTED = 0;
inline constexpr int32_t SIDE_NOTE_PENDING = 1;
inline constexpr int32_t SIDE_NOTE_SET = 2;

struct SideNote {
    std::u16string text;
    int64_t source = -1;  // as HeadNote
    int64_t sourceEnd = -1;
    std::u16string styleArg;   // the tag's mark ("0" when empty)
    std::u16string styleName;  // the CE_PI mark written into the side-note columns
    int32_t page = -1;
    int32_t column = 0;
    int32_t anchorOffset = 0;  // from the top of the column to the anchor
    int32_t state = SIDE_NOTE_EXTRACTED;
};

// Top and usable length of a column.
struct ColumnSpanResult {
    int32_t top = 0;
    int32_t length = 0;
};

class TTextProc {
  public:
    explicit TTextProc(int32_t kind);
    virtual ~TTextProc() = default;
    TTextProc(const TTextProc&) = delete;
    TTextProc& operator=(const TTextProc&) = delete;

    // Called after every column commit of the text box processor.
    virtual void ColumnCommitted() {}

    void Attach(RunState* run) { run_ = run; }
    // Takes the box parameters (a copy: the layout may change them for bands and side notes).
    void Bind(const TBoxPara& boxPara) { box = boxPara; }
    // Clears the state of a run.
    void ResetState();

    // One token of a line (display form; an empty token is an empty line).
    void ProcessToken(std::u16string_view token);
    // A command at the head of a token: `name` is the tag's content, `rest` the text after
    // the tag (commands that consume text shorten it). False when the name is no command.
    bool ExecuteCommand(std::u16string_view name, std::u16string_view& rest,
                        std::size_t tokenLength);
    // Lays out one token whose commands and notes were handled; leaves the last column open
    // unless it was filled.
    void LayoutToken(std::u16string token);
    // LayoutToken, then the paragraph's last column is ended with "<-P>" and committed.
    void LayoutParagraph(std::u16string token);

    // The text laid out from now on comes from [start, limit) of the full text, units of
    // class `cls` (a negative start: it goes on where the matching stands).
    void BeginSource(int64_t start, int64_t limit, uint8_t cls);

    void StartColumn();
    // Ends the column being filled. A column that a picture cuts into parts goes on with its
    // next part instead, unless the paragraph ends here.
    void CommitColumn(bool paragraphEnd = false);
    void OpenPage();
    bool OpenLeaf();
    // Appends pages up to `index` (pictures and tables reach pages the text has not opened
    // yet); the processor stays where it is.
    void EnsurePage(int32_t index);

    // The length of the longer line when the items (from `from`) are divided as evenly as
    // possible into two lines.
    int32_t BalancedLength(const std::vector<LayoutItem>& items, std::size_t from);

    // Effective columns of the current page (columnsOnPage, or LINES when 0).
    int32_t ColumnsOnPage() const;
    // Top and usable length of a column of the current page (pictures may shorten it); for
    // the column being filled, the part being filled.
    ColumnSpanResult ColumnSpan(int32_t col);
    // After the processor's box was replaced by a style's (a style or parameter switch):
    // an open band layout or table puts its geometry on the new box.
    void BoxRebound();
    // Recomputes the parts of the current column (pictures may cut it in two).
    void RefreshSplitState();
    // The big-character pitch: WORD_HEIGHT of the text font.
    int32_t BigPitch() const;
    // Whether the box can set anything at all.
    bool BoxCanSet() const;

    // ---- Processor state (reset at run start) ----
    TBoxPara box;
    int32_t kind;
    int32_t column = 0;
    int32_t columnsOnPage = 0;  // 0: LINES
    int32_t columnsSetting = 0;
    std::u16string columnText;
    int32_t remaining = 0;
    bool needNewColumn = true;
    int32_t indentMode = 0;  // 0 none, 2 set
    int32_t firstIndent = 0;
    int32_t restIndent = 0;
    bool indentPending = false;
    bool lineMode = false;  // 斷行
    bool noSpread = false;  // 換行 inside 斷行
    bool noteOpen = false;  // a note continues into the next token
    int32_t splitMode = 0;
    int32_t splitColumn = 0;
    int32_t currentRun = 0;
    // A font change (換字) that continues into the next token: its argument.
    std::u16string pendingFontChange;
    // Side notes only: offset of the first column's top below the top of the text area, and
    // the CE_PI mark written in front of each side-note column.
    int32_t firstTopOffset = 0;
    std::u16string sideStyleName;
    // Set when the processor cannot go on (the head box ran out of pages, a token stalled);
    // the token being laid out is dropped.
    bool aborted = false;

  protected:
    RunState* run_ = nullptr;

  private:
    friend class TypesetRun;
    friend class TTextBoxProc;
    friend class THeadBoxProc;

    // A segment ready for filling: main text, or a note (its right line, or the whole note,
    // in `items`; the left line of an explicitly split note in `left`).
    struct PreparedSegment {
        bool isNote = false;
        bool explicitSplit = false;
        std::vector<LayoutItem> items;
        std::vector<LayoutItem> left;
        std::size_t ri = 0;
        std::size_t li = 0;
    };

    // ---- Building items (item_building) ----
    struct TsRunInfo {
        std::u16string argument;
        bool continuedFromBefore = false;
        bool continuesAfter = false;
        int32_t pieces = 0;
    };
    // The font run (ZT) and the special-format run (TS) open at a point of a token.
    struct OpenRuns {
        bool fontOpen = false;
        std::u16string font;
        int32_t tsRun = -1;  // index into tsRuns_
    };
    // Cuts a segment's text into items, starting with the runs `open` and leaving in it the
    // runs still open at the end.
    void BuildItems(std::u16string_view text, bool isNote, const std::u16string& runFont,
                    std::vector<LayoutItem>& items, OpenRuns& open);
    // Marks the last item of every special-format run of the token and the items' states.
    void MarkSpecialRunEnds(std::vector<PreparedSegment>& segments);
    TAttachedPara& Attached();
    int32_t FontPitch(const std::u16string& font, bool isNote);
    int32_t CirclePitch(const std::u16string& mark, bool isNote);
    void ApplyLinePitch(std::vector<LayoutItem>& items, int64_t natural, int32_t avail);

    // ---- Placing (column_filling) ----
    void FillColumn(std::vector<LayoutItem>& items);
    bool PlaceItems(std::vector<LayoutItem>& items, std::size_t& idx, int64_t& room, int32_t& cells,
                    bool force, int64_t anchorBase);
    std::size_t StripTrailingOpeningMarks(std::size_t k) const;
    std::size_t HangingEnd(const LayoutItem& item, std::size_t from) const;
    void AnchorOffsets(const LayoutItem& item, std::size_t count, int64_t base);
    void AppendPart(LayoutItem& item, std::size_t from, std::size_t to);
    void SyncTags(const LayoutItem& item);
    void CloseSpacingAndFont();
    void CloseSpecialPiece(bool ended);
    void FinishItem(const LayoutItem& item);
    void CloseAllTags();
    void HeadOfColumnRule(std::vector<LayoutItem>& items, std::size_t idx);
    void AppendJustification();
    ColumnEntry* LastCommittedOnPage();
    bool ShouldForce(const LayoutItem& item) const;

    // ---- Notes (note_filling) ----
    void FillNote(PreparedSegment& note, bool lastSegment);
    void WriteNotePiece(PreparedSegment& note, int64_t length, bool force, bool midColumn = false);
    int64_t RestLength(std::vector<LayoutItem>& items, std::size_t from, int64_t cap);
    int64_t FirstCellLength(const std::vector<LayoutItem>& items, std::size_t from);
    static bool HasLeft(const std::vector<LayoutItem>& items, std::size_t from);

    // ---- Commit (text_proc) ----
    void AddToBox(BoxContent& target);
    void AddSideRun(BoxContent& target);
    void CutHeadings(std::u16string& text);

    // ---- Annotations (annotations.cpp) ----
    void RecordSideNoteAnchors();
    void RecordHeadNoteAnchors();
    static void StripAnchors(std::u16string& text);

    // ---- Pictures (picture_command.cpp) ----
    struct PictureSpec {
        std::u16string name;
        int32_t flags = 0;
        int64_t cols = 0;
        int64_t rows = 0;
        int64_t col = -1;  // -1: the current column
        int64_t cell = 0;
    };
    bool PictureCommand(std::u16string_view name);
    void PlacePicture(const PictureSpec& spec);
    void SetPagePicture(const std::u16string& name);
    std::optional<PictureSize> PictureSizeOf(const std::u16string& name);

    // ---- Seals and positioned texts (seal_command.cpp, text_items.cpp) ----
    bool SealCommand(std::u16string_view name);
    void PositionedTextCommand(std::u16string_view name, std::u16string_view& rest);

    // ---- Text around pictures (text_around_pictures.cpp) ----
    // The free parts of a column, top to bottom; `covered` tells that pictures leave none.
    void ColumnParts(int32_t col, std::vector<ColumnSpanResult>& parts, bool& covered);
    // Top and length of the whole column as its run records them (first part to last).
    ColumnSpanResult ColumnExtent(int32_t col);
    // Moves the filling on to the next part of a column cut by a picture; false when there is
    // none.
    bool NextColumnPart();
    // The box whose obstacles and pictures the filling works with: the current table band's
    // content in a table, else the current page's text box (null before the first page).
    BoxContent* HostBox();
    int32_t ColumnPitch() const;

    // ---- Band layouts (band_layout.cpp) ----
    void BandCommand(std::u16string_view name);
    void BeginBands(std::u16string_view spec);
    void NextBand();
    void EndBands();
    // Writes the bands' columns into the host box; returns the largest column reached.
    int32_t FlushBands();
    void ApplyBandBox();
    void SwitchBand();
    void CommitToBand();

    // ---- Tables (tables.cpp) ----
    void TableCommand(std::u16string_view name, std::size_t tokenLength);
    void BeginTable(std::u16string_view spec, int32_t position);
    void NextCell(int32_t position);
    void NextRow(int32_t position);
    void EndTable(int32_t position);
    void WriteRow(int32_t position);
    // A page break inside a table: the row is written out and the table goes on at the head
    // of the next page.
    void TableBreak();
    void ApplyTableBand();
    void SwitchTableBand();
    int32_t PageColumns(int32_t page);

    // Where committed columns go: 0 the page's box, 1 + i band i of a band layout,
    // -1 - i band i of a table.
    int32_t CommitTargetId() const;
    BoxContent* CommitTargetBox();

    // ---- Parts of the current column (pictures) ----
    std::vector<ColumnSpanResult> parts_;
    int32_t partsColumn_ = -1;
    bool columnCovered_ = false;  // pictures leave the column no room at all
    int32_t splitPart_ = 0;
    std::size_t partStart_ = 0;  // where the current part's text begins in columnText

    // ---- Per-column writer state ----
    int32_t bigCells_ = 0;
    int32_t noteRows_ = 0;
    int32_t columnUsable_ = 0;
    int32_t columnTop_ = 0;
    int32_t columnCharsPlaced_ = 0;
    int32_t stalled_ = 0;
    // The closing marks the last `PlaceItems` hung below its room: their length and cells.
    int64_t hangLength_ = 0;
    int32_t hangCells_ = 0;
    bool fontOpen_ = false;
    std::u16string openFont_;
    bool spacingOpen_ = false;
    std::u16string openSpacing_;
    int32_t openTs_ = -1;
    // The last column this processor added to a box: page, run, entry, side run.
    int32_t lastPage_ = -1;
    int32_t lastRun_ = -1;
    int32_t lastEntry_ = -1;
    bool lastWasSide_ = false;
    int32_t lastTarget_ = 0;

    // ---- Sources (source_matching.cpp) ----
    // A stretch of text that starts at plain unit `ordinal` of the column being filled.
    struct SourceMark {
        int32_t ordinal = 0;
        int64_t start = -1;
        int64_t limit = 0;
        uint8_t cls = 0;
    };
    // Matches the plain units of `text` against the source. Each unit stands at its own
    // plain ordinal of the column for the marks, or at `columnOrdinal` when that is not
    // negative; its span ordinal is entryFirst + its index among the units.
    void MatchSources(std::u16string_view text, int32_t columnOrdinal, int32_t entryFirst,
                      std::vector<SourceSpan>& spans);
    // The column text is committed (its sources in columnSources_) or dropped.
    void TakeColumnSources();
    void ResetSources();
    std::vector<SourceMark> sourceMarks_;
    int64_t sourceCursor_ = 0;
    int64_t sourceStart_ = 0;  // where the current stretch begins
    int64_t sourceLimit_ = 0;
    uint8_t sourceClass_ = 0;
    std::vector<SourceSpan> columnSources_;

    // ---- Per-token state ----
    std::vector<TsRunInfo> tsRuns_;
    // Reused buffers.
    std::vector<TextUnit> units_;
    std::vector<int32_t> balance_;
};

// The side-note processor (kind 2).
class TTextCePiProc : public TTextProc {
  public:
    TTextCePiProc() : TTextProc(PROC_SIDE_NOTES) {}
};

// The main text box processor (kind 1): holds the side-note and head-note lists and sets the
// side notes after each of its column commits.
class TTextBoxProc : public TTextProc {
  public:
    TTextBoxProc() : TTextProc(PROC_TEXT_BOX) {}
    void ColumnCommitted() override { SetSideNotes(); }
    void SetSideNotes();

    std::vector<HeadNote> headNotes;
    std::vector<SideNote> sideNotes;
    // Indexes of side notes anchored and waiting to be set.
    std::vector<int32_t> pendingSideNotes;
    TTextCePiProc cePi;
};

// The head box processor (kind 3).
class THeadBoxProc : public TTextProc {
  public:
    THeadBoxProc() : TTextProc(PROC_HEAD_BOX) {}
};

}  // namespace moshu
