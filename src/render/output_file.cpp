/*
 * Writes a file through a temporary sibling. Open creates a uniquely named file in the target's
 * folder, Write appends to it, and Commit syncs, closes and renames it over the target. Abandon,
 * which the destructor also runs, closes and removes it instead. The first failure sets failed_
 * and its message, and Write refuses everything after.
 */
#include "render/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace moshu {

OutputFile::~OutputFile() {
    Abandon();
}

void OutputFile::Fail(const std::string& what, int err) {
    // Only the first message is kept, so a later close or rename error cannot hide the cause.
    if (failed_) return;
    failed_ = true;
    error_ =
        "Cannot write " + path_ + ": " + what + (err ? std::string(": ") + std::strerror(err) : "");
}

bool OutputFile::Open(const std::string& path) {
    Abandon();
    path_ = path;
    failed_ = false;
    error_.clear();
    const size_t sep = path.rfind('/');
    const std::string folder = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
    std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    if (name.empty()) {
        Fail("not a file name", 0);
        return false;
    }
    // Keep within the usual 255-byte limit of a file name.
    if (name.size() > 200) name.resize(200);
    // The temporary name is the folder, a dot, the name cut to 200 bytes, a dot and six random
    // characters, as in "out/.book.pdf.Ab3xYz". Staying in the target's folder keeps the rename on
    // one file system.
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    // sizeof counts the terminating null, so sizeof kChars - 2 is 61, the index of the last
    // character.
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + "." + name + ".";
        for (int i = 0; i < 6; ++i)
            candidate.push_back(kChars[pick(random)]);
        // 0666: the umask applies as for any new file.
        fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            tempPath_ = std::move(candidate);
            return true;
        }
        // O_EXCL refuses an existing name; only that case is retried with a new name, up to 100
        // times.
        if (errno != EEXIST) break;
    }
    Fail("cannot create a file in its folder", errno);
    return false;
}

bool OutputFile::Write(const void* data, size_t size) {
    if (failed_) return false;
    if (fd_ < 0) {
        Fail("the file is not open", 0);
        return false;
    }
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances past them and repeats calls
        // interrupted by a signal.
        ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write failed", errno);
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool OutputFile::Commit() {
    if (fd_ < 0) {
        Fail("the file is not open", 0);
        return false;
    }
    // EINVAL, a descriptor that cannot be synced, is not counted as a failure.
    if (!failed_ && fsync(fd_) != 0 && errno != EINVAL) Fail("write failed", errno);
    if (close(fd_) != 0 && !failed_) Fail("write failed", errno);
    fd_ = -1;
    // The rename runs only when every byte was written and synced, so the target is replaced whole
    // or left as it was.
    if (!failed_ && std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        Fail("cannot replace the file", errno);
    }
    if (failed_) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
        return false;
    }
    tempPath_.clear();
    return true;
}

void OutputFile::Abandon() {
    // Each step resets its field, so a second call, or one after Commit, does nothing.
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

}  // namespace moshu
