// The whole --show path: arbitrary bytes read as a results file, then written as the
// table, JSON and CSV. The reader keeps its bounds: a refused file adds nothing, no metric
// lacks a code or a name, none holds more times than its set's processors.
#include "cli/CsvWriter.h"
#include "cli/JsonWriter.h"
#include "cli/TableWriter.h"
#include "results/ResultList.h"
#include "support/FakeMachine.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The fixed machine of the tests: the snapshot of the real one would start the display
// server.
const LibSysInfo& Machine()
{
    static const LibSysInfo machine = fake::MachineWithScreen(2);
    return machine;
}

FILE* Sink()
{
    static FILE* sink = fopen("/dev/null", "w");
    return sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!file)
        return 0;
    ResultList list;
    ResultsFileReport report;
    const int32 added = list.ReadResultsFile(file, Machine(), report);
    fclose(file);
    if ((added < 0) != !report.error.empty() || (added < 0 && list.Size() != 0) ||
        (added >= 0 && list.Size() != added))
        __builtin_trap();
    const std::string summary = report.Summary();
    size_t lines = 0;
    for (char c : summary)
        lines += c == '\n';
    if (lines > 2)
        __builtin_trap();

    std::vector<Results*> sets;
    for (Results* set = list.First(); set; set = list.Next()) {
        if (set->Description()[0] == '\0' || set->Size() == 0)
            __builtin_trap();
        for (Metric* metric = set->First(); metric; metric = set->Next()) {
            if (metric->Index() == 0 || metric->Description()[0] == '\0' ||
                metric->Count() > set->NbrCpus() || metric->NbrCycles() < 0)
                __builtin_trap();
        }
        sets.push_back(set);
    }
    FILE* out = Sink();
    if (!out)
        return 0;
    WriteTable(out, sets);
    WriteJson(out, sets);
    WriteCsv(out, sets);
    return 0;
}
