/*
 * Runs TrustCheck on a made-up tree of proc and sys files in a temporary folder, so that the
 * results do not depend on the machine running the tests. A test lays out the files, calls Start,
 * may change some of them, calls End and then compares the warnings. Steal and throttling come
 * from the difference between Start and End, so those tests change files in between; the other
 * conditions are in place before Start.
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
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array.
        char folder[] = "/tmp/trustcheck-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        fRoot = folder;
    }
    void TearDown() override { std::filesystem::remove_all(fRoot); }

    // Creates missing folders and replaces an existing file. The stream is a temporary that closes
    // at the end of its statement, so the text is written out before the check reads it.
    void Put(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path path = fRoot + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // A quiet machine: performance governors, load 0.10, no steal, no throttling, mains.
    void Quiet()
    {
        // The throttle counts stand at 4, not zero: a count left from before the run must not give
        // a warning.
        for (const char* cpu : {"cpu0", "cpu1"}) {
            Put(std::string("sys/devices/system/cpu/") + cpu + "/cpufreq/scaling_governor",
                "performance\n");
            Put(std::string("sys/devices/system/cpu/") + cpu +
                    "/thermal_throttle/core_throttle_count",
                "4\n");
        }
        Put("proc/loadavg", "0.10 0.20 0.30 1/123 4567\n");
        Stat(0);
        Put("sys/class/power_supply/AC/type", "Mains\n");
        Put("sys/class/power_supply/AC/online", "1\n");
    }

    // Steal is the eighth number of the cpu line. With 0 the line adds up to 1000 + 200 + 8000 =
    // 9200 jiffies.
    void Stat(unsigned long long steal)
    {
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
    TrustCheck check((fRoot + "/nothing").c_str());
    check.Start();
    check.End();
    EXPECT_TRUE(check.Warnings().empty());
}

TEST_F(TrustCheckTest, EachWarning)
{
    struct Case {
        const char* name;
        // Plain function pointers capture nothing, so the lambdas get the fixture as a parameter
        // and need its helpers public.
        void (*before)(TrustCheckTest&); // changes to the quiet machine before the run
        void (*during)(TrustCheckTest&); // changes while it runs
        const char* warning;
    };
    const Case kCases[] = {
        {"governor",
         [](TrustCheckTest& t) {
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
             // cpu0 goes from 4 to 7 while cpu1 stays at 4, hence 3 events.
             t.Put("sys/devices/system/cpu/cpu0/thermal_throttle/core_throttle_count", "7\n");
         },
         "3 thermal throttling events during the run"},
        {"battery discharging",
         [](TrustCheckTest& t) {
             // The mains adapter still reads online, so a discharging battery is enough by itself.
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
        // Without a fresh tree, BAT0 from the battery case would still be discharging in the mains
        // case and hide what the adapter does.
        std::filesystem::remove_all(fRoot);
        std::filesystem::create_directories(fRoot);
        Quiet();
        c.before(*this);
        TrustCheck check(fRoot.c_str());
        check.Start();
        c.during(*this);
        check.End();
        // The whole list is compared, so an additional warning fails the case too.
        EXPECT_EQ(check.Warnings(), std::vector<std::string>{c.warning});
    }
}

TEST_F(TrustCheckTest, StealBelowATenthOfAPerCentIsNoWarning)
{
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
    Put("sys/class/power_supply/BAT0/status", "Charging\n");
    TrustCheck check(fRoot.c_str());
    check.Start();
    check.End();
    EXPECT_TRUE(check.Warnings().empty());
}

} // namespace
