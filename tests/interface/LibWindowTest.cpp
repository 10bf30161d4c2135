// LibWindow on the headless display: placement, resolution changes, Show and Hide that
// never nest.
#include "interface/LibWindow.h"

#include "kits/interface/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Quits the window at the end of a test.
struct Quitter {
    BWindow* window;
    ~Quitter()
    {
        // Quit needs the lock and destroys the window, so the pointer must not be used afterwards.
        // Quitters run in reverse order of declaration, at the end of the test.
        if (window->Lock())
            window->Quit();
    }
};

TEST(LibWindow, SetPositionMovesAloneAroundAndNotForOtherValues)
{
    auto* window = new LibWindow(BRect(0, 0, 500, 500), "placed", B_TITLED_WINDOW_LOOK,
                                 B_NORMAL_WINDOW_FEEL, 0);
    Quitter quit{window};
    EXPECT_EQ(BRect(0, 0, 1023, 767), window->ScreenFrame());
    // With no reference window the screen frame is the frame to centre in: (1023 - 500) / 2 =
    // 261.5 and (767 - 500) / 2 = 133.5.
    window->SetPosition(LibWindow::kCentre, nullptr);
    // The kit keeps frames on whole pixels: 261.5 and 133.5 round up.
    EXPECT_EQ(BPoint(262, 134), window->Frame().LeftTop());

    // The cast forces a value past the last position, and the window must stay where the centring
    // put it.
    window->SetPosition(static_cast<LibWindow::ScreenPosition>(9), nullptr);
    EXPECT_EQ(BPoint(262, 134), window->Frame().LeftTop()) << "out of range leaves it";

    auto* floating = new LibWindow(BRect(0, 0, 200, 100), "floating", B_FLOATING_WINDOW_LOOK,
                                   B_FLOATING_APP_WINDOW_FEEL, 0);
    Quitter quitFloating{floating};
    floating->SetPosition(LibWindow::kTopCentre, nullptr);
    EXPECT_EQ(0, floating->Frame().top) << "no title bar, no room for one";

    auto* reference = new BWindow(BRect(5, 5, 105, 55), "reference", B_TITLED_WINDOW_LOOK,
                                  B_NORMAL_WINDOW_FEEL, 0);
    Quitter quitReference{reference};
    auto* near =
        new LibWindow(BRect(0, 0, 200, 100), "near", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
    Quitter quitNear{near};
    // The reference starts at (5, 5), so a window 200 wide and 100 high cannot stand to its upper
    // left. The result is held just inside the screen instead of going negative.
    near->SetPosition(LibWindow::kTopLeft, reference);
    EXPECT_EQ(BPoint(2, 25), near->Frame().LeftTop());
    near->SetPosition(LibWindow::kBottomRight, reference);
    // Here there is room: 105 + 20 = 125 across and 55 + 40 = 95 down from the reference's lower
    // right corner.
    EXPECT_EQ(BPoint(125, 95), near->Frame().LeftTop());
}

TEST(LibWindow, ScreenChangedKeepsTheProportionalPlace)
{
    auto* window = new LibWindow(BRect(200, 100, 400, 200), "scaled", B_TITLED_WINDOW_LOOK,
                                 B_NORMAL_WINDOW_FEEL, 0);
    Quitter quit{window};
    // The window already holds this screen frame, so the scale is 1 in both directions.
    window->ScreenChanged(BRect(0, 0, 1023, 767), B_RGB32);
    EXPECT_EQ(BPoint(200, 100), window->Frame().LeftTop()) << "the same frame changes nothing";
    // Twice the width (2046 / 1023), half the height (383.5 / 767).
    window->ScreenChanged(BRect(0, 0, 2046, 383.5), B_RGB32);
    // The left edge doubles from 200 to 400 and the top halves from 100 to 50. The new frame
    // becomes the base for the next change, as the check below shows.
    EXPECT_EQ(BPoint(400, 50), window->Frame().LeftTop());
    EXPECT_EQ(BRect(0, 0, 2046, 383.5), window->ScreenFrame());
}

TEST(LibWindow, ShowAndHideNeverNest)
{
    auto* window = new LibWindow(BRect(10, 10, 110, 110), "shown", B_TITLED_WINDOW_LOOK,
                                 B_NORMAL_WINDOW_FEEL, 0);
    Quitter quit{window};
    window->Show();
    // A plain BWindow counts these calls, so this extra Show would need an extra Hide to undo it.
    window->Show();
    window->Hide();
    ASSERT_TRUE(window->Lock());
    EXPECT_TRUE(window->IsHidden()) << "one Hide undoes two Shows";
    window->Unlock();
    // The window is hidden already. This call must leave no debt for the single Show that follows.
    window->Hide();
    window->Show();
    ASSERT_TRUE(window->Lock());
    EXPECT_FALSE(window->IsHidden()) << "one Show undoes two Hides";
    window->Unlock();
    window->Hide();
    window->Pop();
    ASSERT_TRUE(window->Lock());
    EXPECT_FALSE(window->IsHidden()) << "Pop shows a hidden window";
    window->Unlock();
}

} // namespace
