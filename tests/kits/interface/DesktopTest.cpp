// What the interface kit adds to the application and to the system: the pointer, the
// list of windows, the interface colours and settings.
#include "kits/app/Application.h"
#include "kits/interface/Cursor.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/DisplayServer.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks what the interface kit adds to BApplication, namely the window list and the pointer
// calls, and then the global colours, tints and settings. The first test creates windows and
// follows them in the application's list until they quit; the second compares fixed values and
// needs no window.
TEST(ApplicationInterface, CursorsAndWindows)
{
    BApplication app("application/x-vnd.Kelvaris-InterfaceTest");
    EXPECT_EQ(0, app.CountWindows());
    auto* first = new BWindow(BRect(0, 0, 99, 99), "first", B_TITLED_WINDOW, 0);
    auto* second = new BWindow(BRect(0, 0, 99, 99), "second", B_TITLED_WINDOW, 0);
    EXPECT_EQ(2, app.CountWindows());
    // Windows are listed in the order they were created, and an index outside the list, negative
    // included, gives null instead of failing.
    EXPECT_EQ(first, app.WindowAt(0));
    EXPECT_EQ(second, app.WindowAt(1));
    EXPECT_EQ(nullptr, app.WindowAt(2));
    EXPECT_EQ(nullptr, app.WindowAt(-1));

    EXPECT_FALSE(app.IsCursorHidden());
    app.HideCursor();
    // Two hides need two shows: after the first ShowCursor() below, one hide is still open.
    app.HideCursor();
    app.ShowCursor();
    EXPECT_TRUE(app.IsCursorHidden()) << "hiding nests";
    app.ShowCursor();
    EXPECT_FALSE(app.IsCursorHidden());
    app.ShowCursor();
    EXPECT_FALSE(app.IsCursorHidden()) << "a Show too many does not count";

    // Good and bad cursor data: the bad leaves the pointer alone, nothing breaks.
    app.SetCursor(B_I_BEAM_CURSOR);
    app.SetCursor(B_HAND_CURSOR);
    // The size byte is 32 where the layout demands 16, so this data must be refused.
    const uint8 kBad[68] = {32, 1};
    app.SetCursor(kBad);
    BCursor cursor(B_I_BEAM_CURSOR);
    app.SetCursor(&cursor, true);
    app.ObscureCursor();
    first->Quit();
    second->Quit();
    // Quit() also takes a window off the application's list, which is why the count returns to 0.
    EXPECT_EQ(0, app.CountWindows());
}

TEST(ApplicationInterface, InterfaceColoursAndSettings)
{
    struct Case {
        color_which which;
        rgb_color color;
    };
    const Case kCases[] = {
        {B_PANEL_BACKGROUND_COLOR, make_color(216, 216, 216)},
        {B_KEYBOARD_NAVIGATION_COLOR, make_color(0, 0, 229)},
        {B_PANEL_TEXT_COLOR, make_color(0, 0, 0)},
        {B_TOOL_TIP_BACKGROUND_COLOR, make_color(255, 255, 203)},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.color, ui_color(c.which)) << c.which;
    EXPECT_EQ(ui_color(B_KEYBOARD_NAVIGATION_COLOR), keyboard_navigation_color());

    struct Tint {
        float tint;
        uint8 grey;
    };
    // A tint below 1 moves the channel towards 255 and one above 1 towards 0. B_DARKEN_2_TINT is
    // 1.295, so 216 * (2 - 1.295) gives 152; B_LIGHTEN_1_TINT is 0.59, so 255 - 39 * 0.59 gives
    // 232.
    const Tint kTints[] = {{B_NO_TINT, 216},       {B_LIGHTEN_MAX_TINT, 255},
                           {B_DARKEN_MAX_TINT, 0}, {B_DARKEN_2_TINT, 152},
                           {B_DARKEN_4_TINT, 96},  {B_LIGHTEN_1_TINT, 232}};
    for (const Tint& t : kTints)
        EXPECT_EQ(t.grey, tint_color(make_color(216, 216, 216), t.tint).red) << t.tint;

    menu_info info;
    ASSERT_EQ(B_OK, get_menu_info(&info));
    EXPECT_EQ(10, info.font_size);
    EXPECT_EQ(B_BAD_VALUE, get_menu_info(nullptr));
    // Starting from 0 lets the check below prove that the call stored a speed.
    bigtime_t speed = 0;
    EXPECT_EQ(B_OK, get_click_speed(&speed));
    EXPECT_GT(speed, 0);
    EXPECT_STREQ("headless", display::DisplayServer::Get().BackendName());
}

} // namespace
