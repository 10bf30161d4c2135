// Hand-built machines and result sets, so that no test depends on the machine it runs on.
#pragma once

#include "kits/interface/GraphicsDefs.h"
#include "results/Results.h"
#include "sysinfo/LibSysInfo.h"

#include <cstring>
#include <string>
#include <vector>

namespace fixtures {

// "AT Clone (N-Intel Pentium@200/67MHz) 64MB RAM" on a 1024 x 768, 32-bit screen.
inline LibSysInfo Machine(int32 cpus)
{
    system_info info;
    memset(&info, 0, sizeof(info));
    info.cpu_count = cpus;
    info.cpu_type = 0x1051;
    info.cpu_clock_speed = 200000000;
    info.bus_clock_speed = 66666666;
    info.platform_type = 2;
    info.max_pages = 16384;
    return LibSysInfo(info, B_RGB32, BRect(0, 0, 1023, 767));
}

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
