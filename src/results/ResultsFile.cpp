// The three text forms of result sets:
//   [record]  Results::Write, Results::Read: one line per result set
//   [file]    Results::WriteResultsFile, ResultList::ReadResultsFile: "1.0", then
//             length-prefixed records
//   [table]   Results::SaveHeader/SaveUnits/Save, ResultList::Save/WriteComparisonTable:
//             the tab-separated comparison table
#include "kits/storage/AtomicFile.h"
#include "results/ResultList.h"
#include "results/Results.h"
#include "sysinfo/LibSysInfo.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The record reader's own diagnostics; a fuzzing build keeps them quiet, since every bad
// input would print and the printing would dominate the run.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
#define RECORD_DIAGNOSTIC(...) ((void)0)
#else
// The quiet variant drops its arguments unevaluated, so they must not have side effects that the
// reader depends on.
#define RECORD_DIAGNOSTIC(...) fprintf(stderr, __VA_ARGS__)
#endif

// Both numbers of a record are written as printf does; a float's "%f" is below 64 bytes.
void AppendInt(std::string& out, long value, char suffix)
{
    char text[32];
    snprintf(text, sizeof(text), "%ld%c", value, suffix);
    out += text;
}

void AppendTime(std::string& out, float seconds)
{
    // Six decimals are kept, so a time below half a microsecond is written as 0.000000 and reads
    // back as no result.
    char text[64];
    snprintf(text, sizeof(text), "%f", static_cast<double>(seconds));
    out += text;
}

// The record, with the offset after each whole entry (description, device or metric), so
// that a record that does not fit can be cut where the reader still understands it.
void BuildRecord(Results& set, std::string& out, std::vector<size_t>* entryEnds)
{
    // The layout is description, tab, then each device as "id:text" and a tab, then each metric as
    // "code:cycles/time,time" and a semicolon. Nothing but the last tab separates devices from
    // metrics, which is why both readers find the metrics by the tabs.
    out = set.Description();
    out += '\t';
    if (entryEnds)
        entryEnds->push_back(out.size());
    LinkList<RelatedDevices>& devices = set.Devices();
    for (RelatedDevices* device = devices.First(); device; device = devices.Next()) {
        AppendInt(out, device->Id(), ':');
        out += device->Description();
        out += '\t';
        if (entryEnds)
            entryEnds->push_back(out.size());
    }
    // This walk moves the set's cursor, so writing a record loses the current metric.
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        AppendInt(out, metric->Index(), ':');
        AppendInt(out, metric->NbrCycles(), '/');
        for (int32 i = 0; i < metric->Count(); i++) {
            if (i > 0)
                out += ',';
            AppendTime(out, metric->TimeAt(i));
        }
        out += ';';
        if (entryEnds)
            entryEnds->push_back(out.size());
    }
}

// The processor count a description carries: the decimal digits right after its first
// "(" (from its start when it has none). No digit gives 0.
long CpuCountOf(const char* description)
{
    // Example: "Box (12 CPU)" gives 12, and "4 CPU box" gives 4.
    const char* open = strchr(description, '(');
    const char* p = open ? open + 1 : description;
    long count = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        count = count * 10 + (*p - '0');
        // Limiting the value after each digit also keeps the next multiplication by 10 from
        // overflowing, however many digits follow.
        if (count > kMaxRecordCpus)
            count = kMaxRecordCpus;
    }
    return count;
}

} // namespace

// [record]

void Results::Write(LibString& record)
{
    std::string out;
    BuildRecord(*this, out, nullptr);
    record = out.c_str();
}

bool Results::Write(char* buffer)
{
    if (!buffer)
        return false;
    std::string out;
    std::vector<size_t> entryEnds;
    BuildRecord(*this, out, &entryEnds);

    // One byte is set aside for the terminating zero.
    const size_t limit = kRecordBufferSize - 1;
    if (out.size() <= limit) {
        memcpy(buffer, out.c_str(), out.size() + 1);
        return true;
    }
    size_t cut = 0;
    // The offsets only grow, so the last one that still fits marks the longest record made of
    // whole entries.
    for (size_t end : entryEnds) {
        if (end <= limit)
            cut = end;
    }
    if (cut > 0) {
        memcpy(buffer, out.data(), cut);
        buffer[cut] = '\0';
    } else {
        // Not even the description fits: keep as much of it as leaves room for its tab.
        cut = limit;
        // With a limit of 8999 this keeps 8998 bytes of description, then the tab at index 8998
        // and the zero at 8999. Read needs that tab to accept the description.
        memcpy(buffer, out.data(), cut - 1);
        buffer[cut - 1] = '\t';
        buffer[cut] = '\0';
    }
    RECORD_DIAGNOSTIC("Record of <%s> cut from %zu to %zu bytes\n",
                      static_cast<const char*>(fDescription), out.size(), cut);
    return false;
}

// [file]

bool Results::WriteResultsFile(const char* path)
{
    if (!path || !*path) {
        // No system call has run yet, so errno is set by hand to keep the promise that it explains
        // a false result.
        errno = EINVAL;
        return false;
    }
    LibString record;
    Write(record);
    // A record of 120 bytes becomes the lines "1.0", "120" and the record. The length leaves out
    // the closing newline, and the reader steps over that separately.
    const std::string bytes =
        "1.0\n" + std::to_string(record.Length()) + "\n" + static_cast<const char*>(record) + "\n";
    return storage::WriteFileWhole(path, [&](int fd) {
               return storage::WriteAll(fd, bytes.data(), bytes.size());
           }) == B_OK;
}

namespace {

// Reads the whole input, at most kMaxResultsFileBytes; false when there is more.
bool Slurp(FILE* file, std::string& bytes)
{
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const size_t n = fread(buffer, 1, sizeof(buffer), file);
        // fread returns 0 both at the end and on an error; only ferror tells them apart.
        if (n == 0)
            return !ferror(file);
        // Testing before appending keeps the string from ever growing past the limit. The caller
        // uses ferror again to tell this false from a read error.
        if (bytes.size() + n > static_cast<size_t>(kMaxResultsFileBytes))
            return false;
        bytes.append(buffer, n);
    }
}

// A whole decimal integer in [low, high]: no sign other than a leading '-', no blanks.
bool ParseWhole(const char* begin, const char* end, long long low, long long high, long long& value)
{
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (negative)
        p++;
    // Refuses an empty stretch and a lone "-".
    if (p == end)
        return false;
    long long v = 0;
    for (; p < end; p++) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (*p - '0');
        // The sign is not applied yet, so the magnitude must be beyond both bounds to stop here.
        // For the int32 range, 2147483648 goes on to the final test, which accepts it only with a
        // minus sign.
        if (v > high + 1 && v > -low + 1)
            return false; // far out of range: stop before it could wrap
    }
    v = negative ? -v : v;
    if (v < low || v > high)
        return false;
    value = v;
    return true;
}

// A time in seconds: finite, not negative, representable as a float.
bool ParseSeconds(const char* begin, const char* end, float& seconds)
{
    // At most 63 characters leave room for the terminating zero in text, which strtod needs
    // because the stretch lies in the middle of a record.
    if (begin == end || end - begin > 63)
        return false;
    char text[64];
    memcpy(text, begin, end - begin);
    text[end - begin] = '\0';
    char* stop = nullptr;
    errno = 0;
    const double value = strtod(text, &stop);
    // The whole stretch has to be consumed. Writing the test as !(value >= 0.0) also refuses NaN,
    // for which every comparison is false, and infinity fails the upper limit.
    if (stop != text + (end - begin) || errno == ERANGE || !(value >= 0.0) || value > 3.4e38)
        return false;
    seconds = static_cast<float>(value);
    return true;
}

// One metric "code:cycles/t,t,...", the ';' excluded. Null with the reason when bad.
Metric* ParseMetric(const char* begin, const char* end, int32 cpus, std::string& why)
{
    const char* colon = static_cast<const char*>(memchr(begin, ':', end - begin));
    const char* slash = colon ? static_cast<const char*>(memchr(colon, '/', end - colon)) : nullptr;
    long long code = 0;
    long long cycles = 0;
    if (!colon || !slash) {
        why = "not code:cycles/times";
        return nullptr;
    }
    if (!ParseWhole(begin, colon, INT32_MIN, INT32_MAX, code)) {
        why = "bad test code";
        return nullptr;
    }
    const char* name = MetricTypeDescription(static_cast<int32>(code));
    if (!name || !*name) {
        why = "unknown test code " + std::to_string(code);
        return nullptr;
    }
    if (!ParseWhole(colon + 1, slash, 0, INT32_MAX, cycles)) {
        why = "bad cycles";
        return nullptr;
    }
    std::vector<float> times;
    // "code:cycles/;" is a metric that has no time yet, as the writer writes one.
    for (const char* p = slash + 1; p < end || (p == end && p != slash + 1);) {
        const char* comma = static_cast<const char*>(memchr(p, ',', end - p));
        const char* stop = comma ? comma : end;
        float seconds = 0;
        if (!ParseSeconds(p, stop, seconds)) {
            why = "bad time";
            return nullptr;
        }
        times.push_back(seconds);
        if (static_cast<int64>(times.size()) > cpus) {
            why = "more times than processors";
            return nullptr;
        }
        p = stop + 1;
    }
    Metric* metric = new (std::nothrow) Metric();
    if (!metric) {
        why = "out of memory";
        return nullptr;
    }
    metric->Index(static_cast<long>(code));
    metric->Description(name);
    metric->NbrCycles(static_cast<long>(cycles));
    for (float seconds : times)
        metric->Time(seconds);
    return metric;
}

// A record read whole before any set sees it, so that a record refused changes nothing.
struct ParsedRecord {
    std::string description;
    long cpus = 0;
    std::vector<std::pair<int32, std::string>> devices;
    std::vector<std::unique_ptr<Metric>> metrics;

    // Appends what was read to set; false, with the reason, when memory runs out.
    bool MoveInto(Results& set, RecordProblems& problems)
    {
        std::vector<RelatedDevices*> made;
        for (const auto& [id, text] : devices) {
            RelatedDevices* device = new (std::nothrow) RelatedDevices(id, text.c_str());
            if (!device) {
                for (RelatedDevices* done : made)
                    delete done;
                problems.refused = "out of memory";
                return false;
            }
            made.push_back(device);
        }
        set.Description(description.c_str());
        set.NbrCpus(cpus);
        for (RelatedDevices* device : made) {
            if (!set.Devices().Insert(device))
                delete device;
        }
        for (std::unique_ptr<Metric>& metric : metrics) {
            if (set.Insert(metric.get()))
                metric.release();
        }
        metrics.clear();
        return true;
    }
};

bool ParseRecordBody(const char* text, size_t size, ParsedRecord& parsed, RecordProblems& problems)
{
    std::string& why = problems.refused;
    if (memchr(text, '\0', size) != nullptr) {
        why = "holds a zero byte";
        return false;
    }
    const char* end = text + size;
    const char* tab = static_cast<const char*>(memchr(text, '\t', size));
    if (!tab) {
        why = "no metric";
        return false;
    }
    if (tab == text) {
        why = "no machine description";
        return false;
    }
    parsed.description.assign(text, tab);
    parsed.cpus = CpuCountOf(parsed.description.c_str());
    const int32 cpus = static_cast<int32>(parsed.cpus);

    const char* p = tab + 1;
    for (;;) {
        const char* next = static_cast<const char*>(memchr(p, '\t', end - p));
        if (!next)
            break;
        const char* colon = static_cast<const char*>(memchr(p, ':', next - p));
        long long id = 0;
        if (!colon || !ParseWhole(p, colon, INT32_MIN, INT32_MAX, id)) {
            why = "bad device entry";
            return false;
        }
        if (parsed.devices.size() >= static_cast<size_t>(kMaxRecordEntries)) {
            why = "more than " + std::to_string(kMaxRecordEntries) + " devices";
            return false;
        }
        parsed.devices.emplace_back(static_cast<int32>(id), std::string(colon + 1, next));
        p = next + 1;
    }

    int32 metrics = 0;
    while (p < end) {
        const char* semicolon = static_cast<const char*>(memchr(p, ';', end - p));
        const char* stop = semicolon ? semicolon : end;
        if (++metrics > kMaxRecordEntries) {
            why = "more than " + std::to_string(kMaxRecordEntries) + " metrics";
            return false;
        }
        std::string reason;
        Metric* metric = semicolon ? ParseMetric(p, stop, cpus, reason) : nullptr;
        if (!semicolon)
            reason = "no ';' at its end";
        if (metric) {
            parsed.metrics.emplace_back(metric);
        } else if (problems.badMetrics++ == 0) {
            problems.firstBadMetric = "metric " + std::to_string(metrics) + ": " + reason;
        }
        p = stop + 1;
    }
    if (parsed.metrics.empty()) {
        why =
            problems.badMetrics ? "no good metric; first " + problems.firstBadMetric : "no metric";
        return false;
    }
    return true;
}

// A whole record, size bytes at text: false with the reason in problems when it cannot be
// taken. Bad metrics of a sound record are left out and counted.
bool ParseRecord(const char* text, size_t size, ParsedRecord& parsed, RecordProblems& problems)
{
    problems = RecordProblems();
    if (ParseRecordBody(text, size, parsed, problems))
        return true;
    problems.badMetrics = 0;
    problems.firstBadMetric.clear();
    return false;
}

void Note(std::string& first, int32& count, const std::string& what)
{
    // Every problem is counted but only the first is described, which keeps the report short for a
    // badly damaged file.
    if (count++ == 0)
        first = what;
}

} // namespace

bool Results::Read(const char* record)
{
    RecordProblems problems;
    return Read(record, problems);
}

bool Results::Read(const char* record, RecordProblems& problems)
{
    problems = RecordProblems();
    if (!record) {
        problems.refused = "no record";
        return false;
    }
    ParsedRecord parsed;
    if (!ParseRecord(record, strlen(record), parsed, problems))
        return false;
    return parsed.MoveInto(*this, problems);
}

std::string ResultsFileReport::Summary() const
{
    // Parts that do not apply are left out, and a newline goes only between parts that are there.
    // Two bad records might give "2 bad records skipped; first: record 3 cut short".
    std::string text;
    if (badRecords > 0) {
        text += std::to_string(badRecords) + (badRecords == 1 ? " bad record" : " bad records") +
                " skipped; first: " + firstBadRecord;
    }
    if (badMetrics > 0) {
        if (!text.empty())
            text += '\n';
        text += std::to_string(badMetrics) + (badMetrics == 1 ? " bad metric" : " bad metrics") +
                " left out; first: " + firstBadMetric;
    }
    if (stopLine > 0) {
        if (!text.empty())
            text += '\n';
        text += "line " + std::to_string(stopLine) + ": " + stopReason + "; reading stopped there";
    }
    return text;
}

int32 ResultList::ReadResultsFile(const char* path)
{
    ResultsFileReport report;
    const int32 added = ReadResultsFile(path, report);
    // An error means that no set was taken; otherwise the summary tells what was skipped from a
    // file that was read.
    if (!report.error.empty())
        RECORD_DIAGNOSTIC("%s\n", report.error.c_str());
    else if (report.Troubled())
        RECORD_DIAGNOSTIC("%s: %s\n", path, report.Summary().c_str());
    return added;
}

int32 ResultList::ReadResultsFile(const char* path, ResultsFileReport& report)
{
    // Clearing the report first lets a caller reuse one for several files without mixing their
    // counts.
    report = ResultsFileReport();
    const std::string name = path ? path : "";
    // Non-blocking, so that a FIFO cannot hold the reader before it is refused.
    const int fd = path ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0) {
        // With a null path open was never called, so errno says nothing about it and EINVAL stands
        // in.
        report.error = "cannot read " + name + ": " + strerror(path ? errno : EINVAL);
        return -1;
    }
    struct stat info;
    // Asking the open descriptor rather than the path makes sure that the file checked is the file
    // read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        report.error = name + " is not a regular file";
        close(fd);
        return -1;
    }
    // This refuses a large file before any of it is read. Slurp applies the limit again, since the
    // file can grow in the meantime.
    if (info.st_size > kMaxResultsFileBytes) {
        report.error = name + " is larger than " +
                       std::to_string(kMaxResultsFileBytes / (1024 * 1024)) + " MB";
        close(fd);
        return -1;
    }
    // Non-blocking mode was wanted for the open call only, so the stream gets an ordinary
    // descriptor.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "r");
    if (!file) {
        report.error = "cannot read " + name + ": " + strerror(errno);
        // The descriptor is still owned here when fdopen fails; after it succeeds, fclose closes
        // both.
        close(fd);
        return -1;
    }
    LibSysInfo machine;
    const int32 added = ReadResultsFile(file, machine, report);
    fclose(file);
    // The stream version does not know the file's name, so it is put in front here.
    if (!report.error.empty())
        report.error = name + ": " + report.error;
    return added;
}

int32 ResultList::ReadResultsFile(FILE* file)
{
    // One snapshot for the whole file: each record replaces what it says.
    LibSysInfo machine;
    return ReadResultsFile(file, machine);
}

int32 ResultList::ReadResultsFile(FILE* file, const LibSysInfo& machine)
{
    ResultsFileReport report;
    return ReadResultsFile(file, machine, report);
}

int32 ResultList::ReadResultsFile(FILE* file, const LibSysInfo& machine, ResultsFileReport& report)
{
    report = ResultsFileReport();
    std::string bytes;
    if (!file) {
        report.error = "cannot read";
        return -1;
    }
    if (!Slurp(file, bytes)) {
        report.error =
            ferror(file)
                ? std::string("cannot read: ") + strerror(errno)
                : "larger than " + std::to_string(kMaxResultsFileBytes / (1024 * 1024)) + " MB";
        return -1;
    }
    const char* text = bytes.data();
    const size_t size = bytes.size();
    size_t at = 0;
    long line = 0;
    // The next line without its newline; false at the end of the bytes.
    auto nextLine = [&](std::string_view& out) {
        if (at >= size)
            return false;
        const char* newline = static_cast<const char*>(memchr(text + at, '\n', size - at));
        const size_t stop = newline ? static_cast<size_t>(newline - text) : size;
        out = std::string_view(text + at, stop - at);
        at = newline ? stop + 1 : size;
        line++;
        return true;
    };
    std::string_view current;
    if (!nextLine(current) || current != "1.0") {
        report.error = "not a results file";
        return -1;
    }

    // Sets are kept aside until the whole file is read, so that a file that fails does
    // not leave half of itself in the list.
    std::vector<Results*> taken;
    int32 recordNumber = 0;
    int64 entries = 0;
    while (nextLine(current)) {
        if (current.empty() || current == "1.0")
            continue; // blank lines, and the start of a file appended with cat
        long long length = 0;
        if (!ParseWhole(current.data(), current.data() + current.size(), 1, kMaxResultsFileBytes,
                        length)) {
            report.stopLine = line;
            report.stopReason = "not a record length";
            break;
        }
        recordNumber++;
        const std::string label = "record " + std::to_string(recordNumber);
        const char* newline =
            at < size ? static_cast<const char*>(memchr(text + at, '\n', size - at)) : nullptr;
        const size_t available = (newline ? static_cast<size_t>(newline - text) : size) - at;
        if (available < static_cast<size_t>(length)) {
            Note(report.firstBadRecord, report.badRecords, label + " cut short");
            // What is left of the line is the record's remains, never a length.
            at = newline ? static_cast<size_t>(newline - text) + 1 : size;
            line++;
            continue;
        }
        const std::string record(text + at, static_cast<size_t>(length));
        at += static_cast<size_t>(length);
        if (at < size && text[at] != '\n') {
            // The length stops inside the line: the rest is no length line either.
            Note(report.firstBadRecord, report.badRecords,
                 label + " longer than its length line says");
            at = newline ? static_cast<size_t>(newline - text) + 1 : size;
            line++;
            continue;
        }
        if (at < size)
            at++;
        line++;

        ParsedRecord parsed;
        RecordProblems check;
        if (!ParseRecord(record.data(), record.size(), parsed, check)) {
            Note(report.firstBadRecord, report.badRecords, label + ": " + check.refused);
            continue;
        }
        Results* set = new (std::nothrow) Results(false, machine);
        if (!set || !parsed.MoveInto(*set, check)) {
            delete set;
            report.error = "out of memory";
            break;
        }
        if (check.badMetrics > 0) {
            if (report.badMetrics == 0)
                report.firstBadMetric = label + ": " + check.firstBadMetric;
            report.badMetrics += check.badMetrics;
        }
        entries += set->Size() + set->Devices().Size();
        taken.push_back(set);
        if (static_cast<int64>(taken.size()) > kMaxResultsFileRecords ||
            entries > kMaxResultsFileEntries) {
            report.error = "more than " + std::to_string(kMaxResultsFileRecords) + " records or " +
                           std::to_string(kMaxResultsFileEntries) + " entries";
            break;
        }
    }
    if (!report.error.empty()) {
        for (Results* set : taken)
            delete set;
        return -1;
    }
    int32 added = 0;
    for (Results* set : taken) {
        if (!Insert(set)) {
            delete set;
            continue;
        }
        added++;
    }
    report.added = added;
    return added;
}

// [table]

void Results::SaveHeader(FILE* file, const int& columns)
{
    // The leading tab leaves the first column free for the machine descriptions that Save writes.
    fprintf(file, "\t");
    for (Metric* metric = First(); metric; metric = Next()) {
        fprintf(file, "%s\t", metric->Description());
        // The name takes the first of the metric's columns and these tabs fill the others: with
        // four columns, the name's own tab and three more.
        for (int i = 1; i < columns; i++)
            fprintf(file, "\t");
    }
    fprintf(file, "\n");
}

void Results::SaveUnits(FILE* file, const int& columns)
{
    fprintf(file, "\t");
    for (Metric* metric = First(); metric; metric = Next()) {
        fprintf(file, "(%s)\t", metric->Units());
        for (int i = 1; i < columns; i++)
            fprintf(file, "\t");
    }
    fprintf(file, "\n");

    fprintf(file, "\t");
    for (Metric* metric = First(); metric; metric = Next()) {
        // The headings count down because entry 0 of a metric was measured with all processors
        // enabled and later entries with fewer.
        for (int cpus = columns; cpus >= 1; cpus--)
            fprintf(file, "%d cpu\t", cpus);
    }
    fprintf(file, "\n");
}

void Results::Save(FILE* file, const int& columns)
{
    fprintf(file, "%s\t", static_cast<const char*>(fDescription));
    for (Metric* metric = First(); metric; metric = Next()) {
        // Leading tabs put every machine's one-processor rate under the "1 cpu" column.
        for (int i = metric->Count(); i < columns; i++)
            fprintf(file, "\t");
        // With eight columns, a metric of four entries gets four tabs first, and its rates then
        // stand under "4 cpu" to "1 cpu".
        for (int32 i = 0; i < metric->Count(); i++)
            fprintf(file, "%.1f\t", static_cast<double>(metric->Rate(i)));
    }
    fprintf(file, "\n");
}

void ResultList::Save(FILE* file, const int& columns)
{
    for (Results* set = First(); set; set = Next())
        set->Save(file, columns);
}

void ResultList::WriteComparisonTable(FILE* file)
{
    // The largest machine in the list sets the width for every row, so shorter rows are padded to
    // it rather than longer ones cut.
    const int columns = MaxNbrCpus();
    Results* first = First();
    // An empty list writes nothing, not even headings, since these are taken from the first set's
    // metrics.
    if (!first)
        return;
    first->SaveHeader(file, columns);
    first->SaveUnits(file, columns);
    first->Save(file, columns);
    Save(file, columns);
}

bool ResultList::WriteComparisonTable(const char* path)
{
    if (!path || !*path) {
        errno = EINVAL;
        return false;
    }
    // Written whole, as every output: a failed write keeps the previous table and a link
    // at the name is replaced, not written through.
    return storage::WriteStreamWhole(path, [&](FILE* file) { WriteComparisonTable(file); }) ==
           B_OK;
}
