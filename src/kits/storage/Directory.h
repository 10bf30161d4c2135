// A folder: its entries in turn, lookups inside it, and new files and folders in it. A
// link to a folder opens the folder. Entries come in the file system's order, without
// "." and "..".
#pragma once

#include "kits/storage/Node.h"
#include "kits/storage/StorageDefs.h"

#include <dirent.h>

class BEntry;
class BFile;

class BDirectory : public BNode {
public:
    BDirectory();
    BDirectory(const BDirectory& other);
    explicit BDirectory(const entry_ref* ref);
    explicit BDirectory(const BEntry* entry);
    explicit BDirectory(const char* path);
    BDirectory(const BDirectory* dir, const char* path);
    ~BDirectory() override;

    // B_NOT_A_DIRECTORY for an entry that is not a folder.
    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const BEntry* entry);
    status_t SetTo(const char* path);
    status_t SetTo(const BDirectory* dir, const char* path);
    void Unset() override;

    status_t GetEntry(BEntry* entry) const;
    bool IsRootDirectory() const;

    // path relative to this folder, or absolute.
    status_t FindEntry(const char* path, BEntry* entry, bool traverse = false) const;
    bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
    bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;

    // B_ENTRY_NOT_FOUND after the last entry.
    status_t GetNextEntry(BEntry* entry, bool traverse = false);
    status_t GetNextRef(entry_ref* ref);
    status_t Rewind();
    int32 CountEntries() const;

    // dir or file may be null. CreateFile without failIfExists empties an existing file.
    status_t CreateDirectory(const char* path, BDirectory* dir);
    status_t CreateFile(const char* path, BFile* file, bool failIfExists = false);

    BDirectory& operator=(const BDirectory& other);

private:
    status_t OpenFolder(const std::string& cleanPath);
    status_t NextName(std::string* name);

    DIR* fDir;
};

// Makes the folder at path and any missing parents with mode; B_OK when it exists already.
status_t create_directory(const char* path, mode_t mode);
