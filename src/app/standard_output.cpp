#include "app/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/output_file.h"

namespace moshu {
namespace {

bool& Reported() {
    static bool reported = false;
    return reported;
}

void ReportFailure(int err) {
    if (Reported()) return;
    Reported() = true;
    std::fprintf(stderr, "moshu: cannot write the standard output: %s\n",
                 err ? std::strerror(err) : "write failed");
}

}  // namespace

bool WriteStandardOutput(std::string_view bytes) {
    if (std::fflush(stdout) != 0) {
        ReportFailure(errno);
        return false;
    }
    int err = 0;
    if (!WriteFully(STDOUT_FILENO, bytes.data(), bytes.size(), err)) {
        ReportFailure(err);
        return false;
    }
    return true;
}

int FinishStandardOutput(int status) {
    // Whatever stdio still holds goes out now, where its failure can be seen. A stream that
    // failed earlier keeps its error flag; closing also reports what only the close sees.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    int err = errno;
    const bool clean = !std::ferror(stdout);
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    const int closeErr = errno;
    if (err == 0) err = closeErr;
    if (flushed && clean && !Reported()) {
        // A standard output closed from the start is no loss when nothing was written to it.
        if (closed || closeErr == EBADF) return status;
    }
    ReportFailure(err);
    return status == 0 ? 1 : status;
}

}  // namespace moshu
