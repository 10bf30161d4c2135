/*
 * Times the single tip window in two stages. A show request fills and places the window and marks
 * it pending; PostPending, meant for the application's pulse, then lets Appear show it and start
 * the window's own pulse for the end delay. A hide request cancels both a visible and a pending
 * tip.
 */
#include "interface/LibTipManager.h"

#include "interface/LibTipWin.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"

namespace {

// Pulse rates are in microseconds, delays in seconds: an end delay of 4 gives 4000000.
constexpr bigtime_t kSecond = 1000000;

} // namespace

LibTipClock::~LibTipClock() = default;

void LibTipClock::SetApplicationPulseRate(bigtime_t rate)
{
    if (be_app != nullptr)
        be_app->SetPulseRate(rate);
}

void LibTipClock::SetWindowPulseRate(BWindow* window, bigtime_t rate)
{
    if (window->Lock()) {
        window->SetPulseRate(rate);
        window->Unlock();
    }
}

LibTipManager::LibTipManager(LibTipClock* clock)
    : fClock(clock != nullptr ? clock : &fApplicationClock)
{
}

// The tip window lives until the application quits; the manager never deletes it.
LibTipManager::~LibTipManager() = default;

void LibTipManager::Appear()
{
    fTipWindow->Pop();
    fClock->SetWindowPulseRate(fTipWindow, fEndDelay * kSecond);
    // Keeps later application pulses from popping the same tip up again.
    fPending = false;
}

void LibTipManager::MessageReceived(BMessage* message)
{
    if (!fShowTips)
        return;
    // Created on the first request while tips are on, then reused.
    if (fTipWindow == nullptr) {
        fTipWindow = new LibTipWin();
        fTipWindow->Run();
    }
    bool show = false;
    message->FindBool("show", &show);
    if (show) {
        int32 width = 0;
        message->FindInt32("width", &width);
        const char* tip = "";
        message->FindString("tip", &tip);
        fTipWindow->SetText(tip, width);
        BPoint where;
        message->FindPoint("loc", &where);
        if (fTipWindow->Lock()) {
            fTipWindow->PopTo(where, 4);
            fTipWindow->Unlock();
        }
        int16 delay = 1;
        fShowDelay = message->FindInt16("sdelay", &delay) == B_OK ? delay : 1;
        delay = 4;
        fEndDelay = message->FindInt16("edelay", &delay) == B_OK ? delay : 4;
        fPending = true;
        fClock->SetApplicationPulseRate(fShowDelay * kSecond);
        // A delay of 0 also sets the pulse rate to 0, which means no pulses, so the tip has to be
        // shown at once.
        if (fShowDelay == 0)
            Appear();
    } else {
        if (fTipWindow->Lock()) {
            if (!fTipWindow->IsHidden())
                fTipWindow->Hide();
            fTipWindow->Unlock();
        }
        fPending = false;
        fClock->SetApplicationPulseRate(0);
    }
}

void LibTipManager::PostPending()
{
    if (fPending)
        Appear();
}
