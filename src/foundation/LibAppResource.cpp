#include "foundation/LibAppResource.h"

#include "foundation/LibStorage.h"
#include "kits/support/TypeConstants.h"
#include "kits/storage/Entry.h"
#include "kits/storage/FindDirectory.h"
#include "kits/storage/Path.h"
#include "kits/storage/Roster.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const size_t kPieceSize = 8192;

} // namespace

LibAppResource::LibAppResource(const unsigned long& openMode)
    : LibAppResource(storage::AppFilePath().c_str(), openMode)
{
}

// The base class is constructed before fFile, so the store can be attached only here in the body,
// once the file is open.
LibAppResource::LibAppResource(const char* path, const unsigned long& openMode)
{
    BEntry entry(path);
    if (entry.InitCheck() != B_OK || fFile.SetTo(&entry, static_cast<uint32>(openMode)) != B_OK)
        return;
    SetTo(&fFile);
}

// Members are destroyed before the base class, so leaving this to the base destructor would come
// after fFile has gone.
LibAppResource::~LibAppResource()
{
    // Written while the file is still held.
    Unset();
}

bool LibAppResource::AddEntry(const char* file, const long& id, const char* name, const int& level)
{
    if (InitCheck() != B_OK || file == NULL)
        return false;
    BPath archive;
    if (find_directory(B_COMMON_TEMP_DIRECTORY, &archive) != B_OK ||
        archive.Append("zip_resource_file.zip") != B_OK)
        return false;
    // LibZip's outcome is judged only by whether the archive can be opened, so one left from an
    // earlier call must not be there to be mistaken for the new one.
    unlink(archive.Path());
    LibZip(archive.Path(), BPath(file), level);

    BFile zipped(archive.Path(), B_READ_ONLY);
    if (zipped.InitCheck() != B_OK) {
        fprintf(stderr, "%s failed\n", archive.Path());
        unlink(archive.Path());
        return false;
    }
    const int32 key = static_cast<int32>(id);
    if (HasResource(B_RAW_TYPE, key))
        RemoveResource(B_RAW_TYPE, key);

    bool ok = true;
    char piece[kPieceSize];
    off_t offset = 0;
    for (;;) {
        ssize_t got = zipped.Read(piece, sizeof(piece));
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        // The first piece creates the resource and later ones extend it at their offset. With full
        // reads, a 20000-byte archive goes in as 8192 bytes at 0, 8192 at 8192 and 3616 at 16384.
        status_t result = offset == 0 ? AddResource(B_RAW_TYPE, key, piece, got, name)
                                      : WriteResource(B_RAW_TYPE, key, piece, offset, got);
        if (result != B_OK) {
            ok = false;
            break;
        }
        offset += got;
    }
    unlink(archive.Path());
    // An archive that yields no bytes counts as a failure too. The half-written resource is
    // removed, and the one it replaced is already gone, so the id is then vacant.
    if (!ok || offset == 0) {
        if (HasResource(B_RAW_TYPE, key))
            RemoveResource(B_RAW_TYPE, key);
        return false;
    }
    return Sync() == B_OK;
}

bool LibAppResource::ExtractEntry(const long& id, const char* destination, bool unzip)
{
    const int32 key = static_cast<int32>(id);
    size_t size = 0;
    const char* name = NULL;
    if (destination == NULL || !GetResourceInfo(B_RAW_TYPE, key, &name, &size))
        return false;
    // Copied before the store is called again, so that the name does not depend on how long the
    // store keeps its pointer valid.
    std::string resourceName = name != NULL ? name : "";
    const void* data = LoadResource(B_RAW_TYPE, key, &size);

    switch (LibDeliverPacked(data, size, resourceName.c_str(), unzip, destination)) {
    case B_NO_INIT:
        fprintf(stderr, "Error initializine file in ExtractEntry\n");
        return false;
    case B_IO_ERROR:
        return false;
    default:
        // A member named otherwise than its resource (the help's "kv:help") stays where it
        // was unpacked, in the temporary folder, where its reader looks.
        return true;
    }
}

char* LibAppResource::FindString(const long& id)
{
    size_t size = 0;
    const char* data =
        static_cast<const char*>(LoadResource(B_STRING_TYPE, static_cast<int32>(id), &size));
    if (data == NULL || size == 0 || data[0] == '\0')
        return NULL;
    // The stored bytes need not end in a zero, so the search stops at size. Five bytes "abc",
    // zero, "x" give length 3 and a copy of 4 bytes.
    size_t length = strnlen(data, size);
    char* copy = static_cast<char*>(malloc(length + 1));
    if (copy == NULL)
        return NULL;
    memcpy(copy, data, length);
    copy[length] = '\0';
    return copy;
}

bool LibAppResource::CopyResource(const long& id, const unsigned long& type, LibAppResource& target)
{
    const int32 key = static_cast<int32>(id);
    const type_code code = static_cast<type_code>(type);
    size_t size = 0;
    const char* name = NULL;
    // Having nothing to copy counts as success; false is kept for a target that cannot take or
    // write the resource.
    if (!GetResourceInfo(code, key, &name, &size))
        return true;
    std::string copiedName = name != NULL ? name : "";
    const void* data = LoadResource(code, key, &size);
    if (target.AddResource(code, key, data, size, copiedName.c_str()) != B_OK)
        return false;
    return target.Sync() == B_OK;
}
