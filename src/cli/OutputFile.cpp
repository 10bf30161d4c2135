#include "cli/OutputFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(const std::string& path, int error)
{
    return "cannot write " + (path == "-" ? std::string("standard output") : path) + ": " +
           strerror(error);
}

// Writes and closes; the first error of the stream, the flush or the close.
int Finish(FILE* file, const std::function<void(FILE*)>& writer, bool sync)
{
    errno = 0;
    writer(file);
    int error = ferror(file) ? (errno ? errno : EIO) : 0;
    if (fflush(file) != 0 && !error)
        error = errno ? errno : EIO;
    if (sync && !error && fsync(fileno(file)) != 0 && errno != EINVAL)
        error = errno;
    if (fclose(file) != 0 && !error)
        error = errno ? errno : EIO;
    return error;
}

} // namespace

bool WriteOutput(const std::string& path, const std::function<void(FILE*)>& writer,
                 std::string& error)
{
    if (path == "-") {
        errno = 0;
        writer(stdout);
        int failure = ferror(stdout) ? (errno ? errno : EIO) : 0;
        if (fflush(stdout) != 0 && !failure)
            failure = errno ? errno : EIO;
        if (failure) {
            error = Reason(path, failure);
            return false;
        }
        return true;
    }

    struct stat info;
    const bool exists = lstat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        error = Reason(path, EISDIR);
        return false;
    }
    if (exists && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        // A device or a FIFO: nothing to replace, and no reader must block us.
        const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            error = Reason(path, errno);
            return false;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        FILE* file = fdopen(fd, "w");
        if (!file) {
            error = Reason(path, errno);
            close(fd);
            return false;
        }
        if (int failure = Finish(file, writer, false)) {
            error = Reason(path, failure);
            return false;
        }
        return true;
    }

    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = (folder == "." ? std::string() : folder) + "." + base + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Reason(path, errno);
        return false;
    }
    // The permissions a new file would get, or those of the file it replaces.
    mode_t mode = 0666;
    if (exists && S_ISREG(info.st_mode)) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    fchmod(fd, mode);
    FILE* file = fdopen(fd, "w");
    if (!file) {
        error = Reason(path, errno);
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    int failure = Finish(file, writer, true);
    if (!failure && rename(temporary.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure) {
        unlink(temporary.c_str());
        error = Reason(path, failure);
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
