/*
 * Turns AppSettings into the settings file's bytes and back, and moves those bytes between memory
 * and disk. ParseSettings reads the fixed blocks into a copy of the settings, then an optional
 * block behind kPreviewMark, and replaces the caller's settings only once every fixed block has
 * been read. SettingsBytes writes the same fields in the same order, so the two functions must
 * change together. ReadSettingsFile caps how much it reads before parsing; WriteSettingsFile
 * builds the bytes first, then writes them through OutputFile and commits at the end.
 */
#include "shell/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "files/data_folders.h"
#include "files/output_file.h"
#include "files/paths.h"
#include "shell/binary_stream.h"

namespace moshu {
namespace {

// Reads the fields in file order; && stops at the first failed read and leaves the later fields as
// they were.
bool ReadCharFormat(ByteReader& in, StoredCharFormat& format) {
    return in.ReadArchiveString(format.face) && in.ReadUint8(format.charSet) &&
           in.ReadUint8(format.pitchAndFamily) && in.ReadInt32(format.height) &&
           in.ReadInt32(format.effects);
}

void WriteCharFormat(ByteWriter& out, const StoredCharFormat& format) {
    out.WriteArchiveString(format.face);
    out.WriteUint8(format.charSet);
    out.WriteUint8(format.pitchAndFamily);
    out.WriteInt32(format.height);
    out.WriteInt32(format.effects);
}

bool ReadColour(ByteReader& in, uint32_t& colour) {
    return in.ReadUint32(colour);
}

// Opened without waiting, so that a pipe in the file's place cannot block; only regular files
// are read.
// Reads at most limit + 1 bytes, so that a file over the limit is seen without reading it
// all; false when the file cannot be opened or read.
bool ReadFileBytes(const std::u16string& path, size_t limit, std::string& bytes) {
    const int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    // The buffer is cleared only after the file has been opened and found to be a regular file.
    bytes.clear();
    char block[65536];
    bool ok = true;
    // Reading stops once more than limit bytes are held, which can be up to one block past the
    // limit: with full 64 KiB reads and limit 1 << 20, a 2 MiB file stops after 17 blocks, 1114112
    // bytes.
    while (bytes.size() <= limit) {
        const ssize_t n = read(fd, block, sizeof block);
        // A read error answers false even when some bytes were already appended.
        if (n < 0) {
            ok = false;
            break;
        }
        // A read of zero bytes is the end of the file.
        if (n == 0) break;
        bytes.append(block, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

// Marks the live-preview block after the blocks every settings file has.
constexpr std::string_view kPreviewMark = "MLP1";

}  // namespace

// Any id outside 210–218 gives the default; for example, 0 gives 214.
int32_t ValidWindowTheme(int32_t stored) {
    return stored >= kFirstWindowTheme && stored <= kLastWindowTheme ? stored : kDefaultWindowTheme;
}

std::u16string SettingsFilePath() {
    const std::u16string folder = ConfigFolder();
    // An empty config folder gives an empty path, which both ReadSettingsFile and
    // WriteSettingsFile refuse.
    return folder.empty() ? std::u16string() : JoinPath(folder, u"moshu.ini");
}

bool ParseSettings(std::string_view bytes, AppSettings& settings) {
    ByteReader in(bytes);
    // Works on a copy so that a failed parse leaves settings unchanged; a field that is not read
    // keeps the caller's value.
    AppSettings read = settings;
    // The file stores the double-page flag as four bytes, so it is read into an int32 and turned
    // into a bool at the end.
    int32_t doublePage = 0;
    in.ReadInt32(read.printMarginLeft);
    in.ReadInt32(read.printMarginRight);
    in.ReadInt32(read.printMarginTop);
    in.ReadInt32(read.printMarginBottom);
    in.ReadInt16(read.printOrientation);
    in.ReadInt32(read.zoomIndex);
    in.ReadArchiveString(read.lastFolder);
    in.ReadInt32(doublePage);
    in.ReadArchiveString(read.secondFolder);
    for (int32_t& value : read.listEditor.values)
        in.ReadInt32(value);
    ReadCharFormat(in, read.listEditor.font);
    ReadCharFormat(in, read.textPane.format);
    ReadColour(in, read.textPane.backColour);
    in.ReadInt32(read.textPane.sysCurrentPageColour);
    ReadColour(in, read.textPane.currentPageColour);
    // A failed read anywhere in the fixed blocks answers false here, before settings is touched.
    if (in.failed()) return false;
    // Bytes that do not begin with the mark are ignored, as are any bytes after the preview block.
    if (in.rest().starts_with(kPreviewMark)) {
        ByteReader block(in.rest().substr(kPreviewMark.size()));
        int32_t on = 1;
        int32_t delay = kDefaultPreviewDelay;
        block.ReadInt32(on);
        block.ReadInt32(delay);
        // The block is taken only whole and in range: a delay of 20, or a block cut short after
        // its on value, leaves both livePreview and previewDelay as they were.
        if (!block.failed() && delay >= kMinPreviewDelay && delay <= kMaxPreviewDelay) {
            read.livePreview = on != 0;
            read.previewDelay = delay;
        }
    }

    // The zoom index is clamped rather than refused, so 25 becomes kZoomIndexCount − 1 and −3
    // becomes 0.
    read.zoomIndex = std::clamp(read.zoomIndex, 0, kZoomIndexCount - 1);
    read.doublePage = doublePage != 0;
    // Only here, after every fixed block has been read, does the caller see the new values.
    settings = std::move(read);
    return true;
}

std::string SettingsBytes(const AppSettings& settings) {
    ByteWriter out;
    // The field order must match ParseSettings exactly, including the int16 orientation between
    // the int32 fields.
    out.WriteInt32(settings.printMarginLeft);
    out.WriteInt32(settings.printMarginRight);
    out.WriteInt32(settings.printMarginTop);
    out.WriteInt32(settings.printMarginBottom);
    out.WriteInt16(settings.printOrientation);
    out.WriteInt32(settings.zoomIndex);
    out.WriteArchiveString(settings.lastFolder);
    out.WriteInt32(settings.doublePage ? 1 : 0);
    out.WriteArchiveString(settings.secondFolder);
    for (int32_t value : settings.listEditor.values)
        out.WriteInt32(value);
    WriteCharFormat(out, settings.listEditor.font);
    WriteCharFormat(out, settings.textPane.format);
    out.WriteUint32(settings.textPane.backColour);
    out.WriteInt32(settings.textPane.sysCurrentPageColour);
    out.WriteUint32(settings.textPane.currentPageColour);
    std::string bytes = out.bytes();
    ByteWriter preview;
    preview.WriteInt32(settings.livePreview ? 1 : 0);
    // The delay is clamped on write so that the stored block always passes ParseSettings' range
    // check; 20 is stored as 50.
    preview.WriteInt32(std::clamp(settings.previewDelay, kMinPreviewDelay, kMaxPreviewDelay));
    bytes += kPreviewMark;
    bytes += preview.bytes();
    return bytes;
}

bool ReadSettingsFile(const std::u16string& path, AppSettings& settings) {
    if (path.empty()) return false;
    std::string bytes;
    if (!ReadFileBytes(path, kMaxSettingsFileBytes, bytes)) return false;
    // ReadFileBytes can hold more than the limit; a larger file is refused here without being
    // parsed.
    if (bytes.size() > kMaxSettingsFileBytes) return false;
    return ParseSettings(bytes, settings);
}

bool WriteSettingsFile(const std::u16string& path, const AppSettings& settings,
                       std::string* error) {
    // Every failure path goes through fail, which fills error only when the caller passed one.
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (path.empty()) return fail("no folder for the settings file");
    const std::u16string folder = FolderOf(path);
    // A path with no folder part skips folder creation.
    if (!folder.empty() && !MakePath(folder))
        return fail("cannot create the folder " + NativePath(folder));
    const std::string bytes = SettingsBytes(settings);
    OutputFile out;
    if (!out.Open(NativePath(path))) return fail(out.error());
    out.Write(bytes.data(), bytes.size());
    // Commit decides success, and its failure carries OutputFile's message.
    if (!out.Commit()) return fail(out.error());
    return true;
}

}  // namespace moshu
