/*
 * Reduces the times of repeated runs to one median entry: Add gathers each time with its
 * calibration, the first settling the count if the metric has none, and Record passes both lists
 * to RecordMedian.
 */
#include "engine/Repeated.h"

#include <algorithm>

int32 ChooseRepetitions(bigtime_t oneRun, bigtime_t minTime)
{
    if (oneRun >= minTime)
        return 1;
    // A run timed as 0 counts as 1, so the division below is defined.
    const bigtime_t run = std::max<bigtime_t>(oneRun, 1);
    // Rounds up to reach minTime: 1000 with runs of 300 gives 1299 / 300 = 4.
    const bigtime_t repetitions = (minTime + run - 1) / run;
    return static_cast<int32>(std::min<bigtime_t>(repetitions, kMaxRepetitions));
}

void RecordMedian(Results& results, Metric* metric, std::vector<float>& times,
                  const std::vector<bigtime_t>& calibrations)
{
    if (!metric || times.empty())
        return;
    std::vector<bigtime_t> sortedCalibrations(calibrations);
    std::sort(times.begin(), times.end());
    std::sort(sortedCalibrations.begin(), sortedCalibrations.end());
    const size_t n = times.size();
    const float median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0f;
    results.Record(metric, median);

    MeasureDetail detail;
    detail.repetitions = static_cast<int32>(n);
    detail.spread = median > 0.0f ? (times.back() - times.front()) / median : 0.0f;
    // Needs as many calibrations as times; for an even n this takes the upper middle one, not a
    // mean.
    detail.calibration =
        static_cast<float>(static_cast<double>(sortedCalibrations[n / 2]) / 1000000.0);
    metric->Detail(metric->Count() - 1, detail);
}

RepeatedMeasure::RepeatedMeasure(Results& results, Metric* metric, bigtime_t minTime)
    : fResults(results), fMetric(metric), fMinTime(minTime),
      fWanted(metric ? metric->Repetitions() : 1)
{
}

void RepeatedMeasure::Add(float seconds)
{
    fTimes.push_back(seconds);
    fCalibrations.push_back(fResults.Calibration());
    if (fTimes.size() == 1 && fWanted == 0)
        Want(ChooseRepetitions(fResults.StopTime() - fResults.StartTime(), fMinTime));
}

void RepeatedMeasure::Want(int32 repetitions)
{
    fWanted = repetitions;
    // Kept in the metric too, where the constructor reads it for the next entry.
    if (fMetric)
        fMetric->Repetitions(repetitions);
}

void RepeatedMeasure::Record()
{
    RecordMedian(fResults, fMetric, fTimes, fCalibrations);
}
