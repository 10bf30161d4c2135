#include "foundation/ComparisonStore.h"

#include "kits/app/Message.h"
#include "kits/storage/AtomicFile.h"
#include "kits/storage/Directory.h"
#include "kits/storage/StorageUtil.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kFolder[] = "pulsarion";

// The user's own path is pushed first and unconditionally: WritePath takes the front of this list
// without checking that there is one.
std::vector<std::string> ReadCandidates(const std::string& name)
{
    std::vector<std::string> paths;
    paths.push_back(storage::Join(storage::Join(storage::DataHome(), kFolder), name));
    const char* dirs = getenv("XDG_DATA_DIRS");
    for (const std::string& dir : storage::FolderList(
             dirs != NULL && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share")) {
        // The XDG rule: relative entries are ignored.
        if (dir[0] == '/')
            paths.push_back(storage::Join(storage::Join(storage::CleanPath(dir), kFolder), name));
    }
    return paths;
}

} // namespace

ComparisonStore::ComparisonStore(const char* name) : fName(name != NULL ? name : kDefaultName) {}

ComparisonStore::~ComparisonStore() {}

LibString ComparisonStore::ReadPath() const
{
    for (const std::string& path : ReadCandidates(static_cast<const char*>(fName))) {
        // Existence alone decides. A file that is there but cannot be read ends the search, and
        // Read then fails instead of trying the next folder.
        if (access(path.c_str(), F_OK) == 0)
            return path.c_str();
    }
    return "";
}

LibString ComparisonStore::WritePath() const
{
    return ReadCandidates(static_cast<const char*>(fName)).front().c_str();
}

bool ComparisonStore::Read(BMessage& message) const
{
    message.MakeEmpty();
    message.what = 0;
    LibString path = ReadPath();
    if (path.Length() == 0)
        return false;
    // Non-blocking: a FIFO or a device at the path must not hang the open; only a regular
    // file is then read.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool read = ReadFrom(fd, message);
    close(fd);
    return read;
}

bool ComparisonStore::ReadFrom(int fd, BMessage& message)
{
    message.MakeEmpty();
    message.what = 0;
    std::string bytes;
    BMessage stored;
    if (!storage::ReadRegularFile(fd, static_cast<size_t>(kMaxSize), &bytes) ||
        stored.Unflatten(bytes.data(), static_cast<ssize_t>(bytes.size())) != B_OK)
        return false;
    message = stored;
    return true;
}

bool ComparisonStore::Write(const BMessage& message) const
{
    // Flattened before the disk is touched: a message that cannot be flattened leaves the folder
    // and the old store as they were.
    std::string bytes;
    if (message.Flatten(&bytes) != B_OK)
        return false;
    std::string path = static_cast<const char*>(WritePath());
    std::string folder = storage::ParentOf(path);
    if (create_directory(folder.c_str(), 0700) != B_OK)
        return false;

    return storage::ReplaceFile(path, [&](int fd) {
               return storage::WriteAll(fd, bytes.data(), bytes.size());
           }) == B_OK;
}
