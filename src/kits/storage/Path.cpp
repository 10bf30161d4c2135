/*
 * Builds and compares absolute paths held as one string with a status. The constructors and the
 * SetTo overloads for refs, entries and folders check their argument and then store an entry's
 * path or hand over to the text overload, which joins, cleans and stores. Append and GetParent
 * also go through that overload, so their results are cleaned the same way. The string counts only
 * while fStatus is B_OK; Unset empties it and a failed SetTo leaves it empty.
 */
#include "kits/storage/Path.h"

#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/support/EntryRef.h"
#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The clean form of path, its folder part resolved through the file system when asked.
status_t Clean(const std::string& path, bool normalize, std::string* out)
{
    // Dots are folded as text before the file system is asked: "/a/link/../x" becomes "/a/x" even
    // where link points elsewhere.
    std::string clean = storage::CleanPath(path);
    if (clean.empty())
        return B_ENTRY_NOT_FOUND;
    if (normalize && clean != "/") {
        // Only the folder is resolved, so the leaf may be missing, and a leaf that is a link stays
        // a link. realpath allocates its result, which is freed once Join has used it.
        char* real = realpath(storage::ParentOf(clean).c_str(), NULL);
        if (real == NULL)
            return B_ENTRY_NOT_FOUND;
        clean = storage::Join(real, storage::LeafOf(clean));
        free(real);
    }
    *out = clean;
    return B_OK;
}

} // namespace

BPath::BPath() : fStatus(B_NO_INIT) {}

BPath::BPath(const BPath& other) : fPath(other.fPath), fStatus(other.fStatus) {}

BPath::BPath(const entry_ref* ref) : fStatus(B_NO_INIT)
{
    SetTo(ref);
}

BPath::BPath(const BEntry* entry) : fStatus(B_NO_INIT)
{
    SetTo(entry);
}

BPath::BPath(const char* dir, const char* leaf, bool normalize) : fStatus(B_NO_INIT)
{
    SetTo(dir, leaf, normalize);
}

BPath::BPath(const BDirectory* dir, const char* leaf, bool normalize) : fStatus(B_NO_INIT)
{
    SetTo(dir, leaf, normalize);
}

BPath::~BPath() {}

status_t BPath::InitCheck() const
{
    return fStatus;
}

status_t BPath::SetTo(const entry_ref* ref)
{
    Unset();
    if (ref == NULL)
        return fStatus = B_BAD_VALUE;
    BEntry entry(ref);
    return SetTo(&entry);
}

status_t BPath::SetTo(const BEntry* entry)
{
    Unset();
    if (entry == NULL)
        return fStatus = B_BAD_VALUE;
    if (entry->InitCheck() != B_OK)
        return fStatus = entry->InitCheck();
    fPath = entry->AbsolutePath();
    return fStatus = B_OK;
}

status_t BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
    // Copied before Unset: path or leaf may point into this path.
    if (path == NULL || path[0] == '\0' || (leaf != NULL && leaf[0] == '/')) {
        Unset();
        return fStatus = B_BAD_VALUE;
    }
    std::string full = path;
    if (leaf != NULL && leaf[0] != '\0')
        full = storage::Join(full, leaf);
    Unset();
    std::string clean;
    // On failure the old path is already gone: the object is left empty with the error as its
    // status.
    status_t result = Clean(full, normalize, &clean);
    if (result == B_OK)
        fPath = clean;
    return fStatus = result;
}

status_t BPath::SetTo(const BDirectory* dir, const char* leaf, bool normalize)
{
    Unset();
    if (dir == NULL || dir->InitCheck() != B_OK)
        return fStatus = B_BAD_VALUE;
    return SetTo(dir->AbsolutePath().c_str(), leaf, normalize);
}

void BPath::Unset()
{
    fPath.clear();
    fStatus = B_NO_INIT;
}

status_t BPath::Append(const char* path, bool normalize)
{
    // These early returns leave the current path and status untouched, unlike a failure inside
    // SetTo below.
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (path == NULL || path[0] == '/')
        return B_BAD_VALUE;
    if (path[0] == '\0')
        return B_OK;
    std::string base = fPath;
    return SetTo(base.c_str(), path, normalize);
}

const char* BPath::Path() const
{
    return fStatus == B_OK ? fPath.c_str() : NULL;
}

const char* BPath::Leaf() const
{
    if (fStatus != B_OK)
        return NULL;
    // For "/usr/bin" the last slash is at 4, so the result starts at 5, "bin"; for "/" it is the
    // terminator, an empty string. The pointer leads into fPath and lasts only until the path
    // changes.
    return fPath.c_str() + fPath.rfind('/') + 1;
}

status_t BPath::GetParent(BPath* path) const
{
    if (path == NULL)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (fPath == "/") {
        path->Unset();
        return B_ENTRY_NOT_FOUND;
    }
    // Held in a local string, so path may be this same object.
    std::string parent = storage::ParentOf(fPath);
    return path->SetTo(parent.c_str());
}

bool BPath::operator==(const BPath& other) const
{
    // Two unset paths are equal whatever their errors; an unset and a set one differ.
    if (fStatus != B_OK || other.fStatus != B_OK)
        return fStatus != B_OK && other.fStatus != B_OK;
    return fPath == other.fPath;
}

bool BPath::operator==(const char* path) const
{
    // A null text equals an unset path, matching what Path() returns for one.
    if (fStatus != B_OK || path == NULL)
        return fStatus != B_OK && path == NULL;
    return fPath == path;
}

BPath& BPath::operator=(const BPath& other)
{
    fPath = other.fPath;
    fStatus = other.fStatus;
    return *this;
}

BPath& BPath::operator=(const char* path)
{
    if (path == NULL)
        Unset();
    else
        SetTo(path);
    return *this;
}
