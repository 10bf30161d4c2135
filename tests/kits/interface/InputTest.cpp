// Input as the display server delivers it, on the headless backend: clicks on controls,
// the keyboard focus, Shift+F1, the default button, multiple clicks, transits and drops.
#include "kits/app/MessageDelivery.h"
#include "kits/interface/Button.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/Window.h"
#include "kits/support/EntryRef.h"

#include "WindowTestSupport.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using test::Click;
using test::Key;
using test::RecordingWindow;
using test::Shown;

// Centre of a view in window coordinates.
BPoint Centre(BView* view)
{
    // The frame of a nested view is in its parent's coordinates, so the way to the window's goes
    // through the screen. Halves are rounded down: a view from 10 to 99 has its centre at 54, not
    // 54.5.
    BRect r = view->ConvertToScreen(view->Bounds());
    r = view->Window()->ConvertFromScreen(r);
    return BPoint(std::floor((r.left + r.right) / 2), std::floor((r.top + r.bottom) / 2));
}

// Packs a colour as 0xRRGGBB, the form in which pixels are compared here; alpha is dropped. The
// panel's 216, 216, 216 becomes 0xd8d8d8.
uint32 Rgb(rgb_color c)
{
    return (uint32(c.red) << 16) | (uint32(c.green) << 8) | c.blue;
}

// A window of three controls: a check box, a button, a disabled check box, a check box.
struct Controls {
    // The window owns the views once they are added, so these pointers are good only as long as it
    // lives.
    RecordingWindow* window;
    BCheckBox* first;
    BButton* button;
    BCheckBox* disabled;
    BCheckBox* last;

    Controls()
    {
        window = new RecordingWindow(BRect(0, 0, 299, 99));
        auto* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, 0);
        panel->SetViewColor(216, 216, 216);
        window->AddChild(panel);
        first = new BCheckBox(BRect(10, 10, 99, 29), "first", "First", new BMessage(2000));
        button = new BButton(BRect(110, 10, 189, 33), "button", "Press", new BMessage(500));
        disabled = new BCheckBox(BRect(10, 40, 99, 59), "disabled", "Off", new BMessage(2001));
        last = new BCheckBox(BRect(110, 40, 199, 59), "last", "Last", new BMessage(2002));
        disabled->SetEnabled(false);
        // The order of adding is the order in which Tab visits the controls, which the focus test
        // relies on.
        panel->AddChild(first);
        panel->AddChild(button);
        panel->AddChild(disabled);
        panel->AddChild(last);
    }
};

TEST(Input, AClickTogglesACheckBoxAndSendsItsMessage)
{
    Controls c;
    Shown shown(c.window);
    BPoint box = BPoint(c.first->Frame().left + 6, Centre(c.first).y);
    // Counts the pixels that are not white in a rectangle over the box, before any click. Only the
    // growth of this count is tested later, so whatever part of the box's edge falls inside does
    // not matter.
    int32 before = test::CountOther(c.window, BRect(13, 15, 20, 24), 0xffffff);

    Click(c.window, Centre(c.first));
    // The message reaches the window through its queue, so the test waits for it rather than
    // looking once.
    test::WaitUntil(c.window, [&] { return !c.window->Received(2000).empty(); });
    EXPECT_EQ(B_CONTROL_ON, c.first->Value());
    BMessage sent = c.window->Received(2000).back();
    int32 value = -1;
    EXPECT_EQ(B_OK, sent.FindInt32("be:value", &value));
    EXPECT_EQ(B_CONTROL_ON, value);
    void* source = nullptr;
    sent.FindPointer("source", &source);
    EXPECT_EQ(static_cast<void*>(c.first), source);
    // The mark is drawn inside the box: dark pixels where there were none.
    int32 after = test::CountOther(c.window, BRect(13, 15, 20, 24), 0xffffff);
    EXPECT_GT(after, before + 6) << "at " << box.x << "," << box.y;

    Click(c.window, Centre(c.first));
    // Switching off sends a message as well, so the count has to reach two before the value is
    // read.
    test::WaitUntil(c.window, [&] { return c.window->Received(2000).size() == 2; });
    EXPECT_EQ(B_CONTROL_OFF, c.first->Value());

    // A disabled check box takes no clicks.
    Click(c.window, Centre(c.disabled));
    EXPECT_TRUE(c.window->Received(2001).empty());
    EXPECT_EQ(B_CONTROL_OFF, c.disabled->Value());
}

TEST(Input, AButtonCountsOnlyAReleaseInside)
{
    Controls c;
    Shown shown(c.window);
    BPoint inside = Centre(c.button);
    // The button's centre is (149, 21), which puts this point at (299, 71): right of and below the
    // button, and clear of the other controls.
    BPoint outside(inside.x + 150, inside.y + 50);
    test::Mouse(c.window, test::EventType::kMouseMoved, inside, 0);
    test::Mouse(c.window, test::EventType::kMouseDown, inside, B_PRIMARY_MOUSE_BUTTON);
    display::Settle(c.window);
    // Pressed: the face darkens.
    uint32 pressed = test::Pixel(c.window, int32(inside.x) - 30, int32(inside.y) - 6);
    // The mouse button is still held during this move; only the pointer leaves. The same pixel is
    // read again to see the face change back.
    test::Mouse(c.window, test::EventType::kMouseMoved, outside, B_PRIMARY_MOUSE_BUTTON);
    display::Settle(c.window);
    uint32 released = test::Pixel(c.window, int32(inside.x) - 30, int32(inside.y) - 6);
    EXPECT_NE(pressed, released) << "leaving the button lifts it";
    test::Mouse(c.window, test::EventType::kMouseUp, outside, 0);
    display::Settle(c.window);
    EXPECT_TRUE(c.window->Received(500).empty());

    Click(c.window, inside);
    // Exactly one message after both attempts: the full click sent it, the release outside did
    // not.
    test::WaitUntil(c.window, [&] { return c.window->Received(500).size() == 1; });
}

TEST(Input, TabMovesTheFocusOverEnabledControlsAndWraps)
{
    Controls c;
    Shown shown(c.window);
    struct Step {
        bool shift;
        const char* focus;
    };
    // From "button" the focus goes to "last", passing over the disabled box between them. The
    // fourth step wraps from the last control to the first, and the fifth, with Shift, wraps back
    // the other way.
    const Step kSteps[] = {{false, "first"}, {false, "button"}, {false, "last"},
                           {false, "first"}, {true, "last"},    {true, "button"}};
    for (const Step& step : kSteps) {
        Key(c.window, "\t", 0x26, step.shift ? uint32(B_SHIFT_KEY) : 0u);
        ASSERT_TRUE(c.window->Lock());
        BView* focus = c.window->CurrentFocus();
        c.window->Unlock();
        ASSERT_NE(nullptr, focus);
        EXPECT_STREQ(step.focus, focus->Name());
    }
    // The focus mark: the keyboard-navigation colour shows inside the focused button.
    BRect frame = c.button->Frame();
    rgb_color blue = keyboard_navigation_color();
    int32 marked = 0;
    ASSERT_TRUE(c.window->Lock());
    for (int32 y = int32(frame.top); y <= int32(frame.bottom); y++)
        for (int32 x = int32(frame.left); x <= int32(frame.right); x++)
            marked += display::BackingPixel(c.window, x, y) == Rgb(blue);
    c.window->Unlock();
    EXPECT_GT(marked, 20);

    // Space on the focused button presses it.
    Key(c.window, " ", 0x5e);
    test::WaitUntil(c.window, [&] { return c.window->Received(500).size() == 1; });
}

TEST(Input, EnterPressesTheDefaultButton)
{
    Controls c;
    ASSERT_TRUE(c.window->Lock());
    BRect before = c.button->Frame();
    // Set before the window is shown and without giving any control the focus, so Enter can only
    // reach the button through its role as the default.
    c.window->SetDefaultButton(c.button);
    EXPECT_TRUE(c.button->IsDefault());
    // A negative inset grows the frame by 3 on each side: (110, 10, 189, 33) becomes (107, 7, 192,
    // 36).
    EXPECT_EQ(before.InsetByCopy(-3, -3), c.button->Frame()) << "the ring widens the button";
    c.window->Unlock();
    Shown shown(c.window);
    Key(c.window, "\n", 0x47);
    test::WaitUntil(c.window, [&] { return c.window->Received(500).size() == 1; });
    ASSERT_TRUE(c.window->Lock());
    // Null takes the role away without naming a new default, and the button must shrink back to
    // its exact old frame.
    c.window->SetDefaultButton(nullptr);
    EXPECT_FALSE(c.button->IsDefault());
    EXPECT_EQ(before, c.button->Frame());
    c.window->Unlock();
}

TEST(Input, ShiftF1ReachesTheWindowAsAKeyDown)
{
    Controls c;
    Shown shown(c.window);
    Key(c.window, "\t", 0x26); // the first check box has the focus
    test::Mouse(c.window, test::EventType::kMouseMoved, Centre(c.last), 0);
    display::Settle(c.window);
    ASSERT_TRUE(c.window->Lock());
    // The pointer is over "last" while the focus is on "first", so the window can tell the two
    // apart when the key arrives.
    EXPECT_EQ(c.last, c.window->LastMouseMovedView());
    c.window->Unlock();

    // Function keys share this one byte; which of them was pressed is told by the key code, so the
    // loop below looks at "key" and not at the character.
    const char kF1[] = {char(B_FUNCTION_KEY), 0};
    Key(c.window, kF1, B_F1_KEY, B_SHIFT_KEY | B_LEFT_SHIFT_KEY);
    // The Tab reached the window too (nothing had the focus yet): look for the F1 only.
    int32 f1 = 0;
    for (const BMessage& m : c.window->Received(B_KEY_DOWN)) {
        int32 key = 0, mods = 0;
        m.FindInt32("key", &key);
        m.FindInt32("modifiers", &mods);
        if (key == B_F1_KEY) {
            f1++;
            EXPECT_TRUE(mods & B_SHIFT_KEY);
        }
    }
    EXPECT_EQ(1, f1);
    // The global state must hold just the bits sent with the key, the one for the left Shift key
    // included.
    EXPECT_EQ(B_SHIFT_KEY | B_LEFT_SHIFT_KEY, modifiers());
}

class ClickLog : public BView {
public:
    ClickLog() : BView(BRect(0, 0, 99, 99), "clicks", B_FOLLOW_ALL_SIDES, 0) {}
    void MouseDown(BPoint) override
    {
        // Stays 0 when the message has no such field, which matches no expected count and so fails
        // the comparison.
        int32 clicks = 0;
        Window()->CurrentMessage()->FindInt32("clicks", &clicks);
        fClicks.push_back(clicks);
    }
    void MouseMoved(BPoint, uint32 transit, const BMessage*) override
    {
        fTransits.push_back(transit);
    }
    // Both lists are filled in the window's thread; the tests lock the window before reading them.
    std::vector<int32> fClicks;
    std::vector<uint32> fTransits;
};

TEST(Input, ClicksCloseInTimeAndPlaceCountUp)
{
    auto* window = new BWindow(BRect(0, 0, 199, 199), "clicks", B_TITLED_WINDOW, 0);
    auto* log = new ClickLog();
    window->AddChild(log);
    Shown shown(window);
    struct Press {
        bigtime_t when;
        BPoint where;
        int32 clicks;
    };
    // Times are in microseconds. The second press comes 0.2 s after the first and one pixel away,
    // so it counts 2, and the third counts 3. The fourth is 1.6 s later and starts again at 1. The
    // fifth is quick enough but 50 pixels off in each direction, so it is a 1 too, and the sixth
    // repeats it in place for 2.
    const Press kPresses[] = {
        {1000000, BPoint(10, 10), 1}, {1200000, BPoint(11, 10), 2}, {1400000, BPoint(10, 12), 3},
        {3000000, BPoint(10, 10), 1}, {3100000, BPoint(60, 60), 1}, {3200000, BPoint(60, 60), 2},
    };
    for (const Press& p : kPresses) {
        test::InputEvent e;
        e.type = test::EventType::kMouseDown;
        e.where = p.where;
        e.button = e.buttons = B_PRIMARY_MOUSE_BUTTON;
        // The events carry their own times, so the counts do not depend on how fast the test runs.
        e.when = p.when;
        display::InjectEvent(window, e);
        e.type = test::EventType::kMouseUp;
        e.buttons = 0;
        e.when = p.when + 1000;
        display::InjectEvent(window, e);
    }
    display::Settle(window);
    ASSERT_TRUE(window->Lock());
    std::vector<int32> expected;
    for (const Press& p : kPresses)
        expected.push_back(p.clicks);
    // Comparing whole lists also catches a press that was lost or delivered twice.
    EXPECT_EQ(expected, log->fClicks);
    window->Unlock();
}

TEST(Input, TheMouseEntersMovesInsideAndLeavesViews)
{
    auto* window = new BWindow(BRect(0, 0, 199, 199), "transit", B_TITLED_WINDOW, 0);
    auto* log = new ClickLog();
    window->AddChild(log);
    Shown shown(window);
    // The view covers 0 to 99 of a window twice as wide. The moves to x = 10, 20, 150 and 20
    // therefore enter it, stay inside, leave it and enter it again.
    test::Mouse(window, test::EventType::kMouseMoved, BPoint(10, 10), 0);
    test::Mouse(window, test::EventType::kMouseMoved, BPoint(20, 10), 0);
    test::Mouse(window, test::EventType::kMouseMoved, BPoint(150, 10), 0);
    test::Mouse(window, test::EventType::kMouseMoved, BPoint(20, 20), 0);
    // The pointer leaves the window itself, with no move to a place outside the view first. The
    // view must still be told, or it would go on believing the pointer is over it.
    test::InputEvent left;
    left.type = test::EventType::kMouseLeft;
    display::InjectEvent(window, left);
    display::Settle(window);
    ASSERT_TRUE(window->Lock());
    const std::vector<uint32> kExpected = {B_ENTERED_VIEW, B_INSIDE_VIEW, B_EXITED_VIEW,
                                           B_ENTERED_VIEW, B_EXITED_VIEW};
    EXPECT_EQ(kExpected, log->fTransits);
    window->Unlock();
}

class WheelAndDrag : public BView {
public:
    WheelAndDrag(BRect frame, const char* name) : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW) {}
    void MouseDown(BPoint) override
    {
        BMessage drag('drag');
        // The drag carries the name of the view it began in, so the receiver can show where it
        // came from.
        drag.AddString("from", Name());
        DragMessage(&drag, Bounds());
    }
    void MessageReceived(BMessage* message) override
    {
        fReceived.push_back(*message);
        // The base class passes on what it does not know, so the message travels up to the window.
        // Without this call the counts at the end of the test would be 0.
        BView::MessageReceived(message);
    }
    std::vector<BMessage> fReceived;
};

TEST(Input, TheWheelGoesToTheViewUnderThePointerAndDragsDropOnViews)
{
    auto* window = new RecordingWindow(BRect(0, 0, 199, 99));
    auto* left = new WheelAndDrag(BRect(0, 0, 99, 99), "left");
    auto* right = new WheelAndDrag(BRect(100, 0, 199, 99), "right");
    window->AddChild(left);
    window->AddChild(right);
    Shown shown(window);

    test::InputEvent wheel;
    wheel.type = test::EventType::kMouseWheel;
    // A point in the right view, which has been neither clicked nor given the focus: the pointer's
    // place alone decides. The wheel is sent before the drag, so it has to be the first message
    // recorded.
    wheel.where = BPoint(150, 50);
    wheel.wheelY = 2;
    display::InjectEvent(window, wheel);
    // Pressed on the left, released on the right: the right view gets the drop.
    test::Mouse(window, test::EventType::kMouseDown, BPoint(20, 20), B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(window, test::EventType::kMouseMoved, BPoint(150, 20), B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(window, test::EventType::kMouseUp, BPoint(150, 20), 0);
    // The window posts the drop to itself while it handles the release: it may come
    // after a first settling.
    test::WaitUntil(window, [&] { return right->fReceived.size() >= 2; });

    ASSERT_TRUE(window->Lock());
    ASSERT_EQ(2u, right->fReceived.size());
    EXPECT_EQ(B_MOUSE_WHEEL_CHANGED, right->fReceived[0].what);
    float dy = 0;
    right->fReceived[0].FindFloat("be:wheel_delta_y", &dy);
    EXPECT_EQ(2, dy);
    const BMessage& drop = right->fReceived[1];
    EXPECT_EQ('drag', drop.what);
    EXPECT_TRUE(drop.WasDropped());
    const char* from = nullptr;
    drop.FindString("from", &from);
    EXPECT_STREQ("left", from);
    // The view where the drag began gets neither the wheel nor its own drop.
    EXPECT_TRUE(left->fReceived.empty());
    window->Unlock();
    // Neither view handles them: both went on to the window.
    EXPECT_EQ(1u, window->Received('drag').size());
    EXPECT_EQ(1u, window->Received(B_MOUSE_WHEEL_CHANGED).size());
}

TEST(Input, FilesDroppedFromTheDesktopArriveAsRefs)
{
    test::ScratchDir scratch("pulsarion-drop");
    ASSERT_TRUE(scratch.Ok());
    const char* directory = scratch.Path().c_str();
    std::string path = scratch.Path("Pulsarion.results");
    // An empty file is enough, since the drop carries only a reference to it.
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fclose(file);

    auto* window = new RecordingWindow(BRect(0, 0, 199, 199));
    Shown shown(window);
    test::InputEvent drop;
    drop.type = test::EventType::kFilesDropped;
    drop.where = BPoint(40, 50);
    // The second path lies in a folder "missing" that was never made, so there is no directory for
    // a reference to point to.
    drop.paths = {path, scratch.Path("missing/no-such-folder")};
    display::InjectEvent(window, drop);
    display::Settle(window);

    // No view was added to this window, so the drop goes to the window itself. Both paths come in
    // a single message.
    auto drops = window->Received(B_SIMPLE_DATA);
    ASSERT_EQ(1u, drops.size());
    BMessage& message = drops[0];
    EXPECT_TRUE(message.WasDropped());
    EXPECT_EQ(BPoint(40, 50), message.DropPoint());
    entry_ref ref;
    ASSERT_EQ(B_OK, message.FindRef("refs", &ref));
    EXPECT_STREQ("Pulsarion.results", ref.name);
    EXPECT_STREQ(directory, ref.directory_path);
    // A reference names its folder by device and inode, so the folder is what stat is asked about
    // here, not the file.
    struct stat info;
    ASSERT_EQ(0, stat(directory, &info));
    EXPECT_EQ(info.st_dev, ref.device);
    EXPECT_EQ(info.st_ino, ref.directory);
    EXPECT_NE(B_OK, message.FindRef("refs", 1, &ref)) << "a path whose folder is gone is left out";
}

} // namespace
