// An absolute path. Every path is kept absolute and clean: a relative one is taken against
// the current directory, and "//", "." and ".." are folded as text (symbolic links are not
// looked at unless normalize is asked for, which resolves the folder part through the file
// system and so needs it to exist). An uninitialised path has a null Path().
#pragma once

#include "platform/SupportDefs.h"

#include <string>

class BDirectory;
class BEntry;
struct entry_ref;

class BPath {
public:
    BPath();
    BPath(const BPath& other);
    explicit BPath(const entry_ref* ref);
    explicit BPath(const BEntry* entry);
    BPath(const char* dir, const char* leaf = NULL, bool normalize = false);
    BPath(const BDirectory* dir, const char* leaf, bool normalize = false);
    virtual ~BPath();

    // B_OK, B_NO_INIT before any SetTo, or the error of the last SetTo.
    status_t InitCheck() const;

    // leaf must be relative. B_BAD_VALUE for a null or empty path or an absolute leaf;
    // B_ENTRY_NOT_FOUND when a ref or entry does not name a place, or normalize cannot
    // resolve the folder.
    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const BEntry* entry);
    status_t SetTo(const char* path, const char* leaf = NULL, bool normalize = false);
    status_t SetTo(const BDirectory* dir, const char* leaf, bool normalize = false);
    void Unset();

    // Appends a relative path; B_BAD_VALUE for an absolute one, B_NO_INIT when unset.
    status_t Append(const char* path, bool normalize = false);

    const char* Path() const;
    // The last component; "" for "/", null when unset.
    const char* Leaf() const;
    // B_ENTRY_NOT_FOUND for "/".
    status_t GetParent(BPath* path) const;

    bool operator==(const BPath& other) const;
    bool operator==(const char* path) const;
    bool operator!=(const BPath& other) const { return !(*this == other); }
    bool operator!=(const char* path) const { return !(*this == path); }
    BPath& operator=(const BPath& other);
    BPath& operator=(const char* path);

private:
    std::string fPath;
    status_t fStatus;
};
