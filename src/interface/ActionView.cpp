/*
 * Places push buttons by a count, size and orientation fixed at construction. The buttons are kept
 * only as child views: ButtonAt and MakeDefault reach them by child index, which makes the order
 * of creation matter, while SetLabel and SetEnabled look them up by name.
 */
#include "interface/ActionView.h"

#include "interface/LibGeometry.h"
#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/Window.h"

ActionView::ActionView(BRect frame, const char* name, const short& count, const short& size,
                       orientation posture)
    : BView(frame, name, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, B_WILL_DRAW),
      fCount(static_cast<int8>(count & 0xff)), fOrientation(posture),
      fSize(static_cast<int8>(size & 0xff))
{
}

ActionView::~ActionView() = default;

void ActionView::AttachedToWindow()
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    BView::AttachedToWindow();
}

void ActionView::Draw(BRect updateRect)
{
    BRect bounds = Bounds();
    // The array is opened for two lines, and either branch adds exactly two; a third would need a
    // larger count here.
    BeginLineArray(2);
    if (fOrientation == B_HORIZONTAL) {
        AddLine(BPoint(0, 0), BPoint(bounds.right, 0), make_color(128, 128, 128));
        AddLine(BPoint(0, 1), BPoint(bounds.right, 1), make_color(242, 242, 242));
    } else {
        AddLine(BPoint(0, 0), BPoint(0, bounds.bottom), make_color(128, 128, 128));
        AddLine(BPoint(1, 0), BPoint(1, bounds.bottom), make_color(242, 242, 242));
    }
    EndLineArray();
    BView::Draw(updateRect);
}

void ActionView::CreateButton(const short& index, const char* name, const char* label,
                              const uint32& what)
{
    BRect rect;
    if (fOrientation == B_HORIZONTAL) {
        // The right edge equals the strip's width only when the strip starts at x = 0, as
        // DialogWindow places a horizontal one.
        short total = static_cast<short>(Frame().right);
        short gap = LibHorzButtonSpacing(fCount, fSize, total);
        // One gap precedes each button: with a gap of 10 and a size of 80, button 0 starts at x =
        // 10 and button 1 at 2 * 10 + 80 = 100.
        rect = LibRect((index + 1) * gap + index * fSize, 10, fSize, 20);
    } else {
        // Buttons are stacked 35 apart, at y = 10, 45, 80 and so on.
        rect = LibRect(10, 35 * index + 10, fSize, 20);
    }
    BButton* button = new BButton(rect, name, label, new BMessage(what),
                                  B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
    AddChild(button);
    button->SetFontSize(12);
}

BView* ActionView::ButtonAt(const int& index) const
{
    return ChildAt(index);
}

void ActionView::SetLabel(const char* name, const char* label)
{
    if (BButton* button = dynamic_cast<BButton*>(FindView(name)))
        button->SetLabel(label);
}

void ActionView::SetEnabled(const char* name, const bool& enabled)
{
    if (BButton* button = dynamic_cast<BButton*>(FindView(name)))
        button->SetEnabled(enabled);
}

void ActionView::MakeDefault()
{
    // With a count of 3 this takes child 2, so the call belongs after all the buttons have been
    // created; with fewer there is no such child and nothing happens.
    if (BButton* button = dynamic_cast<BButton*>(ChildAt(fCount - 1)))
        button->MakeDefault(true);
}
