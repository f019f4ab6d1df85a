// Pictures set into the text (【TP size # flags # name】): the command's size and flags, the
// rectangle a picture reserves, the search that keeps it clear of the pictures before it,
// the fitting of the image into the rectangle, and the pieces and obstacles it leaves on
// every page it crosses. A picture on a cover page replaces the page instead.
#include <algorithm>

#include "files/paths.h"
#include "markup/tags.h"
#include "params/length_math.h"
#include "typeset/text_proc.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

using detail::ClampToInt32;

// Page-spanning coordinates are kept within ±2^60: a product of two numbers from a damaged
// parameter file (a page index and a column pitch) saturates there, and a sum of a few such
// values still fits an int64.
constexpr int64_t kCoordLimit = int64_t{1} << 60;

int64_t SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? -kCoordLimit : kCoordLimit;
    return std::clamp(r, -kCoordLimit, kCoordLimit);
}

// a × b / c rounded to nearest, for non-negative a, b and positive c within int32.
int64_t MulDivRound(int64_t a, int64_t b, int64_t c) {
    return (a * b + c / 2) / c;
}

// Round v (≥ 0) up to a multiple of step (> 0).
int64_t RoundUp(int64_t v, int64_t step) {
    return (v + step - 1) / step * step;
}

// The size spec: cols ["*" rows] ["-" [col "*"] cell]. An empty number is not given.
struct SizeSpec {
    bool hasCols = false, hasRows = false, hasCol = false, hasCell = false;
    int64_t cols = 0, rows = 0, col = 0, cell = 0;
};

SizeSpec ParseSize(std::u16string_view spec) {
    SizeSpec s;
    auto read = [](std::u16string_view text, bool& has, int64_t& value) {
        has = !text.empty();
        value = has ? ReadLeadingInt(text) : 0;
    };
    const std::size_t dash = spec.find(u'-');
    const std::u16string_view head = spec.substr(0, dash);
    const std::size_t star = head.find(u'*');
    read(head.substr(0, star), s.hasCols, s.cols);
    if (star != npos) read(head.substr(star + 1), s.hasRows, s.rows);
    if (dash != npos) {
        const std::u16string_view tail = spec.substr(dash + 1);
        const std::size_t star2 = tail.find(u'*');
        if (star2 != npos) {
            read(tail.substr(0, star2), s.hasCol, s.col);
            read(tail.substr(star2 + 1), s.hasCell, s.cell);
        } else {
            read(tail, s.hasCell, s.cell);
        }
    }
    return s;
}

// The flag letters of the command.
struct FlagLetters {
    bool amp = false, c = false, d = false, y = false, z = false;
    int32_t h = 0, s = 0;
};

FlagLetters ParseFlags(std::u16string_view text, bool amp) {
    FlagLetters f;
    f.amp = amp;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        const bool digit = i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'3';
        switch (ch) {
            case u'&':
                f.amp = true;
                break;
            case u'c':
                f.c = true;
                break;
            case u'd':
                f.d = true;
                break;
            case u'y':
                f.y = true;
                break;
            case u'z':
                f.z = true;
                break;
            case u'h':
                if (digit) f.h = text[++i] - u'0';
                break;
            case u's':
                if (digit) f.s = text[++i] - u'0';
                break;
            default:
                break;
        }
    }
    return f;
}

// The flag bits: the letters' bits, the rest from the default groups D1..D4.
int32_t PictureFlags(const FlagLetters& f, const std::array<int32_t, 4>& d) {
    const int32_t d1 = d[0], d2 = d[1], d3 = d[2], d4 = d[3];
    int32_t flags = (f.h << 4) | (f.s << 6);
    flags |= f.y ? PICTURE_FLAG_NO_OBSTACLE : d4;
    if (f.z) {
        flags |= PICTURE_FLAG_NO_OBSTACLE | d1;
    } else if (!f.amp && !f.y) {
        flags |= d4 | d1;
    } else {
        flags |= d4 | PICTURE_FLAG_1;
    }
    flags |= f.d ? PICTURE_FLAG_STRETCH : d2;
    flags |= f.c ? PICTURE_FLAG_4 : d3;
    return flags;
}

Obstacle ToObstacle(int64_t xFrom, int64_t xTo, int64_t top, int64_t bottom) {
    return Obstacle{ClampToInt32(xFrom), ClampToInt32(xTo), ClampToInt32(top),
                    ClampToInt32(bottom)};
}

// Moves x (the reserved range's start, a multiple of pitch) past every earlier range it
// collides with. The ranges that share rows with the picture are visited once, in the order
// of their left edges, and x only grows: the search ends after at most one step per range.
int64_t ClearOfRanges(const std::vector<ReservedRange>& ranges, int64_t x, int64_t width,
                      int64_t top, int64_t bottom, int64_t pitch) {
    std::vector<const ReservedRange*> near;
    for (const ReservedRange& r : ranges) {
        if (r.bottom < top || r.top > bottom || r.xTo < x) continue;
        near.push_back(&r);
    }
    std::sort(near.begin(), near.end(),
              [](const ReservedRange* a, const ReservedRange* b) { return a->xFrom < b->xFrom; });
    for (const ReservedRange* r : near) {
        if (r->xFrom > x + width - 1) break;
        if (r->xTo >= x) x = RoundUp(r->xTo + 1, pitch);
    }
    return x;
}

}  // namespace

bool TTextProc::PictureCommand(std::u16string_view name) {
    RunState& run = *run_;
    const std::u16string_view content = name.substr(2);
    std::u16string_view sizeText;
    std::u16string_view flagText;
    std::u16string_view picture;
    bool amp = false;
    const std::size_t hash = content.find(u'#');
    if (hash != npos) {
        const std::size_t second = content.find(u'#', hash + 1);
        if (second == npos) return false;
        sizeText = content.substr(0, hash);
        flagText = content.substr(hash + 1, second - hash - 1);
        picture = content.substr(second + 1);
    } else {
        std::size_t sep = content.find(u'+');
        if (sep == npos) {
            sep = content.find(u'&');
            amp = true;
        }
        if (sep == npos) return false;  // no separator: nothing is set
        sizeText = content.substr(0, sep);
        picture = content.substr(sep + 1);
    }
    if (run.fmFlag) {
        // On a cover page the picture replaces the page.
        SetPagePicture(std::u16string(picture));
        return true;
    }
    if (kind != PROC_TEXT_BOX || !BoxCanSet()) return false;

    const FlagLetters letters = ParseFlags(flagText, amp);
    const SizeSpec size = ParseSize(sizeText);
    // Columns count on the page's columns, cells on the box in use (a band's or a table
    // band's cells inside those layouts).
    const int64_t lines = std::max(1, run.Style().textBox.LINES);
    const int64_t perLine = box.TEXT_PER_LINE;
    const int64_t maxColumns = std::min<int64_t>(kMaxPictureColumns, lines * kMaxPicturePages);

    PictureSpec spec;
    spec.name = std::u16string(picture);
    spec.flags = PictureFlags(letters, run.pictures.defaultFlags);
    spec.cols = size.hasCols ? size.cols : lines;
    spec.rows = size.hasRows ? size.rows : perLine;
    spec.cell = size.hasCell ? size.cell : 0;
    spec.col = size.hasCol ? std::clamp<int64_t>(size.col, 0, maxColumns - 1) : -1;
    if (spec.rows + spec.cell > perLine) spec.cell = perLine - spec.rows;
    if (spec.cell < 0) {
        spec.rows += spec.cell;
        spec.cell = 0;
    }
    spec.cols = std::min(spec.cols, maxColumns);
    // A picture of no columns or no rows reserves nothing and is not set.
    if (spec.cols <= 0 || spec.rows <= 0) return false;
    PlacePicture(spec);
    return true;
}

void TTextProc::SetPagePicture(const std::u16string& name) {
    RunState& run = *run_;
    if (run.HasPage()) run.Page().pagePicture = PagePicture{name, 0, 2};
}

std::optional<PictureSize> TTextProc::PictureSizeOf(const std::u16string& name) {
    PictureRunState& pictures = run_->pictures;
    const auto found = pictures.sizes.find(name);
    if (found != pictures.sizes.end()) return found->second;
    const std::u16string path = FindPicture(pictures.folders, PICTURE_IN_TEXT, name);
    const std::optional<PictureSize> size = ReadPictureSize(path);
    pictures.sizes.emplace(name, size);
    return size;
}

void TTextProc::PlacePicture(const PictureSpec& spec) {
    RunState& run = *run_;
    TypesetBook& book = *run.book;
    if (static_cast<int64_t>(book.pictures.size()) >= kMaxPictures) return;
    const int64_t pitch = ColumnPitch();
    const int64_t h = box.charHeight;
    if (pitch <= 0 || h <= 0 || !run.HasPage()) return;
    const bool inTable = run.tableActive;
    const bool inBand = run.bandActive && !run.bands.bands.empty();
    const int64_t lines = std::max(1, run.Style().textBox.LINES);

    // 1. Where it starts, in columns counted across pages (in a table: across the row).
    int64_t page = run.currentPage;
    int64_t startColumn = spec.col >= 0 ? spec.col : column;
    if (!inTable && !inBand && spec.col >= 0 && spec.col < column) ++page;
    int64_t global = inTable ? startColumn : startColumn + SatMul(page, lines);

    // 2. The reserved rectangle, moved clear of the pictures before it.
    const int64_t bandTop =
        inBand ? run.bands
                     .bands[static_cast<std::size_t>(std::clamp<int32_t>(
                         run.bands.current, 0, static_cast<int32_t>(run.bands.bands.size()) - 1))]
                     .top
               : 0;
    const int64_t width = SatMul(spec.cols, pitch);
    const int64_t height = SatMul(spec.rows, h);
    const int64_t top = bandTop + SatMul(spec.cell, h);
    std::vector<ReservedRange>& ranges = inTable ? run.table.reserved : run.pictures.reserved;
    const int64_t x =
        ClearOfRanges(ranges, SatMul(global, pitch), width, top, top + height - 1, pitch);
    global = x / pitch;
    // Only a page within reach of the book is created for a picture (coordinates saturated
    // by a damaged parameter file could name any page).
    const int64_t firstPage = global / lines;
    const int64_t lastPage = (global + spec.cols - 1) / lines;
    if (!inTable && lastPage > int64_t{run.PageCount()} + 2 * kMaxPicturePages + 1) return;

    // 3. Fitting: the image keeps its proportions unless it is to be stretched or its size
    // cannot be read.
    Picture pic;
    pic.name = spec.name;
    pic.flags = spec.flags;
    const int64_t w32 = ClampToInt32(width);
    const int64_t h32 = ClampToInt32(height);
    int64_t drawX = x, drawY = top, drawWidth = w32, drawHeight = h32;
    const std::optional<PictureSize> pixels = PictureSizeOf(spec.name);
    if (pixels) {
        pic.pixelWidth = pixels->width;
        pic.pixelHeight = pixels->height;
    }
    if (!pixels || (spec.flags & PICTURE_FLAG_STRETCH)) {
        pic.fitMode = PICTURE_STRETCHED;
    } else if (int64_t{pixels->height} * w32 > h32 * pixels->width) {
        pic.fitMode = PICTURE_FIT_HEIGHT;
        drawWidth = MulDivRound(pixels->width, h32, pixels->height);
        drawX = x + (w32 - drawWidth) / 2;
    } else {
        pic.fitMode = PICTURE_FIT_WIDTH;
        drawHeight = MulDivRound(pixels->height, w32, pixels->width);
        drawY = top + (h32 - drawHeight) / 2;
    }
    pic.x = ClampToInt32(x);
    pic.y = ClampToInt32(top);
    pic.width = ClampToInt32(width);
    pic.height = ClampToInt32(height);
    pic.drawX = ClampToInt32(drawX);
    pic.drawY = ClampToInt32(drawY);
    pic.drawWidth = ClampToInt32(drawWidth);
    pic.drawHeight = ClampToInt32(drawHeight);

    // 4. The picture and the range it keeps from later pictures.
    const bool obstacle = (spec.flags & PICTURE_FLAG_NO_OBSTACLE) == 0;
    const int32_t index = static_cast<int32_t>(book.pictures.size());
    const ReservedRange range{x, x + width - 1, top, top + height - 1};
    if (obstacle) {
        ranges.push_back(range);
        if (!inTable)
            book.reservedRanges.push_back(
                ToObstacle(range.xFrom, range.xTo, range.top, range.bottom));
    }

    // 5-6. Pieces: in a table one piece in the current band, placed as it is drawn;
    // otherwise one piece on every page the rectangle crosses.
    if (inTable) {
        BoxContent* host = HostBox();
        if (!host) return;
        PicturePiece piece;
        piece.picture = index;
        piece.x = pic.drawX;
        piece.width = pic.drawWidth;
        piece.y = pic.drawY;
        piece.height = pic.drawHeight;
        piece.cropStart = 0;
        piece.cropWidth = pic.pixelWidth;
        piece.firstPageColumn = ClampToInt32(global);
        piece.lastPageColumn = ClampToInt32(global + spec.cols - 1);
        host->pictures.push_back(piece);
        if (obstacle)
            host->obstacles.push_back(ToObstacle(x, x + width - 1, top, top + height - 1));
        pic.pieces.push_back(run.table.page);
        book.pictures.push_back(std::move(pic));
    } else {
        const int64_t drawEnd = drawX + drawWidth;  // the image's left edge
        book.pictures.push_back(std::move(pic));
        EnsurePage(ClampToInt32(lastPage));
        const Picture& placed = book.pictures.back();
        std::vector<int32_t> pages;
        for (int64_t p = firstPage; p <= lastPage && p < run.PageCount(); ++p) {
            const int64_t pageFirst = SatMul(p, lines);
            const int64_t a = std::max(global, pageFirst) - pageFirst;
            const int64_t b = std::min(global + spec.cols - 1, pageFirst + lines - 1) - pageFirst;
            const int64_t pageX = SatMul(pageFirst, pitch);
            const int64_t shownFrom = std::max(drawX, pageX);
            const int64_t shownTo = std::min(drawEnd, pageX + SatMul(lines, pitch));
            PicturePiece piece;
            piece.picture = index;
            piece.pieceNumber = static_cast<int32_t>(pages.size());
            piece.y = placed.y;
            piece.height = placed.height;
            piece.firstPageColumn = ClampToInt32(a);
            piece.lastPageColumn = ClampToInt32(b);
            if (shownTo > shownFrom) {
                piece.x = ClampToInt32(shownFrom - pageX);
                piece.width = ClampToInt32(shownTo - shownFrom);
                // Columns run leftwards: the image's left edge lies at the largest x, so a
                // page further on shows a part further left in the image.
                if (placed.pixelWidth > 0 && drawWidth > 0) {
                    const int64_t from =
                        MulDivRound(drawEnd - shownTo, placed.pixelWidth, drawWidth);
                    const int64_t to =
                        MulDivRound(drawEnd - shownFrom, placed.pixelWidth, drawWidth);
                    piece.cropStart = ClampToInt32(from);
                    piece.cropWidth = ClampToInt32(to - from);
                }
            } else {
                piece.x = ClampToInt32(SatMul(a, pitch));
                piece.width = 0;
            }
            BoxContent& target = book.pages[static_cast<std::size_t>(p)].textBox;
            target.pictures.push_back(piece);
            if (obstacle)
                target.obstacles.push_back(ToObstacle(SatMul(a, pitch), SatMul(b + 1, pitch) - 1,
                                                      range.top, range.bottom));
            pages.push_back(static_cast<int32_t>(p));
        }
        book.pictures.back().pieces = std::move(pages);
    }

    // The column about to be filled makes room for the picture at once.
    if (needNewColumn) {
        RefreshSplitState();
        if (column < ColumnsOnPage()) remaining = ColumnSpan(column).length;
    }
}

}  // namespace moshu
