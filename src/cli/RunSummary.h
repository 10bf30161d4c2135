// RunSummary: the whole runs of pulsarion-bench --repeat and what the writers show of them.
// The summary is a set like any run's, each entry the median of the runs' times for it, so
// that it is stored and compared as one run; beside it, per entry, the spread of those times
// ((slowest - fastest) / median), as an entry's repetitions are summarised.
#pragma once

#include "results/Results.h"

#include <map>
#include <memory>
#include <vector>

class RunSummary {
public:
    // The runs are borrowed and must outlive the summary; at least one, all of one machine.
    explicit RunSummary(const std::vector<Results*>& runs);

    const std::vector<Results*>& Runs() const { return fRuns; }
    // The median set: the first run's machine, devices and failures, every run's warnings
    // (each once), the metrics of all runs in the order they first appear.
    Results& Median() { return *fMedian; }
    // The spread of the runs' times at an entry of the metric of that code; negative where
    // fewer than two runs measured it.
    double Spread(int32 code, int32 entry) const;

private:
    std::vector<Results*> fRuns;
    std::unique_ptr<Results> fMedian;
    std::map<int32, std::vector<double>> fSpreads;
};
