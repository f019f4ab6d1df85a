// A file written whole or not at all: the bytes go to a temporary file beside the target,
// renamed over it when everything was written, so that a failed save or render never leaves
// a truncated file nor destroys an earlier one. Used by every writer of the program (text
// files, PNG, PDF, SVG).
//
//   OutputFile out;
//   if (!out.Open(path)) return Report(out.error());
//   out.Write(bytes, size);                   // as often as needed; the first failure is kept
//   if (!out.Commit()) return Report(out.error());
//
// Saving through a symbolic link replaces the file it points to and leaves the link alone;
// an existing target keeps its permissions. A target that is a folder is refused at Open.
//
// Only regular files (and names that do not exist yet) are replaced. A target that exists and
// is something else is written in place, as any program writes to it:
// - a character device (a terminal, /dev/full) is opened for writing;
// - a FIFO is opened for writing once a program reads from it; Open waits readerWait() for
//   one and fails when none came, so a FIFO nobody reads never hangs the program;
// - "/dev/stdout", "/dev/stderr", "/dev/fd/N" and "/proc/self/fd/N" write to that open
//   descriptor of the process (a shell's "> file" or ">> file" keeps its meaning);
// - block devices and sockets are refused.
// Written in place, the bytes cannot be taken back: a failure reports, but what was written
// stays. A reader that goes away makes the write fail (EPIPE) instead of ending the process.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace moshu {

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();  // without Commit, removes the temporary file
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Abandons whatever is open, then creates the temporary file ".<name>.XXXXXX" in the
    // target's folder, or opens the target itself when it is written in place; false with a
    // message when the target is refused or cannot be opened.
    bool Open(const std::string& path);
    // False once any write failed (the first failure's message is kept).
    bool Write(const void* data, size_t size);
    // Syncs and closes the temporary file, renames it over the target and syncs the folder;
    // or closes the target written in place. False with a message when anything failed
    // before the rename; the temporary file is then removed and the target is as it was.
    bool Commit();
    // Closes and removes the temporary file; the target is untouched (a target written in
    // place keeps what it was given).
    void Abandon();

    bool isOpen() const { return fd_ >= 0; }
    bool failed() const { return failed_; }
    bool inPlace() const { return inPlace_; }
    // "Cannot write <path>: <reason>".
    const std::string& error() const { return error_; }
    // Why it failed, without the path ("write failed: No space left on device").
    const std::string& reason() const { return reason_; }
    // The path as given to Open (messages name it).
    const std::string& path() const { return path_; }

    // How long Open waits for a program to read from a FIFO target.
    static constexpr std::chrono::milliseconds kDefaultReaderWait{5000};
    std::chrono::milliseconds readerWait() const { return readerWait_; }
    void setReaderWait(std::chrono::milliseconds wait) { readerWait_ = wait; }

  private:
    void Fail(const std::string& what, int err);
    bool OpenInPlace(bool fifo);

    int fd_ = -1;
    bool inPlace_ = false;
    std::string path_;
    std::string target_;  // path_, or the file its symbolic link points to
    std::string tempPath_;
    bool failed_ = false;
    std::string error_;
    std::string reason_;
    std::chrono::milliseconds readerWait_ = kDefaultReaderWait;
};

// Writes all the bytes to a descriptor, going on after interruptions. A pipe whose reader
// went away fails with EPIPE rather than ending the process with SIGPIPE. False with the
// errno value in `err` on failure.
bool WriteFully(int fd, const void* data, size_t size, int& err);

// The open descriptor a path stands for: 1 for "/dev/stdout", 2 for "/dev/stderr", N for
// "/dev/fd/N" and "/proc/self/fd/N"; -1 for any other path.
int DescriptorOfPath(const std::string& path);

}  // namespace moshu
