#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace moshu {
namespace {

// The folder part of a path with its separator ("" for a bare name).
std::string FolderPrefix(const std::string& path) {
    const size_t sep = path.rfind('/');
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

// Makes a finished rename durable; a failure here cannot undo the save and is ignored.
void SyncFolderOf(const std::string& path) {
    const size_t sep = path.rfind('/');
    const std::string folder = sep == std::string::npos ? "."
                               : sep == 0               ? "/"
                                                        : path.substr(0, sep);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

OutputFile::~OutputFile() {
    Abandon();
}

void OutputFile::Fail(const std::string& what, int err) {
    if (failed_) return;
    failed_ = true;
    error_ =
        "Cannot write " + path_ + ": " + what + (err ? std::string(": ") + std::strerror(err) : "");
}

bool OutputFile::Open(const std::string& path) {
    Abandon();
    path_ = path;
    target_ = path;
    failed_ = false;
    error_.clear();

    // Saving through a symbolic link replaces the file it points to, not the link. A link
    // that leads nowhere is replaced itself.
    struct stat st;
    if (lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(target_.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
    }
    const std::string folder = FolderPrefix(target_);
    std::string name = target_.substr(folder.size());
    if (name.empty()) {
        Fail("not a file name", 0);
        return false;
    }
    const bool exists = stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        Fail("it is a folder", 0);
        return false;
    }

    // Keep within the usual 255-byte limit of a file name.
    if (name.size() > 200) name.resize(200);
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + "." + name + ".";
        for (int i = 0; i < 6; ++i)
            candidate.push_back(kChars[pick(random)]);
        // 0666: the umask applies as for any new file.
        fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            tempPath_ = std::move(candidate);
            // The replacement keeps the old file's permissions. Set now rather than at the
            // rename, so the contents are never readable by more people than before.
            if (exists) fchmod(fd_, st.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST) break;
    }
    const int err = errno;
    Fail("cannot create a file in its folder", err);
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
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            const int err = errno;
            if (err == EINTR) continue;
            Fail("write failed", err);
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
    // EINVAL: the file system cannot sync at all, which loses nothing written.
    if (!failed_ && fsync(fd_) != 0) {
        const int err = errno;
        if (err != EINVAL) Fail("write failed", err);
    }
    if (close(fd_) != 0) {
        const int err = errno;
        Fail("write failed", err);
    }
    fd_ = -1;
    if (!failed_ && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        Fail("cannot replace the file", err);
    }
    if (failed_) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
        return false;
    }
    tempPath_.clear();
    SyncFolderOf(target_);
    return true;
}

void OutputFile::Abandon() {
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
