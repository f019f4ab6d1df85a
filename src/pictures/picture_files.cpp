#include "pictures/picture_files.h"

#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "files/paths.h"
#include "files/utf.h"

namespace moshu {
namespace {

constexpr std::array<std::u16string_view, 7> kExtensions = {u"bmp", u"jpg", u"gif", u"tif",
                                                            u"png", u"wmf", u"emf"};

std::u16string ExtensionOf(const std::u16string& name) {
    size_t dot = name.rfind(u'.');
    size_t slash = name.rfind(kPathSeparator);
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
    return name.substr(dot + 1);
}

bool IsKnownExtension(const std::u16string& extension) {
    for (auto known : kExtensions)
        if (extension == known) return true;
    return false;
}

// The candidate path of a name in one folder; empty when no file qualifies.
std::u16string PathInFolder(const std::u16string& folder, const std::u16string& name) {
    if (folder.empty() || name.empty()) return {};
    std::u16string candidate = JoinPath(folder, name);
    if (IsKnownExtension(ExtensionOf(name))) return candidate;
    for (auto extension : kExtensions) {
        std::u16string path = candidate + u"." + std::u16string(extension);
        if (FileExists(path)) return path;
    }
    return {};
}

std::u16string ProjectOrText(const PictureFolders& folders) {
    return folders.projectFolder.empty() ? folders.textFolder : folders.projectFolder;
}

}  // namespace

std::u16string PictureFolder(const PictureFolders& folders, int32_t kind, int attempt) {
    auto data = [&](const char16_t* sub) { return JoinPath(folders.dataFolder, sub); };
    switch (kind) {
        case PICTURE_COVER:
            return attempt == 0 ? data(u"covers") : std::u16string();
        case PICTURE_GROUND:
            return attempt == 0 ? data(u"grounds") : std::u16string();
        case PICTURE_FISH:
            return attempt == 0 ? data(u"fishes") : std::u16string();
        case PICTURE_BORDER:
            return attempt == 0 ? data(u"borders") : std::u16string();
        case 1:
        case 2:
        case 5:
        case 6:
            if (attempt == 0) return folders.textFolder;
            if (attempt == 1) return ProjectOrText(folders);
            if (attempt == 2) return data(u"pics");
            return {};
        case PICTURE_CHARACTER:
            if (attempt == 0) return JoinPath(folders.textFolder, u"gwords");
            if (attempt == 1) return JoinPath(ProjectOrText(folders), u"gwords");
            if (attempt == 2) return data(u"gwords");
            return {};
        default:
            return {};
    }
}

std::u16string FindPicture(const PictureFolders& folders, int32_t kind,
                           const std::u16string& name) {
    // A name with a folder in it could reach a file outside the folders of its kind.
    if (!IsPlainFileName(name)) return {};
    std::u16string last;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::u16string folder = PictureFolder(folders, kind, attempt);
        if (folder.empty()) continue;
        last = PathInFolder(folder, name);
        if (!last.empty() && FileExists(last)) return last;
    }
    // The last folder's candidate stands even when it names a missing file: loading fails.
    return last;
}

int32_t PictureFileType(const std::u16string& path) {
    std::u16string extension = ExtensionOf(path);
    for (size_t i = 0; i < kExtensions.size(); ++i)
        if (extension == kExtensions[i]) return static_cast<int32_t>(i) + 1;
    return PICTURE_TYPE_UNKNOWN;
}

std::vector<std::u16string> ListPictures(const PictureFolders& folders, int32_t kind) {
    std::vector<std::u16string> pictures;
    std::u16string folder = PictureFolder(folders, kind, 0);
    if (folder.empty()) return pictures;
    for (auto extension : kExtensions)
        for (auto& path : ListFiles(folder, std::u16string(extension), false))
            if (PictureFileType(path) != PICTURE_TYPE_UNKNOWN) pictures.push_back(path);
    return pictures;
}

PictureFile::~PictureFile() {
    Close();
}

void PictureFile::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    path_.clear();
    id_ = {};
}

bool PictureFile::Open(const std::u16string& path, std::string* error) {
    Close();
    auto fail = [&](std::string why) {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        if (error) *error = std::move(why);
        return false;
    };
    if (path.empty()) return fail("no file");
    // Without O_NONBLOCK opening a pipe waits for a writer that may never come.
    int fd;
    do {
        fd = open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    fd_ = fd;
    struct stat st;
    if (fstat(fd_, &st) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    if (st.st_size > kMaxPictureFileBytes)
        return fail("file too large (" + std::to_string(st.st_size) + " bytes)");
    path_ = path;
    id_.device = static_cast<uint64_t>(st.st_dev);
    id_.inode = static_cast<uint64_t>(st.st_ino);
    id_.size = static_cast<int64_t>(st.st_size);
    id_.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool PictureFile::Rewind() {
    return fd_ >= 0 && lseek(fd_, 0, SEEK_SET) == 0;
}

int64_t PictureFile::Read(void* buffer, int64_t size) {
    if (fd_ < 0) return -1;
    ssize_t n;
    do {
        n = read(fd_, buffer, static_cast<size_t>(size));
    } while (n < 0 && errno == EINTR);
    return n;
}

namespace {

// The formats read, recognised by their first bytes.
enum class Format { Unknown, Bmp, Jpeg, Gif, Tiff, Png, Wmf, BareWmf, Emf };

bool StartsWith(std::string_view bytes, std::string_view magic) {
    return bytes.substr(0, magic.size()) == magic;
}

uint16_t Word(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

Format Sniff(std::string_view head) {
    using namespace std::string_view_literals;
    if (StartsWith(head, "\x89PNG\r\n\x1a\n"sv)) return Format::Png;
    if (StartsWith(head, "\xff\xd8\xff"sv)) return Format::Jpeg;
    if (StartsWith(head, "GIF87a"sv) || StartsWith(head, "GIF89a"sv)) return Format::Gif;
    if (StartsWith(head, "II*\0"sv) || StartsWith(head, "MM\0*"sv)) return Format::Tiff;
    if (StartsWith(head, "BM"sv) && head.size() >= 26) return Format::Bmp;
    if (StartsWith(head, "\xd7\xcd\xc6\x9a"sv) && head.size() >= 22) return Format::Wmf;
    // A metafile without the placeable header: type 1 or 2, a header of 9 words, version 1 or 3.
    if (head.size() >= 18 && (Word(head, 0) == 1 || Word(head, 0) == 2) && Word(head, 2) == 9 &&
        (Word(head, 4) == 0x0100 || Word(head, 4) == 0x0300))
        return Format::BareWmf;
    if (head.size() >= 44 && Word(head, 0) == 1 && Word(head, 2) == 0 &&
        head.substr(40, 4) == " EMF"sv)
        return Format::Emf;
    return Format::Unknown;
}

// The gdk-pixbuf loader of a format; the decoder is chosen here, never by gdk-pixbuf's own
// guess from the content, which would also read formats (SVG and others) that are not ours.
const char* LoaderName(Format format) {
    switch (format) {
        case Format::Bmp:
            return "bmp";
        case Format::Jpeg:
            return "jpeg";
        case Format::Gif:
            return "gif";
        case Format::Tiff:
            return "tiff";
        case Format::Png:
            return "png";
        case Format::Wmf:
            return "wmf";
        default:
            return nullptr;
    }
}

// The size a metafile is drawn at, from its placeable header: its bounding box in its own
// units per inch, at 72 pixels per inch (the decoder's resolution). Nothing when the header
// gives no usable size.
std::optional<PictureSize> WmfSize(std::string_view head) {
    if (head.size() < 22) return std::nullopt;
    const auto at = [&](size_t i) { return static_cast<int16_t>(Word(head, i)); };
    const int16_t width = static_cast<int16_t>(at(10) - at(6));
    const int16_t height = static_cast<int16_t>(at(8) - at(12));
    const uint16_t inch = Word(head, 14);
    if (width == 0 || height == 0 || width == INT16_MIN || height == INT16_MIN || inch == 0)
        return std::nullopt;
    const auto pixels = [&](int16_t units) {
        return static_cast<int32_t>(std::abs(static_cast<double>(units)) * 72.0 / inch);
    };
    PictureSize size{pixels(width), pixels(height)};
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    return size;
}

std::string FormatError(Format format) {
    switch (format) {
        case Format::BareWmf:
            return "a WMF picture without its placeable header is not supported";
        case Format::Emf:
            return "EMF pictures are not supported";
        default:
            return "not a picture in a supported format (bmp, jpg, gif, tif, png, wmf)";
    }
}

constexpr int64_t kChunkBytes = 64 * 1024;

// Reads the first bytes of a file: enough to recognise the format and to hold a placeable
// metafile header.
bool ReadHead(PictureFile& file, std::string& head, std::string* error) {
    head.resize(static_cast<size_t>(kChunkBytes));
    int64_t filled = 0;
    while (filled < kChunkBytes) {
        const int64_t n = file.Read(head.data() + filled, kChunkBytes - filled);
        if (n < 0) {
            if (error) *error = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        filled += n;
    }
    head.resize(static_cast<size_t>(filled));
    return true;
}

// Follows the markers of a JPEG as its bytes go by, to tell a whole file from one cut short:
// a whole one reaches its end of image marker after a scan. Segments are skipped by their
// lengths (a thumbnail in one has its own end marker); inside a scan a 0xFF byte is followed
// by 0 or a restart marker, anything else being the next marker. Bytes after the end are not
// looked at.
class JpegWalk {
  public:
    void Feed(std::string_view bytes) {
        size_t i = 0;
        while (i < bytes.size() && !ended_ && !broken_) {
            if (state_ == State::Skip) {
                const size_t n =
                    static_cast<size_t>(std::min<uint64_t>(remaining_, bytes.size() - i));
                i += n;
                remaining_ -= n;
                if (remaining_ == 0) state_ = marker_ == 0xDA ? State::Scan : State::Between;
                continue;
            }
            Step(static_cast<unsigned char>(bytes[i++]));
        }
    }
    bool ended() const { return ended_ && scanned_; }

  private:
    enum class State { Between, Marker, Length1, Length2, Skip, Scan, ScanFF };

    void Step(unsigned char c) {
        switch (state_) {
            case State::Between:  // anything but 0xFF between segments is passed over
                if (c == 0xFF) state_ = State::Marker;
                return;
            case State::ScanFF:
                if (c == 0x00 || (c >= 0xD0 && c <= 0xD7)) {
                    state_ = State::Scan;
                    return;
                }
                [[fallthrough]];
            case State::Marker:
                if (c == 0xFF) return;  // fill bytes before a marker
                if (c == 0xD9) {
                    ended_ = true;
                } else if (c == 0xD8 || c == 0x01 || (c >= 0xD0 && c <= 0xD7)) {
                    state_ = State::Between;  // markers without a length
                } else {
                    marker_ = c;
                    state_ = State::Length1;
                }
                return;
            case State::Length1:
                length_ = uint32_t{c} << 8;
                state_ = State::Length2;
                return;
            case State::Length2:
                length_ |= c;
                if (length_ < 2) {
                    broken_ = true;
                    return;
                }
                if (marker_ == 0xDA) scanned_ = true;
                remaining_ = length_ - 2;
                state_ = remaining_ > 0    ? State::Skip
                         : marker_ == 0xDA ? State::Scan
                                           : State::Between;
                return;
            case State::Scan:
                if (c == 0xFF) state_ = State::ScanFF;
                return;
            case State::Skip:
                return;
        }
    }

    State state_ = State::Between;
    unsigned char marker_ = 0;
    uint32_t length_ = 0;
    uint64_t remaining_ = 0;
    bool scanned_ = false;
    bool ended_ = false;
    bool broken_ = false;
};

// What the loader says about the size, and what to do about it.
struct SizeWatch {
    bool sizeOnly = false;  // stop as soon as the size is known
    PictureSize forced;     // the size to decode at, when the format gives none in time
    PictureSize seen;
    bool known = false;
    bool refused = false;
    // The rows the decoder filled, for the formats that must fill them all (see RowsMustAllCome).
    bool trackRows = false;
    std::vector<bool> rows;
    int64_t rowsFilled = 0;
    // For a JPEG, the walk through its markers (see JpegWalk).
    bool scanJpeg = false;
    JpegWalk jpeg;
};

// The BMP and JPEG decoders take a file that ends early for a whole picture: BMP leaves the
// rows it never reached as they were, JPEG fills them with grey. GIF, TIFF and metafiles
// report a file cut short themselves.
//
// Whether every row of a BMP must come from the file itself: a run-length BMP may leave rows
// out on purpose (they are transparent).
bool RowsMustAllCome(Format format, std::string_view head) {
    if (format != Format::Bmp) return false;
    const uint32_t headerSize = Word(head, 14) | (uint32_t{Word(head, 16)} << 16);
    if (headerSize < 40 || head.size() < 34) return true;  // the oldest header has no compression
    const uint32_t compression = Word(head, 30) | (uint32_t{Word(head, 32)} << 16);
    return compression == 0 || compression == 3 || compression == 6;  // plain or bit fields
}

void OnAreaUpdated(GdkPixbufLoader*, gint, gint y, gint, gint height, gpointer data) {
    auto* watch = static_cast<SizeWatch*>(data);
    const int64_t count = static_cast<int64_t>(watch->rows.size());
    const int64_t first = std::clamp<int64_t>(y, 0, count);
    const int64_t end = std::clamp<int64_t>(int64_t{y} + height, first, count);
    for (int64_t row = first; row < end; ++row) {
        if (!watch->rows[static_cast<size_t>(row)]) {
            watch->rows[static_cast<size_t>(row)] = true;
            ++watch->rowsFilled;
        }
    }
}

void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
    auto* watch = static_cast<SizeWatch*>(data);
    if (watch->forced.width > 0) {
        width = watch->forced.width;
        height = watch->forced.height;
        gdk_pixbuf_loader_set_size(loader, width, height);
    }
    watch->known = true;
    watch->seen = {width, height};
    const bool tooLarge =
        width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPicturePixels;
    if (tooLarge) watch->refused = true;
    // A size of 0 × 0 makes every loader stop here, before the pixels are allocated.
    if (tooLarge || watch->sizeOnly)
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    else if (watch->trackRows)
        watch->rows.assign(static_cast<size_t>(height), false);
}

// Feeds a file to the loader of its format: `head` first, then the rest in chunks, until the
// end, an error, or (with `sizeOnly`) the size. Returns the loader, closed, or null when
// it could not be made; `complete` tells whether the whole file was decoded without an error.
GdkPixbufLoader* RunLoader(PictureFile& file, const std::string& head, Format format,
                           SizeWatch& watch, bool& complete, std::string* error) {
    complete = false;
    GError* gerror = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(LoaderName(format), &gerror);
    if (!loader) {
        if (error) *error = std::string("no decoder: ") + (gerror ? gerror->message : "");
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &watch);
    if (watch.trackRows)
        g_signal_connect(loader, "area-updated", G_CALLBACK(OnAreaUpdated), &watch);
    auto stop = [&] { return watch.refused || (watch.sizeOnly && watch.known); };
    std::string chunk = head;
    bool ok = true;
    while (ok && !chunk.empty() && !stop()) {
        if (watch.scanJpeg) watch.jpeg.Feed(chunk);
        ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(chunk.data()),
                                     chunk.size(), &gerror);
        if (!ok || stop()) break;
        chunk.resize(static_cast<size_t>(kChunkBytes));
        const int64_t n = file.Read(chunk.data(), kChunkBytes);
        if (n < 0) {
            if (error) *error = std::string("cannot be read: ") + std::strerror(errno);
            ok = false;
        }
        chunk.resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
    }
    if (gerror) {
        if (error && !stop()) *error = std::string("cannot be decoded: ") + gerror->message;
        g_clear_error(&gerror);
        ok = false;
    }
    const bool closed = gdk_pixbuf_loader_close(loader, ok && !stop() ? &gerror : nullptr);
    if (!closed && gerror && error) *error = std::string("cannot be decoded: ") + gerror->message;
    g_clear_error(&gerror);
    complete = ok && closed && !stop();
    return loader;
}

// Names a decoded picture.
bool Finish(const PictureFile& file, PictureImage& image) {
    image.path = file.path();
    image.fileType = PictureFileType(image.path);
    static std::atomic<uint64_t> serials{0};
    image.serial = ++serials;
    return true;
}

// Premultiplies straight alpha in place: 0xAARRGGBB words, as cairo wants them.
void Premultiply(std::vector<uint32_t>& argb) {
    for (uint32_t& p : argb) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        const uint32_t r = ((p >> 16) & 0xff) * a / 255, g = ((p >> 8) & 0xff) * a / 255,
                       b = (p & 0xff) * a / 255;
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

// PNG is read with libpng itself: gdk-pixbuf's incremental PNG decoder takes a file cut short
// for a whole one and fills what is missing with grey.
bool DecodePng(PictureFile& file, PictureImage& image, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const int fd = dup(file.fd());
    FILE* stream = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!stream) {
        if (fd >= 0) close(fd);
        return fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::string why;
    bool ok = file.Rewind() && png_image_begin_read_from_stdio(&png, stream);
    if (!ok) {
        why = std::string("cannot be decoded: ") + png.message;
    } else if (png.width == 0 || png.height == 0 ||
               static_cast<int64_t>(png.width) * png.height > kMaxPicturePixels) {
        why = "picture too large (" + std::to_string(png.width) + " x " +
              std::to_string(png.height) + " pixels)";
        ok = false;
    } else {
        // Bytes B, G, R, A: on a little-endian machine the words 0xAARRGGBB.
        static_assert(std::endian::native == std::endian::little);
        png.format = PNG_FORMAT_BGRA;
        image.argb.resize(static_cast<size_t>(png.width) * png.height);
        ok = png_image_finish_read(&png, nullptr, image.argb.data(),
                                   static_cast<png_int_32>(png.width * 4), nullptr);
        if (!ok) why = std::string("cannot be decoded: ") + png.message;
    }
    png_image_free(&png);
    std::fclose(stream);
    if (!ok) {
        image = PictureImage{};
        return fail(why);
    }
    Premultiply(image.argb);
    image.width = static_cast<int32_t>(png.width);
    image.height = static_cast<int32_t>(png.height);
    return true;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::u16string& path) {
    PictureFile file;
    std::string head;
    if (!file.Open(path) || !ReadHead(file, head, nullptr)) return std::nullopt;
    const Format format = Sniff(head);
    if (format == Format::Wmf) return WmfSize(head);
    if (!LoaderName(format)) return std::nullopt;
    SizeWatch watch;
    watch.sizeOnly = true;
    bool complete = false;
    GdkPixbufLoader* loader = RunLoader(file, head, format, watch, complete, nullptr);
    if (!loader) return std::nullopt;
    g_object_unref(loader);
    if (!watch.known || watch.seen.width <= 0 || watch.seen.height <= 0) return std::nullopt;
    return watch.seen;
}

bool LoadPicture(const std::u16string& path, PictureImage& image, std::string* error) {
    PictureFile file;
    if (!file.Open(path, error)) {
        image = PictureImage{};
        return false;
    }
    return LoadPicture(file, image, error);
}

bool LoadPicture(PictureFile& file, PictureImage& image, std::string* error) {
    image = PictureImage{};
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!file.isOpen() || !file.Rewind()) return fail("not open");
    std::string head;
    if (!ReadHead(file, head, error)) return false;
    const Format format = Sniff(head);
    if (!LoaderName(format)) return fail(FormatError(format));
    if (format == Format::Png) {
        if (!DecodePng(file, image, error)) return false;
        return Finish(file, image);
    }

    SizeWatch watch;
    if (format == Format::Wmf) {
        // The metafile decoder asks for a size before it knows one, and would take 0 × 0 for
        // "as large as the drawing": it is given the size of the placeable header, checked
        // here before the decoder starts.
        const auto size = WmfSize(head);
        if (!size) return fail("a WMF picture without a size in its header");
        if (static_cast<int64_t>(size->width) * size->height > kMaxPicturePixels)
            return fail("picture too large (" + std::to_string(size->width) + " x " +
                        std::to_string(size->height) + " pixels)");
        watch.forced = *size;
    }
    watch.trackRows = RowsMustAllCome(format, head);
    watch.scanJpeg = format == Format::Jpeg;
    std::string why = "cannot be decoded";
    bool complete = false;
    GdkPixbufLoader* loader = RunLoader(file, head, format, watch, complete, &why);
    if (!loader) return fail(why);
    if (watch.refused) {
        g_object_unref(loader);
        return fail("picture too large (" + std::to_string(watch.seen.width) + " x " +
                    std::to_string(watch.seen.height) + " pixels)");
    }
    // A file cut short may leave a half-decoded picture: it is not drawn.
    GdkPixbuf* pixbuf = complete ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    const bool rowsMissing = watch.trackRows && pixbuf &&
                             (watch.rowsFilled != static_cast<int64_t>(watch.rows.size()) ||
                              watch.rowsFilled != gdk_pixbuf_get_height(pixbuf));
    if (pixbuf && (rowsMissing || (watch.scanJpeg && !watch.jpeg.ended()))) {
        why = "cannot be decoded: the file ends before the picture does";
        pixbuf = nullptr;
    }
    if (!pixbuf) {
        g_object_unref(loader);
        return fail(why);
    }
    // Apply the orientation a camera may have recorded, as viewers do.
    GdkPixbuf* oriented = gdk_pixbuf_apply_embedded_orientation(pixbuf);
    g_object_unref(loader);
    pixbuf = oriented;
    if (!pixbuf) return fail(why);

    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPicturePixels ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < 3) {
        g_object_unref(pixbuf);
        return fail("unsupported picture layout");
    }
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    image.argb.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const guchar* row = pixels + static_cast<size_t>(y) * stride;
        uint32_t* out = image.argb.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const guchar* p = row + static_cast<size_t>(x) * channels;
            uint32_t a = alpha ? p[3] : 255;
            uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    g_object_unref(pixbuf);
    image.width = width;
    image.height = height;
    return Finish(file, image);
}

}  // namespace moshu
