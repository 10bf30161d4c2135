#include "results/ResultItem.h"

ResultItem::ResultItem(const char* name) : fName(name ? name : "") {}

ResultItem::~ResultItem() {}

void ResultItem::Rate(const int& entry, const float& rate)
{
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
