// Repeated measurement: a test's timed work run R times in the usual calling order
// (Calibrate, StartTimer, the work, EndTimer), the entry recorded as the median of the R
// times. R is chosen once per metric and run, at its first configuration, so that the
// repetitions together last at least the minimum time; later configurations keep it, so
// that every entry of a metric is measured alike. Nothing is written while the clock runs.
#pragma once

#include "results/Results.h"

#include <vector>

// The repetitions for one run of oneRun microseconds to fill minTime: at least 1, at most
// kMaxRepetitions.
inline constexpr int32 kMaxRepetitions = 10000;
int32 ChooseRepetitions(bigtime_t oneRun, bigtime_t minTime);

// Records the median of times in metric (Results::Record) with its detail.
void RecordMedian(Results& results, Metric* metric, std::vector<float>& times,
                  const std::vector<bigtime_t>& calibrations);

// setup() runs before each repetition, outside the timed interval; work() is the timed work.
template <typename Setup, typename Work>
void RecordRepeated(Results& results, Metric* metric, long calibrationIterations, bigtime_t minTime,
                    Setup&& setup, Work&& work)
{
    int32 repetitions = metric ? metric->Repetitions() : 1;
    std::vector<float> times;
    std::vector<bigtime_t> calibrations;
    for (int32 done = 0; done == 0 || done < repetitions; done++) {
        setup();
        results.Calibrate(calibrationIterations, 0);
        results.StartTimer();
        work();
        times.push_back(results.EndTimer());
        calibrations.push_back(results.Calibration());
        if (done == 0 && repetitions == 0) {
            repetitions = ChooseRepetitions(results.StopTime() - results.StartTime(), minTime);
            metric->Repetitions(repetitions);
        }
    }
    RecordMedian(results, metric, times, calibrations);
}

template <typename Work>
void RecordRepeated(Results& results, Metric* metric, long calibrationIterations, bigtime_t minTime,
                    Work&& work)
{
    RecordRepeated(
        results, metric, calibrationIterations, minTime, [] {}, work);
}
