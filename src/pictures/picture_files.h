// Picture files: finding a picture by kind and name in the data, text and project folders,
// reading its pixel size from the header alone, and decoding it for drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moshu {

// Kinds of pictures, by where they are used.
inline constexpr int32_t PICTURE_COVER = 0;
inline constexpr int32_t PICTURE_IN_TEXT = 1;  // also 2, 5 and 6: pictures and seals
inline constexpr int32_t PICTURE_CHARACTER = 3;
inline constexpr int32_t PICTURE_GROUND = 4;
inline constexpr int32_t PICTURE_FISH = 7;
inline constexpr int32_t PICTURE_BORDER = 8;

// File types by extension; 0 for anything else.
inline constexpr int32_t PICTURE_TYPE_UNKNOWN = 0;
inline constexpr int32_t PICTURE_TYPE_BMP = 1;
inline constexpr int32_t PICTURE_TYPE_JPG = 2;
inline constexpr int32_t PICTURE_TYPE_GIF = 3;
inline constexpr int32_t PICTURE_TYPE_TIF = 4;
inline constexpr int32_t PICTURE_TYPE_PNG = 5;
inline constexpr int32_t PICTURE_TYPE_WMF = 6;
inline constexpr int32_t PICTURE_TYPE_EMF = 7;

// The folders a lookup may search: the data folder, the folder of the current text and the
// folder of the open project (empty: the text's folder).
struct PictureFolders {
    std::u16string dataFolder;
    std::u16string textFolder;
    std::u16string projectFolder;
};

// The folder searched on attempt 0, 1 or 2 for a kind; empty when there is none.
std::u16string PictureFolder(const PictureFolders& folders, int32_t kind, int attempt);
// The full path of a picture, or empty. A name without one of the seven known lower-case
// extensions gets ".bmp", ".jpg", ".gif", ".tif", ".png", ".wmf", ".emf" tried in turn.
std::u16string FindPicture(const PictureFolders& folders, int32_t kind, const std::u16string& name);
// The file type of a path by its extension (lower-case forms only).
int32_t PictureFileType(const std::u16string& path);
// The picture files of a kind's first folder.
std::vector<std::u16string> ListPictures(const PictureFolders& folders, int32_t kind);

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The pixel size from the file's header, without decoding; nothing when it cannot be read.
std::optional<PictureSize> ReadPictureSize(const std::u16string& path);

// A decoded picture: premultiplied ARGB, 32 bits per pixel, rows top to bottom (the layout
// cairo's ARGB32 surfaces use).
struct PictureImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> argb;
    std::u16string path;
    int32_t fileType = PICTURE_TYPE_UNKNOWN;

    bool empty() const { return argb.empty(); }
};

// Pictures larger than this are refused before decoding, whatever their header claims, so
// that a hostile file cannot make the decoder allocate without bound.
inline constexpr int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

// Decodes a file. On failure `image` is left empty and `error` says why.
bool LoadPicture(const std::u16string& path, PictureImage& image, std::string* error = nullptr);

}  // namespace moshu
