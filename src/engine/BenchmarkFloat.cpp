// The floating-point tests and Dhrystone: Savage, Fourier, Whetstone with its sequential
// and threaded forms, and Dhrystone.
#include "engine/Benchmark.h"

#include "engine/Dhrystone.h"
#include "engine/Fourier.h"
#include "engine/Opaque.h"
#include "engine/Repeated.h"
#include "engine/Whetstone.h"
#include "engine/WhetstoneThread.h"

#include <cmath>
#include <memory>

namespace {

const int kWhetstoneThreads = 10;

volatile double gFloatSink;

} // namespace

double Benchmark::Savage(double a, int32 iterations)
{
    for (int32 i = 0; i < iterations; i++)
        a = tan(atan(exp(log(sqrt(a * a))))) + 1.0;
    return a;
}

void Benchmark::RunSavage()
{
    const int32 iterations = fCounts.savageIterations;
    Metric* metric = fResults.NewTest(kMetricSavage, 300);
    RecordRepeated(fResults, metric, iterations, fCounts.minTime, [&] {
        // Each iteration feeds the next, so the sink keeps the whole chain.
        gFloatSink = Savage(Opaque(1.0), iterations);
    });
}

void Benchmark::RunFourier()
{
    Fourier fourier;
    const int passes = fCounts.fourierPasses;
    Metric* metric = fResults.NewTest(kMetricFourier, 100);
    RecordRepeated(fResults, metric, passes, fCounts.minTime, [&] { fourier.Run(passes); });
}

void Benchmark::RunWhetstone()
{
    const long passes = fCounts.whetstonePasses;

    Whetstone single;
    Metric* metric = fResults.NewTest(kMetricWhetstone, 100);
    RecordRepeated(
        fResults, metric, 0, fCounts.minTime, [] {}, [&] { single.Run(passes); }, &fStop);
    // A stop is taken between the phases.
    if (StopRequested())
        return;

    Whetstone sequential;
    metric = fResults.NewTest(kMetricSequentialWhetstones, 0);
    RecordRepeated(
        fResults, metric, 0, fCounts.minTime, [] {},
        [&] {
            for (int i = 0; i < kWhetstoneThreads && !StopRequested(); i++)
                sequential.Run(passes);
        },
        &fStop);

    if (StopRequested())
        return;

    // The threads exist before the timer starts; their start and all their work lie
    // inside the timed interval. Each repetition has threads of its own. A stop ends the
    // threads between passes and the entry after that repetition, as in the other phases.
    metric = fResults.NewTest(kMetricThreadedWhetstones, 0);
    std::unique_ptr<WhetstoneThread[]> workers;
    thread_id threads[kWhetstoneThreads];
    auto spawn = [&] {
        workers.reset(new WhetstoneThread[kWhetstoneThreads]);
        for (int i = 0; i < kWhetstoneThreads; i++)
            threads[i] = workers[i].Go(passes, i, &fStop);
    };
    RecordRepeated(
        fResults, metric, 0, fCounts.minTime, spawn,
        [&] {
            for (int i = 0; i < kWhetstoneThreads; i++) {
                if (threads[i] > 0)
                    resume_thread(threads[i]);
            }
            // Blocking waits, one thread after the other: the waiting costs no processor
            // time.
            for (int i = 0; i < kWhetstoneThreads; i++) {
                if (threads[i] > 0) {
                    status_t exitValue = 0;
                    wait_for_thread(threads[i], &exitValue);
                }
            }
        },
        &fStop);
}

void Benchmark::RunDhrystone()
{
    // The arrays make the object large: it lives on the heap, not the worker's stack.
    // Each repetition on a fresh object, as a single run would be.
    std::unique_ptr<Dhrystone> dhrystone;
    const long runs = fCounts.dhrystoneRuns;
    Metric* metric = fResults.NewTest(kMetricDhrystone, 1600000);
    RecordRepeated(
        fResults, metric, runs, fCounts.minTime, [&] { dhrystone.reset(new Dhrystone()); },
        [&] { dhrystone->Execute(runs); });
    // The verification lines of the last run come after the clock has stopped.
    dhrystone->PrintCount();
    dhrystone->PrintResults();
}
