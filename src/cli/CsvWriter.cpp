#include "cli/CsvWriter.h"

#include "cli/JsonWriter.h"
#include "cli/RunSummary.h"
#include "cli/WriterColumns.h"
#include "results/MetricTypes.h"

#include <string>

namespace {

// The field as UTF-8, a byte that starts no well-formed character taken as Latin-1, and
// with an apostrophe before a leading "=", "+", "-" or "@", which spreadsheets would run
// as a formula.
std::string CsvText(const char* text)
{
    std::string field;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    if (*p == '=' || *p == '+' || *p == '-' || *p == '@')
        field += '\'';
    for (; *p; p++) {
        if (*p < 0x80) {
            field += static_cast<char>(*p);
        } else if (int length = Utf8Length(p)) {
            field.append(reinterpret_cast<const char*>(p), length);
            // The loop's own p++ steps over the last byte of the character.
            p += length - 1;
        } else {
            // Latin-1 codes equal the Unicode ones, so two bytes are enough: 0xE9 becomes 0xC3
            // 0xA9.
            field += static_cast<char>(0xC0 | (*p >> 6));
            field += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return field;
}

void WriteField(FILE* out, const char* raw)
{
    const std::string text = CsvText(raw);
    // Tested on the converted text, since that is what gets written.
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        fputs(text.c_str(), out);
        return;
    }
    fputc('"', out);
    for (char c : text) {
        if (c == '"')
            fputc('"', out);
        fputc(c, out);
    }
    fputc('"', out);
}

void WriteNumber(FILE* out, const char* format, double value)
{
    // A value that Measured rejects leaves the field empty; the caller writes the commas.
    if (Measured(value))
        fprintf(out, format, value);
}

// The rows of one set; with run, the two columns of repeated runs, the spread taken from
// summary when it is given.
void WriteRows(FILE* out, Results& set, const char* run, const RunSummary* summary)
{
    const auto [columns, top] = ColumnsOf(set);
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        if (!Listed(*metric))
            continue;
        for (int32 entry = 0; entry < columns; entry++) {
            WriteField(out, set.Description());
            fputc(',', out);
            WriteField(out, metric->Description());
            fprintf(out, ",%d,", int(metric->Index()));
            WriteField(out, MetricTypeUnits(metric->Index()));
            fprintf(out, ",%d,", int(top - entry));
            // A configuration without a result has empty seconds and rate.
            if (!metric->Missing(entry)) {
                WriteNumber(out, "%.6f", metric->TimeAt(entry));
                fputc(',', out);
                WriteNumber(out, "%.9g", metric->Rate(entry));
            } else {
                fputc(',', out);
            }
            if (run) {
                fprintf(out, ",%s,", run);
                if (summary && !metric->Missing(entry))
                    WriteNumber(out, "%.6g", summary->Spread(metric->Index(), entry));
            }
            fputc('\n', out);
        }
    }
}

} // namespace

void WriteCsv(FILE* out, const std::vector<Results*>& sets)
{
    fputs("machine,test,code,units,cpus,seconds,rate\n", out);
    for (Results* set : sets)
        WriteRows(out, *set, nullptr, nullptr);
}

void WriteRepeatedCsv(FILE* out, RunSummary& summary)
{
    fputs("machine,test,code,units,cpus,seconds,rate,run,run_spread\n", out);
    WriteRows(out, summary.Median(), "median", &summary);
    for (size_t i = 0; i < summary.Runs().size(); i++)
        WriteRows(out, *summary.Runs()[i], std::to_string(i + 1).c_str(), nullptr);
}
