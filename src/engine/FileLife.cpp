#include "engine/FileLife.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

FileLife::FileLife() : thread(0), first(0), last(0), folder(-1), error(0) {}

FileLife::~FileLife()
{
    // Drops a thread that was spawned and never started.
    if (thread > 0)
        kill_thread(thread);
}

void FileLife::SetPathPrefix(const char* newPrefix)
{
    prefix = newPrefix ? newPrefix : "";
}

void FileLife::SetIndexRange(const long& newFirst, const long& newLast)
{
    first = static_cast<int32>(newFirst);
    last = static_cast<int32>(newLast);
}

thread_id FileLife::Go(const int& mode)
{
    if (mode == 1)
        thread = spawn_thread(CreateThread, "CreateThread", B_REAL_TIME_DISPLAY_PRIORITY, this);
    else
        thread = spawn_thread(RemoveThread, "RemoveThread", B_REAL_TIME_DISPLAY_PRIORITY, this);
    return thread;
}

int32 FileLife::CreateThread(void* object)
{
    static_cast<FileLife*>(object)->Create();
    return 0;
}

int32 FileLife::RemoveThread(void* object)
{
    static_cast<FileLife*>(object)->Remove();
    return 0;
}

void FileLife::Create()
{
    const int dir = folder >= 0 ? folder : AT_FDCWD;
    char name[256];
    error = 0;
    for (int32 index = first; index <= last; index++) {
        if (!NameOf(index, name, sizeof(name)))
            Failed(ENAMETOOLONG, name);
        else if (!CreateEmpty(dir, name))
            Failed(errno, name);
    }
}

void FileLife::Remove()
{
    const int dir = folder >= 0 ? folder : AT_FDCWD;
    char name[256];
    error = 0;
    for (int32 index = first; index <= last; index++) {
        if (!NameOf(index, name, sizeof(name)))
            Failed(ENAMETOOLONG, name);
        else if (unlinkat(dir, name, 0) != 0)
            Failed(errno, name);
    }
}

void FileLife::Failed(int errorCode, const char* name)
{
    // Only the first: the loop goes on through every index, as the timing expects.
    if (error != 0)
        return;
    error = errorCode != 0 ? errorCode : EIO;
    failedName = name;
}

bool FileLife::CreateEmpty(const char* path)
{
    return CreateEmpty(AT_FDCWD, path);
}

bool FileLife::CreateEmpty(int dir, const char* path)
{
    // Exclusive creation is the common case; a file left from an earlier run is truncated
    // as "w" would, but only when it is not a link.
    int fd = openat(dir, path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST)
        fd = openat(dir, path, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A close reports no failure here that matters: nothing was written.
    close(fd);
    return true;
}

bool FileLife::NameOf(int32 index, char* buffer, size_t size) const
{
    int length = snprintf(buffer, size, "%s.%d", static_cast<const char*>(prefix), index);
    if (length >= 0 && static_cast<size_t>(length) < size)
        return true;
    // What is named in the failure: the start of the name.
    if (size > 0)
        buffer[size - 1] = '\0';
    return false;
}
