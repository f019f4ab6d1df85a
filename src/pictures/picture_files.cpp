#include "pictures/picture_files.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <array>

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

std::optional<PictureSize> ReadPictureSize(const std::u16string& path) {
    if (path.empty()) return std::nullopt;
    gint width = 0;
    gint height = 0;
    if (!gdk_pixbuf_get_file_info(NativePath(path).c_str(), &width, &height)) return std::nullopt;
    if (width <= 0 || height <= 0) return std::nullopt;
    return PictureSize{width, height};
}

bool LoadPicture(const std::u16string& path, PictureImage& image, std::string* error) {
    image = PictureImage{};
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto size = ReadPictureSize(path);
    if (!size) return fail("not a readable picture");
    if (static_cast<int64_t>(size->width) * size->height > kMaxPicturePixels)
        return fail("picture too large (" + std::to_string(size->width) + " x " +
                    std::to_string(size->height) + " pixels)");

    GError* gerror = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(NativePath(path).c_str(), &gerror);
    if (!pixbuf) {
        std::string why = gerror ? gerror->message : "cannot be decoded";
        if (gerror) g_error_free(gerror);
        return fail(why);
    }
    // Apply the orientation a camera may have recorded, as viewers do.
    GdkPixbuf* oriented = gdk_pixbuf_apply_embedded_orientation(pixbuf);
    g_object_unref(pixbuf);
    pixbuf = oriented;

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
    image.path = path;
    image.fileType = PictureFileType(path);
    return true;
}

}  // namespace moshu
