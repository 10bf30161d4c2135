// The drawing half of the results model: the rows of the results window as list items,
// and what the comparison chart asks of a set. Results::Draw, Metric::Draw and
// ResultItem::DrawItem are defined with them (ResultsDrawing.cpp), in a library of their
// own that links the kits, so that the model and the engine stay free of the display.
#pragma once

#include "kits/interface/ListItem.h"
#include "results/ResultItem.h"

#include <cstddef>

class BView;

// The label drawn in front of a device line, by the device's id; null for an id without
// one.
const char* DeviceLabel(int32 id);

// A rate as it fits in room pixels of the view's font: in full when it fits (and shorten is
// false), otherwise from a thousand on in thousands, millions, billions or trillions
// ("154.3M") with four significant digits, or three where four do not fit; a rate under a
// thousand that does not fit in full loses decimals.
void FitRate(BView* view, float rate, float room, char* text, size_t size, bool shorten = false);

// A row of the results window's list: a ResultItem drawn by the list.
class ResultRow : public BListItem {
public:
    explicit ResultRow(const char* name) : BListItem(0, true), fItem(name) {}

    ResultItem& Item() { return fItem; }
    const ResultItem& Item() const { return fItem; }

    void DrawItem(BView* owner, BRect frame, bool complete = false) override
    {
        fItem.DrawItem(owner, frame, complete, IsSelected());
    }

private:
    ResultItem fItem;
};
