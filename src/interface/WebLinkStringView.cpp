/*
 * Shows a line of text as a link and follows the mouse from press to release inside MouseDown,
 * opening the link on a release within the bounds. Leaving the bounds ends the press at once:
 * coming back with the button still down does not resume it, and the line turns blue even if it
 * was visited before.
 */
#include "interface/WebLinkStringView.h"

#include "interface/WebUtils.h"
#include "kits/app/Message.h"
#include "kits/interface/Font.h"
#include "kits/interface/Window.h"
#include "kits/storage/Roster.h"
#include "platform/OS.h"

namespace {

constexpr rgb_color kLinkBlue = {0, 0, 255, 255};
constexpr rgb_color kPressedRed = {255, 0, 0, 255};
constexpr rgb_color kVisitedMagenta = {255, 0, 255, 255};
constexpr bigtime_t kPollInterval = 20000;

} // namespace

WebLinkStringView::WebLinkStringView(BRect frame, const char* name, const char* text,
                                     const char* link, const int& kind, const long& fontSize,
                                     unsigned long resizingMode, unsigned long flags)
    : BStringView(frame, name, text, uint32(resizingMode), uint32(flags)), fKind(kind),
      fLink(link != nullptr ? link : "")
{
    SetHighColor(kLinkBlue);
    BFont font(be_plain_font);
    font.SetSize(float(fontSize));
    SetFont(&font);
}

WebLinkStringView::~WebLinkStringView() {}

void WebLinkStringView::MouseDown(BPoint where)
{
    SetHighColor(kPressedRed);
    Invalidate();
    // The loop below keeps the window's thread busy, so the red has to be drawn now or it would
    // not show during the press.
    if (Window() != nullptr)
        Window()->UpdateIfNeeded();

    // Without a current message the primary button is taken as down, so the loop still runs.
    uint32 buttons = B_PRIMARY_MOUSE_BUTTON;
    if (Window() != nullptr && Window()->CurrentMessage() != nullptr)
        Window()->CurrentMessage()->FindInt32("buttons", reinterpret_cast<int32*>(&buttons));
    BPoint point = where;
    while (buttons != 0 && Bounds().Contains(point)) {
        // Waits 20 ms between polls, so that a held button does not use up the processor.
        snooze(kPollInterval);
        GetMouse(&point, &buttons, true);
    }

    // A point still inside means that the loop ended because the buttons were released.
    if (Bounds().Contains(point)) {
        SetHighColor(kVisitedMagenta);
        Invalidate();
        if (fKind == kWebLinkKind)
            WebLinkTo(fLink);
        else
            EmailTo(fLink, nullptr, nullptr, B_MAIL_SIGNATURE);
    } else {
        SetHighColor(kLinkBlue);
        Invalidate();
    }
}
