// The three text forms of result sets:
//   [record]  Results::Write, Results::Read: one line per result set
//   [file]    Results::WriteResultsFile, ResultList::ReadResultsFile: "1.0", then
//             length-prefixed records
//   [table]   Results::SaveHeader/SaveUnits/Save, ResultList::Save/WriteComparisonTable:
//             the tab-separated comparison table
#include "foundation/LibStringIterator.h"
#include "results/ResultList.h"
#include "results/Results.h"
#include "sysinfo/LibSysInfo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Both numbers of a record are written as printf does; a float's "%f" is below 64 bytes.
void AppendInt(std::string& out, long value, char suffix)
{
    char text[32];
    snprintf(text, sizeof(text), "%ld%c", value, suffix);
    out += text;
}

void AppendTime(std::string& out, float seconds)
{
    char text[64];
    snprintf(text, sizeof(text), "%f", static_cast<double>(seconds));
    out += text;
}

// The record, with the offset after each whole entry (description, device or metric), so
// that a record that does not fit can be cut where the reader still understands it.
void BuildRecord(Results& set, std::string& out, std::vector<size_t>* entryEnds)
{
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
    const char* open = strchr(description, '(');
    const char* p = open ? open + 1 : description;
    long count = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        count = count * 10 + (*p - '0');
        if (count > kMaxRecordCpus)
            count = kMaxRecordCpus;
    }
    return count;
}

// A length line: a positive decimal number, as atoi would read it.
bool ParseLength(const char* line, long& length)
{
    char* end = nullptr;
    errno = 0;
    const long value = strtol(line, &end, 10);
    if (end == line || errno == ERANGE || value <= 0)
        return false;
    length = value;
    return true;
}

// Up to length bytes, ending after a newline; false when the file has nothing left. The
// buffer grows with what is read, never with what the length line claims.
bool ReadRecord(FILE* file, long length, std::string& record)
{
    record.clear();
    for (long i = 0; i < length; i++) {
        const int c = getc(file);
        if (c == EOF)
            break;
        record += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return !record.empty();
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

    const size_t limit = kRecordBufferSize - 1;
    if (out.size() <= limit) {
        memcpy(buffer, out.c_str(), out.size() + 1);
        return true;
    }
    size_t cut = 0;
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
        memcpy(buffer, out.data(), cut - 1);
        buffer[cut - 1] = '\t';
        buffer[cut] = '\0';
    }
    fprintf(stderr, "Record of <%s> cut from %zu to %zu bytes\n",
            static_cast<const char*>(fDescription), out.size(), cut);
    return false;
}

void Results::Read(const char* record)
{
    LibStringIterator iterator(record);
    const long deviceEntries = iterator.Count('\t') - 1;

    LibString field;
    const bool hasDescription = iterator.GetNextField('\t', field);
    fDescription = field;
    if (!hasDescription)
        return;
    NbrCpus(CpuCountOf(fDescription));

    int32 previousId = 0;
    for (long i = 0; i < deviceEntries; i++) {
        LibString entryText;
        if (!iterator.GetNextField('\t', entryText))
            break;
        LibStringIterator entry(entryText);
        LibString idField;
        long id = previousId;
        if (entry.GetNextField(':', idField)) {
            idField.GetInt32(id);
        } else {
            fprintf(stderr, "Unable to get class id for <%s>\n",
                    static_cast<const char*>(entryText));
        }
        const long colon = entryText.Index(':');
        const char* text = entryText;
        RelatedDevices* device =
            new (std::nothrow) RelatedDevices(id, colon >= 0 ? text + colon + 1 : text);
        if (device && !fDevices.Insert(device))
            delete device;
        previousId = static_cast<int32>(id);
    }

    LibString codeField;
    while (iterator.GetNextField(':', codeField)) {
        long code = 0;
        if (!codeField.GetInt32(code)) {
            fprintf(stderr, "Error extracting metric type for <%s>. <%s>\n",
                    static_cast<const char*>(fDescription), static_cast<const char*>(codeField));
            continue;
        }
        Metric* metric = new (std::nothrow) Metric();
        if (!metric)
            return;
        metric->Index(code);
        metric->Description(MetricTypeDescription(metric->Index()));

        LibString cyclesField;
        long cycles = 0;
        if (iterator.GetNextField('/', cyclesField) && cyclesField.GetInt32(cycles))
            metric->NbrCycles(cycles);
        else
            fprintf(stderr, "Error extracting number of iterations\n");

        if (!Insert(metric)) {
            fprintf(stderr, "<%s> not inserted\n", metric->Description());
            delete metric;
            return;
        }

        // One time per processor configuration. At the end of the text there is nothing
        // more to read, whatever count the description claims.
        for (int32 k = 0; k < fNbrCpus; k++) {
            LibString timeField;
            const bool present = iterator.GetNextField(",;", timeField);
            float seconds = 0.0f;
            if (present && timeField.GetFloat32(seconds)) {
                metric->Time(seconds);
                continue;
            }
            timeField.PrintToStream();
            fprintf(stderr, "Error extracting time for metric <%s> (%d)\n", metric->Description(),
                    static_cast<int>(metric->Index()));
            if (!present)
                break;
        }
    }
}

// [file]

bool Results::WriteResultsFile(const char* path)
{
    if (!path)
        return false;
    LibString record;
    Write(record);
    FILE* file = fopen(path, "w");
    if (!file)
        return false;
    const int written =
        fprintf(file, "1.0\n%ld\n%s\n", record.Length(), static_cast<const char*>(record));
    bool ok = written >= 0 && !ferror(file);
    if (fclose(file) != 0)
        ok = false;
    return ok;
}

int32 ResultList::ReadResultsFile(const char* path)
{
    FILE* file = path ? fopen(path, "r") : nullptr;
    if (!file)
        return -1;
    const int32 added = ReadResultsFile(file);
    fclose(file);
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
    // Line 1 and every length line go through a 30-byte buffer: a longer line is read on
    // as the next line.
    char line[30];
    if (!file || !fgets(line, sizeof(line), file))
        return 0;
    int32 added = 0;
    std::string record;
    while (fgets(line, sizeof(line), file)) {
        size_t n = strlen(line);
        if (n > 0 && line[n - 1] == '\n')
            line[--n] = '\0';
        if (n == 0)
            continue;
        long length = 0;
        if (!ParseLength(line, length)) {
            fprintf(stderr, "Bad record length <%s>\n", line);
            continue;
        }
        if (!ReadRecord(file, length, record))
            break;
        Results* set = new (std::nothrow) Results(false, machine);
        if (!set)
            break;
        set->Read(record.c_str());
        if (!Insert(set)) {
            delete set;
            break;
        }
        added++;
    }
    return added;
}

// [table]

void Results::SaveHeader(FILE* file, const int& columns)
{
    fprintf(file, "\t");
    for (Metric* metric = First(); metric; metric = Next()) {
        fprintf(file, "%s\t", metric->Description());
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
    const int columns = MaxNbrCpus();
    Results* first = First();
    if (!first)
        return;
    first->SaveHeader(file, columns);
    first->SaveUnits(file, columns);
    first->Save(file, columns);
    Save(file, columns);
}

bool ResultList::WriteComparisonTable(const char* path)
{
    FILE* file = path ? fopen(path, "w") : nullptr;
    if (!file)
        return false;
    WriteComparisonTable(file);
    bool ok = !ferror(file);
    if (fclose(file) != 0)
        ok = false;
    return ok;
}
