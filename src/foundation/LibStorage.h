// The file and storage utilities: copying, moving, deleting, linking, archiving and typing
// files with the platform's command-line tools; unique scratch names; the application's,
// the settings' and the standard folders; entry refs and paths; file types and dates; the
// desktop shell; typed resources.
//
// Tools. cp, mv, rm, ln and tar are those of the bin folder (B_BEOS_BIN_DIRECTORY,
// /usr/bin); zip and unzip are looked up along PATH. Every tool is started with
// posix_spawn and an argument vector, never a shell, and every path is one whole argument:
// spaces, quotes, semicolons or a leading dash in a name never change what the tool is
// asked to do (a relative path that begins with '-' is handed over as "./-..."). The
// archive tools run in the folder their description names; only the tool's directory
// changes, never the caller's. "mimeset" is done in-process (update_mime_info). A missing
// tool makes the function answer false, or do nothing.
//
// Buffers: a leaf name holds B_FILE_NAME_LENGTH bytes, a file type B_MIME_TYPE_LENGTH.
// The functions may be called from any thread; the unique-name counter is atomic.
#pragma once

#include "foundation/LibDateTime.h"
#include "foundation/LibString.h"
#include "kits/storage/FindDirectory.h"
#include "kits/support/EntryRef.h"
#include "kits/support/RGBColor.h"
#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

#include <cstddef>
#include <sys/types.h>

class BEntry;
class BMessage;
class BPath;
class BResources;

// The standard folders' display names, ending with an entry whose name is null.
struct lib_be_dir_name {
    directory_which which;
    const char* name;
};
extern const lib_be_dir_name lib_be_dir_names[];

// Running tools.
// cp -fR from to; true when cp exits with 0. The copy then gets the source's file type:
// the copy is to itself, or to/<leaf of from> when to was a folder already.
bool LibCopy(const char* from, const char* to);
// mv -f from to within one volume (true when mv exits with 0). Across volumes: LibCopy,
// Libmimeset(to), and the source is deleted only when the copy succeeded; the result is
// the copy's.
bool LibMove(const char* from, const char* to);
// rm -fr path: files and whole folders.
void LibUnlink(const char* path);
// Determines the file's type from its content and stores it (update_mime_info, forced).
void Libmimeset(const char* path);
// ln -fs target link; true when ln exists (its exit status is not looked at).
bool LibSymLink(const char* target, const char* link);
// zip -rq<level> archive <leaf of source>, run in source's folder, so the member is stored
// under its leaf name; level is held to 0..9. True when zip was found and started; its exit
// status is not looked at. A relative archive is taken against source's folder.
bool LibZip(const char* archive, const BPath& source, int level);
// unzip -oq archive, run in the archive's folder: the members land beside it, replacing
// files of the same names. As LibZip.
bool LibUnzip(const char* archive);
// tar -cf ./<leaf of archive> source, run in the archive's folder (a relative source is
// taken against it). True when tar exists and started.
bool LibTar(const char* source, const char* archive);
// The last step of unpacking a packed file (a resource or an attribute): the bytes go to a
// new scratch archive (prefix "zip"); with unzip it is unpacked in the temporary folder and
// deleted, and its member named member is what is delivered, otherwise the archive itself;
// that is moved to destination and typed. B_OK; B_NO_INIT when the scratch file could not
// be made; B_IO_ERROR when it could not be written; B_BAD_VALUE when member is not a plain
// name, which could climb out of the temporary folder (nothing is then delivered).
status_t LibDeliverPacked(const void* data, size_t size, const char* member, bool unzip,
                          const char* destination);

// Free names.
// Moves the entry into the freedesktop trash: the file under Trash/files, its .trashinfo
// (original path, deletion date) under Trash/info. The name is the leaf, else leaf + " copy",
// else leaf + " copy 1", " copy 2", ...; with replace the leaf is taken and an entry of that
// name in the trash is deleted first. True when the entry was moved.
bool LibTrash(const BPath& path, const bool& replace);
// Copies the entry to the first free name in its folder in the trash's sequence (leaf copy,
// leaf copy 1, ...). True when the copy was made.
bool LibDuplicate(const char* path);
// Appends prefix, the counter, the process id and the time in seconds ("%s%ld%ld%ld") as a
// new leaf; an unset path first becomes B_COMMON_TEMP_DIRECTORY. The counter goes 1, 2, ...
// 10000, then 1 again.
void LibUniqueName(BPath& path, const char* prefix);

// Tests, folders and paths.
bool LibExists(const char* path);
// False when the entry exists; otherwise makes the folder and its missing parents with
// mode 0775 and answers whether that worked.
bool Libmkdir(const char* path);
// Changes the current directory when the path exists; true when it did.
bool LibChangeDirectory(const char* path);
// The folder of the application's executable; false when it cannot be found.
bool LibGetWorkingDirectory(BPath& path);
bool LibGetSettingsPath(LibString& path);
// False (the buffer emptied) when the path does not fit in size bytes.
bool LibGetSettingsPath(char* path, const int& size);
// The first folder listed in the variable (colon-separated, relative ones against the
// current directory, empty pieces skipped) that holds file; found is its path.
bool LibFindEnvFile(const char* variable, const char* file, BPath& found);
// A save panel's reply: the folder ref "directory" joined with the string "name" stripped
// of white space at both ends; answers the stripped name's length (0 when there is none).
int LibGetFilePath(const BMessage* reply, BPath& path);
bool LibGetEntryRef(const char* path, entry_ref& ref);
bool LibGetFullPath(const entry_ref& ref, BPath& path);
bool LibGetFullPath(const entry_ref& ref, LibString& path);
bool LibGetPath(const entry_ref& folder, const char* name, BPath& path);
// An empty ref when ref is not valid.
entry_ref LibGetParentRef(const entry_ref& ref);
bool LibGetParentPath(const char* path, LibString& parent);
void LibGetChildName(const char* path, char* leaf);
// Bytes of the entry (a folder: of everything in it, recursively; links are not followed),
// with withAttributes the sizes of the attributes too; 0 for a path that cannot be read.
off_t LibEntrySize(const char* path, bool withAttributes);

// Types, dates and the desktop shell.
// The entry's type; with describe a word instead: "Folder", "Be Application",
// "Symbolic Link" or "Unknown". False (type emptied) when the entry cannot be read.
bool LibGetMimeType(const entry_ref& ref, char* type, bool describe);
bool LibSetMimeType(const char* path, const char* type);
// The type, and app (or, when null, the running application's signature) as the
// preferred application.
bool LibSetFileType(const char* path, const char* type, const char* app);
// Local time with local, UTC otherwise; 1970-01-01 00:00:00 when the entry cannot be read
// (the creation date says so on standard error).
LibDateTime LibCreationDate(const char* path, const bool& local);
LibDateTime LibCreationDate(const entry_ref& ref, const bool& local);
LibDateTime LibLastModifiedDate(const BEntry& entry, const bool& local);
LibDateTime LibLastModifiedDate(const char* path, const bool& local);
// The modification time, as LibLastModifiedDate.
LibDateTime LibAccessedDate(const BEntry& entry, const bool& local);
// Hands the entry to the desktop: its folder is opened (the information window) or the
// entry itself. False when the path does not exist or nothing could be started.
bool LibInfoEntry(const char* path);
bool LibOpenEntry(const char* path);

// Standard folders.
bool LibGetStdDirName(const directory_which& which, LibString& name);
bool LibGetStdDirName(const char* name, directory_which& which);
bool LibStdDirNameExists(const char* name);

// Typed resources of exactly the sizes given; false, the output unchanged, otherwise.
bool LibFindRGBResource(BResources& resources, const long& id, rgb_color& color);
bool LibFindRectResource(BResources& resources, const long& id, BRect& rect);
// Into text of size bytes: emptied first, left empty for an empty resource; false (and
// empty) when the resource is missing or does not fit.
bool LibFindStringResource(BResources& resources, const long& id, char* text, size_t size);
bool LibFindShortResource(BResources& resources, const long& id, signed char& value);
bool LibFindLongResource(BResources& resources, const long& id, long& value);
bool LibFindBoolResource(BResources& resources, const long& id, bool& value);
