// An item of a list view: its height and width, whether it is selected and enabled, and
// for outline lists its level and whether its subitems show. The list draws it through
// DrawItem and sizes it through Update, which the list calls when the item joins it and
// when the list's font changes. Lists never delete their items.
#pragma once

#include "kits/support/Rect.h"
#include "platform/SupportDefs.h"

class BFont;
class BView;

class BListItem {
public:
    explicit BListItem(uint32 outlineLevel = 0, bool expanded = true);
    virtual ~BListItem();

    float Height() const { return fHeight; }
    float Width() const { return fWidth; }
    bool IsSelected() const { return fSelected; }
    void Select() { fSelected = true; }
    void Deselect() { fSelected = false; }
    virtual void SetEnabled(bool enabled) { fEnabled = enabled; }
    bool IsEnabled() const { return fEnabled; }
    void SetHeight(float height) { fHeight = height; }
    void SetWidth(float width) { fWidth = width; }

    // frame: the item's row in the owner's coordinates. complete asks for the background
    // too (the list does not clear rows before drawing them).
    virtual void DrawItem(BView* owner, BRect frame, bool complete = false) = 0;
    // The default takes the owner's width and the font's height.
    virtual void Update(BView* owner, const BFont* font);

    bool IsExpanded() const { return fExpanded; }
    void SetExpanded(bool expanded) { fExpanded = expanded; }
    uint32 OutlineLevel() const { return fLevel; }
    void SetOutlineLevel(uint32 level) { fLevel = level; }

private:
    friend class BOutlineListView;

    BListItem(const BListItem&) = delete;
    BListItem& operator=(const BListItem&) = delete;

    float fWidth = 0;
    float fHeight = 0;
    uint32 fLevel;
    bool fExpanded;
    bool fSelected = false;
    bool fEnabled = true;
    // Set by an outline list: the next item of its full list is deeper.
    bool fHasSubitems = false;
};
