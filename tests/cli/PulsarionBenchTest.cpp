// pulsarion-bench end to end: real runs on one and two processors (the process is started
// with that many), the results file read back, the errors, and Ctrl+C.
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Starts pulsarion-bench as a child process and checks its exit code, its two output streams and
// the files it leaves. The Bench fixture gives a test its own folder; Start builds the child's
// environment and arguments and spawns it, Wait reaps it and loads its captured text into fStdout
// and fStderr, and Run does both. The next Wait overwrites that text, so a test must look at it
// before it runs the program again. fInput and fOutput redirect the child's streams and stay in
// force until the test changes them.
extern char** environ;

namespace {

// A file that cannot be opened gives an empty string, not an error. The interrupt test relies on
// this when it polls a file that the child may not have made yet.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// access follows links, so a link whose target is gone counts as absent.
bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// The processors this process may use.
std::vector<int> AllowedCpus()
{
    // Processor numbers may have gaps: a mask that allows 2 and 5 gives {2, 5}. If the mask cannot
    // be read, the list is empty.
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; cpu++) {
            if (CPU_ISSET(cpu, &set))
                cpus.push_back(cpu);
        }
    }
    return cpus;
}

class Bench : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(fScratch.Ok()); }

    // Joins the names and creates nothing, so a name such as "missing/r.json" can stand for a path
    // whose folder does not exist.
    std::string Path(const std::string& name) const { return fFolder + "/" + name; }

    // Starts pulsarion-bench on the first cpus processors (0: all), with small counts,
    // its output in files; returns its process id.
    pid_t Start(const std::vector<std::string>& args, int cpus = 0,
                const std::string& counts = "tiny")
    {
        std::vector<std::string> env;
        // Copies the environment without the two variables that are appended below, so each of
        // them appears once in the child's list. rfind with position 0 can match at the start
        // alone, which makes it a prefix test.
        for (char** e = environ; *e; e++) {
            std::string entry = *e;
            if (entry.rfind("PULSARION_BENCH_COUNTS=", 0) != 0 && entry.rfind("TMPDIR=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back("PULSARION_BENCH_COUNTS=" + counts);
        env.push_back("TMPDIR=" + fFolder);
        std::vector<char*> envp;
        // The pointers are taken after env has its last entry. Another push_back could move the
        // strings and leave the pointers dangling. The same order holds for argStrings and argv
        // below.
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        // The path serves twice: as the program to spawn and as the child's argv[0].
        std::vector<std::string> argStrings = {PULSARION_BENCH_PATH};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, fInput.c_str(), O_RDONLY, 0);
        // O_TRUNC clears what an earlier run of the same test wrote, so a short output is not
        // followed by the tail of a longer one. The call copies the path, so the temporary string
        // may end with the statement.
        posix_spawn_file_actions_addopen(&actions, 1,
                                         fOutput.empty() ? Path("stdout").c_str() : fOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, Path("stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);

        // The child inherits the affinity of the thread that spawns it: a thread of our own
        // narrows its own and spawns.
        pid_t pid = -1;
        // On Linux the affinity belongs to a thread. If the test's own thread were narrowed to one
        // processor, it would stay so, and the two-processor pass that follows would find only one
        // to use.
        std::thread spawner([&] {
            if (cpus > 0) {
                std::vector<int> allowed = AllowedCpus();
                cpu_set_t set;
                CPU_ZERO(&set);
                // With {2, 5} allowed and cpus 1, only processor 2 is set. Asking for more than
                // there are takes all of them without an error.
                for (int i = 0; i < cpus && i < int(allowed.size()); i++)
                    CPU_SET(allowed[i], &set);
                // Leaving here keeps pid at -1, which Wait turns into the result -1. No test
                // expects that as an exit code, so the failure shows.
                if (sched_setaffinity(0, sizeof(set), &set) != 0)
                    return;
            }
            // posix_spawn returns an error number and may leave anything in pid when it fails, so
            // pid is set back to -1.
            if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
                pid = -1;
        });
        // The thread works on this function's locals by reference, so it must end before the
        // actions are destroyed and pid is returned.
        spawner.join();
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Gives the exit code, 128 plus the signal number for a child killed by a signal, or -1 if it
    // was not started or could not be waited for. The files are read after the child has ended,
    // when their text is complete.
    int Wait(pid_t pid)
    {
        int status = 0;
        // The test for pid comes first because waitpid takes -1 as any child and 0 as any child of
        // the process group.
        if (pid <= 0 || waitpid(pid, &status, 0) != pid)
            return -1;
        // With fOutput set, the file "stdout" was not written by this run and could still hold the
        // text of an earlier one, so it is not read.
        fStdout = fOutput.empty() ? ReadFile(Path("stdout")) : "";
        fStderr = ReadFile(Path("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Run(const std::vector<std::string>& args, int cpus = 0) { return Wait(Start(args, cpus)); }

    test::ScratchDir fScratch{"bench-test"};
    // Built from fScratch, so it must stay declared after it: members are initialized in the order
    // of their declaration.
    const std::string fFolder = fScratch.Path();
    std::string fInput = "/dev/null"; // standard input of the next runs
    std::string fOutput;              // standard output instead of the file "stdout"
    // Filled by Wait. After a failed start or wait, both texts are still those of the run before.
    std::string fStdout;
    std::string fStderr;
};

// One CSV row without its rate: machine, test, code, units, cpus, seconds.
std::vector<std::string> RowsWithoutRates(const std::string& csv)
{
    // The header line is kept as a row too, so the counts in the tests start from 1. Cutting at
    // the last comma turns "a,b,90" into "a,b", and commas inside a quoted description do no harm.
    std::vector<std::string> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line.substr(0, line.find_last_of(',')));
    return rows;
}

// For each processor count, one run writes all three files, then --show reads the results file and
// must give the same CSV rows and the same heading.
TEST_F(Bench, RunsEveryConfigurationAndReadsItsResultsBack)
{
    const int available = int(AllowedCpus().size());
    for (int cpus : {1, 2}) {
        SCOPED_TRACE(cpus);
        // The skip leaves the whole test, but the one-processor pass comes first and has been
        // checked by then.
        if (cpus > available) {
            GTEST_SKIP() << "the machine has one processor: no two-processor run";
        }
        ASSERT_EQ(Run({"--all", "--results", Path("r.results"), "--json", Path("r.json"), "--csv",
                       Path("r.csv")},
                      cpus),
                  0)
            << fStderr;
        // A run on two processors must report each test with both enabled and again with one:
        // "(cpu 2/2)" and "(cpu 1/2)".
        for (int enabled = cpus; enabled >= 1; enabled--) {
            for (const char* test : {"Strings", "Disk LifeCycle", "Disk Input/Output"}) {
                std::string status = std::string("Testing ") + test + " (cpu " +
                                     std::to_string(enabled) + "/" + std::to_string(cpus) + ")";
                EXPECT_NE(fStderr.find(status), std::string::npos) << status;
            }
        }
        // --all leaves the graphics tests out; they are asked for by name in the tests further
        // down.
        EXPECT_EQ(fStderr.find("Graphics"), std::string::npos);
        EXPECT_NE(fStdout.find("Test"), std::string::npos);
        // Columns go from most processors to fewest. The line end in the pattern makes "1 CPU" the
        // last column, and the one-processor pattern allows no other column before it.
        const std::regex heading(cpus == 2 ? "Units +2 CPU +1 CPU\n" : "Units +1 CPU\n");
        EXPECT_TRUE(std::regex_search(fStdout, heading)) << fStdout;
        EXPECT_NE(fStdout.find("Ten Threaded Whetstones"), std::string::npos);
        EXPECT_EQ(ReadFile(Path("r.results")).rfind("1.0\n", 0), 0u);
        EXPECT_NE(ReadFile(Path("r.json"))
                      .find("\"configurations\": [" + std::string(cpus == 2 ? "2, 1" : "1") + "]"),
                  std::string::npos);
        // With the header, two processors give 1 + 15 * 2 = 31 rows.
        std::string runCsv = ReadFile(Path("r.csv"));
        // 15 metrics, one row for each configuration.
        EXPECT_EQ(RowsWithoutRates(runCsv).size(), 1u + 15u * cpus);

        // This run is not narrowed to cpus processors, so the expected heading must come from the
        // counts in the file and not from the processors at hand.
        ASSERT_EQ(Run({"--show", Path("r.results"), "--csv", Path("s.csv")}), 0) << fStderr;
        EXPECT_EQ(RowsWithoutRates(ReadFile(Path("s.csv"))), RowsWithoutRates(runCsv));
        EXPECT_TRUE(std::regex_search(fStdout, heading)) << fStdout;
    }
}

// Repeated runs: the table's cells carry the spread, JSON keeps every run, and the results
// file holds one record, the medians.
TEST_F(Bench, RepeatedRunsShowTheirMedianAndSpread)
{
    ASSERT_EQ(Run({"--tests", "memory,ackerman", "--repeat", "3", "--results", Path("r.results"),
                   "--json", Path("r.json"), "--csv", Path("r.csv")},
                  1),
              0)
        << fStderr;
    for (const char* run : {"Run 1 of 3", "Run 2 of 3", "Run 3 of 3"})
        EXPECT_NE(fStderr.find(run), std::string::npos) << fStderr;
    // std::regex works on single chars here, so the plus-minus sign is matched as its UTF-8 bytes
    // in a row. That works outside square brackets, but inside them the bytes would count as
    // separate characters.
    EXPECT_TRUE(std::regex_search(
        fStdout, std::regex("\nMemory +MB/sec +[0-9.e+]+ \u00b1[0-9]+\\.[0-9] %\n")))
        << fStdout;
    EXPECT_NE(fStdout.find("the median of 3 runs"), std::string::npos) << fStdout;
    const std::string json = ReadFile(Path("r.json"));
    EXPECT_NE(json.find("\"run_count\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"run_spread\": ["), std::string::npos) << json;
    // Counts the sets in the JSON: one for the medians and three for the runs make 4.
    size_t machines = 0;
    for (size_t at = json.find("{\"machine\""); at != std::string::npos;
         at = json.find("{\"machine\"", at + 1))
        machines++;
    EXPECT_EQ(machines, 4u) << json;
    // Two metrics, one configuration: a median row and three run rows each.
    EXPECT_EQ(RowsWithoutRates(ReadFile(Path("r.csv"))).size(), 1u + 2u * 4u);

    // The record in the file has no spread to show, so the table read back has the plain rates.
    ASSERT_EQ(Run({"--show", Path("r.results")}), 0) << fStderr;
    EXPECT_NE(fStdout.find("Memory"), std::string::npos) << fStdout;
    EXPECT_EQ(fStdout.find("\u00b1"), std::string::npos) << fStdout;
}

TEST_F(Bench, ShowsSeveralRecordsOfAFile)
{
    // Records of the desktop carry a screen line, those of the command line none.
    for (const char* screen : {"\t-1:screen", ""}) {
        SCOPED_TRACE(screen);
        // In "100:135/1.500000,1.600000;" the code is 100, the amount of work 135, and one time
        // follows for each configuration. The rates are 135 / 1.5 = 90.00 and 135 / 1.6 = 84.375,
        // shown as 84.38.
        std::string record =
            std::string("Box (2-x86@1/0MHz) 4MB RAM") + screen + "\t100:135/1.500000,1.600000;";
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the child reads it. The empty line after the first record is there to be accepted by the
        // reader.
        std::ofstream(Path("two.results")) << "1.0\n"
                                           << record.size() << "\n"
                                           << record << "\n\n"
                                           << record.size() << "\n"
                                           << record << "\n";
        ASSERT_EQ(Run({"--show", Path("two.results")}), 0) << fStderr;
        std::string block = "Box (2-x86@1/0MHz) 4MB RAM\n"
                            "Test          Units          2 CPU  1 CPU\n"
                            "Strings Copy  MegaChars/sec  90.00  84.38\n";
        // The expected text is the same for both kinds of record: the screen line does not appear
        // in the table.
        EXPECT_EQ(fStdout, block + "\n" + block);
    }
}

// Even with a display named, the command line never opens it: no screen is recorded.
TEST_F(Bench, ARunRecordsNoScreen)
{
    const char* previous = getenv("DISPLAY");
    // Copied because setenv may make the pointer from getenv invalid. Afterwards previous serves
    // only to tell whether the variable was set.
    const std::string saved = previous ? previous : "";
    setenv("DISPLAY", ":99", 1);
    const int status = Run({"--tests", "ackerman", "--results", Path("r.results")}, 1);
    // The variable is put back before the ASSERT below, which leaves the test when it fails and
    // would otherwise let the changed display reach later tests.
    if (previous)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
    ASSERT_EQ(status, 0) << fStderr;
    const std::string file = ReadFile(Path("r.results"));
    EXPECT_EQ(file.rfind("1.0\n", 0), 0u) << file;
    EXPECT_EQ(file.find("\t-1:"), std::string::npos) << file;
    // The Ackerman metric has to be there, so that the missing screen line cannot come from a file
    // without a record.
    EXPECT_NE(file.find("\t400:"), std::string::npos) << file;
}

// Sets environment variables for the run of one test and puts them back after it.
class ScopedEnvironment {
public:
    // A null value removes the variable. Start copies the environment when it spawns, so Set must
    // come before Run.
    void Set(const char* name, const char* value)
    {
        const char* previous = getenv(name);
        // The flag keeps a variable that was set to an empty text apart from one that was not set.
        fSaved.push_back({name, previous ? previous : "", previous != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // Goes backwards so that the oldest value wins when a name was set twice. With ":0"
        // changed to ":1" and then ":2", the saved values are ":0" and ":1"; ":1" is put back
        // first and ":0" last.
        for (auto it = fSaved.rbegin(); it != fSaved.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name;
        std::string value;
        bool had;
    };
    std::vector<Saved> fSaved;
};

TEST_F(Bench, TheGraphicsTestsRefuseToRunWithoutADisplay)
{
    // A local object, so the variables return even when an ASSERT leaves the test early.
    ScopedEnvironment environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("PULSARION_DISPLAY", nullptr);
    EXPECT_EQ(Run({"--tests", "graphics"}), 2);
    EXPECT_NE(fStderr.find("need a display"), std::string::npos) << fStderr;
    EXPECT_EQ(fStdout, "");
}

// On the headless backend (the test suite's only way): the thirteen metrics, and a screen
// line that says it was no real screen.
TEST_F(Bench, AHeadlessGraphicsRunSaysSoInItsScreenLine)
{
    ScopedEnvironment environment;
    environment.Set("PULSARION_DISPLAY", "headless");
    ASSERT_EQ(Run({"--tests", "graphics", "--results", Path("g.results")}, 1), 0) << fStderr;
    const std::string file = ReadFile(Path("g.results"));
    // The separators are part of the check. The tab pins 1010 as the first metric of the record,
    // and the semicolon ends the metric before, so a code cannot match inside a longer number.
    for (const char* code : {"\t1010:", ";1011:", ";1022:", ";1042:", ";1051:"})
        EXPECT_NE(file.find(code), std::string::npos) << code << " in " << file;
    EXPECT_NE(file.find("headless"), std::string::npos) << file;
    EXPECT_NE(fStdout.find("Graphics Lines Flushed"), std::string::npos) << fStdout;
}

TEST_F(Bench, BadInputGetsAMessageAndAFailingExit)
{
    // The version line alone: a well-formed start with no record after it.
    std::ofstream(Path("empty.results")) << "1.0\n";
    struct Case {
        std::vector<std::string> args;
        int exit;
        std::string message;
    };
    // Exit code 2 stands for a command line that cannot be used, 1 for a file that cannot be read,
    // shown or written.
    const Case kCases[] = {
        {{"--tests", "strings,warp"}, 2, "unknown test \"warp\""},
        {{"--all", "--json", Path("missing/r.json")}, 1, "cannot write " + Path("missing/r.json")},
        {{"--all", "--results", fFolder}, 1, "is a folder"},
        {{"--show", Path("none.results")}, 1, "cannot read"},
        {{"--show", Path("empty.results")}, 1, "holds no results"},
        {{"--bogus"}, 2, "unknown option"},
        {{}, 2, "(try --help)"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Run(c.args), c.exit) << c.message;
        EXPECT_NE(fStderr.find(c.message), std::string::npos) << fStderr;
        // An error must leave standard output empty, so that a reader of a pipe does not take the
        // message for a table.
        EXPECT_EQ(fStdout, "");
    }
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(fStdout.find("usage: pulsarion-bench"), std::string::npos);
    EXPECT_EQ(Run({"--list"}), 0);
    EXPECT_NE(fStdout.find("LifeCycle"), std::string::npos);
    EXPECT_NE(fStdout.find("Dhrystone"), std::string::npos);
}

// Uses Start and Wait apart, since Run would not return before the child ends and the signal has
// to be sent while it is running.
TEST_F(Bench, InterruptStopsWithoutWritingFiles)
{
    if (AllowedCpus().size() < 2)
        GTEST_SKIP() << "one processor: the run has no pause between configurations to stop in";
    // The pause after the first configuration outlasts the test: only a stop ends it soon.
    pid_t pid =
        Start({"--tests", "ackerman", "--results", Path("r.results"), "--json", Path("r.json")}, 2,
              "tiny,pause_us=600000000");
    // Must hold before the kill below: kill takes -1 as every process it may signal and 0 as the
    // whole process group.
    ASSERT_GT(pid, 0);
    // Waits for the first status line, up to 6000 times 10 ms, or about 60 seconds. A signal sent
    // earlier could reach the program before it is ready to stop with its message.
    for (int i = 0; i < 6000 && ReadFile(Path("stderr")).find("Testing") == std::string::npos; i++)
        usleep(10000);
    ASSERT_EQ(kill(pid, SIGINT), 0);
    // 130 is 128 plus 2, the number of SIGINT.
    EXPECT_EQ(Wait(pid), 130) << fStderr;
    EXPECT_NE(fStderr.find("interrupted"), std::string::npos) << fStderr;
    EXPECT_FALSE(Exists(Path("r.results")));
    EXPECT_FALSE(Exists(Path("r.json")));
    EXPECT_EQ(fStdout, "");
}

// The length counts the bytes of the record without its line end: "7:1/0.5;" becomes "8", a line
// end, the record and another line end.
std::string Pair(const std::string& record)
{
    return std::to_string(record.size()) + "\n" + record + "\n";
}

// Without a line end, find gives npos and the whole text is returned; an empty text stays empty.
std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// The program as a black box, fed hostile and odd files: each case with its exit code and
// the first line of its message.
TEST_F(Bench, HostileInputsAndOutputs)
{
    const std::string a = "Box A (2-x86@1/0MHz) 4MB RAM\t-1:screen\t100:135/1.500000,1.600000;";
    const std::string b = "Box B (1-x86@1/0MHz) 4MB RAM\t200:195/0.500000;";
    const std::string good = "1.0\n" + Pair(a) + Pair(b);
    std::ofstream(Path("good.results")) << good;
    // The last metric and its line end are 18 bytes, so a cut of 20 also takes the tab and the M
    // of "RAM". Record 2 is then shorter than its length line says.
    std::ofstream(Path("cut.results")) << good.substr(0, good.size() - 20);
    // The second version line stands where a length line would be, and the reader must take it
    // without a complaint.
    std::ofstream(Path("twice.results")) << good << good;
    std::ofstream(Path("mixed.results"))
        << "1.0\n" + Pair(a) + Pair("Box C (1-x)\t7:1/0.5;") + Pair(b);
    std::ofstream(Path("badlength.results")) << "1.0\n" + Pair(a) + "12x\n" + Pair(b);
    std::ofstream(Path("empty.results")) << "";
    std::ofstream(Path("wide.results")) << "1.0\n" + Pair("X (65536 CPU)\t100:1/0.5;");
    std::string many = "Many (1-x)\t";
    // Builds a record with exactly 100000 metrics, which is still accepted. The file
    // "toomany.results" adds one more and must be refused.
    for (int i = 0; i < 100000; i++)
        many += "100:1/0.500000;";
    std::ofstream(Path("many.results")) << "1.0\n" + Pair(many);
    std::ofstream(Path("toomany.results")) << "1.0\n" + Pair(many + "100:1/0.5;");
    {
        // The fixed seed gives the same 1048576 bytes each time, so a failure can be repeated. The
        // block closes the file before a child reads it.
        std::ofstream random(Path("random.bin"), std::ios::binary);
        unsigned int seed = 20;
        for (int i = 0; i < 1 << 20; i++)
            random.put(static_cast<char>(rand_r(&seed)));
    }
    // Nothing ever writes to this FIFO. Opening it for reading in the usual way would block, and
    // the test would hang in Wait.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    // Writes to this Linux device fail with "No space left on device", which stands in for a full
    // disk.
    const bool haveFull = access("/dev/full", W_OK) == 0;

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;  // standard input; "" for none
        std::string output; // standard output instead of a file
        // In these cases 0 means that all was read, 1 that there is nothing to show, 2 a bad
        // command line, and 3 that good records were shown and others skipped or not reached.
        int exit;
        std::string message; // in the first line of standard error; "" for none
        // An empty text is found in any output, so a case that leaves this empty sets no condition
        // here.
        std::string shown;   // in standard output
    };
    const Case kCases[] = {
        {"random bytes",
         {"--show", Path("random.bin")},
         "",
         "",
         1,
         Path("random.bin") + ": not a results file",
         ""},
        {"an empty file", {"--show", Path("empty.results")}, "", "", 1, "not a results file", ""},
        {"a cut file",
         {"--show", Path("cut.results")},
         "",
         "",
         3,
         "1 bad record skipped; first: record 2 cut short",
         "Box A"},
        {"two concatenated files", {"--show", Path("twice.results")}, "", "", 0, "", "Box B"},
        {"good and bad records",
         {"--show", Path("mixed.results")},
         "",
         "",
         3,
         "first: record 2: no good metric; first metric 1: unknown test code 7",
         "Box B"},
        {"a bad length line",
         {"--show", Path("badlength.results")},
         "",
         "",
         3,
         "line 4: not a record length; reading stopped there",
         "Box A"},
        {"the same path twice",
         {"--show", Path("good.results"), "--json", Path("x"), "--csv", Path("x")},
         "",
         "",
         2,
         "--json and --csv name the same file",
         ""},
        {"standard input", {"--show", "-"}, Path("good.results"), "", 0, "", "Box B"},
        {"standard output",
         {"--show", Path("good.results"), "--json", "-"},
         "",
         "",
         0,
         "",
         "{\"format\": \"pulsarion-results\""},
        {"/dev/zero", {"--show", "/dev/zero"}, "", "", 1, "/dev/zero is not a regular file", ""},
        {"a FIFO", {"--show", Path("fifo")}, "", "", 1, "fifo is not a regular file", ""},
        {"a 65536-processor record",
         {"--show", Path("wide.results")},
         "",
         "",
         0,
         "",
         "65536 CPU\nStrings Copy"},
        {"a 100000-metric record", {"--show", Path("many.results")}, "", "", 0, "", "Many"},
        {"a record over 100000 metrics",
         {"--show", Path("toomany.results")},
         "",
         "",
         1,
         "record 1: more than 100000 metrics",
         ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fInput = c.input.empty() ? "/dev/null" : c.input;
        fOutput = c.output;
        EXPECT_EQ(Run(c.args), c.exit) << fStderr;
        const std::string first = FirstLine(fStderr);
        if (c.message.empty()) {
            EXPECT_EQ(fStderr, "");
        } else {
            EXPECT_EQ(first.rfind("pulsarion-bench: ", 0), 0u) << first;
            EXPECT_NE(first.find(c.message), std::string::npos) << first;
            // However bad the file is, the message stays within three lines and does not grow with
            // the number of bad records.
            EXPECT_LE(std::count(fStderr.begin(), fStderr.end(), '\n'), 3) << fStderr;
        }
        EXPECT_NE(fStdout.find(c.shown), std::string::npos) << fStdout.substr(0, 300);
        EXPECT_LT(fStdout.size(), 8u << 20);
    }
    fInput = "/dev/null";

    // The wide record: one column, as many as the times it holds.
    ASSERT_EQ(Run({"--show", Path("wide.results")}), 0);
    // A column for each of the 65536 processors would make the heading far longer than 200 bytes.
    EXPECT_LT(fStdout.size(), 200u) << fStdout;

    // Comes after the other checks, so a system without the device still runs those.
    if (!haveFull)
        GTEST_SKIP() << "no /dev/full to show a full device";
    EXPECT_EQ(Run({"--show", Path("good.results"), "--json", "/dev/full"}), 1);
    EXPECT_EQ(FirstLine(fStderr),
              "pulsarion-bench: cannot write /dev/full: No space left on device");
    // The child's standard output now goes to the device itself, so the failure must be noticed on
    // the table and not on a named file.
    fOutput = "/dev/full";
    EXPECT_EQ(Run({"--show", Path("good.results")}), 1);
    EXPECT_EQ(FirstLine(fStderr),
              "pulsarion-bench: cannot write standard output: No space left on device");
    fOutput.clear();
}

// An output replaces its file whole: a link at the name is replaced, not written through,
// and the file it pointed to keeps its text.
TEST_F(Bench, AnOutputReplacesALinkInsteadOfWritingThroughIt)
{
    std::ofstream(Path("other")) << "precious\n";
    ASSERT_EQ(symlink(Path("other").c_str(), Path("link.results").c_str()), 0);
    ASSERT_EQ(symlink(Path("other").c_str(), Path("link.json").c_str()), 0);
    ASSERT_EQ(Run({"--tests", "strings", "--results", Path("link.results")}), 0) << fStderr;
    EXPECT_EQ(ReadFile(Path("other")), "precious\n");
    struct stat info;
    // lstat looks at the name itself. stat would follow a link that was still there and report the
    // regular file behind it.
    ASSERT_EQ(lstat(Path("link.results").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadFile(Path("link.results")).rfind("1.0\n", 0), 0u);

    ASSERT_EQ(Run({"--show", Path("link.results"), "--json", Path("link.json")}), 0) << fStderr;
    EXPECT_EQ(ReadFile(Path("other")), "precious\n");
    EXPECT_EQ(ReadFile(Path("link.json")).rfind("{\"format\"", 0), 0u);
    // No temporary file is left behind.
    int entries = 0;
    // Adds 1 for each name that begins with a dot. The iterator leaves out "." and "..", so a
    // clean folder gives 0.
    for (const auto& entry : std::filesystem::directory_iterator(fFolder))
        entries += entry.path().filename().string()[0] == '.';
    EXPECT_EQ(entries, 0);
}

// Standard output holds the table alone, whatever the tests print for themselves.
TEST_F(Bench, StandardOutputHoldsTheTableAlone)
{
    ASSERT_EQ(Run({"--tests", "dhrystone,strings"}), 0) << fStderr;
    EXPECT_EQ(fStdout.rfind(fStdout.substr(0, fStdout.find('\n')), 0), 0u);
    std::istringstream lines(fStdout);
    std::string line;
    std::getline(lines, line); // the machine
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("Test ", 0), 0u) << fStdout;
    int rows = 0;
    // The machine and heading lines are already taken, so what is left to count is one line for
    // each metric.
    while (std::getline(lines, line))
        rows++;
    EXPECT_EQ(rows, 3) << fStdout; // Dhrystone, Strings Copy, Strings Compare
    EXPECT_EQ(fStderr.find("should be"), std::string::npos) << fStderr.substr(0, 300);

    // --verbose lets the tests' own lines through, to standard error only.
    ASSERT_EQ(Run({"--tests", "dhrystone", "--verbose"}), 0) << fStderr;
    // Shows that Dhrystone does print this text, which gives the check for its absence above its
    // meaning.
    EXPECT_NE(fStderr.find("should be"), std::string::npos) << fStderr.substr(0, 300);
    EXPECT_EQ(fStdout.find("should be"), std::string::npos) << fStdout;
}

} // namespace
