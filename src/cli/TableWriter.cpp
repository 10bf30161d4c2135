#include "cli/TableWriter.h"

#include "results/MetricTypes.h"
#include "results/Scaling.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string FormatRate(float rate)
{
    char text[64];
    snprintf(text, sizeof(text), "%.1f", static_cast<double>(rate));
    return text;
}

void WriteSet(FILE* out, Results& set)
{
    int32 columns = set.NbrCpus();
    size_t nameWidth = 4;
    size_t unitsWidth = 5;
    size_t rateWidth = 0;
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        columns = std::max(columns, metric->Count());
        nameWidth = std::max(nameWidth, strlen(metric->Description()));
        unitsWidth = std::max(unitsWidth, strlen(MetricTypeUnits(metric->Index())));
        for (int32 entry = 0; entry < metric->Count(); entry++)
            rateWidth = std::max(rateWidth, FormatRate(metric->Rate(entry)).size());
    }
    rateWidth = std::max(rateWidth, std::to_string(columns).size() + 4);

    fprintf(out, "%s\n", set.Description());
    fprintf(out, "%-*s  %-*s", int(nameWidth), "Test", int(unitsWidth), "Units");
    for (int32 k = 0; k < columns; k++) {
        std::string heading = std::to_string(columns - k) + " CPU";
        fprintf(out, "  %*s", int(rateWidth), heading.c_str());
    }
    fputc('\n', out);
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        fprintf(out, "%-*s  %-*s", int(nameWidth), metric->Description(), int(unitsWidth),
                MetricTypeUnits(metric->Index()));
        for (int32 entry = 0; entry < metric->Count(); entry++)
            fprintf(out, "  %*s", int(rateWidth), FormatRate(metric->Rate(entry)).c_str());
        fputc('\n', out);
        // Under a threaded metric: how well its threads used the processors.
        const std::vector<double> efficiency = ScalingEfficiency(*metric, columns);
        if (!efficiency.empty()) {
            fprintf(out, "%-*s  %-*s", int(nameWidth), "  scaling efficiency", int(unitsWidth), "");
            for (double value : efficiency) {
                char text[32];
                snprintf(text, sizeof(text), "%.2f", value);
                fprintf(out, "  %*s", int(rateWidth), text);
            }
            fputc('\n', out);
        }
    }
}

} // namespace

void WriteTable(FILE* out, const std::vector<Results*>& sets)
{
    for (size_t i = 0; i < sets.size(); i++) {
        if (i > 0)
            fputc('\n', out);
        WriteSet(out, *sets[i]);
    }
}
