/*
 * Chooses an icon once, at construction, and draws it in place of the item's label. The item owns
 * the bitmap from either source and deletes it; without one, drawing falls back to the base class.
 */
#include "interface/IconMenu.h"

#include "interface/LibAppIcon.h"
#include "kits/interface/Bitmap.h"
#include "kits/interface/Menu.h"
#include "kits/storage/Roster.h"

IconMenu::IconMenu(BMenu* menu) : BMenuItem(menu, nullptr), fIconBounds(0, 0, 15, 15)
{
    app_info info;
    if (be_roster->GetRunningAppInfo(B_CURRENT_TEAM, &info) == B_OK)
        fIcon = LibReadMiniIcon(info.ref);
    // A program file that was never given its icon still shows the one it was built with.
    if (fIcon == nullptr) {
        fIcon = LibBuiltInMiniIconBitmap();
        if (!fIcon->IsValid()) {
            delete fIcon;
            fIcon = nullptr;
        }
    }
}

IconMenu::~IconMenu()
{
    delete fIcon;
}

void IconMenu::GetContentSize(float* width, float* height)
{
    // A rectangle's width is right minus left, so 16 pixels measure 15.
    if (width != nullptr)
        *width = 15;
    if (height != nullptr)
        *height = 15;
}

void IconMenu::DrawContent()
{
    if (fIcon == nullptr) {
        BMenuItem::DrawContent();
        return;
    }
    BMenu* menu = Menu();
    float width = 0, height = 0;
    menu->GetPreferredSize(&width, &height);
    menu->SetDrawingMode(B_OP_OVER);
    // Centres the icon, then lifts it by one: a height of 21 gives (21 - 15) / 2 - 1 = 2 below the
    // item's top.
    BRect where = fIconBounds.OffsetByCopy(Frame().left + 8, Frame().top + (height - 15) / 2 - 1);
    menu->DrawBitmap(fIcon, where);
    // The menu's other items draw in the same view, so the mode is put back.
    menu->SetDrawingMode(B_OP_COPY);
}
