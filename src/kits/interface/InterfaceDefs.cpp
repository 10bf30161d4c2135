/*
 * Answers questions about the look and input settings of the interface. Colours, menu settings and
 * the click interval are constants in the code, so callers can't change them here. Just the
 * modifier keys are live, read from the display server's shared instance.
 */
#include "kits/interface/InterfaceDefs.h"

#include "kits/interface/display/DisplayServer.h"

#include <cmath>
#include <cstring>

rgb_color ui_color(color_which which)
{
    switch (which) {
    case B_PANEL_BACKGROUND_COLOR:
    case B_MENU_BACKGROUND_COLOR:
        return make_color(216, 216, 216);
    case B_WINDOW_TAB_COLOR:
        return make_color(255, 203, 0);
    case B_KEYBOARD_NAVIGATION_COLOR:
        return make_color(0, 0, 229);
    case B_DESKTOP_COLOR:
        return make_color(51, 102, 152);
    case B_MENU_SELECTION_BACKGROUND_COLOR:
        return make_color(152, 152, 152);
    case B_DOCUMENT_BACKGROUND_COLOR:
    case B_SHINE_COLOR:
        return make_color(255, 255, 255);
    case B_CONTROL_BACKGROUND_COLOR:
        return make_color(245, 245, 245);
    case B_CONTROL_BORDER_COLOR:
        return make_color(96, 96, 96);
    case B_CONTROL_HIGHLIGHT_COLOR:
        return make_color(102, 152, 203);
    case B_TOOL_TIP_BACKGROUND_COLOR:
        return make_color(255, 255, 203);
    case B_MENU_ITEM_TEXT_COLOR:
    case B_MENU_SELECTED_ITEM_TEXT_COLOR:
    case B_MENU_SELECTED_BORDER_COLOR:
    case B_PANEL_TEXT_COLOR:
    case B_DOCUMENT_TEXT_COLOR:
    case B_CONTROL_TEXT_COLOR:
    case B_NAVIGATION_PULSE_COLOR:
    case B_SHADOW_COLOR:
    case B_TOOL_TIP_TEXT_COLOR:
        return make_color(0, 0, 0);
    }
    // The switch has no default label, so a value outside the enumeration ends up here and gets
    // the panel grey.
    return make_color(216, 216, 216);
}

rgb_color keyboard_navigation_color()
{
    return ui_color(B_KEYBOARD_NAVIGATION_COLOR);
}

// Below 1 moves each component towards white, above 1 towards black; 0 is white and 2
// black.
rgb_color tint_color(rgb_color color, float tint)
{
    auto apply = [tint](uint8 c) {
        // For a component of 216, a tint of 0.59 gives 216 + 39 * 0.41, rounded to 232, and 1.147
        // gives 216 * 0.853, rounded to 184.
        float v = tint <= 1 ? c + (255 - c) * (1 - tint) : c * (2 - tint);
        // Tints below 0 or above 2 leave the byte range, and without the clamp the cast would wrap
        // them round.
        return uint8(std::lround(std::fmin(std::fmax(v, 0.0f), 255.0f)));
    };
    // Tinting leaves the alpha as it was.
    return make_color(apply(color.red), apply(color.green), apply(color.blue), color.alpha);
}

uint32 modifiers()
{
    return display::DisplayServer::Get().Modifiers();
}

status_t get_menu_info(menu_info* info)
{
    if (info == nullptr)
        return B_BAD_VALUE;
    std::memset(info, 0, sizeof(*info));
    // Size, family and style match the font be_plain_font starts with.
    info->font_size = 10;
    std::strcpy(info->f_family, "DejaVu Sans");
    std::strcpy(info->f_style, "Book");
    info->background_color = ui_color(B_MENU_BACKGROUND_COLOR);
    info->separator = 0;
    info->click_to_open = true;
    info->triggers_always_shown = false;
    return B_OK;
}

status_t get_click_speed(bigtime_t* speed)
{
    if (speed == nullptr)
        return B_BAD_VALUE;
    *speed = 500000;
    return B_OK;
}
