// An output file written whole or not at all: the bytes go to a temporary file beside the
// target, renamed over it when everything was written, so that a failed render never leaves
// a truncated file nor destroys an earlier one.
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

    // Creates the temporary file; false with a message when the folder cannot take it.
    bool Open(const std::string& path);
    // False once any write failed (the first failure's message is kept).
    bool Write(const void* data, size_t size);
    // Closes the temporary file and renames it over the target.
    bool Commit();
    void Abandon();

    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

  private:
    void Fail(const std::string& what, int err);

    int fd_ = -1;
    std::string path_;
    std::string tempPath_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace moshu
