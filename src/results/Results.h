// Results: one machine's measurements. A list of metrics (in the order the tests first
// created them) with a stopwatch, the machine description and processor count, and the
// devices that characterise the machine. The run controller owns one for the whole run;
// windows keep copies (operator=).
//
// A test records a quantity in this order, once per processor configuration:
//
//     Metric* metric = results.NewTest(kMetricMemory, 195);
//     results.Calibrate(400000, 0);
//     results.StartTimer();
//     ... the timed work ...
//     results.Record(metric, results.EndTimer());
//
// The current metric of a set (the one the comparison chart draws) is the element under the
// metric list's cursor: any walk of the list with First/Next moves it, so callers re-apply
// ResultList::MakeCurrent after writing or saving.
#pragma once

#include "foundation/LibString.h"
#include "foundation/LinkList.h"
#include "kits/support/Point.h"
#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"
#include "results/LibTimer.h"
#include "results/Metric.h"
#include "results/MetricTypes.h"
#include "results/RelatedDevices.h"

#include <cstdio>
#include <string>
#include <vector>

class BView;
class LibDeviceInfo;
class LibSysInfo;
struct rgb_color;

// The buffer the fixed-size record writer fills, terminating zero included.
inline constexpr int32 kRecordBufferSize = 9000;
// Processor counts read from records are capped here; no machine comes near it.
inline constexpr int32 kMaxRecordCpus = 65536;
// A record with more devices, or more metrics, than this is refused by the file reader.
inline constexpr int32 kMaxRecordEntries = 100000;

// What reading one record found wrong.
struct RecordProblems {
    std::string refused;        // why the record was not taken; empty when it was
    int32 badMetrics = 0;       // metrics left out of a record that was taken
    std::string firstBadMetric; // "metric 3: bad time"
};

class Results : public LinkList<Metric>, public LibTimer {
public:
    // Takes a snapshot of this machine (Reset).
    explicit Results(bool currentRun = false);
    // Starts from the given snapshot instead of this machine's.
    Results(bool currentRun, const LibSysInfo& machine);
    ~Results() override;

    // Copies with operator= only: it deep-copies the lists and the failures but not the
    // timer, the calibration or the current-run flag.
    Results(const Results&) = delete;
    Results& operator=(Results& other);

    // Empties both lists and the failures and takes the description and processor count from a
    // snapshot; the processor countdown restarts at count + 1. The calibration is kept.
    void Reset();
    void Reset(const LibSysInfo& machine);

    // The metric of a type code, found or created as by name, with the code's name and
    // units from the metric type table. Null for a code the table lacks (reported on
    // standard error) and when memory runs out.
    Metric* NewTest(int32 code, const long& cycles);
    // The metric with that description (case-sensitive), or a new one with those cycles,
    // appended. An existing metric keeps its cycles. Null only when memory runs out. Sets
    // built by hand use it; the tests go by code.
    Metric* NewTest(const char* name, const long& cycles);
    // Appends a test's time to its metric (null: nothing; a time not above 0, work shorter
    // than its calibration, is no result: 0.0). A metric that missed earlier
    // processor configurations of the run (a disk test that could not open its file) gets
    // 0.0, "no result", for them first, so that entry k always belongs to configuration k.
    void Record(Metric* metric, float seconds);
    // Ends the configuration being measured: every metric without an entry for it gets 0.0.
    void PadConfiguration();
    // A measurement that could not be made: the metric gets no result (0.0) for this
    // configuration unless it has an entry for it already, and the failure is kept as "<metric> at
    // <n> CPU: <reason>", n being the processors enabled. The same text is kept once.
    void RecordFailure(Metric* metric, const char* reason);
    // The failures of the run, in the order they happened; emptied by Reset.
    std::vector<std::string> Failures() const;
    // Writes the failures to file, one line each after prefix, a metric's failures of the
    // same reason in one line for all their configurations ("Disk File Output at 15 to 1
    // CPU: ..."); the number of failures.
    int32 PrintFailures(FILE* file, const char* prefix = "") const;
    // The processor configuration being measured, as CycleCpu counts them: 0 (all
    // processors enabled) from its first call on, k after k + 1 calls; 0 before any.
    int32 Configuration() const;
    // Measures the overhead the next EndTimer subtracts: iterations passes of
    // callsPerIteration rand() calls (1 to 6), or of an empty loop for any other value.
    // Iterations 0 sets the overhead to 0.
    void Calibrate(const long& iterations, int callsPerIteration);
    void StartTimer();
    // Seconds since StartTimer less the calibrated overhead.
    float EndTimer();

    // Sum of entry `configuration` over all metrics; a metric without it adds 0.0.
    float Time(const int& configuration);
    // Counts the processor configurations down: true n times on an n-processor machine.
    bool CycleCpu();

    // Appends the screen entry, the processor's model (when known) and the first device of
    // every PCI class present.
    void FillTheseDevices();
    void FillTheseDevices(const LibSysInfo& machine, LibDeviceInfo& inventory,
                          const char* processorModel = nullptr);

    // Equality and order by description, case-sensitive.
    bool operator==(const Results& other) const;
    bool operator>(const Results& other) const;

    // The result record: one line, description, devices, metrics. Any length.
    void Write(LibString& record);
    // The record into a buffer of kRecordBufferSize bytes. A record that would not fit is
    // cut after its last whole device or metric entry and reported on standard error;
    // the result says whether the whole record fitted.
    bool Write(char* buffer);
    // Adds what a record holds to this set (description, processor count, devices and
    // metrics), read as strictly as the results file reader reads each of its records: a
    // record that reader would skip (no description, a bad device entry, no good metric,
    // more than kMaxRecordEntries devices or metrics) changes nothing and gives false;
    // bad metrics of a record taken are left out. Quiet: the caller reports, once for all
    // its records. Linear in the record's length.
    bool Read(const char* record);
    bool Read(const char* record, RecordProblems& problems);
    // The results file: "1.0", the record's length, the whole record. False, with errno
    // telling why, when the path cannot be written. Written whole (storage::WriteFileWhole):
    // a failed write leaves the previous file whole and a link at the name is replaced.
    bool WriteResultsFile(const char* path);

    // The rows of the comparison table (columns = the list's largest processor count).
    void SaveHeader(FILE* file, const int& columns);
    void SaveUnits(FILE* file, const int& columns);
    void Save(FILE* file, const int& columns);

    const char* Description() const { return fDescription; }
    void Description(const char* description) { fDescription = description ? description : ""; }
    int32 NbrCpus() const { return fNbrCpus; }
    // Sets the processor count and restarts the countdown at count + 1.
    void NbrCpus(const long& count);
    int32 CpuCountdown() const { return fCpuCountdown; }
    bigtime_t Calibration() const { return fCalibration; }
    bool IsCurrentRun() const { return fCurrentRun; }

    LinkList<RelatedDevices>& Devices() { return fDevices; }
    // What made this run's numbers unfair (TrustCheck); not part of the stored record.
    const std::vector<std::string>& Warnings() const { return fWarnings; }
    void Warnings(const std::vector<std::string>& warnings) { fWarnings = warnings; }

    // Where the processor icon was last drawn; invalid until then.
    BRect IconFrame() const { return fIconFrame; }
    void IconFrame(const BRect& frame) { fIconFrame = frame; }
    bool Contains(BPoint point) const { return fIconFrame.Contains(point); }
    // Whether the device lines are shown under the set's bars.
    bool IsExpanded() const { return fExpanded; }
    void Expanded(bool expanded);
    // Which processor picture the icon shows: open while expanded. The drawing code makes
    // the bitmap from this; the model only keeps the choice.
    bool IconOpen() const { return fIconOpen; }
    void SetIconOpen(bool open) { fIconOpen = open; }

    void PrintToStream() const;

    // The set's group of the comparison chart at y, which it advances past the group:
    // description, processor icon, the current metric's bars, the device lines when
    // expanded. Lives in the drawing library (results_drawing), which links the kits.
    void Draw(BView* view, const float& scale, const long& margin, const rgb_color* colours,
              float& y, const bool& selected, const float& ratioBase);

private:
    void Take(const LibSysInfo& machine);

    BRect fIconFrame;
    bool fExpanded;
    LibString fDescription;
    int32 fNbrCpus;
    int32 fCpuCountdown;
    bigtime_t fCalibration;
    LinkList<RelatedDevices> fDevices;
    std::vector<std::string> fWarnings;
    bool fIconOpen;
    bool fCurrentRun;
    struct Failure {
        std::string metric;
        int32 cpus;
        std::string reason;
    };
    std::vector<Failure> fFailures;
};
