#include "kits/interface/MenuFieldBar.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/MenuField.h"
#include "kits/interface/MenuItem.h"

MenuFieldBar::MenuFieldBar(BRect frame, BMenuField* field)
    : BMenuBar(frame, "_mc_mb_", B_FOLLOW_ALL_SIDES, B_ITEMS_IN_ROW, false), fField(field)
{
    // The marker's room at the right; the one item reaches it.
    SetItemMargins(0, 0, look::kMenuArrowWidth, 0);
    fStretchLast = true;
}

void MenuFieldBar::AttachedToWindow()
{
    // A field's button never becomes the window's key menu bar.
    BMenu::AttachedToWindow();
}

void MenuFieldBar::SetShowsMarker(bool shows)
{
    fShowsMarker = shows;
    SetItemMargins(0, 0, shows ? look::kMenuArrowWidth : 0, 0);
    ItemsChanged();
}

void MenuFieldBar::Draw(BRect updateRect)
{
    BRect bounds = Bounds();
    bool enabled = IsEnabled() && fField->IsEnabled();
    SetHighColor(enabled ? tint_color(ViewColor(), B_LIGHTEN_1_TINT) : ViewColor());
    FillRect(bounds);
    BMenu::Draw(updateRect);
    if (fShowsMarker) {
        BRect marker(bounds.right - look::kMenuArrowWidth + 1, bounds.top, bounds.right,
                     bounds.bottom);
        look::DrawPopUpMarker(this, marker, enabled);
    }
}

void MenuFieldBar::MouseDown(BPoint where)
{
    if (!fField->IsEnabled())
        return;
    if (fField->Flags() & B_NAVIGABLE)
        fField->MakeFocus(true);
    // Anywhere on the button opens the menu.
    if (ItemIndexAt(where) < 0 && CountItems() > 0)
        where = ItemAt(0)->Frame().LeftTop();
    BMenuBar::MouseDown(where);
}
