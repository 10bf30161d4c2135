#include "results/ResultsDrawing.h"

#include "kits/interface/View.h"
#include "results/Metric.h"
#include "results/ResultItem.h"
#include "results/Results.h"

#include "foundation/LibString.h"
#include "kits/interface/Font.h"
#include "kits/interface/ScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kBlue = {0, 0, 255, 255};
const rgb_color kWhite = {255, 255, 255, 255};

struct DeviceLabelEntry {
    int32 id;
    const char* label;
};

const DeviceLabelEntry kDeviceLabels[] = {
    {-2, "CPU"},     {-1, "Screen"},  {0, "Early"},    {1, "Storage"},
    {2, "Network"},  {3, "Display"},  {4, "M Media"},  {5, "Memory"},
    {6, "Bridge "},  {7, "S. Comm"},  {8, "Periphl"},  {9, "Input"},
    {10, "DockSta"}, {11, "Procesr"}, {12, "Serial "}, {255, "Undefin"},
};

// The processor picture in a 16 x 16 frame: a chip with pins, and a small arrow that
// points down while the device lines are open and right while they are closed.
void DrawProcessorIcon(BView* view, BRect frame, bool open)
{
    const rgb_color kPins = {128, 128, 128, 255};
    const rgb_color kChip = {72, 72, 72, 255};
    const float x = frame.left, y = frame.top;
    view->SetHighColor(kPins);
    for (int i = 0; i < 4; i++) {
        const float at = 3 + i * 3;
        view->StrokeLine(BPoint(x + at, y + 1), BPoint(x + at, y + 14));
        view->StrokeLine(BPoint(x + 1, y + at), BPoint(x + 14, y + at));
    }
    view->SetHighColor(kChip);
    // The chip covers offsets 3 to 12 of pin lines that run from 1 to 14, so only their ends stay
    // visible as pins.
    view->FillRect(BRect(x + 3, y + 3, x + 12, y + 12));
    view->SetHighColor(kWhite);
    if (open)
        view->FillTriangle(BPoint(x + 5, y + 6), BPoint(x + 10, y + 6), BPoint(x + 7.5f, y + 10));
    else
        view->FillTriangle(BPoint(x + 6, y + 5), BPoint(x + 6, y + 10), BPoint(x + 10, y + 7.5f));
}

} // namespace

const char* DeviceLabel(int32 id)
{
    for (const DeviceLabelEntry& entry : kDeviceLabels) {
        if (entry.id == id)
            return entry.label;
    }
    return nullptr;
}

void Metric::Draw(BView* view, const float& scale, const long& margin, const rgb_color* colours,
                  float& y, const float& ratioBase)
{
    SetDrawn(false);
    int entry = -1;
    float bound = MaxRate(entry);
    if (bound > 0.0f && entry >= 0 && scale > 0.0f) {
        SetDrawn(entry, true);
        const BRect frame = view->Frame();
        const float width = frame.right - frame.left - margin;
        const int32 count = Count();
        // All bars start at the same left edge in one row, so they are painted from the highest
        // rate down; a longer bar painted later would hide the shorter ones.
        while (entry >= 0) {
            const float rate = Rate(entry);
            // With a ratio base the scale is a percentage: rate 100, base 50, width 300 and scale
            // 400 give 2 * 300 * 100 / 400 = 150. Without a base the same rate gives 300 * 100 /
            // 400 = 75.
            const float length = ratioBase > 0.0f ? (rate / ratioBase) * width * 100.0f / scale
                                                  : width * rate / scale;
            // Colours are counted from the last entry, so that entry gets colours[0] on any
            // machine. The array must hold at least count colours.
            view->SetHighColor(colours[count - entry - 1]);
            view->FillRect(BRect(margin + 1, y + 3, margin + length, y + 13));
            entry = NextSmallestRate(bound);
        }
    }
    y += 17;
}

void Results::Draw(BView* view, const float& scale, const long& margin, const rgb_color* colours,
                   float& y, const bool& selected, const float& ratioBase)
{
    view->SetHighColor(selected ? kBlue : kBlack);
    view->DrawString(Description(), BPoint(21, y + 12));

    IconFrame(BRect(2, y, 17, y + 15));
    DrawProcessorIcon(view, IconFrame(), IconOpen());

    if (Metric* metric = Current())
        metric->Draw(view, scale, margin, colours, y, ratioBase);
    else {
        y += 17;
        fprintf(stderr, "No metric is current in Results::Draw\n");
    }

    if (IsExpanded()) {
        view->SetHighColor(kBlack);
        y += 10;
        LinkList<RelatedDevices>& devices = Devices();
        // This walks the device list, which has its own cursor, so the current metric stays
        // current.
        for (RelatedDevices* device = devices.First(); device; device = devices.Next()) {
            if (const char* label = DeviceLabel(device->Id()))
                view->DrawString(label, BPoint(30, y));
            view->DrawString(device->Description(), BPoint(75, y));
            y += 13;
        }
    }
}

void FitRate(BView* view, float rate, float room, char* text, size_t size, bool shorten)
{
    const double value = rate;
    const double magnitude = std::fabs(value);
    ResultItem::FormatRate(rate, text, size);
    if ((!shorten || magnitude < 1000) && view->StringWidth(text) <= room)
        return;
    if (magnitude >= 1000) {
        static const char kPrefixes[] = "kMGT";
        int prefix = 0;
        double scaled = value / 1000;
        while (std::fabs(scaled) >= 1000 && prefix < 3) {
            scaled /= 1000;
            prefix++;
        }
        for (int digits : {4, 3}) {
            // Decimals that leave the wanted significant digits; a value that rounds up to
            // the next thousand is shown with the next prefix.
            double shown = scaled;
            int p = prefix;
            const int whole = std::fabs(shown) >= 100 ? 3 : std::fabs(shown) >= 10 ? 2 : 1;
            int decimals = std::max(0, digits - whole);
            const double unit = std::pow(10.0, decimals);
            if (std::fabs(std::round(shown * unit) / unit) >= 1000 && p < 3) {
                shown /= 1000;
                p++;
                decimals = digits - 1;
            }
            snprintf(text, size, "%.*f%c", decimals, shown, kPrefixes[p]);
            if (view->StringWidth(text) <= room)
                return;
        }
        return;
    }
    // Under a thousand: the same number with fewer decimals.
    if (magnitude >= 1) {
        snprintf(text, size, "%.*f", magnitude >= 100 ? 0 : 1, value);
        if (view->StringWidth(text) <= room)
            return;
        snprintf(text, size, "%.0f", value);
        return;
    }
    snprintf(text, size, "%.2g", value);
}

namespace {

// Where the row's columns start, from the row's left; what is drawn in a column keeps this
// much room free before the next.
const float kNameColumn = 5;
const float kUnitsColumn = 190;
const float kRateColumn = 290;
const float kRateWidth = 55;
const float kColumnGap = 5;

// The text cut with "..." so that it ends before the next column.
LibString Fitted(BView* view, const char* text, float room)
{
    LibString fitted(text);
    BFont font;
    view->GetFont(&font);
    BRect kept;
    fitted.Truncate(font, static_cast<int>(room), kept);
    return fitted;
}

} // namespace

void ResultItem::DrawItem(BView* owner, BRect frame, bool complete, bool selected)
{
    owner->SetHighColor(kWhite);
    owner->FillRect(frame);
    owner->SetHighColor(kBlack);
    const float baseline = frame.bottom - 3;
    owner->DrawString(Fitted(owner, Name(), kUnitsColumn - kNameColumn - kColumnGap),
                      BPoint(frame.left + kNameColumn, baseline));
    owner->DrawString(Fitted(owner, Units(), kRateColumn - kUnitsColumn - kColumnGap),
                      BPoint(frame.left + kUnitsColumn, baseline));
    // The last column ends where the list does, when that comes first and the list cannot
    // scroll sideways to the rest of it.
    const bool sideways = owner->ScrollBar(B_HORIZONTAL) != nullptr;
    auto room = [&](int32 i) {
        const float full = kRateWidth - kColumnGap;
        if (i < Quantity() - 1 || sideways)
            return full;
        const float x = frame.left + kRateColumn + kRateWidth * i;
        return std::max(std::min(full, frame.right - x), 4 * owner->StringWidth("0"));
    };
    // One notation a row: when one rate does not fit in full, the row's large rates are all
    // shortened, so that its columns read alike.
    char text[32];
    bool shorten = false;
    for (int32 i = 0; i < Quantity() && !shorten; i++) {
        FormatRate(Rate(i), text, sizeof(text));
        shorten = owner->StringWidth(text) > room(i);
    }
    for (int32 i = 0; i < Quantity(); i++) {
        // Unshortened, every rate was measured above and fits.
        if (shorten)
            FitRate(owner, Rate(i), room(i), text, sizeof(text), true);
        else
            FormatRate(Rate(i), text, sizeof(text));
        owner->DrawString(text, BPoint(frame.left + kRateColumn + kRateWidth * i, baseline));
    }
    if (selected)
        owner->InvertRect(frame);
}
