// An outline list: a list view whose items form a tree by their outline levels. The full
// list holds every item in tree order; the list shows only the items whose superitems are
// all expanded, so the BListView calls (ItemAt, CountItems, IndexOf, CurrentSelection,
// Select) count shown rows, and the FullList calls count every item.
//
// An item with subitems has a disclosure triangle: a click on it expands or collapses the
// item, as do the right and left arrows (which also step into the first subitem and back
// to the superitem). Collapsing deselects what it hides.
#pragma once

#include "kits/interface/ListView.h"

class BOutlineListView : public BListView {
public:
    BOutlineListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
                     uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                     uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
    virtual ~BOutlineListView();

    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;

    // Adds the item as the last subitem of superitem (a top item without one).
    virtual bool AddUnder(BListItem* item, BListItem* superitem);
    // At the end of, or at an index of, the full list; the item keeps its own level.
    bool AddItem(BListItem* item) override;
    bool AddItem(BListItem* item, int32 fullListIndex) override;
    // Removes the item with its subitems, which go back to the caller too.
    bool RemoveItem(BListItem* item) override;
    BListItem* RemoveItem(int32 fullListIndex) override;
    bool RemoveItems(int32 fullListIndex, int32 count) override;
    // The new item takes the old one's place in the tree, its level and its subitems.
    bool ReplaceItem(int32 fullListIndex, BListItem* item) override;
    void MakeEmpty() override;

    BListItem* FullListItemAt(int32 fullListIndex) const;
    int32 FullListIndexOf(BPoint point) const;
    int32 FullListIndexOf(BListItem* item) const;
    BListItem* FullListFirstItem() const { return FullListItemAt(0); }
    BListItem* FullListLastItem() const { return FullListItemAt(FullListCountItems() - 1); }
    bool FullListHasItem(BListItem* item) const { return FullListIndexOf(item) >= 0; }
    int32 FullListCountItems() const { return int32(fFullList.size()); }
    int32 FullListCurrentSelection(int32 index = 0) const;
    bool FullListIsEmpty() const { return fFullList.empty(); }

    virtual void Expand(BListItem* item);
    virtual void Collapse(BListItem* item);
    bool IsExpanded(int32 fullListIndex) const;
    // The item's superitem, null for a top item or one not in the list.
    BListItem* Superitem(const BListItem* item) const;
    int32 CountItemsUnder(BListItem* under, bool oneLevelOnly) const;
    BListItem* ItemUnderAt(BListItem* under, bool oneLevelOnly, int32 index) const;

protected:
    virtual void ExpandOrCollapse(BListItem* item, bool expand);
    // Where an item's triangle is drawn in its row.
    virtual BRect LatchRect(BRect itemRect, int32 level) const;
    virtual void DrawLatch(BRect itemRect, int32 level, bool collapsed, bool highlighted,
                           bool misTracked);

private:
    void DrawRow(BListItem* item, int32 index, BRect frame) override;
    void UpdateAllItems() override;
    // Marks items with subitems and shows those whose superitems are expanded.
    void Rebuild();
    // One past the item's last subitem in the full list.
    int32 EndOfSubtree(int32 fullListIndex) const;

    std::vector<BListItem*> fFullList;
};
