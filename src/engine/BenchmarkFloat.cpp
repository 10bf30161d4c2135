// The floating-point tests and Dhrystone: Savage, Fourier, Whetstone with its sequential
// and threaded forms, and Dhrystone.
#include "engine/Benchmark.h"

#include "engine/Dhrystone.h"
#include "engine/Fourier.h"
#include "engine/Opaque.h"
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
    double a = 1.0;
    Metric* metric = fResults.NewTest(kMetricSavage, 300);
    fResults.Calibrate(iterations, 0);
    fResults.StartTimer();
    a = Savage(a, iterations);
    float seconds = fResults.EndTimer();
    // Each iteration feeds the next, so the sink keeps the whole chain.
    gFloatSink = a;
    fResults.Record(metric, seconds);
}

void Benchmark::RunFourier()
{
    Fourier fourier;
    const int passes = fCounts.fourierPasses;
    Metric* metric = fResults.NewTest(kMetricFourier, 100);
    fResults.Calibrate(passes, 0);
    fResults.StartTimer();
    fourier.Run(passes);
    float seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);
}

void Benchmark::RunWhetstone()
{
    const long passes = fCounts.whetstonePasses;

    Whetstone single;
    Metric* metric = fResults.NewTest(kMetricWhetstone, 100);
    fResults.Calibrate(0, 0);
    fResults.StartTimer();
    single.Run(passes);
    float seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);
    // A stop is taken between the phases and between the sequential runs.
    if (StopRequested())
        return;

    Whetstone sequential;
    metric = fResults.NewTest(kMetricSequentialWhetstones, 0);
    fResults.Calibrate(0, 0);
    fResults.StartTimer();
    for (int i = 0; i < kWhetstoneThreads && !StopRequested(); i++)
        sequential.Run(passes);
    seconds = fResults.EndTimer();
    if (StopRequested())
        return;
    fResults.Record(metric, seconds);

    // The threads exist before the timer starts; their start and all their work lie
    // inside the timed interval.
    WhetstoneThread workers[kWhetstoneThreads];
    thread_id threads[kWhetstoneThreads];
    for (int i = 0; i < kWhetstoneThreads; i++)
        threads[i] = workers[i].Go(passes, i);
    metric = fResults.NewTest(kMetricThreadedWhetstones, 0);
    fResults.Calibrate(0, 0);
    fResults.StartTimer();
    for (int i = 0; i < kWhetstoneThreads; i++) {
        if (threads[i] > 0)
            resume_thread(threads[i]);
    }
    // Blocking waits, one thread after the other: the waiting costs no processor time.
    for (int i = 0; i < kWhetstoneThreads; i++) {
        if (threads[i] > 0) {
            status_t exitValue = 0;
            wait_for_thread(threads[i], &exitValue);
        }
    }
    seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);
}

void Benchmark::RunDhrystone()
{
    // The arrays make the object large: it lives on the heap, not the worker's stack.
    std::unique_ptr<Dhrystone> dhrystone(new Dhrystone());
    const long runs = fCounts.dhrystoneRuns;
    Metric* metric = fResults.NewTest(kMetricDhrystone, 1600000);
    fResults.Calibrate(runs, 0);
    fResults.StartTimer();
    dhrystone->Run(runs);
    float seconds = fResults.EndTimer();
    fResults.Record(metric, seconds);
}
