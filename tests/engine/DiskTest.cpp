// The disk tests: clean-up, error lines, links in the scratch folder, and FileLife.
#include "EngineTestSupport.h"

#include "engine/Benchmark.h"
#include "engine/FileLife.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The stream is a temporary, so the text is flushed and the file closed before this returns. An
// existing file is replaced, and a link is followed to its target.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// A file that can't be opened reads as an empty string, so comparing with a non-empty text also
// shows that the file exists.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks a metric up through a key that carries just the description. The tests check the result
// for nullptr before they use it.
Metric* Find(Benchmark& benchmark, const char* name)
{
    Metric key;
    key.Description(name);
    return benchmark.GetResults().Get(&key);
}

// Gives each test two folders: fFolder is the scratch folder under test, and fOther holds a file
// that planted links point at. If the benchmark wrote through such a link, "keep me" would change.
class Disk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With an empty path, In("x") would give "/x", a name in the root folder. A fatal failure
        // here keeps the test body from running.
        ASSERT_FALSE(fFolder.Path().empty());
        fBenchmark.SetCounts(BenchmarkCounts::Tiny());
        fBenchmark.SetScratchFolder(fFolder.Path().c_str());
        fOutside = fOther.Path() + "/precious";
        WriteFile(fOutside, "keep me");
    }

    std::string In(const std::string& name) { return fFolder.Path() + "/" + name; }

    // Members are destroyed in reverse order, so the benchmark goes before the folders whose paths
    // it was given.
    ScratchDir fFolder;
    ScratchDir fOther;
    std::string fOutside;
    Benchmark fBenchmark;
};

TEST_F(Disk, FileIOLeavesNothingOfItsOwnAndRecordsBothPhases)
{
    // A file and a link under the old fixed name may belong to another run: they are left
    // alone, and the link's target is never written through.
    WriteFile(In("pulsarion_io_test"), "stale");
    ASSERT_EQ(symlink(fOutside.c_str(), In("pulsarion_io_test.link").c_str()), 0);
    // The second round shows that the first left nothing in its way, and gives each metric the
    // second entry checked below.
    for (int round = 0; round < 2; round++)
        fBenchmark.RunFileIO();
    std::vector<std::string> entries = fFolder.Entries();
    // Entries are compared by position, hence the sort. Comparing the whole listing also catches a
    // leftover under a name nobody thought of.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"pulsarion_io_test", "pulsarion_io_test.link"}));
    EXPECT_EQ(ReadFile(In("pulsarion_io_test")), "stale");
    EXPECT_EQ(ReadFile(fOutside), "keep me");
    EXPECT_TRUE(fBenchmark.GetResults().Failures().empty());
    for (const char* name : {"Disk File Output", "Disk File Input"}) {
        Metric* metric = Find(fBenchmark, name);
        ASSERT_NE(metric, nullptr) << name;
        EXPECT_EQ(metric->Count(), 2);
        EXPECT_FALSE(metric->Missing(0) || metric->Missing(1)) << name;
        EXPECT_EQ(metric->NbrCycles(), 40000);
        EXPECT_STREQ(metric->Units(), "KB/sec");
    }
}

// Metric names, and the failure each must carry: "<metric> at <n> CPU: <reason>", n the
// processors of the first configuration (all of them).
void ExpectFailures(Benchmark& benchmark, const std::vector<const char*>& metrics,
                    const std::vector<std::string>& reasonStarts, const std::string& reasonEnd)
{
    // Failures are matched by position, so callers list the metrics in the order the phases record
    // them. A failed ASSERT here leaves this helper, not the calling test.
    const std::vector<std::string>& failures = benchmark.GetResults().Failures();
    ASSERT_EQ(failures.size(), metrics.size());
    ASSERT_EQ(reasonStarts.size(), metrics.size());
    for (size_t i = 0; i < metrics.size(); i++) {
        // With 4 processors and a reason "cannot open /s", the line has to begin "Disk File Output
        // at 4 CPU: cannot open /s".
        std::string start = std::string(metrics[i]) + " at " +
                            std::to_string(benchmark.GetResults().NbrCpus()) +
                            " CPU: " + reasonStarts[i];
        EXPECT_EQ(failures[i].compare(0, start.size(), start), 0) << failures[i];
        // Start and end may not overlap: a line cut short must not satisfy both checks with the
        // same characters.
        EXPECT_GE(failures[i].size(), start.size() + reasonEnd.size());
        EXPECT_EQ(failures[i].substr(failures[i].size() - reasonEnd.size()), reasonEnd)
            << failures[i];
        Metric* metric = Find(benchmark, metrics[i]);
        ASSERT_NE(metric, nullptr) << metrics[i];
        // A failed phase still adds its entry, marked missing. A stopped phase, tested further
        // down, adds none.
        EXPECT_EQ(metric->Count(), 1);
        EXPECT_TRUE(metric->Missing(0)) << metrics[i];
    }
}

// The order is that of RunFileIO followed by RunFileLifeCycle. Tests that hand this list to
// ExpectFailures must run the two in that order.
const std::vector<const char*> kDiskMetrics = {"Disk File Output", "Disk File Input",
                                               "Disk File Creation", "Disk File Deletion"};

TEST_F(Disk, EachPhaseRepeatsUntilItFillsTheMinimumTime)
{
    // One clock step of 1000 us a timed pass against 10 000 us to fill: ten repetitions of
    // every phase, chosen at the first configuration and kept at the second, whose passes
    // take 5000 us each.
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.minTime = 10000;
    fBenchmark.SetCounts(counts);
    fBenchmark.SetClock(SteppingClock);
    // SteppingClock works on globals shared with other tests, so time restarts here and the step
    // is set before the benchmark reads the clock.
    gClockNow = 0;
    // At 1000 us a pass, 10000 / 1000 gives ten repetitions. At 5000 us two would fill the time,
    // so still finding ten in the second round proves the first choice was kept.
    for (bigtime_t step : {1000, 5000}) {
        gClockStep = step;
        fBenchmark.RunFileLifeCycle();
        fBenchmark.RunFileIO();
    }
    fBenchmark.SetClock(nullptr);

    EXPECT_TRUE(fFolder.Entries().empty());
    EXPECT_TRUE(fBenchmark.GetResults().Failures().empty());
    for (const char* name :
         {"Disk File Output", "Disk File Input", "Disk File Creation", "Disk File Deletion"}) {
        SCOPED_TRACE(name);
        Metric* metric = Find(fBenchmark, name);
        ASSERT_NE(metric, nullptr);
        EXPECT_EQ(metric->Repetitions(), 10);
        ASSERT_EQ(metric->Count(), 2);
        // Less the calibration of a few empty passes, far below a step.
        EXPECT_NEAR(metric->TimeAt(0), 0.001f, 1e-4f);
        // The time is that of one pass in seconds, not the sum: ten passes of 5000 us would add up
        // to 0.05.
        EXPECT_NEAR(metric->TimeAt(1), 0.005f, 1e-4f);
        for (int32 entry = 0; entry < 2; entry++) {
            const MeasureDetail* detail = metric->DetailAt(entry);
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->repetitions, 10);
        }
    }
}

// A clock that asks the benchmark to stop at its gStopAt-th reading, and counts them.
Benchmark* gStopping = nullptr;
int gReadings = 0;
int gStopAt = 0;

bigtime_t StoppingClock()
{
    // Counting comes first, so readings are numbered from 1. The test for equality makes the
    // request once, however often the clock is read afterwards.
    if (++gReadings == gStopAt)
        gStopping->RequestStop();
    // Readings are 1000 us apart, so a pass that reads the clock twice appears to take 1000 us,
    // and the minimum time set below would need 100000 passes.
    return bigtime_t(gReadings) * 1000;
}

TEST_F(Disk, AStopEndsTheRepetitionsAtOnceAndLeavesNothing)
{
    // Repetitions that would fill a hundred seconds: the stop, asked for during the third
    // pass, ends the phase after it, with no result, no failure and no scratch file left.
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.minTime = 100000000;
    for (int test = 0; test < 2; test++) {
        SCOPED_TRACE(test);
        // A new benchmark each round, so the check over all metrics at the end sees the results of
        // one phase alone.
        Benchmark benchmark;
        benchmark.SetCounts(counts);
        benchmark.SetScratchFolder(fFolder.Path().c_str());
        benchmark.SetClock(StoppingClock);
        // StoppingClock dereferences this pointer, so it must be set before the run, and again
        // each round because the benchmark is local to the loop.
        gStopping = &benchmark;
        gReadings = 0;
        gStopAt = 5; // a pass reads the clock twice, at StartTimer and EndTimer
        if (test == 0)
            benchmark.RunFileIO();
        else
            benchmark.RunFileLifeCycle();
        // Readings 1 and 2 are the first pass, 3 and 4 the second. The fifth starts the third pass
        // and asks for the stop, the sixth ends it; a seventh would mean another pass had begun.
        EXPECT_EQ(gReadings, 6);
        EXPECT_TRUE(fFolder.Entries().empty());
        EXPECT_TRUE(benchmark.GetResults().Failures().empty());
        Results& results = benchmark.GetResults();
        // A metric may already exist after a stopped phase, so what counts is that it has no
        // entries.
        for (Metric* metric = results.First(); metric; metric = results.Next())
            EXPECT_EQ(metric->Count(), 0) << metric->Description();
    }
}

TEST_F(Disk, AFolderThatCannotBeOpenedRecordsNoRateAndSaysWhy)
{
    struct Case {
        const char* leaf;
        const char* reason;
    };
    // "missing" is not created at all, while "a-file" is made below as a plain file, so the two
    // cases fail for different reasons.
    const Case kCases[] = {{"missing", "No such file or directory"}, {"a-file", "Not a directory"}};
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.leaf);
        std::string folder = In(test.leaf);
        if (std::string(test.leaf) == "a-file")
            WriteFile(folder, "");
        Benchmark benchmark;
        benchmark.SetCounts(BenchmarkCounts::Tiny());
        benchmark.SetScratchFolder(folder.c_str());
        testing::internal::CaptureStderr();
        benchmark.RunFileIO();
        benchmark.RunFileLifeCycle();
        // The reasons belong in the results, so neither phase may print anything to the error
        // output.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const std::string cannot = "cannot open " + folder + ": ";
        ExpectFailures(benchmark, kDiskMetrics, {cannot, cannot, cannot, cannot}, test.reason);
    }
}

TEST_F(Disk, AnUnwritableFolderRecordsNoRateAndSaysWhy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into a read-only folder";
    // Mode 0500 keeps read and search permission, so the folder can still be opened and the
    // failure comes at creating a file in it.
    ASSERT_EQ(chmod(fFolder.Path().c_str(), 0500), 0);
    fBenchmark.RunFileIO();
    fBenchmark.RunFileLifeCycle();
    // The name is cut after "pulsarion_" because the rest differs between the phases. The input
    // phase wraps the output phase's reason: with nothing written, there is nothing to read.
    const std::string cannot = "cannot create " + fFolder.Path() + "/pulsarion_";
    ExpectFailures(fBenchmark, kDiskMetrics, {cannot, "nothing to read: " + cannot, cannot, cannot},
                   ": Permission denied");
}

TEST_F(Disk, AWriteThatFailsHalfWayRecordsNoRateAndLeavesNothing)
{
    // A file size limit stands in for a full disk: the third block fails (File too large).
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct sigaction ignore = {}, previous = {};
    // By default SIGXFSZ ends the process. Once it is ignored, the write fails with an error that
    // the benchmark can report.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    // Copying the old limits keeps the hard limit as it was, so the soft one can be raised again
    // without privileges.
    struct rlimit small = old;
    // 8192 bytes: blocks of 4096 end at 4096 and 8192, so the third would start right at the
    // limit.
    small.rlim_cur = 2 * 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    fBenchmark.RunFileIO();
    // The limit holds for the whole process, so it is lifted before any check can fail and write
    // output. It goes before the signal handling is restored, or a large write in between could
    // end the process.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    const std::string cannot = "cannot write " + fFolder.Path() + "/pulsarion_io_test-";
    ExpectFailures(fBenchmark, {"Disk File Output", "Disk File Input"},
                   {cannot, "nothing to read: " + cannot}, ": File too large");
    // The two blocks that did fit must be gone too: the failed run removes its partial file.
    EXPECT_TRUE(fFolder.Entries().empty());
}

TEST_F(Disk, LifeCycleRemovesEveryFileOfItsOwnAndNoOther)
{
    // Numbered files under the old fixed names, a planted link among them: not this run's.
    WriteFile(In("pulsarion_lc_test.1"), "old");
    ASSERT_EQ(symlink(fOutside.c_str(), In("pulsarion_lc_test.0").c_str()), 0);
    WriteFile(In("unrelated"), "mine");
    fBenchmark.RunFileLifeCycle();
    std::vector<std::string> entries = fFolder.Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"pulsarion_lc_test.0", "pulsarion_lc_test.1",
                                                 "unrelated"}));
    EXPECT_EQ(ReadFile(In("pulsarion_lc_test.1")), "old");
    EXPECT_EQ(ReadFile(fOutside), "keep me");
    EXPECT_TRUE(fBenchmark.GetResults().Failures().empty());
    for (const char* name : {"Disk File Creation", "Disk File Deletion"}) {
        Metric* metric = Find(fBenchmark, name);
        ASSERT_NE(metric, nullptr) << name;
        EXPECT_EQ(metric->Count(), 1);
        EXPECT_FALSE(metric->Missing(0));
        EXPECT_EQ(metric->NbrCycles(), 1000);
        EXPECT_STREQ(metric->Units(), "files/second");
    }
}

TEST_F(Disk, WhatKilledRunsLeftIsRemovedAndWhatLiveRunsUseIsNot)
{
    // A run holds a lock on its scratch file and folder; a killed run's lock is gone.
    auto make = [&](const std::string& name, bool folder, bool locked) {
        // Plants one scratch entry. It returns the open descriptor if the entry is locked, which
        // the caller must close, and otherwise -1.
        if (folder) {
            EXPECT_EQ(mkdir(In(name).c_str(), 0700), 0);
        }
        int fd = open(In(name).c_str(), folder ? O_RDONLY | O_DIRECTORY : O_RDWR | O_CREAT, 0600);
        EXPECT_GE(fd, 0) << name;
        if (locked) {
            // A flock lock belongs to this opening of the file, so it also conflicts with a second
            // opening in the same process. That lets the test play the part of another live run.
            EXPECT_EQ(flock(fd, LOCK_EX), 0);
        }
        // A file inside means the folder can't be removed until it has been emptied.
        if (folder)
            WriteFile(In(name) + "/pulsarion_lc_test.3", "");
        if (!locked) {
            close(fd);
            return -1;
        }
        return fd;
    };
    make("pulsarion_io_test-00000000dead", false, false);
    make("pulsarion_lc_test-00000000dead", true, false);
    int liveFile = make("pulsarion_io_test-00000000live", false, true);
    int liveFolder = make("pulsarion_lc_test-00000000live", true, true);
    // This link bears the name pattern of a scratch file but is none: both the link and its target
    // have to survive.
    ASSERT_EQ(symlink(fOutside.c_str(), In("pulsarion_io_test-00000000link").c_str()), 0);

    fBenchmark.RunFileIO();
    fBenchmark.RunFileLifeCycle();
    // The locks must last through both phases; closing a descriptor earlier would make its entry
    // look like a killed run's.
    close(liveFile);
    close(liveFolder);

    std::vector<std::string> entries = fFolder.Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"pulsarion_io_test-00000000link",
                                                 "pulsarion_io_test-00000000live",
                                                 "pulsarion_lc_test-00000000live"}));
    EXPECT_EQ(ReadFile(fOutside), "keep me");
    EXPECT_TRUE(fBenchmark.GetResults().Failures().empty());
}

TEST_F(Disk, TwoRunsAtOnceInOneFolderDoNotCollide)
{
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.diskBlocks = 64;
    counts.lifeCycleFiles = 100;
    const int kRounds = 20;
    // Each thread has a benchmark to itself, so what the two runs share through this test is the
    // folder.
    Benchmark runs[2];
    std::vector<std::thread> threads;
    for (Benchmark& run : runs) {
        run.SetCounts(counts);
        run.SetScratchFolder(fFolder.Path().c_str());
        // The lambda holds a reference into runs, which stays valid because the threads are joined
        // before the array goes out of scope.
        threads.emplace_back([&run] {
            for (int round = 0; round < kRounds; round++) {
                run.RunFileLifeCycle();
                run.RunFileIO();
            }
        });
    }
    // Results are read after both joins, when no thread is changing them any more.
    for (std::thread& thread : threads)
        thread.join();
    for (Benchmark& run : runs) {
        // The message is evaluated only when the check fails, that is, when there is a first
        // failure to show.
        EXPECT_TRUE(run.GetResults().Failures().empty()) << run.GetResults().Failures()[0];
        for (const char* name : kDiskMetrics) {
            Metric* metric = Find(run, name);
            ASSERT_NE(metric, nullptr) << name;
            ASSERT_EQ(metric->Count(), kRounds);
            for (int32 entry = 0; entry < kRounds; entry++)
                EXPECT_FALSE(metric->Missing(entry)) << name << " " << entry;
        }
    }
    EXPECT_TRUE(fFolder.Entries().empty());
}

TEST_F(Disk, FileLifeThreadsAndRanges)
{
    std::string prefix = In("f");
    FileLife life;
    life.SetPathPrefix(prefix.c_str());

    // One call of Go on the inclusive range first..last, with the thread name it should show and
    // the folder listing it should leave.
    struct Step {
        long first, last;
        int mode;
        const char* thread;
        std::vector<std::string> after;
    };
    // The steps build on each other: 0..2 are created, 1..2 removed, which leaves f.0 for the last
    // step. Mode 1 creates, while both 2 and 7 remove.
    const Step kSteps[] = {
        {0, 2, 1, "CreateThread", {"f.0", "f.1", "f.2"}},
        {2, 1, 2, "RemoveThread", {"f.0", "f.1", "f.2"}}, // empty range: nothing removed
        {2, 1, 1, "CreateThread", {"f.0", "f.1", "f.2"}},
        {1, 2, 7, "RemoveThread", {"f.0"}},
        {0, 0, 2, "RemoveThread", {}},
    };
    for (const Step& step : kSteps) {
        life.SetIndexRange(step.first, step.last);
        thread_id thread = life.Go(step.mode);
        ASSERT_GT(thread, 0);
        thread_info info;
        // The name is read before the wait, since a thread that has ended and been waited for has
        // no info left.
        ASSERT_EQ(get_thread_info(thread, &info), B_OK);
        EXPECT_STREQ(info.name, step.thread);
        // Starting from -1 shows that the 0 expected below really came from the thread.
        status_t exitValue = -1;
        ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
        EXPECT_EQ(exitValue, 0);
        std::vector<std::string> entries = fFolder.Entries();
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, step.after) << step.first << ".." << step.last;
    }
}

TEST_F(Disk, FileLifeKeepsTheFirstFailure)
{
    std::string notAFolder = In("plain");
    WriteFile(notAFolder, "");
    // A descriptor of a plain file, passed as the folder below, makes creating "f.0" relative to
    // it fail with ENOTDIR.
    int plain = open(notAFolder.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(plain, 0);
    struct Case {
        const char* name;
        std::string prefix;
        int folder;
        bool create;
        int error;
        std::string failed;
    };
    // All three files of the first case are absent, yet the name kept must be that of index 0. An
    // empty last field means the name is not checked.
    const Case kCases[] = {
        {"removing what is not there", In("f"), -1, false, ENOENT, In("f") + ".0"},
        {"inside a file", "f", plain, true, ENOTDIR, "f.0"},
        {"a name too long", In(std::string(250, 'x')), -1, true, ENAMETOOLONG, ""},
        {"all well", In("g"), -1, true, 0, ""},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        // A new object for each case, because the first error sticks and would hide the next one.
        FileLife life;
        life.SetFolder(test.folder);
        life.SetPathPrefix(test.prefix.c_str());
        life.SetIndexRange(0, 2);
        if (test.create)
            life.Create();
        else
            life.Remove();
        EXPECT_EQ(life.Error(), test.error);
        if (!test.failed.empty()) {
            EXPECT_STREQ(life.FailedName(), test.failed.c_str());
        }
        if (test.error == 0) {
            // Removing the same range without an error proves that all three files had been
            // created.
            life.Remove();
            EXPECT_EQ(life.Error(), 0);
        }
    }
    close(plain);
}

TEST_F(Disk, ANameTooLongForItsBufferIsSkipped)
{
    FileLife life;
    life.SetPathPrefix((fFolder.Path() + "/" + std::string(250, 'x')).c_str());
    life.SetIndexRange(0, 1);
    life.Create();
    // 250 characters plus ".0" make 252, which a file system with a limit of 255 would accept, so
    // the refusal comes from FileLife itself. An empty folder also shows that no file was made
    // under a shortened name.
    EXPECT_TRUE(fFolder.Entries().empty());
}

} // namespace
