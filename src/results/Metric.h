// Metric: one measured quantity of a run. It keeps one elapsed time per processor
// configuration, in the order the run made them: entry 0 with all processors enabled,
// entry k with k processors switched off. There is no fixed limit on the number of
// configurations, so a machine of any size keeps all of its times.
//
// Rates are derived on demand: cycles / time, 0 for a time of 0, and the time itself when
// cycles are 0 (tests that report a duration rather than a rate).
//
// A time of 0.0 is "no result": the configuration was not measured (its test failed, or did
// not run there). It is stored in the record as 0.000000, which every reader, old ones
// included, takes as no rate; Missing tells the writers to print no number for it.
#pragma once

#include "foundation/LibString.h"
#include "platform/SupportDefs.h"

#include <vector>

class BView;
struct rgb_color;
// How an entry's time was measured: the median of `repetitions` runs of the timed work,
// their spread ((slowest - fastest) / median) and the loop overhead subtracted from each.
// Not part of the stored record; a metric read from a file has none.
struct MeasureDetail {
    int32 repetitions = 0;
    float spread = 0.0f;
    float calibration = 0.0f; // seconds
};

class Metric {
public:
    Metric();
    // Copies as operator= does: the drawn marks start cleared.
    Metric(const Metric& other);
    virtual ~Metric();

    // Copies code, times, cycles, description, units, repetitions and details. The drawn marks
    // belong to the drawing of this object and are not copied; new entries start undrawn.
    Metric& operator=(const Metric& other);

    void Index(const long& code) { fIndex = static_cast<int32>(code); }
    void NbrCycles(const long& cycles) { fCycles = static_cast<int32>(cycles); }
    void Units(const char* units) { fUnits = units ? units : ""; }
    void Description(const char* description) { fDescription = description ? description : ""; }
    // Appends the time of the next processor configuration.
    void Time(const float& seconds);

    int32 Index() const { return fIndex; }
    int32 NbrCycles() const { return fCycles; }
    const char* Units() const { return fUnits; }
    const char* Description() const { return fDescription; }
    // Number of times recorded.
    int32 Count() const { return static_cast<int32>(fTimes.size()); }
    // The time of an entry; 0.0 for an entry not recorded.
    float TimeAt(int32 entry) const;

    // True for an entry with no result: not recorded, or a time of 0.0.
    bool Missing(int32 entry) const { return TimeAt(entry) == 0.0f; }

    // The rate of an entry; 0.0 for an entry not recorded.
    float Rate(const int& configuration) const;
    // The greatest rate above 0.0 (the earliest of equal maxima); its entry goes to
    // configuration. 0.0 and configuration unchanged when no rate is above 0.0.
    float MaxRate(int& configuration) const;
    // The greatest rate strictly between 0.0 and bound among the entries not yet drawn (the
    // earliest of equal ones): marks that entry drawn, stores its rate in bound and returns
    // the entry. -1 and bound unchanged when there is none. Starting above the maximum,
    // repeated calls give the entries in decreasing order of rate, each once.
    int NextSmallestRate(float& bound);

    // Repetitions of the timed work per entry, chosen at the run's first configuration and
    // kept for the others; 0 until chosen.
    int32 Repetitions() const { return fRepetitions; }
    void Repetitions(int32 repetitions) { fRepetitions = repetitions; }
    // The detail of an entry; null for an entry measured without it.
    void Detail(int32 entry, const MeasureDetail& detail);
    const MeasureDetail* DetailAt(int32 entry) const;

    void SetDrawn(const bool& drawn);
    bool Drawn(int32 entry) const;
    // Marks one entry (the bar drawing starts from the maximum this way).
    void SetDrawn(int32 entry, bool drawn);

    // Equality and order by description, case-sensitive.
    bool operator==(const Metric& other) const;
    bool operator>(const Metric& other) const;

    void PrintToStream() const;

    // The bars, longest first, at y, which it advances by 17; colours are indexed by
    // processors enabled less one. Lives in the drawing library (results_drawing).
    void Draw(BView* view, const float& scale, const long& margin, const rgb_color* colours,
              float& y, const float& ratioBase);

private:
    int32 fIndex;
    std::vector<float> fTimes;
    int32 fCycles;
    LibString fDescription;
    LibString fUnits;
    // One mark per recorded time.
    std::vector<bool> fDrawn;
    int32 fRepetitions;
    std::vector<MeasureDetail> fDetails;
};
