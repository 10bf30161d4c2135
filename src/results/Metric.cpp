/*
 * Keeps the times, drawn marks and details of one metric in lists indexed by configuration, and
 * works out rates from them when asked. Time grows the times and marks together, while the details
 * are filled separately and may be shorter. Rate feeds both MaxRate and NextSmallestRate, which
 * uses the marks to hand out entries in falling order.
 */
#include "results/Metric.h"

#include <cstdio>

Metric::Metric() : fIndex(0), fCycles(1), fRepetitions(0) {}

Metric::Metric(const Metric& other) : Metric()
{
    *this = other;
}

Metric::~Metric() {}

Metric& Metric::operator=(const Metric& other)
{
    if (&other == this)
        return *this;
    fIndex = other.fIndex;
    fTimes = other.fTimes;
    fCycles = other.fCycles;
    fDescription = other.fDescription;
    fUnits = other.fUnits;
    // The target keeps its own marks and only their number follows the times: three marks and five
    // copied times leave two new false ones.
    fDrawn.resize(fTimes.size(), false);
    fRepetitions = other.fRepetitions;
    fDetails = other.fDetails;
    return *this;
}

void Metric::Detail(int32 entry, const MeasureDetail& detail)
{
    if (entry < 0)
        return;
    // Entry 2 on an empty list makes three slots; the skipped ones keep repetitions 0, which
    // DetailAt answers with null.
    if (static_cast<size_t>(entry) >= fDetails.size())
        fDetails.resize(entry + 1);
    fDetails[entry] = detail;
}

const MeasureDetail* Metric::DetailAt(int32 entry) const
{
    if (entry < 0 || static_cast<size_t>(entry) >= fDetails.size() ||
        fDetails[entry].repetitions == 0)
        return nullptr;
    return &fDetails[entry];
}

void Metric::Time(const float& seconds)
{
    fTimes.push_back(seconds);
    fDrawn.push_back(false);
}

float Metric::TimeAt(int32 entry) const
{
    if (entry < 0 || entry >= Count())
        return 0.0f;
    return fTimes[entry];
}

float Metric::Rate(const int& configuration) const
{
    const float t = TimeAt(configuration);
    if (t == 0.0f)
        return 0.0f;
    // 500 cycles in 2 seconds give 250; with 0 cycles the 2 itself is returned, so the longest
    // duration then ranks highest.
    if (fCycles != 0)
        return static_cast<float>(fCycles) / t;
    return t;
}

float Metric::MaxRate(int& configuration) const
{
    float best = 0.0f;
    for (int32 i = 0; i < Count(); i++) {
        const float rate = Rate(i);
        if (rate > best) {
            best = rate;
            configuration = i;
        }
    }
    return best;
}

int Metric::NextSmallestRate(float& bound)
{
    float best = 0.0f;
    int found = -1;
    for (int32 i = 0; i < Count(); i++) {
        if (fDrawn[i])
            continue;
        const float rate = Rate(i);
        // Rates 250, 400, 100 and bound 500 give entry 1 and bound 400, then entry 0 and bound
        // 250, then entry 2.
        if (rate < bound && rate > best) {
            best = rate;
            found = i;
        }
    }
    if (found < 0)
        return -1;
    fDrawn[found] = true;
    bound = best;
    return found;
}

void Metric::SetDrawn(const bool& drawn)
{
    fDrawn.assign(fTimes.size(), drawn);
}

bool Metric::Drawn(int32 entry) const
{
    return entry >= 0 && entry < Count() && fDrawn[entry];
}

void Metric::SetDrawn(int32 entry, bool drawn)
{
    if (entry >= 0 && entry < Count())
        fDrawn[entry] = drawn;
}

bool Metric::operator==(const Metric& other) const
{
    return fDescription == other.fDescription;
}

bool Metric::operator>(const Metric& other) const
{
    return fDescription > other.fDescription;
}

void Metric::PrintToStream() const
{
    fprintf(stderr, "<%s> t= %.3f, cycles %d\n", static_cast<const char*>(fDescription),
            static_cast<double>(TimeAt(0)), static_cast<int>(fCycles));
}
