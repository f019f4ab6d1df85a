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
#pragma once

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
    // target's folder; false with a message when the target is a folder or its folder cannot
    // take the file.
    bool Open(const std::string& path);
    // False once any write failed (the first failure's message is kept).
    bool Write(const void* data, size_t size);
    // Syncs and closes the temporary file, renames it over the target and syncs the folder.
    // False with a message when anything failed before the rename; the temporary file is
    // then removed and the target is as it was.
    bool Commit();
    // Closes and removes the temporary file; the target is untouched.
    void Abandon();

    bool isOpen() const { return fd_ >= 0; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // The path as given to Open (messages name it).
    const std::string& path() const { return path_; }

  private:
    void Fail(const std::string& what, int err);

    int fd_ = -1;
    std::string path_;
    std::string target_;  // path_, or the file its symbolic link points to
    std::string tempPath_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace moshu
