/*
 * Helpers for the tests: scratch directories, scoped environment variables, whole-file byte reads
 * and writes, and a shell command runner. ScratchDir makes a unique directory under the system
 * temporary folder and removes it with all its contents on destruction. EnvVar sets or unsets a
 * variable and, on destruction, restores the earlier value or its absence.
 */
#include "test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace moshu::test {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "moshu-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the created path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::File(const std::string& name) const {
    return path_ + "/" + name;
}

EnvVar::EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    // The earlier value is copied before setenv or unsetenv can change the string getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

EnvVar::~EnvVar() {
    if (old_) {
        setenv(name_, old_->c_str(), 1);
    } else {
        unsetenv(name_);
    }
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        text.append(chunk, n);
    int status = pclose(pipe);
    if (output) *output = text;
    // Returns the command's exit code, or -1 when it did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Moshu(const std::string& args) {
    return std::string(MOSHU_BINARY) + " " + args;
}

}  // namespace moshu::test
