// The disk tests: file output and input, and the file life cycle.
#include "engine/Benchmark.h"

#include "engine/FileLife.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const size_t kBlockSize = 4096;

// The scratch file, opened without following a link. For writing it is always created
// anew: a file left from an earlier run is removed first, which is what truncating it did.
FILE* OpenScratch(const char* path, bool write)
{
    int fd;
    if (write) {
        unlink(path);
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } else {
        fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, write ? "wb" : "rb");
    if (!file)
        close(fd);
    return file;
}

} // namespace

void Benchmark::RunFileIO()
{
    LibString path;
    bool haveFolder = ScratchPath("pulsarion_io_test", path);
    const int32 blocks = fCounts.diskBlocks;
    char* buffer = new char[kBlockSize];
    memset(buffer, 0, kBlockSize);

    FILE* file = haveFolder ? OpenScratch(path, true) : nullptr;
    if (!file) {
        fprintf(stderr, "Error writing <%s>\n", static_cast<const char*>(path));
    } else {
        Metric* metric = fResults.NewTest(kMetricDiskOutput, 40000);
        fResults.Calibrate(blocks, 0);
        fResults.StartTimer();
        size_t written = 0;
        for (int32 i = 0; i < blocks; i++)
            written += fwrite(buffer, kBlockSize, 1, file);
        float seconds = fResults.EndTimer();
        // A full disk shows as a short write or a failing final flush: that is no
        // result, not a fast one.
        bool closed = fclose(file) == 0;
        if (written != static_cast<size_t>(blocks) || !closed)
            fprintf(stderr, "Error writing <%s>\n", static_cast<const char*>(path));
        else
            fResults.Record(metric, seconds);
    }

    file = haveFolder ? OpenScratch(path, false) : nullptr;
    if (!file) {
        fprintf(stderr, "Error reading <%s>\n", static_cast<const char*>(path));
    } else {
        Metric* metric = fResults.NewTest(kMetricDiskInput, 40000);
        fResults.Calibrate(blocks, 0);
        fResults.StartTimer();
        size_t read = 0;
        for (int32 i = 0; i < blocks; i++)
            read += fread(buffer, kBlockSize, 1, file);
        float seconds = fResults.EndTimer();
        fclose(file);
        if (read != static_cast<size_t>(blocks))
            fprintf(stderr, "Error reading <%s>\n", static_cast<const char*>(path));
        else
            fResults.Record(metric, seconds);
    }

    delete[] buffer;
    if (haveFolder)
        unlink(path);
}

void Benchmark::RunFileLifeCycle()
{
    LibString path;
    if (!ScratchPath("pulsarion_lc_test", path)) {
        // Without the private folder there is nowhere safe to make the files.
        fprintf(stderr, "Error writing <%s>\n", static_cast<const char*>(path));
        return;
    }
    FileLife life;
    life.SetPathPrefix(path);
    life.SetIndexRange(0, fCounts.lifeCycleFiles - 1);

    const long files = fCounts.lifeCycleFiles;
    Metric* metric = fResults.NewTest(kMetricDiskCreation, 1000);
    fResults.Calibrate(files, 0);
    fResults.StartTimer();
    thread_id thread = life.Go(1);
    status_t exitValue = 0;
    if (thread > 0)
        wait_for_thread(thread, &exitValue);
    float seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);

    metric = fResults.NewTest(kMetricDiskDeletion, 1000);
    fResults.Calibrate(files, 0);
    fResults.StartTimer();
    thread = life.Go(2);
    if (thread > 0)
        wait_for_thread(thread, &exitValue);
    seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);
}
