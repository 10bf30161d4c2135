// bench-ratio: do the engine's rates tell the truth? Runs the engine's Dhrystone,
// Whetstone and sieve tests through Benchmark and the results model, and the classic
// programs written plainly (PlainDhry*.cpp, PlainWhet*.cpp, PlainSieve.cpp), interleaved
// round by round, and prints the median and best rate of each side and their ratios.
// Run it pinned to one processor (taskset) so that both sides see the same one.
//
//   bench-ratio [rounds] [dhrystone|whetstone|sieve...]
//
// Rounds default to 5 (the sieve takes about 10 seconds a round); without names, all three.
//
// Where the stack and the heap stand moves both sides' rates, Dhrystone's most: over a band
// of about 200 bytes in every 4096 of stack either side loses up to 40 %, and the plain
// program's records, where an earlier test left holes in the heap, cost it a tenth. Both stay
// for the life of a process, so that its rounds would all tell of the placement it happened
// to get. Each plain measurement is therefore a process of its own (this program again, with
// --plain), on a fresh heap as the classic program has, and each round shifts the stack by
// another amount, both sides alike, so that the median stands for the placements most
// processes get.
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

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && strcmp(argv[1], "--plain") == 0)
        return PlainChild(argv[2], atol(argv[3]), atoi(argv[4]));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const char* const names[] = {"Dhrystone (runs/s)", "Whetstone (MWIPS)", "Sieve (passes/s)"};
    const char* const keys[] = {"dhrystone", "whetstone", "sieve"};
    bool chosen[3] = {argc <= 2, argc <= 2, argc <= 2};
    for (int i = 2; i < argc; i++) {
        for (int test = 0; test < 3; test++)
            chosen[test] = chosen[test] || strcmp(argv[i], keys[test]) == 0;
    }
    const BenchmarkCounts counts;
    std::vector<double> engine[3];
    std::vector<double> plain[3];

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
                        engine[0].push_back(m ? m->Rate(0) : 0.0);
                    }
                    if (chosen[1]) {
                        m = EngineMetric(benchmark, &Benchmark::RunWhetstone, 600);
                        engine[1].push_back(m ? m->Rate(0) : 0.0);
                    }
                    if (chosen[2]) {
                        m = EngineMetric(benchmark, &Benchmark::RunSieve, 700);
                        engine[2].push_back(m ? m->Rate(0) : 0.0);
                        if (m && !sievePasses)
                            sievePasses = m->NbrCycles();
                    }
                } else {
                    if (chosen[0])
                        plain[0].push_back(
                            Rate(counts.dhrystoneRuns,
                                 PlainInChild("dhrystone", counts.dhrystoneRuns, round)));
                    // 100 million Whetstone instructions per 1000 passes, as the engine counts.
                    if (chosen[1])
                        plain[1].push_back(
                            Rate(counts.whetstonePasses / 10.0,
                                 PlainInChild("whetstone", counts.whetstonePasses, round)));
                    // As many passes as the engine's sieve made; about 5 seconds when it has not
                    // run yet this round.
                    const int32 passes = sievePasses ? sievePasses : 300000;
                    if (chosen[2])
                        plain[2].push_back(Rate(passes, PlainInChild("sieve", passes, round)));
                }
            });
        }
        fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
    }

    printf("%-20s %13s %13s %13s %13s %8s %8s\n", "test", "engine med", "plain med", "engine best",
           "plain best", "med", "best");
    for (int i = 0; i < 3; i++) {
        if (!chosen[i])
            continue;
        const double em = Median(engine[i]), pm = Median(plain[i]);
        const double eb = Best(engine[i]), pb = Best(plain[i]);
        printf("%-20s %13.1f %13.1f %13.1f %13.1f %8.4f %8.4f\n", names[i], em, pm, eb, pb, em / pm,
               eb / pb);
    }
    return 0;
}
