// pulsarion-bench end to end: real runs on one and two processors (the process is started
// with that many), the results file read back, the errors, and Ctrl+C.
#include <gtest/gtest.h>

#include <csignal>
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

extern char** environ;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// The processors this process may use.
std::vector<int> AllowedCpus()
{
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
    void SetUp() override
    {
        char folder[] = "/tmp/bench-test-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        fFolder = folder;
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(fFolder, error);
        EXPECT_FALSE(error) << error.message();
    }

    std::string Path(const std::string& name) const { return fFolder + "/" + name; }

    // Starts pulsarion-bench on the first cpus processors (0: all), with small counts,
    // its output in files; returns its process id.
    pid_t Start(const std::vector<std::string>& args, int cpus = 0,
                const std::string& counts = "tiny")
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; e++) {
            std::string entry = *e;
            if (entry.rfind("PULSARION_BENCH_COUNTS=", 0) != 0 && entry.rfind("TMPDIR=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back("PULSARION_BENCH_COUNTS=" + counts);
        env.push_back("TMPDIR=" + fFolder);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        std::vector<std::string> argStrings = {PULSARION_BENCH_PATH};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, Path("stdout").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, Path("stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);

        // The child inherits the affinity of the thread that spawns it: a thread of our own
        // narrows its own and spawns.
        pid_t pid = -1;
        std::thread spawner([&] {
            if (cpus > 0) {
                std::vector<int> allowed = AllowedCpus();
                cpu_set_t set;
                CPU_ZERO(&set);
                for (int i = 0; i < cpus && i < int(allowed.size()); i++)
                    CPU_SET(allowed[i], &set);
                if (sched_setaffinity(0, sizeof(set), &set) != 0)
                    return;
            }
            if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
                pid = -1;
        });
        spawner.join();
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    int Wait(pid_t pid)
    {
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid)
            return -1;
        fStdout = ReadFile(Path("stdout"));
        fStderr = ReadFile(Path("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Run(const std::vector<std::string>& args, int cpus = 0) { return Wait(Start(args, cpus)); }

    std::string fFolder;
    std::string fStdout;
    std::string fStderr;
};

// One CSV row without its rate: machine, test, code, units, cpus, seconds.
std::vector<std::string> RowsWithoutRates(const std::string& csv)
{
    std::vector<std::string> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line.substr(0, line.find_last_of(',')));
    return rows;
}

TEST_F(Bench, RunsEveryConfigurationAndReadsItsResultsBack)
{
    const int available = int(AllowedCpus().size());
    for (int cpus : {1, 2}) {
        SCOPED_TRACE(cpus);
        if (cpus > available) {
            GTEST_SKIP() << "the machine has one processor: no two-processor run";
        }
        ASSERT_EQ(Run({"--all", "--results", Path("r.results"), "--json", Path("r.json"), "--csv",
                       Path("r.csv")},
                      cpus),
                  0)
            << fStderr;
        for (int enabled = cpus; enabled >= 1; enabled--) {
            for (const char* test : {"Strings", "Disk LifeCycle", "Disk Input/Output"}) {
                std::string status = std::string("Testing ") + test + " (cpu " +
                                     std::to_string(enabled) + "/" + std::to_string(cpus) + ")";
                EXPECT_NE(fStderr.find(status), std::string::npos) << status;
            }
        }
        EXPECT_EQ(fStderr.find("Graphics"), std::string::npos);
        EXPECT_NE(fStdout.find("Test"), std::string::npos);
        const std::regex heading(cpus == 2 ? "Units +2 CPU +1 CPU\n" : "Units +1 CPU\n");
        EXPECT_TRUE(std::regex_search(fStdout, heading)) << fStdout;
        EXPECT_NE(fStdout.find("Ten Threaded Whetstones"), std::string::npos);
        EXPECT_EQ(ReadFile(Path("r.results")).rfind("1.0\n", 0), 0u);
        EXPECT_NE(ReadFile(Path("r.json"))
                      .find("\"configurations\": [" + std::string(cpus == 2 ? "2, 1" : "1") + "]"),
                  std::string::npos);
        std::string runCsv = ReadFile(Path("r.csv"));
        // 15 metrics, one row for each configuration.
        EXPECT_EQ(RowsWithoutRates(runCsv).size(), 1u + 15u * cpus);

        ASSERT_EQ(Run({"--show", Path("r.results"), "--csv", Path("s.csv")}), 0) << fStderr;
        EXPECT_EQ(RowsWithoutRates(ReadFile(Path("s.csv"))), RowsWithoutRates(runCsv));
        EXPECT_TRUE(std::regex_search(fStdout, heading)) << fStdout;
    }
}

TEST_F(Bench, ShowsSeveralRecordsOfAFile)
{
    std::string record = "Box (2-x86@1/0MHz) 4MB RAM\t-1:screen\t100:135/1.500000,1.600000;";
    std::ofstream(Path("two.results")) << "1.0\n"
                                       << record.size() << "\n"
                                       << record << "\n\n"
                                       << record.size() << "\n"
                                       << record << "\n";
    ASSERT_EQ(Run({"--show", Path("two.results")}), 0) << fStderr;
    std::string block = "Box (2-x86@1/0MHz) 4MB RAM\n"
                        "Test          Units          2 CPU  1 CPU\n"
                        "Strings Copy  MegaChars/sec  90.00  84.38\n";
    EXPECT_EQ(fStdout, block + "\n" + block);
}

TEST_F(Bench, BadInputGetsAMessageAndAFailingExit)
{
    std::ofstream(Path("empty.results")) << "1.0\n";
    struct Case {
        std::vector<std::string> args;
        int exit;
        std::string message;
    };
    const Case kCases[] = {
        {{"--tests", "strings,warp"}, 2, "unknown test \"warp\""},
        {{"--all", "--json", Path("missing/r.json")},
         1,
         "cannot write \"" + Path("missing/r.json")},
        {{"--all", "--results", fFolder}, 1, "is a folder"},
        {{"--show", Path("none.results")}, 1, "cannot read results file"},
        {{"--show", Path("empty.results")}, 1, "holds no results"},
        {{"--bogus"}, 2, "unknown option"},
        {{}, 2, "usage:"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Run(c.args), c.exit) << c.message;
        EXPECT_NE(fStderr.find(c.message), std::string::npos) << fStderr;
        EXPECT_EQ(fStdout, "");
    }
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(fStdout.find("usage: pulsarion-bench"), std::string::npos);
    EXPECT_EQ(Run({"--list"}), 0);
    EXPECT_NE(fStdout.find("LifeCycle"), std::string::npos);
    EXPECT_NE(fStdout.find("Dhrystone"), std::string::npos);
}

TEST_F(Bench, InterruptStopsWithoutWritingFiles)
{
    if (AllowedCpus().size() < 2)
        GTEST_SKIP() << "one processor: the run has no pause between configurations to stop in";
    // The pause after the first configuration outlasts the test: only a stop ends it soon.
    pid_t pid =
        Start({"--tests", "ackerman", "--results", Path("r.results"), "--json", Path("r.json")}, 2,
              "tiny,pause_us=600000000");
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 6000 && ReadFile(Path("stderr")).find("Testing") == std::string::npos; i++)
        usleep(10000);
    ASSERT_EQ(kill(pid, SIGINT), 0);
    EXPECT_EQ(Wait(pid), 130) << fStderr;
    EXPECT_NE(fStderr.find("interrupted"), std::string::npos) << fStderr;
    EXPECT_FALSE(Exists(Path("r.results")));
    EXPECT_FALSE(Exists(Path("r.json")));
    EXPECT_EQ(fStdout, "");
}

} // namespace
