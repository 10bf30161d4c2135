/*
 * Opens a file by path and reads, writes and measures it through one descriptor, fFd. The SetTo
 * overloads reduce their arguments to a path for Open, which turns the open mode into system flags
 * and passes the descriptor to BNode. fOpenMode keeps what was asked for and fReadOnly what was
 * obtained; the two can differ for a running program. The calls that move data return a byte count
 * or a status code in the same value, so callers must test for an error before using it as a
 * count.
 */
#include "kits/storage/File.h"

#include "kits/storage/Entry.h"
#include "kits/storage/StorageDefs.h"
#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

BFile::BFile() : fOpenMode(0), fReadOnly(true) {}

BFile::BFile(const entry_ref* ref, uint32 openMode) : fOpenMode(0), fReadOnly(true)
{
    SetTo(ref, openMode);
}

BFile::BFile(const BEntry* entry, uint32 openMode) : fOpenMode(0), fReadOnly(true)
{
    SetTo(entry, openMode);
}

BFile::BFile(const char* path, uint32 openMode) : fOpenMode(0), fReadOnly(true)
{
    SetTo(path, openMode);
}

BFile::BFile(const BDirectory* dir, const char* path, uint32 openMode)
    : fOpenMode(0), fReadOnly(true)
{
    SetTo(dir, path, openMode);
}

BFile::~BFile()
{
    // Named with its class because virtual dispatch no longer reaches a derived class here; this
    // closes the descriptor.
    BFile::Unset();
}

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
    BEntry entry(ref);
    return SetTo(&entry, openMode);
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode)
{
    if (entry == NULL || entry->InitCheck() != B_OK) {
        Unset();
        return SetStatus(entry == NULL ? B_BAD_VALUE : entry->InitCheck());
    }
    std::string path = entry->AbsolutePath();
    return Open(path, openMode);
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
    std::string clean = path != NULL && path[0] != '\0' ? storage::CleanPath(path) : "";
    if (clean.empty()) {
        Unset();
        return SetStatus(B_BAD_VALUE);
    }
    return Open(clean, openMode);
}

status_t BFile::SetTo(const BDirectory* dir, const char* path, uint32 openMode)
{
    // Resolved before Open resets this object; an empty string means that no path could be made.
    std::string resolved = Resolve(dir, path);
    if (resolved.empty()) {
        Unset();
        return SetStatus(B_BAD_VALUE);
    }
    return Open(resolved, openMode);
}

status_t BFile::Open(const std::string& cleanPath, uint32 openMode)
{
    // The old file is closed first, so after a failed Open the object holds the reason and no
    // file.
    Unset();
    int flags = O_CLOEXEC;
    // The access mode is one value in a masked field, not a set of separate flags, so it is
    // compared whole.
    switch (openMode & B_ACCESS_MODE_MASK) {
    case B_READ_ONLY:
        flags |= O_RDONLY;
        break;
    case B_WRITE_ONLY:
        flags |= O_WRONLY;
        break;
    case B_READ_WRITE:
        flags |= O_RDWR;
        break;
    default:
        return SetStatus(B_BAD_VALUE);
    }
    if (openMode & B_CREATE_FILE)
        flags |= O_CREAT;
    if (openMode & B_ERASE_FILE)
        flags |= O_TRUNC;
    // O_EXCL has a defined meaning only together with O_CREAT, so B_FAIL_IF_EXISTS alone has no
    // effect.
    if ((openMode & B_FAIL_IF_EXISTS) && (openMode & B_CREATE_FILE))
        flags |= O_EXCL;
    if (openMode & B_OPEN_AT_END)
        flags |= O_APPEND;

    int fd = open(cleanPath.c_str(), flags, 0666);
    bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
    // Linux refuses to open a running program for writing. Unless the caller wanted it emptied or
    // appended to, it is opened for reading instead: B_READ_WRITE then succeeds, with IsReadable
    // true and IsWritable false.
    if (fd < 0 && errno == ETXTBSY && !(flags & (O_TRUNC | O_APPEND))) {
        fd = open(cleanPath.c_str(), (flags & ~(O_ACCMODE | O_CREAT | O_EXCL)) | O_RDONLY);
        readOnly = true;
    }
    if (fd < 0)
        return SetStatus(storage::StatusFromErrno(errno));
    struct stat st;
    // Opening a folder for reading succeeds on Linux, so the kind has to be checked on the open
    // descriptor.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return SetStatus(B_IS_A_DIRECTORY);
    }
    status_t result = SetToPath(cleanPath, fd);
    if (result != B_OK) {
        // Closed here, so fFd must be cleared as well: a later Unset would otherwise close the
        // same number again, which might by then belong to another file.
        close(fd);
        fFd = -1;
        return result;
    }
    fOpenMode = openMode;
    fReadOnly = readOnly;
    return B_OK;
}

void BFile::Unset()
{
    if (fFd >= 0)
        close(fFd);
    fOpenMode = 0;
    fReadOnly = true;
    BNode::Unset();
}

bool BFile::IsReadable() const
{
    // A busy executable asked for writing only was opened for reading.
    uint32 access = fOpenMode & B_ACCESS_MODE_MASK;
    return InitCheck() == B_OK && (access != B_WRITE_ONLY || fReadOnly);
}

bool BFile::IsWritable() const
{
    // Goes by fReadOnly and not by fOpenMode, which still says writable after the fallback to
    // reading.
    return InitCheck() == B_OK && !fReadOnly;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
    if (fFd < 0)
        return B_NO_INIT;
    // Only an interrupted call is repeated. A count below size is returned as it is, and 0 means
    // the end of the file. The read moves the file position.
    ssize_t done;
    do
        done = read(fFd, buffer, size);
    while (done < 0 && errno == EINTR);
    return done >= 0 ? done : storage::StatusFromErrno(errno);
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size) const
{
    if (fFd < 0)
        return B_NO_INIT;
    if (position < 0)
        return B_BAD_VALUE;
    // pread takes its own offset and leaves the file position alone, which is why this can be
    // const.
    ssize_t done;
    do
        done = pread(fFd, buffer, size, position);
    while (done < 0 && errno == EINTR);
    return done >= 0 ? done : storage::StatusFromErrno(errno);
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
    if (fFd < 0)
        return B_NO_INIT;
    // May write less than size, for instance when the disk fills up; the caller has to compare the
    // count and go on with the rest.
    ssize_t done;
    do
        done = write(fFd, buffer, size);
    while (done < 0 && errno == EINTR);
    return done >= 0 ? done : storage::StatusFromErrno(errno);
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
    if (fFd < 0)
        return B_NO_INIT;
    if (position < 0)
        return B_BAD_VALUE;
    ssize_t done;
    // Leaves the file position alone. On Linux a file opened with B_OPEN_AT_END gets the data at
    // its end whatever position says.
    do
        done = pwrite(fFd, buffer, size, position);
    while (done < 0 && errno == EINTR);
    return done >= 0 ? done : storage::StatusFromErrno(errno);
}

off_t BFile::Seek(off_t position, uint32 seekMode)
{
    if (fFd < 0)
        return B_NO_INIT;
    // seekMode goes to lseek unchanged, so its values must be those of the system. A place past
    // the end is allowed; a later write there leaves a gap that reads as zeros.
    off_t at = lseek(fFd, position, static_cast<int>(seekMode));
    return at >= 0 ? at : storage::StatusFromErrno(errno);
}

off_t BFile::Position() const
{
    if (fFd < 0)
        return B_NO_INIT;
    // Moving by 0 from the current place reports the position without changing it.
    off_t at = lseek(fFd, 0, SEEK_CUR);
    return at >= 0 ? at : storage::StatusFromErrno(errno);
}

status_t BFile::GetSize(off_t* size) const
{
    if (size == NULL)
        return B_BAD_VALUE;
    struct stat st;
    status_t result = GetStat(&st);
    if (result == B_OK)
        *size = st.st_size;
    return result;
}

status_t BFile::SetSize(off_t size)
{
    if (fFd < 0)
        return B_NO_INIT;
    if (size < 0)
        return B_BAD_VALUE;
    // Growing fills with zeros and shrinking cuts the end off, but the file position stays: cut to
    // 10 bytes at position 50, the next plain Write starts at 50 and bytes 10 to 49 read as zeros.
    return ftruncate(fFd, size) == 0 ? B_OK : storage::StatusFromErrno(errno);
}
