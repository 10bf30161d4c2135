#include "cli/OutputFile.h"

#include "kits/storage/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

std::string CannotWrite(const std::string& path, int error)
{
    return "cannot write " + (path == "-" ? std::string("standard output") : path) + ": " +
           strerror(error);
}

bool WriteOutput(const std::string& path, const std::function<void(FILE*)>& writer,
                 std::string& error)
{
    if (path == "-") {
        const int failure = storage::WriteFlushed(stdout, writer);
        if (failure) {
            error = CannotWrite(path, failure);
            return false;
        }
        return true;
    }

    // Written whole beside the file and renamed over it: a failed write leaves the
    // previous file as it was, and a link at the name is replaced, not written through.
    const status_t status = storage::WriteStreamWhole(path, writer);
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
