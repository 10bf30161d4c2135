// pulsarion-bench --compare: its options, the lines it writes for a list of sets, and the
// sets it reads from files or, without files, from the comparison store.
#include "cli/CompareCommand.h"

#include "foundation/ComparisonStore.h"
#include "kits/app/Message.h"
#include "results/ResultList.h"
#include "results/ResultsFixtures.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

struct ParseCase {
    std::vector<const char*> args;
    bool ok;
    std::vector<std::string> files;
    std::string test;
    bool percent;
};

TEST(CompareOptions, FilesFollowCompareAndTestAndPercentGoWithIt)
{
    // Options that belong to other commands, such as --tests, --json and --repeat, are refused
    // beside --compare, and --percent and --test are refused without it. "-" does not pass as a
    // file here. For refused lines the last three columns are not looked at.
    const ParseCase kCases[] = {
        {{"--compare"}, true, {}, "", false},
        {{"--compare", "a", "b", "--percent"}, true, {"a", "b"}, "", true},
        {{"--percent", "--compare", "a", "--test", "Memory"}, true, {"a"}, "Memory", true},
        {{"--compare", "--test=Strings Copy"}, true, {}, "Strings Copy", false},
        {{"--compare", "--test"}, false, {}, "", false},
        {{"--compare", "a", "--tests", "memory"}, false, {}, "", false},
        {{"--compare", "a", "--json", "out.json"}, false, {}, "", false},
        {{"--compare", "-"}, false, {}, "", false},
        {{"--compare", "a", "--repeat", "2"}, false, {}, "", false},
        {{"--percent", "--all"}, false, {}, "", false},
        {{"--test", "Memory", "--show", "a"}, false, {}, "", false},
    };
    for (const ParseCase& c : kCases) {
        std::vector<const char*> argv = {"pulsarion-bench"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        BenchOptions options;
        std::string error;
        const bool ok = ParseBenchOptions(int(argv.size()), argv.data(), false, options, error);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        EXPECT_EQ(ok, c.ok) << error;
        if (!ok || !c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_TRUE(options.compare);
        EXPECT_EQ(options.compareFiles, c.files);
        EXPECT_EQ(options.compareTest, c.test);
        EXPECT_EQ(options.comparePercent, c.percent);
    }
}

// Points the XDG folders into the scratch folder, so the comparison store the tests read and write
// is not the user's own. fHadHome keeps an unset XDG_DATA_HOME apart from an empty one, and
// TearDown() puts back whichever it was.
class CompareCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fScratch.Ok());
        const char* home = getenv("XDG_DATA_HOME");
        fHome = home != nullptr ? home : "";
        fHadHome = home != nullptr;
        setenv("XDG_DATA_HOME", fScratch.Path("data").c_str(), 1);
        setenv("XDG_DATA_DIRS", fScratch.Path("none").c_str(), 1);
    }
    void TearDown() override
    {
        if (fHadHome)
            setenv("XDG_DATA_HOME", fHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DATA_DIRS");
    }

    // Runs the command into files; its exit code, its output in fOut and fErr.
    int Run(BenchOptions options)
    {
        options.compare = true;
        // tmpfile() gives a file that vanishes when closed, which Slurp() does, so each stream can
        // be read only once.
        FILE* out = tmpfile();
        FILE* err = tmpfile();
        const int code = RunCompare(options, out, err);
        fOut = Slurp(out);
        fErr = Slurp(err);
        return code;
    }
    // Writing has left the position at the end of the file, so without the rewind nothing would be
    // read.
    static std::string Slurp(FILE* file)
    {
        std::string text;
        rewind(file);
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof(buffer), file)) > 0;)
            text.append(buffer, n);
        fclose(file);
        return text;
    }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = fScratch.Path(name);
        std::ofstream(path) << bytes;
        return path;
    }

    test::ScratchDir fScratch{"pulsarion-cli-compare"};
    std::string fHome;
    bool fHadHome = false;
    std::string fOut, fErr;
};

// Behind the tab each part holds a test's code, its amount of work and its times, from the most
// processors down to one. Strings Copy comes out as 1000 / 0.5 = 2000 on two processors and 1000 /
// 1.0 = 1000 on one; kSlow gives 1000 / 4 = 250.
const std::string kFast =
    "Fast (2-x@1/1MHz) 1MB RAM\t100:1000/0.500000,1.000000;200:100/1.000000,1.000000;";
const std::string kSlow = "Slow (1-x@1/1MHz) 1MB RAM\t100:1000/4.000000;";

// Puts together a results file: a first line "1.0", then for each record its length in bytes, not
// counting the line end, on a line of its own before the record.
std::string File(std::initializer_list<std::string> records)
{
    std::string text = "1.0\n";
    for (const std::string& r : records)
        text += std::to_string(r.size()) + "\n" + r + "\n";
    return text;
}

TEST_F(CompareCommand, OneLinePerSetAndConfigurationWithItsShareOfTheFirst)
{
    BenchOptions options;
    options.compareFiles = {Write("both.results", File({kFast, kSlow}))};
    // The name matches whatever the case of its letters. The shares are of the first line, so Slow
    // gets 250 / 2000 = 12.5 %.
    options.compareTest = "strings copy";
    options.comparePercent = true;
    ASSERT_EQ(Run(options), kExitDone) << fErr;
    EXPECT_EQ(fOut, "Strings Copy (MegaChars/sec)\n"
                    "  Fast (2-x@1/1MHz) 1MB RAM  2 CPU             2000    100.0 %\n"
                    "  Fast (2-x@1/1MHz) 1MB RAM  1 CPU             1000     50.0 %\n"
                    "  Slow (1-x@1/1MHz) 1MB RAM  1 CPU            250.0     12.5 %\n");

    // Every test, in the order the sets hold them; a set without one shows a dash.
    options.compareTest.clear();
    options.comparePercent = false;
    ASSERT_EQ(Run(options), kExitDone) << fErr;
    // kSlow has no part 200, so its Memory line shows neither a processor count nor a figure.
    EXPECT_NE(fOut.find("\nMemory (MB/sec)\n"
                        "  Fast (2-x@1/1MHz) 1MB RAM  2 CPU            100.0\n"
                        "  Fast (2-x@1/1MHz) 1MB RAM  1 CPU            100.0\n"
                        "  Slow (1-x@1/1MHz) 1MB RAM                       \u2014\n"),
              std::string::npos)
        << fOut;

    options.compareTest = "Sieve";
    // A test that none of the sets holds counts as a usage error, and nothing goes to the output.
    EXPECT_EQ(Run(options), kExitUsage);
    EXPECT_TRUE(fOut.empty());
    EXPECT_NE(fErr.find("Sieve"), std::string::npos);
}

TEST_F(CompareCommand, WithoutFilesTheStoreIsRead)
{
    BenchOptions options;
    EXPECT_EQ(Run(options), kExitFailure) << "an empty store";
    EXPECT_NE(fErr.find("holds no results"), std::string::npos);

    // Each "results" string is one record. Slow is stored first, so it must also be listed first,
    // as the find() at position 0 checks.
    BMessage stored(0);
    stored.AddString("results", kSlow.c_str());
    stored.AddString("results", kFast.c_str());
    ASSERT_TRUE(ComparisonStore().Write(stored));
    ASSERT_EQ(Run(options), kExitDone) << fErr;
    EXPECT_EQ(fOut.find("Strings Copy (MegaChars/sec)\n  Slow"), 0u) << fOut;

    // A file that is no results file ends it; one with a bad record is told and shown.
    options.compareFiles = {Write("notes.txt", "Dear reader\n")};
    EXPECT_EQ(Run(options), kExitFailure);
    options.compareFiles = {Write("mixed.results", File({kSlow, "Box (1-x) 1MB RAM\t"}))};
    // The store still holds both sets, but files given take its place. One record has nothing
    // behind its tab; the good one is shown all the same, hence kExitSomeFailed and not
    // kExitFailure.
    EXPECT_EQ(Run(options), kExitSomeFailed);
    EXPECT_NE(fOut.find("Slow"), std::string::npos);
    EXPECT_NE(fErr.find("mixed.results"), std::string::npos);
}

} // namespace
