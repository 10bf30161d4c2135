/*
 * Prints result sets as aligned text, one line per listed metric and one column per configuration.
 * A set is walked once to find the widest name, units and rate, and again to print, with both
 * passes taking the rate text from the same function so that widths and contents agree. Plain and
 * repeated runs share this path; a summary only adds the spread after a rate.
 */
#include "cli/TableWriter.h"

#include "cli/RunSummary.h"
#include "cli/WriterColumns.h"
#include "results/MetricTypes.h"
#include "results/Scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An entry that holds no rate.
const char kMissing[] = "\u2014";

// Width is counted in terminal columns: the dash and the plus-minus sign take several bytes, which
// printf's own padding would count as several columns.
void Pad(FILE* out, const std::string& text, size_t width, bool right)
{
    fputs(Padded(text, width, right).c_str(), out);
}

} // namespace

std::string FormatTableRate(double rate)
{
    if (!Measured(rate))
        return kMissing;
    // Zero has no logarithm to take a magnitude from, so it is answered before the code below.
    if (rate == 0)
        return "0";
    char text[64];
    if (rate >= 1e9) {
        snprintf(text, sizeof(text), "%.3e", rate);
        return text;
    }
    // Four significant digits: round first, so that 9999.7 becomes 1.000e4 and is then
    // written with the decimals of its new magnitude.
    snprintf(text, sizeof(text), "%.3e", rate);
    const double rounded = strtod(text, nullptr);
    // Floor, not truncation, keeps rates below 1 right: 0.01235 has the logarithm -1.9 and needs
    // magnitude -2, not -1.
    const int magnitude = static_cast<int>(std::floor(std::log10(rounded)));
    // 12.3456 rounds to 12.35, magnitude 1, and gets two decimals; 0.0123456 gets five and becomes
    // 0.01235.
    const int decimals = magnitude >= 3 ? 0 : 3 - magnitude;
    snprintf(text, sizeof(text), "%.*f", decimals, rounded);
    return text;
}

namespace {

std::string RateAt(const Metric& metric, int32 entry, const RunSummary* summary)
{
    // A configuration whose measurement failed, or that the set does not hold.
    if (metric.Missing(entry))
        return kMissing;
    std::string text = FormatTableRate(metric.Rate(entry));
    const double spread = summary ? summary->Spread(metric.Index(), entry) : -1.0;
    // The negative spread of an entry with fewer than two times, or of a call without summary,
    // fails this test and adds nothing.
    if (Measured(spread)) {
        char percent[32];
        snprintf(percent, sizeof(percent), " \u00b1%.1f %%", spread * 100.0);
        text += percent;
    }
    return text;
}

void WriteSet(FILE* out, Results& set, const RunSummary* summary)
{
    // As many columns as the set holds times, whatever processor count it claims.
    const auto [columns, top] = ColumnsOf(set);
    size_t nameWidth = 4;
    size_t unitsWidth = 5;
    size_t rateWidth = 0;
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        if (!Listed(*metric))
            continue;
        nameWidth = std::max(nameWidth, TerminalWidth(metric->Description()));
        unitsWidth = std::max(unitsWidth, TerminalWidth(MetricTypeUnits(metric->Index())));
    }
    // The set's cursor is in use during this walk, so RateAt must not walk the same set; it looks
    // the spread up in the summary's map instead.
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        for (int32 entry = 0; Listed(*metric) && entry < columns; entry++)
            rateWidth = std::max(rateWidth, TerminalWidth(RateAt(*metric, entry, summary)));
    }
    // The first heading has the largest number and so the widest text; the 4 is the length of "
    // CPU".
    rateWidth = std::max(rateWidth, std::to_string(top).size() + 4);

    fprintf(out, "%s\n", Printable(set.Description()).c_str());
    Pad(out, "Test", nameWidth, false);
    fputs("  ", out);
    Pad(out, "Units", unitsWidth, false);
    for (int32 k = 0; k < columns; k++) {
        fputs("  ", out);
        // With two columns and a top of 8 the headings are "8 CPU" and "7 CPU".
        Pad(out, std::to_string(top - k) + " CPU", rateWidth, true);
    }
    fputc('\n', out);
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        if (!Listed(*metric))
            continue;
        Pad(out, metric->Description(), nameWidth, false);
        fputs("  ", out);
        Pad(out, MetricTypeUnits(metric->Index()), unitsWidth, false);
        for (int32 entry = 0; entry < columns; entry++) {
            fputs("  ", out);
            Pad(out, RateAt(*metric, entry, summary), rateWidth, true);
        }
        fputc('\n', out);
        // Under a threaded metric: how well its threads used the processors.
        const std::vector<double> efficiency = ScalingEfficiency(*metric, columns);
        if (!efficiency.empty()) {
            fprintf(out, "%-*s  %-*s", int(nameWidth), "  scaling efficiency", int(unitsWidth), "");
            for (double value : efficiency) {
                char text[32];
                snprintf(text, sizeof(text), "%.2f", value);
                fprintf(out, "  %*s", int(rateWidth), text);
            }
            fputc('\n', out);
        }
    }
}

} // namespace

void WriteTable(FILE* out, const std::vector<Results*>& sets)
{
    for (size_t i = 0; i < sets.size(); i++) {
        if (i > 0)
            fputc('\n', out);
        WriteSet(out, *sets[i], nullptr);
    }
}

void WriteRepeatedTable(FILE* out, RunSummary& summary)
{
    // The spreads are indexed like the median set, so the two must come from the same summary.
    WriteSet(out, summary.Median(), &summary);
    fprintf(out,
            "Each rate is the median of %d runs, \u00b1 the spread of their times "
            "(slowest - fastest) / median.\n",
            int(summary.Runs().size()));
}
