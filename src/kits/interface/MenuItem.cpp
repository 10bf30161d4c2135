/*
 * Keeps one menu entry's label, mark, shortcut and state, draws it through its menu and sends its
 * message when it is chosen. The item has no view of its own: font, colours, drawing and
 * invalidation all go through fSuper, so most methods must cope with that being null. Setters that
 * alter what an open menu shows take OpenWindowLock first, then change the field, then have the
 * menu redraw or lay itself out. Choosing ends in Deliver, which picks the receiver.
 */
#include "kits/interface/MenuItem.h"

#include "kits/app/Message.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/Menu.h"
#include "kits/interface/Window.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : BInvoker(message, nullptr), fLabel(label != nullptr ? label : ""), fShortcut(shortcut),
      fModifiers(modifiers)
{
}

BMenuItem::BMenuItem(BMenu* menu, BMessage* message) : BInvoker(message, nullptr), fSubmenu(menu)
{
    if (menu != nullptr) {
        fLabel = menu->Name() != nullptr ? menu->Name() : "";
        // The link back lets the submenu reach its opener, for instance to change the label it
        // shows.
        menu->fSuperitem = this;
    }
}

BMenuItem::~BMenuItem()
{
    // The menu still lists this item, so it has to let go of it before the memory is freed.
    // RemoveItem hands the item back without deleting it.
    if (fSuper != nullptr)
        fSuper->RemoveItem(this);
    delete fSubmenu;
}

void BMenuItem::SetSuper(BMenu* menu)
{
    fSuper = menu;
}

bool BMenuItem::IsSeparator() const
{
    return Separates();
}

void BMenuItem::SetLabel(const char* label)
{
    std::string text = label != nullptr ? label : "";
    if (text == fLabel)
        return;
    // An open menu is drawn by another window, which could read the label while it is being
    // replaced. For an item without a menu the lock takes nothing.
    BMenu::OpenWindowLock lock(fSuper);
    fLabel = text;
    if (fSuper == nullptr)
        return;
    fSuper->ItemsChanged();
    // The opener shows the marked item's label.
    if (fMarked && fSuper->IsLabelFromMarked())
        fSuper->MarkedChanged(this);
}

void BMenuItem::SetEnabled(bool enabled)
{
    if (enabled == fEnabled)
        return;
    BMenu::OpenWindowLock lock(fSuper);
    fEnabled = enabled;
    if (fSuper != nullptr && fSuper->Window() != nullptr)
        fSuper->Invalidate(fFrame);
}

bool BMenuItem::IsEnabled() const
{
    if (!fEnabled)
        return false;
    // The submenu's own flag is read directly, because its IsEnabled also takes in the menus above
    // it, and the last line covers those.
    if (fSubmenu != nullptr && !fSubmenu->fEnabled)
        return false;
    return fSuper == nullptr || fSuper->IsEnabled();
}

void BMenuItem::SetMarked(bool marked)
{
    if (marked == fMarked)
        return;
    BMenu::OpenWindowLock lock(fSuper);
    fMarked = marked;
    if (fSuper == nullptr)
        return;
    if (fSuper->Window() != nullptr)
        fSuper->Invalidate(fFrame);
    // The item's own flag is already set at this point, so the menu can unmark the others in radio
    // mode. Null tells it that a mark was taken away.
    fSuper->MarkedChanged(marked ? this : nullptr);
}

void BMenuItem::SetTrigger(char trigger)
{
    fTrigger = trigger;
}

void BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
    BMenu::OpenWindowLock lock(fSuper);
    fShortcut = shortcut;
    fModifiers = modifiers;
    if (fSuper != nullptr)
        fSuper->ItemsChanged();
}

char BMenuItem::Shortcut(uint32* modifiers) const
{
    if (modifiers != nullptr)
        *modifiers = fModifiers;
    return fShortcut;
}

int BMenuItem::TriggerKey() const
{
    // Without a trigger of its own, "File" answers to f. An empty label yields 0, which no letter
    // or digit matches.
    char trigger = fTrigger != 0 ? fTrigger : fLabel.c_str()[0];
    return std::tolower(static_cast<unsigned char>(trigger));
}

std::string BMenuItem::ShortcutText() const
{
    if (fShortcut == 0)
        return "";
    // As the desktop writes them: Ctrl is B_COMMAND_KEY, Alt B_OPTION_KEY.
    std::string text = "Ctrl+";
    if (fModifiers & B_SHIFT_KEY)
        text += "Shift+";
    if (fModifiers & B_OPTION_KEY)
        text += "Alt+";
    if (fModifiers & B_CONTROL_KEY)
        text += "Super+";
    text += char(std::toupper(static_cast<unsigned char>(fShortcut)));
    return text;
}

status_t BMenuItem::Invoke(BMessage* message)
{
    return Deliver(message, nullptr);
}

status_t BMenuItem::Deliver(BMessage* message, const BMessenger* fallback)
{
    if (!IsEnabled())
        return B_NOT_ALLOWED;
    BMessage copy;
    if (!StampedCopy(message, this, &copy))
        return B_BAD_VALUE;
    // The index goes into the copy, so the caller's message stays as it was; an item outside a
    // menu reports -1.
    copy.AddInt32("index", fSuper != nullptr ? fSuper->IndexOf(this) : -1);
    // The item's own target comes first, then the caller's fallback, then the window found below.
    if (Messenger().IsValid())
        return BInvoker::Invoke(&copy);
    if (fallback != nullptr)
        return fallback->SendMessage(&copy);
    // Without a target of its own the item reaches the window of its menu bar.
    const BMenu* root = fSuper;
    // An open submenu sits in a temporary window, so the climb goes on to the topmost menu. For an
    // item two submenus below a bar, that is the bar and the window it is in.
    while (root != nullptr && root->Supermenu() != nullptr)
        root = root->Supermenu();
    if (root == nullptr || root->Window() == nullptr)
        return B_BAD_VALUE;
    return BMessenger(root->Window()).SendMessage(&copy);
}

void BMenuItem::GetContentSize(float* width, float* height)
{
    float w = 0, h = 0;
    if (fSuper != nullptr) {
        w = std::ceil(fSuper->StringWidth(fLabel.c_str()));
        font_height fh;
        fSuper->GetFontHeight(&fh);
        // Each part is rounded up by itself: 9.2 and 2.3 give 10 + 3 = 13, where rounding the sum
        // would give 12.
        h = std::ceil(fh.ascent) + std::ceil(fh.descent);
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

void BMenuItem::TruncateLabel(float maxWidth, char* newLabel)
{
    // Whole characters are dropped from the end until the label and "..." fit.
    std::strcpy(newLabel, fLabel.c_str());
    if (fSuper == nullptr || fSuper->StringWidth(newLabel) <= maxWidth)
        return;
    size_t length = fLabel.size();
    while (length > 0) {
        length--;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to its
        // first byte. "Café" has 5 bytes and is cut to 3, giving "Caf...".
        while (length > 0 && (static_cast<unsigned char>(fLabel[length]) & 0xc0) == 0x80)
            length--;
        std::string candidate = fLabel.substr(0, length) + "...";
        // At length 0 the dots alone are accepted even if they are too wide, so the loop always
        // ends with a result.
        if (fSuper->StringWidth(candidate.c_str()) <= maxWidth || length == 0) {
            std::strcpy(newLabel, candidate.c_str());
            return;
        }
    }
}

BPoint BMenuItem::ContentLocation() const
{
    bool row = fSuper != nullptr && fSuper->Layout() == B_ITEMS_IN_ROW;
    // In a column the label starts after the space kept for the mark, whether or not the item is
    // marked, so the labels line up.
    float left = fFrame.left + (row ? look::kMenuBarItemPadding : look::kMenuMarkWidth);
    return BPoint(left, fFrame.top + look::kMenuItemPadding);
}

void BMenuItem::DrawContent()
{
    if (fSuper == nullptr)
        return;
    const char* label = fLabel.c_str();
    std::vector<char> shortened;
    float room = fSuper->MaxContentWidth();
    if (room > 0 && fSuper->StringWidth(label) > room) {
        // The buffer has to outlive the block, because label points into it until DrawString is
        // done.
        shortened.resize(fLabel.size() + 4);
        TruncateLabel(room, shortened.data());
        label = shortened.data();
    }
    fSuper->DrawString(label, BPoint(ContentLocation().x, look::CenteredBaseline(fSuper, fFrame)));
}

void BMenuItem::Draw()
{
    BMenu* menu = fSuper;
    if (menu == nullptr)
        return;
    bool enabled = IsEnabled();
    bool highlighted = fSelected && enabled;
    if (highlighted)
        look::DrawMenuItemHighlight(menu, fFrame);
    rgb_color background =
        highlighted ? ui_color(B_MENU_SELECTION_BACKGROUND_COLOR) : menu->ViewColor();
    menu->PushState();
    menu->SetDrawingMode(B_OP_COPY);
    // The low colour has to match what is behind the text, since B_OP_COPY blends the edges of the
    // letters with it.
    menu->SetLowColor(background);
    menu->SetHighColor(look::MenuTextColor(enabled));
    DrawContent();
    menu->PopState();

    if (menu->Layout() == B_ITEMS_IN_ROW)
        return;
    if (fMarked)
        look::DrawMenuMark(menu,
                           BRect(fFrame.left + 2, fFrame.top,
                                 fFrame.left + look::kMenuMarkWidth - 4, fFrame.bottom),
                           enabled);
    float right = fFrame.right - 4;
    // The arrow and the shortcut share the right edge, so an item with a submenu does not show its
    // shortcut.
    if (fSubmenu != nullptr) {
        look::DrawSubmenuArrow(
            menu, BRect(right - look::kMenuArrowWidth + 4, fFrame.top, right, fFrame.bottom),
            enabled);
    } else if (fShortcut != 0) {
        std::string text = ShortcutText();
        // The first PopState dropped the colours, so they are set again. In a frame ending at 200,
        // a text 50 wide runs from 146 to 196.
        menu->PushState();
        menu->SetDrawingMode(B_OP_COPY);
        menu->SetLowColor(background);
        menu->SetHighColor(look::MenuTextColor(enabled));
        menu->DrawString(text.c_str(), BPoint(right - menu->StringWidth(text.c_str()),
                                              look::CenteredBaseline(menu, fFrame)));
        menu->PopState();
    }
}

void BMenuItem::Highlight(bool on)
{
    // Only the flag changes here; Draw decides what shows, and it leaves a disabled item without a
    // highlight.
    fSelected = on;
    if (fSuper != nullptr && fSuper->Window() != nullptr)
        fSuper->Invalidate(fFrame);
}
