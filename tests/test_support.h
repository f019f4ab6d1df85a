// Shared helpers of the test suite: scratch folders and whole-file byte access.
#pragma once

#include <optional>
#include <string>

namespace moshu::test {

// A fresh empty folder for one test, removed when the object goes away.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string File(const std::string& name) const;

  private:
    std::string path_;
};

// Sets (or, with no value, removes) an environment variable for the life of the object and
// puts back what it was.
class EnvVar {
  public:
    EnvVar(const char* name, std::optional<std::string> value);
    ~EnvVar();
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Runs a shell command; returns its exit status and fills `output` with its stdout.
int RunCommand(const std::string& command, std::string* output);

// The shell command that runs the moshu binary under test with `args` (given as the shell
// reads them: quoting and redirections are the caller's).
std::string Moshu(const std::string& args);

}  // namespace moshu::test
