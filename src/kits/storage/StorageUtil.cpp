/*
 * Translates errno values into the kit's status codes, works out folders from the environment,
 * folds paths as text, and makes folders and reads whole files. Most of the path work rests on
 * CleanPath: ParentOf and LeafOf cut its result at the last slash, and MakeFolders climbs that
 * result one parent at a time. ConfigHome and DataHome fall back on HomeFolder, which in turn
 * falls back on the password database. No state is kept between calls, but a relative path depends
 * on the current directory at the time of the call.
 */
#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace storage {

// Several errno values share one code, so the original cannot be recovered from the result.
status_t StatusFromErrno(int error)
{
    switch (error) {
    case 0:
        return B_OK;
    case ENOENT:
        return B_ENTRY_NOT_FOUND;
    case EEXIST:
        return B_FILE_EXISTS;
    case EACCES:
    case EPERM:
        return B_PERMISSION_DENIED;
    case ENOMEM:
        return B_NO_MEMORY;
    case ENOTDIR:
        return B_NOT_A_DIRECTORY;
    case EISDIR:
        return B_IS_A_DIRECTORY;
    case ENOTEMPTY:
        return B_DIRECTORY_NOT_EMPTY;
    case ENAMETOOLONG:
        return B_NAME_TOO_LONG;
    case ENOSPC:
    case EDQUOT:
        return B_DEVICE_FULL;
    case EROFS:
        return B_READ_ONLY_DEVICE;
    case EXDEV:
        return B_CROSS_DEVICE_LINK;
    case ELOOP:
        return B_LINK_LIMIT;
    case EMFILE:
    case ENFILE:
        return B_NO_MORE_FDS;
    // Linux reports a missing extended attribute as ENODATA, so it reads like a missing entry.
    case ENODATA:
        return B_ENTRY_NOT_FOUND;
    case ENOTSUP:
        return B_UNSUPPORTED;
    case EINVAL:
    case E2BIG:
    case ERANGE:
        return B_BAD_VALUE;
    case EBUSY:
        return B_BUSY;
    case EINTR:
        return B_INTERRUPTED;
    default:
        return B_IO_ERROR;
    }
}

std::string AbsoluteEnv(const char* name)
{
    const char* value = getenv(name);
    if (value == NULL || value[0] != '/')
        return std::string();
    return CleanPath(value);
}

std::vector<std::string> FolderList(const char* list)
{
    std::vector<std::string> folders;
    if (list == NULL)
        return folders;
    std::string text = list;
    size_t at = 0;
    // Runs up to and including the end, where the last piece is closed and at becomes size + 1.
    // "/bin::/usr/bin" gives "/bin" and "/usr/bin"; the empty piece between the colons fails colon
    // > at.
    while (at <= text.size()) {
        size_t colon = text.find(':', at);
        if (colon == std::string::npos)
            colon = text.size();
        if (colon > at)
            folders.push_back(text.substr(at, colon - at));
        at = colon + 1;
    }
    return folders;
}

std::string HomeFolder()
{
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty())
        return home;
    struct passwd entry;
    struct passwd* found = NULL;
    std::vector<char> buffer(16384);
    // getpwuid_r returns 0 with found null when the user has no entry, so both are tested. pw_dir
    // points into buffer and must be copied before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return CleanPath(found->pw_dir);
    return "/";
}

std::string ConfigHome()
{
    std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
    return config.empty() ? Join(HomeFolder(), ".config") : config;
}

std::string DataHome()
{
    std::string data = AbsoluteEnv("XDG_DATA_HOME");
    return data.empty() ? Join(HomeFolder(), ".local/share") : data;
}

// "/a/./b//../c/" collects a and b, drops b at "..", then adds c: "/a/c". An empty path gives the
// current directory.
std::string CleanPath(const std::string& path)
{
    std::string full;
    if (!path.empty() && path[0] == '/') {
        full = path;
    } else {
        // With a null buffer getcwd allocates the result, hence the free below.
        char* cwd = getcwd(NULL, 0);
        if (cwd == NULL)
            return std::string();
        full = std::string(cwd) + "/" + path;
        free(cwd);
    }

    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= full.size()) {
        size_t slash = full.find('/', at);
        if (slash == std::string::npos)
            slash = full.size();
        std::string part = full.substr(at, slash - at);
        if (part == "..") {
            // ".." at the root has nothing to drop, so "/../a" becomes "/a".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = slash + 1;
    }

    std::string clean;
    for (const std::string& part : parts)
        clean += "/" + part;
    return clean.empty() ? "/" : clean;
}

std::string ParentOf(const std::string& cleanPath)
{
    size_t slash = cleanPath.rfind('/');
    // For "/a" the slash is at 0 and the substring would be empty, so the root is returned by
    // name.
    if (slash == std::string::npos || slash == 0)
        return "/";
    return cleanPath.substr(0, slash);
}

std::string LeafOf(const std::string& cleanPath)
{
    size_t slash = cleanPath.rfind('/');
    return slash == std::string::npos ? cleanPath : cleanPath.substr(slash + 1);
}

// An absolute b does not replace a: "/x" and "/y" give "/x/y".
std::string Join(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    if (a.back() == '/')
        return b[0] == '/' ? a + b.substr(1) : a + b;
    return b[0] == '/' ? a + b : a + "/" + b;
}

// Recurses up to the nearest existing ancestor, then creates downwards. A failure midway leaves
// the folders already made; the umask still applies to mode.
status_t MakeFolders(const std::string& path, mode_t mode)
{
    std::string clean = CleanPath(path);
    if (clean.empty())
        return B_ENTRY_NOT_FOUND;
    struct stat st;
    if (stat(clean.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? B_OK : B_NOT_A_DIRECTORY;
    if (clean != "/") {
        status_t parent = MakeFolders(ParentOf(clean), mode);
        if (parent != B_OK)
            return parent;
    }
    // Another process may create the folder after the first stat, so EEXIST is no failure in
    // itself; the second stat decides whether a folder is there.
    if (mkdir(clean.c_str(), mode) == 0 || errno == EEXIST) {
        if (stat(clean.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return B_OK;
        return B_NOT_A_DIRECTORY;
    }
    return StatusFromErrno(errno);
}

// The limit is checked against the file's whole size, even when the offset is past the start. The
// descriptor stays open, with its offset moved.
bool ReadRegularFile(int fd, size_t limit, std::string* bytes)
{
    bytes->clear();
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64>(info.st_size) > limit)
        return false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes->clear();
            return false;
        }
        if (got == 0)
            return true;
        // The size may have grown since fstat; /proc and /sys files say 0 or 4096 anyway.
        if (bytes->size() + static_cast<size_t>(got) > limit) {
            bytes->clear();
            return false;
        }
        bytes->append(buffer, static_cast<size_t>(got));
    }
}

bool ReadRegularFile(const char* path, size_t limit, std::string* bytes)
{
    bytes->clear();
    // O_CLOEXEC keeps the descriptor out of programs started by other threads meanwhile.
    const int fd = path ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0)
        return false;
    const bool read = ReadRegularFile(fd, limit, bytes);
    close(fd);
    return read;
}

} // namespace storage
