// The result of a typesetting run: pages with the columns of their text and head boxes,
// pictures with their pieces, seals, tables and positioned items. Lengths are hundredths of a
// layout pixel; column 0 of a box is its rightmost column.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace moshu {

// The name of the style a page was opened with. The pages and boxes of one style share a
// single copy of it: a name may be as long as a parameter file allows, and a book has many
// pages, each naming its style three times.
class StyleName {
  public:
    StyleName() = default;
    // Implicit, so that a name is given as a string wherever a page is named.
    StyleName(std::u16string name)
        : name_(std::make_shared<const std::u16string>(std::move(name))) {}
    StyleName(const char16_t* name) : StyleName(std::u16string(name)) {}

    const std::u16string& str() const { return name_ ? *name_ : Empty(); }
    operator const std::u16string&() const { return str(); }
    operator std::u16string_view() const { return str(); }
    bool empty() const { return str().empty(); }
    // Whether a copy of a name is held (a default StyleName holds none and reads empty).
    bool held() const { return name_ != nullptr; }

    friend bool operator==(const StyleName& a, std::u16string_view b) { return a.str() == b; }

  private:
    static const std::u16string& Empty() {
        static const std::u16string empty;
        return empty;
    }
    std::shared_ptr<const std::u16string> name_;
};

// Where a stretch of a column's characters came from: the column's plain units (the UTF-16
// units outside its tags, and one for each picture character "<TZ…>", counted from 0 top to
// bottom) first .. first + count − 1 are the units source .. source + count − 1 of the full
// text (its lines joined by U+000A; a picture character's source is the "【" of its tag).
struct SourceSpan {
    int32_t first = 0;
    int32_t count = 0;
    int32_t source = 0;
    bool operator==(const SourceSpan&) const = default;
};

struct ColumnEntry {
    std::u16string text;  // internal-form markup of one column, top to bottom
    int32_t pitch = 0;
    // The sources of the characters taken from the text, in plain-unit order; a character
    // the engine made has none.
    std::vector<SourceSpan> sources = {};
};

// Consecutive columns of one box that share top and length.
struct ColumnRun {
    std::vector<ColumnEntry> columns;
    int32_t firstColumn = 0;
    int32_t xOffset = 0;  // firstColumn × (columnWidth + SPLIT_LINE_WIDTH)
    int32_t top = 0;      // below the top of the text area
    int32_t length = 0;   // usable length of the columns
};

// Picture flag bits carried from the picture command to the drawing.
inline constexpr int32_t PICTURE_FLAG_1 = 1;
inline constexpr int32_t PICTURE_FLAG_STRETCH = 2;
inline constexpr int32_t PICTURE_FLAG_4 = 4;
inline constexpr int32_t PICTURE_FLAG_NO_OBSTACLE = 8;
inline constexpr int32_t PICTURE_FIELD_H = 0x30;
inline constexpr int32_t PICTURE_FIELD_S = 0xC0;

// Fit modes of a picture in its reserved rectangle.
inline constexpr int32_t PICTURE_FIT_WIDTH = 0;
inline constexpr int32_t PICTURE_FIT_HEIGHT = 1;
inline constexpr int32_t PICTURE_STRETCHED = 2;

struct PicturePiece {
    int32_t picture = -1;  // index into TypesetBook::pictures
    int32_t x = 0;
    int32_t width = 0;
    int32_t y = 0;
    int32_t height = 0;
    int32_t pieceNumber = 0;
    // What the drawing takes: the part of the image on this page, in source pixels, and the
    // page columns the piece covers.
    int32_t cropStart = 0;
    int32_t cropWidth = 0;
    int32_t firstPageColumn = 0;
    int32_t lastPageColumn = 0;
};

struct Picture {
    std::u16string name;
    int32_t flags = 0;
    // Reserved rectangle in page-spanning coordinates (columns counted across pages).
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Where the image is drawn after fitting.
    int32_t drawX = 0;
    int32_t drawY = 0;
    int32_t drawWidth = 0;
    int32_t drawHeight = 0;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    int32_t fitMode = PICTURE_STRETCHED;
    std::vector<int32_t> pieces;  // page indexes of the pieces, in order
};

// A column whose centre x lies in [xFrom, xTo] cannot hold text between top and bottom.
struct Obstacle {
    int32_t xFrom = 0;
    int32_t xTo = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

struct Seal {
    int32_t kind = 1;
    int32_t flags = 0;
    std::u16string name;
    int32_t left = 0;  // edges measured from the text box's left and top edges
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

// A positioned text item (【WZ…】).
struct TextItem {
    std::u16string text;
    std::u16string fontMark;
    int32_t referenceWidth = 0;
    int32_t referenceHeight = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool textFont = true;  // the mark selects an attached text font, else a note font
};

struct TableBlock;

struct BoxContent {
    std::vector<ColumnRun> runs;
    std::vector<PicturePiece> pictures;
    std::vector<Obstacle> obstacles;
    std::vector<Seal> seals;
    std::vector<TextItem> items;
    std::vector<ColumnRun> sideRuns;
    StyleName styleName;
    int32_t kind = 1;         // 1 text box, 2 head box
    int32_t columnCount = 0;  // 0: the box's LINES
    std::vector<TableBlock> tables;
    // Band geometry when the content is one band of a table block.
    int32_t top = 0;
    int32_t cells = 0;
    int32_t height = 0;
};

struct TableBlock {
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
    int32_t cellPitch = 0;
    int32_t textPosition = 0;
    bool ruled = false;
    std::vector<BoxContent> bands;
};

struct PagePicture {
    std::u16string name;
    int32_t mode = -1;
    int32_t placement = 0;
};

struct TypesetPage {
    int32_t index = 0;
    StyleName styleName;
    std::u16string volumeName;
    std::u16string banXinText;  // upper|middle|lower, notes already split
    bool ymFlag = false;
    BoxContent textBox;
    BoxContent headBox;
    PagePicture pagePicture;
    std::vector<std::u16string> headings;  // "level-title" of each heading, in column order
};

struct TypesetBook {
    std::vector<TypesetPage> pages;
    std::vector<Picture> pictures;
    std::vector<Obstacle> reservedRanges;  // page-spanning rectangles of placed pictures
    // Set by the run: the cover and back cover were set, and the book title of 【SM…】.
    bool coverPage = false;
    bool backCoverPage = false;
    std::u16string bookTitle;

    void Clear() { *this = TypesetBook{}; }
};

}  // namespace moshu
