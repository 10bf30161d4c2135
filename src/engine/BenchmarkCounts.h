// BenchmarkCounts: the amounts of work the tests do. The defaults are what the product
// runs with and what the stored results of other machines were measured with; tests
// inject small ones. The cycles recorded in the metrics stay those of the defaults, so
// rates are only meaningful with the defaults.
#pragma once

#include "platform/SupportDefs.h"

struct BenchmarkCounts {
    int32 stringIterations = 3000000;
    int32 memoryIterations = 400000;
    int32 ackermanIterations = 6000;
    bigtime_t sieveDuration = 5000000; // microseconds
    int32 dhrystoneRuns = 1600000;
    int32 savageIterations = 300000;
    int32 fourierPasses = 100;
    int32 whetstonePasses = 1000; // per benchmark; the threaded test runs ten of them
    int32 diskBlocks = 10000;     // of 4096 bytes
    int32 lifeCycleFiles = 1000;
    bigtime_t configurationPause = 1000000; // after a processor is switched off
    int32 graphicsIterations = 0;           // 0: each graphics test's own count
    // An entry's repetitions of its timed work last at least this long (microseconds).
    bigtime_t minTime = 250000;

    // A run that does a token amount of every test, for the test suite.
    static BenchmarkCounts Tiny();
};

inline BenchmarkCounts BenchmarkCounts::Tiny()
{
    BenchmarkCounts counts;
    counts.stringIterations = 1000;
    counts.memoryIterations = 1000;
    counts.ackermanIterations = 10;
    counts.sieveDuration = 2000;
    counts.dhrystoneRuns = 1000;
    counts.savageIterations = 1000;
    counts.fourierPasses = 1;
    counts.whetstonePasses = 2;
    counts.diskBlocks = 8;
    counts.lifeCycleFiles = 5;
    counts.configurationPause = 0;
    counts.graphicsIterations = 20;
    counts.minTime = 1;
    return counts;
}
