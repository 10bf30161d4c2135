// [SECTION] Reading a file's archive and replacing it (storage::ReadResources,
//           storage::ReplaceResourceArchive)
// [SECTION] BResources: setting up, lookups, changes, Sync
#include "kits/storage/Resources.h"

#include "kits/storage/AtomicFile.h"
#include "kits/storage/File.h"
#include "kits/storage/StorageDefs.h"
#include "kits/storage/StorageUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace storage {

namespace {

// A whole read at offset; false on any shortfall.
bool ReadExactly(int fd, uint64 offset, void* buffer, size_t size)
{
    // pread takes its own offset, so the descriptor's file position stays where its owner left it.
    // A short read continues from where it stopped; the end of the file before size bytes counts
    // as failure.
    uint8* at = static_cast<uint8*>(buffer);
    while (size > 0) {
        ssize_t got = pread(fd, at, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        offset += static_cast<uint64>(got);
        size -= static_cast<size_t>(got);
    }
    return true;
}

// Where the file's own bytes end, and the bytes from there to its end when they are a
// valid archive of ours (empty otherwise).
status_t Layout(int fd, uint64* ownSize, std::string* archiveAndTrailer)
{
    // Works in two reads: the last 24 bytes tell whether an archive may be there, and only then is
    // the rest loaded. A foreign or damaged archive is not an error: the result is B_OK with
    // ownSize covering the whole file, so those bytes are kept on a rewrite. Only failures to stat
    // or read are reported as errors.
    archiveAndTrailer->clear();
    struct stat st;
    if (fstat(fd, &st) != 0)
        return StatusFromErrno(errno);
    uint64 size = static_cast<uint64>(st.st_size);
    *ownSize = size;
    if (size < kResourceTrailerSize)
        return B_OK;
    uint8 trailer[kResourceTrailerSize];
    if (!ReadExactly(fd, size - kResourceTrailerSize, trailer, sizeof(trailer)))
        return B_IO_ERROR;
    uint64 offset, archiveSize;
    uint32 crc;
    if (!ParseResourceTrailer(trailer, size, &offset, &archiveSize, &crc))
        return B_OK;
    // ParseResourceTrailer has already limited archiveSize to the file's size and to 1 GiB, which
    // bounds this allocation.
    std::string bytes(archiveSize + kResourceTrailerSize, '\0');
    if (!ReadExactly(fd, offset, bytes.data(), bytes.size()))
        return B_IO_ERROR;
    const uint8* archive = reinterpret_cast<const uint8*>(bytes.data());
    std::vector<ResourceEntry> entries;
    // Parsed in full, although the entries are dropped, because ownSize may shrink only when the
    // archive is valid throughout; otherwise a rewrite would cut off bytes that belong to the
    // file.
    if (Crc32(archive, archiveSize) != crc || !ParseResourceArchive(archive, archiveSize, &entries))
        return B_OK;
    *ownSize = offset;
    *archiveAndTrailer = std::move(bytes);
    return B_OK;
}

bool CopyRange(int from, int to, uint64 size)
{
    // Copies in blocks of 64 KiB: 150000 bytes go as 65536, 65536 and 18928. Stopping at size
    // rather than at the end of the file is what leaves the old archive behind.
    std::vector<char> buffer(1 << 16);
    uint64 offset = 0;
    while (offset < size) {
        size_t chunk = static_cast<size_t>(std::min<uint64>(buffer.size(), size - offset));
        if (!ReadExactly(from, offset, buffer.data(), chunk) || !WriteAll(to, buffer.data(), chunk))
            return false;
        offset += chunk;
    }
    return true;
}

// The user attributes go along, so the rewritten file keeps its type and the like.
void CopyAttributes(int from, int to)
{
    // Called with no buffer, it only answers the size needed. This copy is best effort: an
    // attribute that cannot be listed, read or set is skipped without failing the rewrite.
    ssize_t size = flistxattr(from, NULL, 0);
    if (size <= 0)
        return;
    std::string names(static_cast<size_t>(size), '\0');
    size = flistxattr(from, names.data(), names.size());
    if (size <= 0)
        return;
    // The list may have shrunk between the two calls, so it is cut to what was really returned.
    names.resize(static_cast<size_t>(size));
    for (size_t at = 0; at < names.size();) {
        std::string name(names.c_str() + at);
        // The names stand one after another, each ended by a zero byte; the 1 steps over that
        // byte.
        at += name.size() + 1;
        if (name.compare(0, 5, "user.") != 0)
            continue;
        ssize_t length = fgetxattr(from, name.c_str(), NULL, 0);
        if (length < 0)
            continue;
        std::string value(static_cast<size_t>(length), '\0');
        length = fgetxattr(from, name.c_str(), value.data(), value.size());
        if (length >= 0)
            fsetxattr(to, name.c_str(), value.data(), static_cast<size_t>(length), 0);
    }
}

// Opens path and locks it; retries when the file was replaced while waiting for the lock,
// so the lock is held on the file that is at path.
int OpenLocked(const std::string& path, status_t* error)
{
    // The lock belongs to the opened file, not to its path. If another process puts a new file at
    // path while this one waits, the lock is on the old file, so it is dropped and the path opened
    // again. After 16 rounds the caller gets B_BUSY. On success the caller owns the descriptor,
    // and closing it releases the lock.
    for (int attempt = 0; attempt < 16; attempt++) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            *error = StatusFromErrno(errno);
            return -1;
        }
        int locked;
        // A signal can interrupt the wait for the lock; that is no failure, so the call is
        // repeated.
        do
            locked = flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        struct stat held, current;
        // Device and inode together identify the file: equal pairs mean that the locked file is
        // still the one at path. A failed stat, as when path is gone for a moment, also leads to
        // another round.
        if (locked == 0 && fstat(fd, &held) == 0 && stat(path.c_str(), &current) == 0 &&
            held.st_dev == current.st_dev && held.st_ino == current.st_ino)
            return fd;
        close(fd);
        if (locked != 0) {
            *error = StatusFromErrno(errno);
            return -1;
        }
    }
    *error = B_BUSY;
    return -1;
}

} // namespace

status_t ReadResources(int fd, std::vector<ResourceEntry>* entries)
{
    // A file without a valid archive gives B_OK and no entries, so callers need not treat it as an
    // error.
    entries->clear();
    uint64 ownSize;
    std::string bytes;
    status_t result = Layout(fd, &ownSize, &bytes);
    if (result != B_OK || bytes.empty())
        return result;
    // Layout has already parsed these same bytes successfully, so the result is not checked again.
    // The trailer is left out of the size.
    ParseResourceArchive(reinterpret_cast<const uint8*>(bytes.data()),
                         bytes.size() - kResourceTrailerSize, entries);
    return B_OK;
}

status_t ReplaceResourceArchive(const std::string& path, const std::string& archive)
{
    status_t result = B_OK;
    // The lock is held from before the layout is read until the new file is in place, so two
    // writers that both come through here cannot work from the same old state.
    int fd = OpenLocked(path, &result);
    if (fd < 0)
        return result;

    uint64 ownSize;
    std::string current;
    struct stat st;
    result = Layout(fd, &ownSize, &current);
    if (result == B_OK && fstat(fd, &st) != 0)
        result = StatusFromErrno(errno);
    // When the archive is already there byte for byte, the file is not rewritten. This also covers
    // removing resources from a file that has none, where both strings are empty.
    if (result != B_OK || current == archive) {
        close(fd);
        return result;
    }

    // The callback fills the new file: mode and attributes, then the file's own bytes, then the
    // new archive with its trailer. An empty archive leaves just the own bytes, which is how all
    // resources are removed.
    result = ReplaceFile(path, [&](int out) {
        // Owner first: changing it clears the set-id bits, which the mode then restores.
        if (fchown(out, st.st_uid, st.st_gid) != 0) {
            // Only the owner's copy can be made; the mode still carries over.
        }
        // 07777 keeps the permission, set-id and sticky bits and drops the file type. A failure
        // here makes the whole replacement fail, unlike a failed change of owner or a lost
        // attribute.
        bool ok = fchmod(out, st.st_mode & 07777) == 0;
        CopyAttributes(fd, out);
        return ok && CopyRange(fd, out, ownSize) && WriteAll(out, archive.data(), archive.size());
    });
    close(fd);
    return result;
}

} // namespace storage

using storage::ResourceEntry;

BResources::BResources() : fStatus(B_NO_INIT), fWritable(false), fDirty(false) {}

BResources::BResources(const BFile* file, bool clobber)
    : fStatus(B_NO_INIT), fWritable(false), fDirty(false)
{
    SetTo(file, clobber);
}

BResources::~BResources()
{
    Unset();
}

status_t BResources::SetTo(const BFile* file, bool clobber)
{
    // Runs first because Unset writes pending changes to the previous file, for which it still
    // needs the old path and entries.
    Unset();
    if (file == NULL || file->InitCheck() != B_OK || file->Descriptor() < 0)
        return fStatus = B_BAD_VALUE;
    // Only the path is kept, not the file object: later writes go by path, so file need not
    // outlive this call.
    fPath = file->AbsolutePath();
    // The mode asked for counts, not the descriptor: a running executable is opened for
    // reading only, and its resources are written beside it anyway.
    fWritable = (file->OpenMode() & B_ACCESS_MODE_MASK) != B_READ_ONLY;
    // Starts with no entries and already marked as changed, so for a writable file the next Sync
    // replaces the old archive even if nothing is added in between.
    if (clobber) {
        fDirty = true;
        return fStatus = B_OK;
    }
    // A file opened for writing only cannot be read through its own descriptor, so a second one is
    // opened by path for the load.
    int fd = file->IsReadable() ? file->Descriptor() : open(fPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fPath.clear();
        return fStatus = B_NOT_ALLOWED;
    }
    status_t result = storage::ReadResources(fd, &fEntries);
    // Closes only the descriptor opened here; the file's own one stays with the file.
    if (fd != file->Descriptor())
        close(fd);
    if (result != B_OK) {
        fEntries.clear();
        fPath.clear();
    }
    return fStatus = result;
}

void BResources::Unset()
{
    // Pending changes are written before the state is cleared. There is no way to return a failure
    // from here, so it is only printed and the changes are lost; a caller who needs the result
    // calls Sync first.
    if (fStatus == B_OK && fDirty) {
        status_t result = Sync();
        if (result != B_OK)
            fprintf(stderr, "BResources: unable to write resources of <%s> (%d)\n", fPath.c_str(),
                    static_cast<int>(result));
    }
    fEntries.clear();
    fPath.clear();
    fStatus = B_NO_INIT;
    fWritable = false;
    fDirty = false;
}

status_t BResources::InitCheck() const
{
    return fStatus;
}

const ResourceEntry* BResources::Find(type_code type, int32 id) const
{
    // A linear search; in an uninitialised object the list is empty, so the answer is NULL without
    // a status check. The pointer leads into fEntries and holds only until entries are added or
    // removed.
    for (const ResourceEntry& entry : fEntries) {
        if (entry.type == type && entry.id == id)
            return &entry;
    }
    return NULL;
}

ResourceEntry* BResources::Find(type_code type, int32 id)
{
    for (ResourceEntry& entry : fEntries) {
        if (entry.type == type && entry.id == id)
            return &entry;
    }
    return NULL;
}

const ResourceEntry* BResources::FindNamed(type_code type, const char* name) const
{
    if (name == NULL)
        return NULL;
    // Names need not be unique: the first match in list order wins. An empty name finds the first
    // unnamed entry of the type.
    for (const ResourceEntry& entry : fEntries) {
        if (entry.type == type && entry.name == name)
            return &entry;
    }
    return NULL;
}

status_t BResources::CheckWritable() const
{
    // Tells an object without a file (B_NO_INIT) from one whose file was opened for reading only
    // (B_NOT_ALLOWED). The changing methods ask here before they touch fEntries.
    if (fStatus != B_OK)
        return B_NO_INIT;
    return fWritable ? B_OK : B_NOT_ALLOWED;
}

status_t BResources::AddResource(type_code type, int32 id, const void* data, size_t length,
                                 const char* name)
{
    status_t result = CheckWritable();
    if (result != B_OK)
        return result;
    if ((data == NULL && length > 0) || (name != NULL && strlen(name) >= B_FILE_NAME_LENGTH))
        return B_BAD_VALUE;
    // An existing (type, id) pair is overwritten in place and keeps its index, which keeps pairs
    // unique as ParseResourceArchive demands. A null name clears the old name.
    ResourceEntry* entry = Find(type, id);
    if (entry == NULL) {
        // The same limit that ParseResourceArchive applies, so a list built here is not refused
        // for its count when read back.
        if (fEntries.size() >= storage::kMaxResourceEntries)
            return B_NO_MEMORY;
        // Growing the vector may move its entries, so entry and name pointers obtained earlier may
        // no longer hold.
        fEntries.emplace_back();
        entry = &fEntries.back();
        entry->type = type;
        entry->id = id;
    }
    entry->name = name != NULL ? name : "";
    const uint8* bytes = static_cast<const uint8*>(data);
    entry->data.assign(bytes, bytes + length);
    // Only memory has changed so far; the file follows at Sync or Unset.
    fDirty = true;
    return B_OK;
}

bool BResources::HasResource(type_code type, int32 id) const
{
    return Find(type, id) != NULL;
}

bool BResources::HasResource(type_code type, const char* name) const
{
    return FindNamed(type, name) != NULL;
}

bool BResources::GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
                                 const char** nameFound, size_t* lengthFound) const
{
    // The index counts entries of every type in list order, so removing one shifts those after it.
    // Callers can count up from 0 until false.
    if (byIndex < 0 || static_cast<size_t>(byIndex) >= fEntries.size())
        return false;
    const ResourceEntry& entry = fEntries[byIndex];
    if (typeFound)
        *typeFound = entry.type;
    if (idFound)
        *idFound = entry.id;
    if (nameFound)
        *nameFound = entry.name.c_str();
    if (lengthFound)
        *lengthFound = entry.data.size();
    return true;
}

bool BResources::GetResourceInfo(type_code byType, int32 andIndex, int32* idFound,
                                 const char** nameFound, size_t* lengthFound) const
{
    int32 index = 0;
    for (const ResourceEntry& entry : fEntries) {
        if (entry.type != byType)
            continue;
        // Only entries of byType are counted: with types A, B, A, index 1 of A is the third entry.
        // A negative index matches nothing and ends in false.
        if (index++ == andIndex) {
            if (idFound)
                *idFound = entry.id;
            if (nameFound)
                *nameFound = entry.name.c_str();
            if (lengthFound)
                *lengthFound = entry.data.size();
            return true;
        }
    }
    return false;
}

bool BResources::GetResourceInfo(type_code byType, int32 andId, const char** nameFound,
                                 size_t* lengthFound) const
{
    const ResourceEntry* entry = Find(byType, andId);
    if (entry == NULL)
        return false;
    if (nameFound)
        *nameFound = entry->name.c_str();
    if (lengthFound)
        *lengthFound = entry->data.size();
    return true;
}

bool BResources::GetResourceInfo(type_code byType, const char* andName, int32* idFound,
                                 size_t* lengthFound) const
{
    const ResourceEntry* entry = FindNamed(byType, andName);
    if (entry == NULL)
        return false;
    if (idFound)
        *idFound = entry->id;
    if (lengthFound)
        *lengthFound = entry->data.size();
    return true;
}

namespace {

const void* DataOf(const ResourceEntry* entry, size_t* outSize)
{
    // Stands in for the data of an empty resource, whose vector may give a null pointer. That way
    // NULL means only that the resource was not found.
    static const uint8 kEmpty = 0;
    if (entry == NULL)
        return NULL;
    if (outSize)
        *outSize = entry->data.size();
    return entry->data.empty() ? &kEmpty : entry->data.data();
}

void* CopyOf(const ResourceEntry* entry, size_t* lengthFound)
{
    if (entry == NULL)
        return NULL;
    // Asks for at least one byte, because malloc(0) may return NULL and an empty resource would
    // look missing. The caller owns the copy and releases it with free.
    void* copy = malloc(entry->data.empty() ? 1 : entry->data.size());
    if (copy == NULL)
        return NULL;
    if (!entry->data.empty())
        memcpy(copy, entry->data.data(), entry->data.size());
    if (lengthFound)
        *lengthFound = entry->data.size();
    return copy;
}

} // namespace

const void* BResources::LoadResource(type_code type, int32 id, size_t* outSize)
{
    // Gives a pointer into the entry itself, not a copy: it must not be freed, and it ends when
    // the resource is rewritten or removed or the object is reset.
    return DataOf(Find(type, id), outSize);
}

const void* BResources::LoadResource(type_code type, const char* name, size_t* outSize)
{
    return DataOf(FindNamed(type, name), outSize);
}

void* BResources::FindResource(type_code type, int32 id, size_t* lengthFound)
{
    // Unlike LoadResource, this hands out a separate copy that outlasts later changes and the
    // object.
    return CopyOf(Find(type, id), lengthFound);
}

void* BResources::FindResource(type_code type, const char* name, size_t* lengthFound)
{
    return CopyOf(FindNamed(type, name), lengthFound);
}

ssize_t BResources::ReadResource(type_code type, int32 id, void* data, off_t offset, size_t length)
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    const ResourceEntry* entry = Find(type, id);
    if (entry == NULL)
        return B_BAD_VALUE;
    if (offset < 0 || (data == NULL && length > 0))
        return B_BAD_VALUE;
    size_t at = static_cast<size_t>(offset);
    // Reading at or past the end is not an error but gives 0. It also keeps the subtraction below
    // from wrapping.
    if (at >= entry->data.size())
        return 0;
    // With 10 bytes stored, offset 8 and length 5, only 2 bytes are copied and 2 is returned.
    size_t count = std::min(length, entry->data.size() - at);
    memcpy(data, entry->data.data() + at, count);
    return static_cast<ssize_t>(count);
}

status_t BResources::WriteResource(type_code type, int32 id, const void* data, off_t offset,
                                   size_t length)
{
    status_t result = CheckWritable();
    if (result != B_OK)
        return result;
    ResourceEntry* entry = Find(type, id);
    // Changes only a resource that exists; creating one is left to AddResource.
    if (entry == NULL || offset < 0 || (data == NULL && length > 0))
        return B_BAD_VALUE;
    uint64 end = static_cast<uint64>(offset) + length;
    // Checked before the resize, so a large offset does not lead to a huge allocation.
    if (end > storage::kMaxResourceArchive)
        return B_NO_MEMORY;
    // Grows but does not shrink. Writing 2 bytes at offset 6 into 4 stored bytes gives 8, with
    // bytes 4 and 5 set to zero. Growth may move the data, which ends pointers from LoadResource.
    if (entry->data.size() < end)
        entry->data.resize(static_cast<size_t>(end), 0);
    if (length > 0)
        memcpy(entry->data.data() + offset, data, length);
    fDirty = true;
    return B_OK;
}

status_t BResources::RemoveResource(type_code type, int32 id)
{
    status_t result = CheckWritable();
    if (result != B_OK)
        return result;
    for (auto it = fEntries.begin(); it != fEntries.end(); ++it) {
        if (it->type == type && it->id == id) {
            // Erasing invalidates the iterator, so the loop must be left at once; pairs are
            // unique, so there is nothing more to find.
            fEntries.erase(it);
            fDirty = true;
            return B_OK;
        }
    }
    return B_BAD_VALUE;
}

status_t BResources::RemoveResource(const void* resource)
{
    for (const ResourceEntry& entry : fEntries) {
        // Compares addresses, not contents: resource must be a pointer from LoadResource, and a
        // copy from FindResource matches nothing. Type and id are passed on by value, so erasing
        // the entry during this loop does no harm, as the function returns directly.
        if (DataOf(&entry, NULL) == resource)
            return RemoveResource(entry.type, entry.id);
    }
    return fStatus == B_OK ? B_BAD_VALUE : B_NO_INIT;
}

status_t BResources::PreloadResourceType(type_code type)
{
    // SetTo has already loaded the data of all types, so there is only the status to report.
    return fStatus;
}

status_t BResources::Sync()
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    // Without changes this succeeds even for a file opened for reading only, as there is nothing
    // to write.
    if (!fDirty)
        return B_OK;
    if (!fWritable)
        return B_NOT_ALLOWED;
    std::string archive = storage::BuildResourceArchive(fEntries);
    // The limit applies to the archive alone, hence the trailer's 24 bytes on top. A larger one
    // would be refused by ParseResourceTrailer on the next read, and its resources would seem
    // gone.
    if (archive.size() > storage::kMaxResourceArchive + storage::kResourceTrailerSize)
        return B_NO_MEMORY;
    status_t result = storage::ReplaceResourceArchive(fPath, archive);
    // After a failure the mark stays set, so a later Sync or Unset tries again with the same
    // entries.
    if (result == B_OK)
        fDirty = false;
    return result;
}
