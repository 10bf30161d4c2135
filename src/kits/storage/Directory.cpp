/*
 * Opens a folder by path and walks its entries, and looks up or creates things inside it. The
 * SetTo overloads turn their arguments into one clean path and end in OpenFolder, which drops the
 * old state, checks that the path is a folder and hands it to BNode. The directory stream fDir is
 * opened only by the first NextName, so a folder that may not be listed still opens and fails
 * there. GetNextEntry and GetNextRef both draw on NextName and so share one position, which Rewind
 * puts back to the start.
 */
#include "kits/storage/Directory.h"

#include "kits/storage/Entry.h"
#include "kits/storage/File.h"
#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

BDirectory::BDirectory() : fDir(NULL) {}

// Takes over the folder but not the place in the listing: the copy has no stream yet and starts at
// the first entry. The path is checked again, so the copy can fail where the source did not, if
// the folder has gone since.
BDirectory::BDirectory(const BDirectory& other) : BNode(), fDir(NULL)
{
    if (other.InitCheck() == B_OK)
        OpenFolder(other.AbsolutePath());
}

BDirectory::BDirectory(const entry_ref* ref) : fDir(NULL)
{
    SetTo(ref);
}

BDirectory::BDirectory(const BEntry* entry) : fDir(NULL)
{
    SetTo(entry);
}

BDirectory::BDirectory(const char* path) : fDir(NULL)
{
    SetTo(path);
}

BDirectory::BDirectory(const BDirectory* dir, const char* path) : fDir(NULL)
{
    SetTo(dir, path);
}

BDirectory::~BDirectory()
{
    BDirectory::Unset();
}

status_t BDirectory::SetTo(const entry_ref* ref)
{
    BEntry entry(ref);
    return SetTo(&entry);
}

status_t BDirectory::SetTo(const BEntry* entry)
{
    if (entry == NULL || entry->InitCheck() != B_OK) {
        Unset();
        return SetStatus(entry == NULL ? B_BAD_VALUE : entry->InitCheck());
    }
    std::string path = entry->AbsolutePath();
    return OpenFolder(path);
}

status_t BDirectory::SetTo(const char* path)
{
    std::string clean = path != NULL && path[0] != '\0' ? storage::CleanPath(path) : "";
    if (clean.empty()) {
        Unset();
        return SetStatus(B_BAD_VALUE);
    }
    return OpenFolder(clean);
}

status_t BDirectory::SetTo(const BDirectory* dir, const char* path)
{
    // resolved is a string of its own, made before OpenFolder resets this object, so dir may be
    // this very folder.
    std::string resolved = Resolve(dir, path);
    if (resolved.empty()) {
        Unset();
        return SetStatus(B_BAD_VALUE);
    }
    return OpenFolder(resolved);
}

status_t BDirectory::OpenFolder(const std::string& cleanPath)
{
    Unset();
    struct stat st;
    // stat follows links, which is what lets a link to a folder pass the S_ISDIR test.
    if (stat(cleanPath.c_str(), &st) != 0)
        return SetStatus(storage::StatusFromErrno(errno));
    if (!S_ISDIR(st.st_mode))
        return SetStatus(B_NOT_A_DIRECTORY);
    return SetToPath(cleanPath, -1);
}

void BDirectory::Unset()
{
    // Clearing fDir after the close makes a second Unset harmless and lets the next NextName open
    // a new stream.
    if (fDir != NULL)
        closedir(fDir);
    fDir = NULL;
    BNode::Unset();
}

status_t BDirectory::GetEntry(BEntry* entry) const
{
    if (entry == NULL)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    return entry->SetTo(AbsolutePath().c_str());
}

bool BDirectory::IsRootDirectory() const
{
    return InitCheck() == B_OK && AbsolutePath() == "/";
}

status_t BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const
{
    if (path == NULL || entry == NULL)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    status_t result = entry->SetTo(this, path, traverse);
    // An entry is valid as soon as its folder exists, so the name itself has to be tested here.
    // Exists does not follow links: a link whose target is missing is found without traverse, but
    // with traverse the target is what gets tested, and it is not found.
    if (result == B_OK && !entry->Exists()) {
        entry->Unset();
        return B_ENTRY_NOT_FOUND;
    }
    return result;
}

bool BDirectory::Contains(const char* path, int32 nodeFlags) const
{
    BEntry entry;
    if (FindEntry(path, &entry) != B_OK)
        return false;
    // path may be absolute and lead elsewhere, so finding it is not enough; the other overload
    // tests the place and the kind.
    return Contains(&entry, nodeFlags);
}

bool BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
    if (entry == NULL || InitCheck() != B_OK || entry->InitCheck() != B_OK)
        return false;
    const std::string& mine = AbsolutePath();
    const std::string& theirs = entry->AbsolutePath();
    // Compares paths as text, at any depth; the folder does not contain itself. The slash test
    // keeps out siblings with the same beginning: for "/home/a" the path "/home/ab" matches the
    // first 7 characters, but its character 7 is 'b', while "/home/a/b" has '/' there. The root
    // already ends in its slash, so it needs its own case.
    bool inside = mine == "/"
                      ? theirs != "/"
                      : theirs.size() > mine.size() && theirs.compare(0, mine.size(), mine) == 0 &&
                            theirs[mine.size()] == '/';
    if (!inside)
        return false;
    struct stat st;
    if (entry->GetStat(&st) != B_OK)
        return false;
    // GetStat does not follow links, so a link to a folder counts as a link. Whatever is neither
    // folder nor link, such as a device or a FIFO, counts as a file.
    int32 kind = S_ISDIR(st.st_mode)   ? B_DIRECTORY_NODE
                 : S_ISLNK(st.st_mode) ? B_SYMLINK_NODE
                                       : B_FILE_NODE;
    return (nodeFlags & kind) != 0;
}

status_t BDirectory::NextName(std::string* name)
{
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    if (fDir == NULL && (fDir = opendir(AbsolutePath().c_str())) == NULL)
        return storage::StatusFromErrno(errno);
    for (;;) {
        // readdir returns NULL both at the end and on an error, and leaves errno alone at the end.
        // Only a zero set before the call tells the two apart.
        errno = 0;
        struct dirent* found = readdir(fDir);
        if (found == NULL)
            return errno == 0 ? B_ENTRY_NOT_FOUND : storage::StatusFromErrno(errno);
        if (strcmp(found->d_name, ".") == 0 || strcmp(found->d_name, "..") == 0)
            continue;
        *name = found->d_name;
        return B_OK;
    }
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
    if (entry == NULL)
        return B_BAD_VALUE;
    std::string name;
    // The position moves on before the entry is set, so when SetTo fails for one name the next
    // call goes on with the following one.
    status_t result = NextName(&name);
    if (result != B_OK) {
        entry->Unset();
        return result;
    }
    return entry->SetTo(storage::Join(AbsolutePath(), name).c_str(), traverse);
}

status_t BDirectory::GetNextRef(entry_ref* ref)
{
    if (ref == NULL)
        return B_BAD_VALUE;
    BEntry entry;
    status_t result = GetNextEntry(&entry);
    return result == B_OK ? entry.GetRef(ref) : result;
}

status_t BDirectory::Rewind()
{
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    // Without a stream there is nothing to rewind, as the first NextName starts at the beginning
    // anyway.
    if (fDir != NULL)
        rewinddir(fDir);
    return B_OK;
}

int32 BDirectory::CountEntries() const
{
    // Counts with a copy that has its own stream, so a listing in progress on this object keeps
    // its place.
    BDirectory walker(*this);
    int32 count = 0;
    std::string name;
    while (walker.NextName(&name) == B_OK)
        count++;
    return count;
}

status_t BDirectory::CreateDirectory(const char* path, BDirectory* dir)
{
    std::string resolved = Resolve(this, path);
    if (resolved.empty())
        return B_BAD_VALUE;
    // Makes the last folder of the path only; a missing parent or a name already taken is a
    // failure. create_directory is the one that makes parents.
    if (mkdir(resolved.c_str(), 0777) != 0)
        return storage::StatusFromErrno(errno);
    return dir != NULL ? dir->SetTo(resolved.c_str()) : B_OK;
}

status_t BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists)
{
    std::string resolved = Resolve(this, path);
    if (resolved.empty())
        return B_BAD_VALUE;
    // Exactly one of the two flags goes in: an existing file is either refused or emptied, never
    // opened with its old content.
    uint32 mode = B_READ_WRITE | B_CREATE_FILE | (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
    if (file != NULL)
        return file->SetTo(resolved.c_str(), mode);
    // With no file to hand back, a local one creates the file and closes it on return.
    BFile made(resolved.c_str(), mode);
    return made.InitCheck();
}

BDirectory& BDirectory::operator=(const BDirectory& other)
{
    // OpenFolder takes the path by reference and calls Unset before reading it, so an object must
    // not be opened from its own path.
    if (this != &other) {
        if (other.InitCheck() == B_OK)
            OpenFolder(other.AbsolutePath());
        else
            Unset();
    }
    return *this;
}

status_t create_directory(const char* path, mode_t mode)
{
    if (path == NULL || path[0] == '\0')
        return B_BAD_VALUE;
    return storage::MakeFolders(path, mode);
}
