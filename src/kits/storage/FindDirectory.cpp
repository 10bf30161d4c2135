/*
 * Turns a folder constant into a path and, on request, makes the folder. Both find_directory forms
 * go through Find, which sends the temporary folder to PrivateTemp and the other constants to
 * Lookup, a plain mapping whose Owner mark decides the mode of a folder that has to be made.
 * OpenPrivateTemp makes, opens and checks the temporary folder; open_temp_directory hands its
 * descriptor to the caller, while PrivateTemp closes it and keeps only the path. Nothing is cached
 * between calls, so a changed environment takes effect at the next one.
 */
#include "kits/storage/FindDirectory.h"

#include "kits/storage/Path.h"
#include "kits/storage/StorageUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PULSARION_INSTALL_PREFIX
// Applies only when the build does not define the prefix itself.
#define PULSARION_INSTALL_PREFIX "/usr/local"
#endif

namespace {

using storage::ConfigHome;
using storage::DataHome;
using storage::HomeFolder;
using storage::Join;

// Decides the mode Find passes to MakeFolders: 0700 for User, 0755 for System.
enum class Owner { System, User };

// What Lookup answers. An empty path marks a constant it has no folder for; owner then means
// nothing.
struct Folder {
    std::string path;
    Owner owner;
};

// With the default prefix, "lib" gives /usr/local/lib.
std::string Prefix(const char* rest)
{
    return Join(PULSARION_INSTALL_PREFIX, rest);
}

// The folder for which, or an empty path for an unknown constant. The temporary folder is
// handled apart: it is checked, not just named.
Folder Lookup(directory_which which)
{
    // There is no default case: a value outside the enumeration drops out of the switch to the
    // empty path at the end, and the compiler can still warn about an enumerator that was added
    // without a case.
    switch (which) {
    case B_DESKTOP_DIRECTORY:
        return {Join(HomeFolder(), "Desktop"), Owner::User};
    case B_TRASH_DIRECTORY:
        return {Join(DataHome(), "Trash/files"), Owner::User};

    case B_BEOS_DIRECTORY:
        return {"/usr", Owner::System};
    case B_BEOS_SYSTEM_DIRECTORY:
    case B_BEOS_ADDONS_DIRECTORY:
    case B_BEOS_LIB_DIRECTORY:
    case B_BEOS_TRANSLATORS_DIRECTORY:
    case B_BEOS_MEDIA_NODES_DIRECTORY:
        return {"/usr/lib", Owner::System};
    case B_BEOS_BOOT_DIRECTORY:
    case B_COMMON_BOOT_DIRECTORY:
        return {"/boot", Owner::System};
    case B_BEOS_FONTS_DIRECTORY:
        return {"/usr/share/fonts", Owner::System};
    case B_BEOS_SERVERS_DIRECTORY:
        return {"/usr/libexec", Owner::System};
    case B_BEOS_APPS_DIRECTORY:
    case B_BEOS_BIN_DIRECTORY:
    case B_BEOS_PREFERENCES_DIRECTORY:
    case B_PREFERENCES_DIRECTORY:
    case B_UTILITIES_DIRECTORY:
        return {"/usr/bin", Owner::System};
    case B_BEOS_ETC_DIRECTORY:
    case B_COMMON_ETC_DIRECTORY:
    case B_COMMON_SETTINGS_DIRECTORY:
        return {"/etc", Owner::System};
    case B_BEOS_DOCUMENTATION_DIRECTORY:
        return {"/usr/share/doc", Owner::System};
    case B_BEOS_SOUNDS_DIRECTORY:
        return {"/usr/share/sounds", Owner::System};

    case B_COMMON_DIRECTORY:
        return {PULSARION_INSTALL_PREFIX, Owner::System};
    case B_COMMON_SYSTEM_DIRECTORY:
    case B_COMMON_ADDONS_DIRECTORY:
    case B_COMMON_LIB_DIRECTORY:
    case B_COMMON_TRANSLATORS_DIRECTORY:
    case B_COMMON_MEDIA_NODES_DIRECTORY:
        return {Prefix("lib"), Owner::System};
    case B_COMMON_FONTS_DIRECTORY:
        return {Prefix("share/fonts"), Owner::System};
    case B_COMMON_SERVERS_DIRECTORY:
        return {Prefix("libexec"), Owner::System};
    case B_COMMON_BIN_DIRECTORY:
        return {Prefix("bin"), Owner::System};
    case B_COMMON_DOCUMENTATION_DIRECTORY:
        return {Prefix("share/doc"), Owner::System};
    case B_COMMON_DEVELOP_DIRECTORY:
        return {Prefix("include"), Owner::System};
    case B_COMMON_LOG_DIRECTORY:
        return {"/var/log", Owner::System};
    case B_COMMON_SPOOL_DIRECTORY:
        return {"/var/spool", Owner::System};
    case B_COMMON_VAR_DIRECTORY:
        return {"/var", Owner::System};
    case B_COMMON_SOUNDS_DIRECTORY:
        return {Prefix("share/sounds"), Owner::System};

    case B_USER_DIRECTORY:
        return {HomeFolder(), Owner::User};
    case B_USER_CONFIG_DIRECTORY:
    case B_USER_SETTINGS_DIRECTORY:
        return {ConfigHome(), Owner::User};
    case B_USER_ADDONS_DIRECTORY:
    case B_USER_TRANSLATORS_DIRECTORY:
    case B_USER_MEDIA_NODES_DIRECTORY:
        return {DataHome(), Owner::User};
    case B_USER_BOOT_DIRECTORY:
        return {Join(ConfigHome(), "autostart"), Owner::User};
    case B_USER_FONTS_DIRECTORY:
        return {Join(DataHome(), "fonts"), Owner::User};
    case B_USER_LIB_DIRECTORY:
        return {Join(HomeFolder(), ".local/lib"), Owner::User};
    case B_USER_DESKBAR_DIRECTORY:
        return {Join(DataHome(), "applications"), Owner::User};
    case B_USER_PRINTERS_DIRECTORY:
        return {Join(ConfigHome(), "printers"), Owner::User};
    case B_USER_SOUNDS_DIRECTORY:
        return {Join(DataHome(), "sounds"), Owner::User};

    case B_APPS_DIRECTORY:
        return {"/usr/share/applications", Owner::System};

    // Find handles this constant before it calls Lookup. Listed here it yields the empty path, so
    // a caller that came straight to Lookup would get "unknown" and not an unchecked folder.
    case B_COMMON_TEMP_DIRECTORY:
        break;
    }
    return {std::string(), Owner::System};
}

// The user's private scratch folder, made if missing and refused when anyone else could
// have put it there or could change what is in it. The descriptor returned is the folder
// that was checked; -1 with the reason in *result otherwise.
int OpenPrivateTemp(std::string* path, status_t* result)
{
    std::string base = storage::AbsoluteEnv("TMPDIR");
    if (base.empty())
        base = "/tmp";
    // For user 1000 without TMPDIR this is /tmp/pulsarion-1000. The effective user id is used here
    // and again in the ownership check below; the two must stay the same.
    std::string folder = Join(base, "pulsarion-" + std::to_string(geteuid()));
    // Named in messages whether or not it can be used.
    *path = folder;

    // EEXIST is no failure at this point: whatever already has the name is judged by the checks
    // further down.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        // Kept at once, since the calls that follow may overwrite errno.
        int error = errno;
        status_t made = storage::StatusFromErrno(error);
        // ENOENT means the base folder itself is missing, so it is made and the mkdir tried once
        // more. Any other error is final.
        if (error == ENOENT && storage::MakeFolders(base, 0755) == B_OK &&
            mkdir(folder.c_str(), 0700) == 0)
            made = B_OK;
        if (made != B_OK) {
            *result = made;
            // The caller gets the errno of the first mkdir, whatever the second attempt left
            // behind.
            errno = error;
            return -1;
        }
    }

    // Checked through a descriptor that refuses to follow a link, so the folder checked is
    // the folder used.
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_NOFOLLOW makes a symbolic link fail here, O_DIRECTORY anything else that is not a folder.
    // All failures to open are answered alike, as B_PERMISSION_DENIED and EACCES.
    if (fd < 0) {
        fprintf(stderr, "find_directory: refusing temporary folder <%s>\n", folder.c_str());
        *result = B_PERMISSION_DENIED;
        errno = EACCES;
        return -1;
    }
    struct stat st;
    *result = B_OK;
    // Ownership is tested before the mode, so only a folder of our own is ever changed. The mask
    // 07777 takes in the set-id and sticky bits: both 0755 and 02700 differ from 0700 and are
    // reset. fchmod works on the descriptor, so it reaches the folder that was just examined.
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        fprintf(stderr, "find_directory: refusing temporary folder <%s>\n", folder.c_str());
        *result = B_PERMISSION_DENIED;
    } else if ((st.st_mode & 07777) != 0700 && fchmod(fd, 0700) != 0) {
        *result = storage::StatusFromErrno(errno);
    }
    if (*result != B_OK) {
        // Picked before close, which may change errno. A refusal is given as EACCES because fstat
        // may have succeeded and fprintf may have touched errno.
        int error = *result == B_PERMISSION_DENIED ? EACCES : errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// For callers that want only the name. The folder is made and checked in full, but once the
// descriptor is closed the result is a path like any other; open_temp_directory keeps the hold on
// the checked folder.
status_t PrivateTemp(std::string* path)
{
    status_t result = B_OK;
    int fd = OpenPrivateTemp(path, &result);
    if (fd >= 0)
        close(fd);
    return result;
}

// Leaves *path untouched for an unknown constant or a folder that could not be made; the temporary
// folder's path is set even on failure. That folder is made whatever create says.
status_t Find(directory_which which, bool create, std::string* path)
{
    if (which == B_COMMON_TEMP_DIRECTORY)
        return PrivateTemp(path);
    Folder folder = Lookup(which);
    if (folder.path.empty())
        return B_BAD_VALUE;
    if (create) {
        status_t made =
            storage::MakeFolders(folder.path, folder.owner == Owner::User ? 0700 : 0755);
        if (made != B_OK)
            return made;
    }
    *path = folder.path;
    return B_OK;
}

} // namespace

status_t find_directory(directory_which which, BPath* path, bool create, BVolume* volume)
{
    if (path == NULL)
        return B_BAD_VALUE;
    std::string found;
    status_t result = Find(which, create, &found);
    if (result != B_OK) {
        // Clears any earlier path, so a caller that ignores the status does not go on with an old
        // folder.
        path->Unset();
        return result;
    }
    return path->SetTo(found.c_str());
}

status_t find_directory(directory_which which, dev_t volume, bool create, char* returnedPath,
                        int32 length)
{
    if (returnedPath == NULL || length <= 0)
        return B_BAD_VALUE;
    // Emptied first, so that each later error return leaves an empty string.
    returnedPath[0] = '\0';
    std::string found;
    status_t result = Find(which, create, &found);
    if (result != B_OK)
        return result;
    // The terminating zero needs a byte too: "/usr/bin" has 8 characters and fits a length of 9,
    // but not of 8. With create, the folder has been made by the time this is found out.
    if (found.size() >= static_cast<size_t>(length))
        return B_NAME_TOO_LONG;
    memcpy(returnedPath, found.c_str(), found.size() + 1);
    return B_OK;
}

int open_temp_directory(char* returnedPath, int32 length)
{
    if (returnedPath != NULL && length > 0)
        returnedPath[0] = '\0';
    std::string found;
    status_t result = B_OK;
    int fd = OpenPrivateTemp(&found, &result);
    if (returnedPath != NULL && length > 0) {
        // The path is cut to fit, not refused, as the descriptor is the real result: a length of 8
        // keeps 7 characters and the zero. The status is not passed on; failure shows as -1 with
        // the errno OpenPrivateTemp left.
        size_t size = std::min(found.size(), static_cast<size_t>(length) - 1);
        memcpy(returnedPath, found.c_str(), size);
        returnedPath[size] = '\0';
    }
    return fd;
}
