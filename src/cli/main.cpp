// pulsarion-bench: the benchmark engine from the command line, for servers, scripts and CI
// where no display is wanted. See BenchOptions.h for the command line.
#include "cli/BenchOptions.h"
#include "cli/BenchProgress.h"
#include "cli/CsvWriter.h"
#include "cli/JsonWriter.h"
#include "cli/TableWriter.h"
#include "engine/Benchmark.h"
#include "kits/app/Messenger.h"
#include "results/ResultList.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int kExitFailure = 1;
const int kExitUsage = 2;
const int kExitInterrupted = 130;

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

typedef void (*writer_func)(FILE* out, const std::vector<Results*>& sets);

bool WriteFile(const std::string& path, writer_func writer, const std::vector<Results*>& sets)
{
    FILE* file = fopen(path.c_str(), "w");
    if (!file)
        return false;
    writer(file, sets);
    bool ok = !ferror(file);
    return fclose(file) == 0 && ok;
}

// The --json and --csv files of sets; false after telling why.
bool WriteExports(const BenchOptions& options, const std::vector<Results*>& sets)
{
    if (!options.json.empty() && !WriteFile(options.json, WriteJson, sets)) {
        Fail(kExitFailure, "cannot write \"" + options.json + "\"");
        return false;
    }
    if (!options.csv.empty() && !WriteFile(options.csv, WriteCsv, sets)) {
        Fail(kExitFailure, "cannot write \"" + options.csv + "\"");
        return false;
    }
    return true;
}

void List(bool graphicsAvailable)
{
    printf("%-14s %s\n", "Test", "Estimated seconds per processor");
    for (const BenchmarkTestInfo& info : kBenchmarkDispatch) {
        if (info.test == kTestGraphics && !graphicsAvailable)
            continue;
        printf("%-14s %g\n", info.label, double(info.estimate));
    }
}

int Show(const BenchOptions& options)
{
    ResultList sets;
    for (const std::string& path : options.show) {
        int32 added = sets.ReadResultsFile(path.c_str());
        if (added < 0)
            return Fail(kExitFailure, "cannot read results file \"" + path + "\"");
        if (added == 0)
            return Fail(kExitFailure, "\"" + path + "\" holds no results");
    }
    std::vector<Results*> list;
    for (Results* set = sets.First(); set; set = sets.Next())
        list.push_back(set);
    WriteTable(stdout, list);
    return WriteExports(options, list) ? 0 : kExitFailure;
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

    BenchProgress* progress = new BenchProgress(stderr, selected * cpus, estimate);
    progress->Run();
    CatchSignals();
    status_t started =
        benchmark.Go("benchmark", new BMessenger(progress), B_URGENT_DISPLAY_PRIORITY, false);
    bool stopping = false;
    if (started == B_OK) {
        while (!progress->WaitFinished(250000)) {
            if (gInterrupted && !stopping) {
                stopping = true;
                benchmark.RequestStop();
                fprintf(stderr, "\nInterrupted: stopping after the current test...\n");
            }
            progress->Draw();
        }
    }
    if (started == B_OK && !stopping && !gInterrupted)
        progress->Finish();
    progress->Lock();
    progress->Quit();
    if (started != B_OK)
        return Fail(kExitFailure, "cannot start the run");
    if (stopping || gInterrupted || benchmark.StopRequested())
        return Fail(kExitInterrupted, "interrupted; processors restored, nothing written");

    Results& results = benchmark.GetResults();
    std::vector<Results*> list = {&results};
    WriteTable(stdout, list);
    for (const std::string& warning : results.Warnings())
        printf("Warning: %s\n", warning.c_str());
    fflush(stdout);
    if (!options.results.empty() && !results.WriteResultsFile(options.results.c_str()))
        return Fail(kExitFailure, "cannot write \"" + options.results + "\"");
    return WriteExports(options, list) ? 0 : kExitFailure;
}

} // namespace

int main(int argc, char** argv)
{
    Benchmark benchmark;
    BenchOptions options;
    std::string error;
    if (!ParseBenchOptions(argc, argv, benchmark.HasGraphics(), options, error)) {
        fprintf(stderr, "pulsarion-bench: %s\n%s", error.c_str(), kBenchUsage);
        return kExitUsage;
    }
    if (options.help) {
        fputs(kBenchUsage, stdout);
        return 0;
    }
    if (options.list) {
        List(benchmark.HasGraphics());
        return 0;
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

    if (!options.show.empty())
        return Show(options);
    return RunTests(options, benchmark);
}
