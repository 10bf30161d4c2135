/*
 * Shows a palette beside a two-part swatch and lets another window read or set the colour. The
 * view keeps the old colour, while the new one lives in the palette control alone and is read from
 * there whenever it is needed. A palette change reaches the window as kLibColorChanged, which
 * invalidates the view so that Draw picks up the new value. Closing is handed to the target, which
 * must outlive the chooser or be replaced through SetTarget.
 */
#include "interface/LibColorChooser.h"

#include "interface/LibGeometry.h"
#include "kits/app/Handler.h"
#include "kits/app/Message.h"
#include "kits/interface/ColorControl.h"

LibChooserView::LibChooserView(BRect frame)
    : BView(frame, "view", B_FOLLOW_ALL, B_WILL_DRAW), fSwatchFrame(LibRect(344, 5, 30, 67))
{
    SetViewColor(lib_nearest_system_color(216, 216, 216));
    // No target is set, so the control's message goes to the window it is attached to, where
    // MessageReceived handles it.
    fPalette = new BColorControl(BPoint(5, 5), B_CELLS_32x8, 8, "color_choice",
                                 new BMessage(kLibColorChanged), false);
    AddChild(fPalette);
    // The swatch runs from 5 to 72, so middle is 38.5: the old colour fills 5 to 38.5 and the new
    // one 39.5 to 72.
    float middle = fSwatchFrame.top + fSwatchFrame.Height() / 2;
    fOldArea = BRect(fSwatchFrame.left, fSwatchFrame.top, fSwatchFrame.right, middle);
    fNewArea = BRect(fSwatchFrame.left, middle + 1, fSwatchFrame.right, fSwatchFrame.bottom);
}

LibChooserView::~LibChooserView() {}

void LibChooserView::Draw(BRect updateRect)
{
    BView::Draw(updateRect);
    SetHighColor(fOldColor);
    FillRect(fOldArea);
    SetHighColor(fPalette->ValueAsColor());
    FillRect(fNewArea);
    SetHighColor(0, 0, 0, 0);
    StrokeRect(fSwatchFrame);
}

void LibChooserView::MouseDown(BPoint where)
{
    // A click on the old half puts the old colour back in the palette; clicks elsewhere in the
    // view do nothing.
    if (!fOldArea.Contains(where))
        return;
    fPalette->SetValue(fOldColor);
    Invalidate();
}

LibColorChooser::LibColorChooser(BHandler* target)
    : LibWindow(BRect(0, 0, 380, 79), "LibColorChooser", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
                B_NOT_RESIZABLE | B_NOT_ZOOMABLE, B_CURRENT_WORKSPACE),
      fTarget(target)
{
    SetTitle("Color Chooser");
    fView = new LibChooserView(Bounds());
    AddChild(fView);
}

LibColorChooser::~LibColorChooser() {}

void LibColorChooser::SetColor(const rgb_color& color)
{
    if (!Lock())
        return;
    // Both halves start from the same colour, and they differ once the user picks another.
    fView->SetOldColor(color);
    fView->Palette()->SetValue(color);
    fView->Invalidate();
    Unlock();
}

rgb_color LibColorChooser::Color()
{
    // Opaque black is the answer when the window cannot be locked.
    rgb_color color = {0, 0, 0, 255};
    if (Lock()) {
        color = fView->Palette()->ValueAsColor();
        Unlock();
    }
    return color;
}

void LibColorChooser::MessageReceived(BMessage* message)
{
    if (!Lock())
        return;
    if (message->what == kLibColorChanged)
        fView->Invalidate();
    else
        LibWindow::MessageReceived(message);
    Unlock();
}

bool LibColorChooser::QuitRequested()
{
    // The target takes its own lock; it runs here, on the chooser's thread.
    if (fTarget != nullptr) {
        // The message lives on the stack, so the target must not keep a pointer to it.
        BMessage closed(kLibColorChooserClosed);
        fTarget->MessageReceived(&closed);
    }
    // Refusing to quit keeps the window and its colours alive for the next time it is shown.
    return false;
}
