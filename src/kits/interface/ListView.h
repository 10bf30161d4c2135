// A list view: items in rows, one above the other, with a single or a multiple selection.
//
// Every change of the selection (by the user or by the program) calls SelectionChanged and
// sends the selection message; a double click or Enter on a selected row sends the
// invocation message. Both go to the target (the window unless set otherwise) with "when",
// "source" and an "index" for each selected row added.
//
// The mouse: a click selects; in a multiple-selection list Shift extends from the last
// click and Ctrl (B_COMMAND_KEY) adds or removes a row. The keyboard: the arrows, Home,
// End, Page Up and Page Down move the selection (Shift extends it in a multiple-selection
// list), Space toggles a row there, Enter invokes. Inside a scroll view the list keeps the
// bars' range and steps, and the border shows the keyboard focus.
#pragma once

#include "kits/app/Invoker.h"
#include "kits/interface/View.h"

#include <memory>
#include <vector>

class BListItem;

enum list_view_type {
    B_SINGLE_SELECTION_LIST,
    B_MULTIPLE_SELECTION_LIST,
};

class BListView : public BView, public BInvoker {
public:
    BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
              uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
              uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
    virtual ~BListView();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    void WindowActivated(bool active) override;
    void FrameResized(float width, float height) override;
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;
    void TargetedByScrollView(BScrollView* scrollView) override;
    void GetPreferredSize(float* width, float* height) override;

    // Items; the list never deletes them. AddItem fails for an index beyond the end.
    virtual bool AddItem(BListItem* item);
    virtual bool AddItem(BListItem* item, int32 atIndex);
    virtual bool RemoveItem(BListItem* item);
    virtual BListItem* RemoveItem(int32 index);
    virtual bool RemoveItems(int32 index, int32 count);
    virtual void MakeEmpty();
    virtual bool ReplaceItem(int32 index, BListItem* item);
    bool SwapItems(int32 a, int32 b);
    bool MoveItem(int32 from, int32 to);
    void SortItems(int (*compare)(const void*, const void*));

    BListItem* ItemAt(int32 index) const;
    // The row under the point (view coordinates), or -1.
    int32 IndexOf(BPoint point) const;
    int32 IndexOf(BListItem* item) const;
    BListItem* FirstItem() const;
    BListItem* LastItem() const;
    bool HasItem(BListItem* item) const { return IndexOf(item) >= 0; }
    int32 CountItems() const { return int32(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    BRect ItemFrame(int32 index) const;
    void InvalidateItem(int32 index);
    // Scrolls the first selected row into view.
    void ScrollToSelection();

    // The list owns the messages. The invocation message is the invoker's.
    virtual void SetSelectionMessage(BMessage* message);
    virtual void SetInvocationMessage(BMessage* message);
    BMessage* SelectionMessage() const { return fSelectionMessage.get(); }
    uint32 SelectionCommand() const;
    BMessage* InvocationMessage() const { return Message(); }
    uint32 InvocationCommand() const { return Command(); }
    virtual void SetListType(list_view_type type);
    list_view_type ListType() const { return fType; }

    // Selecting an index beyond the list does nothing. Without extend the rest of the
    // selection goes.
    void Select(int32 index, bool extend = false);
    void Select(int32 from, int32 to, bool extend = false);
    bool IsItemSelected(int32 index) const;
    // The index-th selected row, top down; -1 when there are fewer.
    int32 CurrentSelection(int32 index = 0) const;
    void DeselectAll();
    void DeselectExcept(int32 exceptFrom, int32 exceptTo);
    void Deselect(int32 index);
    virtual void SelectionChanged();

    status_t Invoke(BMessage* message = nullptr) override;
    // A press on a row has moved: true when the list started a drag of its own.
    virtual bool InitiateDrag(BPoint point, int32 itemIndex, bool initiallySelected);

private:
    friend class BOutlineListView;

    // The row's drawing; an outline list draws its latch as well.
    virtual void DrawRow(BListItem* item, int32 index, BRect frame);
    // Sizes every item for the list's font: an outline list's hidden ones too.
    virtual void UpdateAllItems();
    // An outline list shows only its visible items: it sets them here.
    void SetShownItems(std::vector<BListItem*> items, bool selectionChanged);
    void ItemsChanged(int32 from);
    void UpdateScrollBars();
    void UpdateItem(BListItem* item);
    // Applies a change of selection: redraws, then tells the hook and the target.
    void SelectionDone();
    bool SetSelected(int32 index, bool selected);
    int32 MoveFrom(int32 index, int32 steps) const;
    void KeyboardSelect(int32 index, bool extend);

    std::vector<BListItem*> fItems;
    // The top of each row and, last, the height of them all.
    std::vector<float> fTops{0};
    list_view_type fType;
    std::unique_ptr<BMessage> fSelectionMessage;
    BScrollView* fScrollView = nullptr;
    // Where Shift extends from, and the row the keyboard is on.
    int32 fAnchor = -1;
    int32 fCursor = -1;
    // A press being tracked: its row and point, and whether the row was selected before.
    int32 fPressIndex = -1;
    BPoint fPressPoint;
    bool fPressSelected = false;
    bool fDragStarted = false;
    // The button is still down on the press: fPressIndex outlives it for a double click.
    bool fTracking = false;
};
