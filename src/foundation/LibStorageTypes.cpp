// File types, dates and the desktop shell of the file utilities.
#include "foundation/LibStorage.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/storage/Entry.h"
#include "kits/storage/MimeType.h"
#include "kits/storage/Node.h"
#include "kits/storage/NodeInfo.h"
#include "kits/storage/Roster.h"

#include <cstdio>
#include <cstring>

namespace {

// Stands in for a date that could not be read. The result looks like a genuine 1 January 1970, so
// a caller cannot tell a failure from the value alone.
LibDateTime Epoch()
{
    return LibDateTime(1, 1, 1970);
}

LibDateTime At(time_t seconds, bool local)
{
    LibDateTime date;
    date.SetDateTime(static_cast<long>(seconds), local);
    return date;
}

// Turns the path into an entry_ref and passes it on in a message whose code picks the action, so
// the two public wrappers differ in that code alone. A path that does not exist is refused before
// any message is built.
bool HandToDesktop(const char* path, uint32 what)
{
    entry_ref ref;
    if (!LibExists(path) || get_ref_for_path(path, &ref) != B_OK)
        return false;
    BMessage message(what);
    message.AddRef("refs", &ref);
    return be_roster->Launch(B_TRACKER_SIGNATURE, &message) == B_OK;
}

} // namespace

bool LibGetMimeType(const entry_ref& ref, char* type, bool describe)
{
    if (type == NULL)
        return false;
    // Emptied first, so the caller holds terminated text even if no type is read into it.
    type[0] = '\0';
    BNode node(&ref);
    BNodeInfo info(&node);
    if (info.GetType(type) != B_OK)
        return false;
    if (describe) {
        // The word is chosen from the stored type before the copy below overwrites it. Types
        // outside these three, "text/plain" for one, become "Unknown" and still count as success.
        const char* word = strcmp(type, B_DIRECTORY_MIME_TYPE) == 0 ? "Folder"
                           : strcmp(type, B_APP_MIME_TYPE) == 0     ? "Be Application"
                           : strcmp(type, B_SYMLINK_MIME_TYPE) == 0 ? "Symbolic Link"
                                                                    : "Unknown";
        strcpy(type, word);
    }
    return true;
}

bool LibSetMimeType(const char* path, const char* type)
{
    BNode node(path);
    BNodeInfo info(&node);
    return info.InitCheck() == B_OK && info.SetType(type) == B_OK;
}

bool LibSetFileType(const char* path, const char* type, const char* app)
{
    BNode node(path);
    BNodeInfo info(&node);
    if (info.InitCheck() != B_OK || info.SetType(type) != B_OK)
        return false;
    // Declared at function level because app may point into own.signature until SetPreferredApp
    // has run.
    app_info own;
    // Without a given app the running program's own signature is used. If there is none, app stays
    // NULL, and setting the type alone counts as success.
    if (app == NULL && be_roster->GetRunningAppInfo(B_CURRENT_TEAM, &own) == B_OK &&
        own.signature[0] != '\0')
        app = own.signature;
    return app == NULL || info.SetPreferredApp(app) == B_OK;
}

LibDateTime LibCreationDate(const char* path, const bool& local)
{
    BEntry entry(path);
    time_t seconds;
    if (entry.InitCheck() != B_OK || entry.GetCreationTime(&seconds) != B_OK) {
        fprintf(stderr, "LibCreationDate: Unable to set entry <%s>\n", path ? path : "");
        return Epoch();
    }
    return At(seconds, local);
}

LibDateTime LibCreationDate(const entry_ref& ref, const bool& local)
{
    BEntry entry(&ref);
    time_t seconds;
    if (entry.InitCheck() != B_OK || entry.GetCreationTime(&seconds) != B_OK) {
        fprintf(stderr, "LibCreationDate: Unable to set entry\n");
        return Epoch();
    }
    return At(seconds, local);
}

LibDateTime LibLastModifiedDate(const BEntry& entry, const bool& local)
{
    time_t seconds;
    // Fails without a message on stderr, unlike the creation date functions.
    if (entry.GetModificationTime(&seconds) != B_OK)
        return Epoch();
    return At(seconds, local);
}

LibDateTime LibLastModifiedDate(const char* path, const bool& local)
{
    return LibLastModifiedDate(BEntry(path), local);
}

LibDateTime LibAccessedDate(const BEntry& entry, const bool& local)
{
    // The value is the modification time; no access time is read.
    return LibLastModifiedDate(entry, local);
}

bool LibInfoEntry(const char* path)
{
    return HandToDesktop(path, B_TRACKER_GET_INFO);
}

bool LibOpenEntry(const char* path)
{
    return HandToDesktop(path, B_REFS_RECEIVED);
}
