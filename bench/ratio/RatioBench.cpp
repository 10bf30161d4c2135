// bench-ratio: do the engine's rates tell the truth? Runs the engine's Dhrystone,
// Whetstone and sieve tests through Benchmark and the results model, and the same
// algorithms written plainly (PlainAlgorithms.cpp), alternately, and prints the best rate
// of each and their ratio. The goal is a ratio within 5 % of 1.
//
//   bench-ratio [rounds]      (default 3; the sieve takes 5 seconds a round and side)
#include "PlainAlgorithms.h"
#include "engine/Benchmark.h"
#include "engine/Dhrystone.h"
#include "engine/Whetstone.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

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

float EngineRate(Benchmark& benchmark, void (Benchmark::*test)(), const char* metricName)
{
    {
        QuietStderr quiet;
        (benchmark.*test)();
    }
    Metric key;
    key.Description(metricName);
    Metric* metric = benchmark.GetResults().Get(&key);
    return metric ? metric->Rate(metric->Count() - 1) : 0.0f;
}

// The engine's own classes timed by hand, without the run controller or the results
// model: what the engine would report if its measuring cost nothing.
double DirectDhrystone(long runs)
{
    // On the heap, as the engine has it: the rate depends on where the object lies.
    std::unique_ptr<Dhrystone> dhrystone(new Dhrystone());
    QuietStderr quiet;
    bigtime_t start = system_time();
    dhrystone->Run(runs);
    return runs / ((system_time() - start) / 1e6);
}

double DirectWhetstone(long passes)
{
    Whetstone whetstone;
    bigtime_t start = system_time();
    whetstone.Run(passes);
    return passes / 10.0 / ((system_time() - start) / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const BenchmarkCounts counts;
    Benchmark benchmark;

    double engine[3] = {0, 0, 0};
    double plain[3] = {0, 0, 0};
    double direct[2] = {0, 0};
    for (int round = 0; round < rounds; round++) {
        // Each side goes first every other round, so that neither gains from the clock
        // speed the other left behind.
        for (int side = 0; side < 2; side++) {
            if ((side == 0) == (round % 2 == 0)) {
                engine[0] = std::max<double>(
                    engine[0], EngineRate(benchmark, &Benchmark::RunDhrystone, "Dhrystone"));
                engine[1] = std::max<double>(
                    engine[1], EngineRate(benchmark, &Benchmark::RunWhetstone, "Whetstone"));
                engine[2] = std::max<double>(engine[2],
                                             EngineRate(benchmark, &Benchmark::RunSieve, "Sieve"));
                direct[0] = std::max(direct[0], DirectDhrystone(counts.dhrystoneRuns));
                direct[1] = std::max(direct[1], DirectWhetstone(counts.whetstonePasses));
            } else {
                {
                    QuietStderr quiet;
                    plain[0] = std::max(plain[0], counts.dhrystoneRuns /
                                                      PlainDhrystone(counts.dhrystoneRuns));
                }
                // 100 million Whetstone instructions per 1000 passes, as the engine counts.
                plain[1] = std::max(plain[1], counts.whetstonePasses / 10.0 /
                                                  PlainWhetstone(counts.whetstonePasses));
                double seconds = 0;
                int32 passes = PlainSieve(counts.sieveDuration, &seconds);
                plain[2] = std::max(plain[2], passes / seconds);
            }
        }
        fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
    }

    // engine/direct: what the run controller and the results model cost (1.0: nothing).
    // engine/plain: the same algorithm written plainly, which also differs in how the
    // compiler lays out the code.
    const char* const names[] = {"Dhrystone (runs/s)", "Whetstone (MWIPS)", "Sieve (passes/s)"};
    printf("%-20s %14s %14s %14s %13s %12s\n", "test", "engine", "direct", "plain", "engine/direct",
           "engine/plain");
    for (int i = 0; i < 3; i++) {
        if (i < 2)
            printf("%-20s %14.1f %14.1f %14.1f %13.4f %12.4f\n", names[i], engine[i], direct[i],
                   plain[i], engine[i] / direct[i], engine[i] / plain[i]);
        else
            printf("%-20s %14.1f %14s %14.1f %13s %12.4f\n", names[i], engine[i], "-", plain[i],
                   "-", engine[i] / plain[i]);
    }
    return 0;
}
