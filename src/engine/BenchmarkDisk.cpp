// The disk tests: file output and input, and the file life cycle.
//
// Both work inside their folder through its descriptor, under names of their own made for
// this run ("pulsarion_io_test-<tag>", "pulsarion_lc_test-<tag>/", one tag a run), so two
// runs in one folder never meet. Every write, read, creation and removal is checked: a phase that
// failed records no result for the configuration, with the system's reason. Each phase is
// repeated until its repetitions last the minimum time, the median recorded; a stop is
// looked for between repetitions.
#include "engine/Benchmark.h"

#include "engine/FileLife.h"
#include "engine/Repeated.h"
#include "kits/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const size_t kBlockSize = 4096;

// A name no other run uses: prefix, a dash and the run's tag of random hex digits (a new
// tag when there is none yet or the name is taken), made by fresh exclusive creation inside
// dir: a file (the descriptor open for reading and writing) or, when folder is true, a folder (the
// descriptor is the folder's). The descriptor holds a lock for as long as it is open, which
// tells a live run's scratch files from a dead one's. -1 with errno when none was made.
int CreateUnique(int dir, const char* prefix, bool folder, LibString& tag, std::string& name)
{
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device() ^
                           static_cast<uint64_t>(getpid()));
    for (int attempt = 0; attempt < 100; attempt++) {
        if (attempt > 0 || tag.Length() == 0)
            tag.Formatted("%012llx", static_cast<unsigned long long>(random() & 0xffffffffffffULL));
        name = std::string(prefix) + "-" + static_cast<const char*>(tag);
        const int fd = storage::CreateLocked(dir, name.c_str(), folder);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Removes the scratch files and folders of runs that ended without cleaning up (killed):
// theirs are the ones whose lock can be taken.
void RemoveDeadRuns(int dir)
{
    int scan = dup(dir);
    DIR* listing = scan >= 0 ? fdopendir(scan) : nullptr;
    if (!listing) {
        if (scan >= 0)
            close(scan);
        return;
    }
    const std::string kFile = "pulsarion_io_test-";
    const std::string kFolder = "pulsarion_lc_test-";
    while (struct dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        const bool file = name.compare(0, kFile.size(), kFile) == 0;
        if (!file && name.compare(0, kFolder.size(), kFolder) != 0)
            continue;
        int fd = openat(dir, name.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (file ? 0 : O_DIRECTORY));
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_uid == geteuid() &&
            (file ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode)) &&
            flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (file) {
                unlinkat(dir, name.c_str(), 0);
            } else {
                // Through the folder's own descriptor: only what lies inside it goes.
                int inner = dup(fd);
                DIR* files = inner >= 0 ? fdopendir(inner) : nullptr;
                if (!files && inner >= 0)
                    close(inner);
                while (struct dirent* item = files ? readdir(files) : nullptr) {
                    if (strcmp(item->d_name, ".") != 0 && strcmp(item->d_name, "..") != 0)
                        unlinkat(fd, item->d_name, 0);
                }
                if (files)
                    closedir(files);
                unlinkat(dir, name.c_str(), AT_REMOVEDIR);
            }
        }
        close(fd);
    }
    closedir(listing);
}

// A stream over a copy of the locked descriptor of the input/output file, from its start
// (and for writing, emptied first). Null with the system's reason in error.
FILE* OpenPass(int lock, bool write, int& error)
{
    const int fd = dup(lock);
    const bool ready = fd >= 0 && (!write || ftruncate(fd, 0) == 0) && lseek(fd, 0, SEEK_SET) == 0;
    FILE* file = ready ? fdopen(fd, write ? "wb" : "rb") : nullptr;
    if (!file) {
        error = errno;
        if (fd >= 0)
            close(fd);
    }
    return file;
}

LibString Reason(const char* what, const LibString& folder, const std::string& name, int error)
{
    LibString reason;
    reason.Formatted("%s %s/%s: %s", what, static_cast<const char*>(folder), name.c_str(),
                     strerror(error));
    return reason;
}

} // namespace

void Benchmark::RunFileIO()
{
    Metric* output = fResults.NewTest(kMetricDiskOutput, 40000);
    Metric* input = fResults.NewTest(kMetricDiskInput, 40000);
    LibString folderPath;
    LibString reason;
    const int folder = OpenScratchFolder(folderPath, reason);
    if (folder < 0) {
        fResults.RecordFailure(output, reason);
        fResults.RecordFailure(input, reason);
        return;
    }

    const int32 blocks = fCounts.diskBlocks;
    char* buffer = new char[kBlockSize];
    memset(buffer, 0, kBlockSize);

    RemoveDeadRuns(folder);
    std::string name = "pulsarion_io_test";
    // Keeps the lock (and so the file) this run's through both phases; every pass works on
    // a copy of this descriptor, never on the name again.
    const int lock = CreateUnique(folder, "pulsarion_io_test", false, fScratchTag, name);
    const int kStopped = -1;

    // One pass of the output phase, the file written anew from its start: 0, the system's
    // error, or kStopped.
    auto writePass = [&](float& seconds) -> int {
        int error = 0;
        FILE* file = OpenPass(lock, true, error);
        if (!file)
            return error;
        fResults.Calibrate(blocks, 0);
        fResults.StartTimer();
        int32 done = 0;
        for (; done < blocks; done++) {
            // A slow disk may take seconds: a stop is looked at every megabyte.
            if ((done & 255) == 255 && StopRequested())
                break;
            if (fwrite(buffer, kBlockSize, 1, file) != 1)
                break;
        }
        seconds = fResults.EndTimer();
        const bool stopped = done < blocks && StopRequested();
        error = done < blocks && !stopped ? errno : 0;
        // A full disk may show only in the final flush: that is no result, not a fast one.
        if (fclose(file) != 0 && error == 0 && !stopped)
            error = errno;
        if (stopped)
            return kStopped;
        return error != 0 || done == blocks ? error : EIO;
    };
    // One pass of the input phase over the whole file: 0 or the system's error.
    auto readPass = [&](float& seconds) -> int {
        int error = 0;
        FILE* file = OpenPass(lock, false, error);
        if (!file)
            return error;
        fResults.Calibrate(blocks, 0);
        fResults.StartTimer();
        int32 done = 0;
        for (; done < blocks; done++) {
            if (fread(buffer, kBlockSize, 1, file) != 1)
                break;
        }
        seconds = fResults.EndTimer();
        // A short file ends the reads early without an errno of its own.
        error = done < blocks ? (ferror(file) ? errno : EIO) : 0;
        fclose(file);
        return error;
    };
    // The repetitions of one phase, a stop looked for between them: 0, the error of the pass
    // that failed, or kStopped.
    auto repeat = [&](Metric* metric, auto& pass) -> int {
        RepeatedMeasure measure(fResults, metric, fCounts.minTime);
        while (!measure.Done()) {
            if (StopRequested())
                return kStopped;
            float seconds = 0.0f;
            const int error = pass(seconds);
            if (error != 0)
                return error;
            measure.Add(seconds);
        }
        measure.Record();
        return 0;
    };

    const int written = lock >= 0 ? repeat(output, writePass) : errno;
    if (written == kStopped || StopRequested()) {
        // A stopped run keeps no result and no failure.
    } else if (written != 0) {
        reason = Reason(lock >= 0 ? "cannot write" : "cannot create", folderPath, name, written);
        fResults.RecordFailure(output, reason);
        // The input phase reads what the output phase wrote; there is nothing to read.
        LibString nothing;
        nothing.Formatted("nothing to read: %s", static_cast<const char*>(reason));
        fResults.RecordFailure(input, nothing);
    } else {
        const int read = repeat(input, readPass);
        if (read != 0 && read != kStopped)
            fResults.RecordFailure(input, Reason("cannot read", folderPath, name, read));
    }

    delete[] buffer;
    if (lock >= 0) {
        unlinkat(folder, name.c_str(), 0);
        close(lock);
    }
    close(folder);
}

void Benchmark::RunFileLifeCycle()
{
    Metric* creation = fResults.NewTest(kMetricDiskCreation, 1000);
    Metric* deletion = fResults.NewTest(kMetricDiskDeletion, 1000);
    LibString folderPath;
    LibString reason;
    const int folder = OpenScratchFolder(folderPath, reason);
    if (folder < 0) {
        // Without the folder there is nowhere safe to make the files.
        fResults.RecordFailure(creation, reason);
        fResults.RecordFailure(deletion, reason);
        return;
    }
    // The files go into a folder of this run's own, made (and checked) through the
    // descriptor of the scratch folder.
    RemoveDeadRuns(folder);
    std::string own;
    int files = CreateUnique(folder, "pulsarion_lc_test", true, fScratchTag, own);
    if (files < 0) {
        reason = Reason("cannot create", folderPath, own, errno);
        fResults.RecordFailure(creation, reason);
        fResults.RecordFailure(deletion, reason);
        close(folder);
        return;
    }
    const std::string ownPath = std::string(static_cast<const char*>(folderPath)) + "/" + own;

    FileLife life;
    life.SetFolder(files);
    life.SetPathPrefix("pulsarion_lc_test");
    life.SetIndexRange(0, fCounts.lifeCycleFiles - 1);

    struct Phase {
        Metric* metric;
        int mode;
        const char* what;
        RepeatedMeasure measure;
        bool failed;
    };
    Phase phases[] = {
        {creation, 1, "cannot create", RepeatedMeasure(fResults, creation, fCounts.minTime), false},
        {deletion, 2, "cannot delete", RepeatedMeasure(fResults, deletion, fCounts.minTime), false},
    };
    // Each repetition creates the files and deletes them again, so both phases repeat
    // together, as often as the one that needs more repetitions asks. A failure ends the
    // repetitions after its pass; a phase that never failed keeps the median of its own.
    bool stopped = false;
    bool failed = false;
    for (int32 pass = 0; !failed && !(phases[0].measure.Done() && phases[1].measure.Done());
         pass++) {
        for (Phase& phase : phases) {
            if (StopRequested()) {
                stopped = true;
                break;
            }
            fResults.Calibrate(fCounts.lifeCycleFiles, 0);
            fResults.StartTimer();
            thread_id thread = life.Go(phase.mode);
            status_t exitValue = 0;
            bool ran = thread > 0 && wait_for_thread(thread, &exitValue) == B_OK;
            float seconds = fResults.EndTimer();
            if (!ran) {
                LibString failure;
                failure.Formatted("%s files in %s: no thread", phase.what, ownPath.c_str());
                fResults.RecordFailure(phase.metric, failure);
                phase.failed = true;
            } else if (life.Error() != 0) {
                fResults.RecordFailure(phase.metric, Reason(phase.what, LibString(ownPath.c_str()),
                                                            life.FailedName(), life.Error()));
                phase.failed = true;
            } else {
                phase.measure.Add(seconds);
            }
            failed = failed || phase.failed;
        }
        if (stopped)
            break;
        if (pass == 0 && !failed) {
            const int32 both = std::max(phases[0].measure.Wanted(), phases[1].measure.Wanted());
            phases[0].measure.Want(both);
            phases[1].measure.Want(both);
        }
    }
    for (Phase& phase : phases) {
        if (!stopped && !phase.failed)
            phase.measure.Record();
    }

    // The folder goes, and whatever a failed deletion or a stop left in it first.
    if (unlinkat(folder, own.c_str(), AT_REMOVEDIR) != 0 && errno == ENOTEMPTY) {
        life.Remove();
        unlinkat(folder, own.c_str(), AT_REMOVEDIR);
    }
    close(files);
    close(folder);
}
