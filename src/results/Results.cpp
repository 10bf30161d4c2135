// Results: the measurement model and its timing. The three text forms of a result set (the
// record, the results file and the comparison table) are in ResultsFile.cpp.
#include "results/Results.h"

#include "platform/OS.h"
#include "sysinfo/CpuModel.h"
#include "sysinfo/LibDeviceInfo.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdlib>
#include <new>

// The calibration needs its 0 here because Reset leaves it alone: EndTimer would otherwise
// subtract an indeterminate amount until the first Calibrate call.
Results::Results(bool currentRun)
    : fExpanded(false), fNbrCpus(0), fCpuCountdown(0), fCalibration(0), fIconOpen(false),
      fCurrentRun(currentRun)
{
    Reset();
}

// With the snapshot passed in, many sets can start from one LibSysInfo;
// ResultList::ReadResultsFile builds the set of each record this way.
Results::Results(bool currentRun, const LibSysInfo& machine)
    : fExpanded(false), fNbrCpus(0), fCpuCountdown(0), fCalibration(0), fIconOpen(false),
      fCurrentRun(currentRun)
{
    Reset(machine);
}

Results::~Results() {}

Results& Results::operator=(Results& other)
{
    if (&other == this)
        return *this;
    fIconFrame = other.fIconFrame;
    // The setter also brings the icon's open state in line with the copied expansion, so fIconOpen
    // needs no copy of its own.
    Expanded(other.fExpanded);
    fDescription = other.fDescription;
    fNbrCpus = other.fNbrCpus;
    fCpuCountdown = other.fCpuCountdown;
    fDevices = other.fDevices;
    fFailures = other.fFailures;
    fWarnings = other.fWarnings;
    // A hand-written assignment copies no base class by itself, so the metrics come over only
    // through this explicit call.
    LinkList<Metric>::operator=(other);
    return *this;
}

void Results::Reset()
{
    LibSysInfo machine;
    Reset(machine);
}

void Results::Reset(const LibSysInfo& machine)
{
    // This empties the inherited metric list; the devices are a list of their own and need the
    // next call.
    Clear();
    fDevices.Clear();
    fFailures.clear();
    fWarnings.clear();
    Take(machine);
    Expanded(false);
}

void Results::Take(const LibSysInfo& machine)
{
    machine.Description(fDescription);
    NbrCpus(machine.CpuCount());
}

void Results::NbrCpus(const long& count)
{
    // The limits are applied while the value is still a long, so the cast to int32 cannot change
    // it and count + 1 cannot overflow.
    long n = count < 0 ? 0 : count;
    if (n > kMaxRecordCpus)
        n = kMaxRecordCpus;
    fNbrCpus = static_cast<int32>(n);
    // A count of 8 starts the countdown at 9: eight CycleCpu calls return true, leaving 8 down to
    // 1, and the ninth reaches 0 and returns false.
    fCpuCountdown = fNbrCpus + 1;
}

void Results::Expanded(bool expanded)
{
    fExpanded = expanded;
    SetIconOpen(expanded);
}

Metric* Results::NewTest(const char* name, const long& cycles)
{
    // The lookup goes by description alone, so a temporary metric carrying just the name is enough
    // as the search key.
    Metric key;
    key.Description(name);
    if (Metric* found = Get(&key))
        return found;

    Metric* metric = new (std::nothrow) Metric();
    if (metric) {
        metric->Description(name);
        metric->NbrCycles(cycles);
        // Once inserted, the metric belongs to the list. If Insert fails, no one else holds it and
        // it is deleted below.
        if (Insert(metric))
            return metric;
        delete metric;
    }
    fprintf(stderr, "<%s> not inserted\n", name ? name : "");
    return nullptr;
}

Metric* Results::NewTest(int32 code, const long& cycles)
{
    const MetricType* type = FindMetricType(code);
    if (!type) {
        fprintf(stderr, "<metric %d> not in the metric types\n", static_cast<int>(code));
        return nullptr;
    }
    // Going through the name means that a code and its table name lead to the same metric. Index
    // and units are set on each call, which also completes a metric that was first created by name
    // alone.
    Metric* metric = NewTest(type->description, cycles);
    if (metric) {
        metric->Index(type->code);
        metric->Units(type->units);
    }
    return metric;
}

namespace {

// Entries up to entries, the missing ones 0.0: no result.
void PadTo(Metric* metric, int32 entries)
{
    while (metric->Count() < entries)
        metric->Time(0.0f);
}

} // namespace

void Results::Record(Metric* metric, float seconds)
{
    if (!metric)
        return;
    // Example: a test that first succeeds in the third configuration finds Configuration() at 2,
    // so two 0.0 entries are put in place and its own time lands at index 2.
    PadTo(metric, Configuration());
    // Work shorter than its subtracted calibration measured nothing: no result, rather
    // than a negative time that no results file could be read back with.
    metric->Time(seconds > 0.0f ? seconds : 0.0f);
}

void Results::PadConfiguration()
{
    // One more than the configuration's index, since the current one needs an entry too. Call this
    // before the next CycleCpu: after the call that returns false, Configuration() equals the
    // processor count and the padding would add one entry too many.
    const int32 entries = Configuration() + 1;
    for (Metric* metric = First(); metric; metric = Next())
        PadTo(metric, entries);
}

void Results::RecordFailure(Metric* metric, const char* reason)
{
    // No result is 0.0, which Record pads with: the entry keeps its place. A configuration
    // that has its entry already (a second failure of the same test) gets no other.
    if (metric && metric->Count() <= Configuration())
        Record(metric, 0.0f);
    // The subtraction gives the processors still enabled: on an 8-processor machine the third
    // configuration has index 2, and 8 - 2 = 6.
    Failure failure{metric ? metric->Description() : "A test", fNbrCpus - Configuration(),
                    reason ? reason : "failed"};
    for (const Failure& known : fFailures) {
        if (known.metric == failure.metric && known.cpus == failure.cpus &&
            known.reason == failure.reason)
            return;
    }
    fFailures.push_back(failure);
}

std::vector<std::string> Results::Failures() const
{
    std::vector<std::string> texts;
    for (const Failure& failure : fFailures) {
        texts.push_back(failure.metric + " at " + std::to_string(failure.cpus) +
                        " CPU: " + failure.reason);
    }
    return texts;
}

int32 Results::PrintFailures(FILE* file, const char* prefix) const
{
    // One line per metric and reason, in the order of their first failure; the processor
    // counts as runs: "15 to 9, 7".
    std::vector<bool> printed(fFailures.size(), false);
    for (size_t i = 0; i < fFailures.size(); i++) {
        if (printed[i])
            continue;
        std::vector<int32> cpus;
        // Starting at i is enough: an earlier failure with the same metric and reason would
        // already have marked this one as printed.
        for (size_t k = i; k < fFailures.size(); k++) {
            if (!printed[k] && fFailures[k].metric == fFailures[i].metric &&
                fFailures[k].reason == fFailures[i].reason) {
                printed[k] = true;
                cpus.push_back(fFailures[k].cpus);
            }
        }
        std::string list;
        for (size_t k = 0; k < cpus.size();) {
            size_t end = k;
            // A run continues while each count is exactly one below the count before it, the order
            // in which CycleCpu goes through them. Counts 15, 14, 13, 9, 7 give "15 to 13, 9, 7".
            while (end + 1 < cpus.size() && cpus[end + 1] == cpus[end] - 1)
                end++;
            if (!list.empty())
                list += ", ";
            list += std::to_string(cpus[k]);
            // A run of two is written as a pair, "9, 8"; "to" is used from three counts on.
            if (end > k)
                list += (end == k + 1 ? ", " : " to ") + std::to_string(cpus[end]);
            k = end + 1;
        }
        fprintf(file, "%s%s at %s CPU: %s\n", prefix ? prefix : "", fFailures[i].metric.c_str(),
                list.c_str(), fFailures[i].reason.c_str());
    }
    // This counts the stored failures, which can be more than the lines printed.
    return static_cast<int32>(fFailures.size());
}

int32 Results::Configuration() const
{
    // The countdown starts at count + 1 and CycleCpu lowers it before each configuration.
    const int32 configuration = fNbrCpus - fCpuCountdown;
    return configuration > 0 ? configuration : 0;
}

void Results::Calibrate(const long& iterations, int callsPerIteration)
{
    if (iterations == 0) {
        fCalibration = 0;
        return;
    }
    // With a local bound the loops need not read through the reference again after each rand()
    // call, which would add to the time measured.
    const long n = iterations;
    const bigtime_t start = system_time();
    // The calls are written out for each count because an inner loop over callsPerIteration would
    // add its own counting to the overhead.
    switch (callsPerIteration) {
    case 1:
        for (long i = 0; i < n; i++)
            rand();
        break;
    case 2:
        for (long i = 0; i < n; i++) {
            rand();
            rand();
        }
        break;
    case 3:
        for (long i = 0; i < n; i++) {
            rand();
            rand();
            rand();
        }
        break;
    case 4:
        for (long i = 0; i < n; i++) {
            rand();
            rand();
            rand();
            rand();
        }
        break;
    case 5:
        for (long i = 0; i < n; i++) {
            rand();
            rand();
            rand();
            rand();
            rand();
        }
        break;
    case 6:
        for (long i = 0; i < n; i++) {
            rand();
            rand();
            rand();
            rand();
            rand();
            rand();
        }
        break;
    default:
        // The empty asm keeps every pass of the loop (and only the loop) in the code: this
        // is the counting overhead the tests' timed loops pay.
        for (long i = 0; i < n; i++)
            __asm__ __volatile__("" : : "r"(i));
        break;
    }
    fCalibration = system_time() - start;
}

void Results::StartTimer()
{
    Start();
}

float Results::EndTimer()
{
    const float elapsed = Stop();
    // The calibration is in microseconds, so 2500 takes off 0.0025 seconds. The result can be
    // negative for very short work, which Record turns into 0.0. The same calibration applies to
    // each later timing until Calibrate is called again.
    return elapsed - static_cast<float>(static_cast<double>(fCalibration) / 1000000.0);
}

float Results::Time(const int& configuration)
{
    float total = 0.0f;
    for (Metric* metric = First(); metric; metric = Next())
        total += metric->TimeAt(configuration);
    return total;
}

bool Results::CycleCpu()
{
    fCpuCountdown--;
    return fCpuCountdown > 0;
}

void Results::FillTheseDevices()
{
    LibSysInfo machine;
    LibDeviceInfo inventory;
    const std::string processor = CpuModelText(ReadCpuModel("/"));
    FillTheseDevices(machine, inventory, processor.c_str());
}

void Results::FillTheseDevices(const LibSysInfo& machine, LibDeviceInfo& inventory,
                               const char* processorModel)
{
    // A machine seen without a display has no screen line: no made-up screen is recorded.
    if (machine.HasScreen()) {
        LibString screen;
        screen.Formatted("%s, %dx%d resolution", machine.ScreenDepthStr(),
                         static_cast<int>(machine.ScreenWidth()),
                         static_cast<int>(machine.ScreenHeight()));
        // Running out of memory costs only this entry. An entry that the list did not take is
        // still owned here and has to be deleted.
        RelatedDevices* entry = new (std::nothrow) RelatedDevices(kScreenDeviceId, screen);
        if (entry && !fDevices.Insert(entry))
            delete entry;
    }
    if (processorModel && *processorModel) {
        RelatedDevices* processor =
            new (std::nothrow) RelatedDevices(kProcessorDeviceId, processorModel);
        if (processor && !fDevices.Insert(processor))
            delete processor;
    }

    int index = 0;
    int classId = 0;
    LibString className;
    while (inventory.NextClassId(index, classId, className)) {
        LibString text;
        if (!inventory.FindDevice(classId, text))
            continue;
        RelatedDevices* device = new (std::nothrow) RelatedDevices(classId, text);
        if (device && !fDevices.Insert(device))
            delete device;
    }
}

bool Results::operator==(const Results& other) const
{
    // Two runs with the same description are equal, however much their metrics or devices differ.
    return fDescription == other.fDescription;
}

bool Results::operator>(const Results& other) const
{
    return fDescription > other.fDescription;
}

void Results::PrintToStream() const
{
    fprintf(stderr, "<%s>, nbrcpu %d, cpu %d\n", static_cast<const char*>(fDescription),
            static_cast<int>(fNbrCpus), static_cast<int>(fCpuCountdown));
}
