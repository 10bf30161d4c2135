/*
 * Checks what pulsarion-bench makes of its command line, of a list of counts and of the paths it
 * is to write to. Each test goes through a table of cases, with fresh outputs for each case.
 * Command lines pass through Parse(), which puts a program name in front as argv[0] and calls
 * ParseBenchOptions(). Where a command line or path is refused, the tests look for a telling piece
 * of the error text rather than the whole of it; for counts they ask only for the refusal.
 */
#include "cli/BenchOptions.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// graphics says whether the Graphics test can be asked for: the same "--tests graphics" is refused
// without it and accepted with it. args is a copy, so the insertion does not touch the caller's
// table.
bool Parse(std::vector<const char*> args, BenchOptions& options, std::string& error,
           bool graphics = false)
{
    args.insert(args.begin(), "pulsarion-bench");
    return ParseBenchOptions(int(args.size()), args.data(), graphics, options, error);
}

TEST(BenchOptions, AcceptedCommandLines)
{
    struct Case {
        std::vector<const char*> args;
        std::vector<BenchmarkTest> tests;
        bool all;
        std::vector<std::string> show;
    };
    // Test names match whatever the case of their letters and may have a space before them. They
    // are kept in the order first named, and a repeated one is dropped: the third line names four
    // and gives three.
    const Case kCases[] = {
        {{"--all"}, {}, true, {}},
        {{"--tests", "strings,MEMORY"}, {kTestStrings, kTestMemory}, false, {}},
        {{"--tests=Sieve, lifecycle,input/output,sieve"},
         {kTestSieve, kTestDiskLifeCycle, kTestDiskIO},
         false,
         {}},
        {{"--tests", "dhrystone", "--json", "r.json", "--csv=r.csv", "--results", "r.results"},
         {kTestDhrystone},
         false,
         {}},
        {{"--show", "a.results", "b.results", "--json", "x.json"},
         {},
         false,
         {"a.results", "b.results"}},
    };
    for (const Case& c : kCases) {
        BenchOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.args, options, error)) << c.args[0] << ": " << error;
        EXPECT_EQ(options.tests, c.tests);
        EXPECT_EQ(options.all, c.all);
        EXPECT_EQ(options.show, c.show);
    }
    BenchOptions options;
    std::string error;
    ASSERT_TRUE(
        Parse({"--tests", "dhrystone", "--json", "r.json", "--csv=r.csv", "--results", "r.results"},
              options, error));
    EXPECT_EQ(options.json, "r.json");
    EXPECT_EQ(options.csv, "r.csv");
    EXPECT_EQ(options.results, "r.results");
    ASSERT_TRUE(Parse({"--version"}, options, error));
    EXPECT_TRUE(options.version);
    ASSERT_TRUE(Parse({"--all", "--verbose", "--json", "-"}, options, error));
    EXPECT_TRUE(options.verbose);
    // options has been through the parses above, one of which asked for dhrystone. Graphics alone
    // is expected here, so a parse must replace the tests of an earlier one.
    ASSERT_TRUE(Parse({"--tests", "graphics"}, options, error, true));
    EXPECT_EQ(options.tests, std::vector<BenchmarkTest>{kTestGraphics});
}

TEST(BenchOptions, RejectedCommandLines)
{
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Each message is only a piece of the expected text. Two outputs may not share a name, and "-"
    // given to both --json and --csv counts as sharing.
    const Case kCases[] = {
        {{}, "nothing to do"},
        {{"--tests", "strings,bogus"}, "unknown test \"bogus\""},
        {{"--tests", "graphics"}, "graphics"},
        {{"--tests"}, "--tests needs a value"},
        {{"--tests", ","}, "names no test"},
        {{"--all", "--tests", "sieve"}, "exclude each other"},
        {{"--all", "--json"}, "--json needs a value"},
        {{"--show"}, "needs at least one results file"},
        {{"--show", "a", "--all"}, "does not run tests"},
        {{"--show", "a", "--results", "b"}, "cannot be used with --show"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--all", "--results", "r", "--json", "r"}, "--results and --json name the same file"},
        {{"--show", "a", "--json", "-", "--csv=-"}, "--json and --csv name the same file"},
        {{"--all", "--results", "-"}, "\"-\" is for --json and --csv"},
        {{"--all", "--min-time", "fast"}, "--min-time needs seconds"},
        {{"--all", "--min-time=-1"}, "--min-time needs seconds"},
        {{"--all", "--min-time", "0.5s"}, "--min-time needs seconds"},
        {{"--all", "--repeat", "0"}, "--repeat needs a number of runs"},
        {{"--all", "--repeat=1001"}, "--repeat needs a number of runs"},
        {{"--all", "--repeat", "3x"}, "--repeat needs a number of runs"},
        {{"--all", "--repeat", "-2"}, "--repeat needs a number of runs"},
        {{"--all", "--repeat"}, "--repeat needs a value"},
        {{"--show", "a", "--repeat", "2"}, "cannot be used with --show"},
    };
    for (const Case& c : kCases) {
        BenchOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(BenchOptions, MinTimeAndRepeat)
{
    struct Case {
        std::vector<const char*> args;
        bigtime_t minTime;
        int32 repeat;
    };
    // Seconds become microseconds, so 0.25 gives 250000. A minTime of -1 stands for no --min-time
    // at all and is kept apart from a given 0. With --show a repeat of 1 passes, the same as the
    // default, while 2 is refused above.
    const Case kCases[] = {
        {{"--all"}, -1, 1},
        {{"--all", "--min-time", "0.25"}, 250000, 1},
        {{"--all", "--min-time=2"}, 2000000, 1},
        {{"--all", "--min-time", "0"}, 0, 1},
        {{"--all", "--repeat", "5", "--min-time", "1"}, 1000000, 5},
        {{"--tests=sieve", "--repeat=1000"}, -1, 1000},
        {{"--show", "a", "--repeat", "1"}, -1, 1},
    };
    for (const Case& c : kCases) {
        BenchOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.args, options, error)) << error;
        EXPECT_EQ(options.minTime, c.minTime);
        EXPECT_EQ(options.repeat, c.repeat);
    }
}

TEST(BenchOptions, Counts)
{
    struct Case {
        const char* text;
        bool ok;
        int32 strings;
        bigtime_t pause;
    };
    const BenchmarkCounts defaults;
    const BenchmarkCounts tiny = BenchmarkCounts::Tiny();
    // An empty text keeps the defaults, and after tiny, strings=7 replaces its figure. The refused
    // ones are a negative number, trailing letters, a number too large for int32, an unknown name
    // and a name without a value; their last two columns are not looked at.
    const Case kCases[] = {
        {"", true, defaults.stringIterations, defaults.configurationPause},
        {"tiny", true, tiny.stringIterations, 0},
        {"tiny,strings=7,pause_us=1500000", true, 7, 1500000},
        {"strings=-1", false, 0, 0},
        {"strings=12x", false, 0, 0},
        {"strings=99999999999", false, 0, 0},
        {"speed=3", false, 0, 0},
        {"strings", false, 0, 0},
    };
    for (const Case& c : kCases) {
        BenchmarkCounts counts;
        std::string error;
        EXPECT_EQ(ParseBenchCounts(c.text, counts, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(counts.stringIterations, c.strings) << c.text;
            EXPECT_EQ(counts.configurationPause, c.pause) << c.text;
        }
    }
}

TEST(BenchOptions, CanWriteFile)
{
    test::ScratchDir scratch("cli-test");
    ASSERT_TRUE(scratch.Ok());
    const std::string& folder = scratch.Path();
    std::string existing = folder + "/existing";
    // The temporary stream closes at the end of this line, so the file is complete before it is
    // checked.
    std::ofstream(existing) << "x";
    struct Case {
        std::string path;
        bool ok;
    };
    // The refused paths are a folder, a file in a folder that does not exist and a file below
    // something that is itself a file.
    const Case kCases[] = {
        {existing, true},
        {folder + "/new.json", true},
        {folder, false},
        {folder + "/missing/new.json", false},
        {existing + "/below", false},
    };
    for (const Case& c : kCases) {
        std::string error;
        EXPECT_EQ(CanWriteFile(c.path, error), c.ok) << c.path << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
        }
    }
    // Checking creates nothing.
    EXPECT_NE(access((folder + "/new.json").c_str(), F_OK), 0);
}

} // namespace
