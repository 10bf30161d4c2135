/*
 * Describes the one screen from the display's current mode and the system palette. Frame and
 * ColorSpace ask for the mode on each call, so they follow a mode change; the palette calls do not
 * depend on the screen being valid.
 */
#include "kits/interface/Screen.h"

#include "kits/interface/display/ScreenMode.h"

// Any id but the main screen's gives an invalid screen, with a default Frame and B_NO_COLOR_SPACE.
BScreen::BScreen(screen_id id) : fId(id), fValid(id.id == B_MAIN_SCREEN_ID.id) {}

BScreen::BScreen(BWindow*) : fId(B_MAIN_SCREEN_ID), fValid(true) {}

BRect BScreen::Frame() const
{
    if (!fValid)
        return BRect();
    display::ScreenMode mode = display::CurrentScreenMode();
    // The right and bottom edges are inclusive: a 640 x 480 mode gives (0, 0, 639, 479).
    return BRect(0, 0, mode.width - 1, mode.height - 1);
}

color_space BScreen::ColorSpace() const
{
    if (!fValid)
        return B_NO_COLOR_SPACE;
    return display::CurrentScreenMode().space;
}

uint8 BScreen::IndexForColor(rgb_color color) const
{
    // Alpha is passed on but plays no part in the match.
    return IndexForColor(color.red, color.green, color.blue, color.alpha);
}

uint8 BScreen::IndexForColor(uint8 red, uint8 green, uint8 blue, uint8) const
{
    // An exact search rather than the 15-bit table, so that every palette entry maps to
    // itself (the table would merge 240 and 242).
    return display::NearestSystemIndex(red, green, blue);
}

rgb_color BScreen::ColorForIndex(uint8 index) const
{
    return system_colors()->color_list[index];
}

uint8 BScreen::InvertIndex(uint8 index) const
{
    return system_colors()->inversion_map[index];
}

const color_map* BScreen::ColorMap() const
{
    return system_colors();
}

rgb_color BScreen::DesktopColor() const
{
    return make_color(51, 102, 152);
}

status_t BScreen::WaitForRetrace() const
{
    return B_ERROR;
}
