// bench-ratio: do the engine's rates tell the truth? Runs the engine's Dhrystone,
// Whetstone and sieve tests through Benchmark and the results model, and the classic
// programs written plainly (PlainDhry*.cpp, PlainWhet*.cpp, PlainSieve.cpp), interleaved
// round by round, and prints the median and best rate of each side and their ratios.
// Run it pinned to one processor (taskset) so that both sides see the same one.
//
//   bench-ratio [rounds] [dhrystone|whetstone|sieve...]
//
// Rounds default to 5 (the sieve takes about 10 seconds a round); without names, all three.
#include "PlainAlgorithms.h"
#include "engine/Benchmark.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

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
                QuietStderr quiet;
                if (chosen[0])
                    plain[0].push_back(counts.dhrystoneRuns / PlainDhrystone(counts.dhrystoneRuns));
                // 100 million Whetstone instructions per 1000 passes, as the engine counts.
                if (chosen[1])
                    plain[1].push_back(counts.whetstonePasses / 10.0 /
                                       PlainWhetstone(counts.whetstonePasses));
                // As many passes as the engine's sieve made; about 5 seconds when it has not
                // run yet this round.
                const int32 passes = sievePasses ? sievePasses : 300000;
                if (chosen[2])
                    plain[2].push_back(passes / PlainSieve(passes));
            }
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
