/*
 * Provides a menu item that stays disabled and draws a separator line, except in a row layout,
 * where it draws nothing.
 */
#include "kits/interface/SeparatorItem.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/Menu.h"

BSeparatorItem::BSeparatorItem() : BMenuItem("", nullptr)
{
    // Calls the base version by name, because this class's own override does nothing.
    BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;

void BSeparatorItem::SetEnabled(bool) {}

void BSeparatorItem::GetContentSize(float* width, float* height)
{
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = look::kMenuSeparatorHeight;
}

void BSeparatorItem::Draw()
{
    if (Menu() == nullptr)
        return;
    BRect frame = Frame();
    if (Menu()->Layout() == B_ITEMS_IN_ROW)
        return;
    look::DrawMenuSeparator(Menu(), frame);
}
