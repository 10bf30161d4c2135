// The run controller: configurations, dispatch order, status texts, processor switching,
// the thread finished message, stopping and destruction during a run.
#include "EngineTestSupport.h"

#include "engine/Benchmark.h"
#include "engine/Repeated.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Records processor switching instead of doing it.
std::mutex gSwitchLock;
std::vector<std::pair<int32, bool>> gSwitches;

void RecordSwitch(int32 processor, bool enabled)
{
    std::lock_guard<std::mutex> lock(gSwitchLock);
    gSwitches.emplace_back(processor, enabled);
}

std::vector<std::pair<int32, bool>> TakeSwitches()
{
    std::lock_guard<std::mutex> lock(gSwitchLock);
    return std::exchange(gSwitches, {});
}

std::vector<std::pair<int32, bool>> TakeSwitchesPeek()
{
    std::lock_guard<std::mutex> lock(gSwitchLock);
    return gSwitches;
}

// n - 1 down to 1 off, then n - 1 down to 1 on.
std::vector<std::pair<int32, bool>> ExpectedSwitches(int32 cpus)
{
    std::vector<std::pair<int32, bool>> expected;
    for (int32 p = cpus - 1; p > 0; p--)
        expected.emplace_back(p, false);
    for (int32 p = cpus - 1; p > 0; p--)
        expected.emplace_back(p, true);
    return expected;
}

std::vector<std::string> Names(Results& results)
{
    std::vector<std::string> names;
    for (Metric* metric = results.First(); metric; metric = results.Next())
        names.push_back(metric->Description());
    return names;
}

class BenchmarkRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        TakeSwitches();
        fBenchmark.SetCounts(BenchmarkCounts::Tiny());
        fBenchmark.SetCpuSwitch(RecordSwitch);
        fBenchmark.SetScratchFolder(fScratch.Path().c_str());
    }

    // Runs on cpus made-up processors and waits for the thread finished message.
    void Run(int32 cpus)
    {
        LibSysInfo machine = fake::Machine(cpus);
        fBenchmark.SetMachine(&machine);
        ASSERT_EQ(fBenchmark.Go("benchmark", fCollector.NewMessenger(), 20, false), B_OK);
        ASSERT_TRUE(fCollector->WaitFinished());
    }

    ScratchDir fScratch;
    CollectorScope fCollector;
    Benchmark fBenchmark;
};

TEST_F(BenchmarkRun, WalksEveryConfigurationFromAllProcessorsDownToOne)
{
    for (int32 cpus : {1, 2, 4}) {
        SCOPED_TRACE(cpus);
        fBenchmark.SetAllTests(false);
        fBenchmark.SetTest(kTestStrings, true);
        fBenchmark.SetTest(kTestSieve, true);
        CollectorScope collector;
        LibSysInfo machine = fake::Machine(cpus);
        fBenchmark.SetMachine(&machine);
        ASSERT_EQ(fBenchmark.Go("benchmark", collector.NewMessenger(), 20, false), B_OK);
        ASSERT_TRUE(collector->WaitFinished());

        std::vector<std::string> expected;
        for (int32 enabled = cpus; enabled >= 1; enabled--) {
            for (const char* name : {"Strings", "Sieve"}) {
                expected.push_back(std::string("Testing ") + name + " (cpu " +
                                   std::to_string(enabled) + "/" + std::to_string(cpus) + ")");
            }
        }
        EXPECT_EQ(collector->Statuses(), expected);
        EXPECT_EQ(TakeSwitches(), ExpectedSwitches(cpus));
        EXPECT_EQ(collector->FinishedName(), "benchmark");
        EXPECT_EQ(collector->FinishedStatus(), 0);
        EXPECT_EQ(collector->FinishedCount(), 1);

        Results& results = fBenchmark.GetResults();
        EXPECT_EQ(results.NbrCpus(), cpus);
        EXPECT_EQ(Names(results),
                  (std::vector<std::string>{"Strings Copy", "Strings Compare", "Sieve"}));
        for (Metric* metric = results.First(); metric; metric = results.Next())
            EXPECT_EQ(metric->Count(), cpus) << metric->Description();
    }
}

// Every test of both configurations in dispatch order, and what each records.
TEST_F(BenchmarkRun, DispatchOrderStatusTextsAndMetrics)
{
    // A thousand compares last about as long as the calibration subtracted from them: often
    // nothing is left, which is no result. Enough of them to measure, and repeated, so that
    // one calibration a busy machine held up (longer than the copies) is outvoted.
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.stringIterations = 100000;
    counts.minTime = 5000;
    fBenchmark.SetCounts(counts);
    fBenchmark.SetAllTests(true);
    testing::internal::CaptureStderr();
    Run(2);
    std::string diagnostics = testing::internal::GetCapturedStderr();

    const char* const kOrder[] = {"Graphics", "Strings",        "Memory",           "Savage",
                                  "Ackerman", "Dhrystone",      "Fourier",          "Whetstone",
                                  "Sieve",    "Disk LifeCycle", "Disk Input/Output"};
    std::vector<std::string> expected;
    for (int enabled : {2, 1}) {
        for (const char* name : kOrder)
            expected.push_back(std::string("Testing ") + name + " (cpu " + std::to_string(enabled) +
                               "/2)");
    }
    EXPECT_EQ(fCollector->Statuses(), expected);
    // Without a graphics window the graphics test records nothing and says so.
    EXPECT_EQ(CountLines(diagnostics, "Graphics tests not run"), 2);

    struct Row {
        const char* name;
        int32 code;
        const char* units;
        int32 cycles; // -1: the sieve's pass count
    };
    const Row kRows[] = {
        {"Strings Copy", 100, "MegaChars/sec", 135},
        {"Strings Compare", 101, "MegaChars/sec", 135},
        {"Memory", 200, "MB/sec", 195},
        {"Savage", 300, "KIPS", 300},
        {"Ackerman", 400, "IPS", 6000},
        {"Dhrystone", 500, "IPS", 1600000},
        {"Fourier", 550, "FLOPS", 100},
        {"Whetstone", 600, "MWIPS", 100},
        {"Ten Sequential Whetstones", 601, "seconds", 0},
        {"Ten Threaded Whetstones", 602, "seconds", 0},
        {"Sieve", 700, "IPS", -1},
        {"Disk File Creation", 900, "files/second", 1000},
        {"Disk File Deletion", 901, "files/second", 1000},
        {"Disk File Output", 800, "KB/sec", 40000},
        {"Disk File Input", 801, "KB/sec", 40000},
    };
    Results& results = fBenchmark.GetResults();
    ASSERT_EQ(results.Size(), int32(std::size(kRows)));
    Metric* metric = results.First();
    for (const Row& row : kRows) {
        ASSERT_NE(metric, nullptr);
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(metric->Description(), row.name);
        EXPECT_EQ(metric->Index(), row.code);
        EXPECT_STREQ(metric->Units(), row.units);
        if (row.cycles >= 0)
            EXPECT_EQ(metric->NbrCycles(), row.cycles);
        else
            EXPECT_GE(metric->NbrCycles(), 1);
        ASSERT_EQ(metric->Count(), 2);
        for (int32 entry = 0; entry < 2; entry++)
            EXPECT_GT(metric->TimeAt(entry), 0.0f) << "entry " << entry;
        metric = results.Next();
    }
    // The scratch files are gone.
    EXPECT_TRUE(fScratch.Entries().empty());
}

TEST_F(BenchmarkRun, NoTestStillWalksTheConfigurationsAndRecordsTheDevices)
{
    Run(3);
    EXPECT_TRUE(fCollector->Statuses().empty());
    EXPECT_EQ(TakeSwitches(), ExpectedSwitches(3));
    Results& results = fBenchmark.GetResults();
    EXPECT_EQ(results.Size(), 0);
    // The devices of this machine, and, as the engine installs no screen provider, no
    // screen line.
    Results expected(false);
    expected.FillTheseDevices();
    EXPECT_EQ(results.Devices().Size(), expected.Devices().Size());
    for (RelatedDevices* d = results.Devices().First(); d; d = results.Devices().Next()) {
        EXPECT_NE(d->Id(), kScreenDeviceId) << d->Description();
        if (d->Id() != kProcessorDeviceId) {
            EXPECT_GE(d->Id(), 0);
        }
    }
}

TEST_F(BenchmarkRun, WithoutAMessengerTheRunSendsNothingAndStillRuns)
{
    fBenchmark.SetTest(kTestAckerman, true);
    LibSysInfo machine = fake::Machine(2);
    fBenchmark.SetMachine(&machine);
    EXPECT_EQ(fBenchmark.Go("benchmark", nullptr, 20, true), B_OK);
    Metric key;
    key.Description("Ackerman");
    Metric* metric = fBenchmark.GetResults().Get(&key);
    ASSERT_NE(metric, nullptr);
    EXPECT_EQ(metric->Count(), 2);
}

// The graphics hook runs before the disk tests: it takes the scratch folder away or brings
// it back, so that the disk output fails in one configuration and works in the other.
struct FolderPlan {
    std::string path;
    std::vector<bool> present; // per configuration
    int calls = 0;
};

void ShapeFolder(Benchmark&, void* cookie)
{
    FolderPlan* plan = static_cast<FolderPlan*>(cookie);
    if (plan->calls >= int(plan->present.size()))
        return;
    if (plan->present[plan->calls++])
        mkdir(plan->path.c_str(), 0700);
    else
        rmdir(plan->path.c_str());
}

TEST_F(BenchmarkRun, AMissedConfigurationKeepsItsPlaceAsNoResult)
{
    const std::vector<bool> kPlans[] = {{false, true}, {true, false}};
    for (const std::vector<bool>& present : kPlans) {
        SCOPED_TRACE(present[0] ? "fails second" : "fails first");
        FolderPlan plan;
        plan.path = fScratch.Path() + "/folder";
        plan.present = present;
        fBenchmark.SetScratchFolder(plan.path.c_str());
        fBenchmark.SetGraphicsRunner(ShapeFolder, &plan);
        fBenchmark.SetAllTests(false);
        fBenchmark.SetTest(kTestGraphics, true);
        fBenchmark.SetTest(kTestDiskIO, true);
        LibSysInfo machine = fake::Machine(2);
        fBenchmark.SetMachine(&machine);
        fBenchmark.Go("benchmark", nullptr, 20, true);
        rmdir(plan.path.c_str());

        // Named once per metric, at the configuration that failed, with the system's reason.
        const std::string cpus = present[0] ? "1" : "2";
        const std::string reason =
            " at " + cpus + " CPU: cannot open " + plan.path + ": No such file or directory";
        EXPECT_EQ(
            fBenchmark.GetResults().Failures(),
            (std::vector<std::string>{"Disk File Output" + reason, "Disk File Input" + reason}));
        Metric key;
        key.Description("Disk File Output");
        Metric* metric = fBenchmark.GetResults().Get(&key);
        ASSERT_NE(metric, nullptr);
        ASSERT_EQ(metric->Count(), 2);
        for (int32 entry = 0; entry < 2; entry++) {
            if (present[entry])
                EXPECT_GT(metric->TimeAt(entry), 0.0f);
            else
                EXPECT_TRUE(metric->Missing(entry));
        }
    }
}

// Destroying the benchmark, or asking it to stop, during a run: the thread stops at the
// next safe point, the destructor waits for it, and every processor comes back on.
TEST(BenchmarkStop, DestroyOrStopDuringARun)
{
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "stop");
        TakeSwitches();
        CollectorScope collector;
        auto benchmark = std::make_unique<Benchmark>();
        BenchmarkCounts counts = BenchmarkCounts::Tiny();
        counts.configurationPause = 60000000; // far longer than the test may take
        benchmark->SetCounts(counts);
        benchmark->SetCpuSwitch(RecordSwitch);
        benchmark->SetTest(kTestAckerman, true);
        LibSysInfo machine = fake::Machine(8);
        benchmark->SetMachine(&machine);
        ASSERT_EQ(benchmark->Go("benchmark", collector.NewMessenger(), 20, false), B_OK);
        // The first configuration is done once processor 7 goes off; the run then pauses.
        for (int i = 0; i < 2000 && TakeSwitchesPeek().empty(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));

        if (destroy)
            benchmark.reset();
        else
            benchmark->RequestStop();
        // The message was sent before the thread ended; it may still be on its way.
        ASSERT_TRUE(collector->WaitFinished());
        EXPECT_EQ(collector->FinishedCount(), 1);
        std::vector<bool> on(8, true);
        for (const auto& [processor, enabled] : TakeSwitches())
            on[processor] = enabled;
        EXPECT_EQ(on, std::vector<bool>(8, true));
        if (!destroy) {
            // A stopped run is not complete: no devices are recorded.
            EXPECT_EQ(benchmark->GetResults().Devices().Size(), 0);
            Metric key;
            key.Description("Ackerman");
            Metric* metric = benchmark->GetResults().Get(&key);
            ASSERT_NE(metric, nullptr);
            EXPECT_EQ(metric->Count(), 1);
        }
    }
}

// A stop asked for during a test that would last ten minutes (the sieve's time, or
// Whetstone's repetitions) ends it at once, with no result for it.
TEST(BenchmarkStop, ALongTestStopsWhenAsked)
{
    struct Case {
        BenchmarkTest test;
        const char* metric;
        bigtime_t BenchmarkCounts::*length;
    };
    const Case kCases[] = {
        {kTestSieve, "Sieve", &BenchmarkCounts::sieveDuration},
        {kTestWhetstone, "Whetstone", &BenchmarkCounts::minTime},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.metric);
        CollectorScope collector;
        Benchmark benchmark;
        BenchmarkCounts counts = BenchmarkCounts::Tiny();
        counts.*c.length = 600000000; // far beyond the wait below
        benchmark.SetCounts(counts);
        benchmark.SetCpuSwitch(RecordSwitch);
        benchmark.SetTest(c.test, true);
        LibSysInfo machine = fake::Machine(1);
        benchmark.SetMachine(&machine);
        ASSERT_EQ(benchmark.Go("benchmark", collector.NewMessenger(), 20, false), B_OK);
        for (int i = 0; i < 2000 && collector->Statuses().empty(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(collector->Statuses().empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        benchmark.RequestStop();
        ASSERT_TRUE(collector->WaitFinished());

        Metric key;
        key.Description(c.metric);
        Metric* metric = benchmark.GetResults().Get(&key);
        ASSERT_NE(metric, nullptr);
        EXPECT_TRUE(metric->Missing(0));
        EXPECT_TRUE(benchmark.GetResults().Failures().empty());
    }
}

// The same with the real processor switching of this process.
TEST(BenchmarkStop, DestroyingDuringARunSwitchesTheRealProcessorsBackOn)
{
    system_info info;
    get_system_info(&info);
    if (info.cpu_count < 2)
        GTEST_SKIP() << "one processor: nothing is ever switched off";
    auto benchmark = std::make_unique<Benchmark>();
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.configurationPause = 60000000;
    benchmark->SetCounts(counts);
    benchmark->SetTest(kTestAckerman, true);
    ASSERT_EQ(benchmark->Go("benchmark", nullptr, 20, false), B_OK);
    int32 last = info.cpu_count - 1;
    for (int i = 0; i < 2000 && _kget_cpu_state_(last); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(_kget_cpu_state_(last));
    benchmark.reset();
    for (int32 processor = 0; processor < info.cpu_count; processor++)
        EXPECT_TRUE(_kget_cpu_state_(processor)) << processor;
}

TEST(BenchmarkTests, Ackermann)
{
    struct Case {
        int m, n, value;
    };
    const Case kCases[] = {{0, 0, 1}, {1, 1, 3}, {2, 2, 7}, {3, 3, 61}, {0, 5, 6}, {2, 0, 3}};
    Benchmark benchmark;
    for (const Case& c : kCases)
        EXPECT_EQ(benchmark.Ackerman(c.m, c.n), c.value) << c.m << "," << c.n;
}

TEST(BenchmarkTests, SavageGrowsByOnePerIteration)
{
    // In exact arithmetic the chain returns its argument; the library stays close to it.
    EXPECT_NEAR(Benchmark::Savage(1.0, 300000), 300001.0, 1.0);
    EXPECT_EQ(Benchmark::Savage(1.0, 0), 1.0);
    EXPECT_NEAR(Benchmark::Savage(1.0, 1), 2.0, 1e-9);
}

TEST(BenchmarkTests, SievePassRules)
{
    // 0: one pass although the time is already up; otherwise never before the duration.
    // A later configuration makes the first one's passes, whatever its time.
    for (bigtime_t duration : {bigtime_t(0), bigtime_t(30000)}) {
        Benchmark benchmark;
        BenchmarkCounts counts = BenchmarkCounts::Tiny();
        counts.sieveDuration = duration;
        benchmark.SetCounts(counts);
        benchmark.RunSieve();
        benchmark.RunSieve();
        Metric* metric = benchmark.GetResults().First();
        ASSERT_NE(metric, nullptr);
        EXPECT_STREQ(metric->Description(), "Sieve");
        ASSERT_EQ(metric->Count(), 2);
        if (duration == 0)
            EXPECT_EQ(metric->NbrCycles(), 1);
        else
            EXPECT_GE(metric->NbrCycles(), 1);
        EXPECT_GE(metric->TimeAt(0), float(duration) / 1e6f - 1e-4f);
        EXPECT_GT(metric->TimeAt(1), 0.0f);
    }
}

// A pass clears the flags whose walk ran (i up to 2729: prime 5461 reaches k = 8190 once)
// and leaves the rest set, whatever the flags held before; nothing past the flags changes.
TEST(BenchmarkTests, SievePassClearsTheFlagsWhoseWalkRan)
{
    for (char before : {char(0), char(1), char(7)}) {
        SCOPED_TRACE(int(before));
        std::vector<char> flags(Benchmark::kSieveFlags + 1, before);
        flags[Benchmark::kSieveFlags] = 42;
        Benchmark::SievePass(flags.data());
        for (int32 i : {0, 1, 2728, 2729})
            EXPECT_EQ(flags[i], 0) << i;
        for (int32 i : {2730, 2731, 8189})
            EXPECT_EQ(flags[i], 1) << i;
        EXPECT_EQ(std::count(flags.begin(), flags.begin() + 2730, 0), 2730);
        EXPECT_EQ(std::count(flags.begin() + 2730, flags.end() - 1, 1), 8190 - 2730);
        EXPECT_EQ(flags[Benchmark::kSieveFlags], 42);
    }
}

TEST(BenchmarkTests, SieveRateIsEachConfigurationsOwn)
{
    // The first configuration reads the clock once before the timer, at the timer's start,
    // once per pass and at its end: with 1000 us a reading and 10 000 us to go, pass k
    // ends at (k + 1) x 1000 us, so it makes 9 passes in 10 000 us of timer. The second
    // reads it only at the timer's start and end, so its time is one step, and its rate
    // is the first's 9 passes over that step.
    Benchmark benchmark;
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.sieveDuration = 10000;
    benchmark.SetCounts(counts);
    benchmark.SetClock(SteppingClock);
    gClockNow = 0;
    gClockStep = 1000;
    benchmark.RunSieve();
    gClockStep = 4000;
    benchmark.RunSieve();
    benchmark.SetClock(nullptr);

    Metric* metric = benchmark.GetResults().First();
    ASSERT_NE(metric, nullptr);
    ASSERT_EQ(metric->Count(), 2);
    EXPECT_EQ(metric->NbrCycles(), 9);
    EXPECT_FLOAT_EQ(metric->TimeAt(0), 0.010f);
    EXPECT_FLOAT_EQ(metric->TimeAt(1), 0.004f);
    EXPECT_FLOAT_EQ(metric->Rate(0), 900.0f);
    EXPECT_FLOAT_EQ(metric->Rate(1), 2250.0f);
}

TEST(BenchmarkTests, RepetitionsFillTheMinimumTime)
{
    struct Case {
        bigtime_t oneRun, minTime;
        int32 repetitions;
    };
    const Case kCases[] = {
        {300000, 250000, 1}, {250000, 250000, 1},          {1000, 250000, 250}, {1001, 250000, 250},
        {999, 250000, 251},  {0, 250000, kMaxRepetitions}, {10, 0, 1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ChooseRepetitions(c.oneRun, c.minTime), c.repetitions)
            << c.oneRun << " of " << c.minTime;
}

TEST(BenchmarkTests, RepetitionsAreChosenOnceAndKept)
{
    // One step of the clock per timed run: 1000 us against 10 000 us to fill gives 10
    // repetitions at the first configuration. The second configuration's runs take 5000 us,
    // which alone would give 2; the metric keeps its 10, and each entry is the median.
    Benchmark benchmark;
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    counts.minTime = 10000;
    benchmark.SetCounts(counts);
    benchmark.SetClock(SteppingClock);
    gClockNow = 0;
    gClockStep = 1000;
    benchmark.RunWhetstone();
    gClockStep = 5000;
    benchmark.RunWhetstone();
    benchmark.SetClock(nullptr);

    Results& results = benchmark.GetResults();
    int32 metrics = 0;
    for (Metric* metric = results.First(); metric; metric = results.Next(), metrics++) {
        SCOPED_TRACE(metric->Description());
        EXPECT_EQ(metric->Repetitions(), 10);
        ASSERT_EQ(metric->Count(), 2);
        EXPECT_FLOAT_EQ(metric->TimeAt(0), 0.001f);
        EXPECT_FLOAT_EQ(metric->TimeAt(1), 0.005f);
        for (int32 entry = 0; entry < 2; entry++) {
            const MeasureDetail* detail = metric->DetailAt(entry);
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->repetitions, 10);
            EXPECT_EQ(detail->spread, 0.0f);
            EXPECT_EQ(detail->calibration, 0.0f);
        }
    }
    EXPECT_EQ(metrics, 3);
}

} // namespace
