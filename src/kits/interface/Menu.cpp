// Sections: construction, items, finding, settings and marks, layout, drawing.
#include "kits/interface/Menu.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/MenuWindow.h"
#include "kits/interface/SeparatorItem.h"
#include "kits/interface/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// -- Construction ----------------------------------------------------------------------

BMenu::BMenu(const char* title, menu_layout layout)
    : BView(BRect(0, 0, 0, 0), title, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS),
      fLayout(layout)
{
    Init();
}

// The matrix form keeps the size it is given: fResizeToFit is false, and the items bring their own
// frames.
BMenu::BMenu(const char* title, float width, float height)
    : BView(BRect(0, 0, width, height), title, B_FOLLOW_LEFT | B_FOLLOW_TOP,
            B_WILL_DRAW | B_FRAME_EVENTS),
      fLayout(B_ITEMS_IN_MATRIX), fResizeToFit(false)
{
    Init();
}

BMenu::BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
             bool resizeToFit)
    : BView(frame, name, resizingMode, flags | B_FRAME_EVENTS), fLayout(layout),
      fResizeToFit(resizeToFit)
{
    Init();
}

// Runs after fLayout is set, since the margins depend on it. The font goes through BView::SetFont
// directly, which skips the relayout that BMenu::SetFont would start before the margins exist.
void BMenu::Init()
{
    menu_info info;
    get_menu_info(&info);
    BFont font(be_plain_font);
    font.SetSize(info.font_size);
    BView::SetFont(&font);
    SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
    SetLowColor(ViewColor());
    float frame = look::kMenuFrameWidth;
    if (fLayout == B_ITEMS_IN_COLUMN)
        SetItemMargins(frame, frame + 2, frame, frame + 2);
    else
        SetItemMargins(frame, frame, frame, frame);
}

BMenu::~BMenu()
{
    // fSuper is cleared before the delete, so an item being destroyed cannot reach this menu or
    // change fItems during the loop.
    for (BMenuItem* item : fItems) {
        item->fSuper = nullptr;
        delete item;
    }
    fItems.clear();
    if (fSuperitem != nullptr && fSuperitem->fSubmenu == this)
        fSuperitem->fSubmenu = nullptr;
}

// Low color follows a view color set since construction. The size is settled here too, except for
// a matrix or a menu whose size the caller fixed.
void BMenu::AttachedToWindow()
{
    SetLowColor(ViewColor());
    LayoutItems();
    if (fResizeToFit && fLayout != B_ITEMS_IN_MATRIX)
        ResizeToPreferred();
}

void BMenu::SetFont(const BFont* font, uint32 mask)
{
    BView::SetFont(font, mask);
    ItemsChanged();
}

BMenu::OpenWindowLock::OpenWindowLock(const BMenu* menu)
{
    // A menu without a window leaves at the next test, because a dynamic_cast of null gives null;
    // IsLocked is then not reached.
    BWindow* window = menu != nullptr ? menu->Window() : nullptr;
    if (dynamic_cast<MenuWindow*>(window) == nullptr || window->IsLocked())
        return;
    // Only under the lock of the window the menus were opened from, which keeps the menu
    // in its window meanwhile; a pop-up's own session answers to no caller's lock.
    const BMenu* root = menu;
    // Climbs to the topmost menu, whose window is the one the caller must have locked.
    while (root->Supermenu() != nullptr)
        root = root->Supermenu();
    BWindow* owner = root->Window();
    if (owner == nullptr || dynamic_cast<MenuWindow*>(owner) != nullptr || !owner->IsLocked())
        return;
    // fWindow is set only if the lock was taken here, so the destructor releases just that and not
    // a lock the caller already held.
    if (window->Lock())
        fWindow = window;
}

BMenu::OpenWindowLock::~OpenWindowLock()
{
    if (fWindow != nullptr)
        fWindow->Unlock();
}

// -- Items -----------------------------------------------------------------------------

bool BMenu::InsertItem(BMenuItem* item, int32 index, const BRect* frame)
{
    // An item can be in one menu at a time. An index equal to CountItems appends.
    if (item == nullptr || item->fSuper != nullptr || index < 0 || index > CountItems())
        return false;
    // A matrix needs a frame for its item, and the other layouts refuse one because LayoutItems
    // computes it.
    if ((frame != nullptr) != (fLayout == B_ITEMS_IN_MATRIX))
        return false;
    OpenWindowLock lock(this);
    if (frame != nullptr)
        item->fFrame = *frame;
    fItems.insert(fItems.begin() + index, item);
    item->SetSuper(this);
    // Keeps fSelected on the same item: with row 2 selected, inserting at 1 makes it 3, and
    // inserting at 3 leaves it. With no selection, -1 is below every valid index.
    if (fSelected >= index)
        fSelected++;
    // A marked item joining a radio menu takes the mark from the others, so it must already be in
    // fItems.
    if (item->IsMarked())
        MarkedChanged(item);
    ItemsChanged();
    return true;
}

bool BMenu::AddItem(BMenuItem* item)
{
    return InsertItem(item, CountItems(), nullptr);
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
    return InsertItem(item, index, nullptr);
}

bool BMenu::AddItem(BMenuItem* item, BRect frame)
{
    return InsertItem(item, CountItems(), &frame);
}

bool BMenu::AddItem(BMenu* menu)
{
    return AddItem(menu, CountItems());
}

bool BMenu::AddItem(BMenu* menu, int32 index)
{
    return InsertSubmenu(menu, index, nullptr);
}

bool BMenu::AddItem(BMenu* menu, BRect frame)
{
    return InsertSubmenu(menu, CountItems(), &frame);
}

// Wraps the menu in a new item. On failure both links between them are cut before the item is
// deleted, so the caller still has its menu.
bool BMenu::InsertSubmenu(BMenu* menu, int32 index, const BRect* frame)
{
    if (menu == nullptr || menu->fSuperitem != nullptr)
        return false;
    auto* item = new BMenuItem(menu);
    if (InsertItem(item, index, frame))
        return true;
    // The item gives the menu back.
    item->fSubmenu = nullptr;
    menu->fSuperitem = nullptr;
    delete item;
    return false;
}

bool BMenu::AddSeparatorItem()
{
    // A separator has no frame to give, so a matrix refuses it before AddItem is tried.
    auto* separator = new BSeparatorItem();
    if (fLayout != B_ITEMS_IN_MATRIX && AddItem(separator))
        return true;
    delete separator;
    return false;
}

// Takes the item out without deleting it; it then belongs to the caller. The other removal methods
// end up here.
bool BMenu::RemoveItem(BMenuItem* item)
{
    auto found = std::find(fItems.begin(), fItems.end(), item);
    if (item == nullptr || found == fItems.end())
        return false;
    OpenWindowLock lock(this);
    // The index must be worked out before erase, which invalidates the iterator.
    int32 index = int32(found - fItems.begin());
    if (fSelected == index) {
        item->fSelected = false;
        fSelected = -1;
    } else if (fSelected > index) {
        fSelected--;
    }
    fItems.erase(found);
    item->SetSuper(nullptr);
    // Null clears no marks; it only lets the superitem's label be chosen again, now that
    // FindMarked no longer sees this item.
    if (item->IsMarked())
        MarkedChanged(nullptr);
    ItemsChanged();
    return true;
}

BMenuItem* BMenu::RemoveItem(int32 index)
{
    BMenuItem* item = ItemAt(index);
    return RemoveItem(item) ? item : nullptr;
}

bool BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
    // Subtracting avoids the overflow that index + count could give. With 5 items and index 3, a
    // count of 2 passes and 3 fails before anything is removed.
    if (index < 0 || count < 0 || index > CountItems() || count > CountItems() - index)
        return false;
    // The index stays put because each removal moves the following items down by one.
    for (int32 i = 0; i < count; i++) {
        BMenuItem* item = RemoveItem(index);
        if (deleteItems)
            delete item;
    }
    return true;
}

bool BMenu::RemoveItem(BMenu* menu)
{
    if (menu == nullptr || menu->fSuperitem == nullptr || menu->fSuperitem->fSuper != this)
        return false;
    BMenuItem* item = menu->fSuperitem;
    if (!RemoveItem(item))
        return false;
    // The menu goes back to the caller; its item is done with.
    item->fSubmenu = nullptr;
    menu->fSuperitem = nullptr;
    delete item;
    return true;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    return fItems[index];
}

BMenu* BMenu::SubmenuAt(int32 index) const
{
    BMenuItem* item = ItemAt(index);
    return item != nullptr ? item->Submenu() : nullptr;
}

int32 BMenu::IndexOf(const BMenuItem* item) const
{
    auto found = std::find(fItems.begin(), fItems.end(), item);
    return found == fItems.end() ? -1 : int32(found - fItems.begin());
}

int32 BMenu::IndexOf(const BMenu* menu) const
{
    // The null test matters: plain items have no submenu, and a null menu would otherwise match
    // the first of them.
    for (int32 i = 0; i < CountItems(); i++)
        if (fItems[i]->Submenu() == menu && menu != nullptr)
            return i;
    return -1;
}

// -- Finding ---------------------------------------------------------------------------

BMenuItem* BMenu::FindItem(uint32 command) const
{
    // Searches depth first, testing an item before its submenu. An item without a message cannot
    // match, whatever the command.
    for (BMenuItem* item : fItems) {
        if (item->Message() != nullptr && item->Command() == command)
            return item;
        if (item->Submenu() != nullptr)
            if (BMenuItem* found = item->Submenu()->FindItem(command))
                return found;
    }
    return nullptr;
}

BMenuItem* BMenu::FindItem(const char* label) const
{
    if (label == nullptr)
        return nullptr;
    for (BMenuItem* item : fItems) {
        if (!item->IsSeparator() && std::strcmp(item->Label(), label) == 0)
            return item;
        if (item->Submenu() != nullptr)
            if (BMenuItem* found = item->Submenu()->FindItem(label))
                return found;
    }
    return nullptr;
}

BMenuItem* BMenu::FindMarked() const
{
    // Looks at this menu's own items only, not into submenus, and returns the first marked one.
    for (BMenuItem* item : fItems)
        if (item->IsMarked())
            return item;
    return nullptr;
}

int32 BMenu::FindMarkedIndex() const
{
    return IndexOf(FindMarked());
}

status_t BMenu::SetTargetForItems(BHandler* handler)
{
    // A failure does not stop the loop: the remaining items still get their target, and the first
    // error is returned.
    status_t result = B_OK;
    for (BMenuItem* item : fItems) {
        status_t status = item->SetTarget(handler);
        if (status != B_OK && result == B_OK)
            result = status;
    }
    return result;
}

status_t BMenu::SetTargetForItems(BMessenger messenger)
{
    for (BMenuItem* item : fItems)
        item->SetTarget(messenger);
    return B_OK;
}

BMenu* BMenu::Supermenu() const
{
    return fSuperitem != nullptr ? fSuperitem->fSuper : nullptr;
}

// -- Settings and marks ----------------------------------------------------------------

void BMenu::SetEnabled(bool enabled)
{
    if (enabled == fEnabled)
        return;
    fEnabled = enabled;
    if (Window() != nullptr)
        Invalidate();
    // The item that opens the menu greys with it.
    if (fSuperitem != nullptr && fSuperitem->fSuper != nullptr &&
        fSuperitem->fSuper->Window() != nullptr)
        fSuperitem->fSuper->Invalidate(fSuperitem->Frame());
}

// Enabled only if the whole chain above is: this menu, the item that opens it and that item's
// menu, up to the top. Disabling a top menu thus disables those nested in it.
bool BMenu::IsEnabled() const
{
    if (!fEnabled)
        return false;
    if (fSuperitem == nullptr)
        return true;
    return fSuperitem->fEnabled &&
           (fSuperitem->fSuper == nullptr || fSuperitem->fSuper->IsEnabled());
}

// Label-from-marked relies on there being one mark, so it ends with radio mode. Marks already set
// stay.
void BMenu::SetRadioMode(bool on)
{
    fRadioMode = on;
    if (!on)
        fLabelFromMarked = false;
}

void BMenu::SetLabelFromMarked(bool on)
{
    fLabelFromMarked = on;
    if (on) {
        fRadioMode = true;
        // Applies the mode at once. If several items are marked, the first keeps its mark and the
        // rest lose theirs.
        MarkedChanged(FindMarked());
    }
}

void BMenu::SetTriggersEnabled(bool enabled)
{
    fTriggersEnabled = enabled;
}

void BMenu::SetMaxContentWidth(float width)
{
    // Zero, which negative values become, means no limit.
    fMaxContentWidth = std::max(0.0f, width);
    ItemsChanged();
}

void BMenu::MarkedChanged(BMenuItem* marked)
{
    if (fRadioMode && marked != nullptr) {
        for (BMenuItem* item : fItems) {
            if (item != marked && item->fMarked) {
                // Written directly, so clearing a mark does not come back into this method.
                item->fMarked = false;
                if (Window() != nullptr)
                    Invalidate(item->Frame());
            }
        }
    }
    if (fLabelFromMarked && fSuperitem != nullptr) {
        // Asks FindMarked because the argument may be null. With nothing marked, the label falls
        // back to the menu's name.
        BMenuItem* shown = FindMarked();
        fSuperitem->SetLabel(shown != nullptr ? shown->Label() : Name());
    }
}

// -- Layout ----------------------------------------------------------------------------

void BMenu::SetItemMargins(float left, float top, float right, float bottom)
{
    // Only stores the margins; they take effect at the next LayoutItems.
    fPad[0] = left;
    fPad[1] = top;
    fPad[2] = right;
    fPad[3] = bottom;
}

void BMenu::GetItemMargins(float* left, float* top, float* right, float* bottom) const
{
    if (left != nullptr)
        *left = fPad[0];
    if (top != nullptr)
        *top = fPad[1];
    if (right != nullptr)
        *right = fPad[2];
    if (bottom != nullptr)
        *bottom = fPad[3];
}

// Sets the item frames and the preferred size, without resizing or redrawing. Edges are inclusive,
// so a row 20 high from y = 2 ends at 21, and preferred sizes are likewise one less than the
// pixels covered.
void BMenu::LayoutItems()
{
    font_height fh;
    GetFontHeight(&fh);
    float textHeight = std::ceil(fh.ascent) + std::ceil(fh.descent);
    float lineHeight = textHeight + 2 * look::kMenuItemPadding;
    BRect bounds = Bounds();

    if (fLayout == B_ITEMS_IN_MATRIX) {
        // Starts out invalid, so the first frame replaces it instead of being joined to it. The
        // size runs from the origin to the furthest right and bottom edges, not just around the
        // items.
        BRect all;
        for (BMenuItem* item : fItems)
            all = all.IsValid() ? (all | item->fFrame) : item->fFrame;
        fPreferredWidth = all.IsValid() ? all.right : 0;
        fPreferredHeight = all.IsValid() ? all.bottom : 0;
        return;
    }

    if (fLayout == B_ITEMS_IN_ROW) {
        // Before the bar has a height, a title takes one line. With margins of 2 and a line of 20,
        // bottom is 21 and the preferred height 23; once resized to that, 23 - 2 gives 21 again.
        float x = fPad[0];
        // Titles fill the bar's height once it has one.
        float bottom = bounds.Height() - fPad[3] > fPad[1] ? bounds.Height() - fPad[3]
                                                           : fPad[1] + lineHeight - 1;
        for (BMenuItem* item : fItems) {
            float w, h;
            item->GetContentSize(&w, &h);
            if (fMaxContentWidth > 0)
                w = std::min(w, fMaxContentWidth);
            float width = std::ceil(w) + 2 * look::kMenuBarItemPadding;
            item->fFrame = BRect(x, fPad[1], x + width - 1, bottom);
            x += width;
        }
        if (fStretchLast && !fItems.empty())
            fItems.back()->fFrame.right =
                std::max(fItems.back()->fFrame.right, bounds.right - fPad[2]);
        // Taken from x, not from the last frame, so stretching the last item does not widen the
        // preferred size.
        fPreferredWidth = std::max(0.0f, x + fPad[2] - 1);
        fPreferredHeight = fPad[1] + lineHeight + fPad[3] - 1;
        return;
    }

    float y = fPad[1];
    float widest = 0;
    for (BMenuItem* item : fItems) {
        float w, h;
        item->GetContentSize(&w, &h);
        if (fMaxContentWidth > 0)
            w = std::min(w, fMaxContentWidth);
        // A separator takes its content height alone; other items get at least a text line plus
        // padding.
        float height = item->IsSeparator()
                           ? std::ceil(h)
                           : std::max(std::ceil(h), textHeight) + 2 * look::kMenuItemPadding;
        float width = look::kMenuMarkWidth + std::ceil(w) + 10;
        if (item->Submenu() != nullptr)
            width += look::kMenuArrowWidth;
        else if (item->Shortcut() != 0)
            width += look::kMenuShortcutGap + std::ceil(StringWidth(item->ShortcutText().c_str()));
        widest = std::max(widest, width);
        item->fFrame = BRect(fPad[0], y, fPad[0] + width - 1, y + height - 1);
        y += height;
    }
    // Every row spans the menu, which may have been made wider than it needs.
    float right = std::max(fPad[0] + widest - 1, bounds.right - fPad[2]);
    // Needs a second pass, since the widest item is known only after the first. With side margins
    // of 2 and widest 100, the preferred width is 103 and the rows end at 101.
    for (BMenuItem* item : fItems)
        item->fFrame.right = right;
    fPreferredWidth = fPad[0] + widest + fPad[2] - 1;
    // An empty menu keeps 4 units of height between its margins.
    fPreferredHeight = std::max(y, fPad[1] + 4) + fPad[3] - 1;
}

void BMenu::ItemsChanged()
{
    LayoutItems();
    if (fResizeToFit && fLayout != B_ITEMS_IN_MATRIX)
        ResizeToPreferred();
    LayoutItems();
    if (Window() != nullptr)
        Invalidate();
}

// Item edges depend on the bounds, so they are computed again. The size is left alone here, which
// keeps a resize from causing another.
void BMenu::FrameResized(float, float)
{
    LayoutItems();
    if (Window() != nullptr)
        Invalidate();
}

void BMenu::GetPreferredSize(float* width, float* height)
{
    LayoutItems();
    if (width != nullptr)
        *width = fPreferredWidth;
    if (height != nullptr)
        *height = fPreferredHeight;
}

void BMenu::ResizeToPreferred()
{
    float width, height;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
    // The frames from GetPreferredSize used the old bounds; this fits them to the new ones.
    LayoutItems();
}

BPoint BMenu::ScreenLocation()
{
    BMenu* super = Supermenu();
    if (super == nullptr || fSuperitem == nullptr)
        return BPoint(0, 0);
    BRect frame = super->ConvertToScreen(fSuperitem->Frame());
    // A bar's menu opens below its title. Otherwise it opens to the right, raised by its top
    // margin so the first item lines up with the superitem: for a top of 100 and a margin of 5,
    // the menu starts at 95.
    if (super->Layout() == B_ITEMS_IN_ROW)
        return BPoint(frame.left, frame.bottom + 1);
    return BPoint(frame.right + 1, frame.top - fPad[1]);
}

int32 BMenu::ItemIndexAt(BPoint where) const
{
    // Separators and disabled items are found too; callers needing a usable row check
    // IsSelectable.
    for (int32 i = 0; i < CountItems(); i++)
        if (fItems[i]->fFrame.Contains(where))
            return i;
    return -1;
}

bool BMenu::IsSelectable(int32 index) const
{
    BMenuItem* item = ItemAt(index);
    return item != nullptr && !item->IsSeparator() && item->IsEnabled();
}

int32 BMenu::NextSelectable(int32 index, int32 direction) const
{
    int32 count = CountItems();
    if (count == 0)
        return -1;
    // With no selection, the start lies just outside the list, so the first step lands on the
    // first item going forward or the last going back.
    if (index < 0)
        index = direction > 0 ? -1 : count;
    for (int32 step = 1; step <= count; step++) {
        // Adding count before the second % corrects C++'s negative remainder: from 0 going back in
        // 4 items, -1 becomes 3. The last step returns to the starting item, so a lone selectable
        // item finds itself.
        int32 candidate = ((index + step * direction) % count + count) % count;
        if (IsSelectable(candidate))
            return candidate;
    }
    return -1;
}

// Moves the highlight so that the old item loses it before the new one gains it. An index outside
// the list clears the selection.
void BMenu::SetSelectedIndex(int32 index)
{
    if (index == fSelected)
        return;
    if (BMenuItem* old = ItemAt(fSelected))
        old->Highlight(false);
    fSelected = ItemAt(index) != nullptr ? index : -1;
    if (BMenuItem* item = ItemAt(fSelected))
        item->Highlight(true);
}

// -- Drawing ---------------------------------------------------------------------------

void BMenu::Draw(BRect updateRect)
{
    // The frame is drawn first, so the items paint over it.
    if (fLayout == B_ITEMS_IN_COLUMN)
        look::DrawMenuFrame(this, Bounds());
    for (BMenuItem* item : fItems)
        if (item->Frame().Intersects(updateRect))
            item->Draw();
}
