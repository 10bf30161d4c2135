/*
 * Shows a tree as a flat list. fFullList holds the items in tree order, each followed by its
 * subitems, and the levels together with that order tell whose subitem an item is; the base list
 * view is given just the rows that aren't inside a collapsed item. Adding, removing, replacing and
 * expanding change the full list or an item's state and then call Rebuild, which works out the
 * shown rows afresh. Indexes are therefore of two kinds: a fullListIndex counts hidden items too,
 * while mouse and keyboard handling use positions among the shown rows.
 */
#include "kits/interface/OutlineListView.h"

#include "kits/app/Message.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/ListItem.h"
#include "kits/interface/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Each level indents by this much; the triangle sits in the indent left of the item.
constexpr float kIndent = 14;

} // namespace

BOutlineListView::BOutlineListView(BRect frame, const char* name, list_view_type type,
                                   uint32 resizingMode, uint32 flags)
    : BListView(frame, name, type, resizingMode, flags)
{
}

BOutlineListView::~BOutlineListView() = default;

// -- The full list -----------------------------------------------------------------------

void BOutlineListView::Rebuild()
{
    // An item has subitems exactly when the next one is deeper: with levels 0, 1, 1, 0 that is the
    // first one and no other.
    for (size_t i = 0; i < fFullList.size(); i++)
        fFullList[i]->fHasSubitems =
            i + 1 < fFullList.size() && fFullList[i + 1]->fLevel > fFullList[i]->fLevel;
    std::vector<BListItem*> shown;
    bool selectionChanged = false;
    // UINT32_MAX means nothing is being skipped; otherwise this is the level of the collapsed item
    // passed last. For levels 0, 1, 2, 1 with the second item collapsed it becomes 1, so the 2 is
    // left out and the next 1 ends the skipping.
    uint32 hiddenBelow = UINT32_MAX;
    for (BListItem* item : fFullList) {
        if (hiddenBelow != UINT32_MAX && item->fLevel > hiddenBelow) {
            // A hidden row can't stay selected; the change is handed on with the new rows.
            if (item->IsSelected()) {
                item->Deselect();
                selectionChanged = true;
            }
            continue;
        }
        hiddenBelow = UINT32_MAX;
        shown.push_back(item);
        if (item->fHasSubitems && !item->IsExpanded())
            hiddenBelow = item->fLevel;
    }
    SetShownItems(std::move(shown), selectionChanged);
}

int32 BOutlineListView::EndOfSubtree(int32 fullListIndex) const
{
    // The result is one past the item's last subitem, at whatever depth. For levels 0, 1, 2, 1,
    // index 1 gives 3; an item without subitems gives its own index plus one.
    uint32 level = fFullList[fullListIndex]->fLevel;
    int32 end = fullListIndex + 1;
    while (end < FullListCountItems() && fFullList[end]->fLevel > level)
        end++;
    return end;
}

bool BOutlineListView::AddUnder(BListItem* item, BListItem* superitem)
{
    if (superitem == nullptr)
        return AddItem(item);
    int32 super = FullListIndexOf(superitem);
    if (item == nullptr || super < 0 || FullListHasItem(item))
        return false;
    item->fLevel = superitem->fLevel + 1;
    // After the superitem's last subitem: subitems keep the order they were added in.
    fFullList.insert(fFullList.begin() + EndOfSubtree(super), item);
    UpdateItem(item);
    Rebuild();
    return true;
}

bool BOutlineListView::AddItem(BListItem* item)
{
    return AddItem(item, FullListCountItems());
}

bool BOutlineListView::AddItem(BListItem* item, int32 fullListIndex)
{
    if (item == nullptr || fullListIndex < 0 || fullListIndex > FullListCountItems() ||
        FullListHasItem(item))
        return false;
    // The item's own level is kept, so that and the position decide its superitem; deeper items
    // right after it become its subitems.
    fFullList.insert(fFullList.begin() + fullListIndex, item);
    UpdateItem(item);
    Rebuild();
    return true;
}

bool BOutlineListView::RemoveItem(BListItem* item)
{
    return RemoveItem(FullListIndexOf(item)) != nullptr;
}

BListItem* BOutlineListView::RemoveItem(int32 fullListIndex)
{
    BListItem* item = FullListItemAt(fullListIndex);
    if (item == nullptr)
        return nullptr;
    // The subitems go too, but just the item itself is returned, and nothing is deleted here.
    int32 end = EndOfSubtree(fullListIndex);
    bool selectionChanged = false;
    for (int32 i = fullListIndex; i < end; i++) {
        selectionChanged |= fFullList[i]->IsSelected();
        fFullList[i]->Deselect();
    }
    fFullList.erase(fFullList.begin() + fullListIndex, fFullList.begin() + end);
    Rebuild();
    // Called after Rebuild, so a handler finds the new rows, and once however many selected items
    // went.
    if (selectionChanged)
        SelectionDone();
    return item;
}

bool BOutlineListView::RemoveItems(int32 fullListIndex, int32 count)
{
    if (fullListIndex < 0 || count < 0 || fullListIndex + count > FullListCountItems())
        return false;
    // Whole subtrees go; the count is of the items asked for, subitems included.
    int32 end = fullListIndex + count;
    while (fullListIndex < end && fullListIndex < FullListCountItems()) {
        // Measured before the removal. With levels 0, 1, 1, 0 and a count of 2 from index 0, the
        // first subtree has 3 items, so end drops to -1 and the loop stops with the last item
        // left.
        int32 removed = EndOfSubtree(fullListIndex) - fullListIndex;
        RemoveItem(fullListIndex);
        end -= removed;
    }
    return true;
}

bool BOutlineListView::ReplaceItem(int32 fullListIndex, BListItem* item)
{
    BListItem* old = FullListItemAt(fullListIndex);
    if (old == nullptr || item == nullptr || FullListHasItem(item))
        return false;
    bool wasSelected = old->IsSelected();
    old->Deselect();
    // Taking over the level keeps the old item's subitems under the new one.
    item->fLevel = old->fLevel;
    fFullList[fullListIndex] = item;
    UpdateItem(item);
    // Rebuild reports the new item deselected when it lands hidden.
    bool selected = item->IsSelected();
    Rebuild();
    // True if Rebuild has just hidden and deselected the new item; SelectionDone then isn't called
    // here for the same change.
    bool reported = selected && !item->IsSelected();
    if (!reported && wasSelected != item->IsSelected())
        SelectionDone();
    return true;
}

void BOutlineListView::MakeEmpty()
{
    fFullList.clear();
    BListView::MakeEmpty();
}

BListItem* BOutlineListView::FullListItemAt(int32 fullListIndex) const
{
    return fullListIndex >= 0 && fullListIndex < FullListCountItems() ? fFullList[fullListIndex]
                                                                      : nullptr;
}

int32 BOutlineListView::FullListIndexOf(BPoint point) const
{
    return FullListIndexOf(ItemAt(IndexOf(point)));
}

int32 BOutlineListView::FullListIndexOf(BListItem* item) const
{
    auto found = std::find(fFullList.begin(), fFullList.end(), item);
    return item == nullptr || found == fFullList.end() ? -1 : int32(found - fFullList.begin());
}

int32 BOutlineListView::FullListCurrentSelection(int32 index) const
{
    if (index < 0)
        return -1;
    // index counts down over the selected items, so 0 finds the first of them.
    for (int32 i = 0; i < FullListCountItems(); i++)
        if (fFullList[i]->IsSelected() && index-- == 0)
            return i;
    return -1;
}

void BOutlineListView::UpdateAllItems()
{
    for (BListItem* item : fFullList)
        UpdateItem(item);
}

// -- The tree ----------------------------------------------------------------------------

void BOutlineListView::Expand(BListItem* item)
{
    ExpandOrCollapse(item, true);
}

void BOutlineListView::Collapse(BListItem* item)
{
    ExpandOrCollapse(item, false);
}

void BOutlineListView::ExpandOrCollapse(BListItem* item, bool expand)
{
    if (!FullListHasItem(item) || item->IsExpanded() == expand)
        return;
    // An item without subitems keeps the state too, and it takes effect once the item gets some.
    item->SetExpanded(expand);
    Rebuild();
}

bool BOutlineListView::IsExpanded(int32 fullListIndex) const
{
    BListItem* item = FullListItemAt(fullListIndex);
    return item != nullptr && item->IsExpanded();
}

BListItem* BOutlineListView::Superitem(const BListItem* item) const
{
    int32 index = FullListIndexOf(const_cast<BListItem*>(item));
    // The index is checked first, since a null item gives -1 and must not be read.
    if (index < 0 || item->fLevel == 0)
        return nullptr;
    // The nearest earlier item that is less deep, which need not be exactly one level up.
    for (int32 i = index - 1; i >= 0; i--)
        if (fFullList[i]->fLevel < item->fLevel)
            return fFullList[i];
    return nullptr;
}

int32 BOutlineListView::CountItemsUnder(BListItem* under, bool oneLevelOnly) const
{
    int32 count = 0;
    while (ItemUnderAt(under, oneLevelOnly, count) != nullptr)
        count++;
    return count;
}

BListItem* BOutlineListView::ItemUnderAt(BListItem* under, bool oneLevelOnly, int32 index) const
{
    int32 start = 0, end = FullListCountItems();
    uint32 level = 0;
    if (under != nullptr) {
        int32 at = FullListIndexOf(under);
        if (at < 0)
            return nullptr;
        start = at + 1;
        end = EndOfSubtree(at);
        level = under->fLevel + 1;
    }
    for (int32 i = start; i < end && index >= 0; i++) {
        // Skipped items don't use up index. Under an item of level 0 followed by levels 1, 2, 1,
        // index 1 finds the third of these with oneLevelOnly and the second without.
        if (oneLevelOnly && fFullList[i]->fLevel != level)
            continue;
        if (index-- == 0)
            return fFullList[i];
    }
    return nullptr;
}

// -- Drawing and input -------------------------------------------------------------------

BRect BOutlineListView::LatchRect(BRect itemRect, int32 level) const
{
    // For level 2 and a row with left 0, top 0 and bottom 19, left is 28, right 41 and middle 9,
    // so the triangle's box runs from 4 to 14 vertically.
    float left = itemRect.left + level * kIndent;
    float middle = std::floor((itemRect.top + itemRect.bottom) / 2);
    return BRect(left, middle - 5, left + kIndent - 1, middle + 5);
}

void BOutlineListView::DrawLatch(BRect itemRect, int32 level, bool collapsed, bool, bool)
{
    look::DrawLatch(this, LatchRect(itemRect, level), !collapsed, true);
}

void BOutlineListView::DrawRow(BListItem* item, int32, BRect frame)
{
    int32 level = int32(item->OutlineLevel());
    BRect content = frame;
    content.left += (level + 1) * kIndent;
    // The indent takes the row's background; the item draws the rest.
    bool active = IsFocus() && Window() != nullptr && Window()->IsActive();
    SetHighColor(item->IsSelected() ? look::SelectionBackground(ViewColor(), active) : ViewColor());
    FillRect(BRect(frame.left, frame.top, content.left - 1, frame.bottom));
    item->DrawItem(this, content, true);
    if (item->fHasSubitems)
        DrawLatch(frame, level, !item->IsExpanded(), item->IsSelected(), false);
}

void BOutlineListView::MouseDown(BPoint where)
{
    int32 index = IndexOf(where);
    BListItem* item = ItemAt(index);
    // Tests the same rectangle that DrawRow draws in. A press there toggles the item and skips the
    // base class, so the row isn't selected and the focus has to be taken here.
    if (item != nullptr && item->fHasSubitems &&
        LatchRect(ItemFrame(index), int32(item->OutlineLevel())).Contains(where)) {
        if ((Flags() & B_NAVIGABLE) && !IsFocus())
            MakeFocus(true);
        ExpandOrCollapse(item, !item->IsExpanded());
        return;
    }
    BListView::MouseDown(where);
}

void BOutlineListView::KeyDown(const char* bytes, int32 numBytes)
{
    int32 index = CurrentSelection();
    BListItem* item = ItemAt(index);
    if (numBytes == 1 && item != nullptr) {
        switch (bytes[0]) {
        case B_RIGHT_ARROW:
        case '+':
            if (item->fHasSubitems && !item->IsExpanded())
                Expand(item);
            else if (item->fHasSubitems && bytes[0] == B_RIGHT_ARROW) {
                // The row below an expanded item is its first subitem.
                Select(index + 1);
                ScrollToSelection();
            }
            return;
        case B_LEFT_ARROW:
        case '-':
            if (item->fHasSubitems && item->IsExpanded()) {
                Collapse(item);
            } else if (bytes[0] == B_LEFT_ARROW) {
                // The superitem of a shown item is shown too, so IndexOf finds its row.
                if (BListItem* super = Superitem(item)) {
                    Select(IndexOf(super));
                    ScrollToSelection();
                }
            }
            return;
        default:
            break;
        }
    }
    BListView::KeyDown(bytes, numBytes);
}
