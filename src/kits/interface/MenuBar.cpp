/*
 * Turns clicks and keys on a row of menu titles into open menus or item messages. A click, F10 and
 * Alt with a letter all end in MenuSession::OpenFromBar, whose last argument is true for the
 * keyboard and false for the mouse. Shortcuts open nothing: HandleKeyboard has FindShortcut search
 * the submenus and invokes the item it finds. A bar becomes its window's key menu bar when it is
 * attached and the window has none yet.
 */
#include "kits/interface/MenuBar.h"

#include "kits/app/Message.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/MenuSession.h"
#include "kits/interface/Window.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace {

// The modifiers a shortcut compares, as the window's own shortcuts do.
constexpr uint32 kShortcutModifiers =
    B_SHIFT_KEY | B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY | B_MENU_KEY;

// The height of a bar for its font size, as the program lays its windows out.
float BarHeight(float size)
{
    // Size 10 gives 15, 11 gives 18, 12 also gives 18 and 15 gives 22; a negative size falls
    // through to the last line.
    if (size >= 0 && size <= 10)
        return size + 5;
    if (size > 10 && size < 12)
        return size + 7;
    if (size >= 12 && size <= 14)
        return size + 6;
    return size + 7;
}

} // namespace

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout,
                   bool resizeToFit)
    : BMenu(frame, name, resizingMode, B_WILL_DRAW | B_FRAME_EVENTS, layout, resizeToFit)
{
    // The frame lines above and below the titles.
    SetItemMargins(0, 1, 0, 1);
    if (resizeToFit)
        ResizeToPreferred();
}

BMenuBar::~BMenuBar() = default;

void BMenuBar::AttachedToWindow()
{
    BMenu::AttachedToWindow();
    // A bar attached later leaves the first in place. MenuFieldBar skips this step by calling
    // BMenu's version directly.
    if (Window()->KeyMenuBar() == nullptr)
        Window()->SetKeyMenuBar(this);
}

void BMenuBar::GetPreferredSize(float* width, float* height)
{
    BMenu::GetPreferredSize(width, height);
    if (Layout() != B_ITEMS_IN_ROW)
        return;
    BFont font;
    GetFont(&font);
    if (height != nullptr)
        *height = BarHeight(font.Size());
    // A bar that follows both sides of its parent is as wide as the parent.
    uint32 horizontal = ResizingMode() & 0x0f0f;
    BView* parent = Parent();
    // Both values are masked alike, so the vertical part of the mode has no say. In a parent 400
    // wide, a bar starting at 10 asks for 390 and so ends at the parent's right edge.
    if (width != nullptr && horizontal == (B_FOLLOW_LEFT_RIGHT & 0x0f0f)) {
        if (parent != nullptr)
            *width = parent->Bounds().Width() - Frame().left;
        else if (Window() != nullptr)
            *width = Window()->Bounds().Width() - Frame().left;
    }
}

void BMenuBar::SetBorder(menu_bar_border border)
{
    fBorder = border;
    if (Window() != nullptr)
        Invalidate();
}

void BMenuBar::Draw(BRect updateRect)
{
    look::DrawMenuBarFrame(this, Bounds());
    BMenu::Draw(updateRect);
}

void BMenuBar::MouseDown(BPoint where)
{
    int32 index = ItemIndexAt(where);
    if (index >= 0 && IsEnabled())
        MenuSession::OpenFromBar(this, index, false);
}

BMenuItem* BMenuBar::FindShortcut(const BMenu* menu, uint32 key, uint32 modifiers) const
{
    for (int32 i = 0; i < menu->CountItems(); i++) {
        BMenuItem* item = menu->ItemAt(i);
        uint32 itemModifiers = 0;
        char shortcut = item->Shortcut(&itemModifiers);
        // The modifiers must match exactly, with B_COMMAND_KEY implied for the item: one set up
        // with B_SHIFT_KEY alone needs Command and Shift held together. The caller passes the key
        // in lower case.
        if (shortcut != 0 && uint32(std::tolower(static_cast<unsigned char>(shortcut))) == key &&
            ((itemModifiers | B_COMMAND_KEY) & kShortcutModifiers) == modifiers)
            return item;
        if (item->Submenu() != nullptr)
            if (BMenuItem* found = FindShortcut(item->Submenu(), key, modifiers))
                return found;
    }
    return nullptr;
}

bool BMenuBar::HandleKeyboard(BMessage* keyDown)
{
    if (IsHidden() || !IsEnabled())
        return false;
    const char* bytes = "";
    int32 mods = 0;
    int32 key = 0;
    keyDown->FindString("bytes", &bytes);
    keyDown->FindInt32("modifiers", &mods);
    keyDown->FindInt32("key", &key);
    uint32 held = uint32(mods) & kShortcutModifiers;
    // A field missing from the message keeps its default, so a message without bytes ends here;
    // past this test bytes[1] can be read too.
    if (bytes[0] == '\0')
        return false;

    if (held & B_COMMAND_KEY) {
        uint32 letter = uint32(std::tolower(static_cast<unsigned char>(bytes[0])));
        BMenuItem* item = FindShortcut(this, letter, held);
        // FindShortcut stops at the first match even if it is disabled; the key then counts as
        // unused and no later item is tried.
        if (item == nullptr || !item->IsEnabled())
            return false;
        item->Invoke();
        return true;
    }
    if (bytes[0] == B_FUNCTION_KEY && key == B_F10_KEY && held == 0) {
        int32 first = NextSelectable(-1, 1);
        if (first < 0)
            return false;
        MenuSession::OpenFromBar(this, first, true);
        return true;
    }
    if (held == B_OPTION_KEY && bytes[1] == '\0' &&
        std::isalnum(static_cast<unsigned char>(bytes[0]))) {
        int c = std::tolower(static_cast<unsigned char>(bytes[0]));
        for (int32 i = 0; i < CountItems(); i++) {
            // When several titles share a letter, the first that can be chosen wins.
            if (IsSelectable(i) && ItemAt(i)->TriggerKey() == c) {
                MenuSession::OpenFromBar(this, i, true);
                return true;
            }
        }
    }
    return false;
}
