/*
 * Does the arithmetic for placing rectangles, brings windows forward and maps colours to the
 * system palette. The rectangle functions return new values and leave their arguments alone.
 * LibFitInScreen and the colour lookup ask BScreen, so their results depend on the running system.
 */
#include "interface/LibGeometry.h"

#include "kits/interface/Font.h"
#include "kits/interface/Screen.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"

#include <cmath>

BRect LibRect(const float& left, const float& top, const float& width, const float& height)
{
    // BRect edges are inclusive: a left of 344 and a width of 30 give a right edge of 374, which
    // covers 31 pixels.
    return BRect(left, top, left + width, top + height);
}

BRect LibFitInFrame(BRect r, const BRect& s)
{
    // Each edge is clamped by itself, so a rectangle that sticks out is cut down, not shifted. On
    // a screen from 0 to 799, a right edge of 900 becomes 794.
    if (r.left < s.left)
        r.left = s.left;
    if (r.right > s.right)
        r.right = s.right - 5;
    if (r.top < s.top)
        r.top = s.top;
    if (r.bottom > s.bottom)
        r.bottom = s.bottom - 5;
    return r;
}

BRect LibFitInScreen(BRect rect)
{
    return LibFitInFrame(rect, BScreen().Frame());
}

short LibHorzButtonSpacing(const short& count, const short& width, const short& total)
{
    // There is a gap before, between and after the buttons, hence count + 1: three buttons of 80
    // in 400 leave 160, or 40 a gap. The division drops any remainder.
    return static_cast<short>((total - count * width) / (count + 1));
}

BRect LibGetBoundingRect(const char* text, BView* view)
{
    BFont font;
    view->GetFont(&font);
    font_height height;
    font.GetHeight(&height);
    // The height is rounded up so that a fractional ascent plus descent is not cut off; the font's
    // leading is left out.
    return BRect(0, 0, view->StringWidth(text), std::ceil(height.ascent + height.descent));
}

// The edge picks a line of ref, and side says which edge of the new rectangle lies offset away
// from it. With ref.bottom 100, offset 10 and height 20, kEdgeTop gives 110 to 130 and kEdgeBottom
// gives 90 to 110. A pair that mixes directions, such as kEdgeTop with kEdgeLeft, matches no case
// and leaves the rectangle at 0, 0.
BRect LibLayoutRect(const BRect& ref, const Edge& edge, const Edge& side, const float& offset,
                    const float& width, const float& height)
{
    BRect r(0, 0, width, height);
    if (edge == kEdgeTop && side == kEdgeTop)
        r.OffsetTo(ref.left, ref.top + offset);
    else if (edge == kEdgeTop && side == kEdgeBottom)
        r.OffsetTo(ref.left, ref.top + offset - height);
    else if (edge == kEdgeBottom && side == kEdgeTop)
        r.OffsetTo(ref.left, ref.bottom + offset);
    else if (edge == kEdgeBottom && side == kEdgeBottom)
        r.OffsetTo(ref.left, ref.bottom + offset - height);
    else if (edge == kEdgeLeft && side == kEdgeLeft)
        r.OffsetTo(ref.left + offset, ref.top);
    else if (edge == kEdgeLeft && side == kEdgeRight)
        r.OffsetTo(ref.left + offset - width, ref.top);
    else if (edge == kEdgeRight && side == kEdgeLeft)
        r.OffsetTo(ref.right + offset, ref.top);
    else if (edge == kEdgeRight && side == kEdgeRight)
        r.OffsetTo(ref.right + offset - width, ref.top);
    return r;
}

void LibPopWindow(BWindow* window)
{
    if (window == nullptr || !window->Lock())
        return;
    // Show calls are counted by the window, so it is called just when the window is hidden.
    if (window->IsHidden())
        window->Show();
    if (!window->IsFront())
        window->Activate();
    window->Unlock();
}

rgb_color lib_nearest_system_color(const rgb_color& color)
{
    BScreen screen;
    // The screen gives the index of the closest palette entry, and the table turns it back into a
    // full colour.
    return system_colors()->color_list[screen.IndexForColor(color)];
}

rgb_color lib_nearest_system_color(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
    return lib_nearest_system_color(make_color(red, green, blue, alpha));
}
