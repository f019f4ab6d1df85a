// The state a run keeps for pictures, band layouts (【FL…】) and tables (【BG…】), and the
// limits that keep hostile numbers in these commands bounded.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "params/layout_params.h"
#include "pictures/picture_files.h"
#include "typeset/typeset_book.h"

namespace moshu {

// ---- Limits ----
// A picture is at most this many pages' worth of columns wide (so it has at most one piece
// more than this) and starts at most this many pages after the current one: a picture wider
// than the book ends with a bounded number of pieces and pages.
inline constexpr int32_t kMaxPicturePages = 8;
// Columns of one picture whatever the page has (a style may have any number of columns).
inline constexpr int32_t kMaxPictureColumns = 10000;
// Pictures of one run; later picture commands set nothing. The collision search and the room
// left to the text look at every picture placed before, so their number is bounded.
inline constexpr int32_t kMaxPictures = 5000;
// Bands of one band layout or table; the rest of a longer list is ignored.
inline constexpr int32_t kMaxBands = 1000;
// Cells of one table band (a larger number is cut to it).
inline constexpr int32_t kMaxBandCells = 1000000;
// Columns of a continuous band layout and of a table row: the page does not limit them.
inline constexpr int32_t kUnlimitedColumns = 1000;

// A rectangle reserved by a picture, in page-spanning coordinates (int64: columns counted
// across thousands of pages leave the int32 range of the result model).
struct ReservedRange {
    int64_t xFrom = 0;
    int64_t xTo = 0;
    int64_t top = 0;
    int64_t bottom = 0;
};

// Pictures of a run: where picture files are looked up, the default flag groups, the sizes
// read so far and the ranges later pictures must keep clear of.
struct PictureRunState {
    PictureFolders folders;
    std::array<int32_t, 4> defaultFlags{};  // D1..D4
    std::map<std::u16string, std::optional<PictureSize>> sizes;
    std::vector<ReservedRange> reserved;
};

// One band of a band layout.
struct LayoutBand {
    int32_t top = 0;    // from the top of the text area: leading gap, heights and gaps above
    int32_t cells = 0;  // cells per column
    int32_t height = 0;
    int32_t gap = 0;      // space after the band
    int32_t reached = 0;  // the next column of this band when it was last left
    BoxContent content;   // the band's columns, in page columns
};

// 【FL…】 … 【L】 … 【-FL】.
struct BandLayoutState {
    std::vector<LayoutBand> bands;
    int32_t current = 0;
    bool continuous = false;
    bool started = false;     // an 【L】 was given since the layout began (or restarted)
    int32_t startColumn = 0;  // the column where every band begins
    int32_t cellHeight = 0;   // h: the box's cell height when the layout began
    // The box values the layout replaces, restored by 【-FL】.
    int32_t savedBoxHeight = 0;
    int32_t savedTextPerLine = 0;
    int32_t savedZhuPerLine = 0;
    int32_t savedLines = 0;
    int32_t savedZhuHeight = 0;
    int32_t savedCharHeight = 0;
};

// One band of a table row.
struct TableBand {
    int32_t top = 0;
    int32_t cells = 0;
    int32_t height = 0;
    BoxContent content;  // columns counted from the row's first column
};

// 【BG…】 … 【G】 【H】 … 【-BG】.
struct TableState {
    std::vector<TableBand> bands;
    int32_t current = 0;
    bool rowStarted = false;
    bool ruled = false;
    int32_t cellPitch = 0;                // m
    int32_t page = 0;                     // the page that receives the next block
    int32_t nextFree = 0;                 // its next free column
    TBoxPara savedBox;                    // the box in force before the table
    std::vector<ReservedRange> reserved;  // pictures of the row being built
};

}  // namespace moshu
