// Reads arbitrary bytes as a text file and checks what comes out:
// - the file opens unless it is empty or starts with a refused mark;
// - the lines are those of a plain reference splitter (CR LF, CR and LF end a line, a
//   final separator adds an empty line, a file of only a mark has no lines);
// - writing the lines and reading them back gives the same lines, except that a single
//   empty line is written as a bare mark, which has no lines.
// Inputs stay far below the 8 MiB block, so block cuts never apply here.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/messages.h"
#include "files/text_line_file.h"
#include "files/utf.h"

namespace {

using moshu::TextEncoding;
using Lines = std::vector<std::u16string>;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "text_line_file_fuzz: %s\n", what);
    std::abort();
}

// A private folder for the files of each run; tmpfs when there is one, as every save
// ends with fsync.
const std::string& Folder() {
    // Never destroyed, so the exit handler below still finds the name.
    static const std::string* const folder = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/moshu-fuzz-XXXXXX";
        Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
        return new std::string(pattern);
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return true;
    }();
    (void)cleanup;
    return *folder;
}

template <typename Unit>
std::vector<std::basic_string<Unit>> SplitLines(const Unit* p, size_t n) {
    std::vector<std::basic_string<Unit>> lines;
    if (n == 0) return lines;
    std::basic_string<Unit> current;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == 0x0D || p[i] == 0x0A) {
            lines.push_back(current);
            current.clear();
            if (p[i] == 0x0D && i + 1 < n && p[i + 1] == 0x0A) ++i;
        } else {
            current.push_back(p[i]);
        }
    }
    lines.push_back(current);
    return lines;
}

Lines ReadAll(const std::string& path, bool& opened, TextEncoding& encoding) {
    Lines lines;
    moshu::TextLineFile file;
    opened = file.OpenRead(moshu::Utf8ToUtf16(path));
    encoding = file.encoding();
    std::u16string line;
    while (file.ReadLine(line))
        lines.push_back(line);
    Check(file.Close(), "closing a read file failed");
    return lines;
}

void CheckAgainstReference(const uint8_t* data, size_t size, TextEncoding encoding,
                           const Lines& lines) {
    const bool marked16 =
        size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
    const bool marked8 = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
    if (marked16) {
        Check(encoding == (data[0] == 0xFF ? TextEncoding::Utf16Le : TextEncoding::Utf16Be),
              "wrong UTF-16 encoding");
        std::u16string units;
        for (size_t i = 2; i + 1 < size; i += 2) {
            units.push_back(data[0] == 0xFF ? static_cast<char16_t>(data[i] | data[i + 1] << 8)
                                            : static_cast<char16_t>(data[i] << 8 | data[i + 1]));
        }
        Check(SplitLines(units.data(), units.size()) == lines, "UTF-16 lines differ");
        return;
    }
    Check(encoding == TextEncoding::Utf8 || encoding == TextEncoding::Legacy,
          "wrong byte encoding");
    if (marked8) Check(encoding == TextEncoding::Utf8, "UTF-8 mark not recognised");
    const size_t skip = marked8 ? 3 : 0;
    const auto byteLines = SplitLines(reinterpret_cast<const char*>(data) + skip, size - skip);
    Check(byteLines.size() == lines.size(), "number of lines differs");
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& bytes = byteLines[i];
        if (encoding == TextEncoding::Utf8) {
            Check(moshu::Utf8ToUtf16(bytes) == lines[i], "UTF-8 line differs");
        } else {
            bool ascii = true;
            for (char c : bytes)
                ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            if (ascii)
                Check(std::u16string(bytes.begin(), bytes.end()) == lines[i], "ASCII line differs");
            Check(lines[i].size() <= bytes.size(), "GBK line longer than its bytes");
        }
    }
}

size_t EntriesOf(const std::string& folder) {
    size_t count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") ++count;
        }
        closedir(dir);
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        moshu::SetMessageSink([](const std::u16string&) {});
        return true;
    }();
    (void)quiet;
    const std::string input = Folder() + "/in.txt";
    const std::string output = Folder() + "/out.txt";
    {
        std::FILE* f = std::fopen(input.c_str(), "wb");
        Check(f != nullptr, "cannot write the input file");
        if (size > 0) Check(std::fwrite(data, 1, size, f) == size, "short input write");
        Check(std::fclose(f) == 0, "cannot close the input file");
    }

    bool opened = false;
    TextEncoding encoding = TextEncoding::Legacy;
    const Lines lines = ReadAll(input, opened, encoding);
    const bool refused =
        size >= 2 && ((data[0] == 0xFF && data[1] == 0xFF) ||
                      (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] != 0xBF));
    Check(opened == (size > 0 && !refused), "open result is wrong");
    if (!opened) {
        Check(lines.empty(), "lines from an unopened file");
        Check(encoding == (refused ? TextEncoding::Unsupported : TextEncoding::Legacy),
              "encoding of an unopened file");
        return 0;
    }
    CheckAgainstReference(data, size, encoding, lines);

    Check(moshu::WriteTextLines(moshu::Utf8ToUtf16(output), lines), "write failed");
    bool reopened = false;
    TextEncoding written = TextEncoding::Legacy;
    const Lines back = ReadAll(output, reopened, written);
    Check(reopened && written == TextEncoding::Utf16Le, "written file does not read as UTF-16");
    const bool bareMark = lines.size() == 1 && lines[0].empty();
    Check(bareMark ? back.empty() : back == lines, "round trip changed the lines");
    Check(EntriesOf(Folder()) == 2, "a temporary file was left behind");
    return 0;
}
