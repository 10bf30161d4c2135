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
    // The text view gets no frame events, so its text rectangle is set here: wrapped at
    // the given width, or wide enough for the one line; the last tip's width would wrap
    // the text wherever that one ended.
    BRect textRect = fText->TextRect();
    float w;
    float h;
    if (width >= 1) {
        w = float(width);
        textRect.right = textRect.left + w - 1;
        fText->SetTextRect(textRect);
        h = fText->CountLines() * fText->LineHeight(0) + 2;
    } else {
        w = fText->StringWidth(text != nullptr ? text : "");
        textRect.right = textRect.left + w + 1;
        fText->SetTextRect(textRect);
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
