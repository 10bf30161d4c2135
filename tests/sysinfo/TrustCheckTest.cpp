/*
 * Checks the warnings that TrustCheck gathers about conditions that distort a measured run, and
 * the parsers behind them. The fixture builds a small proc and sys tree in a temporary folder and
 * passes its root to the constructor, so each test decides what the check finds. Quiet() lays down
 * a machine without complaints; a test then changes a file before Start() or between Start() and
 * End(), and reads Warnings() last. Steal and throttling are judged by how far their counters rise
 * between the two calls. The parser test needs no files.
 */
#include "sysinfo/TrustCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A folder of sample proc and sys files, removed afterwards.
class TrustCheckTest : public testing::Test {
public:
    void SetUp() override
    {
        // mkdtemp() writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/trustcheck-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        fRoot = folder;
    }
    void TearDown() override { std::filesystem::remove_all(fRoot); }

    // Creates the folders on the way and replaces the whole file, which lets a test override a
    // single file that Quiet() wrote.
    void Put(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path path = fRoot + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // A quiet machine: performance governors, load 0.10, no steal, no throttling, mains.
    void Quiet()
    {
        // Two processors, so that a case can spoil one of them and leave the other as it was.
        for (const char* cpu : {"cpu0", "cpu1"}) {
            Put(std::string("sys/devices/system/cpu/") + cpu + "/cpufreq/scaling_governor",
                "performance\n");
            // The count starts at 4 and not at 0, so a quiet run also shows that throttling from
            // before the run is not held against it.
            Put(std::string("sys/devices/system/cpu/") + cpu +
                    "/thermal_throttle/core_throttle_count",
                "4\n");
        }
        Put("proc/loadavg", "0.10 0.20 0.30 1/123 4567\n");
        Stat(0);
        Put("sys/class/power_supply/AC/type", "Mains\n");
        Put("sys/class/power_supply/AC/online", "1\n");
    }

    void Stat(unsigned long long steal)
    {
        // Steal is the eighth number of the line. The others add up to 1000 + 200 + 8000 = 9200,
        // the base for the percentages below.
        Put("proc/stat", "cpu  1000 0 200 8000 0 0 0 " + std::to_string(steal) +
                             " 0 0\ncpu0 500 0 100 4000 0 0 0 0 0 0\n");
    }

    std::string fRoot;
};

TEST_F(TrustCheckTest, AQuietMachineHasNoWarnings)
{
    Quiet();
    TrustCheck check(fRoot.c_str());
    check.Start();
    check.End();
    EXPECT_TRUE(check.Warnings().empty());
}

TEST_F(TrustCheckTest, NoFilesNoWarnings)
{
    // The root does not exist, so not one file can be read; what cannot be read gives no warning.
    TrustCheck check((fRoot + "/nothing").c_str());
    check.Start();
    check.End();
    EXPECT_TRUE(check.Warnings().empty());
}

TEST_F(TrustCheckTest, EachWarning)
{
    struct Case {
        const char* name;
        void (*before)(TrustCheckTest&); // changes to the quiet machine before the run
        void (*during)(TrustCheckTest&); // changes while it runs
        const char* warning;
    };
    const Case kCases[] = {
        {"governor",
         [](TrustCheckTest& t) {
             // Only cpu1 changes and cpu0 stays on performance, so looking at the first processor
             // alone would miss it.
             t.Put("sys/devices/system/cpu/cpu1/cpufreq/scaling_governor", "powersave\n");
         },
         [](TrustCheckTest&) {}, "frequency governor \"powersave\", not performance"},
        {"load", [](TrustCheckTest& t) { t.Put("proc/loadavg", "2.15 1.00 0.50 2/99 1\n"); },
         [](TrustCheckTest&) {}, "load average 2.15 before the run (above 0.5)"},
        {"steal", [](TrustCheckTest&) {},
         // 9200 jiffies before; 100 more, 50 of them stolen.
         [](TrustCheckTest& t) { t.Put("proc/stat", "cpu  1050 0 200 8000 0 0 0 50 0 0\n"); },
         "a hypervisor stole 50.0 % of the processor time during the run"},
        {"throttling", [](TrustCheckTest&) {},
         [](TrustCheckTest& t) {
             // From 4 to 7 makes the 3 events of the warning; cpu1 stays at 4 and adds nothing.
             t.Put("sys/devices/system/cpu/cpu0/thermal_throttle/core_throttle_count", "7\n");
         },
         "3 thermal throttling events during the run"},
        {"battery discharging",
         [](TrustCheckTest& t) {
             // The mains entry still says that it is on line, so a discharging battery is enough
             // by itself.
             t.Put("sys/class/power_supply/BAT0/type", "Battery\n");
             t.Put("sys/class/power_supply/BAT0/status", "Discharging\n");
         },
         [](TrustCheckTest&) {}, "running on battery"},
        {"mains off line",
         [](TrustCheckTest& t) { t.Put("sys/class/power_supply/AC/online", "0\n"); },
         [](TrustCheckTest&) {}, "running on battery"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, or files such as the battery's would carry over
        // into the next one.
        std::filesystem::remove_all(fRoot);
        std::filesystem::create_directories(fRoot);
        Quiet();
        c.before(*this);
        TrustCheck check(fRoot.c_str());
        check.Start();
        // Has to come between Start() and End(): a counter changed earlier would be part of the
        // starting value.
        c.during(*this);
        check.End();
        // Compares the whole list, so a second warning or a repeated one fails as well.
        EXPECT_EQ(check.Warnings(), std::vector<std::string>{c.warning});
    }
}

TEST_F(TrustCheckTest, StealBelowATenthOfAPerCentIsNoWarning)
{
    // The stolen time does rise here, from 0 to 5, so it is the size of the share that keeps the
    // check quiet.
    Quiet();
    TrustCheck check(fRoot.c_str());
    check.Start();
    // 10 000 jiffies more, 5 of them stolen: 0.05 %.
    Put("proc/stat", "cpu  10995 0 200 8000 0 0 0 5 0 0\n");
    check.End();
    EXPECT_TRUE(check.Warnings().empty());
}

TEST_F(TrustCheckTest, ABatteryThatChargesIsNoWarning)
{
    Quiet();
    Put("sys/class/power_supply/BAT0/type", "Battery\n");
    // A battery merely being present is no reason to warn; its status differs from the discharging
    // case in this one word.
    Put("sys/class/power_supply/BAT0/status", "Charging\n");
    TrustCheck check(fRoot.c_str());
    check.Start();
    check.End();
    EXPECT_TRUE(check.Warnings().empty());
}

// The kernel's texts as they come, and as they should never come.
TEST(TrustCheckTexts, ReadWhatTheKernelWritesAndNothingElse)
{
    struct StatCase {
        const char* text;
        bool ok;
        unsigned long long total;
        unsigned long long steal;
    };
    // The total is the sum of the numbers, steal included: 1000 + 200 + 8000 + 5 = 9205, and 1 to
    // 8 give 36. Eight numbers must stand on the first line. The two long rows differ: in one each
    // number fits 64 bits but the sum does not, in the other the first number is already too
    // large.
    const StatCase kStats[] = {
        {"cpu  1000 0 200 8000 0 0 0 5 0 0\ncpu0 500 0 100 4000 0 0 0 0 0 0", true, 9205, 5},
        {"cpu  1 2 3 4 5 6 7 8", true, 36, 8},
        {"cpu  1 2 3 4 5 6 7", false, 0, 0},      // an old kernel without steal
        {"cpu  1 2 3 4 5 6 7\n8 9", false, 0, 0}, // the next line is not this one's
        {"cpu  1 2 3 -4 5 6 7 8", false, 0, 0},   // no sign in a counter
        {"cpu  1 2 3 4x 5 6 7 8", false, 0, 0},
        {"cpu0 1 2 3 4 5 6 7 8", false, 0, 0},
        {"cpu  18446744073709551615 1 0 0 0 0 0 0", false, 0, 0}, // past 64 bits together
        {"cpu  18446744073709551616 0 0 0 0 0 0 0", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const StatCase& c : kStats) {
        // Both start at 0, and a refused text must leave them at 0, with no half-finished sum.
        unsigned long long total = 0, steal = 0;
        EXPECT_EQ(ParseProcStat(c.text, &total, &steal), c.ok) << c.text;
        EXPECT_EQ(total, c.total) << c.text;
        EXPECT_EQ(steal, c.steal) << c.text;
    }

    struct LoadCase {
        std::string text;
        bool ok;
        double load;
    };
    // Refused are a sign, words that a general number reader would accept, a leading blank and 400
    // nines, which are beyond the range of a double.
    const LoadCase kLoads[] = {
        {"0.10 0.20 0.30 1/123 4567", true, 0.10},
        {"12.50 1 1 1/1 1", true, 12.5},
        {"-1.00 0 0", false, -1},
        {"inf 0 0", false, -1},
        {"nan", false, -1},
        {std::string(400, '9'), false, -1},
        {" 0.5", false, -1},
        {"", false, -1},
    };
    for (const LoadCase& c : kLoads) {
        // No valid load is negative, so -1 still standing afterwards shows that a refused text
        // wrote nothing.
        double load = -1;
        EXPECT_EQ(ParseLoadAverage(c.text, &load), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(load, c.load) << c.text;
    }

    // Starts at a value other than the expected 12, so the check below proves that the parser
    // stored its result.
    unsigned long long counter = 7;
    EXPECT_TRUE(ParseCounter("12", &counter));
    EXPECT_EQ(counter, 12u);
    // The whole text must be one decimal number: a sign, a second number, a hexadecimal prefix or
    // 2^64, one past the largest value, is refused.
    for (const char* bad : {"", "-1", "12 13", "0x10", "18446744073709551616"})
        EXPECT_FALSE(ParseCounter(bad, &counter)) << bad;
}

} // namespace
