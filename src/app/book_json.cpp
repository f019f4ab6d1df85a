/*
 * Writes a typeset book into a JsonWriter as nested objects and arrays. WriteBookMembers writes
 * the book's pages and pictures, its cover indices and its title. Each page writes its text box
 * and its head box through the BoxContent writer. That writer emits lists of runs, pictures,
 * obstacles, seals, items and tables, and the static overloads here write one element of each
 * kind. A file-level flag, raised only for the length of a WriteBookMembers call, decides whether
 * column entries carry their source spans.
 */
#include "app/book_json.h"

namespace moshu {

// Whether the columns show where their characters came from (dump --sources); set while
// WriteBookMembers writes.
static bool writeSources = false;

// These overloads are declared before any definition, so each writer below can call the others
// whatever order they are defined in.
static void WriteJson(JsonWriter& json, const ColumnEntry& entry);
static void WriteJson(JsonWriter& json, const ColumnRun& run);
static void WriteJson(JsonWriter& json, const PicturePiece& piece);
static void WriteJson(JsonWriter& json, const Obstacle& obstacle);
static void WriteJson(JsonWriter& json, const Seal& seal);
static void WriteJson(JsonWriter& json, const TextItem& item);
static void WriteJson(JsonWriter& json, const TableBlock& block);
static void WriteJson(JsonWriter& json, const Picture& picture);

static void WriteJson(JsonWriter& json, const ColumnEntry& entry) {
    json.BeginObject();
    json.Field("text", std::u16string_view(entry.text));
    json.Field("pitch", entry.pitch);
    // This is true only inside a WriteBookMembers call made with withSources. Calling a page or
    // box writer on its own never writes a "sources" key.
    if (writeSources) {
        // [first plain unit, count, offset in the text] of each stretch.
        json.Key("sources");
        json.BeginArray();
        for (const SourceSpan& s : entry.sources) {
            json.BeginArray(true);
            json.Value(s.first);
            json.Value(s.count);
            json.Value(s.source);
            json.EndArray();
        }
        json.EndArray();
    }
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const ColumnRun& run) {
    json.BeginObject();
    json.Field("firstColumn", run.firstColumn);
    json.Field("xOffset", run.xOffset);
    json.Field("top", run.top);
    json.Field("length", run.length);
    WriteJsonList(json, "columns", run.columns);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const PicturePiece& piece) {
    json.BeginObject();
    json.Field("picture", piece.picture);
    json.Field("x", piece.x);
    json.Field("width", piece.width);
    json.Field("y", piece.y);
    json.Field("height", piece.height);
    json.Field("pieceNumber", piece.pieceNumber);
    json.Field("cropStart", piece.cropStart);
    json.Field("cropWidth", piece.cropWidth);
    json.Field("firstPageColumn", piece.firstPageColumn);
    json.Field("lastPageColumn", piece.lastPageColumn);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const Obstacle& obstacle) {
    json.BeginObject();
    json.Field("xFrom", obstacle.xFrom);
    json.Field("xTo", obstacle.xTo);
    json.Field("top", obstacle.top);
    json.Field("bottom", obstacle.bottom);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const Seal& seal) {
    json.BeginObject();
    json.Field("kind", seal.kind);
    json.Field("flags", seal.flags);
    json.Field("name", std::u16string_view(seal.name));
    json.Field("left", seal.left);
    json.Field("right", seal.right);
    json.Field("top", seal.top);
    json.Field("bottom", seal.bottom);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const TextItem& item) {
    json.BeginObject();
    json.Field("text", std::u16string_view(item.text));
    json.Field("fontMark", std::u16string_view(item.fontMark));
    json.Field("referenceWidth", item.referenceWidth);
    json.Field("referenceHeight", item.referenceHeight);
    json.Field("x", item.x);
    json.Field("y", item.y);
    json.Field("textFont", item.textFont);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const TableBlock& block) {
    json.BeginObject();
    json.Field("firstColumn", block.firstColumn);
    json.Field("lastColumn", block.lastColumn);
    json.Field("cellPitch", block.cellPitch);
    json.Field("textPosition", block.textPosition);
    json.Field("ruled", block.ruled);
    WriteJsonList(json, "bands", block.bands);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const Picture& picture) {
    json.BeginObject();
    json.Field("name", std::u16string_view(picture.name));
    json.Field("flags", picture.flags);
    json.Field("x", picture.x);
    json.Field("y", picture.y);
    json.Field("width", picture.width);
    json.Field("height", picture.height);
    json.Field("drawX", picture.drawX);
    json.Field("drawY", picture.drawY);
    json.Field("drawWidth", picture.drawWidth);
    json.Field("drawHeight", picture.drawHeight);
    json.Field("pixelWidth", picture.pixelWidth);
    json.Field("pixelHeight", picture.pixelHeight);
    json.Field("fitMode", picture.fitMode);
    json.Key("pieces");
    json.BeginArray(true);
    // Pieces are written as a bare list of integers, one per page value, with no per-piece object
    // around each.
    for (int32_t page : picture.pieces)
        json.Value(page);
    json.EndArray();
    json.EndObject();
}

void WriteJson(JsonWriter& json, const BoxContent& box) {
    json.BeginObject();
    json.Field("styleName", std::u16string_view(box.styleName));
    json.Field("kind", box.kind);
    json.Field("columnCount", box.columnCount);
    // If any one of the three values is nonzero, all three are written. An ordinary box, where all
    // three are zero, writes none of them, so a reader must take a missing "top", "cells" or
    // "height" as zero.
    if (box.cells != 0 || box.height != 0 || box.top != 0) {  // a band of a table block
        json.Field("top", box.top);
        json.Field("cells", box.cells);
        json.Field("height", box.height);
    }
    WriteJsonList(json, "runs", box.runs);
    WriteJsonList(json, "sideRuns", box.sideRuns);
    WriteJsonList(json, "pictures", box.pictures);
    WriteJsonList(json, "obstacles", box.obstacles);
    WriteJsonList(json, "seals", box.seals);
    WriteJsonList(json, "items", box.items);
    WriteJsonList(json, "tables", box.tables);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TypesetPage& page) {
    json.BeginObject();
    json.Field("index", page.index);
    json.Field("styleName", std::u16string_view(page.styleName));
    json.Field("volumeName", std::u16string_view(page.volumeName));
    json.Field("banXinText", std::u16string_view(page.banXinText));
    json.Field("ymFlag", page.ymFlag);
    // The page picture has no overload of its own and is written inline as a nested object with
    // three keys.
    json.Key("pagePicture");
    json.BeginObject();
    json.Field("name", std::u16string_view(page.pagePicture.name));
    json.Field("mode", page.pagePicture.mode);
    json.Field("placement", page.pagePicture.placement);
    json.EndObject();
    json.Key("headings");
    json.BeginArray(true);
    for (const auto& heading : page.headings)
        json.Value(std::u16string_view(heading));
    json.EndArray();
    json.Key("textBox");
    // Both boxes go through the same BoxContent writer, so a page always holds two objects of the
    // same shape under "textBox" and "headBox".
    WriteJson(json, page.textBox);
    json.Key("headBox");
    WriteJson(json, page.headBox);
    json.EndObject();
}

void WriteBookMembers(JsonWriter& json, const TypesetBook& book, bool withSources) {
    // The guard sets the file-level flag when it is built and clears it when the function leaves,
    // by return or by exception. Any writing done after this call therefore goes out without
    // sources.
    struct SourcesFlag {
        explicit SourcesFlag(bool on) { writeSources = on; }
        ~SourcesFlag() { writeSources = false; }
    } flag(withSources);
    // No BeginObject is called here, so the caller must already have an object open. The keys come
    // in this order: pages, pictures, coverPage, backCoverPage and bookTitle.
    WriteJsonList(json, "pages", book.pages);
    WriteJsonList(json, "pictures", book.pictures);
    json.Field("coverPage", book.coverPage);
    json.Field("backCoverPage", book.backCoverPage);
    json.Field("bookTitle", std::u16string_view(book.bookTitle));
}

}  // namespace moshu
