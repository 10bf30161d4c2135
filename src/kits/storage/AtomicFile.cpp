#include "kits/storage/AtomicFile.h"

#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {

// Temporary names: ".<leaf>." and six characters, as earlier versions made them too, so
// their leftovers are found as well.
const size_t kTagLength = 6;

std::string TempPrefix(const std::string& leaf)
{
    return "." + leaf + ".";
}

std::string RandomTag()
{
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::string tag;
    for (size_t i = 0; i < kTagLength; i++)
        tag += kDigits[device() % (sizeof(kDigits) - 1)];
    return tag;
}

// Removes the temporary files of writers that died before their rename. A writer holds a
// lock on its temporary file from before the file has a name until it is renamed; the
// kernel drops it with the writer, so a file whose lock can be taken is a dead writer's.
void RemoveLeftovers(int dir, const std::string& leaf)
{
    int scan = dup(dir);
    if (scan < 0)
        return;
    DIR* listing = fdopendir(scan);
    if (listing == NULL) {
        close(scan);
        return;
    }
    const std::string prefix = TempPrefix(leaf);
    while (struct dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTagLength ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        int fd = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held, named;
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            unlinkat(dir, name.c_str(), 0);
        close(fd);
    }
    closedir(listing);
}

// A fresh named temporary file in dir, locked; -1 with errno on failure.
int CreateNamedTemp(int dir, const std::string& leaf, std::string* name)
{
    for (int attempt = 0; attempt < 100; attempt++) {
        *name = TempPrefix(leaf) + RandomTag();
        const int fd = CreateLocked(dir, name->c_str());
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file fd a temporary name in dir; false with errno on failure.
bool LinkUnnamed(int fd, int dir, const std::string& leaf, std::string* name)
{
    char self[64];
    snprintf(self, sizeof(self), "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < 100; attempt++) {
        *name = TempPrefix(leaf) + RandomTag();
        // AT_EMPTY_PATH needs a privilege most users lack; the /proc link does not.
        if (linkat(fd, "", dir, name->c_str(), AT_EMPTY_PATH) == 0 ||
            linkat(AT_FDCWD, self, dir, name->c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

// The permissions the temporary file takes: those of the regular file it replaces, or
// newMode less the umask for a new one.
mode_t ModeFor(int dir, const std::string& leaf, mode_t newMode)
{
    struct stat old;
    if (fstatat(dir, leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return newMode & ~mask;
}

status_t Replace(const std::string& path, const std::function<bool(int fd)>& fill,
                 bool allowUnnamed, mode_t newMode)
{
    // Split as the kernel reads the name: a relative one lives in the current folder.
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    if (leaf.empty()) {
        errno = EISDIR;
        return StatusFromErrno(EISDIR);
    }
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return StatusFromErrno(errno);
    RemoveLeftovers(dir, leaf);

    // Unnamed while it is written: a writer killed then leaves nothing behind.
    std::string temp;
    bool named = false;
    int out = allowUnnamed ? openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (out >= 0) {
        flock(out, LOCK_EX);
    } else {
        out = CreateNamedTemp(dir, leaf, &temp);
        if (out < 0) {
            const int failure = errno;
            close(dir);
            errno = failure;
            return StatusFromErrno(failure);
        }
        named = true;
    }
    fchmod(out, ModeFor(dir, leaf, newMode));

    status_t result = B_OK;
    int failure = 0;
    errno = 0;
    if (!fill(out) || fsync(out) != 0) {
        failure = errno ? errno : EIO;
        result = failure == ENOSPC ? B_DEVICE_FULL : B_IO_ERROR;
    }
    if (result == B_OK && !named) {
        if (LinkUnnamed(out, dir, leaf, &temp)) {
            named = true;
        } else {
            failure = errno;
            result = StatusFromErrno(failure);
        }
    }
    if (result == B_OK && renameat(dir, temp.c_str(), dir, leaf.c_str()) != 0) {
        failure = errno;
        result = StatusFromErrno(failure);
    }
    if (result != B_OK && named)
        unlinkat(dir, temp.c_str(), 0);
    // Closed only now, which drops the lock: the fsync has reported the write-back.
    close(out);
    // The rename itself lasts only once the folder is on disk too.
    if (result == B_OK)
        fsync(dir);
    close(dir);
    errno = failure;
    return result;
}

} // namespace

int CreateLocked(int dir, const char* name, bool folder)
{
    int fd;
    if (folder) {
        if (mkdirat(dir, name, 0700) != 0)
            return -1;
        fd = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Between the creation and the open another writer may have taken the empty,
        // unlocked folder for a dead one's and removed it: the name is to be tried again.
        if (fd < 0 && errno == ENOENT) {
            errno = EEXIST;
            return -1;
        }
    } else {
        fd = openat(dir, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        return -1;
    // Between the creation and the lock another writer may have taken it for a dead one's
    // and removed it: then it has no name any more.
    struct stat st;
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0)
        return fd;
    close(fd);
    errno = EEXIST;
    return -1;
}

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

status_t ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill,
                     mode_t newMode)
{
    return Replace(path, fill, true, newMode);
}

status_t ReplaceFileThroughNamedTemp(const std::string& path,
                                     const std::function<bool(int fd)>& fill, mode_t newMode)
{
    return Replace(path, fill, false, newMode);
}

status_t WriteFileWhole(const std::string& path, const std::function<bool(int fd)>& fill)
{
    struct stat info;
    const bool exists = lstat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return StatusFromErrno(EISDIR);
    }
    if (!exists || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        return ReplaceFile(path, fill, 0666);

    // A device or a FIFO: written in place, and no missing reader may block the open.
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return StatusFromErrno(errno);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    errno = 0;
    int failure = fill(fd) ? 0 : (errno ? errno : EIO);
    if (close(fd) != 0 && failure == 0)
        failure = errno;
    errno = failure;
    return failure == 0 ? B_OK : StatusFromErrno(failure);
}

int WriteFlushed(FILE* file, const std::function<void(FILE*)>& writer)
{
    errno = 0;
    writer(file);
    int error = ferror(file) ? (errno ? errno : EIO) : 0;
    if (fflush(file) != 0 && !error)
        error = errno ? errno : EIO;
    return error;
}

status_t WriteStreamWhole(const std::string& path, const std::function<void(FILE*)>& writer)
{
    return WriteFileWhole(path, [&](int fd) {
        // The stream gets a descriptor of its own: closing it leaves fd to the writer.
        const int copy = dup(fd);
        FILE* file = copy >= 0 ? fdopen(copy, "w") : nullptr;
        if (!file) {
            const int failure = errno ? errno : EIO;
            if (copy >= 0)
                close(copy);
            errno = failure;
            return false;
        }
        int failure = WriteFlushed(file, writer);
        if (fclose(file) != 0 && !failure)
            failure = errno ? errno : EIO;
        errno = failure;
        return failure == 0;
    });
}

} // namespace storage
