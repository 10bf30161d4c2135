// Picture buttons: one-state and two-state behaviour with the mouse and the keyboard, and
// the pictures shown for each state, enabled and disabled.
#include "kits/interface/PictureButton.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using test::Shown;

constexpr uint32 kPressed = 'push';

// A picture that fills 24 x 24 pixels with one colour.
BPicture Solid(BView* recorder, rgb_color color)
{
    BPicture picture;
    recorder->BeginPicture(&picture);
    recorder->SetHighColor(color);
    recorder->FillRect(BRect(0, 0, 23, 23));
    recorder->EndPicture();
    return picture;
}

const rgb_color kOff = {0, 0, 200, 255}, kOn = {200, 0, 0, 255}, kDisabled = {0, 200, 0, 255};

TEST(PictureButton, OneAndTwoStateButtonsShowTheirPicturesAndSend)
{
    for (uint32 behavior : {uint32(B_ONE_STATE_BUTTON), uint32(B_TWO_STATE_BUTTON)}) {
        auto* window = new test::RecordingWindow(BRect(0, 0, 99, 99));
        BView recorder(BRect(0, 0, 23, 23), "recorder", B_FOLLOW_NONE, 0);
        BPicture off = Solid(&recorder, kOff), on = Solid(&recorder, kOn);
        auto* button = new BPictureButton(BRect(10, 10, 33, 33), "tool", &off, &on,
                                          new BMessage(kPressed), behavior);
        window->AddChild(button);
        Shown shown(window);
        auto colour = [&] {
            display::Settle(window);
            return test::Pixel(window, 20, 20);
        };
        EXPECT_EQ(0x0000c8u, colour());
        EXPECT_STREQ("tool", button->Label()) << "labelled with its name";

        // Pressed and held: the "on" picture (a two-state button shows what it would be).
        test::Mouse(window, test::EventType::kMouseDown, BPoint(20, 20), B_PRIMARY_MOUSE_BUTTON);
        EXPECT_EQ(0xc80000u, colour());
        // Released outside: nothing.
        test::Mouse(window, test::EventType::kMouseMoved, BPoint(80, 80), B_PRIMARY_MOUSE_BUTTON);
        test::Mouse(window, test::EventType::kMouseUp, BPoint(80, 80), 0);
        EXPECT_EQ(0x0000c8u, colour());
        EXPECT_TRUE(test::Sent(window, kPressed).empty());

        test::Click(window, BPoint(20, 20));
        bool twoState = behavior == B_TWO_STATE_BUTTON;
        EXPECT_EQ(twoState ? 0xc80000u : 0x0000c8u, colour()) << "a two-state button stays on";
        auto pressed = test::Sent(window, kPressed);
        ASSERT_EQ(1u, pressed.size());
        int32 value = -1;
        pressed[0].FindInt32("be:value", &value);
        EXPECT_EQ(twoState ? 1 : 0, value);

        // Space does what a click does.
        ASSERT_TRUE(window->Lock());
        button->MakeFocus(true);
        window->Unlock();
        test::Key(window, " ", 0);
        EXPECT_EQ(2u, test::Sent(window, kPressed).size());
        EXPECT_EQ(0x0000c8u, colour());

        // Disabled: its disabled picture, or without one its enabled picture, and no clicks.
        ASSERT_TRUE(window->Lock());
        button->SetEnabled(false);
        window->Unlock();
        EXPECT_EQ(0x0000c8u, colour());
        BPicture disabled = Solid(&recorder, kDisabled);
        ASSERT_TRUE(window->Lock());
        button->SetDisabledOff(&disabled);
        window->Unlock();
        EXPECT_EQ(0x00c800u, colour());
        test::Click(window, BPoint(20, 20));
        EXPECT_EQ(2u, test::Sent(window, kPressed).size());
    }
}

} // namespace
