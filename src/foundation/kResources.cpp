/*
 * Attaches the resource store to the application's own file for the object's lifetime and looks
 * strings up in it by type and name. Writing a string first settles which id it goes under, then
 * adds it and syncs at once, so a successful write does not wait for Close.
 */
#include "foundation/kResources.h"

#include "kits/storage/File.h"
#include "kits/storage/Roster.h"
#include "kits/support/TypeConstants.h"

#include <cstring>
#include <set>
#include <string>

kResources::kResources(const unsigned long& openMode)
{
    // The store reads the file whole; the file is needed only while it is set up.
    BFile file(storage::AppFilePath().c_str(), static_cast<uint32>(openMode));
    if (file.InitCheck() == B_OK)
        SetTo(&file);
}

kResources::~kResources()
{
    Close();
}

LibString kResources::GetString(const char* name)
{
    size_t size = 0;
    const char* data = static_cast<const char*>(LoadResource(B_STRING_TYPE, name, &size));
    if (data == NULL)
        return LibString();
    // The stored size bounds the scan, so data without a zero byte ends at size and data with one
    // ends there.
    return LibString(std::string(data, strnlen(data, size)).c_str());
}

bool kResources::HasString(const char* name)
{
    return HasResource(B_STRING_TYPE, name);
}

bool kResources::SetString(const char* name, const char* text)
{
    if (name == NULL || text == NULL)
        return false;
    int32 id = 0;
    size_t size = 0;
    if (!GetResourceInfo(B_STRING_TYPE, name, &id, &size))
        id = GetNextId(B_STRING_TYPE);
    if (AddResource(B_STRING_TYPE, id, text, strlen(text) + 1, name) != B_OK)
        return false;
    return Sync() == B_OK;
}

int32 kResources::GetNextId(const unsigned long& type)
{
    std::set<int32> used;
    int32 id = 0;
    for (int32 index = 0; GetResourceInfo(static_cast<type_code>(type), index, &id, NULL, NULL);
         index++)
        used.insert(id);
    // Fills the first gap: used ids 0, 1 and 3 give 2, and an empty set gives 0.
    int32 next = 0;
    while (used.count(next))
        next++;
    return next;
}

void kResources::Close()
{
    Unset();
}
