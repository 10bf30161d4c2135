// An entry: a name in a folder, which may or may not exist. An entry is valid when its
// folder exists; the entry itself need not (Exists() tells). Entries are kept as clean
// absolute paths; traverse follows symbolic links to their final target.
#pragma once

#include "kits/support/EntryRef.h"
#include "platform/SupportDefs.h"

#include <ctime>
#include <string>
#include <sys/stat.h>

class BDirectory;
class BPath;

class BEntry {
public:
    BEntry();
    BEntry(const BEntry& other);
    explicit BEntry(const entry_ref* ref, bool traverse = false);
    explicit BEntry(const char* path, bool traverse = false);
    BEntry(const BDirectory* dir, const char* path, bool traverse = false);
    virtual ~BEntry();

    // B_OK; B_NO_INIT before any SetTo; B_BAD_VALUE for a null or empty path;
    // B_ENTRY_NOT_FOUND when the folder does not exist (or a ref no longer names it).
    status_t InitCheck() const;
    status_t SetTo(const entry_ref* ref, bool traverse = false);
    status_t SetTo(const char* path, bool traverse = false);
    status_t SetTo(const BDirectory* dir, const char* path, bool traverse = false);
    void Unset();

    bool Exists() const;
    bool IsFile() const;
    bool IsDirectory() const;
    bool IsSymLink() const;

    // The entry itself: a link is not followed.
    status_t GetStat(struct stat* st) const;
    status_t GetSize(off_t* size) const;
    status_t GetModificationTime(time_t* mtime) const;
    // The birth time where the file system keeps one, else the modification time.
    status_t GetCreationTime(time_t* ctime) const;
    status_t GetAccessTime(time_t* atime) const;

    status_t GetRef(entry_ref* ref) const;
    status_t GetPath(BPath* path) const;
    // B_ENTRY_NOT_FOUND for the root.
    status_t GetParent(BEntry* entry) const;
    status_t GetParent(BDirectory* dir) const;
    // buffer holds B_FILE_NAME_LENGTH bytes.
    status_t GetName(char* buffer) const;

    // path is relative to the entry's folder or absolute. Without clobber an existing
    // target gives B_FILE_EXISTS. Afterwards the entry names the new place.
    status_t Rename(const char* path, bool clobber = false);
    status_t MoveTo(const BDirectory* dir, const char* path = NULL, bool clobber = false);
    // Deletes a file, a link or an empty folder.
    status_t Remove();

    bool operator==(const BEntry& other) const;
    bool operator!=(const BEntry& other) const { return !(*this == other); }
    BEntry& operator=(const BEntry& other);

    // Linux: the entry's clean absolute path (empty when not valid).
    const std::string& AbsolutePath() const { return fPath; }

private:
    std::string fPath;
    status_t fStatus;
};

// The ref of the entry at path (which need not exist; its folder must).
status_t get_ref_for_path(const char* path, entry_ref* ref);

namespace storage {
// The path a ref names: its remembered folder, checked against the folder's volume and
// inode when the ref carries them (a folder moved or replaced since makes it stale:
// B_ENTRY_NOT_FOUND). B_BAD_VALUE for a ref without a name or folder path.
status_t PathFromRef(const entry_ref& ref, std::string* path);
} // namespace storage
