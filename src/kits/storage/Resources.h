// The typed resources of a file (ResourceArchive.h gives their form on disk). They are
// read when the store is set to a file and kept in memory; changes are written by Sync(),
// which the destructor and SetTo call too. Writing never touches the file in place: under
// an exclusive lock on the file, its own bytes, its user attributes and the new archive go
// to a temporary file in the same folder with the same mode, which is synced and renamed
// over it. A failure leaves the old file as it was; content that has not changed is not
// rewritten. A running executable may be rewritten: it keeps running from the old copy.
//
// Changes need a file opened for writing (B_NOT_ALLOWED otherwise) and a folder the
// temporary file can be made in. Names are at most B_FILE_NAME_LENGTH - 1 bytes; ids are
// any int32; (type, id) pairs are unique. Data pointers and names returned stay valid until
// that resource changes or the store is set to another file.
#pragma once

#include "kits/storage/ResourceArchive.h"
#include "platform/SupportDefs.h"

#include <string>
#include <vector>

class BFile;

class BResources {
public:
    BResources();
    // With clobber the file's resources are discarded: the store starts empty.
    explicit BResources(const BFile* file, bool clobber = false);
    BResources(const BResources&) = delete;
    BResources& operator=(const BResources&) = delete;
    virtual ~BResources();

    // B_BAD_VALUE for a file that is not open; B_NOT_ALLOWED when the file cannot be read.
    status_t SetTo(const BFile* file, bool clobber = false);
    void Unset();
    status_t InitCheck() const;

    // Replaces a resource of the same type and id.
    status_t AddResource(type_code type, int32 id, const void* data, size_t length,
                         const char* name = NULL);
    bool HasResource(type_code type, int32 id) const;
    bool HasResource(type_code type, const char* name) const;

    bool GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
                         const char** nameFound, size_t* lengthFound) const;
    bool GetResourceInfo(type_code byType, int32 andIndex, int32* idFound, const char** nameFound,
                         size_t* lengthFound) const;
    bool GetResourceInfo(type_code byType, int32 andId, const char** nameFound,
                         size_t* lengthFound) const;
    bool GetResourceInfo(type_code byType, const char* andName, int32* idFound,
                         size_t* lengthFound) const;

    // The data in place, or null.
    const void* LoadResource(type_code type, int32 id, size_t* outSize);
    const void* LoadResource(type_code type, const char* name, size_t* outSize);
    // A copy the caller frees with free(), or null.
    void* FindResource(type_code type, int32 id, size_t* lengthFound);
    void* FindResource(type_code type, const char* name, size_t* lengthFound);
    // Copies up to length bytes from offset; the count copied, or an error.
    ssize_t ReadResource(type_code type, int32 id, void* data, off_t offset, size_t length);
    // Writes into an existing resource, which grows as needed (a gap is zero-filled).
    status_t WriteResource(type_code type, int32 id, const void* data, off_t offset, size_t length);
    status_t RemoveResource(type_code type, int32 id);
    status_t RemoveResource(const void* resource);
    status_t PreloadResourceType(type_code type = 0);

    status_t Sync();

    // Linux: the file the store belongs to.
    const std::string& FilePath() const { return fPath; }

private:
    const storage::ResourceEntry* Find(type_code type, int32 id) const;
    storage::ResourceEntry* Find(type_code type, int32 id);
    const storage::ResourceEntry* FindNamed(type_code type, const char* name) const;
    status_t CheckWritable() const;

    std::vector<storage::ResourceEntry> fEntries;
    std::string fPath;
    status_t fStatus;
    bool fWritable;
    bool fDirty;
};

namespace storage {
// Reads the resources of the file open on fd (entries emptied when it has none).
status_t ReadResources(int fd, std::vector<ResourceEntry>* entries);
// Replaces the archive of the file at path by archive (BuildResourceArchive's form), as
// the class comment says. B_OK without writing when it holds that archive already.
status_t ReplaceResourceArchive(const std::string& path, const std::string& archive);
} // namespace storage
