/*
 * Packs a results file step by step, keeping outcome in line with what the user has on disk.
 * PackResults works in a Scratch folder whose destructor removes it on every return, runs tar
 * there, moves the archive over the chosen path, then runs zip and moves its file beside it. A
 * failing step returns at once, and outcome.file changes only when the zip file is in place.
 */
#include "export/ResultsPacking.h"

#include "foundation/LibStorage.h"
#include "kits/storage/FindDirectory.h"
#include "kits/storage/Path.h"
#include "kits/storage/SpawnTool.h"
#include "kits/storage/StorageUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "a.txt" gives ".", "/a.txt" gives "/", and "/home/u/a.txt" gives "/home/u".
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A negative status means the tool never ran; other values are reported as its exit status.
std::string ToolFailure(const char* tool, int status)
{
    if (status < 0)
        return std::string(tool) + " could not be started";
    return std::string(tool) + " failed (exit status " + std::to_string(status) + ")";
}

// The scratch folder, removed whatever happens.
class Scratch {
public:
    // An empty fPath tells PackResults that there is no folder. mkdtemp writes the final name over
    // the X's in place, so pattern has to be a writable string.
    Scratch()
    {
        BPath temp;
        if (find_directory(B_COMMON_TEMP_DIRECTORY, &temp) != B_OK)
            return;
        std::string pattern = std::string(temp.Path()) + "/pack-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            fPath = pattern;
    }
    ~Scratch()
    {
        if (!fPath.empty())
            LibUnlink(fPath.c_str());
    }
    const std::string& Path() const { return fPath; }

private:
    std::string fPath;
};

} // namespace

PackTools PackTools::Find()
{
    PackTools tools;
    BPath bin;
    if (find_directory(B_BEOS_BIN_DIRECTORY, &bin) == B_OK && bin.Append("tar") == B_OK &&
        access(bin.Path(), X_OK) == 0)
        tools.tar = bin.Path();
    tools.zip = storage::FindInPath("zip");
    return tools;
}

PackOutcome PackResults(const std::string& path, const PackTools& tools,
                        const std::function<void(const std::string& folder)>& extras)
{
    PackOutcome outcome;
    outcome.file = path;
    Scratch scratch;
    if (scratch.Path().empty()) {
        outcome.problem = "the private temporary folder cannot be used";
        return outcome;
    }
    const std::string folder = scratch.Path() + "/" + kPackFolder;
    if (mkdir(folder.c_str(), 0700) != 0) {
        outcome.problem = std::string("the scratch folder could not be made (") +
                          strerror(errno) + ")";
        return outcome;
    }
    if (extras)
        extras(folder);
    if (!LibCopy(path.c_str(), folder.c_str())) {
        outcome.problem = "the results could not be copied for packing";
        return outcome;
    }
    // No archiver: the results file is what there is, as it is.
    if (tools.tar.empty())
        return outcome;

    storage::ToolRun inScratch;
    inScratch.directory = scratch.Path();
    const std::string archive = scratch.Path() + "/" + kPackArchive;
    // Run inside the scratch folder with relative names, so that the entries begin with "results/"
    // and not with the temporary path.
    int status = storage::RunTool(
        tools.tar, {"-cf", std::string("./") + kPackArchive, kPackFolder}, inScratch);
    if (status != 0) {
        outcome.problem = ToolFailure("tar", status);
        return outcome;
    }
    // From here on the chosen path holds the tar archive, whatever its name ends in.
    if (!LibMove(archive.c_str(), path.c_str())) {
        outcome.problem = "the archive could not be moved to " + path;
        return outcome;
    }
    outcome.archived = true;

    if (tools.zip.empty()) {
        outcome.zipMissing = true;
        return outcome;
    }
    const std::string zipPath = path + ".zip";
    struct stat st;
    // lstat does not follow links, so a symbolic link under this name is refused just as a folder
    // is; a regular file is let through and gives way to the new one.
    if (lstat(zipPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        outcome.problem = zipPath + " is in the way and is not a file";
        return outcome;
    }
    // Compressed into the scratch folder first: zip adds to an archive it finds, and a
    // zip that stops half-way must not leave a broken file under the user's name.
    const std::string compressed = scratch.Path() + "/Pulsarion.zip";
    storage::ToolRun inFolder;
    inFolder.directory = FolderOf(path);
    // Running in the file's own folder with just the leaf name keeps the folder's path out of the
    // zip entry.
    status = storage::RunTool(tools.zip,
                              {"-q", "-" + std::to_string(kPackCompression), compressed,
                               storage::PathArgument(storage::LeafOf(path))},
                              inFolder);
    if (status != 0) {
        outcome.problem = ToolFailure("zip", status);
        return outcome;
    }
    if (!LibMove(compressed.c_str(), zipPath.c_str())) {
        outcome.problem = "the compressed archive could not be moved to " + zipPath;
        return outcome;
    }
    // Removed only after the zip file has its final name, so that a failure further up still
    // leaves the user the archive.
    unlink(path.c_str());
    outcome.compressed = true;
    outcome.file = zipPath;
    return outcome;
}
