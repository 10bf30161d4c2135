/*
 * Folds repeated runs into one result set, all of it in the constructor. Warnings and metrics are
 * first gathered across the runs, then each entry gets the median of the times that were measured
 * for it. Spreads are kept by metric code at the same entry index as the median set, so a lookup
 * needs no second pass over the runs.
 */
#include "cli/RunSummary.h"

#include "sysinfo/LibSysInfo.h"

#include <algorithm>

namespace {

// This moves the set's own First/Next cursor, so a call inside a walk of the same set would lose
// the caller's place.
Metric* FindCode(Results& set, int32 code)
{
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        if (metric->Index() == code)
            return metric;
    }
    return nullptr;
}

} // namespace

RunSummary::RunSummary(const std::vector<Results*>& runs) : fRuns(runs)
{
    // No snapshot of this machine: everything comes from the first run.
    system_info none = {};
    // Made before the empty check, so that Median() has a set to refer to even without runs.
    fMedian = std::make_unique<Results>(false, LibSysInfo(none));
    if (fRuns.empty())
        return;
    *fMedian = *fRuns[0];

    std::vector<std::string> warnings;
    std::vector<Metric> metrics;
    for (Results* run : fRuns) {
        for (const std::string& warning : run->Warnings()) {
            if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end())
                warnings.push_back(warning);
        }
        for (Metric* metric = run->First(); metric; metric = run->Next()) {
            const bool known = std::any_of(metrics.begin(), metrics.end(), [&](const Metric& m) {
                return m.Index() == metric->Index();
            });
            if (!known)
                metrics.push_back(*metric);
        }
    }
    fMedian->Warnings(warnings);

    fMedian->Clear();
    for (const Metric& model : metrics) {
        Metric* median = new Metric();
        median->Index(model.Index());
        median->NbrCycles(model.NbrCycles());
        median->Description(model.Description());
        median->Units(model.Units());
        std::vector<double>& spreads = fSpreads[model.Index()];
        int32 entries = 0;
        for (Results* run : fRuns) {
            if (Metric* metric = FindCode(*run, model.Index()))
                entries = std::max(entries, metric->Count());
        }
        for (int32 entry = 0; entry < entries; entry++) {
            std::vector<float> times;
            for (Results* run : fRuns) {
                Metric* metric = FindCode(*run, model.Index());
                if (metric && !metric->Missing(entry))
                    times.push_back(metric->TimeAt(entry));
            }
            std::sort(times.begin(), times.end());
            const size_t n = times.size();
            // Times 10, 11 and 14 give 11 and a spread of 4 / 11, about 0.36; 10, 11, 13 and 14
            // give 12. Without a time, 0 and -1 are stored, which keeps later entries at their
            // index.
            const float time = n == 0  ? 0.0f
                               : n % 2 ? times[n / 2]
                                       : (times[n / 2 - 1] + times[n / 2]) / 2.0f;
            median->Time(time);
            spreads.push_back(n >= 2 && time > 0.0f ? (times.back() - times.front()) / time : -1.0);
        }
        fMedian->Insert(median);
    }
}

// An unknown code or entry gives the same -1 as an entry with too few times.
double RunSummary::Spread(int32 code, int32 entry) const
{
    const auto found = fSpreads.find(code);
    if (found == fSpreads.end() || entry < 0 || entry >= int32(found->second.size()))
        return -1.0;
    return found->second[entry];
}
