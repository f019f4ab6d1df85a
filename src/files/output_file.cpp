#include "files/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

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

// Keeps SIGPIPE from ending the process while it is alive, so that a write to a pipe whose
// reader went away fails with EPIPE; a SIGPIPE raised meanwhile is taken back.
class SigpipeGuard {
  public:
    SigpipeGuard() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
        sigset_t pending;
        sigemptyset(&pending);
        wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigpipeGuard() {
        if (!wasPending_) {
            sigset_t pending;
            sigemptyset(&pending);
            if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
                const timespec now{};
                while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
                }
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

  private:
    sigset_t pipe_;
    sigset_t old_;
    bool wasPending_ = false;
};

// The descriptor number that ends `path` after `prefix`, or -1.
int NumberAfter(const std::string& path, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (path.compare(0, n, prefix) != 0 || path.size() == n) return -1;
    int fd = -1;
    const char* end = path.data() + path.size();
    const auto [ptr, ec] = std::from_chars(path.data() + n, end, fd);
    return ec == std::errc() && ptr == end && fd >= 0 ? fd : -1;
}

}  // namespace

bool WriteFully(int fd, const void* data, size_t size, int& err) {
    SigpipeGuard guard;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {  // cannot happen for size > 0; never spin on it
            err = EIO;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int DescriptorOfPath(const std::string& path) {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    const int fd = NumberAfter(path, "/dev/fd/");
    return fd >= 0 ? fd : NumberAfter(path, "/proc/self/fd/");
}

OutputFile::~OutputFile() {
    Abandon();
}

void OutputFile::Fail(const std::string& what, int err) {
    if (failed_) return;
    failed_ = true;
    reason_ = what + (err ? std::string(": ") + std::strerror(err) : "");
    error_ = "Cannot write " + path_ + ": " + reason_;
}

bool OutputFile::Open(const std::string& path) {
    Abandon();
    path_ = path;
    target_ = path;
    inPlace_ = false;
    failed_ = false;
    error_.clear();
    reason_.clear();

    // A name of one of the process's open descriptors writes there: replacing what
    // /dev/stdout leads to would undo the shell's redirection (or replace the link itself).
    if (const int descriptor = DescriptorOfPath(path); descriptor >= 0) {
        fd_ = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) {
            Fail("the descriptor is not open", errno);
            return false;
        }
        inPlace_ = true;
        return true;
    }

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
    if (exists && S_ISBLK(st.st_mode)) {
        Fail("it is a disk device, not a regular file", 0);
        return false;
    }
    if (exists && S_ISSOCK(st.st_mode)) {
        Fail("it is a socket, not a regular file", 0);
        return false;
    }
    // Devices and FIFOs are written to, never replaced.
    if (exists && !S_ISREG(st.st_mode)) return OpenInPlace(S_ISFIFO(st.st_mode));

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
    if (err == ENOENT || err == ENOTDIR) {
        Fail("the folder " + (folder.empty() ? std::string(".") : folder) + " does not exist", 0);
    } else {
        Fail("cannot create a file in its folder", err);
    }
    return false;
}

bool OutputFile::OpenInPlace(bool fifo) {
    inPlace_ = true;
    // Without O_NONBLOCK, opening a FIFO for writing waits for a reader for ever; with it,
    // the open fails (ENXIO) until there is one, so the wait is ours and has an end.
    const auto deadline = std::chrono::steady_clock::now() + readerWait_;
    for (;;) {
        fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd_ >= 0) break;
        const int err = errno;
        if (err == EINTR) continue;
        if (err == ENXIO && fifo) {
            if (std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            Fail("no program reads from this FIFO", 0);
            return false;
        }
        Fail("cannot open it for writing", err);
        return false;
    }
    // Writes wait for a slow reader like any program's.
    const int flags = fcntl(fd_, F_GETFL);
    if (flags >= 0) fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    struct stat st;
    if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
        // Replaced by a regular file between the check and the open: writing over it in place
        // would mix old and new bytes.
        close(fd_);
        fd_ = -1;
        Fail("the file changed while it was opened", 0);
        return false;
    }
    return true;
}

bool OutputFile::Write(const void* data, size_t size) {
    if (failed_) return false;
    if (fd_ < 0) {
        Fail("the file is not open", 0);
        return false;
    }
    int err = 0;
    if (!WriteFully(fd_, data, size, err)) {
        Fail("write failed", err);
        return false;
    }
    return true;
}

bool OutputFile::Commit() {
    if (fd_ < 0) {
        Fail("the file is not open", 0);
        return false;
    }
    // EINVAL: the file system cannot sync at all, which loses nothing written. A device or
    // a pipe written in place has nothing to sync.
    if (!failed_ && !inPlace_ && fsync(fd_) != 0) {
        const int err = errno;
        if (err != EINVAL) Fail("write failed", err);
    }
    if (close(fd_) != 0) {
        const int err = errno;
        if (err != EINTR) Fail("write failed", err);
    }
    fd_ = -1;
    if (inPlace_) return !failed_;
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
