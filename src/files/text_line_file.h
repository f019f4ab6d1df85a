// The single reader and writer of text files: preprocessed texts, parameter files and the
// exports. Reading detects UTF-8 (with or without mark), UTF-16 LE/BE (with mark) and GBK;
// writing always produces UTF-16 LE with a mark and CR LF between lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/output_file.h"

namespace moshu {

enum class TextEncoding : int32_t {
    Unsupported = -1,
    Legacy = 0,  // no mark; code page 936 (GBK)
    Utf16Le = 1,
    Utf16Be = 2,
    Utf8 = 3,
};

class TextLineFile {
  public:
    // 8 MiB of data per block read from the file.
    static constexpr size_t kReadBlockBytes = 8388608;
    // Output is collected in 4 Mi UTF-16 units before it goes to the file.
    static constexpr size_t kWriteBufferUnits = 4194304;

    TextLineFile() = default;
    ~TextLineFile();
    TextLineFile(const TextLineFile&) = delete;
    TextLineFile& operator=(const TextLineFile&) = delete;

    // Closes whatever is open first. False for a missing, unreadable or empty file, and for
    // a refused byte-order mark (after showing "本程序不支持该编码！"); error() says why.
    bool OpenRead(const std::u16string& path);
    // The next line without its separator; false at the end of the file. The pointer stays
    // valid until the next ReadLine or Close.
    bool ReadLine(const char16_t*& line, size_t& length);
    // Convenience over ReadLine.
    bool ReadLine(std::u16string& line);

    // Writing goes to a temporary file beside `path`, renamed over it by a successful Close
    // (see OutputFile), so a failed write never destroys the old file.
    bool OpenWrite(const std::u16string& path);
    void WriteLine(const char16_t* text, size_t count);
    void WriteLine(std::u16string_view text) { WriteLine(text.data(), text.size()); }

    // Flushes and closes. When writing, true only if every byte reached the file and the
    // file took its final name. Closing a closed object does nothing and returns true.
    bool Close();

    // Why the last OpenRead, OpenWrite or Close failed: the path and the reason ("<path>: No
    // such file or directory"), to stand after the caller's own message.
    const std::string& error() const { return error_; }

    TextEncoding encoding() const { return encoding_; }
    bool isOpen() const { return file_ != nullptr || output_.isOpen(); }

  private:
    bool wide() const {
        return encoding_ == TextEncoding::Utf16Le || encoding_ == TextEncoding::Utf16Be;
    }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(buffer_.get()); }
    size_t Fill();
    template <typename Unit>
    bool NextRawLine(size_t& begin, size_t& count);
    void ConvertLine(const unsigned char* text, size_t count);
    void ConvertLegacy(const unsigned char* text, size_t count);
    void FlushWriteBuffer();
    void Release();
    bool FailOpen(const std::string& path, const std::string& reason);

    std::FILE* file_ = nullptr;  // the file being read
    OutputFile output_;          // the file being written
    bool writing_ = false;
    TextEncoding encoding_ = TextEncoding::Legacy;
    // kReadBlockBytes of data plus one zero unit behind a line that fills the whole block;
    // held as 16-bit units so that UTF-16 lines can be handed out in place. Also the
    // output buffer when writing.
    std::unique_ptr<char16_t[]> buffer_;
    size_t start_ = 0;
    size_t length_ = 0;
    bool atEnd_ = false;
    bool swapUnits_ = false;  // the file's UTF-16 byte order differs from the machine's
    unsigned char lastByteSeparator_ = 0x20;
    char16_t lastUnitSeparator_ = 0x0020;
    char16_t cr_ = 0x000D;
    char16_t lf_ = 0x000A;
    std::u16string converted_;
    void* iconv_ = nullptr;  // iconv_t of the GBK decoder, opened on first use
    size_t linesWritten_ = 0;
    size_t bufferedUnits_ = 0;
    std::string error_;
};

// Reads a whole text file into lines; false as OpenRead, with its error() in `error`.
bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines,
                   std::string* error = nullptr);
// Writes lines as UTF-16 LE with mark through a temporary file; false when it failed, with
// the path and the reason in `error`.
bool WriteTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                    std::string* error = nullptr);

}  // namespace moshu
