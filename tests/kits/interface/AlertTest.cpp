// Alerts: their layout, Go from a plain thread and from a window thread that goes on
// drawing, Go with an invoker, shortcuts, and the button message seen by a subclass.
#include "kits/interface/Alert.h"
#include "kits/app/Invoker.h"
#include "kits/interface/Button.h"
#include "kits/interface/TextView.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include <atomic>
#include <thread>

namespace {

using test::RecordingWindow;
using test::Shown;

// Gives the middle of a view in its window's coordinates, going through the screen so that nested
// views work too. Rounding down keeps whole pixels: edges 10 and 89 give 49.5, so 49. The view
// must be attached and its window locked.
BPoint CentreInWindow(BView* view)
{
    BRect r = view->Window()->ConvertFromScreen(view->ConvertToScreen(view->Bounds()));
    return BPoint(std::floor((r.left + r.right) / 2), std::floor((r.top + r.bottom) / 2));
}

// Waits until the alert shows, then clicks one of its buttons.
void ClickWhenShown(BAlert* alert, int32 index)
{
    test::WaitUntil(alert, [&] { return !alert->IsHidden(); });
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(alert->Lock());
    BPoint where = CentreInWindow(alert->ButtonAt(index));
    // The lock goes back before the click, because the alert's own thread needs it to handle the
    // event.
    alert->Unlock();
    // The choice closes the alert, so callers must not use the pointer after this returns.
    test::ClickAndForget(alert, where);
}

TEST(Alert, LaysOutTextIconAndButtons)
{
    auto* alert = new BAlert("", "A short text.", "Abort", "Continue", nullptr, B_WIDTH_AS_USUAL,
                             B_INFO_ALERT);
    ASSERT_NE(nullptr, alert->TextView());
    EXPECT_STREQ("A short text.", alert->TextView()->Text());
    EXPECT_EQ(B_INFO_ALERT, alert->Type());
    // Two labels make two buttons, so index 2 is past the end and gives null.
    EXPECT_EQ(nullptr, alert->ButtonAt(2));
    BButton* abort = alert->ButtonAt(0);
    BButton* go = alert->ButtonAt(1);
    EXPECT_STREQ("Abort", abort->Label());
    EXPECT_LT(abort->Frame().right, go->Frame().left) << "buttons run left to right";
    EXPECT_TRUE(go->IsDefault()) << "the last button is the default";
    EXPECT_GE(abort->Frame().Width(), 75) << "the usual width";
    EXPECT_GE(alert->Bounds().Width(), 310);
    EXPECT_TRUE(alert->IsModal());

    auto* longer = new BAlert("",
                              "A text long enough to need more than one line in an alert "
                              "of the usual width, which it gets here, twice over.",
                              "OK");
    EXPECT_GT(longer->TextView()->CountLines(), 1);
    EXPECT_GT(longer->Bounds().Height(), alert->Bounds().Height());
    // Neither alert was shown or run, so the test has to dispose of both itself.
    alert->Quit();
    longer->Quit();
}

TEST(Alert, ButtonWidthsFollowTheWidthMode)
{
    struct Case {
        button_width width;
        bool equal; // all buttons as wide as the widest
        bool usual; // none narrower than 75
    };
    // "OK" is the short label. The usual mode widens it to at least 75 but not to the long one's
    // width, the widest mode makes both equal, and the label mode lets it fall below 75.
    const Case kCases[] = {{B_WIDTH_AS_USUAL, false, true},
                           {B_WIDTH_FROM_WIDEST, true, true},
                           {B_WIDTH_FROM_LABEL, false, false}};
    for (const Case& c : kCases) {
        auto* alert = new BAlert("", "Widths.", "OK", "A rather long label", nullptr, c.width);
        float narrow = alert->ButtonAt(0)->Frame().Width();
        // The last button is the default, and its frame includes 6 extra for the ring. Without
        // taking that off, equal buttons would compare as different.
        float wide = alert->ButtonAt(1)->Frame().Width() - 6; // the default ring
        EXPECT_EQ(c.equal, narrow == wide) << c.width;
        EXPECT_EQ(c.usual, narrow >= 75) << c.width;
        EXPECT_GT(wide, 75);
        alert->Quit();
    }
}

TEST(Alert, GoFromAPlainThreadReturnsTheChosenButton)
{
    struct Case {
        int32 click; // -1: press the shortcut key instead
        int32 expected;
    };
    // The first two rows click the first and the last button. The third presses the key bound to
    // button 1 and so expects 1.
    const Case kCases[] = {{0, 0}, {2, 2}, {-1, 1}};
    for (const Case& c : kCases) {
        // Made on the thread that calls Go: a new window is locked by its maker.
        std::atomic<BAlert*> made{nullptr};
        // -5 is no button index, so a Go() that never delivered a result would show.
        std::atomic<int32> result{-5};
        std::thread caller([&] {
            auto* alert = new BAlert("", "Choose.", "No", "Yes", "Maybe");
            alert->SetShortcut(1, 'y');
            EXPECT_EQ('y', alert->Shortcut(1));
            // Published before Go(), which blocks until a button is chosen; by the time it returns
            // the alert is no longer there to be clicked.
            made = alert;
            result = alert->Go();
        });
        while (made == nullptr)
            snooze(1000);
        BAlert* alert = made;
        if (c.click >= 0) {
            ClickWhenShown(alert, c.click);
        } else {
            test::WaitUntil(alert, [&] { return !alert->IsHidden(); });
            // The shortcut was set as a lower-case 'y', while the key arrives as "Y" with Shift
            // held.
            test::ClickAndForget(alert, BPoint(), "Y", 0x2c, B_SHIFT_KEY);
        }
        // Go() has returned and result is stored once the thread ends.
        caller.join();
        EXPECT_EQ(c.expected, result.load());
    }
}

// Asks from its own thread, and counts its draws while the question is open.
class AskingWindow : public BWindow {
public:
    AskingWindow() : BWindow(BRect(0, 0, 99, 99), "asking", B_TITLED_WINDOW, 0)
    {
        fView = new Counter();
        AddChild(fView);
    }
    // Only 'ask ' is handled here, and the handler does not return until the question is answered,
    // so the window's normal message loop is held up meanwhile.
    void MessageReceived(BMessage* message) override
    {
        if (message->what != 'ask ') {
            BWindow::MessageReceived(message);
            return;
        }
        // Damages the view while this thread is busy in the handler, so the redraw can only come
        // from within Go().
        fView->Invalidate();
        auto* alert = new BAlert("", "Keep drawing?", "Yes");
        // Lets the test thread find the alert while this thread is stuck in the next line.
        fAlert = alert;
        fAnswer = alert->Go();
    }

    // Draws are counted on the window's thread and read by the test, hence the atomic counter.
    struct Counter : public BView {
        Counter() : BView(BRect(0, 0, 99, 99), "counter", B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {}
        void Draw(BRect) override { fDraws++; }
        std::atomic<int32> fDraws{0};
    };
    Counter* fView;
    // Null and -5 mean that the question has not been asked or answered yet.
    std::atomic<BAlert*> fAlert{nullptr};
    std::atomic<int32> fAnswer{-5};
};

TEST(Alert, GoFromAWindowThreadKeepsThatWindowDrawing)
{
    auto* window = new AskingWindow();
    Shown shown(window);
    // The first draw must be over before the count is taken, or it could pass for the one made
    // during Go().
    test::WaitUntil(window, [&] { return window->fView->fDraws > 0; });
    int32 before = window->fView->fDraws;
    window->PostMessage('ask ');
    while (window->fAlert == nullptr)
        snooze(1000);
    // The window's thread is inside Go, and still draws what was damaged.
    while (window->fView->fDraws == before)
        snooze(1000);
    ClickWhenShown(window->fAlert.load(), 0);
    // The window's thread stores the answer after Go() returns, so it needs time to get there
    // before the value is read.
    display::Settle(window);
    EXPECT_EQ(0, window->fAnswer.load());
}

class WatchingAlert : public BAlert {
public:
    // The caller owns the counter, because it is read after the choice, when the alert may be
    // gone.
    WatchingAlert(std::atomic<int32>* seen)
        : BAlert("alert", "Send?", "Save", "E-mail"), fSeen(seen)
    {
    }
    void MessageReceived(BMessage* message) override
    {
        int32 which = -1;
        if (message->what == kAlertButtonMessage && message->FindInt32("which", &which) == B_OK)
            *fSeen = which;
        // Watching must not swallow the message: the base class still needs it to act on the
        // choice.
        BAlert::MessageReceived(message);
    }
    std::atomic<int32>* fSeen;
};

TEST(Alert, GoWithAnInvokerReturnsAtOnceAndSendsTheChoiceLater)
{
    auto* window = new RecordingWindow(BRect(0, 0, 99, 99));
    Shown shown(window);
    std::atomic<int32> seen{-5};
    auto* alert = new WatchingAlert(&seen);
    // With an invoker the result is a status, not a button index. The index arrives later, as
    // "which" in the 'done' message.
    EXPECT_EQ(B_OK, alert->Go(new BInvoker(new BMessage('done'), window)));
    ClickWhenShown(alert, 1);
    test::WaitUntil(window, [&] { return !window->Received('done').empty(); });
    int32 which = -1;
    window->Received('done')[0].FindInt32("which", &which);
    EXPECT_EQ(1, which);
    EXPECT_EQ(1, seen.load()) << "the subclass saw the button message";

    // Go(NULL) just shows the alert; the choice goes nowhere.
    auto* plain = new BAlert("", "Noted.", "OK");
    EXPECT_EQ(B_OK, plain->Go(nullptr));
    // Taken before the click, since the pointer cannot be used afterwards. The messenger turning
    // invalid tells that the alert has gone.
    BMessenger toPlain(plain);
    ClickWhenShown(plain, 0);
    while (toPlain.IsValid())
        snooze(1000);
}

TEST(Alert, AModalAlertKeepsClicksFromOtherWindows)
{
    auto* window = new RecordingWindow(BRect(300, 300, 399, 399));
    auto* button = new BButton(BRect(10, 10, 89, 33), "b", "Behind", new BMessage('bhnd'));
    window->AddChild(button);
    Shown shown(window);
    auto* alert = new BAlert("", "Modal.", "OK");
    alert->Go(nullptr);
    test::WaitUntil(alert, [&] { return !alert->IsHidden(); });
    // (50, 20) lies inside the button's frame, 10 to 89 across and 10 to 33 down, so only the
    // modal alert can keep the click from it.
    test::Click(window, BPoint(50, 20));
    EXPECT_TRUE(window->Received('bhnd').empty());
    BMessenger toAlert(alert);
    ClickWhenShown(alert, 0);
    while (toAlert.IsValid())
        snooze(1000);
    test::Click(window, BPoint(50, 20));
    // Exactly one message shows that the earlier click was discarded, not held back until the
    // alert closed.
    test::WaitUntil(window, [&] { return window->Received('bhnd').size() == 1; });
}

} // namespace
