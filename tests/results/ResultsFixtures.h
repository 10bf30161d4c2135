// Hand-built result sets, so that no test depends on the machine it runs on.
#pragma once

#include "results/Results.h"
#include "support/FakeMachine.h"
#include "sysinfo/LibSysInfo.h"

#include <cstring>
#include <string>
#include <vector>

namespace fixtures {

// The one fake machine of the tests, without a screen.
using fake::Machine;

struct MetricSpec {
    int32 code;
    int32 cycles;
    std::vector<float> times;
};

// Appends a metric named from the code table (or "Test <code>" for a code it lacks).
inline Metric* AddMetric(Results& set, const MetricSpec& spec, const char* units = "")
{
    const char* name = MetricTypeDescription(spec.code);
    std::string fallback = "Test " + std::to_string(spec.code);
    Metric* metric = set.NewTest(name ? name : fallback.c_str(), spec.cycles);
    metric->Index(spec.code);
    metric->Units(units);
    for (float t : spec.times)
        metric->Time(t);
    return metric;
}

inline void AddDevice(Results& set, long id, const char* description)
{
    set.Devices().Insert(new RelatedDevices(id, description));
}

inline std::string Text(const LibString& s)
{
    return static_cast<const char*>(s);
}

} // namespace fixtures
