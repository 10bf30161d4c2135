// pulsarion-bench: the benchmark engine from the command line, for servers, scripts and CI
// where no display is wanted. See BenchOptions.h for the command line.
#include "cli/BenchGraphics.h"
#include "cli/BenchOptions.h"
#include "cli/BenchProgress.h"
#include "cli/CompareCommand.h"
#include "cli/CsvWriter.h"
#include "cli/JsonWriter.h"
#include "cli/OutputFile.h"
#include "cli/RunSummary.h"
#include "cli/TableWriter.h"
#include "engine/Benchmark.h"
#include "kits/app/Messenger.h"
#include "results/ResultList.h"
#include "sysinfo/LibSysInfo.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

#ifndef PULSARION_VERSION
#define PULSARION_VERSION "unknown"
#endif

namespace {

volatile sig_atomic_t gInterrupted = 0;

void OnSignal(int)
{
    gInterrupted = 1;
}

void CatchSignals()
{
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Only the first: a second Ctrl+C ends the program at once, which is safe too, since
    // the processor settings do not outlive the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Fail(int code, const std::string& message)
{
    fprintf(stderr, "pulsarion-bench: %s\n", message.c_str());
    return code;
}

typedef std::function<void(FILE* out)> writer_func;

// The table on standard output (unless an export takes it), then the --json and --csv
// files; the exit code. With summary (repeated runs) they show its median set and spreads.
int WriteOutputs(const BenchOptions& options, const std::vector<Results*>& sets,
                 RunSummary* summary = nullptr)
{
    std::string error;
    const writer_func table = [&](FILE* out) {
        summary ? WriteRepeatedTable(out, *summary) : WriteTable(out, sets);
    };
    if (options.json != "-" && options.csv != "-" && !WriteOutput("-", table, error))
        return Fail(kExitFailure, error);
    const writer_func json = [&](FILE* out) {
        summary ? WriteRepeatedJson(out, *summary) : WriteJson(out, sets);
    };
    const writer_func csv = [&](FILE* out) {
        summary ? WriteRepeatedCsv(out, *summary) : WriteCsv(out, sets);
    };
    const std::pair<const std::string*, const writer_func*> exports[] = {{&options.json, &json},
                                                                         {&options.csv, &csv}};
    for (const auto& entry : exports) {
        if (!entry.first->empty() && !WriteOutput(*entry.first, *entry.second, error))
            return Fail(kExitFailure, error);
    }
    return kExitDone;
}

// Text on standard output; the exit code.
int Print(const std::function<void(FILE*)>& writer)
{
    std::string error;
    return WriteOutput("-", writer, error) ? kExitDone : Fail(kExitFailure, error);
}

void List(FILE* out, bool graphicsAvailable)
{
    fprintf(out, "%-14s %s\n", "Test", "Estimated seconds per processor");
    for (const BenchmarkTestInfo& info : kBenchmarkDispatch) {
        if (info.test == kTestGraphics && !graphicsAvailable)
            continue;
        fprintf(out, "%-14s %g\n", info.label, double(info.estimate));
    }
}

// Each summary line of a troubled file, prefixed with its name.
void Tell(const std::string& path, const ResultsFileReport& report)
{
    std::istringstream lines(report.Summary());
    for (std::string line; std::getline(lines, line);)
        Fail(0, path + ": " + line);
}

int Show(const BenchOptions& options)
{
    ResultList sets;
    bool troubled = false;
    for (const std::string& path : options.show) {
        ResultsFileReport report;
        int32 added;
        if (path == "-") {
            LibSysInfo machine;
            added = sets.ReadResultsFile(stdin, machine, report);
            if (!report.error.empty())
                report.error = "standard input: " + report.error;
        } else {
            added = sets.ReadResultsFile(path.c_str(), report);
        }
        if (added < 0)
            return Fail(kExitFailure, report.error);
        const std::string name = path == "-" ? "standard input" : path;
        Tell(name, report);
        troubled |= report.Troubled();
        if (added == 0)
            return Fail(kExitFailure, name + " holds no results");
    }
    std::vector<Results*> list;
    for (Results* set = sets.First(); set; set = sets.Next())
        list.push_back(set);
    const int written = WriteOutputs(options, list);
    if (written != kExitDone)
        return written;
    return troubled ? kExitSomeFailed : kExitDone;
}

// While the tests run, whatever the engine prints to standard output or error goes
// through a pipe: with --verbose each line reaches standard error after the progress line
// is cleared; otherwise it is dropped. Standard output stays for the table alone.
class EngineOutput {
public:
    bool Capture(bool verbose)
    {
        fVerbose = verbose;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return false;
        fflush(stdout);
        fflush(stderr);
        fSavedOut = dup(STDOUT_FILENO);
        fSavedErr = dup(STDERR_FILENO);
        if (fSavedOut < 0 || fSavedErr < 0) {
            close(ends[0]);
            close(ends[1]);
            return false;
        }
        fcntl(fSavedOut, F_SETFD, FD_CLOEXEC);
        fcntl(fSavedErr, F_SETFD, FD_CLOEXEC);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        fRead = ends[0];
        fErr = fdopen(fSavedErr, "w");
        setvbuf(fErr, nullptr, _IONBF, 0);
        return true;
    }

    // Where the program's own messages go meanwhile.
    FILE* Errors() const { return fErr ? fErr : stderr; }

    void Start(BenchProgress* progress)
    {
        fReader = std::thread([this, progress] {
            std::string pending;
            char buffer[4096];
            for (;;) {
                const ssize_t n = read(fRead, buffer, sizeof(buffer));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                if (!fVerbose)
                    continue;
                pending.append(buffer, size_t(n));
                for (size_t newline; (newline = pending.find('\n')) != std::string::npos;) {
                    progress->Print(pending.substr(0, newline));
                    pending.erase(0, newline + 1);
                }
            }
            if (fVerbose && !pending.empty())
                progress->Print(pending);
        });
    }

    // Puts standard output and error back and waits for the last lines.
    void Restore()
    {
        if (fSavedOut < 0)
            return;
        fflush(stdout);
        fflush(stderr);
        dup2(fSavedOut, STDOUT_FILENO);
        dup2(fSavedErr, STDERR_FILENO);
        close(fSavedOut);
        fSavedOut = -1;
        if (fReader.joinable())
            fReader.join();
        close(fRead);
    }

    ~EngineOutput()
    {
        Restore();
        if (fErr)
            fclose(fErr);
    }

private:
    bool fVerbose = false;
    int fSavedOut = -1;
    int fSavedErr = -1;
    int fRead = -1;
    FILE* fErr = nullptr;
    std::thread fReader;
};

// One whole run into the benchmark's results; kExitDone, or the exit code of a run that
// could not start or was interrupted.
int RunOnce(const BenchOptions& options, Benchmark& benchmark, int32 tests, float estimate,
            const std::string& title)
{
    EngineOutput engineOutput;
    const bool captured = engineOutput.Capture(options.verbose);
    BenchProgress* progress = new BenchProgress(engineOutput.Errors(), tests, estimate);
    if (captured)
        engineOutput.Start(progress);
    progress->Run();
    if (!title.empty())
        progress->Print(title);
    CatchSignals();
    status_t started =
        benchmark.Go("benchmark", new BMessenger(progress), B_URGENT_DISPLAY_PRIORITY, false);
    bool stopping = false;
    if (started == B_OK) {
        // Polled often, so that a Ctrl+C reaches the run at once; drawn four times a second.
        for (int polls = 0; !progress->WaitFinished(50000); polls++) {
            if (gInterrupted && !stopping) {
                stopping = true;
                benchmark.RequestStop();
                progress->Print("Interrupted: stopping after the current test...");
            }
            if (polls % 5 == 4)
                progress->Draw();
        }
    }
    if (started == B_OK && !stopping && !gInterrupted)
        progress->Finish();
    else
        progress->EndLine();
    engineOutput.Restore();
    progress->Lock();
    progress->Quit();
    if (started != B_OK)
        return Fail(kExitFailure, "cannot start the run");
    if (stopping || gInterrupted || benchmark.StopRequested())
        return Fail(kExitInterrupted, "interrupted; processors restored, nothing written");
    return kExitDone;
}

// Names each failed measurement of a run once with its reason; a configuration without
// its time that no failure explains is one too. Whether there was any.
bool TellFailures(Results& results, const std::string& prefix)
{
    bool failed = results.PrintFailures(stderr, prefix.c_str()) > 0;
    for (Metric* metric = results.First(); metric; metric = results.Next()) {
        if (!failed && metric->Count() < results.NbrCpus()) {
            failed = true;
            fprintf(stderr, "%s%s: measured in %d of %d configurations\n", prefix.c_str(),
                    metric->Description(), int(metric->Count()), int(results.NbrCpus()));
        }
    }
    return failed;
}

int RunTests(const BenchOptions& options, Benchmark& benchmark)
{
    benchmark.SetAllTests(false);
    if (options.all) {
        for (const BenchmarkTestInfo& info : kBenchmarkDispatch) {
            if (info.test != kTestGraphics || benchmark.HasGraphics())
                benchmark.SetTest(info.test, true);
        }
    } else {
        for (BenchmarkTest test : options.tests)
            benchmark.SetTest(test, true);
    }

    system_info info;
    get_system_info(&info);
    const int32 cpus = info.cpu_count > 0 ? info.cpu_count : 1;
    int32 selected = 0;
    float estimate = 0;
    for (const BenchmarkTestInfo& test : kBenchmarkDispatch) {
        if (benchmark.TestFlag(test.test)) {
            selected++;
            estimate += test.estimate;
        }
    }
    estimate *= cpus;

    // Every run is kept whole; a single run is written as it is, several through their
    // median set.
    std::vector<std::unique_ptr<Results>> runs;
    const int32 count = options.repeat;
    for (int32 run = 1; run <= count; run++) {
        const std::string title =
            count > 1 ? "Run " + std::to_string(run) + " of " + std::to_string(count) : "";
        const int status = RunOnce(options, benchmark, selected * cpus, estimate, title);
        if (status != kExitDone)
            return status;
        system_info none = {};
        runs.push_back(std::make_unique<Results>(false, LibSysInfo(none)));
        *runs.back() = benchmark.GetResults();
        MarkBenchScreen(*runs.back());
    }

    std::vector<Results*> list;
    for (const std::unique_ptr<Results>& run : runs)
        list.push_back(run.get());
    std::unique_ptr<RunSummary> summary;
    if (count > 1)
        summary = std::make_unique<RunSummary>(list);
    Results& results = summary ? summary->Median() : *runs.front();
    if (!options.results.empty() && !results.WriteResultsFile(options.results.c_str()))
        return Fail(kExitFailure, CannotWrite(options.results, errno));
    const int written = WriteOutputs(options, {&results}, summary.get());
    if (written != kExitDone)
        return written;
    // What made the numbers unfair, after the table (standard output stays the table's).
    for (const std::string& warning : results.Warnings())
        fprintf(stderr, "pulsarion-bench: warning: %s\n", warning.c_str());

    bool failed = false;
    for (size_t i = 0; i < runs.size(); i++) {
        const std::string prefix =
            "pulsarion-bench: " + (count > 1 ? "run " + std::to_string(i + 1) + ": " : "");
        failed = TellFailures(*runs[i], prefix) || failed;
    }
    return failed ? kExitSomeFailed : kExitDone;
}

} // namespace

int main(int argc, char** argv)
{
    Benchmark benchmark;
    const bool graphics = InstallBenchGraphics(benchmark);
    BenchOptions options;
    std::string error;
    // The graphics test is always understood; without the window it is handed over below.
    if (!ParseBenchOptions(argc, argv, true, options, error))
        return Fail(kExitUsage, error + " (try --help)");
    if (options.help)
        return Print([](FILE* out) { fputs(kBenchUsage, out); });
    if (options.version)
        return Print([](FILE* out) { fputs("pulsarion-bench " PULSARION_VERSION "\n", out); });
    if (options.list)
        return Print([&](FILE* out) { List(out, graphics); });
    const bool wantsGraphics = std::find(options.tests.begin(), options.tests.end(),
                                         kTestGraphics) != options.tests.end() ||
                               (options.all && graphics);
    if (wantsGraphics && !GraphicsDisplayNamed(error))
        return Fail(kExitUsage, error);
    if (wantsGraphics && !graphics) {
        ExecBenchGraphics(argv, error);
        return Fail(kExitFailure, error);
    }

    // Test suite only: smaller amounts of work.
    if (const char* counts = getenv("PULSARION_BENCH_COUNTS")) {
        BenchmarkCounts parsed;
        if (!ParseBenchCounts(counts, parsed, error))
            return Fail(kExitUsage, "PULSARION_BENCH_COUNTS: " + error);
        benchmark.SetCounts(parsed);
    }
    if (options.minTime >= 0) {
        BenchmarkCounts counts = benchmark.Counts();
        counts.minTime = options.minTime;
        benchmark.SetCounts(counts);
    }

    // Outputs are checked before a run that may take an hour, not after it.
    for (const std::string* path : {&options.results, &options.json, &options.csv}) {
        if (!path->empty() && !CanWriteFile(*path, error))
            return Fail(kExitFailure, error);
    }

    if (options.compare)
        return RunCompare(options, stdout, stderr);
    if (!options.show.empty())
        return Show(options);
    return RunTests(options, benchmark);
}
