/*
 * Makes the folder first and inspects it afterwards, so that a new folder and one already there
 * pass the same checks before path is set.
 */
#include "engine/ScratchFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

status_t ScratchFolder(LibString& path)
{
    const char* base = getenv("TMPDIR");
    if (!base || base[0] != '/')
        base = "/tmp";
    char folder[1024];
    int length =
        snprintf(folder, sizeof(folder), "%s/pulsarion-%u", base, static_cast<unsigned>(geteuid()));
    // snprintf returns the length it needed; a shortened name would mean a different folder.
    if (length < 0 || static_cast<size_t>(length) >= sizeof(folder))
        return B_NAME_TOO_LONG;
    if (mkdir(folder, 0700) != 0 && errno != EEXIST)
        return B_ERROR;
    struct stat info;
    // lstat describes a link itself, not its target, so a link fails the directory test below.
    if (lstat(folder, &info) != 0)
        return B_ERROR;
    // Another user could have made the name first; such a folder is not ours to use.
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0)
        return B_NOT_ALLOWED;
    path = folder;
    return B_OK;
}
