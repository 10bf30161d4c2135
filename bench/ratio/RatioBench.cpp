// bench-ratio: do the engine's rates tell the truth? Runs the engine's Dhrystone,
// Whetstone, sieve and strings tests through Benchmark and the results model, and the
// classic programs written plainly (PlainDhry*.cpp, PlainWhet*.cpp, PlainSieve.cpp,
// PlainStrings.cpp), interleaved round by round, and prints the median and best rate of
// each side and their ratios. Run it pinned to one processor (taskset) so that both sides
// see the same one.
//
//   bench-ratio [rounds] [dhrystone|whetstone|sieve|strings...]
//
// Rounds default to 5 (the sieve takes about 10 seconds a round); without names, all four.
//
// Where the stack and the heap stand moves both sides' rates, Dhrystone's most: over a band
// of about 200 bytes in every 4096 of stack either side loses up to 40 %, and the plain
// program's records, where an earlier test left holes in the heap, cost it a tenth. Both stay
// for the life of a process, so that its rounds would all tell of the placement it happened
// to get. Each plain measurement is therefore a process of its own (this program again, with
// --plain), on a fresh heap as the classic program has, and each round shifts the stack by
// another amount, both sides alike, so that the median stands for the placements most
// processes get.
//
// The strings tests run on the main thread and on a thread of their own, both sides alike:
// their rate must not depend on the thread. Their buffers have fixed places on both sides,
// so they run in this process.
#include "PlainAlgorithms.h"
#include "engine/Benchmark.h"
#include "engine/Opaque.h"

#include <algorithm>
#include <alloca.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The tests' diagnostic lines go to /dev/null while they run, on both sides alike.
class QuietStderr {
public:
    QuietStderr() : fSaved(dup(2))
    {
        fflush(stderr);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    ~QuietStderr()
    {
        fflush(stderr);
        dup2(fSaved, 2);
        close(fSaved);
    }

private:
    int fSaved;
};

// A fresh Benchmark each time: every test measures as in the first (or only) processor
// configuration of a run.
Metric* EngineMetric(Benchmark& benchmark, void (Benchmark::*test)(), int32 code)
{
    {
        QuietStderr quiet;
        (benchmark.*test)();
    }
    for (Metric* metric = benchmark.GetResults().First(); metric;
         metric = benchmark.GetResults().Next()) {
        if (metric->Index() == code)
            return metric;
    }
    return nullptr;
}

// work() with the stack deeper by the round's shift: 16 bytes and 33 times 16 more each
// round, modulo 4096, so that no two of the first 256 rounds share a placement and
// neighbouring rounds stand 528 bytes apart.
template <typename Work>
__attribute__((noinline)) void AtStackShift(int round, Work&& work)
{
    const size_t shift = 16 + size_t(round) * 528 % 4096;
    char* pad = static_cast<char*>(alloca(shift));
    memset(pad, 0, shift);
    Escape(pad);
    work();
    Escape(pad);
}

// The child's side: the plain test's seconds on standard output.
int PlainChild(const char* key, long count, int round)
{
    double seconds = 0;
    AtStackShift(round, [&] {
        QuietStderr quiet;
        if (strcmp(key, "dhrystone") == 0)
            seconds = PlainDhrystone(count);
        else if (strcmp(key, "whetstone") == 0)
            seconds = PlainWhetstone(count);
        else if (strcmp(key, "sieve") == 0)
            seconds = PlainSieve(int32(count));
    });
    printf("%.9f\n", seconds);
    return seconds > 0 ? 0 : 1;
}

// Seconds of the plain test in a process of its own; 0 when it could not be run.
double PlainInChild(const char* key, long count, int round)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const std::string countText = std::to_string(count), roundText = std::to_string(round);
    char* argv[] = {const_cast<char*>("bench-ratio"),
                    const_cast<char*>("--plain"),
                    const_cast<char*>(key),
                    const_cast<char*>(countText.c_str()),
                    const_cast<char*>(roundText.c_str()),
                    nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string text;
    char buffer[64];
    ssize_t got;
    while (spawned == 0 && (got = read(pipe_ends[0], buffer, sizeof(buffer))) > 0)
        text.append(buffer, size_t(got));
    close(pipe_ends[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return 0;
    return atof(text.c_str());
}

// Work per second; 0 for a measurement that failed.
double Rate(double work, double seconds)
{
    return seconds > 0 ? work / seconds : 0.0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Best(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

// Copy and Compare rates (MegaChars/sec) of the engine's strings test, run on a thread of
// its own when worker is set: each as recorded and, in timed[], as the timed interval
// gives it, before the empty loop's time is taken off.
void EngineStrings(bool worker, double rates[2], double timed[2])
{
    auto run = [&] {
        Benchmark benchmark;
        {
            QuietStderr quiet;
            benchmark.RunStrings();
        }
        for (int which = 0; which < 2; which++) {
            rates[which] = timed[which] = 0.0;
            for (Metric* metric = benchmark.GetResults().First(); metric;
                 metric = benchmark.GetResults().Next()) {
                if (metric->Index() != 100 + which)
                    continue;
                const MeasureDetail* detail = metric->DetailAt(0);
                rates[which] = metric->Rate(0);
                timed[which] = Rate(metric->NbrCycles(),
                                    metric->TimeAt(0) + (detail ? detail->calibration : 0.0f));
            }
        }
    };
    if (worker)
        std::thread(run).join();
    else
        run();
}

// The plain loops' rates in the same units, each the median of as many loops of the
// engine's count as fill the engine's minimum time, as the engine measures its entries.
void PlainStrings(bool worker, long count, bigtime_t minTime, double& copyRate,
                  double& compareRate)
{
    auto rate = [&](double (*loop)(long)) {
        std::vector<double> seconds;
        double total = 0;
        do {
            seconds.push_back(loop(count));
            total += seconds.back();
        } while (total * 1e6 < double(minTime));
        return Rate(double(count) * double(PlainSentenceLength()) / 1e6, Median(seconds));
    };
    auto run = [&] {
        copyRate = rate(PlainStringsCopy);
        compareRate = rate(PlainStringsCompare);
    };
    if (worker)
        std::thread(run).join();
    else
        run();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && strcmp(argv[1], "--plain") == 0)
        return PlainChild(argv[2], atol(argv[3]), atoi(argv[4]));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const char* const keys[] = {"dhrystone", "whetstone", "sieve", "strings"};
    bool chosen[4] = {argc <= 2, argc <= 2, argc <= 2, argc <= 2};
    for (int i = 2; i < argc; i++) {
        for (int test = 0; test < 4; test++)
            chosen[test] = chosen[test] || strcmp(argv[i], keys[test]) == 0;
    }
    // The table's rows and the test each belongs to.
    // The strings rows come in pairs, the recorded rate and the timed interval's
    // (before the empty loop is taken off: the plain loops take nothing off).
    enum { kDhrystone, kWhetstone, kSieve, kCopyMain, kCopyMainTimed, kCopyWorker,
           kCopyWorkerTimed, kCompareMain, kCompareMainTimed, kCompareWorker,
           kCompareWorkerTimed, kRows };
    const char* const names[kRows] = {
        "Dhrystone (runs/s)",  "Whetstone (MWIPS)", "Sieve (passes/s)",
        "Copy, main (MC/s)",   "  timed",           "Copy, worker",
        "  timed",             "Compare, main",     "  timed",
        "Compare, worker",     "  timed"};
    const int rowTest[kRows] = {0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    const BenchmarkCounts counts;
    std::vector<double> engine[kRows];
    std::vector<double> plain[kRows];

    for (int round = 0; round < rounds; round++) {
        // Each side goes first every other round, so that neither gains from the clock
        // speed the other left behind.
        int32 sievePasses = 0;
        for (int side = 0; side < 2; side++) {
            AtStackShift(round, [&] {
                if ((side == 0) == (round % 2 == 0)) {
                    Benchmark benchmark;
                    Metric* m = nullptr;
                    if (chosen[0]) {
                        m = EngineMetric(benchmark, &Benchmark::RunDhrystone, 500);
                        engine[kDhrystone].push_back(m ? m->Rate(0) : 0.0);
                    }
                    if (chosen[1]) {
                        m = EngineMetric(benchmark, &Benchmark::RunWhetstone, 600);
                        engine[kWhetstone].push_back(m ? m->Rate(0) : 0.0);
                    }
                    if (chosen[2]) {
                        m = EngineMetric(benchmark, &Benchmark::RunSieve, 700);
                        engine[kSieve].push_back(m ? m->Rate(0) : 0.0);
                        if (m && !sievePasses)
                            sievePasses = m->NbrCycles();
                    }
                    if (chosen[3]) {
                        for (bool worker : {false, true}) {
                            double rates[2], timed[2];
                            EngineStrings(worker, rates, timed);
                            const int copy = worker ? kCopyWorker : kCopyMain;
                            const int compare = worker ? kCompareWorker : kCompareMain;
                            engine[copy].push_back(rates[0]);
                            engine[copy + 1].push_back(timed[0]);
                            engine[compare].push_back(rates[1]);
                            engine[compare + 1].push_back(timed[1]);
                        }
                    }
                } else {
                    if (chosen[0])
                        plain[kDhrystone].push_back(
                            Rate(counts.dhrystoneRuns,
                                 PlainInChild("dhrystone", counts.dhrystoneRuns, round)));
                    // 100 million Whetstone instructions per 1000 passes, as the engine counts.
                    if (chosen[1])
                        plain[kWhetstone].push_back(
                            Rate(counts.whetstonePasses / 10.0,
                                 PlainInChild("whetstone", counts.whetstonePasses, round)));
                    // As many passes as the engine's sieve made; about 5 seconds when it has not
                    // run yet this round.
                    const int32 passes = sievePasses ? sievePasses : 300000;
                    if (chosen[2])
                        plain[kSieve].push_back(Rate(passes, PlainInChild("sieve", passes, round)));
                    if (chosen[3]) {
                        for (bool worker : {false, true}) {
                            double copy = 0, compare = 0;
                            PlainStrings(worker, counts.stringIterations, counts.minTime, copy,
                                         compare);
                            const int row = worker ? kCopyWorker : kCopyMain;
                            const int compareRow = worker ? kCompareWorker : kCompareMain;
                            plain[row].push_back(copy);
                            plain[row + 1].push_back(copy);
                            plain[compareRow].push_back(compare);
                            plain[compareRow + 1].push_back(compare);
                        }
                    }
                }
            });
        }
        fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
    }

    printf("%-20s %13s %13s %13s %13s %8s %8s\n", "test", "engine med", "plain med", "engine best",
           "plain best", "med", "best");
    for (int i = 0; i < kRows; i++) {
        if (!chosen[rowTest[i]])
            continue;
        const double em = Median(engine[i]), pm = Median(plain[i]);
        const double eb = Best(engine[i]), pb = Best(plain[i]);
        printf("%-20s %13.1f %13.1f %13.1f %13.1f %8.4f %8.4f\n", names[i], em, pm, eb, pb, em / pm,
               eb / pb);
    }
    // The same strings code on either thread: the worker's rate over the main thread's.
    if (chosen[3]) {
        printf("%-20s %13.4f %13.4f %13.4f %13.4f\n", "Copy worker/main",
               Median(engine[kCopyWorker]) / Median(engine[kCopyMain]),
               Median(plain[kCopyWorker]) / Median(plain[kCopyMain]),
               Best(engine[kCopyWorker]) / Best(engine[kCopyMain]),
               Best(plain[kCopyWorker]) / Best(plain[kCopyMain]));
        printf("%-20s %13.4f %13.4f %13.4f %13.4f\n", "Compare worker/main",
               Median(engine[kCompareWorker]) / Median(engine[kCompareMain]),
               Median(plain[kCompareWorker]) / Median(plain[kCompareMain]),
               Best(engine[kCompareWorker]) / Best(engine[kCompareMain]),
               Best(plain[kCompareWorker]) / Best(plain[kCompareMain]));
    }
    return 0;
}
