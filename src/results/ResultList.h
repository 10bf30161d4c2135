// ResultList: the result sets the comparison chart shows, the run just made first when
// there is one. It owns its sets. One test at a time is current: MakeCurrent puts every
// set's metric cursor on that test's metric.
//
// The list also reads and writes the two files the comparison window and the command-line
// program share: results files (any number of length-prefixed records after a version
// line) and the tab-separated comparison table.
#pragma once

#include "foundation/LinkList.h"
#include "kits/support/Point.h"
#include "platform/SupportDefs.h"
#include "results/Metric.h"
#include "results/Results.h"

#include <cstdio>

class LibSysInfo;

// The name of the comparison table in the working directory.
inline constexpr const char* kComparisonTableName = "Pulsarion.compare";

class ResultList : public LinkList<Results> {
public:
    ResultList();
    ~ResultList() override;

    // Every set's cursor goes to the metric equal to key (by description); a set without it
    // is left with no current metric, which is reported on standard error.
    void MakeCurrent(const Metric& key);
    // The greatest rate of the sets' current metrics; 0.0 when none has one.
    float MaxRate();
    // The greatest processor count of the sets; 0 for an empty list.
    int32 MaxNbrCpus();
    // The first set whose processor icon holds the point: its device lines are toggled and
    // it is returned. Null, and nothing changed, when no icon holds the point.
    Results* Contains(BPoint point);

    // Appends one set (current-run flag false) per record of a results file. The result is
    // the number of sets appended, or -1 when the file cannot be opened.
    int32 ReadResultsFile(const char* path);
    int32 ReadResultsFile(FILE* file);
    // The sets start from the given snapshot: the records replace what it says anyway.
    int32 ReadResultsFile(FILE* file, const LibSysInfo& machine);

    // The row of every set, in list order.
    void Save(FILE* file, const int& columns);
    // The whole comparison table: header, units and processor rows of the first set, the
    // first set's row, then every set's row (the first one again). False when the path
    // cannot be written.
    bool WriteComparisonTable(const char* path);
    void WriteComparisonTable(FILE* file);

    void PrintToStream();
};
