#include "cli/JsonWriter.h"

#include "cli/MetricUnits.h"

#include <algorithm>
#include <cmath>

namespace {

void WriteString(FILE* out, const char* text)
{
    fputc('"', out);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p;
         p++) {
        switch (*p) {
        case '"':
            fputs("\\\"", out);
            break;
        case '\\':
            fputs("\\\\", out);
            break;
        case '\n':
            fputs("\\n", out);
            break;
        case '\t':
            fputs("\\t", out);
            break;
        case '\r':
            fputs("\\r", out);
            break;
        default:
            if (*p < 0x20)
                fprintf(out, "\\u%04x", *p);
            else
                fputc(*p, out);
        }
    }
    fputc('"', out);
}

void WriteNumber(FILE* out, double value)
{
    if (std::isfinite(value))
        fprintf(out, "%.9g", value);
    else
        fputs("null", out);
}

void WriteSet(FILE* out, Results& set)
{
    int32 columns = set.NbrCpus();
    for (Metric* metric = set.First(); metric; metric = set.Next())
        columns = std::max(columns, metric->Count());

    fputs("    {\"machine\": ", out);
    WriteString(out, set.Description());
    fprintf(out, ", \"processors\": %d,\n     \"configurations\": [", int(set.NbrCpus()));
    for (int32 k = 0; k < columns; k++)
        fprintf(out, "%s%d", k ? ", " : "", int(columns - k));
    fputs("],\n     \"devices\": [", out);
    LinkList<RelatedDevices>& devices = set.Devices();
    bool first = true;
    for (RelatedDevices* device = devices.First(); device; device = devices.Next()) {
        fprintf(out, "%s\n       {\"id\": %d, \"description\": ", first ? "" : ",",
                int(device->Id()));
        WriteString(out, device->Description());
        fputc('}', out);
        first = false;
    }
    fputs(first ? "],\n" : "\n     ],\n", out);
    fputs("     \"metrics\": [", out);
    first = true;
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        fprintf(out, "%s\n       {\"code\": %d, \"test\": ", first ? "" : ",",
                int(metric->Index()));
        WriteString(out, metric->Description());
        fputs(", \"units\": ", out);
        WriteString(out, MetricUnitsOf(*metric));
        fprintf(out, ", \"cycles\": %d,\n        \"seconds\": [", int(metric->NbrCycles()));
        for (int32 entry = 0; entry < metric->Count(); entry++) {
            if (entry)
                fputs(", ", out);
            WriteNumber(out, metric->TimeAt(entry));
        }
        fputs("],\n        \"rates\": [", out);
        for (int32 entry = 0; entry < metric->Count(); entry++) {
            if (entry)
                fputs(", ", out);
            WriteNumber(out, metric->Rate(entry));
        }
        fputs("]}", out);
        first = false;
    }
    fputs(first ? "]}" : "\n     ]}", out);
}

} // namespace

void WriteJson(FILE* out, const std::vector<Results*>& sets)
{
    fputs("{\"format\": \"pulsarion-results\", \"version\": 1,\n \"results\": [\n", out);
    for (size_t i = 0; i < sets.size(); i++) {
        WriteSet(out, *sets[i]);
        fputs(i + 1 < sets.size() ? ",\n" : "\n", out);
    }
    fputs(" ]}\n", out);
}
