// CompareView: the grey view that fills the comparison window, with the legend of the bar
// colours on its left: one box per processor count, "CPU's" written upwards above them. A
// double click in a box opens the colour chooser on that box's colour.
//
// The legend has eight boxes, for 1 to 8 processors, in one column; a list with larger
// machines gets one box per count up to the largest, eight to a column, and the chart
// moves right to make room (LegendColumns).
#pragma once

#include "kits/interface/View.h"

#include <vector>

class LibColorChooser;

// The legend boxes, box i for i + 1 processors; empty before the first CompareView.
extern std::vector<BRect> cpu_rect;
// The bar colours, colour i for bars measured with i + 1 processors enabled. Reset to the
// defaults when a CompareView is built; the colour chooser changes them.
extern std::vector<rgb_color> cpu_color;

// Boxes per legend column.
inline constexpr int32 kLegendRows = 8;
// The width one more legend column takes.
inline constexpr float kLegendColumnWidth = 20;

// The most boxes the legend shows, eight columns: a set read from a file may claim any
// number of processors, and the chart must keep its room. Larger counts still get their
// colours.
inline constexpr int32 kMaxLegendBoxes = 64;

// Makes cpu_rect hold count boxes (at least eight, at most kMaxLegendBoxes) and cpu_color
// at least count colours, new ones from the shared table; colours already there are kept.
void SizeCpuLegend(int32 count);
// The columns the legend takes for count processors.
int32 LegendColumns(int32 count);

class CompareView : public BView {
public:
    explicit CompareView(BRect frame);
    virtual ~CompareView();

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;

    // The legend box being edited, -1 when none.
    int32 ChooserIndex() const { return fChooserIndex; }
    LibColorChooser* Chooser() const { return fChooser; }
    // Locks and quits the chooser, if there is one, and forgets it.
    void QuitChooser();

private:
    int32 fChooserIndex;
    LibColorChooser* fChooser;
};
