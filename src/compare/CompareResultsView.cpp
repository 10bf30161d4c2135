/*
 * Draws the comparison chart and handles its mouse and keyboard input. The scale is worked out
 * apart from drawing: UpdateMaxScale leaves a ceiling, a grid step and, in ratio mode, the
 * reference rate, and Draw uses these for the grid and hands the ceiling and reference to each
 * set. A click changes the selected set, which in ratio mode is also the reference, so the scale
 * is then recomputed before the redraw.
 */
#include "compare/CompareResultsView.h"

#include "compare/CompareView.h"
#include "compare/CompareWin.h"
#include "kits/interface/Window.h"
#include "results/ResultList.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kGrey = {216, 216, 216, 255};
const rgb_color kDarkGrey = {128, 128, 128, 255};

// A scale no float rate comes near; beyond it (or for a value that is no number) the
// ceiling is not computed.
const double kLargestScale = 1e18;

} // namespace

CompareResultsView::CompareResultsView(BRect frame)
    : BView(frame, "DrawView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE), fMaxScale(100),
      fScaleStep(10), fHeight(static_cast<int32>(frame.Height())), fRatio(false), fRatioBase(-1),
      fSelected(nullptr), fList(std::make_unique<ResultList>())
{
    SetFontSize(10);
}

// Defined where ResultList is a complete type, which unique_ptr needs to delete it.
CompareResultsView::~CompareResultsView() {}

// Rounds up to the next multiple of a step that keeps two leading digits: 347 has three digits,
// steps by 10 and gives 350, while 12345 steps by 1000 and gives 13000. An exact multiple still
// moves up, 350 to 360, which leaves room beyond the longest bar. Zero, negative and non-finite
// values give 10.
float CompareResultsView::TidyCeiling(float value, int64* step)
{
    const double clean =
        std::isfinite(value) && value > 0 ? std::min<double>(value, kLargestScale) : 0.0;
    // The limit applied above keeps this cast in range, and the later v + s as well: at 1e18 the
    // step is 1e17.
    const int64 v = static_cast<int64>(clean);
    char text[32];
    const int digits = snprintf(text, sizeof(text), "%" PRId64, v);
    // Ten to the power of the digits less two; values of at most two digits step by 10.
    int64 s = 10;
    if (digits > 2) {
        s = 1;
        for (int i = 0; i < digits - 2; i++)
            s *= 10;
    }
    if (step != nullptr)
        *step = s;
    return static_cast<float>((v + s) / s * s);
}

void CompareResultsView::UpdateMaxScale()
{
    fMaxScale = fList->MaxRate();
    fRatioBase = -1;
    // The list is asked about the selected pointer before it is followed, since the set may have
    // left the list.
    if (fRatio && fSelected != nullptr && fList->InList(fSelected)) {
        if (Metric* metric = fSelected->Current()) {
            int entry = 0;
            const float base = metric->MaxRate(entry);
            // A set whose rates are all missing is no reference: the chart stays absolute.
            if (base > 0) {
                fRatioBase = base;
                // The scale is now in percent of the reference: a largest rate of 500 against a
                // base of 250 gives 200, which the ceiling below turns into 210.
                fMaxScale = fMaxScale / fRatioBase * 100;
            }
        }
    }
    fMaxScale = TidyCeiling(fMaxScale, &fScaleStep);
}

// A set can hold more times than its processor count, so both are considered. This walks the
// list's cursor and must not be called inside another walk of it.
int32 CompareResultsView::ColoursNeeded()
{
    int32 needed = fList->MaxNbrCpus();
    for (Results* set = fList->First(); set; set = fList->Next()) {
        if (const Metric* metric = set->Current())
            needed = std::max(needed, metric->Count());
    }
    return needed;
}

void CompareResultsView::Draw(BRect)
{
    const BRect frame = Frame();
    const BRect bounds = Bounds();
    const float width = frame.Width();
    const float bottom = std::max<float>(static_cast<float>(fHeight), bounds.bottom);
    const float margin = static_cast<float>(kChartMargin);

    SetHighColor(kBlack);
    DrawString("Configuration", BPoint(10, 10));
    StrokeLine(BPoint(0, 14), BPoint(bounds.right, 14));
    StrokeLine(BPoint(margin, 0), BPoint(margin, bottom));

    float lastX = margin;
    float lastWidth = 0;
    // Lines fall strictly below the ceiling, so none lies on the right edge; a ceiling of 350 with
    // step 10 has lines from 10 to 340. A step of zero would never end the loop, hence the test.
    for (int64 v = fScaleStep; fScaleStep > 0 && fMaxScale > static_cast<float>(v);
         v += fScaleStep) {
        const float x = std::floor(margin + (width - margin) * static_cast<float>(v) / fMaxScale);
        char label[32];
        snprintf(label, sizeof(label), "%" PRId64, v);
        const float labelWidth = StringWidth(label);
        // A label the chart's right edge would cut is left off; its line stays.
        if (x > lastX + 1.4f * lastWidth && x + labelWidth / 2 <= bounds.right) {
            SetHighColor(kBlack);
            DrawString(label, BPoint(x - labelWidth / 2, 10));
            SetHighColor(kDarkGrey);
            StrokeLine(BPoint(x, 12), BPoint(x, bottom));
            // Only a drawn label moves these on, so the next one is spaced from the last label
            // shown and not from the grey lines between.
            lastX = x;
            lastWidth = labelWidth;
        } else {
            SetHighColor(kGrey);
            StrokeLine(BPoint(x, 14), BPoint(x, bottom));
        }
    }

    Results* first = fList->First();
    if (first != nullptr && first->Current() != nullptr) {
        SetHighColor(kBlack);
        if (fRatioBase > 0) {
            DrawString("( Percent )", BPoint(110, 10));
        } else {
            char units[256];
            snprintf(units, sizeof(units), "( %s )", first->Current()->Units());
            DrawString(units, BPoint(110, 10));
        }
    }

    // Done before the loop below, both because the sets take their colours from cpu_color and
    // because ColoursNeeded uses the same list cursor.
    SizeCpuLegend(ColoursNeeded());
    float y = 19;
    for (Results* set = fList->First(); set; set = fList->Next())
        set->Draw(this, fMaxScale, kChartMargin, cpu_color.data(), y, set == fSelected, fRatioBase);

    fHeight = static_cast<int32>(std::max(y, frame.Height()));
    if (CompareWin* window = dynamic_cast<CompareWin*>(Window()))
        window->UpdateScrollBars(y);
}

void CompareResultsView::MouseDown(BPoint where)
{
    // A click gives the chart the keyboard back, for its "S".
    MakeFocus(true);
    Results* hit = fList->Contains(where);
    if (hit == nullptr)
        return;
    fSelected = hit;
    // The absolute scale does not depend on the selection, so only ratio mode needs this; the
    // redraw below is needed either way.
    if (fRatio)
        UpdateMaxScale();
    Invalidate();
}

void CompareResultsView::KeyDown(const char* bytes, int32 numBytes)
{
    // Capital S only: the table is written whatever the window's permission.
    if (numBytes == 1 && bytes[0] == 'S') {
        if (CompareWin* window = dynamic_cast<CompareWin*>(Window()))
            window->SaveComparison();
    }
    // The key is passed on to the base class even after a save.
    BView::KeyDown(bytes, numBytes);
}
