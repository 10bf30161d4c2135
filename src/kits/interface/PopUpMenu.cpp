/*
 * Runs a pop-up menu through MenuSession and tells it where to appear. Both Go calls store the
 * point before the session starts, because ScreenLocation returns it for a menu without a
 * supermenu.
 */
#include "kits/interface/PopUpMenu.h"

#include "kits/interface/MenuSession.h"

BPopUpMenu::BPopUpMenu(const char* title, bool radioMode, bool labelFromMarked, menu_layout layout)
    : BMenu(title, layout)
{
    SetRadioMode(radioMode);
    if (labelFromMarked)
        SetLabelFromMarked(true);
}

BPopUpMenu::~BPopUpMenu() = default;

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool, bool async)
{
    fWhere = where;
    return MenuSession::Go(this, where, deliversMessage, nullptr, async, fAutoDestruct);
}

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool, BRect clickToOpen, bool async)
{
    fWhere = where;
    return MenuSession::Go(this, where, deliversMessage, &clickToOpen, async, fAutoDestruct);
}

BPoint BPopUpMenu::ScreenLocation()
{
    // As a submenu it is placed by BMenu, and fWhere is ignored.
    return Supermenu() != nullptr ? BMenu::ScreenLocation() : fWhere;
}
