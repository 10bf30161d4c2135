// FileLife: creates and removes the numbered scratch files "<prefix>.<index>" of the disk
// life-cycle test, on a thread of its own (Go) or on the calling thread (Create, Remove).
// The files lie in a folder other users may share, so links are never followed: a name
// that is a symbolic link is neither opened nor truncated through. With SetFolder the names
// are taken inside that open folder (openat, unlinkat), so renaming its path changes nothing.
// Every creation and removal is checked: the first that failed is kept (Error, FailedName).
#pragma once

#include "foundation/LibString.h"
#include "platform/OS.h"
#include "platform/SupportDefs.h"

class FileLife {
public:
    FileLife();
    virtual ~FileLife();

    void SetPathPrefix(const char* prefix);
    // The folder the names are relative to; -1 (the default): the current folder. Not owned.
    void SetFolder(int folder) { this->folder = folder; }
    void SetIndexRange(const long& first, const long& last);
    // Mode 1: a "CreateThread"; any other mode: a "RemoveThread". Priority 100, not started:
    // the caller starts it by waiting for it.
    thread_id Go(const int& mode);

    static int32 CreateThread(void* object);
    static int32 RemoveThread(void* object);
    void Create();
    void Remove();

    // The errno of the first creation or removal of the last Create or Remove that failed,
    // 0 when all went well, and that file's name.
    int Error() const { return error; }
    const char* FailedName() const { return failedName; }

    // Creates the file empty, or truncates an existing regular file, without following a
    // link. True when the file was opened; errno tells why not.
    static bool CreateEmpty(const char* path);
    // The same, path being relative to the open folder dir (or AT_FDCWD).
    static bool CreateEmpty(int dir, const char* path);

private:
    // Builds "<prefix>.<index>" in buffer; false when it would not fit.
    bool NameOf(int32 index, char* buffer, size_t size) const;
    void Failed(int errorCode, const char* name);

    thread_id thread;
    int32 first;
    int32 last;
    LibString prefix;
    int folder;
    int error;
    LibString failedName;
};
