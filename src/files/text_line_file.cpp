#include "files/text_line_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "files/messages.h"
#include "files/paths.h"
#include "files/utf.h"

namespace moshu {
namespace {

constexpr size_t kReadBlockUnits = TextLineFile::kReadBlockBytes / 2;
static_assert(TextLineFile::kWriteBufferUnits <= kReadBlockUnits,
              "the output buffer reuses the block buffer");

// The conversion buffer starts at this many characters; a longer line grows it.
constexpr size_t kConvertedReserve = 32768;

constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

char16_t SwapBytes(char16_t u) {
    return static_cast<char16_t>((u >> 8) | (u << 8));
}

// A unit in the little-endian order of the files we write.
char16_t ToLittleEndian(char16_t u) {
    return kLittleEndianHost ? u : SwapBytes(u);
}

// True when the bytes look like UTF-8: every sequence well formed and at least one byte
// outside ASCII. Lead bytes are judged by their high bits only. `moreFollows`: the bytes are
// the first block of a longer file, so the last character may be cut by the block's end;
// its lead and continuation bytes seen so far count as valid.
bool LooksLikeUtf8(const unsigned char* p, size_t n, bool moreFollows) {
    int expected = 0;
    bool sawHigh = false;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (b >= 0x80) sawHigh = true;
        if (expected == 0) {
            if (b < 0x80) continue;
            if (b >= 0xFC && b <= 0xFD) {
                expected = 5;
            } else if (b >= 0xF8) {
                expected = 4;
            } else if (b >= 0xF0) {
                expected = 3;
            } else if (b >= 0xE0) {
                expected = 2;
            } else if (b >= 0xC0) {
                expected = 1;
            } else {
                return false;
            }
        } else {
            if (b < 0x80 || b > 0xBF) return false;
            --expected;
        }
    }
    return (expected == 0 || moreFollows) && sawHigh;
}

}  // namespace

TextLineFile::~TextLineFile() {
    Close();
}

void TextLineFile::Release() {
    buffer_.reset();
    converted_ = std::u16string();
    if (iconv_) {
        iconv_close(static_cast<iconv_t>(iconv_));
        iconv_ = nullptr;
    }
}

bool TextLineFile::FailOpen(const std::string& path, const std::string& reason) {
    error_ = path.empty() ? reason : path + ": " + reason;
    return false;
}

bool TextLineFile::OpenRead(const std::u16string& path) {
    Close();
    error_.clear();
    const std::string native = NativePath(path);
    if (native.empty()) return FailOpen(native, "no file name");
    // O_NONBLOCK keeps a FIFO from blocking the open; only regular files are read, so a
    // device cannot feed an endless stream.
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FailOpen(native, std::strerror(errno));
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        close(fd);
        return FailOpen(native, folder ? "it is a folder" : "not a regular file");
    }
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        const int err = errno;
        close(fd);
        return FailOpen(native, std::strerror(err));
    }
    // Blocks go straight into our own buffer.
    std::setvbuf(f, nullptr, _IONBF, 0);
    file_ = f;
    writing_ = false;
    encoding_ = TextEncoding::Legacy;
    swapUnits_ = false;
    buffer_.reset(new char16_t[kReadBlockUnits + 1]);
    start_ = 0;
    length_ = 0;
    atEnd_ = false;
    lastByteSeparator_ = 0x20;
    lastUnitSeparator_ = 0x0020;

    const size_t got = std::fread(bytes(), 1, kReadBlockBytes, file_);
    if (got < kReadBlockBytes) atEnd_ = true;
    if (got == 0) {
        const int err = std::ferror(file_) ? errno : 0;
        Close();
        return FailOpen(native, err ? std::strerror(err) : "the file is empty");
    }
    const unsigned char* b = bytes();
    if (got >= 2 && b[0] == 0xEF && b[1] == 0xBB) {
        encoding_ = got < 3        ? TextEncoding::Legacy
                    : b[2] == 0xBF ? TextEncoding::Utf8
                                   : TextEncoding::Unsupported;
    } else if (got >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        encoding_ = TextEncoding::Utf16Le;
    } else if (got >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        encoding_ = TextEncoding::Utf16Be;
    } else if (got >= 2 && b[0] == 0xFF && b[1] == 0xFF) {
        encoding_ = TextEncoding::Unsupported;
    } else {
        encoding_ = TextEncoding::Legacy;
    }

    switch (encoding_) {
        case TextEncoding::Unsupported:
            ShowMessage(u"本程序不支持该编码！");
            Close();
            return FailOpen(native, "its byte-order mark is not supported");
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be: {
            // A trailing odd byte is no part of any unit and is dropped.
            length_ = got / 2;
            start_ = 1;
            swapUnits_ = (encoding_ == TextEncoding::Utf16Be) == kLittleEndianHost;
            cr_ = swapUnits_ ? SwapBytes(0x000D) : 0x000D;
            lf_ = swapUnits_ ? SwapBytes(0x000A) : 0x000A;
            break;
        }
        case TextEncoding::Utf8:
            length_ = got;
            start_ = 3;
            break;
        case TextEncoding::Legacy:
            length_ = got;
            if (LooksLikeUtf8(b, got, !atEnd_)) encoding_ = TextEncoding::Utf8;
            break;
    }
    return true;
}

// Appends what the file still holds behind the valid units, up to the block size; sets
// atEnd_ on a short read. Returns the number of units added.
size_t TextLineFile::Fill() {
    const size_t unitBytes = wide() ? 2 : 1;
    const size_t capacity = kReadBlockBytes / unitBytes;
    const size_t want = (capacity - length_) * unitBytes;
    const size_t got = std::fread(bytes() + length_ * unitBytes, 1, want, file_);
    if (got < want) atEnd_ = true;
    const size_t units = got / unitBytes;  // an odd byte can only come last and is dropped
    length_ += units;
    return units;
}

// Finds the next line in the block buffer, reading on as needed. The line is
// [begin, begin + count) in units of the file, terminated by a zero unit.
template <typename Unit>
bool TextLineFile::NextRawLine(size_t& begin, size_t& count) {
    Unit* buf = reinterpret_cast<Unit*>(buffer_.get());
    constexpr bool kWide = sizeof(Unit) == 2;
    const size_t capacity = kReadBlockBytes / sizeof(Unit);
    const Unit cr = kWide ? cr_ : 0x0D;
    const Unit lf = kWide ? lf_ : 0x0A;
    const Unit none = 0x20;
    Unit& last = [this]() -> Unit& {
        if constexpr (kWide) {
            return lastUnitSeparator_;
        } else {
            return lastByteSeparator_;
        }
    }();

    size_t scanFrom = start_;
    for (;;) {
        // CR LF is one separator, also when the LF arrives with the next block.
        if (last == cr && start_ < length_ && buf[start_] == lf) {
            ++start_;
            last = lf;
        }
        size_t i = scanFrom > start_ ? scanFrom : start_;
        while (i < length_ && buf[i] != cr && buf[i] != lf)
            ++i;
        if (i < length_) {
            last = buf[i];
            buf[i] = 0;
            begin = start_;
            count = i - start_;
            start_ = i + 1;
            return true;
        }
        if (start_ < length_ && (atEnd_ || (start_ == 0 && length_ == capacity))) {
            // The last line of the file, or a line as long as the whole block, which is
            // cut there; what follows a cut starts a new line.
            begin = start_;
            count = length_ - start_;
            buf[length_] = 0;
            start_ = length_;
            last = none;
            return true;
        }
        if (atEnd_) {
            // A file that ends with a separator has one more, empty line.
            if (last != cr && last != lf) return false;
            begin = start_;
            count = 0;
            buf[start_] = 0;
            last = none;
            return true;
        }
        // Keep the unfinished line and read on behind it.
        const size_t tail = length_ - start_;
        if (start_ > 0 && tail > 0) std::memmove(buf, buf + start_, tail * sizeof(Unit));
        start_ = 0;
        length_ = tail;
        scanFrom = tail;
        Fill();
    }
}

void TextLineFile::ConvertLegacy(const unsigned char* text, size_t count) {
    if (!iconv_) {
        const char* unicode = kLittleEndianHost ? "UTF-16LE" : "UTF-16BE";
        iconv_t cd = iconv_open(unicode, "CP936");
        if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open(unicode, "GBK");
        if (cd == reinterpret_cast<iconv_t>(-1)) cd = nullptr;
        iconv_ = cd;
    }
    // GBK never yields more units than it has bytes (an undecodable byte becomes one
    // U+FFFD), so count units always suffice; the growth below is a safeguard.
    converted_.resize(count + 1);
    size_t used = 0;
    auto putReplacement = [&] {
        if (used >= converted_.size()) converted_.resize(converted_.size() * 2);
        converted_[used++] = 0xFFFD;
    };
    if (!iconv_) {
        for (size_t i = 0; i < count; ++i) {
            if (text[i] < 0x80) {
                converted_[used++] = text[i];
            } else {
                putReplacement();
            }
        }
        converted_.resize(used);
        return;
    }
    auto cd = static_cast<iconv_t>(iconv_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text));
    size_t inLeft = count;
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(converted_.data() + used);
        size_t outLeft = (converted_.size() - used) * 2;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        used = converted_.size() - outLeft / 2;
        if (result != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            converted_.resize(converted_.size() * 2);
            continue;
        }
        // An invalid or incomplete sequence: its first byte becomes U+FFFD and decoding
        // goes on with the next byte.
        putReplacement();
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    converted_.resize(used);
}

void TextLineFile::ConvertLine(const unsigned char* text, size_t count) {
    if (converted_.capacity() < kConvertedReserve) converted_.reserve(kConvertedReserve);
    converted_.clear();
    bool ascii = true;
    for (size_t i = 0; i < count && ascii; ++i)
        ascii = text[i] < 0x80;
    if (ascii) {
        converted_.assign(text, text + count);
    } else if (encoding_ == TextEncoding::Utf8) {
        AppendUtf8AsUtf16(std::string_view(reinterpret_cast<const char*>(text), count), converted_);
    } else {
        ConvertLegacy(text, count);
    }
}

bool TextLineFile::ReadLine(const char16_t*& line, size_t& length) {
    if (!file_ || writing_ || !buffer_) return false;
    size_t begin = 0;
    size_t count = 0;
    if (wide()) {
        if (!NextRawLine<char16_t>(begin, count)) {
            Release();
            return false;
        }
        char16_t* text = buffer_.get() + begin;
        if (swapUnits_) {
            for (size_t i = 0; i < count; ++i)
                text[i] = SwapBytes(text[i]);
        }
        line = text;
        length = count;
        return true;
    }
    if (!NextRawLine<unsigned char>(begin, count)) {
        Release();
        return false;
    }
    ConvertLine(bytes() + begin, count);
    line = converted_.c_str();
    length = converted_.size();
    return true;
}

bool TextLineFile::ReadLine(std::u16string& line) {
    const char16_t* text = nullptr;
    size_t length = 0;
    if (!ReadLine(text, length)) return false;
    line.assign(text, length);
    return true;
}

bool TextLineFile::OpenWrite(const std::u16string& path) {
    Close();
    error_.clear();
    const std::string target = NativePath(path);
    if (target.empty()) return FailOpen(target, "no file name");
    if (!output_.Open(target)) return FailOpen(target, output_.reason());
    writing_ = true;
    encoding_ = TextEncoding::Utf16Le;
    cr_ = 0x000D;
    lf_ = 0x000A;
    buffer_.reset(new char16_t[kReadBlockUnits + 1]);
    buffer_[0] = ToLittleEndian(0xFEFF);
    bufferedUnits_ = 1;
    linesWritten_ = 0;
    return true;
}

// After a failed write OutputFile refuses the rest, and Close reports the failure.
void TextLineFile::FlushWriteBuffer() {
    if (bufferedUnits_ > 0) output_.Write(buffer_.get(), bufferedUnits_ * sizeof(char16_t));
    bufferedUnits_ = 0;
}

void TextLineFile::WriteLine(const char16_t* text, size_t count) {
    if (!writing_) return;
    if (linesWritten_ > 0) {
        if (kWriteBufferUnits - bufferedUnits_ < 2) FlushWriteBuffer();
        buffer_[bufferedUnits_++] = ToLittleEndian(cr_);
        buffer_[bufferedUnits_++] = ToLittleEndian(lf_);
    }
    // A line that does not fit goes after what is buffered; one longer than the whole
    // buffer passes through it in buffer-sized pieces.
    if (count > kWriteBufferUnits - bufferedUnits_) FlushWriteBuffer();
    while (count > 0) {
        if (bufferedUnits_ == kWriteBufferUnits) FlushWriteBuffer();
        const size_t room = kWriteBufferUnits - bufferedUnits_;
        const size_t n = count < room ? count : room;
        char16_t* out = buffer_.get() + bufferedUnits_;
        if constexpr (kLittleEndianHost) {
            std::memcpy(out, text, n * sizeof(char16_t));
        } else {
            for (size_t i = 0; i < n; ++i)
                out[i] = ToLittleEndian(text[i]);
        }
        bufferedUnits_ += n;
        text += n;
        count -= n;
    }
    ++linesWritten_;
}

bool TextLineFile::Close() {
    bool ok = true;
    if (writing_) {
        FlushWriteBuffer();
        ok = output_.Commit();
        if (!ok) error_ = output_.path() + ": " + output_.reason();
    } else if (file_) {
        std::fclose(file_);
    }
    file_ = nullptr;
    Release();
    writing_ = false;
    start_ = 0;
    length_ = 0;
    atEnd_ = false;
    bufferedUnits_ = 0;
    linesWritten_ = 0;
    return ok;
}

bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines,
                   std::string* error) {
    lines.clear();
    TextLineFile file;
    if (!file.OpenRead(path)) {
        if (error) *error = file.error();
        return false;
    }
    const char16_t* line = nullptr;
    size_t length = 0;
    while (file.ReadLine(line, length))
        lines.emplace_back(line, length);
    return true;
}

bool WriteTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                    std::string* error) {
    TextLineFile file;
    bool ok = file.OpenWrite(path);
    if (ok) {
        for (const auto& line : lines)
            file.WriteLine(line);
        ok = file.Close();
    }
    if (!ok && error) *error = file.error();
    return ok;
}

}  // namespace moshu
