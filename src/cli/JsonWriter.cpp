/*
 * Streams result sets as JSON text directly, without building a document in memory first. Both
 * public writers share one routine per set, which fixes the set's columns once and lays each
 * metric's seconds and rates out along them. Optional parts bring their own leading comma, so they
 * can be left out without harming the syntax. Values without a measurement become null to keep
 * array positions in step. No function here returns a write error; the caller has to check the
 * stream.
 */
#include "cli/JsonWriter.h"

#include "cli/RunSummary.h"
#include "cli/WriterColumns.h"
#include "results/MetricTypes.h"
#include "results/Scaling.h"

// The first byte gives the length and the lowest code that needs that length. ASCII bytes also
// return 0, so callers deal with those below 0x80 first.
int Utf8Length(const unsigned char* p)
{
    int length;
    unsigned int lowest;
    if (p[0] >= 0xC2 && p[0] <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (p[0] >= 0xE0 && p[0] <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // The shift leaves the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For C3 A9 that is 3, and 3 << 6 | 0x29 makes 0xE9.
    unsigned int code = p[0] & (0x3F >> (length - 1));
    for (int i = 1; i < length; i++) {
        // A terminating zero is no continuation byte, so a sequence cut off by the end of the
        // string returns here before anything beyond it is read.
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), codes past the Unicode range (F4 90
    // 80 80 gives 0x110000) and surrogates (ED A0 80 gives 0xD800).
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Descriptions come from results files of any machine, some written in Latin-1: a byte
// that does not start a well-formed UTF-8 character is taken as Latin-1, so the JSON stays
// valid UTF-8.
void WriteJsonString(FILE* out, const char* text)
{
    // The quotes are written here, so callers pass bare text; null comes out as an empty string.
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
            if (*p < 0x20) {
                fprintf(out, "\\u%04x", *p);
            } else if (*p < 0x80) {
                fputc(*p, out);
            } else if (int length = Utf8Length(p)) {
                fwrite(p, 1, length, out);
                // The loop's own p++ steps over the last byte of the character.
                p += length - 1;
            } else {
                fprintf(out, "\\u%04x", *p);
            }
        }
    }
    fputc('"', out);
}

namespace {

void WriteNumber(FILE* out, double value)
{
    // Nine significant digits are enough to tell any two float values apart.
    if (Measured(value))
        fprintf(out, "%.9g", value);
    else
        fputs("null", out);
}

// How each entry of this run was measured: its repetitions, their spread ((slowest -
// fastest) / median) and the calibration subtracted. Sets read from files have none.
void WriteDetails(FILE* out, const Metric& metric)
{
    bool any = false;
    for (int32 entry = 0; entry < metric.Count(); entry++)
        any = any || metric.DetailAt(entry);
    // Without a single detail the three fields are left out altogether, rather than written as
    // arrays of nulls.
    if (!any)
        return;
    const char* const names[] = {"repetitions", "spread", "calibration_seconds"};
    for (int field = 0; field < 3; field++) {
        fprintf(out, ",\n        \"%s\": [", names[field]);
        // These arrays follow the metric's own Count(), while seconds and rates run over the set's
        // columns.
        for (int32 entry = 0; entry < metric.Count(); entry++) {
            if (entry)
                fputs(", ", out);
            const MeasureDetail* detail = metric.DetailAt(entry);
            if (!detail)
                fputs("null", out);
            else if (field == 0)
                fprintf(out, "%d", int(detail->repetitions));
            else
                WriteNumber(out, field == 1 ? detail->spread : detail->calibration);
        }
        fputc(']', out);
    }
}

// Counts the entries with a time above zero; WriteScaling uses it to decide whether there is
// anything to compare.
int32 TimedEntries(const Metric& metric)
{
    int32 timed = 0;
    for (int32 entry = 0; entry < metric.Count(); entry++)
        timed += metric.TimeAt(entry) > 0.0f ? 1 : 0;
    return timed;
}

// A threaded metric's efficiency per configuration; a single-thread one's spread across
// configurations, which should be near 0.
void WriteScaling(FILE* out, const Metric& metric, int32 columns)
{
    if (MetricThreads(metric.Index()) > 1) {
        const std::vector<double> efficiency = ScalingEfficiency(metric, columns);
        // No efficiency to show means no field at all, not an empty array.
        if (efficiency.empty())
            return;
        fputs(",\n        \"scaling_efficiency\": [", out);
        for (size_t i = 0; i < efficiency.size(); i++) {
            if (i)
                fputs(", ", out);
            WriteNumber(out, efficiency[i]);
        }
        // A spread needs at least two timed configurations; with one or none the field is omitted.
        fputc(']', out);
    } else if (TimedEntries(metric) > 1) {
        fputs(",\n        \"configuration_spread\": ", out);
        WriteNumber(out, ConfigurationSpread(metric));
    }
}

// Per entry, the spread of repeated runs' times.
void WriteRunSpread(FILE* out, const Metric& metric, int32 columns, const RunSummary& summary)
{
    fputs(",\n        \"run_spread\": [", out);
    for (int32 entry = 0; entry < columns; entry++) {
        if (entry)
            fputs(", ", out);
        WriteNumber(out, summary.Spread(metric.Index(), entry));
    }
    fputc(']', out);
}

// Ends right after the closing brace without a line break, so the caller adds the comma or newline
// that fits. A null summary leaves out run_count and the run_spread arrays.
void WriteSet(FILE* out, Results& set, const RunSummary* summary)
{
    // Entry k is configuration k: the columns are the times the set holds, labelled from
    // its processor count down.
    const auto [columns, top] = ColumnsOf(set);

    fputs("    {\"machine\": ", out);
    WriteJsonString(out, set.Description());
    fprintf(out, ", \"processors\": %d,\n     \"configurations\": [", int(set.NbrCpus()));
    for (int32 k = 0; k < columns; k++)
        fprintf(out, "%s%d", k ? ", " : "", int(top - k));
    fputc(']', out);
    if (summary)
        fprintf(out, ", \"run_count\": %d", int(summary->Runs().size()));
    // What made the run's numbers unfair; only a run just made has them.
    if (!set.Warnings().empty()) {
        fputs(",\n     \"warnings\": [", out);
        for (size_t i = 0; i < set.Warnings().size(); i++) {
            if (i)
                fputs(", ", out);
            WriteJsonString(out, set.Warnings()[i].c_str());
        }
        fputc(']', out);
    }
    fputs(",\n     \"devices\": [", out);
    LinkList<RelatedDevices>& devices = set.Devices();
    bool first = true;
    for (RelatedDevices* device = devices.First(); device; device = devices.Next()) {
        fprintf(out, "%s\n       {\"id\": %d, \"description\": ", first ? "" : ",",
                int(device->Id()));
        WriteJsonString(out, device->Description());
        fputc('}', out);
        first = false;
    }
    // With no devices the bracket closes on the same line, giving "[]"; otherwise it goes on a
    // line of its own.
    fputs(first ? "],\n" : "\n     ],\n", out);
    fputs("     \"metrics\": [", out);
    first = true;
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        // The flag first is cleared only after a metric has been written, so skipped ones at the
        // start leave no stray comma.
        if (!Listed(*metric))
            continue;
        fprintf(out, "%s\n       {\"code\": %d, \"test\": ", first ? "" : ",",
                int(metric->Index()));
        WriteJsonString(out, metric->Description());
        fputs(", \"units\": ", out);
        WriteJsonString(out, MetricTypeUnits(metric->Index()));
        fprintf(out, ", \"cycles\": %d,\n        \"seconds\": [", int(metric->NbrCycles()));
        // Going by the set's columns keeps element k beside configurations[k]. With four columns
        // and no result in the second, the array reads value, null, value, value.
        for (int32 entry = 0; entry < columns; entry++) {
            if (entry)
                fputs(", ", out);
            if (!metric->Missing(entry))
                WriteNumber(out, metric->TimeAt(entry));
            else
                fputs("null", out);
        }
        fputs("],\n        \"rates\": [", out);
        for (int32 entry = 0; entry < columns; entry++) {
            if (entry)
                fputs(", ", out);
            if (!metric->Missing(entry))
                WriteNumber(out, metric->Rate(entry));
            else
                fputs("null", out);
        }
        fputc(']', out);
        // Each of these three calls starts with a comma if it writes anything and ends after a
        // complete value, so the brace below is valid whichever of them stay silent.
        WriteDetails(out, *metric);
        if (summary)
            WriteRunSpread(out, *metric, columns, *summary);
        WriteScaling(out, *metric, columns);
        fputc('}', out);
        first = false;
    }
    fputs(first ? "]}" : "\n     ]}", out);
}

// Puts a comma after each set but the last. The sets get no summary, so they are written as plain
// single runs.
void WriteSets(FILE* out, const std::vector<Results*>& sets)
{
    for (size_t i = 0; i < sets.size(); i++) {
        WriteSet(out, *sets[i], nullptr);
        fputs(i + 1 < sets.size() ? ",\n" : "\n", out);
    }
}

} // namespace

void WriteJson(FILE* out, const std::vector<Results*>& sets)
{
    fputs("{\"format\": \"pulsarion-results\", \"version\": 1,\n \"results\": [\n", out);
    WriteSets(out, sets);
    fputs(" ]}\n", out);
}

void WriteRepeatedJson(FILE* out, RunSummary& summary)
{
    fputs("{\"format\": \"pulsarion-results\", \"version\": 1,\n \"results\": [\n", out);
    // Only the median set receives the summary, as the spread belongs to the runs taken together
    // and not to one of them.
    WriteSet(out, summary.Median(), &summary);
    fputs("\n ],\n \"runs\": [\n", out);
    WriteSets(out, summary.Runs());
    fputs(" ]}\n", out);
}
