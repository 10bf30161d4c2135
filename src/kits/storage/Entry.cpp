/*
 * Keeps an entry as one clean absolute path with a status, and asks the disk anew for each query.
 * The constructors and SetTo overloads lead to SetTo with a path, which follows links if asked and
 * then requires the parent folder, not the entry, to exist. PathFromRef and GetRef turn refs into
 * paths and back, and agree on the name "." for the root. Renaming changes the stored path once
 * the disk has changed; other BEntry objects with the old path do not notice.
 */
#include "kits/storage/Entry.h"

#include "kits/storage/Directory.h"
#include "kits/storage/Path.h"
#include "kits/storage/StorageDefs.h"
#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Ends a loop of links such as a -> b -> a. Each pass follows one link and one more pass must find
// a non-link, so a chain of 15 resolves and one of 16 gives B_LINK_LIMIT.
const int kMaxLinks = 16;

// stat follows links, so a link to a folder serves as a parent folder too.
bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Follows links from path to the final target, which need not exist.
status_t Traverse(std::string* path)
{
    for (int i = 0; i < kMaxLinks; i++) {
        struct stat st;
        // A path that cannot be looked up ends the walk with success, because a target need not
        // exist.
        if (lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return B_OK;
        // Some links, such as those in /proc, report a size of 0, so the buffer then takes the
        // longest path instead.
        std::string target(st.st_size > 0 ? st.st_size + 1 : PATH_MAX, '\0');
        ssize_t length = readlink(path->c_str(), target.data(), target.size());
        if (length < 0)
            return storage::StatusFromErrno(errno);
        // readlink writes no terminating zero; its return value alone tells where the target ends.
        target.resize(length);
        // A relative target counts from the folder that holds the link, not from the working
        // folder: "c" read from "/a/b/link" becomes "/a/b/c".
        if (target.empty() || target[0] != '/')
            target = storage::Join(storage::ParentOf(*path), target);
        *path = storage::CleanPath(target);
    }
    return B_LINK_LIMIT;
}

} // namespace

namespace storage {

status_t PathFromRef(const entry_ref& ref, std::string* path)
{
    // The name must be a single leaf, or the ref could lead out of its folder. "." is let through
    // because GetRef uses it for the root.
    if (ref.name == NULL || ref.name[0] == '\0' || ref.directory_path == NULL ||
        ref.directory_path[0] != '/' || strchr(ref.name, '/') != NULL ||
        strcmp(ref.name, "..") == 0)
        return B_BAD_VALUE;
    std::string folder = CleanPath(ref.directory_path);
    // Either field being set is enough to demand that both match; only a ref with both at -1 goes
    // by its path alone.
    bool carriesNode =
        ref.device != static_cast<dev_t>(-1) || ref.directory != static_cast<ino_t>(-1);
    if (carriesNode) {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0 || st.st_dev != ref.device || st.st_ino != ref.directory)
            return B_ENTRY_NOT_FOUND;
    }
    *path = CleanPath(Join(folder, ref.name));
    return B_OK;
}

} // namespace storage

status_t get_ref_for_path(const char* path, entry_ref* ref)
{
    if (ref == NULL)
        return B_BAD_VALUE;
    // A bad path needs no check here: the entry keeps the reason as its status and GetRef returns
    // it.
    BEntry entry(path);
    return entry.GetRef(ref);
}

BEntry::BEntry() : fStatus(B_NO_INIT) {}

BEntry::BEntry(const BEntry& other) : fPath(other.fPath), fStatus(other.fStatus) {}

BEntry::BEntry(const entry_ref* ref, bool traverse) : fStatus(B_NO_INIT)
{
    SetTo(ref, traverse);
}

BEntry::BEntry(const char* path, bool traverse) : fStatus(B_NO_INIT)
{
    SetTo(path, traverse);
}

BEntry::BEntry(const BDirectory* dir, const char* path, bool traverse) : fStatus(B_NO_INIT)
{
    SetTo(dir, path, traverse);
}

BEntry::~BEntry() {}

status_t BEntry::InitCheck() const
{
    return fStatus;
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse)
{
    if (ref == NULL) {
        Unset();
        return fStatus = B_BAD_VALUE;
    }
    std::string path;
    status_t result = storage::PathFromRef(*ref, &path);
    if (result != B_OK) {
        Unset();
        return fStatus = result;
    }
    return SetTo(path.c_str(), traverse);
}

status_t BEntry::SetTo(const char* path, bool traverse)
{
    // Cleaned into a local string before Unset empties fPath, since path may point into this
    // entry's own path.
    std::string clean = path != NULL && path[0] != '\0' ? storage::CleanPath(path) : "";
    Unset();
    if (clean.empty())
        return fStatus = path == NULL || path[0] == '\0' ? B_BAD_VALUE : B_ENTRY_NOT_FOUND;
    // Links are followed before the parent is checked, so the folder that must exist is the final
    // target's, not the link's.
    if (traverse) {
        status_t result = Traverse(&clean);
        if (result != B_OK)
            return fStatus = result;
    }
    // Only the parent is tested: with "/tmp" there, "/tmp/new" is valid whether or not it exists,
    // while "/tmp/no/new" needs "/tmp/no". The root has no parent to test.
    if (clean != "/" && !IsFolder(storage::ParentOf(clean)))
        return fStatus = B_ENTRY_NOT_FOUND;
    fPath = clean;
    return fStatus = B_OK;
}

status_t BEntry::SetTo(const BDirectory* dir, const char* path, bool traverse)
{
    // An absolute path does not need dir, which may then be null or invalid.
    if (path != NULL && path[0] == '/')
        return SetTo(path, traverse);
    if (dir == NULL || dir->InitCheck() != B_OK || path == NULL) {
        Unset();
        return fStatus = B_BAD_VALUE;
    }
    std::string full = storage::Join(dir->AbsolutePath(), path);
    return SetTo(full.c_str(), traverse);
}

void BEntry::Unset()
{
    fPath.clear();
    fStatus = B_NO_INIT;
}

bool BEntry::Exists() const
{
    // Looks at the entry itself, so a link with a missing target exists. A lookup that fails for
    // another reason, such as a folder that may not be searched, also gives false.
    struct stat st;
    return GetStat(&st) == B_OK;
}

bool BEntry::IsFile() const
{
    struct stat st;
    return GetStat(&st) == B_OK && S_ISREG(st.st_mode);
}

bool BEntry::IsDirectory() const
{
    struct stat st;
    return GetStat(&st) == B_OK && S_ISDIR(st.st_mode);
}

bool BEntry::IsSymLink() const
{
    struct stat st;
    return GetStat(&st) == B_OK && S_ISLNK(st.st_mode);
}

status_t BEntry::GetStat(struct stat* st) const
{
    if (st == NULL)
        return B_BAD_VALUE;
    // An invalid entry gives B_NO_INIT here whatever made it invalid; InitCheck still has the
    // reason.
    if (fStatus != B_OK)
        return B_NO_INIT;
    return lstat(fPath.c_str(), st) == 0 ? B_OK : storage::StatusFromErrno(errno);
}

status_t BEntry::GetSize(off_t* size) const
{
    struct stat st;
    // A null size is caught before the disk is asked, and on a failure *size keeps its old value.
    // The modification and access times below work alike.
    status_t result = size != NULL ? GetStat(&st) : B_BAD_VALUE;
    if (result == B_OK)
        *size = st.st_size;
    return result;
}

status_t BEntry::GetModificationTime(time_t* mtime) const
{
    struct stat st;
    status_t result = mtime != NULL ? GetStat(&st) : B_BAD_VALUE;
    if (result == B_OK)
        *mtime = st.st_mtime;
    return result;
}

status_t BEntry::GetCreationTime(time_t* ctime) const
{
    if (ctime == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    struct statx sx;
    // struct stat has no birth time, hence statx. Both times are requested at once, and stx_mask
    // then tells whether the file system supplied the birth time or the other must stand in.
    if (statx(AT_FDCWD, fPath.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &sx) != 0)
        return storage::StatusFromErrno(errno);
    *ctime = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    return B_OK;
}

status_t BEntry::GetAccessTime(time_t* atime) const
{
    struct stat st;
    status_t result = atime != NULL ? GetStat(&st) : B_BAD_VALUE;
    if (result == B_OK)
        *atime = st.st_atime;
    return result;
}

status_t BEntry::GetRef(entry_ref* ref) const
{
    if (ref == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    // A ref is a folder plus a leaf, and the root has neither above it, so it becomes "." inside
    // "/". The device and inode stored are the folder's, which PathFromRef later compares to
    // notice a folder that was replaced.
    std::string folder = fPath == "/" ? "/" : storage::ParentOf(fPath);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0)
        return storage::StatusFromErrno(errno);
    entry_ref made(st.st_dev, st.st_ino, fPath == "/" ? "." : storage::LeafOf(fPath).c_str());
    // The ref is built in a local and assigned last, so a failure leaves the caller's ref as it
    // was.
    if (made.name == NULL || made.set_directory_path(folder.c_str()) != B_OK)
        return B_NO_MEMORY;
    *ref = made;
    return B_OK;
}

status_t BEntry::GetPath(BPath* path) const
{
    if (path == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK) {
        path->Unset();
        return fStatus;
    }
    return path->SetTo(fPath.c_str());
}

status_t BEntry::GetParent(BEntry* entry) const
{
    if (entry == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    if (fPath == "/")
        return B_ENTRY_NOT_FOUND;
    // The parent path is a copy, so entry may be this same object; a loop can climb that way until
    // the root gives B_ENTRY_NOT_FOUND.
    std::string parent = storage::ParentOf(fPath);
    return entry->SetTo(parent.c_str());
}

status_t BEntry::GetParent(BDirectory* dir) const
{
    if (dir == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    if (fPath == "/")
        return B_ENTRY_NOT_FOUND;
    return dir->SetTo(storage::ParentOf(fPath).c_str());
}

status_t BEntry::GetName(char* buffer) const
{
    if (buffer == NULL)
        return B_BAD_VALUE;
    // Emptied first, so that on a later failure the caller still holds a valid, empty string.
    buffer[0] = '\0';
    if (fStatus != B_OK)
        return fStatus;
    std::string leaf = fPath == "/" ? "/" : storage::LeafOf(fPath);
    // A leaf of exactly B_FILE_NAME_LENGTH bytes is refused too, since the terminating zero needs
    // the last byte.
    if (leaf.size() >= B_FILE_NAME_LENGTH)
        return B_NAME_TOO_LONG;
    memcpy(buffer, leaf.c_str(), leaf.size() + 1);
    return B_OK;
}

status_t BEntry::Rename(const char* path, bool clobber)
{
    if (path == NULL || path[0] == '\0')
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    // A relative path counts from the entry's own folder, not the working one: "c" renames "/a/b"
    // to "/a/c".
    std::string target = path[0] == '/'
                             ? storage::CleanPath(path)
                             : storage::CleanPath(storage::Join(storage::ParentOf(fPath), path));
    if (target.empty())
        return B_ENTRY_NOT_FOUND;
    // Without this, renaming an entry to its own name would give B_FILE_EXISTS when clobber is
    // false.
    if (target == fPath)
        return B_OK;
    // The kernel decides "exists" and renames in one step, so nothing can slip in between.
    int done = renameat2(AT_FDCWD, fPath.c_str(), AT_FDCWD, target.c_str(),
                         clobber ? 0 : RENAME_NOREPLACE);
    // EINVAL also comes when a folder is moved into itself; the plain rename below then fails with
    // it again.
    if (done != 0 && !clobber && errno == EINVAL) {
        // A file system without RENAME_NOREPLACE: check, then rename.
        struct stat st;
        if (lstat(target.c_str(), &st) == 0)
            return B_FILE_EXISTS;
        done = rename(fPath.c_str(), target.c_str());
    }
    if (done != 0)
        return storage::StatusFromErrno(errno);
    // Changed only after success, so a failed rename leaves the entry naming the old place. A
    // target on another file system is such a failure, as nothing is copied.
    fPath = target;
    return B_OK;
}

status_t BEntry::MoveTo(const BDirectory* dir, const char* path, bool clobber)
{
    if (dir == NULL || dir->InitCheck() != B_OK)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    // Without a path the entry keeps its leaf: "/a/b" moved to "/x" becomes "/x/b", and with "c"
    // it becomes "/x/c". An absolute path overrides dir, which must be valid all the same.
    std::string leaf = path != NULL && path[0] != '\0' ? std::string(path) : storage::LeafOf(fPath);
    if (!leaf.empty() && leaf[0] == '/')
        return Rename(leaf.c_str(), clobber);
    std::string target = storage::Join(dir->AbsolutePath(), leaf);
    return Rename(target.c_str(), clobber);
}

status_t BEntry::Remove()
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    struct stat st;
    // lstat makes a link to a folder count as a link, so unlink removes the link and leaves the
    // folder alone. The entry stays valid afterwards, with Exists false.
    if (lstat(fPath.c_str(), &st) != 0)
        return storage::StatusFromErrno(errno);
    int done = S_ISDIR(st.st_mode) ? rmdir(fPath.c_str()) : unlink(fPath.c_str());
    return done == 0 ? B_OK : storage::StatusFromErrno(errno);
}

bool BEntry::operator==(const BEntry& other) const
{
    // Two invalid entries are equal even if their reasons differ. Valid ones compare by path text,
    // so two names of one file are different entries.
    if (fStatus != B_OK || other.fStatus != B_OK)
        return fStatus != B_OK && other.fStatus != B_OK;
    return fPath == other.fPath;
}

BEntry& BEntry::operator=(const BEntry& other)
{
    fPath = other.fPath;
    fStatus = other.fStatus;
    return *this;
}
