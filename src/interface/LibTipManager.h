// Tool tips: the application hands every 'stip' request to its manager, which shows the
// single tip window after the show delay (at the application's next pulse) and lets the
// tip window's own pulse hide it after the end delay.
#pragma once

#include "platform/SupportDefs.h"

class BMessage;
class BWindow;
class LibTipWin;

// A tip request, and the toggle of all tips.
inline constexpr uint32 kLibShowTip = 'stip';
inline constexpr uint32 kLibToggleTips = 'tipf';

// Where the manager sets its pulse rates: the application's and the tip window's. Tests
// put a clock of their own here and drive the pulses themselves.
class LibTipClock {
public:
    virtual ~LibTipClock();
    virtual void SetApplicationPulseRate(bigtime_t rate);
    virtual void SetWindowPulseRate(BWindow* window, bigtime_t rate);
};

class LibTipManager {
public:
    // The manager does not own the clock; null means the application's own pulses.
    explicit LibTipManager(LibTipClock* clock = nullptr);
    virtual ~LibTipManager();
    virtual void MessageReceived(BMessage* message);

    void PostPending();
    void ToggleTips() { fShowTips = !fShowTips; }
    void SetShowTips(const bool& show) { fShowTips = show; }

    bool ShowTips() const { return fShowTips; }
    bool IsPending() const { return fPending; }
    int32 ShowDelay() const { return fShowDelay; }
    int32 EndDelay() const { return fEndDelay; }
    LibTipWin* TipWindow() const { return fTipWindow; }

private:
    void Appear();

    LibTipWin* fTipWindow = nullptr;
    bool fShowTips = true;
    int32 fShowDelay = 1;
    int32 fEndDelay = 4;
    bool fPending = false;
    LibTipClock* fClock;
    LibTipClock fApplicationClock;
};
