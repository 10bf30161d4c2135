#include "cli/CsvWriter.h"

#include "results/MetricTypes.h"

#include <algorithm>
#include <cstring>

namespace {

void WriteField(FILE* out, const char* text)
{
    text = text ? text : "";
    if (!strpbrk(text, ",\"\r\n")) {
        fputs(text, out);
        return;
    }
    fputc('"', out);
    for (const char* p = text; *p; p++) {
        if (*p == '"')
            fputc('"', out);
        fputc(*p, out);
    }
    fputc('"', out);
}

} // namespace

void WriteCsv(FILE* out, const std::vector<Results*>& sets)
{
    fputs("machine,test,code,units,cpus,seconds,rate\n", out);
    for (Results* set : sets) {
        int32 columns = set->NbrCpus();
        for (Metric* metric = set->First(); metric; metric = set->Next())
            columns = std::max(columns, metric->Count());
        for (Metric* metric = set->First(); metric; metric = set->Next()) {
            for (int32 entry = 0; entry < metric->Count(); entry++) {
                WriteField(out, set->Description());
                fputc(',', out);
                WriteField(out, metric->Description());
                fprintf(out, ",%d,", int(metric->Index()));
                WriteField(out, MetricTypeUnits(metric->Index()));
                fprintf(out, ",%d,%.6f,%.9g\n", int(columns - entry), double(metric->TimeAt(entry)),
                        double(metric->Rate(entry)));
            }
        }
    }
}
