#include "kits/storage/AtomicFile.h"

#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace storage {

bool WriteAll(int fd, const void* buffer, size_t size)
{
    const uint8* at = static_cast<const uint8*>(buffer);
    while (size > 0) {
        ssize_t done = write(fd, at, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        at += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

status_t ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill)
{
    std::string folder = ParentOf(path);
    std::string temp = Join(folder, "." + LeafOf(path) + ".XXXXXX");
    int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0)
        return StatusFromErrno(errno);

    status_t result = B_OK;
    if (!fill(out) || fsync(out) != 0)
        result = errno == ENOSPC ? B_DEVICE_FULL : B_IO_ERROR;
    // A close can be the first to report a failed write-back.
    if (close(out) != 0 && result == B_OK)
        result = B_IO_ERROR;
    if (result == B_OK && rename(temp.c_str(), path.c_str()) != 0)
        result = StatusFromErrno(errno);
    if (result != B_OK) {
        unlink(temp.c_str());
        return result;
    }
    // The rename itself lasts only once the folder is on disk too.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return B_OK;
}

} // namespace storage
