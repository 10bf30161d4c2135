/*
 * Carries a comparison from the command line to the printed table. The options are taken one
 * argument at a time, then checked as a whole, and only then does the run gather result sets into
 * one list, from the named files or from the store. The printer walks that list several times,
 * each time anew from First(), to find the tests, the column width, the reference rate, the units
 * and the lines. Notes and errors go to a second stream, so the table's stream carries nothing
 * else.
 */
#include "cli/CompareCommand.h"

#include "cli/OutputFile.h"
#include "cli/TableWriter.h"
#include "cli/WriterColumns.h"
#include "foundation/ComparisonStore.h"
#include "results/MetricTypes.h"
#include "results/ResultList.h"
#include "results/StoredSets.h"
#include "sysinfo/LibSysInfo.h"

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <strings.h>
#include <vector>

namespace {

// The tests to show, in the order the sets first hold them.
std::vector<std::string> TestsOf(ResultList& sets, const std::string& wanted)
{
    std::vector<std::string> tests;
    for (Results* set = sets.First(); set; set = sets.Next()) {
        for (Metric* metric = set->First(); metric; metric = set->Next()) {
            const std::string name = metric->Description();
            // Names are matched exactly here, so a test held by several sets is listed once, while
            // two spellings that differ in case stay two tests; a wanted name then selects both.
            if (name.empty() || std::find(tests.begin(), tests.end(), name) != tests.end())
                continue;
            if (wanted.empty() || strcasecmp(name.c_str(), wanted.c_str()) == 0)
                tests.push_back(name);
        }
    }
    return tests;
}

// Looks the test up through a key metric that has only its description set. Callers must expect
// null for a set without the test.
Metric* MetricOf(Results& set, const std::string& test)
{
    Metric key;
    key.Description(test.c_str());
    return set.Get(&key);
}

} // namespace

bool TakeCompareOption(const std::string& argument, const std::string& name, int argc,
                       const char* const* argv, int& i, BenchOptions& options, std::string& error)
{
    if (argument == "--compare") {
        options.compare = true;
        // Files run up to the next argument that starts with "--": "--compare a b --percent" takes
        // a and b and leaves i on b. A lone "-" is taken too, and CheckCompareOptions turns it
        // down later.
        while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
            options.compareFiles.push_back(argv[++i]);
        return true;
    }
    if (argument == "--percent") {
        options.comparePercent = true;
        return true;
    }
    if (name != "--test")
        return false;
    // True means only that the argument belonged here. A missing value shows in error alone, so
    // the caller has to look there as well.
    TakeValue(argument, "--test", argc, argv, i, options.compareTest, error);
    return true;
}

bool CheckCompareOptions(const BenchOptions& options, std::string& error)
{
    if (!options.compare) {
        // With both options given, the message names --percent. The return relies on error being
        // empty on entry, as text already in it also yields false.
        if (options.comparePercent || !options.compareTest.empty())
            error = std::string(options.comparePercent ? "--percent" : "--test") +
                    " goes with --compare";
        return error.empty();
    }
    if (options.Runs() || !options.show.empty() || !options.results.empty() ||
        !options.json.empty() || !options.csv.empty() || options.repeat > 1) {
        error = "--compare prints a comparison; it runs, shows and writes nothing else";
        return false;
    }
    for (const std::string& file : options.compareFiles) {
        if (file == "-") {
            error = "--compare reads files; standard input is for --show";
            return false;
        }
    }
    return true;
}

bool WriteComparison(FILE* out, ResultList& sets, const std::string& test, bool percent)
{
    const std::vector<std::string> tests = TestsOf(sets, test);
    // Leaves before the first write, so the caller can report an unknown name with nothing
    // printed.
    if (tests.empty())
        return false;
    // Measured in terminal columns on the same Printable text that is padded below; measuring the
    // raw description could put the columns out of line.
    size_t width = 0;
    for (Results* set = sets.First(); set; set = sets.Next())
        width = std::max(width, TerminalWidth(Printable(set->Description())));

    for (size_t t = 0; t < tests.size(); t++) {
        const std::string& name = tests[t];
        // The first set's greatest rate is 100 %, as the chart's percent mode has it.
        double base = -1;
        Results* first = sets.First();
        if (Metric* reference = first != nullptr ? MetricOf(*first, name) : nullptr) {
            int entry = 0;
            // When the first set lacks the test, base stays -1 and each share in this table
            // remains a dash.
            base = reference->MaxRate(entry);
        }
        const char* units = "";
        // Stops at the first set that yields a non-empty unit; the heading shows that one for all
        // sets.
        for (Results* set = sets.First(); set && units[0] == '\0'; set = sets.Next()) {
            // A set read from a record has its units only in the code table.
            if (Metric* metric = MetricOf(*set, name))
                units =
                    metric->Units()[0] != '\0' ? metric->Units() : MetricTypeUnits(metric->Index());
        }
        fprintf(out, "%s%s (%s)\n", t > 0 ? "\n" : "", Printable(name.c_str()).c_str(),
                Printable(units).c_str());
        for (Results* set = sets.First(); set; set = sets.Next()) {
            const std::string description = Padded(Printable(set->Description()), width);
            Metric* metric = MetricOf(*set, name);
            if (metric == nullptr || metric->Count() == 0) {
                // Eleven spaces and the dash fill the twelve columns of a rate, so the dash ends
                // where the rates end.
                fprintf(out, "  %s  %s  %s\u2014\n", description.c_str(), Padded("", 8).c_str(),
                        std::string(11, ' ').c_str());
                continue;
            }
            // Taking the larger of the two keeps labels at 1 or above. With 4 processors and 2
            // entries they read 4 and 3; with 5 entries and 4 processors they run from 5 to 1.
            const int32 top = std::max(metric->Count(), set->NbrCpus());
            for (int32 e = 0; e < metric->Count(); e++) {
                const double rate = metric->Missing(e) ? -1 : metric->Rate(e);
                char cpus[32];
                snprintf(cpus, sizeof(cpus), "%d CPU", static_cast<int>(top - e));
                std::string line = "  " + description + "  " + Padded(cpus, 8) + "  ";
                line += Padded(FormatTableRate(rate), 12, true);
                if (percent) {
                    char share[32] = "\u2014";
                    // The test on base also guards the division. With a base of 200, a rate of 150
                    // prints as 75.0 %.
                    if (Measured(rate) && base > 0)
                        snprintf(share, sizeof(share), "%.1f %%", rate / base * 100);
                    line += "  " + Padded(share, 9, true);
                }
                fprintf(out, "%s\n", line.c_str());
            }
        }
    }
    return true;
}

int RunCompare(const BenchOptions& options, FILE* out, FILE* err)
{
    ResultList sets;
    bool troubled = false;
    if (options.compareFiles.empty()) {
        const ComparisonStore store;
        LibSysInfo machine;
        // The store is read only when no file was named, and the loop over files below then has
        // nothing to do.
        if (ReadStoredSets(sets, store, machine) == 0) {
            fprintf(err,
                    "pulsarion-bench: the comparison store holds no results (%s); give "
                    "results files or drop them on the comparison window\n",
                    static_cast<const char*>(store.WritePath()));
            return kExitFailure;
        }
    }
    for (const std::string& path : options.compareFiles) {
        ResultsFileReport report;
        const int32 added = sets.ReadResultsFile(path.c_str(), report);
        // A negative count ends the command before any table is printed, even if earlier files
        // were read well.
        if (added < 0) {
            fprintf(err, "pulsarion-bench: %s\n", Printable(report.error.c_str()).c_str());
            return kExitFailure;
        }
        std::istringstream lines(report.Summary());
        for (std::string line; std::getline(lines, line);)
            fprintf(err, "pulsarion-bench: %s: %s\n", Printable(path.c_str()).c_str(),
                    line.c_str());
        // Trouble in one file is remembered but does not stop the run; it turns the final exit
        // code into kExitSomeFailed.
        troubled |= report.Troubled();
        if (added == 0) {
            fprintf(err, "pulsarion-bench: %s holds no results\n", Printable(path.c_str()).c_str());
            return kExitFailure;
        }
    }
    // Cleared so that an error number left over from reading files is not reported as the reason
    // for a failed write.
    errno = 0;
    const bool found = WriteComparison(out, sets, options.compareTest, options.comparePercent);
    // Buffered output may fail only when flushed, hence both tests. This comes before the check on
    // found, and EIO stands in when errno gives no reason.
    if (ferror(out) || fflush(out) != 0) {
        fprintf(err, "pulsarion-bench: %s\n", CannotWrite("-", errno ? errno : EIO).c_str());
        return kExitFailure;
    }
    if (!found) {
        fprintf(err, "pulsarion-bench: no set holds a test named \"%s\"\n",
                Printable(options.compareTest.c_str()).c_str());
        return kExitUsage;
    }
    return troubled ? kExitSomeFailed : kExitDone;
}
