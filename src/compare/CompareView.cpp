/*
 * Draws the legend and lets the user pick a box's colour. Boxes and colours sit in two global
 * vectors sized by SizeCpuLegend; the colours may outnumber the boxes, so Draw and MouseDown stop
 * at the shorter one. A double click notes the box's index and shows the chooser. The colour is
 * written back by the comparison window, when the chooser reports that it closed.
 */
#include "compare/CompareView.h"

#include "interface/LibColorChooser.h"
#include "interface/LibGeometry.h"
#include "interface/LibWindow.h"
#include "kits/app/Message.h"
#include "kits/interface/Font.h"
#include "kits/interface/Window.h"
#include "results/CpuColors.h"

#include <algorithm>
#include <cstdio>

std::vector<BRect> cpu_rect;
std::vector<rgb_color> cpu_color;

namespace {

const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kWhite = {255, 255, 255, 255};

} // namespace

// The count is first clamped to 8..64, then rounded up to whole columns: 9 gives (9 + 7) / 8 = 2,
// and 100 counts as 64 and gives 8.
int32 LegendColumns(int32 count)
{
    count = std::clamp<int32>(count, kClassicCpuColorCount, kMaxLegendBoxes);
    return (count + kLegendRows - 1) / kLegendRows;
}

void SizeCpuLegend(int32 count)
{
    count = std::max<int32>(count, kClassicCpuColorCount);
    // Colours only grow here while the boxes below may also shrink, so a colour chosen for a high
    // count survives a shorter legend.
    if (static_cast<int32>(cpu_color.size()) < count) {
        // The hues beyond eight are spread over the count asked for, so they are built
        // afresh; the first ones (the user's choices) stay.
        std::vector<rgb_color> colours = CpuColors(count);
        std::copy(cpu_color.begin(), cpu_color.end(), colours.begin());
        cpu_color = colours;
    }
    const int32 boxes = std::min(count, kMaxLegendBoxes);
    cpu_rect.resize(static_cast<size_t>(boxes));
    for (int32 i = 0; i < boxes; i++) {
        // Boxes run down a column, then on to the next: i = 9 is column 1, row 1, with its corner
        // at (25, 100).
        const float x = 5 + kLegendColumnWidth * static_cast<float>(i / kLegendRows);
        const float y = 80 + 20 * static_cast<float>(i % kLegendRows);
        cpu_rect[static_cast<size_t>(i)] = BRect(x, y, x + 15, y + 16);
    }
}

CompareView::CompareView(BRect frame)
    : BView(frame, "CompareView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fChooserIndex(-1),
      fChooser(nullptr)
{
    SetFont(be_bold_font);
    SetFontSize(12);
    // The vectors outlive the view, and SizeCpuLegend keeps what it finds, so they are emptied to
    // get the defaults back.
    cpu_color.clear();
    cpu_rect.clear();
    SizeCpuLegend(kClassicCpuColorCount);
}

CompareView::~CompareView()
{
    QuitChooser();
}

void CompareView::QuitChooser()
{
    // Quit is called with the lock held and ends the chooser, so no Unlock follows and the pointer
    // is dropped.
    if (fChooser != nullptr && fChooser->Lock())
        fChooser->Quit();
    fChooser = nullptr;
    fChooserIndex = -1;
}

void CompareView::Draw(BRect)
{
    BFont font(be_bold_font);
    font.SetSize(12);
    font.SetRotation(90);
    SetFont(&font);
    SetHighColor(kBlack);
    DrawString("CPU's", BPoint(18, 70));
    // Without this the numbers below would be drawn with the rotated font too.
    SetFont(be_bold_font);
    SetFontSize(12);

    for (size_t i = 0; i < cpu_rect.size() && i < cpu_color.size(); i++) {
        const BRect box = cpu_rect[i];
        SetHighColor(cpu_color[i]);
        FillRect(box);
        char label[16];
        snprintf(label, sizeof(label), "%d", static_cast<int>(i + 1));
        SetHighColor(kWhite);
        if (i < 9) {
            DrawString(label, BPoint(box.left + 5, box.top + 13));
        } else {
            // Two digits only fit the box a size smaller, centred.
            SetFontSize(9);
            DrawString(label,
                       BPoint(box.left + (box.Width() + 1 - StringWidth(label)) / 2, box.top + 12));
            SetFontSize(12);
        }
        SetHighColor(kBlack);
        StrokeRect(box);
    }
}

void CompareView::MouseDown(BPoint where)
{
    BMessage* message = Window() != nullptr ? Window()->CurrentMessage() : nullptr;
    int32 clicks = 0;
    if (message == nullptr || message->FindInt32("clicks", &clicks) != B_OK || clicks != 2)
        return;
    int32 box = -1;
    for (size_t i = 0; i < cpu_rect.size() && i < cpu_color.size(); i++) {
        if (cpu_rect[i].Contains(where)) {
            box = static_cast<int32>(i);
            break;
        }
    }
    if (box < 0)
        return;
    if (fChooser == nullptr) {
        fChooser = new LibColorChooser(Window());
        fChooser->Run();
        if (fChooser->Lock()) {
            fChooser->SetPosition(LibWindow::kMiddleRight, Window());
            fChooser->Unlock();
        }
    }
    // The window reads this index when the chooser closes. A double click on another box while it
    // is open redirects the colour to that box.
    fChooserIndex = box;
    fChooser->SetColor(cpu_color[static_cast<size_t>(box)]);
    fChooser->Pop();
}
