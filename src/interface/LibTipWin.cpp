#include "interface/LibTipWin.h"

#include "interface/LibTipString.h"

LibTipWin::LibTipWin()
    : LibWindow(BRect(0, 0, 100, 13), "LibTipWin", B_BORDERED_WINDOW_LOOK,
                B_FLOATING_APP_WINDOW_FEEL,
                B_NOT_MOVABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE | B_AVOID_FOCUS,
                B_CURRENT_WORKSPACE)
{
    fText = new LibTipString(BRect(0, 0, 100, 13));
    AddChild(fText);
}

LibTipWin::~LibTipWin() = default;

void LibTipWin::WindowActivated(bool active)
{
    if (!active)
        Hide();
}

void LibTipWin::Hide()
{
    SetPulseRate(0);
    LibWindow::Hide();
}

void LibTipWin::SetText(const char* text, const long& width)
{
    if (!Lock())
        return;
    fText->SetText(text != nullptr ? text : "");
    float w;
    float h;
    if (width >= 1) {
        // Laid out at the wrap width first: the lines counted at the previous tip's
        // width would give the wrong height.
        w = float(width);
        ResizeTo(w + 3, Bounds().Height());
        h = fText->CountLines() * fText->LineHeight(0) + 2;
    } else {
        w = fText->StringWidth(text != nullptr ? text : "");
        h = 13;
    }
    ResizeTo(w + 3, h);
    Unlock();
}

void LibTipWin::PopTo(const BPoint& where, const int& number)
{
    MoveTo(where);
    fNumber = number;
}
