// The tip manager's timing, on a clock the test moves: the application's pulses show a
// pending tip, the tip window's pulses hide it.
#include "interface/LibTipManager.h"
#include "interface/LibTipString.h"
#include "interface/LibTipWin.h"

#include "kits/app/Message.h"
#include "kits/interface/display/WindowAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// bigtime_t counts microseconds, so 1000 of them make a millisecond and 1000 * kMs a second.
constexpr bigtime_t kMs = 1000;

// Pulses at the rates the manager asks for, in logical time.
class TestClock : public LibTipClock {
public:
    // The first pulse is due one full period from the current logical time. A rate of 0 stops the
    // pulses, as Advance skips a source whose rate is not positive.
    void SetApplicationPulseRate(bigtime_t rate) override
    {
        fAppRate = rate;
        fAppNext = fNow + rate;
    }
    void SetWindowPulseRate(BWindow* window, bigtime_t rate) override
    {
        // The cast holds only because the manager passes its own tip window here.
        fWindow = static_cast<LibTipWin*>(window);
        fWindowRate = rate;
        fWindowNext = fNow + rate;
        // The real window stays silent: only this clock pulses it.
        if (window->Lock()) {
            // One pulse in 1000 seconds is as good as silence in a test, yet the rate is not 0,
            // which WindowPulsing needs to tell a running tip from a hidden one.
            window->SetPulseRate(rate > 0 ? 1000000000 : 0);
            window->Unlock();
        }
    }
    // Jumps from one due pulse to the next instead of sleeping, so pulses of both sources fire in
    // time order. It must be called without the window's lock held by another thread, since it
    // takes that lock itself.
    void Advance(LibTipManager& manager, bigtime_t by)
    {
        // A stopped source gets the largest time there is, so the other one wins the minimum. With
        // both stopped, next lies beyond the end and the loop stops.
        const bigtime_t never = std::numeric_limits<bigtime_t>::max();
        bigtime_t end = fNow + by;
        while (true) {
            bigtime_t app = fAppRate > 0 ? fAppNext : never;
            bigtime_t win = WindowPulsing() ? fWindowNext : never;
            bigtime_t next = std::min(app, win);
            // A pulse due exactly at the end still fires: after 999 ms, one more millisecond
            // reaches the pulse at 1000 ms.
            if (next > end)
                break;
            // The time moves before the pulse is delivered, because a rate set from inside the
            // call counts its first period from fNow.
            fNow = next;
            if (next == app) {
                // The next time is moved on before the call, which may set a new rate and with it
                // a new fAppNext. Adding the period afterwards would push that new pulse too far
                // out. When both sources are due together, the application's goes first.
                fAppNext += fAppRate;
                manager.PostPending();
            } else {
                fWindowNext += fWindowRate;
                if (fWindow->Lock()) {
                    fWindow->TextView()->Pulse();
                    fWindow->Unlock();
                }
            }
        }
        // The clock ends at the full interval even if the last pulse came earlier or there was
        // none, so successive calls add up exactly.
        fNow = end;
    }
    bigtime_t AppRate() const { return fAppRate; }

private:
    // The tip window's Hide stops its pulses by setting its rate to 0.
    bool WindowPulsing()
    {
        // The recorded rate alone is not enough after this check, so the window's own rate is read
        // under its lock below.
        if (fWindow == nullptr || fWindowRate <= 0)
            return false;
        bool on = false;
        if (fWindow->Lock()) {
            on = fWindow->PulseRate() != 0;
            fWindow->Unlock();
        }
        return on;
    }

    bigtime_t fNow = 0;
    bigtime_t fAppRate = 0, fAppNext = 0;
    LibTipWin* fWindow = nullptr;
    bigtime_t fWindowRate = 0, fWindowNext = 0;
};

class TipTiming : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The window exists only once a request has been accepted, so a test with tips switched
        // off can leave it null. Quit must be called with the lock held.
        LibTipWin* window = fManager.TipWindow();
        if (window != nullptr && window->Lock())
            window->Quit();
    }
    // No window yet counts as not visible, so tests can ask before or after the first request.
    // Takes the lock itself.
    bool Visible()
    {
        LibTipWin* window = fManager.TipWindow();
        if (window == nullptr || !window->Lock())
            return false;
        bool shown = !window->IsHidden();
        window->Unlock();
        return shown;
    }
    // Delays are in seconds. The default of -1 leaves a field out, so the manager falls back on
    // its own value, while 0 is sent and asks for the tip at once. A width of 0 is likewise left
    // out.
    static BMessage Show(const char* tip, int sdelay = -1, int edelay = -1, int32 width = 0)
    {
        BMessage request(kLibShowTip);
        request.AddBool("show", true);
        request.AddString("tip", tip);
        request.AddPoint("loc", BPoint(100, 120));
        if (width != 0)
            request.AddInt32("width", width);
        if (sdelay >= 0)
            request.AddInt16("sdelay", int16(sdelay));
        if (edelay >= 0)
            request.AddInt16("edelay", int16(edelay));
        return request;
    }
    void Hide()
    {
        BMessage request(kLibShowTip);
        request.AddBool("show", false);
        fManager.MessageReceived(&request);
        // The loss of activation that hiding brings is handled before the next request,
        // as it is long before a user's next tip.
        if (fManager.TipWindow() != nullptr)
            display::Settle(fManager.TipWindow());
    }

    // Declared before the manager, which keeps a pointer to it: the clock is then built first and
    // destroyed last.
    TestClock fClock;
    LibTipManager fManager{&fClock};
};

TEST_F(TipTiming, ATipComesUpAfterASecondAndGoesFourLater)
{
    BMessage request = Show("Save");
    fManager.MessageReceived(&request);
    ASSERT_NE(nullptr, fManager.TipWindow());
    EXPECT_TRUE(fManager.IsPending());
    // The request names no delay, so this is the manager's default of one second.
    EXPECT_EQ(1000 * kMs, fClock.AppRate());
    fClock.Advance(fManager, 999 * kMs);
    EXPECT_FALSE(Visible());
    fClock.Advance(fManager, 1 * kMs);
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(fManager.IsPending());
    ASSERT_TRUE(fManager.TipWindow()->Lock());
    EXPECT_EQ(BPoint(100, 120), fManager.TipWindow()->Frame().LeftTop());
    EXPECT_EQ(4, fManager.TipWindow()->Number());
    fManager.TipWindow()->Unlock();
    // The tip came up at 1000 ms. This step ends at 4999 ms, one short of the four seconds it may
    // stay, and the next step reaches 5000 ms.
    fClock.Advance(fManager, 3999 * kMs);
    EXPECT_TRUE(Visible()) << "later application pulses find nothing pending";
    fClock.Advance(fManager, 1 * kMs);
    EXPECT_FALSE(Visible()) << "the tip window's own pulse hides it";
    fClock.Advance(fManager, 10000 * kMs);
    EXPECT_FALSE(Visible());
}

TEST_F(TipTiming, ZeroShowDelayShowsAtOnceForTheEndDelay)
{
    BMessage request = Show("Open", 0, 2);
    fManager.MessageReceived(&request);
    EXPECT_TRUE(Visible());
    EXPECT_FALSE(fManager.IsPending());
    EXPECT_EQ(2, fManager.EndDelay());
    // Shown at time 0 with an end delay of 2, so it is still up at 1999 ms and gone at 2000 ms.
    fClock.Advance(fManager, 1999 * kMs);
    EXPECT_TRUE(Visible());
    fClock.Advance(fManager, 1 * kMs);
    EXPECT_FALSE(Visible());
}

TEST_F(TipTiming, AHideBeforeTheDelayMeansTheTipNeverComes)
{
    BMessage request = Show("Print", 3);
    fManager.MessageReceived(&request);
    // Only 2000 of the 3000 ms have passed, so the tip is still pending when the hide request
    // comes.
    fClock.Advance(fManager, 2000 * kMs);
    Hide();
    EXPECT_FALSE(fManager.IsPending());
    // Hiding must also stop the application's pulses, not just forget the tip.
    EXPECT_EQ(0, fClock.AppRate());
    fClock.Advance(fManager, 20000 * kMs);
    EXPECT_FALSE(Visible());
}

TEST_F(TipTiming, AHideRequestOrLostActivationHidesAShownTip)
{
    BMessage request = Show("Cut", 0);
    fManager.MessageReceived(&request);
    ASSERT_TRUE(Visible());
    Hide();
    EXPECT_FALSE(Visible());

    // The same request again, to check that a hidden tip can be shown anew in the same test.
    fManager.MessageReceived(&request);
    ASSERT_TRUE(Visible());
    LibTipWin* window = fManager.TipWindow();
    ASSERT_TRUE(window->Lock());
    // Calls the hook directly under the window's lock, as the kit would when another window
    // becomes active.
    window->WindowActivated(false);
    EXPECT_TRUE(window->IsHidden());
    EXPECT_EQ(0, window->PulseRate()) << "a hidden tip has no pulses";
    window->Unlock();
}

TEST_F(TipTiming, SwitchedOffTipsIgnoreEveryRequest)
{
    fManager.ToggleTips();
    EXPECT_FALSE(fManager.ShowTips());
    BMessage request = Show("Paste", 0);
    fManager.MessageReceived(&request);
    Hide();
    EXPECT_EQ(nullptr, fManager.TipWindow()) << "no window is even created";
    EXPECT_FALSE(fManager.IsPending());

    // The same request that was ignored now works, so it was the switch that held it back.
    fManager.SetShowTips(true);
    fManager.MessageReceived(&request);
    ASSERT_TRUE(Visible());
    fManager.ToggleTips();
    EXPECT_TRUE(Visible()) << "switching off does not hide a tip already up";
}

TEST_F(TipTiming, ANewRequestRestartsTheDelayAndLeavesAShownTipUp)
{
    BMessage first = Show("First", 0, 4);
    fManager.MessageReceived(&first);
    ASSERT_TRUE(Visible());
    // The first tip is due to go at 4000 ms. The second is requested at 1000 ms with a delay of 2
    // s, so it is due at 3000 ms, while the first is still up.
    fClock.Advance(fManager, 1000 * kMs);
    BMessage second = Show("Second", 2, 4);
    fManager.MessageReceived(&second);
    EXPECT_TRUE(fManager.IsPending());
    EXPECT_TRUE(Visible()) << "still up until its own pulse";
    fClock.Advance(fManager, 2000 * kMs);
    EXPECT_FALSE(fManager.IsPending());
    EXPECT_TRUE(Visible());
    ASSERT_TRUE(fManager.TipWindow()->Lock());
    // The window was visible throughout, so only the text shows that the second tip has taken
    // over.
    EXPECT_STREQ("Second", fManager.TipWindow()->TextView()->Text());
    fManager.TipWindow()->Unlock();
}

TEST_F(TipTiming, TheWindowFitsItsText)
{
    // With a delay of 5 and a clock that is not advanced, the tip stays pending. The window
    // therefore has to be sized when the request arrives, not when it is shown.
    BMessage line = Show("Save", 5);
    fManager.MessageReceived(&line);
    // Kept for all three requests, which relies on the manager reusing one window and one text
    // view.
    LibTipWin* window = fManager.TipWindow();
    ASSERT_TRUE(window->Lock());
    float width = window->TextView()->StringWidth("Save");
    EXPECT_EQ(BRect(0, 0, width + 3, 13), window->Bounds().OffsetToCopy(0, 0));
    window->Unlock();

    BMessage wrapped = Show("A longer tip that has to wrap over several lines of text", 5, 4, 150);
    fManager.MessageReceived(&wrapped);
    ASSERT_TRUE(window->Lock());
    LibTipString* text = window->TextView();
    EXPECT_GT(text->CountLines(), 1);
    // The 150 asked for plus the same 3 that the one-line tip adds to its text width.
    EXPECT_EQ(153, window->Bounds().Width());
    EXPECT_EQ(text->CountLines() * text->LineHeight(0) + 2, window->Bounds().Height());
    // A BRect's width is one less than the pixels it covers, so a text rectangle 149 wide spans
    // 150 pixels.
    EXPECT_EQ(150, text->TextRect().Width() + 1) << "wrapped at the width asked for";
    window->Unlock();

    // This request carries no width, so the 150 of the one before must not linger and wrap the
    // line.
    const char* kLong = "A tip of one line that is far wider than the first tip window";
    BMessage wide = Show(kLong, 5);
    fManager.MessageReceived(&wide);
    ASSERT_TRUE(window->Lock());
    EXPECT_EQ(1, text->CountLines()) << "one line however long";
    EXPECT_EQ(13, window->Bounds().Height());
    EXPECT_EQ(text->StringWidth(kLong) + 3, window->Bounds().Width());
    window->Unlock();
}

} // namespace
