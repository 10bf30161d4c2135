/*
 * Stores a row's rates without gaps and turns a rate into text whose decimals shrink as it grows.
 */
#include "results/ResultItem.h"

#include <cmath>
#include <cstdio>

ResultItem::ResultItem(const char* name) : fName(name ? name : "") {}

ResultItem::~ResultItem() {}

void ResultItem::Rate(const int& entry, const float& rate)
{
    // With two rates stored, entry 2 passes and is appended, while entry 3 would leave a hole and
    // is dropped.
    if (entry < 0 || entry > Quantity())
        return;
    if (entry == Quantity())
        fRates.push_back(rate);
    else
        fRates[entry] = rate;
}

float ResultItem::Rate(int32 entry) const
{
    if (entry < 0 || entry >= Quantity())
        return 0.0f;
    return fRates[entry];
}

void ResultItem::FormatRate(float rate, char* text, size_t size)
{
    // Three significant digits at least, and no decimals the size of the rate makes noise.
    const double value = rate;
    const double magnitude = std::fabs(value);
    // Zero is caught here and prints as 0; 250 gives 250.0, 12.5 gives 12.50 and 0.1374 gives
    // 0.137.
    if (magnitude >= 1000 || magnitude == 0)
        snprintf(text, size, "%.0f", value);
    else if (magnitude >= 100)
        snprintf(text, size, "%.1f", value);
    else if (magnitude >= 1)
        snprintf(text, size, "%.2f", value);
    else
        snprintf(text, size, "%.3g", value);
}
