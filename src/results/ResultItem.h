// ResultItem: one row of the results window's list: a test name, its units and its rates,
// entry 0 (all processors) first. This is the row's data; the drawing (as a list item of the
// interface kit) joins it with the results window.
#pragma once

#include "foundation/LibString.h"
#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

#include <cstddef>
#include <vector>

class BView;

class ResultItem {
public:
    explicit ResultItem(const char* name);
    virtual ~ResultItem();

    void Units(const char* units) { fUnits = units ? units : ""; }
    // Stores the rate of an entry. Callers add entries 0, 1, 2, ... in order: an entry
    // already present is replaced, the next one is appended, any other is ignored.
    void Rate(const int& entry, const float& rate);

    const char* Name() const { return fName; }
    const char* Units() const { return fUnits; }
    int32 Quantity() const { return static_cast<int32>(fRates.size()); }
    // The rate of an entry; 0.0 for one not added.
    float Rate(int32 entry) const;

    // A rate with as many significant digits as it needs: 38699688, 1234.5, 12.34, 0.137.
    static void FormatRate(float rate, char* text, size_t size);

    // The row in frame: name, units and rates in their columns, inverted when selected.
    // Lives in the drawing library (results_drawing).
    void DrawItem(BView* owner, BRect frame, bool complete, bool selected = false);

private:
    LibString fName;
    LibString fUnits;
    std::vector<float> fRates;
};
