// Paths, folders and entries of the file utilities.
#include "foundation/LibStorage.h"

#include "kits/app/Message.h"
#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/storage/Node.h"
#include "kits/storage/Path.h"
#include "kits/storage/Roster.h"
#include "kits/storage/StorageUtil.h"

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds up one entry and, for a folder, calls itself for each entry inside. A folder holding files
// of 100 and 50 bytes gives 150 without attributes.
off_t SizeOf(const std::string& path, bool withAttributes, int depth)
{
    struct stat st;
    // lstat measures a link itself, so a link back to a parent folder cannot send the walk in
    // circles. The depth limit bounds the recursion; whatever lies deeper counts as 0, as does an
    // entry that cannot be read.
    if (depth > 256 || lstat(path.c_str(), &st) != 0)
        return 0;
    // A folder's own st_size is the file system's bookkeeping, not content, so it is left out.
    off_t total = S_ISDIR(st.st_mode) ? 0 : st.st_size;
    if (withAttributes) {
        BNode node(path.c_str());
        char name[B_ATTR_NAME_LENGTH];
        attr_info info;
        // The node keeps its place in the attribute list between calls, so one node has to serve
        // the whole loop.
        while (node.GetNextAttrName(name) == B_OK) {
            if (node.GetAttrInfo(name, &info) == B_OK)
                total += info.size;
        }
    }
    if (S_ISDIR(st.st_mode)) {
        BDirectory dir(path.c_str());
        BEntry entry;
        while (dir.GetNextEntry(&entry) == B_OK)
            total += SizeOf(entry.AbsolutePath(), withAttributes, depth + 1);
    }
    return total;
}

} // namespace

bool LibExists(const char* path)
{
    // access follows links, so a link whose target is gone counts as missing.
    return path != NULL && access(path, F_OK) == 0;
}

bool Libmkdir(const char* path)
{
    // False therefore does not mean that the folder is absent: it may have been there already.
    if (path == NULL || LibExists(path))
        return false;
    return create_directory(path, 0775) == B_OK;
}

bool LibChangeDirectory(const char* path)
{
    // The current directory belongs to the whole process, so this changes how relative paths
    // resolve in every thread.
    return LibExists(path) && chdir(path) == 0;
}

bool LibGetWorkingDirectory(BPath& path)
{
    app_info info;
    if (be_roster->GetRunningAppInfo(B_CURRENT_TEAM, &info) != B_OK)
        return false;
    BPath file(&info.ref);
    return file.InitCheck() == B_OK && file.GetParent(&path) == B_OK;
}

bool LibGetSettingsPath(LibString& path)
{
    BPath settings;
    find_directory(B_USER_SETTINGS_DIRECTORY, &settings);
    // Path() is null when no folder was found; the string then becomes empty.
    path = settings.Path() != NULL ? settings.Path() : "";
    return true;
}

bool LibGetSettingsPath(char* path, const int& size)
{
    if (path == NULL || size <= 0)
        return false;
    return find_directory(B_USER_SETTINGS_DIRECTORY, -1, false, path, size) == B_OK;
}

bool LibFindEnvFile(const char* variable, const char* file, BPath& found)
{
    const char* value = variable != NULL ? getenv(variable) : NULL;
    if (value == NULL || file == NULL || file[0] == '\0')
        return false;
    for (const std::string& folder : storage::FolderList(value)) {
        BPath candidate(folder.c_str(), file);
        // Tried in a local path, so found changes only when a folder really holds the file.
        if (candidate.InitCheck() == B_OK && LibExists(candidate.Path())) {
            found = candidate;
            return true;
        }
    }
    return false;
}

int LibGetFilePath(const BMessage* reply, BPath& path)
{
    entry_ref folder;
    const char* text = NULL;
    if (reply == NULL || reply->FindRef("directory", &folder) != B_OK ||
        reply->FindString("name", &text) != B_OK)
        return 0;
    LibString name(text);
    // White space inside the name stays: "  my file " becomes "my file" and the answer is 7.
    name.StripLeadingSpaces();
    name.StripTrailingSpaces();
    if (name.Length() == 0)
        return 0;
    // Joined in a local path, so the caller's path stays as it was when the folder or the name
    // cannot be used.
    BPath joined(&folder);
    if (joined.InitCheck() != B_OK || joined.Append(name) != B_OK)
        return 0;
    path = joined;
    return static_cast<int>(name.Length());
}

bool LibGetEntryRef(const char* path, entry_ref& ref)
{
    return get_ref_for_path(path, &ref) == B_OK;
}

bool LibGetFullPath(const entry_ref& ref, BPath& path)
{
    path.SetTo(&ref);
    return true;
}

bool LibGetFullPath(const entry_ref& ref, LibString& path)
{
    BPath full(&ref);
    path = full.Path() != NULL ? full.Path() : "";
    return true;
}

bool LibGetPath(const entry_ref& folder, const char* name, BPath& path)
{
    BPath joined(&folder);
    if (joined.InitCheck() != B_OK || name == NULL || joined.Append(name) != B_OK)
        return false;
    path = joined;
    return true;
}

entry_ref LibGetParentRef(const entry_ref& ref)
{
    BEntry entry(&ref);
    BEntry parent;
    entry_ref found;
    // The root folder has no parent, so it ends here too and gives the empty ref.
    if (entry.InitCheck() != B_OK || entry.GetParent(&parent) != B_OK ||
        parent.GetRef(&found) != B_OK)
        return entry_ref();
    return found;
}

bool LibGetParentPath(const char* path, LibString& parent)
{
    BPath child(path);
    BPath folder;
    if (child.InitCheck() != B_OK || child.GetParent(&folder) != B_OK)
        return false;
    parent = folder.Path();
    return true;
}

void LibGetChildName(const char* path, char* leaf)
{
    if (leaf == NULL)
        return;
    // Emptied first, so a path that cannot be used leaves an empty name, not old text.
    leaf[0] = '\0';
    BPath child(path);
    if (child.InitCheck() != B_OK)
        return;
    // strncpy fills the rest of the buffer with zeros, so the caller's buffer must really hold
    // B_FILE_NAME_LENGTH bytes even for a short name. It adds no zero byte to a leaf that fills
    // the space, hence the next line.
    strncpy(leaf, child.Leaf(), B_FILE_NAME_LENGTH - 1);
    leaf[B_FILE_NAME_LENGTH - 1] = '\0';
}

off_t LibEntrySize(const char* path, bool withAttributes)
{
    if (path == NULL || path[0] == '\0')
        return 0;
    return SizeOf(storage::CleanPath(path), withAttributes, 0);
}
