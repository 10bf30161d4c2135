/*
 * Reads and writes the metadata records of an application file. Each function opens the file anew,
 * wraps it in a BAppFileInfo and lets InitCheck report a failed open, so no state passes between
 * calls. The setters and the supported types work on the running executable alone, while the
 * version can also be read from a given path and the signature from an entry.
 */
#include "foundation/LibApplication.h"

#include "foundation/LibStringList.h"
#include "kits/app/Message.h"
#include "kits/storage/AppFileInfo.h"
#include "kits/storage/File.h"
#include "kits/storage/MimeType.h"
#include "kits/storage/NodeInfo.h"
#include "kits/storage/Roster.h"

#include <cstring>
#include <string>

namespace {

// Indexed by the record's variety number, so the order is part of the format; the last entry is
// the variety without a suffix.
const char* const kVarietySuffix[] = {" Dev", " Alpha", " Beta", " Gamma", " Gold", ""};
const char kTypesField[] = "types";

std::string AppFile()
{
    return storage::AppFilePath();
}

} // namespace

LibString LibGetAppVersion(const char* path)
{
    std::string file = path != NULL ? std::string(path) : AppFile();
    BFile handle(file.c_str(), B_READ_ONLY);
    BAppFileInfo info(&handle);
    version_info version;
    if (info.InitCheck() != B_OK || info.GetVersionInfo(&version, B_APP_VERSION_KIND) != B_OK)
        return LibString();
    LibString text;
    text.Formatted("%u.%u.%u", version.major, version.middle, version.minor);
    // A variety beyond the table adds no suffix. Version 1.2.0 with variety 2 and internal number
    // 7 reads "1.2.0 Beta 7"; with variety 9 it reads "1.2.0 7".
    if (version.variety < sizeof(kVarietySuffix) / sizeof(kVarietySuffix[0]))
        text.Concat(kVarietySuffix[version.variety]);
    if (version.internal != 0) {
        LibString number;
        number.Formatted(" %u", version.internal);
        text.Concat(number);
    }
    return text;
}

bool LibSetAppVersion(const uint32& major, const uint32& middle, const uint32& minor,
                      const char* shortInfo, const char* longInfo, const uint32& variety,
                      const uint32& internal)
{
    BFile file(AppFile().c_str(), B_READ_WRITE);
    BAppFileInfo info(&file);
    if (info.InitCheck() != B_OK)
        return false;
    version_info version = {};
    version.major = major;
    version.middle = middle;
    version.minor = minor;
    version.variety = variety;
    version.internal = internal;
    // strncpy writes no terminator when it cuts a text; the last byte, left out of the count, is
    // still zero from the initialisation above.
    strncpy(version.short_info, shortInfo != NULL ? shortInfo : "", sizeof(version.short_info) - 1);
    strncpy(version.long_info, longInfo != NULL ? longInfo : "", sizeof(version.long_info) - 1);
    return info.SetVersionInfo(&version, B_APP_VERSION_KIND) == B_OK;
}

bool LibGetAppSignature(const entry_ref& ref, char* signature)
{
    if (signature == NULL)
        return false;
    signature[0] = '\0';
    BFile file(&ref, B_READ_ONLY);
    BNodeInfo node(&file);
    char type[B_MIME_TYPE_LENGTH];
    // The file's type is checked before its signature is asked for, so a file of another type
    // yields false even if it carries one.
    if (node.InitCheck() != B_OK || node.GetType(type) != B_OK ||
        strcmp(type, B_APP_MIME_TYPE) != 0)
        return false;
    BAppFileInfo info(&file);
    return info.InitCheck() == B_OK && info.GetSignature(signature) == B_OK;
}

int32 LibGetAppSupportedTypes(LibStringList& types)
{
    BFile file(AppFile().c_str(), B_READ_ONLY);
    BAppFileInfo info(&file);
    BMessage message;
    if (info.InitCheck() != B_OK || info.GetSupportedTypes(&message) != B_OK)
        return 0;
    types.Append(message, kTypesField);
    // The count is the whole list's, entries from before the call included, whereas a failure
    // returns 0 whatever the list holds.
    return types.Size();
}

bool LibSetAppSupportedTypes(LibStringList& types)
{
    BFile file(AppFile().c_str(), B_READ_WRITE);
    BAppFileInfo info(&file);
    if (info.InitCheck() != B_OK)
        return false;
    BMessage message;
    // Despite its name, GetFrom fills the message from the list here; the message is what gets
    // stored.
    types.GetFrom(message, kTypesField);
    return info.SetSupportedTypes(&message) == B_OK;
}
