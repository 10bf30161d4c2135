// The integer and memory tests: strings, memory, Ackermann and the sieve.
#include "engine/Benchmark.h"

#include "engine/Opaque.h"
#include "engine/Repeated.h"
#include "platform/OS.h"

#include <cstdlib>
#include <cstring>

namespace {

const char kTestSentence[] = "Pulsarion tests system resources of the BeOS.";
// A page of its own: the library's string routines take a slower path when a string lies
// near the end of a page, and a cache line boundary alone left that to the heap (a worker's
// block fell there and compared a sixth slower than the main thread's).
const size_t kStringAlignment = 4096;
const size_t kStringDestination = 128; // two lines after the source: 80 characters fit
const size_t kStringBlock = 4096;
static_assert(sizeof(kTestSentence) <= kStringDestination, "the sentence fits its line");

const size_t kSieveAlignment = 64;
const size_t kSieveBytes = 8192; // the flags, rounded up to the alignment's multiple
static_assert(Benchmark::kSieveFlags <= int32(kSieveBytes), "the flags fit their block");

volatile int gIntegerSink;

// The strings' timed loops, each a function of its own on a cache line boundary, called
// once a repetition: inlined into the test, where the linker put them moved the rate by a
// quarter from one build to the next. Both arrays may have changed at every pass, so every
// copy and comparison is made again with the library's routine, not folded into stores or
// a result known ahead.
BENCHMARK_CALL __attribute__((aligned(64))) void CopyLoop(char* destination, const char* source,
                                                          int32 iterations)
{
    for (int32 i = 0; i < iterations; i++) {
        Escape(source);
        strcpy(destination, source);
        Escape(destination);
    }
}

BENCHMARK_CALL __attribute__((aligned(64))) void CompareLoop(const char* destination,
                                                             const char* source, int32 iterations)
{
    for (int32 i = 0; i < iterations; i++) {
        Escape(destination);
        gIntegerSink = strcmp(destination, source);
    }
}

} // namespace

// One pass over the flags: every flag set, then each set flag's walk, which writes nothing,
// and the flag cleared after a walk that ran; a flag whose walk starts past the end (from
// i = 2730 on) stays set until the next pass. A function of its own, called once a pass:
// inlined into the test, its loops were laid out around the test's other code (an extra
// taken jump per flag, the walk off its alignment) and ran a third slower than the same
// loops in a plain program. Every visited flag is set, which the hint tells the compiler,
// so that the common path falls through. On a cache line boundary, so that where the
// linker puts it does not move its loops across fetch boundaries from one build to the
// next.
BENCHMARK_CALL __attribute__((aligned(64))) void Benchmark::SievePass(char* flags)
{
    memset(flags, 1, kSieveFlags);
    for (int32 i = 0; i < kSieveFlags; i++) {
        if (__builtin_expect(flags[i] != 0, 1)) {
            int32 prime = i + i + 3;
            int32 k = i + prime;
            if (k <= kSieveFlags) {
                // Hiding k keeps the walk from being replaced by its closed form.
                while (k <= kSieveFlags) {
                    k += prime;
                    Launder(k);
                }
                flags[i] = 0;
            }
        }
    }
    Escape(flags);
}

void Benchmark::RunStrings()
{
    // Both strings in a block of fixed placement: each on a cache line of its own, the two
    // lines apart, at the same place in a page on the main thread and on a worker. On a
    // stack, where the two arrays fall decides the rate (a store of one aliasing a load of
    // the other) more than the copying does.
    char* block = static_cast<char*>(std::aligned_alloc(kStringAlignment, kStringBlock));
    char* source = block;
    char* destination = block + kStringDestination;
    strcpy(source, kTestSentence);
    const long length = static_cast<long>(strlen(source));
    const int32 iterations = fCounts.stringIterations;

    Metric* metric = fResults.NewTest(kMetricStringsCopy, 3 * length);
    RecordRepeated(fResults, metric, iterations, fCounts.minTime,
                   [&] { CopyLoop(destination, source, iterations); });

    metric = fResults.NewTest(kMetricStringsCompare, 3 * length);
    RecordRepeated(fResults, metric, iterations, fCounts.minTime,
                   [&] { CompareLoop(destination, source, iterations); });
    free(block);
}

void Benchmark::RunMemory()
{
    const int32 iterations = fCounts.memoryIterations;
    Metric* metric = fResults.NewTest(kMetricMemory, 195);
    RecordRepeated(fResults, metric, iterations, fCounts.minTime, [&] {
        for (int32 i = 0; i < iterations; i++) {
            char* block = new char[512];
            memset(block, 0, 512);
            // The block escapes, so neither the allocation nor the clearing can be dropped.
            Escape(block);
            delete[] block;
        }
    });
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
    RecordRepeated(fResults, metric, iterations, fCounts.minTime, [&] {
        for (int32 i = 0; i < iterations; i++) {
            // Hidden arguments: each evaluation is made, none is computed ahead or shared.
            int m = Opaque(3);
            int n = Opaque(3);
            gIntegerSink = Ackerman(m, n);
        }
    });
}

void Benchmark::RunSieve()
{
    // The flags on a cache line boundary of their own, wherever the heap would put them.
    char* flags = static_cast<char*>(std::aligned_alloc(kSieveAlignment, kSieveBytes));
    const bigtime_t duration = fCounts.sieveDuration;

    Metric* metric = fResults.NewTest(kMetricSieve, 0);
    fResults.Calibrate(0, 0);
    float seconds = 0.0f;
    if (!metric || metric->Count() == 0) {
        // The first configuration works for the fixed time; the passes it manages become
        // the metric's cycles.
        int32 passes = 0;
        const bigtime_t start = fResults.Now();
        fResults.StartTimer();
        bigtime_t elapsed = 0;
        do {
            passes++;
            SievePass(flags);
            elapsed = fResults.Now() - start;
            // Between passes (a pass is far below a millisecond), so a stop is prompt.
        } while (elapsed < duration && !StopRequested());
        seconds = fResults.EndTimer();
        if (metric)
            metric->NbrCycles(passes);
    } else {
        // Every later configuration makes exactly those passes and records their time, so
        // that its rate (cycles / its time) is its own.
        const int32 passes = metric->NbrCycles();
        fResults.StartTimer();
        for (int32 pass = 0; pass < passes && !StopRequested(); pass++)
            SievePass(flags);
        seconds = fResults.EndTimer();
    }
    // A stopped sieve did not run its time: that is no result.
    if (!StopRequested())
        fResults.Record(metric, seconds);
    free(flags);
}
