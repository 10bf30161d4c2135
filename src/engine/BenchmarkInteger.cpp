// The integer and memory tests: strings, memory, Ackermann and the sieve.
#include "engine/Benchmark.h"

#include "engine/Opaque.h"
#include "platform/OS.h"

#include <cstring>

namespace {

const char kTestSentence[] = "Pulsarion tests system resources of the BeOS.";
const int32 kSieveSize = 8190;

volatile int gIntegerSink;

} // namespace

void Benchmark::RunStrings()
{
    char source[sizeof(kTestSentence)];
    char destination[80];
    strcpy(source, kTestSentence);
    const long length = static_cast<long>(strlen(source));
    const int32 iterations = fCounts.stringIterations;

    Metric* metric = fResults.NewTest(kMetricStringsCopy, 3 * length);
    fResults.Calibrate(iterations, 0);
    fResults.StartTimer();
    for (int32 i = 0; i < iterations; i++) {
        // Both arrays may have changed: every copy is made again, with the library's
        // strcpy, not folded into stores of a known text.
        Escape(source);
        strcpy(destination, source);
        Escape(destination);
    }
    float seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);

    metric = fResults.NewTest(kMetricStringsCompare, 3 * length);
    fResults.Calibrate(iterations, 0);
    fResults.StartTimer();
    for (int32 i = 0; i < iterations; i++) {
        Escape(destination);
        gIntegerSink = strcmp(destination, source);
    }
    seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);
}

void Benchmark::RunMemory()
{
    const int32 iterations = fCounts.memoryIterations;
    Metric* metric = fResults.NewTest(kMetricMemory, 195);
    fResults.Calibrate(iterations, 0);
    fResults.StartTimer();
    for (int32 i = 0; i < iterations; i++) {
        char* block = new char[512];
        memset(block, 0, 512);
        // The block escapes, so neither the allocation nor the clearing can be dropped.
        Escape(block);
        delete[] block;
    }
    float seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);
}

int Benchmark::Ackerman(const int& m, const int& n)
{
    // The tail calls run as a loop; the inner call recurses.
    int mm = m;
    int nn = n;
    while (mm != 0) {
        if (nn == 0) {
            nn = 1;
        } else {
            int inner = nn - 1;
            nn = Ackerman(mm, inner);
        }
        mm -= 1;
    }
    return nn + 1;
}

void Benchmark::RunAckerman()
{
    const int32 iterations = fCounts.ackermanIterations;
    Metric* metric = fResults.NewTest(kMetricAckerman, 6000);
    fResults.Calibrate(iterations, 0);
    fResults.StartTimer();
    for (int32 i = 0; i < iterations; i++) {
        // Hidden arguments: each evaluation is made, none is computed ahead or shared.
        int m = Opaque(3);
        int n = Opaque(3);
        gIntegerSink = Ackerman(m, n);
    }
    float seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);
}

void Benchmark::RunSieve()
{
    char* flags = new char[kSieveSize];
    int32 passes = 0;
    const bigtime_t duration = fCounts.sieveDuration;

    Metric* metric = fResults.NewTest(kMetricSieve, 0);
    fResults.Calibrate(0, 0);
    const bigtime_t start = system_time();
    fResults.StartTimer();
    bigtime_t elapsed = 0;
    do {
        passes++;
        memset(flags, 1, kSieveSize);
        for (int32 i = 0; i < kSieveSize; i++) {
            if (flags[i]) {
                int32 prime = i + i + 3;
                int32 k = i + prime;
                // The walk writes nothing, as the test always has; hiding k keeps it from
                // being replaced by its closed form.
                while (k <= kSieveSize) {
                    k += prime;
                    Launder(k);
                }
                flags[i] = 0;
            }
        }
        Escape(flags);
        elapsed = system_time() - start;
        // Between passes (a pass is far below a millisecond), so a stop is prompt.
    } while (elapsed < duration && !StopRequested());
    float seconds = fResults.EndTimer();
    // A stopped sieve did not run its time: that is no result.
    if (!StopRequested())
        fResults.Record(metric, seconds);
    // The work is known only now: the passes the sieve managed in its time.
    if (metric)
        metric->NbrCycles(passes);
    delete[] flags;
}
