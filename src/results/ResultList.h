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
#include <string>

class LibSysInfo;

// What reading a results file found. A fatal problem (the file cannot be opened, is not
// a regular file, is too large, or is no results file) leaves the list as it was and
// sets error; otherwise the good records are added and the bad ones only counted.
struct ResultsFileReport {
    std::string error;
    int32 added = 0;
    int32 badRecords = 0; // records skipped
    std::string firstBadRecord;
    int32 badMetrics = 0; // metrics left out of records otherwise taken
    std::string firstBadMetric;
    long stopLine = 0; // the line where a bad length line stopped the reading, or 0
    std::string stopReason;

    bool Troubled() const { return badRecords > 0 || badMetrics > 0 || stopLine > 0; }
    // At most three lines, none when nothing was wrong.
    std::string Summary() const;
};

// Limits of what a results file may hold; beyond them it is refused.
inline constexpr long kMaxResultsFileBytes = 64L * 1024 * 1024;
inline constexpr long kMaxResultsFileRecords = 100000;
inline constexpr long kMaxResultsFileEntries = 1000000;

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

    // Appends one set (current-run flag false) per good record of a results file, or
    // nothing at all when the file is refused. The result is the number of sets appended,
    // or -1 when the file is refused (the report says why). Only regular files are read:
    // a FIFO or a device is refused without blocking. Without a report, problems are
    // summarised on standard error in a few lines.
    int32 ReadResultsFile(const char* path);
    int32 ReadResultsFile(const char* path, ResultsFileReport& report);
    int32 ReadResultsFile(FILE* file, const LibSysInfo& machine, ResultsFileReport& report);
    int32 ReadResultsFile(FILE* file);
    // The sets start from the given snapshot: the records replace what it says anyway.
    int32 ReadResultsFile(FILE* file, const LibSysInfo& machine);

    // The row of every set, in list order.
    void Save(FILE* file, const int& columns);
    // The whole comparison table: header, units and processor rows of the first set, the
    // first set's row, then every set's row (the first one again). False, errno telling
    // why, when the path cannot be written. Written whole (storage::WriteStreamWhole): a
    // failed write keeps the previous table and a link at the name is replaced.
    bool WriteComparisonTable(const char* path);
    void WriteComparisonTable(FILE* file);

    void PrintToStream();
};
