// Replacing a file whole: the new bytes go to a temporary file beside it, which is flushed
// to disk, renamed over the old name, and the folder flushed in turn. A crash or a full disk
// at any point leaves either the old file or the new one, never a part of either.
//
// The temporary file has no name while it is written (O_TMPFILE); it gets the hidden name
// ".<leaf>.XXXXXX" only just before the rename. Where the file system cannot make unnamed
// files it is named from the start. A writer holds a lock on it throughout, so a temporary
// file left by a writer that was killed is recognised and removed by the next write.
#pragma once

#include "platform/SupportDefs.h"

#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>

namespace storage {

// Writes all size bytes, going on after interrupted and short writes; false on a failure,
// errno telling which.
bool WriteAll(int fd, const void* buffer, size_t size);

// Creates name in dir afresh (exclusively, never through a link): a file open for reading
// and writing, or, when folder is true, a folder and its descriptor. The descriptor holds
// a lock for as long as it is open, which tells a live writer's file from a dead one's. -1
// with errno on failure; EEXIST when the name is taken, or was taken away as a dead one's
// by another writer before the lock.
int CreateLocked(int dir, const char* name, bool folder = false);

// fill writes the whole content into the open temporary file and returns false on a
// failure, errno telling which. B_OK once path holds the new content; otherwise the old
// file is untouched, the temporary one gone and errno tells why: B_DEVICE_FULL when the
// disk ran out, B_IO_ERROR for any other write failure, or the code of the failed create or
// rename. A file replaced keeps its permissions; a new one gets newMode less the umask.
status_t ReplaceFile(const std::string& path, const std::function<bool(int fd)>& fill,
                     mode_t newMode = 0600);
// The same with a temporary file named from the start, as file systems without unnamed
// files get it.
status_t ReplaceFileThroughNamedTemp(const std::string& path,
                                     const std::function<bool(int fd)>& fill,
                                     mode_t newMode = 0600);

// The program's outputs (results files, exports): path replaced whole as ReplaceFile does,
// a new file readable as any other the user makes (0666 less the umask). A device or a
// FIFO at the name (/dev/null, a pipe) has nothing to replace and is written in place; a
// folder is refused (EISDIR). B_OK, or the failure with errno telling which.
status_t WriteFileWhole(const std::string& path, const std::function<bool(int fd)>& fill);
// The same through a stream: writer's output counts as written once the stream had no error
// and was flushed and closed without one. B_OK, or the failure with errno telling which.
status_t WriteStreamWhole(const std::string& path, const std::function<void(FILE*)>& writer);
// Writes to an open stream and flushes it: the first error of the stream or the flush,
// 0 without one.
int WriteFlushed(FILE* file, const std::function<void(FILE*)>& writer);

} // namespace storage
