// How a metric's entries compare across processor configurations. For a metric whose work
// runs on several threads, the scaling efficiency at k processors is (t1 / tk) / min(n, k),
// with t1 the time on one processor and n the threads: 1.0 when k processors finish the
// work k times as fast (or n times, when there are fewer threads than processors). For a
// single-thread metric the spread of the rates across configurations checks that they
// are flat.
#pragma once

#include "results/Metric.h"

#include <vector>

// The threads of a metric's work: 10 for "Ten Threaded Whetstones", 1 for every other.
int32 MetricThreads(int32 code);
// One efficiency per entry, entry e measured with columns - e processors; empty unless the
// metric has several threads and a one-processor time. An entry without a time gives 0.
std::vector<double> ScalingEfficiency(const Metric& metric, int32 columns);
// (highest rate - lowest rate) / median rate over the entries with a time; 0 with fewer
// than two.
double ConfigurationSpread(const Metric& metric);
