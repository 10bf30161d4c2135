// The unit of a metric. A results file names metrics by code only and carries no units,
// so sets read back from files take the units their tests give.
#pragma once

#include "results/Metric.h"

// The metric's own units, else those its code stands for; "" when neither is known.
const char* MetricUnitsOf(const Metric& metric);
