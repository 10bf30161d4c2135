/*
 * Compares a metric's entries with one another, as parallel efficiency per entry or as the
 * relative spread of its rates. Entries are ordered from most processors to fewest, so the
 * one-processor time is at index columns - 1.
 */
#include "results/Scaling.h"

#include "results/MetricTypes.h"

#include <algorithm>

int32 MetricThreads(int32 code)
{
    return code == kMetricThreadedWhetstones ? 10 : 1;
}

std::vector<double> ScalingEfficiency(const Metric& metric, int32 columns)
{
    std::vector<double> efficiency;
    const int32 threads = MetricThreads(metric.Index());
    // The count test keeps index columns - 1 inside the metric for the read of t1.
    if (threads < 2 || columns < 1 || metric.Count() < columns)
        return efficiency;
    const double t1 = metric.TimeAt(columns - 1);
    if (t1 <= 0.0)
        return efficiency;
    for (int32 entry = 0; entry < metric.Count(); entry++) {
        const int32 processors = columns - entry;
        const double tk = metric.TimeAt(entry);
        // A zero is still pushed, so that index e of the result stays entry e of the metric.
        if (tk <= 0.0 || processors < 1)
            efficiency.push_back(0.0);
        else
            efficiency.push_back(t1 / tk / std::min(threads, processors));
    }
    return efficiency;
}

double ConfigurationSpread(const Metric& metric)
{
    std::vector<double> rates;
    for (int32 entry = 0; entry < metric.Count(); entry++) {
        if (metric.TimeAt(entry) > 0.0f)
            rates.push_back(metric.Rate(entry));
    }
    if (rates.size() < 2)
        return 0.0;
    std::sort(rates.begin(), rates.end());
    const size_t n = rates.size();
    const double median = n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2.0;
    return median > 0.0 ? (rates.back() - rates.front()) / median : 0.0;
}
