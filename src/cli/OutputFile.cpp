#include "cli/OutputFile.h"

#include "kits/storage/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes and flushes; the first error of the stream or the flush, 0 without one.
int WriteFlushed(FILE* file, const std::function<void(FILE*)>& writer)
{
    errno = 0;
    writer(file);
    int error = ferror(file) ? (errno ? errno : EIO) : 0;
    if (fflush(file) != 0 && !error)
        error = errno ? errno : EIO;
    return error;
}

// Writes and closes; the first error of the stream, the flush or the close.
int Finish(FILE* file, const std::function<void(FILE*)>& writer)
{
    int error = WriteFlushed(file, writer);
    if (fclose(file) != 0 && !error)
        error = errno ? errno : EIO;
    return error;
}

} // namespace

std::string CannotWrite(const std::string& path, int error)
{
    return "cannot write " + (path == "-" ? std::string("standard output") : path) + ": " +
           strerror(error);
}

bool WriteOutput(const std::string& path, const std::function<void(FILE*)>& writer,
                 std::string& error)
{
    if (path == "-") {
        const int failure = WriteFlushed(stdout, writer);
        if (failure) {
            error = CannotWrite(path, failure);
            return false;
        }
        return true;
    }

    // Written whole beside the file and renamed over it: a failed write leaves the
    // previous file as it was, and a link at the name is replaced, not written through.
    const status_t status = storage::WriteFileWhole(path, [&](int fd) {
        const int copy = dup(fd);
        FILE* file = copy >= 0 ? fdopen(copy, "w") : nullptr;
        if (!file) {
            if (copy >= 0)
                close(copy);
            return false;
        }
        errno = Finish(file, writer);
        return errno == 0;
    });
    if (status != B_OK) {
        error = CannotWrite(path, errno ? errno : EIO);
        return false;
    }
    return true;
}

bool SameOutput(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    if (a == b)
        return true;
    if (a == "-" || b == "-")
        return false;
    struct stat first;
    struct stat second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
