// A file opened for reading and writing. Open modes are those of StorageDefs.h: the access
// mode (B_READ_ONLY, B_WRITE_ONLY, B_READ_WRITE) or'ed with B_CREATE_FILE, B_ERASE_FILE,
// B_FAIL_IF_EXISTS and B_OPEN_AT_END. A created file gets mode 0666 less the umask; with
// B_FAIL_IF_EXISTS it is created exclusively, so a link put in its place is not followed.
// A symbolic link to a file opens the file. Attributes reach the open file.
//
// Linux does not let a running executable be opened for writing (ETXTBSY). Such a file is
// opened for reading instead: IsWritable() answers false, while OpenMode() still gives the
// mode asked for, so that its resources, which are written beside the file and renamed over
// it (Resources.h), can still be changed.
#pragma once

#include "kits/storage/Node.h"
#include "kits/storage/StorageDefs.h"

class BFile : public BNode {
public:
    BFile();
    BFile(const entry_ref* ref, uint32 openMode);
    BFile(const BEntry* entry, uint32 openMode);
    BFile(const char* path, uint32 openMode);
    BFile(const BDirectory* dir, const char* path, uint32 openMode);
    BFile(const BFile&) = delete;
    BFile& operator=(const BFile&) = delete;
    ~BFile() override;

    // B_ENTRY_NOT_FOUND for a missing file opened without B_CREATE_FILE; B_FILE_EXISTS
    // with B_FAIL_IF_EXISTS; B_IS_A_DIRECTORY for a folder.
    status_t SetTo(const entry_ref* ref, uint32 openMode);
    status_t SetTo(const BEntry* entry, uint32 openMode);
    status_t SetTo(const char* path, uint32 openMode);
    status_t SetTo(const BDirectory* dir, const char* path, uint32 openMode);
    void Unset() override;

    bool IsReadable() const;
    bool IsWritable() const;
    // The mode asked for.
    uint32 OpenMode() const { return fOpenMode; }

    ssize_t Read(void* buffer, size_t size);
    ssize_t ReadAt(off_t position, void* buffer, size_t size) const;
    ssize_t Write(const void* buffer, size_t size);
    ssize_t WriteAt(off_t position, const void* buffer, size_t size);
    // seekMode is SEEK_SET, SEEK_CUR or SEEK_END; answers the new position or an error.
    off_t Seek(off_t position, uint32 seekMode);
    off_t Position() const;
    status_t GetSize(off_t* size) const;
    status_t SetSize(off_t size);

    // Linux: the open descriptor, -1 when not open. Owned by the file.
    int Descriptor() const { return fFd; }

private:
    status_t Open(const std::string& cleanPath, uint32 openMode);

    uint32 fOpenMode;
    // The descriptor cannot write: opened read-only, or a busy executable (above).
    bool fReadOnly;
};
