// Picture files: finding a picture by kind and name in the data, text and project folders,
// reading its pixel size from the header alone, and decoding it for drawing.
#pragma once

#include <compare>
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
// extensions gets ".bmp", ".jpg", ".gif", ".tif", ".png", ".wmf", ".emf" tried in turn. A name
// is a file name: one that is not (IsPlainFileName) finds nothing.
std::u16string FindPicture(const PictureFolders& folders, int32_t kind, const std::u16string& name);
// The file type of a path by its extension (lower-case forms only).
int32_t PictureFileType(const std::u16string& path);
// The picture files of a kind's first folder.
std::vector<std::u16string> ListPictures(const PictureFolders& folders, int32_t kind);

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Picture files larger than this are not read at all.
inline constexpr int64_t kMaxPictureFileBytes = 320LL * 1024 * 1024;
// Pictures larger than this are not decoded, whatever the file holds: the decoder is stopped
// when it learns the size, before it allocates the pixels.
inline constexpr int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

// What a picture file is, as the file system knows it: the same file reached under another
// name (a link, another folder searched for the same kind) has the same identity, and a file
// that was written again has another.
struct PictureFileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;

    auto operator<=>(const PictureFileId&) const = default;
};

// A picture file opened for reading. Every read of a picture goes through `Open`, the one check
// of what a name leads to: a regular file (a folder, a device or a pipe could block or never
// end), opened without blocking and checked on the opened descriptor, so that what is checked
// is what is read.
class PictureFile {
  public:
    PictureFile() = default;
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // On failure returns false, leaves the object closed, and `error` says why.
    bool Open(const std::u16string& path, std::string* error = nullptr);
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    const std::u16string& path() const { return path_; }
    const PictureFileId& id() const { return id_; }
    int fd() const { return fd_; }
    // Goes back to the start of the file.
    bool Rewind();
    // Reads up to `size` bytes; 0 at the end of the file, -1 on an error.
    int64_t Read(void* buffer, int64_t size);

  private:
    int fd_ = -1;
    std::u16string path_;
    PictureFileId id_;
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
    // Different for every decoding in the process, so that copies made from a picture (the
    // surfaces of a canvas) are not mistaken for copies of another one.
    uint64_t serial = 0;

    bool empty() const { return argb.empty(); }
    int64_t bytes() const { return static_cast<int64_t>(argb.size()) * 4; }
};

// Decodes a file. Only the formats of the known file types are read, recognised by their
// content whatever the file's extension: BMP, JPEG, GIF, TIFF, PNG and WMF with its placeable
// header; any other content is refused. On failure `image` is left empty and `error` says why.
bool LoadPicture(const std::u16string& path, PictureImage& image, std::string* error = nullptr);
// The same for a file already opened.
bool LoadPicture(PictureFile& file, PictureImage& image, std::string* error = nullptr);

}  // namespace moshu
