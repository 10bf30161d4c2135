/*
 * Exercises a result set from construction to printed failures: it counts down the processor
 * configurations, times tests, copies itself, lists devices and goes through a written record.
 * Sets that must match exact text or numbers are built on a fake machine, while those built
 * without one describe the computer the test runs on and are checked for shape only. The fixtures
 * add metrics and devices straight to a set, so a test can state its contents without running a
 * benchmark. CycleCpu drives the order elsewhere: each call that answers true opens the next
 * configuration, and results and failures recorded after it belong to that one.
 */
#include "results/Results.h"

#include "ResultsFixtures.h"
#include "sysinfo/LibDeviceInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace {

using fixtures::AddDevice;
using fixtures::AddMetric;
using fixtures::Machine;

// No machine is passed, so the set describes the real one. The test therefore ties the description
// to the set's own numbers instead of to fixed text.
TEST(ResultsTest, ResetDescribesThisMachine)
{
    Results results(false);
    // The matches in an smatch point into the string that was searched, so the description needs a
    // named string that outlives them.
    const std::string description = results.Description();
    std::smatch match;
    // Group 1 is the processor count in front of the first dash after the bracket: "AT Clone
    // (4-Intel Pentium@200/67MHz) 64MB RAM" gives 4.
    const std::regex shape(R"(^.* \((\d+)-.*@\d+/\d+MHz\) \d+MB RAM$)");
    ASSERT_TRUE(std::regex_match(description, match, shape)) << description;
    EXPECT_EQ(std::stoi(match[1].str()), results.NbrCpus());
    EXPECT_GE(results.NbrCpus(), 1);
    // The countdown starts one above the processor count because CycleCpu has to be called once
    // before the first configuration runs.
    EXPECT_EQ(results.CpuCountdown(), results.NbrCpus() + 1);
    EXPECT_FALSE(results.IsCurrentRun());
    EXPECT_TRUE(Results(true).IsCurrentRun());
}

// Everything that describes the run or the machine goes back to its start, here from two
// processors to four. The calibration is a measured cost of the timing loop, so it outlives the
// reset.
TEST(ResultsTest, ResetClearsTheListsButKeepsTheCalibration)
{
    Results results(false, Machine(2));
    AddMetric(results, {100, 10, {1.0f}});
    AddDevice(results, -1, "screen");
    results.Expanded(true);
    results.Calibrate(10, 0);
    const bigtime_t calibration = results.Calibration();

    results.Reset(Machine(4));
    EXPECT_EQ(results.Size(), 0);
    EXPECT_EQ(results.Devices().Size(), 0);
    EXPECT_FALSE(results.IsExpanded());
    EXPECT_FALSE(results.IconOpen());
    // The fake bus clock of 66666666 Hz is rounded to 67, not cut to 66, and its 16384 pages come
    // out as 64 MB, which is 4 KB a page.
    EXPECT_STREQ(results.Description(), "AT Clone (4-Intel Pentium@200/67MHz) 64MB RAM");
    EXPECT_EQ(results.NbrCpus(), 4);
    EXPECT_EQ(results.Calibration(), calibration);
}

// Callers use CycleCpu as a loop condition, so it must answer true exactly as often as there are
// processors, for large counts as well as for one.
TEST(ResultsTest, CycleCpuIsTrueOncePerProcessor)
{
    for (int32 cpus : {1, 2, 8, 16, 192}) {
        Results results(false, Machine(cpus));
        int32 configurations = 0;
        while (results.CycleCpu())
            configurations++;
        EXPECT_EQ(configurations, cpus);
        // A further call after the end stays false; the countdown does not wrap round into a
        // second run.
        EXPECT_FALSE(results.CycleCpu());
        results.Reset(Machine(cpus));
        EXPECT_TRUE(results.CycleCpu()) << "Reset starts the countdown again";
    }
}

// NewTest both finds and creates. A test that runs again in the next configuration asks by name
// and gets its existing metric, so its times gather in one place.
TEST(ResultsTest, NewTestFindsByExactNameAndKeepsTheFirstCycles)
{
    Results results(false, Machine(1));
    Metric* copy = results.NewTest("Strings Copy", 135);
    ASSERT_NE(copy, nullptr);
    // The name is known, so the 999 is ignored and the metric keeps its 135 cycles.
    EXPECT_EQ(results.NewTest("Strings Copy", 999), copy);
    EXPECT_EQ(copy->NbrCycles(), 135);
    // Names are compared with case, so this is a second metric, placed after the first.
    Metric* other = results.NewTest("strings copy", 7);
    EXPECT_NE(other, copy);
    EXPECT_EQ(other->NbrCycles(), 7);
    ASSERT_EQ(results.Size(), 2);
    EXPECT_EQ(results.Get(0), copy);
    EXPECT_EQ(results.Get(1), other);
}

// The start and stop readings are whole microseconds, while Stop and Elapsed answer in seconds,
// hence the division by 1e6.
TEST(ResultsTest, LibTimerAnswersTheReadingsInSeconds)
{
    LibTimer timer;
    timer.Start();
    const float seconds = timer.Stop();
    EXPECT_GE(timer.StopTime(), timer.StartTime());
    EXPECT_FLOAT_EQ(seconds, static_cast<float>((timer.StopTime() - timer.StartTime()) / 1e6));
    const bigtime_t stop = timer.StopTime();
    EXPECT_GE(timer.Elapsed(), seconds);
    EXPECT_EQ(timer.StopTime(), stop) << "Elapsed leaves the stop reading alone";
}

// The time reported is stop minus start, less the calibration. The expected values are worked out
// from the timer's own readings, so the test does not depend on the speed of the machine.
TEST(ResultsTest, EndTimerSubtractsTheCalibration)
{
    Results results(false, Machine(1));
    // Without iterations there is nothing to measure, so the calibration must be 0 for every call
    // count here, including 0, 7 and -1, which lie outside the range of 1 to 6.
    for (int calls : {0, 1, 6, 7, -1}) {
        results.Calibrate(0, calls);
        EXPECT_EQ(results.Calibration(), 0) << calls;
    }
    results.StartTimer();
    float plain = results.EndTimer();
    EXPECT_FLOAT_EQ(plain, static_cast<float>((results.StopTime() - results.StartTime()) / 1e6));

    results.Calibrate(200000, 3);
    const bigtime_t calibration = results.Calibration();
    EXPECT_GE(calibration, 0);
    results.StartTimer();
    const float corrected = results.EndTimer();
    const float elapsed = static_cast<float>((results.StopTime() - results.StartTime()) / 1e6);
    // Nothing runs between start and stop, so this value can fall below zero and is not raised to
    // it: 2 microseconds elapsed with a calibration of 3000 give about -0.002998 seconds.
    EXPECT_FLOAT_EQ(corrected, elapsed - static_cast<float>(calibration / 1e6));
}

TEST(ResultsTest, CalibrateCallsRandTheGivenNumberOfTimes)
{
    // The calibration must spend exactly the rand() calls a test's loop makes; the state of
    // the generator shows how many were made.
    struct Case {
        long iterations;
        int calls;
        int expectedCalls;
    };
    // Counts of 1 to 6 calls cost iterations times calls, as in 7 x 3 = 21. A count of 0 or 7, or
    // no iterations, must leave the generator untouched.
    const Case kCases[] = {
        {10, 1, 10}, {10, 2, 20}, {7, 3, 21}, {5, 4, 20}, {3, 5, 15},
        {4, 6, 24},  {50, 0, 0},  {50, 7, 0}, {0, 3, 0},
    };
    Results results(false, Machine(1));
    for (const Case& c : kCases) {
        // The same seed gives the same sequence. For 7 x 3 this throws away 21 numbers and keeps
        // the 22nd; after the same seed and a calibration, the next number must be that 22nd one.
        srand(1234);
        for (int i = 0; i < c.expectedCalls; i++)
            rand();
        const int expected = rand();
        srand(1234);
        results.Calibrate(c.iterations, c.calls);
        EXPECT_EQ(rand(), expected) << c.iterations << " x " << c.calls;
    }
}

// Time takes a configuration's index and adds up that column. Index 0 gives 1.5 + 0.25 = 1.75. At
// index 1 the second metric has no time and adds nothing, so 2.0 remains. An index past the end or
// below zero gives 0.
TEST(ResultsTest, TimeAddsOneConfigurationOverAllMetrics)
{
    Results results(false, Machine(2));
    AddMetric(results, {100, 1, {1.5f, 2.0f}});
    AddMetric(results, {200, 1, {0.25f}});
    EXPECT_FLOAT_EQ(results.Time(0), 1.75f);
    EXPECT_FLOAT_EQ(results.Time(1), 2.0f);
    EXPECT_FLOAT_EQ(results.Time(2), 0.0f);
    EXPECT_FLOAT_EQ(results.Time(-1), 0.0f);
}

// Contents, machine description, countdown and display state are copied. The current-run mark and
// the calibration belong to the set that is running, so the target keeps its own false and 0.
TEST(ResultsTest, AssignmentDeepCopiesTheSetButNotItsRunState)
{
    Results source(true, Machine(16));
    std::vector<float> times(16, 0.5f);
    AddMetric(source, {100, 135, times}, "MegaChars/sec");
    AddMetric(source, {200, 195, times}, "MB/sec");
    AddDevice(source, -1, "32 bit color, 1024x768 resolution");
    AddDevice(source, 3, "Acme, Frame Maker");
    source.IconFrame(BRect(2, 19, 17, 34));
    source.Expanded(true);
    source.CycleCpu();
    source.Calibrate(100, 0);

    Results copy(false, Machine(1));
    // The target starts with a metric of its own, so the later size of 2 shows that assignment
    // replaces the list and does not append to it.
    AddMetric(copy, {700, 1, {1.0f}});
    copy = source;

    EXPECT_STREQ(copy.Description(), source.Description());
    EXPECT_EQ(copy.NbrCpus(), 16);
    EXPECT_EQ(copy.CpuCountdown(), source.CpuCountdown());
    EXPECT_EQ(copy.IconFrame(), source.IconFrame());
    EXPECT_TRUE(copy.IsExpanded());
    EXPECT_TRUE(copy.IconOpen());
    EXPECT_FALSE(copy.IsCurrentRun());
    EXPECT_EQ(copy.Calibration(), 0);
    ASSERT_EQ(copy.Size(), 2);
    ASSERT_EQ(copy.Devices().Size(), 2);
    EXPECT_STREQ(copy.Get(0)->Units(), "MegaChars/sec");
    EXPECT_EQ(copy.Get(1)->Count(), 16);
    EXPECT_EQ(copy.Devices().Get(1)->Id(), 3);
    EXPECT_STREQ(copy.Devices().Get(1)->Description(), "Acme, Frame Maker");

    // Separate storage.
    EXPECT_NE(copy.Get(0), source.Get(0));
    // The copy's metric now holds 17 times. The source must still hold 16, which it would not if
    // the two sets shared metrics.
    copy.Get(0)->Time(1.0f);
    EXPECT_EQ(source.Get(0)->Count(), 16);

    Results& self = source;
    // Assigning a set to itself must not empty the lists before they are read.
    source = self;
    EXPECT_EQ(source.Size(), 2);
    EXPECT_EQ(source.Devices().Size(), 2);
}

// Assignment walks the source with the source's own cursors, for metrics and devices alike. Code
// that is stepping through a set with First and Next therefore loses its place if it copies that
// set inside the loop.
TEST(ResultsTest, AssignmentLeavesTheSourceCursorsPastTheEnd)
{
    Results source(false, Machine(1));
    AddMetric(source, {100, 1, {1.0f}});
    AddDevice(source, -1, "screen");
    source.First();
    source.Devices().First();
    Results copy(false, Machine(1));
    copy = source;
    EXPECT_EQ(source.Current(), nullptr);
    EXPECT_EQ(source.Devices().Current(), nullptr);
    EXPECT_EQ(source.Size(), 1);
}

TEST(ResultsTest, FillTheseDevicesListsTheScreenThenOneDevicePerClass)
{
    LibDeviceInfo inventory;
    // Emptied first, so that the rows below are the whole inventory whatever the constructor put
    // in it.
    inventory.Items().Clear();
    struct Row {
        int classId;
        const char* vendor;
        const char* device;
    };
    // Inserted out of class-table order: the table order (Bridge before Display before
    // Mass Storage) decides the device order, and only a class's first device counts.
    const Row kRows[] = {
        {1, "Storage Corp", "Disk Thing"},
        {3, "Acme Graphics", "Frame Maker"},
        {6, "Bridgeworks", "Host Bridge"},
    };
    for (const Row& row : kRows) {
        auto* item = new pciItem(row.classId);
        // Each class gets two devices, the second with " 2" after its name. None of those names is
        // expected below, which shows that just the first counts.
        for (const char* suffix : {"", " 2"}) {
            auto* device = new pciDevice();
            device->VendorLong(row.vendor);
            device->Description((std::string(row.device) + suffix).c_str());
            item->Devices().Insert(device);
        }
        inventory.Items().Insert(item);
    }

    Results results(false, Machine(2));
    // The screen line comes from the machine passed here. The one the set was built with has no
    // screen.
    results.FillTheseDevices(fake::MachineWithScreen(2), inventory);
    struct Expected {
        int32 id;
        const char* description;
    };
    // The screen frame runs from 0 to 1023 and 0 to 767 with both ends included, hence 1024x768.
    const Expected kExpected[] = {
        {-1, "32 bit color, 1024x768 resolution"},
        {6, "Bridgeworks, Host Bridge"},
        {3, "Acme Graphics, Frame Maker"},
        {1, "Storage Corp, Disk Thing"},
    };
    ASSERT_EQ(results.Devices().Size(), 4);
    int i = 0;
    for (RelatedDevices* d = results.Devices().First(); d; d = results.Devices().Next(), i++) {
        EXPECT_EQ(d->Id(), kExpected[i].id) << i;
        EXPECT_STREQ(d->Description(), kExpected[i].description) << i;
    }

    // A machine seen without a display records its devices and no screen line.
    Results plain(false, Machine(2));
    plain.FillTheseDevices(Machine(2), inventory);
    ASSERT_EQ(plain.Devices().Size(), 3);
    // Starting at 1 skips the screen's row, so the same table serves for the three devices that
    // remain.
    i = 1;
    for (RelatedDevices* d = plain.Devices().First(); d; d = plain.Devices().Next(), i++) {
        EXPECT_EQ(d->Id(), kExpected[i].id) << i;
        EXPECT_STREQ(d->Description(), kExpected[i].description) << i;
    }
}

// The device list of a real machine may well be empty, so the test asks for no minimum and checks
// only that no entry carries the screen's id.
TEST(ResultsTest, FillTheseDevicesOnThisMachineHasNoScreenWithoutAProvider)
{
    Results results(false);
    results.FillTheseDevices();
    for (RelatedDevices* d = results.Devices().First(); d; d = results.Devices().Next())
        EXPECT_NE(d->Id(), kScreenDeviceId) << d->Description();
}

TEST(ResultsTest, FillTheseDevicesOnThisMachineStartsWithTheProvidedScreen)
{
    // The provider fills in both references and returns true to say that there is a screen.
    set_screen_provider([](int32& colorSpace, BRect& frame) {
        colorSpace = fake::kColorSpace32;
        frame = fake::kScreenFrame;
        return true;
    });
    Results results(false);
    results.FillTheseDevices();
    // The provider is global to the process. It is taken away before the first assertion that can
    // leave the test, or later tests would see this screen.
    set_screen_provider(nullptr);
    ASSERT_GE(results.Devices().Size(), 1);
    RelatedDevices* screen = results.Devices().First();
    EXPECT_EQ(screen->Id(), kScreenDeviceId);
    const std::string text = screen->Description();
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(^.*, \d+x\d+ resolution$)"))) << text;
    // The processor's model, where the machine tells it, comes right after the screen.
    bool first = true;
    // The walk goes on from the screen entry that First returned. Only the entry right after it
    // may carry the processor's id; the others need a class id of 0 or more.
    for (RelatedDevices* d = results.Devices().Next(); d; d = results.Devices().Next()) {
        if (!(first && d->Id() == kProcessorDeviceId)) {
            EXPECT_GE(d->Id(), 0);
        }
        EXPECT_NE(std::string(d->Description()).find(", "), std::string::npos);
        first = false;
    }
}

TEST(ResultsTest, TheProcessorModelIsADeviceLineThatTheRecordKeeps)
{
    LibDeviceInfo inventory;
    inventory.Items().Clear();
    // The screen line first, then the processor's.
    Results results(false, fake::MachineWithScreen(2));
    results.FillTheseDevices(fake::MachineWithScreen(2), inventory,
                             "AMD EPYC 7B13, family 25 model 1 stepping 1");
    ASSERT_EQ(results.Devices().Size(), 2);
    RelatedDevices* processor = results.Devices().First();
    processor = results.Devices().Next();
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->Id(), kProcessorDeviceId);
    EXPECT_STREQ(processor->Description(), "AMD EPYC 7B13, family 25 model 1 stepping 1");

    // A record without a metric is none that a reader takes.
    results.Record(results.NewTest(kMetricSieve, 195), 1.5f);
    LibString record;
    results.Write(record);
    Results back(false, Machine(1));
    // The reading set starts with no devices, so a processor line found afterwards can only have
    // come from the record.
    back.Devices().Clear();
    EXPECT_TRUE(back.Read(record));
    bool found = false;
    for (RelatedDevices* d = back.Devices().First(); d; d = back.Devices().Next()) {
        if (d->Id() == kProcessorDeviceId)
            found = std::string(d->Description()) == "AMD EPYC 7B13, family 25 model 1 stepping 1";
    }
    EXPECT_TRUE(found) << static_cast<const char*>(record);

    // Without a model there is no such line: the screen's alone.
    Results plain(false, fake::MachineWithScreen(2));
    plain.FillTheseDevices(fake::MachineWithScreen(2), inventory, "");
    EXPECT_EQ(plain.Devices().Size(), 1);
}

} // namespace

namespace {

// A failure is kept once, names the metric and the processors enabled, and leaves the
// metric with no result in that configuration's place; copies keep it, Reset forgets it.
TEST(ResultsTest, AFailureIsNoResultInItsPlaceAndIsNamedOnce)
{
    Results results(false, Machine(3));
    ASSERT_TRUE(results.CycleCpu());
    Metric* metric = results.NewTest(kMetricDiskOutput, 40000);
    results.Record(metric, 2.0f);
    // Two steps without a result in between: the configuration with two processors is passed over,
    // and the failure below falls into the last one, index 2, with one processor.
    ASSERT_TRUE(results.CycleCpu());
    ASSERT_TRUE(results.CycleCpu());
    results.RecordFailure(metric, "cannot write /x: No space left on device");
    results.RecordFailure(metric, "cannot write /x: No space left on device");
    // A failure without a metric is still kept, under the words "A test", and it leaves every
    // metric as it was.
    results.RecordFailure(nullptr, "no thread");

    ASSERT_EQ(metric->Count(), 3);
    EXPECT_FALSE(metric->Missing(0));
    // Recording at index 2 also has to fill the gap at index 1, or the failure would slide into
    // the wrong configuration's place.
    EXPECT_TRUE(metric->Missing(1));
    EXPECT_TRUE(metric->Missing(2));
    EXPECT_EQ(metric->Rate(2), 0.0f);
    const std::vector<std::string> expected = {
        "Disk File Output at 1 CPU: cannot write /x: No space left on device",
        "A test at 1 CPU: no thread"};
    EXPECT_EQ(results.Failures(), expected);

    Results copy(false, Machine(1));
    copy = results;
    EXPECT_EQ(copy.Failures(), expected);
    FILE* out = tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(copy.PrintFailures(out, "p: "), 2);
    // A stream that was written must be repositioned before it is read, and the reading has to
    // start at the first line.
    rewind(out);
    char line[128];
    ASSERT_NE(fgets(line, sizeof(line), out), nullptr);
    EXPECT_STREQ(line, ("p: " + expected[0] + "\n").c_str());
    fclose(out);

    results.Reset(Machine(2));
    EXPECT_TRUE(results.Failures().empty());
}

} // namespace

namespace {

// A metric's failures of one reason make one line, their processor counts as runs.
TEST(ResultsTest, PrintFailuresGroupsAMetricsFailuresOfOneReason)
{
    struct Step {
        int32 cpus;
        const char* reason;
    };
    const Step kSteps[] = {{7, "full"}, {6, "full"}, {5, "full"}, {4, "gone"},
                           {3, "full"}, {2, "full"}, {1, "gone"}};
    Results results(false, Machine(7));
    Metric* metric = results.NewTest(kMetricDiskOutput, 40000);
    for (const Step& step : kSteps) {
        ASSERT_TRUE(results.CycleCpu());
        // Configuration counts up from 0 while the processors count down: 7 - 0 = 7 at the first
        // step, 7 - 6 = 1 at the last.
        ASSERT_EQ(results.NbrCpus() - results.Configuration(), step.cpus);
        results.RecordFailure(metric, step.reason);
    }
    EXPECT_EQ(results.Failures().size(), 7u);
    FILE* out = tmpfile();
    ASSERT_NE(out, nullptr);
    // The answer counts failures, not lines: seven here, although only two lines are printed.
    EXPECT_EQ(results.PrintFailures(out), 7);
    rewind(out);
    std::string text;
    char line[128];
    while (fgets(line, sizeof(line), out))
        text += line;
    fclose(out);
    // Three or more neighbouring counts shrink to a range, so 7, 6, 5 become "7 to 5", while the
    // pair 3, 2 is written out. The gap at 4 splits the run, and the lines follow the order in
    // which their reasons first came up.
    EXPECT_EQ(text, "Disk File Output at 7 to 5, 3, 2 CPU: full\n"
                    "Disk File Output at 4, 1 CPU: gone\n");
}

} // namespace
