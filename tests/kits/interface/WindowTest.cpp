// Windows on the headless backend: showing and hiding, activation, geometry, locking
// from other threads, pulses, the close box, and many windows at once.
#include "kits/interface/Window.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Messenger.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using test::RecordingWindow;
using test::Shown;

// Counting Hide as plus one and Show as minus one, the calls after the first Show run through 1,
// 2, 1, 0, -1, 0, 1, and the window is hidden only while the count is above zero.
TEST(Window, ShowAndHideNestAsOnBeOS)
{
    auto* window = new BWindow(BRect(0, 0, 99, 99), "nest", B_TITLED_WINDOW, 0);
    EXPECT_TRUE(window->IsHidden()) << "a new window is hidden";
    // From here the guard owns the window: its destructor locks and quits it, so the test never
    // deletes the pointer itself.
    Shown shown(window);
    EXPECT_FALSE(window->IsHidden());
    // Activation is reported through the window's own thread, so it is polled for instead of being
    // expected right after Show.
    test::WaitUntil(window, [&] { return window->IsActive(); });

    window->Hide();
    window->Hide();
    EXPECT_TRUE(window->IsHidden());
    window->Show();
    EXPECT_TRUE(window->IsHidden()) << "two Hides need two Shows";
    window->Show();
    EXPECT_FALSE(window->IsHidden());
    // A Show too many must be undone by a Hide too many.
    window->Show();
    window->Hide();
    EXPECT_FALSE(window->IsHidden());
    window->Hide();
    EXPECT_TRUE(window->IsHidden());
}

// Each window is seen to be active before the next one is shown; otherwise a late activation of an
// earlier window could mix up the order being checked.
TEST(Window, ActivationMovesBetweenWindows)
{
    auto* first = new BWindow(BRect(0, 0, 99, 99), "first", B_TITLED_WINDOW, 0);
    auto* second = new BWindow(BRect(200, 0, 299, 99), "second", B_TITLED_WINDOW, 0);
    auto* quiet = new BWindow(BRect(400, 0, 499, 99), "quiet", B_TITLED_WINDOW, B_AVOID_FOCUS);
    Shown showFirst(first);
    test::WaitUntil(first, [&] { return first->IsActive(); });
    Shown showSecond(second);
    test::WaitUntil(second, [&] { return second->IsActive(); });
    // Losing the activation is a separate change on another window's thread, so the second window
    // being active does not prove that the first already knows.
    test::WaitUntil(first, [&] { return !first->IsActive(); });
    Shown showQuiet(quiet);
    EXPECT_FALSE(quiet->IsActive()) << "B_AVOID_FOCUS windows do not take the focus";
    EXPECT_TRUE(second->IsActive());
    first->Activate();
    test::WaitUntil(first, [&] { return first->IsActive(); });
}

// Rectangles include their last pixel, so Bounds().Width() is one less than the number of pixels:
// 10 to 209 gives a width of 199.
TEST(Window, GeometryChangesAndTheirHooks)
{
    auto* window = new RecordingWindow(BRect(10, 20, 209, 119));
    Shown shown(window);
    EXPECT_EQ(BRect(0, 0, 199, 99), window->Bounds());

    ASSERT_TRUE(window->Lock());
    // ResizeTo takes the width and height as right minus left and bottom minus top, so after the
    // move the frame ends at 30 + 300 = 330 and 40 + 150 = 190.
    window->ResizeTo(300, 150);
    window->MoveTo(30, 40);
    EXPECT_EQ(BRect(30, 40, 330, 190), window->Frame());
    // The arguments are minimum and maximum width, then minimum and maximum height. The 300 x 150
    // window shrinks to 200 x 120, giving 30 + 200 = 230 and 40 + 120 = 160.
    window->SetSizeLimits(100, 200, 50, 120);
    EXPECT_EQ(BRect(30, 40, 230, 160), window->Frame()) << "clamped to the new limits";
    window->ResizeTo(10, 10);
    EXPECT_EQ(BRect(0, 0, 100, 50), window->Bounds());
    window->SetTitle("renamed");
    EXPECT_STREQ("renamed", window->Title());
    window->SetWorkspaces(B_ALL_WORKSPACES);
    EXPECT_EQ(B_ALL_WORKSPACES, window->Workspaces());
    window->Unlock();

    // Three size changes were made under the lock: 300 x 150, 200 x 120 and 100 x 50. FrameResized
    // records them on the window's thread once the lock is free, and the last entry must be the
    // final size.
    test::WaitUntil(window, [&] { return window->Resized().size() >= 3; });
    auto resized = window->Resized();
    EXPECT_EQ(std::make_pair(100.0f, 50.0f), resized.back());
}

// The native window reports where it is; a report read before the program moved the
// window itself must not take it back there.
TEST(Window, NativeMovesAreFollowedUnlessTheProgramMovedTheWindowSince)
{
    auto* window = new RecordingWindow(BRect(10, 20, 109, 69));
    Shown shown(window);
    test::InputEvent moved;
    moved.type = test::EventType::kMoved;
    moved.frame = BRect(300, 310, 399, 359);
    display::InjectEvent(window, moved);
    display::Settle(window);
    ASSERT_TRUE(window->Lock());
    EXPECT_EQ(BRect(300, 310, 399, 359), window->Frame()) << "moved by the user";

    // Held locked, the window reads the next report only after its own move.
    moved.frame = BRect(0, 0, 99, 49);
    display::InjectEvent(window, moved);
    test::InputEvent resized;
    // The stale resize report carries the same size as the window but the origin (0, 0), so it too
    // must not pull the window back.
    resized.type = test::EventType::kResized;
    resized.frame = BRect(0, 0, 99, 49);
    display::InjectEvent(window, resized);
    window->MoveTo(50, 60);
    window->Unlock();
    // The reports can be handled only after Unlock. The frame must then keep the program's origin
    // and the old size: 50 + 99 = 149 and 60 + 49 = 109.
    display::Settle(window);
    ASSERT_TRUE(window->Lock());
    EXPECT_EQ(BRect(50, 60, 149, 109), window->Frame());
    window->Unlock();
}

TEST(Window, AnotherThreadHoldsTheWindowOffWhileItDraws)
{
    auto* window = new RecordingWindow(BRect(0, 0, 99, 99));
    auto* view = new BView(window->Bounds(), "view", B_FOLLOW_ALL_SIDES, 0);
    window->AddChild(view);
    Shown shown(window);

    // As the graphics tests do: lock, draw and flush on this thread while the window's
    // own thread waits for the lock.
    ASSERT_TRUE(window->Lock());
    window->PostMessage('test');
    std::atomic<status_t> other{B_OK};
    // The attempt needs a second thread, because a looper's lock nests and would be granted again
    // to the thread holding it. The time-out is in microseconds, so this gives up after 20 ms.
    std::thread contender([&] { other = window->LockWithTimeout(20000); });
    contender.join();
    EXPECT_EQ(B_TIMED_OUT, other.load()) << "the lock is ours";
    // Column i is painted with red value i, so the last pass leaves column 49 at red 49, which is
    // 0x31, and the pixel reads 0x310000.
    for (int i = 0; i < 50; i++) {
        view->SetHighColor(uint8(i), 0, 0);
        view->FillRect(BRect(i, 0, i, 10));
        view->Flush();
    }
    // Gives the window's thread time to handle the posted message wrongly; without the pause an
    // empty list would prove little.
    snooze(20000);
    EXPECT_TRUE(window->Received('test').empty()) << "the window handles nothing meanwhile";
    EXPECT_EQ(0x310000u, display::BackingPixel(window, 49, 5));
    window->Unlock();

    display::Settle(window);
    EXPECT_EQ(1u, window->Received('test').size());
}

TEST(Window, QuitFromItsOwnThreadAndFromAnother)
{
    auto* window = new BWindow(BRect(0, 0, 99, 99), "self", B_TITLED_WINDOW, 0);
    window->Show();
    // The window deletes itself on its own thread, so the raw pointer must not be used once the
    // quit request is sent. The messenger stays usable and tells when the window is gone.
    BMessenger messenger(window);
    ASSERT_TRUE(messenger.IsValid());
    BMessage reply;
    messenger.SendMessage(B_QUIT_REQUESTED, &reply);
    while (messenger.IsValid())
        snooze(1000);

    auto* other = new BWindow(BRect(0, 0, 99, 99), "other", B_TITLED_WINDOW, 0);
    other->Show();
    BMessenger toOther(other);
    // Quit from another thread needs the lock held. It takes the window away together with its
    // lock, so no Unlock follows.
    ASSERT_TRUE(other->Lock());
    other->Quit();
    EXPECT_FALSE(toOther.IsValid()) << "gone when Quit returns";

    // Never run: Quit deletes it at once.
    auto* idle = new BWindow(BRect(0, 0, 99, 99), "idle", B_TITLED_WINDOW, 0);
    idle->Quit();
}

// Counts its pulses. The counter is atomic because Pulse runs on the window's thread while the
// test reads it without locking.
class PulseView : public BView {
public:
    PulseView(uint32 flags) : BView(BRect(0, 0, 9, 9), "pulse", B_FOLLOW_NONE, flags) {}
    void Pulse() override { fPulses++; }
    std::atomic<int32> fPulses{0};
};

TEST(Window, PulsesReachTheViewsThatAskForThem)
{
    auto* window = new BWindow(BRect(0, 0, 99, 99), "pulses", B_TITLED_WINDOW, 0);
    auto* wants = new PulseView(B_PULSE_NEEDED);
    // The trailing underscore is needed: "not" is an operator token in C++ and cannot be a name.
    auto* not_ = new PulseView(0);
    window->AddChild(wants);
    window->AddChild(not_);
    window->SetPulseRate(5000);
    Shown shown(window);
    while (wants->fPulses < 3)
        snooze(1000);
    // Checked only after the other view has had three pulses, so the window has demonstrably been
    // pulsing while this view got none.
    EXPECT_EQ(0, not_->fPulses.load());
    ASSERT_TRUE(window->Lock());
    window->SetPulseRate(0);
    EXPECT_EQ(0, window->PulseRate());
    window->Unlock();
}

TEST(Window, TheCloseBoxAsksToQuitUnlessTheWindowIsNotClosable)
{
    auto* closable = new BWindow(BRect(0, 0, 99, 99), "closable", B_TITLED_WINDOW, 0);
    auto* fixed = new BWindow(BRect(0, 0, 99, 99), "fixed", B_TITLED_WINDOW, B_NOT_CLOSABLE);
    // No Shown guard here: the window goes away by itself, and the guard's destructor would then
    // use a deleted window.
    closable->Show();
    Shown keep(fixed);
    BMessenger toClosable(closable);
    display::Settle(closable);
    test::InputEvent close;
    close.type = test::EventType::kCloseRequested;
    display::InjectEvent(fixed, close);
    display::InjectEvent(closable, close);
    // Settling makes sure the fixed window has dealt with its close request before its survival is
    // checked.
    display::Settle(fixed);
    while (toClosable.IsValid())
        snooze(1000);
    EXPECT_TRUE(BMessenger(fixed).IsValid());
}

class ScreenWatcher : public BWindow {
public:
    ScreenWatcher() : BWindow(BRect(0, 0, 99, 99), "screen", B_TITLED_WINDOW, 0) {}
    void ScreenChanged(BRect frame, color_space space) override
    {
        fFrame = frame;
        fSpace = space;
        // Counted last, so a reader that sees the count above zero also finds the frame and colour
        // space filled in.
        fCalls++;
    }
    BRect fFrame;
    color_space fSpace = B_NO_COLOR_SPACE;
    std::atomic<int32> fCalls{0};
};

TEST(Window, ScreenChangesReachEveryWindow)
{
    auto* window = new ScreenWatcher();
    Shown shown(window);
    test::InputEvent change;
    change.type = test::EventType::kScreenChanged;
    change.frame = BRect(0, 0, 1279, 1023);
    change.mode = B_CMAP8;
    display::InjectEvent(window, change);
    test::WaitUntil(window, [&] { return window->fCalls > 0; });
    EXPECT_EQ(BRect(0, 0, 1279, 1023), window->fFrame);
    EXPECT_EQ(B_CMAP8, window->fSpace);
}

TEST(Window, ShortcutsPostTheirMessages)
{
    auto* window = new RecordingWindow(BRect(0, 0, 99, 99));
    // Command is implied in a shortcut's modifiers, so 0 means Command alone. Letter case does not
    // matter: added as 'T', it is found and removed as 't'.
    window->AddShortcut('T', 0, new BMessage(100));
    window->AddShortcut('a', B_SHIFT_KEY, new BMessage(200));
    EXPECT_TRUE(window->HasShortcut('t', 0));
    Shown shown(window);
    test::Key(window, "t", 0x2b, B_COMMAND_KEY);
    test::Key(window, "a", 0x3c, B_COMMAND_KEY); // Shift missing: not this one
    test::Key(window, "A", 0x3c, B_COMMAND_KEY | B_SHIFT_KEY);
    test::Key(window, "t", 0x2b); // no Command: an ordinary key
    // Key settles the window once, but the message a shortcut posts may queue up behind that, so
    // it settles again before counting.
    display::Settle(window);
    EXPECT_EQ(1u, window->Received(100).size());
    EXPECT_EQ(1u, window->Received(200).size());
    window->RemoveShortcut('t', 0);
    EXPECT_FALSE(window->HasShortcut('t', 0));
}

// Four threads open twelve windows each, 48 in all, and i % 3 picks how each one goes: quit under
// the first lock, asked by message to quit itself, or locked a second time and quit. Each way is
// used 16 times.
TEST(Window, ManyWindowsOpenAndQuitFromSeveralThreads)
{
    constexpr int kThreads = 4;
    constexpr int kWindows = 12;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++) {
        threads.emplace_back([t] {
            for (int i = 0; i < kWindows; i++) {
                auto* window = new BWindow(BRect(t * 50, i * 10, t * 50 + 79, i * 10 + 59), "crowd",
                                           B_TITLED_WINDOW, 0);
                auto* view = new BView(window->Bounds(), "v", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
                window->AddChild(view);
                window->Show();
                if (window->Lock()) {
                    view->SetHighColor(uint8(t * 40), uint8(i * 10), 0);
                    view->FillRect(BRect(0, 0, 20, 20));
                    view->Invalidate();
                    // Quit ends both the window and the lock, so this branch must not unlock, and
                    // nothing below may touch the pointer when i % 3 is 0.
                    if (i % 3 == 0)
                        window->Quit();
                    else
                        window->Unlock();
                }
                if (i % 3 == 1) {
                    // The window may be deleted on its own thread as soon as this is posted, so
                    // the pointer is not used again.
                    window->PostMessage(B_QUIT_REQUESTED);
                } else if (i % 3 == 2 && window->Lock()) {
                    window->Quit();
                }
            }
        });
    }
    // Joining first means no thread can still open a window while the loopers are being counted
    // down to zero.
    for (std::thread& thread : threads)
        thread.join();
    // The windows that quit themselves go in their own time.
    while (BLooper::CountLoopers(true) > 0)
        snooze(1000);
}

} // namespace
