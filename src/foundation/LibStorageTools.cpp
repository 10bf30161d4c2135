// The tool-running part of the file utilities: copy, move, delete, type, link, archive,
// the trash, duplicates and unique names.
#include "foundation/LibStorage.h"

#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/storage/File.h"
#include "kits/storage/FindDirectory.h"
#include "kits/storage/MimeType.h"
#include "kits/storage/Node.h"
#include "kits/storage/NodeInfo.h"
#include "kits/storage/Path.h"
#include "kits/storage/SpawnTool.h"
#include "kits/storage/StorageUtil.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using storage::PathArgument;

// The path comes back only when the file there may be executed. An empty string is the sign for a
// missing tool, and callers test it before they build arguments.
std::string BinTool(const char* name)
{
    BPath bin;
    if (find_directory(B_BEOS_BIN_DIRECTORY, &bin) != B_OK || bin.Append(name) != B_OK)
        return std::string();
    return access(bin.Path(), X_OK) == 0 ? std::string(bin.Path()) : std::string();
}

// LibFindEnvFile settles on the first PATH folder that holds the name. If that file is not
// executable the answer is empty, and later folders are not tried.
std::string PathTool(const char* name)
{
    BPath found;
    if (!LibFindEnvFile("PATH", name, found) || access(found.Path(), X_OK) != 0)
        return std::string();
    return found.Path();
}

// Callers read the result in two ways: == 0 means the tool succeeded, >= 0 only that it was
// started and ended with some status. An empty directory asks for no change of folder.
int Run(const std::string& tool, const std::vector<std::string>& args,
        const std::string& directory = std::string())
{
    storage::ToolRun how;
    how.directory = directory;
    return storage::RunTool(tool, args, how);
}

// Follows links, so a link to a folder counts as a folder, just as cp and mv treat one given as
// destination.
bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The volume an entry lives on, or that a new entry at path would: the folder's for a
// missing entry.
bool VolumeOf(const char* path, dev_t* device)
{
    struct stat st;
    if (path == NULL)
        return false;
    std::string clean = storage::CleanPath(path);
    if (clean.empty())
        return false;
    // lstat comes first so that an existing link is judged by where the link itself lies, not by
    // what it points to.
    if (lstat(clean.c_str(), &st) != 0 && stat(storage::ParentOf(clean).c_str(), &st) != 0)
        return false;
    *device = st.st_dev;
    return true;
}

// For the leaf "a.txt", n = 0, 1, 2, 3 give "a.txt", "a.txt copy", "a.txt copy 1", "a.txt copy 2".
// The suffix follows the extension.
std::string CopyName(const std::string& leaf, int n)
{
    if (n == 0)
        return leaf;
    if (n == 1)
        return leaf + " copy";
    return leaf + " copy " + std::to_string(n - 1);
}

// RFC 2396 escaping, as the trash's Path= line wants it.
std::string Escaped(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned so that c >> 4 stays within 0..15 for UTF-8 text: a space
    // becomes "%20" and "é" becomes "%C3%A9". The slash is among the kept characters, so the path
    // keeps its shape.
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string("-_.!~*'()/").find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::atomic<int32> sUniqueCounter{0};

int32 NextUnique()
{
    int32 current = sUniqueCounter.load();
    int32 next;
    // A failed exchange reloads current, so next is worked out again from the value another thread
    // stored, and two callers never take the same step.
    do
        next = current >= 10000 ? 1 : current + 1;
    while (!sUniqueCounter.compare_exchange_weak(current, next));
    return next;
}

} // namespace

bool LibCopy(const char* from, const char* to)
{
    std::string cp = BinTool("cp");
    if (cp.empty() || from == NULL || to == NULL)
        return false;
    // cp puts the copy inside a folder that exists already: that copy is the one to type.
    std::string typed = storage::CleanPath(to);
    // This has to be asked before cp runs. Copying folder /a/x to a new /b/y makes /b/y a folder,
    // and asking afterwards would wrongly point at /b/y/x.
    if (!typed.empty() && IsFolder(typed))
        typed = storage::Join(typed, storage::LeafOf(storage::CleanPath(from)));
    if (Run(cp, {"-fR", PathArgument(from), PathArgument(to)}) != 0)
        return false;

    BNode source(from);
    BNode target(typed.c_str());
    // The type is carried over by hand because cp is not told to preserve attributes. Failing here
    // does not change the result, which speaks for the copied data alone.
    if (source.InitCheck() == B_OK && target.InitCheck() == B_OK && !target.IsSymLink()) {
        char type[B_MIME_TYPE_LENGTH];
        BNodeInfo sourceInfo(&source);
        BNodeInfo targetInfo(&target);
        if (sourceInfo.GetType(type) == B_OK)
            targetInfo.SetType(type);
    }
    return true;
}

bool LibMove(const char* from, const char* to)
{
    std::string mv = BinTool("mv");
    if (mv.empty() || from == NULL || to == NULL)
        return false;
    // The source's own volume (a missing source takes the copy route and fails there);
    // the destination's, or its folder's when it does not exist yet.
    dev_t fromVolume = 0, toVolume = 0;
    struct stat st;
    std::string source = storage::CleanPath(from);
    bool known = !source.empty() && lstat(source.c_str(), &st) == 0;
    if (known)
        fromVolume = st.st_dev;
    std::string clean = storage::CleanPath(to);
    // An existing folder, also one reached through a link, receives the entry inside it, so its
    // own volume counts. Anything else is judged by VolumeOf.
    if (!clean.empty() && stat(clean.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        toVolume = st.st_dev;
    else if (!VolumeOf(to, &toVolume))
        known = false;

    if (!known || fromVolume != toVolume) {
        bool copied = LibCopy(from, to);
        Libmimeset(to);
        // Deleting the source after a failed copy would lose it.
        if (copied)
            LibUnlink(from);
        return copied;
    }
    // Within one volume mv renames the entry, so its attributes go with it and no typing is
    // needed.
    return Run(mv, {"-f", PathArgument(from), PathArgument(to)}) == 0;
}

void LibUnlink(const char* path)
{
    std::string rm = BinTool("rm");
    if (!rm.empty() && path != NULL)
        Run(rm, {"-fr", PathArgument(path)});
}

void Libmimeset(const char* path)
{
    // The flags ask for this entry alone without descending into folders, for the work to be
    // finished before returning, and for a type already stored to be replaced.
    if (path != NULL)
        update_mime_info(path, false, true, true);
}

bool LibSymLink(const char* target, const char* link)
{
    std::string ln = BinTool("ln");
    if (ln.empty() || target == NULL || link == NULL)
        return false;
    // ln -s does not check the target, so a link to something that does not exist is made just the
    // same.
    Run(ln, {"-fs", PathArgument(target), PathArgument(link)});
    return true;
}

bool LibZip(const char* archive, const BPath& source, int level)
{
    std::string zip = PathTool("zip");
    if (zip.empty() || archive == NULL || source.InitCheck() != B_OK)
        return false;
    BPath folder;
    if (source.GetParent(&folder) != B_OK)
        return false;
    // Keeps the option to a single digit: 12 becomes 9 and -3 becomes 0. Unclamped, "-rq12" would
    // be read as two level options.
    level = level < 0 ? 0 : level > 9 ? 9 : level;
    return Run(zip,
               {"-rq" + std::to_string(level), PathArgument(archive), PathArgument(source.Leaf())},
               folder.Path()) >= 0;
}

bool LibUnzip(const char* archive)
{
    std::string unzip = PathTool("unzip");
    BPath path(archive);
    BPath folder;
    if (unzip.empty() || path.InitCheck() != B_OK || path.GetParent(&folder) != B_OK)
        return false;
    // -o replaces existing files without asking; otherwise unzip would stop to prompt for each
    // one.
    return Run(unzip, {"-oq", path.Path()}, folder.Path()) >= 0;
}

bool LibTar(const char* source, const char* archive)
{
    std::string tar = BinTool("tar");
    BPath path(archive);
    BPath folder;
    if (tar.empty() || source == NULL || path.InitCheck() != B_OK ||
        path.GetParent(&folder) != B_OK)
        return false;
    // "./" keeps tar from reading a leaf with a colon as host:file, or one with a leading
    // dash as an option.
    return Run(tar, {"-cf", std::string("./") + path.Leaf(), PathArgument(source)},
               folder.Path()) >= 0;
}

// Works in three steps: claim a name with its .trashinfo file, fill that file, then move the
// entry. If either of the last two fails, the .trashinfo is removed again, so the trash lists no
// entry that never arrived.
bool LibTrash(const BPath& path, const bool& replace)
{
    if (path.InitCheck() != B_OK || !BEntry(path.Path()).Exists())
        return false;
    BPath files;
    if (find_directory(B_TRASH_DIRECTORY, &files, true) != B_OK)
        return false;
    std::string info = storage::Join(storage::ParentOf(files.Path()), "info");
    if (create_directory(info.c_str(), 0700) != B_OK)
        return false;
    const std::string leaf = path.Leaf();

    // The .trashinfo file is made exclusively first: it claims the name, as the trash
    // specification asks, so two deleters never pick the same one.
    std::string name, infoFile;
    int fd = -1;
    // With replace the name never changes and the body runs once, since a failed open returns at
    // once. Without it, n walks through the copy names until one is free in both folders.
    for (int n = 0; n < 100000 && fd < 0; n++) {
        name = CopyName(leaf, replace ? 0 : n);
        infoFile = storage::Join(info, name + ".trashinfo");
        std::string target = storage::Join(files.Path(), name);
        if (replace) {
            // A folder left under this name would make mv put the entry inside it instead of
            // taking its place.
            if (BEntry(target.c_str()).Exists())
                LibUnlink(target.c_str());
            // An old .trashinfo would make the exclusive open below fail.
            unlink(infoFile.c_str());
        } else if (BEntry(target.c_str()).Exists()) {
            continue;
        }
        fd = open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // EEXIST means the name is already claimed, so the next one is tried. Other errors, such
        // as a missing permission, would only repeat for each name.
        if (fd < 0 && (errno != EEXIST || replace))
            return false;
    }
    if (fd < 0)
        return false;

    char date[32];
    time_t now = time(NULL);
    struct tm local;
    localtime_r(&now, &local);
    strftime(date, sizeof(date), "%Y-%m-%dT%H:%M:%S", &local);
    std::string text =
        "[Trash Info]\nPath=" + Escaped(path.Path()) + "\nDeletionDate=" + date + "\n";
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);

    std::string target = storage::Join(files.Path(), name);
    if (!written || !LibMove(path.Path(), target.c_str())) {
        unlink(infoFile.c_str());
        return false;
    }
    return true;
}

bool LibDuplicate(const char* path)
{
    BPath source(path);
    if (source.InitCheck() != B_OK || !BEntry(source.Path()).Exists())
        return false;
    BPath folder;
    if (source.GetParent(&folder) != B_OK)
        return false;
    // Starts at 1 because 0 would give the source's own name.
    for (int n = 1; n < 100000; n++) {
        std::string target = storage::Join(folder.Path(), CopyName(source.Leaf(), n));
        if (!BEntry(target.c_str()).Exists())
            return LibCopy(source.Path(), target.c_str());
    }
    return false;
}

void LibUniqueName(BPath& path, const char* prefix)
{
    // When no temporary folder is found, path stays unset, which callers can tell from InitCheck.
    if (path.InitCheck() != B_OK && find_directory(B_COMMON_TEMP_DIRECTORY, &path) != B_OK)
        return;
    char leaf[B_FILE_NAME_LENGTH];
    // Prefix "zip", counter 7, process 1234 and time 1700000000 give "zip712341700000000". The
    // counter separates calls within one second, the process id separates running programs.
    snprintf(leaf, sizeof(leaf), "%s%ld%ld%ld", prefix != NULL ? prefix : "",
             static_cast<long>(NextUnique()), static_cast<long>(getpid()),
             static_cast<long>(time(NULL)));
    path.Append(leaf);
}

status_t LibDeliverPacked(const void* data, size_t size, const char* member, bool unzip,
                          const char* destination)
{
    BPath archive;
    LibUniqueName(archive, "zip");
    BFile scratch;
    // B_FAIL_IF_EXISTS makes an existing file of that name an error instead of overwriting it.
    if (archive.InitCheck() != B_OK ||
        scratch.SetTo(archive.Path(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS) != B_OK)
        return B_NO_INIT;
    const bool written = scratch.Write(data, size) == static_cast<ssize_t>(size);
    // The file is closed before unzip or mv opens it by name.
    scratch.Unset();
    if (!written) {
        unlink(archive.Path());
        return B_IO_ERROR;
    }

    BPath deliver = archive;
    if (unzip) {
        // The result is not looked at; whether the member can be delivered is settled by the
        // access test further down.
        LibUnzip(archive.Path());
        unlink(archive.Path());
        const bool plain = member != NULL && member[0] != '\0' && strchr(member, '/') == NULL &&
                           strcmp(member, ".") != 0 && strcmp(member, "..") != 0;
        if (!plain)
            return B_BAD_VALUE;
        // The archive's name is swapped for the member's: /tmp/zip7... with member "logo" gives
        // /tmp/logo, where unzip put it.
        archive.GetParent(&deliver);
        deliver.Append(member);
    }
    // A member named otherwise than the packed file (the help's "kv:help") is not there to
    // move: the unpacked file already lies in the temporary folder, where its reader looks.
    if (strcmp(deliver.Path(), destination) != 0 && access(deliver.Path(), F_OK) == 0)
        LibMove(deliver.Path(), destination);
    Libmimeset(destination);
    return B_OK;
}
