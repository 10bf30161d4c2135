// Repeated measurement: a test's timed work run R times in the usual calling order
// (Calibrate, StartTimer, the work, EndTimer), the entry recorded as the median of the R
// times. R is chosen once per metric and run, at its first configuration, so that the
// repetitions together last at least the minimum time; later configurations keep it, so
// that every entry of a metric is measured alike. Nothing is written while the clock runs.
#pragma once

#include "results/Results.h"

#include <atomic>
#include <vector>

// The repetitions for one run of oneRun microseconds to fill minTime: at least 1, at most
// kMaxRepetitions.
inline constexpr int32 kMaxRepetitions = 10000;
int32 ChooseRepetitions(bigtime_t oneRun, bigtime_t minTime);

// Records the median of times in metric (Results::Record) with its detail.
void RecordMedian(Results& results, Metric* metric, std::vector<float>& times,
                  const std::vector<bigtime_t>& calibrations);

// The repetitions of one metric's entry, for tests that drive them themselves (the disk
// tests interleave two metrics, may fail half way and look for a stop between repetitions).
class RepeatedMeasure {
public:
    RepeatedMeasure(Results& results, Metric* metric, bigtime_t minTime);

    // Right after a repetition's EndTimer: keeps its time and calibration. The first of a
    // metric that has no repetitions yet chooses them from its length.
    void Add(float seconds);
    // Whether the repetitions the metric asks for are all in.
    bool Done() const { return int32(fTimes.size()) >= Wanted(); }
    // The repetitions asked for: 1 before the first when they are still to be chosen.
    int32 Wanted() const { return fWanted > 0 ? fWanted : 1; }
    // Asks for this many from now on, for this entry and the metric's later ones.
    void Want(int32 repetitions);
    // Records the median of the repetitions made; nothing when there is none.
    void Record();

private:
    Results& fResults;
    Metric* fMetric;
    bigtime_t fMinTime;
    int32 fWanted; // 0: to be chosen by the first
    std::vector<float> fTimes;
    std::vector<bigtime_t> fCalibrations;
};

// setup() runs before each repetition, outside the timed interval; work() is the timed work.
// With a stop flag, a stop set during a repetition ends the entry after it and records
// nothing: long repetitions (ten Whetstones one after the other) would hold up a quit.
template <typename Setup, typename Work>
void RecordRepeated(Results& results, Metric* metric, long calibrationIterations, bigtime_t minTime,
                    Setup&& setup, Work&& work, const std::atomic<bool>* stop = nullptr)
{
    RepeatedMeasure measure(results, metric, minTime);
    do {
        setup();
        results.Calibrate(calibrationIterations, 0);
        results.StartTimer();
        work();
        measure.Add(results.EndTimer());
        if (stop != nullptr && stop->load())
            return;
    } while (!measure.Done());
    measure.Record();
}

template <typename Work>
void RecordRepeated(Results& results, Metric* metric, long calibrationIterations, bigtime_t minTime,
                    Work&& work)
{
    RecordRepeated(
        results, metric, calibrationIterations, minTime, [] {}, work);
}
