/*
 * Builds a menu bar step by step and later finds its items by message code or label. fCurrentMenu
 * and fCascadeMenu are the builder's cursor: AddMenu sets the first, AddCascadeMenu hangs the
 * second under it, and a plain item or separator closes the cascade, so the calls must come in
 * reading order. Enabling and disabling by code also reach the toolbar, so a menu item and its
 * button change together. Without a toolbar, the calls meant for it do nothing.
 */
#include "interface/MainMenuBar.h"

#include "foundation/LibString.h"
#include "interface/IconMenu.h"
#include "interface/ToolbarView.h"
#include "kits/app/Looper.h"
#include "kits/app/Message.h"
#include "kits/interface/Menu.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/Window.h"

#include <cstring>

namespace {

// The toolbar's strip under the menus, top and bottom line included.
constexpr float kToolbarHeight = 29;

} // namespace

// Sizes 10, 11, 12, 14 and 15 give 15, 18, 18, 20 and 22: the margin is 5 up to 10, 7 between 10
// and 12, 6 from 12 to 14, and 7 above that.
float LibMenuHeightFor(float f)
{
    if (f >= 0 && f <= 10)
        return f + 5;
    if (f > 10 && f < 12)
        return f + 7;
    if (f >= 12 && f <= 14)
        return f + 6;
    return f + 7;
}

MainMenuBar::MainMenuBar(BWindow* window, bool iconMenu, bool toolbar)
    : BMenuBar(BRect(), "MainMenuBar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true)
{
    if (iconMenu) {
        fAppIconMenu = new BMenu("#", B_ITEMS_IN_COLUMN);
        AddItem(new IconMenu(fAppIconMenu), 0);
    }
    if (toolbar && window != nullptr) {
        BRect bounds = window->Bounds();
        // The top comes from the menu font, as the bar itself was built with an empty rectangle
        // and has no useful frame yet. The toolbar becomes a child of the window, beside the bar,
        // and the window owns it.
        fToolbar = new ToolbarView(
            BRect(bounds.left, MenuHeight(), bounds.right, MenuHeight() + kToolbarHeight));
        window->AddChild(fToolbar);
    }
}

MainMenuBar::~MainMenuBar() {}

void MainMenuBar::AddMenu(const char* name, bool radio)
{
    fCurrentMenu = new BMenu(name, B_ITEMS_IN_COLUMN);
    fCurrentMenu->SetRadioMode(radio);
    AddItem(fCurrentMenu);
    // Otherwise the next cascade item would still land in a submenu of the previous menu.
    fCascadeMenu = nullptr;
}

void MainMenuBar::AddCascadeMenu(const char* name, bool radio)
{
    if (fCurrentMenu == nullptr)
        return;
    fCascadeMenu = new BMenu(name, B_ITEMS_IN_COLUMN);
    fCascadeMenu->SetRadioMode(radio);
    fCurrentMenu->AddItem(fCascadeMenu);
}

void MainMenuBar::MakeAppIconMenuCurrent()
{
    // Without an icon menu this leaves no current menu, and the items that follow are dropped
    // until AddMenu is called.
    fCurrentMenu = fAppIconMenu;
    fCascadeMenu = nullptr;
}

BMenuItem* MainMenuBar::AddChildItem(BMenu* menu, const char* label, const uint32& what,
                                     char shortcut, uint32 modifiers, const BHandler* target)
{
    // The builder calls rely on this check: an item added before its menu exists is skipped, and
    // the caller gets null.
    if (menu == nullptr)
        return nullptr;
    auto* message = new BMessage(what);
    // A radio group tells its choice by label (GetGroupMarked, SetGroupMarked).
    if (menu->IsRadioMode())
        message->AddString("label", label);
    // The item takes ownership of the message. The radio mode was read above, so it has to be set
    // on the menu before its items are added; AddMenu and AddCascadeMenu do so.
    auto* item = new BMenuItem(label, message, shortcut, modifiers);
    if (target != nullptr)
        item->SetTarget(target);
    menu->AddItem(item);
    return item;
}

void MainMenuBar::AddMenuItem(const char* label, const uint32& what, char shortcut,
                              uint32 modifiers, const BHandler* target)
{
    AddChildItem(fCurrentMenu, label, what, shortcut, modifiers, target);
    // After a plain item, AddCascadeMenuItem adds nothing until AddCascadeMenu opens a new
    // submenu.
    fCascadeMenu = nullptr;
}

void MainMenuBar::AddCascadeMenuItem(const char* label, const uint32& what, char shortcut,
                                     uint32 modifiers, const BHandler* target)
{
    AddChildItem(fCascadeMenu, label, what, shortcut, modifiers, target);
}

void MainMenuBar::AddSeparator()
{
    if (fCurrentMenu != nullptr)
        fCurrentMenu->AddSeparatorItem();
    fCascadeMenu = nullptr;
}

void MainMenuBar::AddCascadeSeparator()
{
    if (fCascadeMenu != nullptr)
        fCascadeMenu->AddSeparatorItem();
}

void MainMenuBar::SetMarked(const uint32& what, const bool& marked)
{
    if (BMenuItem* item = FindItem(what))
        item->SetMarked(marked);
}

bool MainMenuBar::IsMarked(const uint32& what)
{
    BMenuItem* item = FindItem(what);
    return item != nullptr && item->IsMarked();
}

void MainMenuBar::ToggleMarked(const uint32& what)
{
    if (BMenuItem* item = FindItem(what))
        item->SetMarked(!item->IsMarked());
}

void MainMenuBar::SetGroupMarked(const uint32& what, const char* label, bool notify)
{
    // The code only leads to the group, so the code of a sibling does as well; the label makes the
    // choice. An unknown or null label leaves the marks as they were.
    BMenuItem* item = FindItem(what);
    if (item == nullptr || item->Menu() == nullptr || !item->Menu()->IsRadioMode())
        return;
    BMenu* menu = item->Menu();
    BMenuItem* chosen = nullptr;
    for (int32 i = 0; i < menu->CountItems() && chosen == nullptr; i++) {
        BMenuItem* candidate = menu->ItemAt(i);
        if (label != nullptr && std::strcmp(candidate->Label(), label) == 0)
            chosen = candidate;
    }
    if (chosen == nullptr)
        return;
    // In a radio menu, marking one item unmarks the others. Marking sends no message by itself,
    // which is why notify posts one below.
    chosen->SetMarked(true);
    if (!notify || chosen->Message() == nullptr)
        return;
    BLooper* looper = nullptr;
    chosen->Target(&looper);
    if (looper != nullptr) {
        // A copy is posted, so the item keeps its own message. It goes to the preferred handler of
        // the target's looper, not to the target handler itself.
        BMessage copy(*chosen->Message());
        looper->PostMessage(&copy, looper->PreferredHandler());
    }
}

void MainMenuBar::GetGroupMarked(const uint32& what, LibString& label)
{
    BMenuItem* item = FindItem(what);
    if (item == nullptr || item->Menu() == nullptr || !item->Menu()->IsRadioMode())
        return;
    // When no group is found or nothing in it is marked, label keeps its old value, so the caller
    // should set a default first.
    if (BMenuItem* marked = item->Menu()->FindMarked())
        label = marked->Label();
}

void MainMenuBar::Enable(const char* label)
{
    if (BMenuItem* item = FindItem(label))
        item->SetEnabled(true);
}

void MainMenuBar::Disable(const char* label)
{
    if (BMenuItem* item = FindItem(label))
        item->SetEnabled(false);
}

void MainMenuBar::Enable(const uint32& what, const bool& all)
{
    SetEnabledByCode(what, all, true);
}

void MainMenuBar::Disable(const uint32& what, const bool& all)
{
    SetEnabledByCode(what, all, false);
}

void MainMenuBar::SetEnabledByCode(const uint32& what, bool all, bool enabled)
{
    if (BMenuItem* item = FindItem(what)) {
        item->SetEnabled(enabled);
        if (all && item->Menu() != nullptr) {
            BMenu* menu = item->Menu();
            // FindItem gave the first match, so the search goes on one place after it. It stays
            // within that menu: items with the same code in other menus or in submenus are not
            // changed.
            for (int32 i = menu->IndexOf(item) + 1; i < menu->CountItems(); i++) {
                BMenuItem* later = menu->ItemAt(i);
                // Separators carry no message, so the pointer is tested before the code is
                // compared.
                if (later->Message() != nullptr && later->Command() == what)
                    later->SetEnabled(enabled);
            }
        }
    }
    // This runs even when no menu item has the code, so a command that exists only as a button can
    // be switched too.
    if (fToolbar != nullptr) {
        if (enabled)
            fToolbar->Enable(what);
        else
            fToolbar->Disable(what);
    }
}

void MainMenuBar::AddToolButton(const char* name, const void* upBits, const void* downBits,
                                const uint32& what, bool gap, const void* disabledBits)
{
    if (fToolbar != nullptr)
        fToolbar->AddButton(name, upBits, downBits, what, gap, disabledBits);
}

void MainMenuBar::SetToolTip(const char* name, const uint32& what, const char* tip)
{
    if (fToolbar != nullptr)
        fToolbar->SetTip(name, what, tip);
}

float MainMenuBar::MenuHeight() const
{
    // The height is worked out from the font setting and not measured, so it can be asked for
    // before the bar is laid out, as the constructor does.
    menu_info info;
    get_menu_info(&info);
    return LibMenuHeightFor(info.font_size);
}

float MainMenuBar::yHi() const
{
    // A menu font of size 12 gives 18, or 18 + 29 = 47 with the toolbar; the constructor uses the
    // same sum for the toolbar's bottom.
    return fToolbar != nullptr ? MenuHeight() + kToolbarHeight : MenuHeight();
}
