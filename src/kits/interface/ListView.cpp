// Sections: construction and hooks, items, rows and scrolling, selection, the mouse, the
// keyboard.
#include "kits/interface/ListView.h"

#include "kits/app/Message.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/ListItem.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// A press that moves farther than this is a drag.
constexpr float kDragSlop = 4;

} // namespace

// -- Construction and hooks --------------------------------------------------------------

BListView::BListView(BRect frame, const char* name, list_view_type type, uint32 resizingMode,
                     uint32 flags)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS), BInvoker(),
      fType(type)
{
    SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
    SetLowColor(ViewColor());
}

BListView::~BListView() = default;

void BListView::AttachedToWindow()
{
    // A target set before the list was attached is kept; otherwise its messages go to the window.
    if (!Messenger().IsValid())
        SetTarget(Window());
    // Items added before there was a window have not been measured, so they are measured here
    // first; ItemsChanged then builds the row positions from their heights.
    UpdateAllItems();
    ItemsChanged(0);
}

void BListView::UpdateAllItems()
{
    for (BListItem* item : fItems)
        UpdateItem(item);
}

void BListView::TargetedByScrollView(BScrollView* scrollView)
{
    fScrollView = scrollView;
    UpdateScrollBars();
}

void BListView::MakeFocus(bool focus)
{
    if (focus == IsFocus())
        return;
    // The base class goes first, so that the rows invalidated below are drawn with the new focus
    // state.
    BView::MakeFocus(focus);
    if (fScrollView != nullptr)
        fScrollView->SetBorderHighlighted(focus);
    // The selection's colour shows whether the list has the keyboard.
    for (int32 i = 0; i < CountItems(); i++)
        if (fItems[i]->IsSelected())
            InvalidateItem(i);
}

void BListView::WindowActivated(bool)
{
    if (IsFocus())
        for (int32 i = 0; i < CountItems(); i++)
            if (fItems[i]->IsSelected())
                InvalidateItem(i);
}

void BListView::FrameResized(float, float)
{
    // A new size changes how much of the list is visible, and row frames reach to the right edge
    // of the bounds, so both the bars and the rows are out of date.
    UpdateScrollBars();
    Invalidate();
}

void BListView::SetFont(const BFont* font, uint32 mask)
{
    // The order matters: UpdateItem reads the font back from the view, and ItemsChanged needs the
    // heights measured with it.
    BView::SetFont(font, mask);
    UpdateAllItems();
    ItemsChanged(0);
}

void BListView::GetPreferredSize(float* width, float* height)
{
    float widest = 0;
    for (BListItem* item : fItems)
        widest = std::max(widest, item->Width());
    if (width != nullptr)
        *width = std::max(widest, Bounds().Width());
    // The last entry of fTops is the height of all rows in pixels; three rows of 14 give 42, and
    // so a height of 41 in the manner of BRect. An empty list gives 0.
    if (height != nullptr)
        *height = std::max(fTops.back() - 1, 0.0f);
}

// -- Items -------------------------------------------------------------------------------

void BListView::UpdateItem(BListItem* item)
{
    // Without a window nothing is measured; AttachedToWindow makes up for it.
    if (Window() == nullptr)
        return;
    BFont font;
    GetFont(&font);
    item->Update(this, &font);
}

bool BListView::AddItem(BListItem* item)
{
    return BListView::AddItem(item, CountItems());
}

bool BListView::AddItem(BListItem* item, int32 atIndex)
{
    // An index equal to the count appends. An item can be in the list just once, because its
    // selected state is stored in the item and IndexOf finds the first match.
    if (item == nullptr || atIndex < 0 || atIndex > CountItems() || HasItem(item))
        return false;
    fItems.insert(fItems.begin() + atIndex, item);
    // The anchor and the cursor stay with their items: inserting at 2 moves an anchor at 3 to 4.
    if (fAnchor >= atIndex)
        fAnchor++;
    if (fCursor >= atIndex)
        fCursor++;
    UpdateItem(item);
    ItemsChanged(atIndex);
    return true;
}

bool BListView::RemoveItem(BListItem* item)
{
    // For an item that is not in the list IndexOf gives -1, which the other overload turns down
    // with null.
    return BListView::RemoveItem(IndexOf(item)) != nullptr;
}

BListItem* BListView::RemoveItem(int32 index)
{
    BListItem* item = ItemAt(index);
    if (item == nullptr)
        return nullptr;
    bool wasSelected = item->IsSelected();
    // The item goes back to the caller, who may add it to a list again, so it must not take its
    // selected state along.
    item->Deselect();
    fItems.erase(fItems.begin() + index);
    // A mark on the removed row is cleared, and one on a later row moves up with its item.
    for (int32* mark : {&fAnchor, &fCursor}) {
        if (*mark == index)
            *mark = -1;
        else if (*mark > index)
            (*mark)--;
    }
    // Otherwise a second click on the row that slid into this place could pass for a double click.
    if (fPressIndex == index)
        fPressIndex = -1;
    // Row positions are rebuilt before the selection is reported, so that a SelectionChanged
    // override finds the list consistent.
    ItemsChanged(index);
    if (wasSelected)
        SelectionDone();
    return item;
}

bool BListView::RemoveItems(int32 index, int32 count)
{
    if (index < 0 || count < 0 || index + count > CountItems())
        return false;
    // Later rows move up after each removal, so the same index is removed count times. Each
    // selected item among them reports a selection change of its own.
    for (int32 i = 0; i < count; i++)
        BListView::RemoveItem(index);
    return true;
}

void BListView::MakeEmpty()
{
    // This has to be asked before the loop deselects the items. However many were selected, the
    // change is reported once.
    bool hadSelection = CurrentSelection() >= 0;
    for (BListItem* item : fItems)
        item->Deselect();
    fItems.clear();
    fAnchor = fCursor = fPressIndex = -1;
    ScrollTo(BPoint(0, 0));
    ItemsChanged(0);
    if (hadSelection)
        SelectionDone();
}

bool BListView::ReplaceItem(int32 index, BListItem* item)
{
    if (ItemAt(index) == nullptr || item == nullptr || HasItem(item))
        return false;
    // A change is reported when the row's selected state differs between the two items. The old
    // item is neither deleted nor returned, so the caller needs a pointer of its own to it.
    bool selectionChanged = fItems[index]->IsSelected() != item->IsSelected();
    fItems[index]->Deselect();
    fItems[index] = item;
    UpdateItem(item);
    ItemsChanged(index);
    if (selectionChanged)
        SelectionDone();
    return true;
}

bool BListView::SwapItems(int32 a, int32 b)
{
    if (ItemAt(a) == nullptr || ItemAt(b) == nullptr)
        return false;
    std::swap(fItems[a], fItems[b]);
    // The two items may differ in height, which shifts the rows between them, so positions are
    // rebuilt from the upper one.
    ItemsChanged(std::min(a, b));
    return true;
}

bool BListView::MoveItem(int32 from, int32 to)
{
    if (ItemAt(from) == nullptr || ItemAt(to) == nullptr)
        return false;
    BListItem* item = fItems[from];
    fItems.erase(fItems.begin() + from);
    // The target is the index after the removal: moving 0 to 2 in A B C D gives B C A D.
    fItems.insert(fItems.begin() + to, item);
    ItemsChanged(std::min(from, to));
    return true;
}

// Items that compare equal keep their order, which qsort does not promise.
void BListView::SortItems(int (*compare)(const void*, const void*))
{
    if (compare == nullptr)
        return;
    // The comparison takes pointers to the item pointers, as qsort's does.
    std::stable_sort(
        fItems.begin(), fItems.end(),
        [compare](BListItem* const& a, BListItem* const& b) { return compare(&a, &b) < 0; });
    // Both marks are indexes, and after sorting they would point at other items.
    fAnchor = fCursor = -1;
    ItemsChanged(0);
}

void BListView::SetShownItems(std::vector<BListItem*> items, bool selectionChanged)
{
    // The marks are carried over as items, since indexes mean nothing in the new list. A marked
    // item that is no longer shown gives -1. Items are not measured here; their heights are used
    // as they stand.
    BListItem* anchor = ItemAt(fAnchor);
    BListItem* cursor = ItemAt(fCursor);
    fItems = std::move(items);
    fAnchor = IndexOf(anchor);
    fCursor = IndexOf(cursor);
    fPressIndex = -1;
    ItemsChanged(0);
    if (selectionChanged)
        SelectionDone();
}

BListItem* BListView::ItemAt(int32 index) const
{
    return index >= 0 && index < CountItems() ? fItems[index] : nullptr;
}

int32 BListView::IndexOf(BListItem* item) const
{
    auto found = std::find(fItems.begin(), fItems.end(), item);
    return item == nullptr || found == fItems.end() ? -1 : int32(found - fItems.begin());
}

int32 BListView::IndexOf(BPoint point) const
{
    // Only the vertical position counts. Points above the first row or below the last belong to no
    // row.
    if (point.y < 0 || point.y >= fTops.back())
        return -1;
    // This finds the first top beyond the point, and the row is the one before it. With tops 0, 14
    // and 28, a y of 14 finds entry 2 and so row 1, while 13.5 gives row 0.
    auto after = std::upper_bound(fTops.begin(), fTops.end(), point.y);
    return int32(after - fTops.begin()) - 1;
}

BListItem* BListView::FirstItem() const
{
    return ItemAt(0);
}

BListItem* BListView::LastItem() const
{
    return ItemAt(CountItems() - 1);
}

// -- Rows and scrolling ------------------------------------------------------------------

void BListView::ItemsChanged(int32 from)
{
    // fTops holds one entry more than there are items: the top of each row, then the total height.
    // Entries up to and including the starting row are reused, so a caller must pass the first row
    // that changed.
    fTops.resize(fItems.size() + 1);
    from = std::clamp(from, int32(0), CountItems());
    // Rows start on whole pixels and are at least one high, which keeps the tops strictly rising
    // for the binary search in IndexOf. Heights of 13.2 and 0 give tops 0, 14 and 15.
    for (int32 i = from; i < CountItems(); i++)
        fTops[i + 1] = fTops[i] + std::max(1.0f, std::ceil(fItems[i]->Height()));
    UpdateScrollBars();
    if (Window() == nullptr)
        return;
    BRect bounds = Bounds();
    // Rows above the change stay as drawn. If the change lies below the visible part, the
    // rectangle becomes invalid and nothing is redrawn.
    bounds.top = std::max(bounds.top, fTops[from]);
    if (bounds.IsValid())
        Invalidate(bounds);
}

BRect BListView::ItemFrame(int32 index) const
{
    if (ItemAt(index) == nullptr)
        return BRect();
    // The bottom edge is inclusive, so a row from 0 to the next top at 14 has the frame 0 to 13.
    return BRect(0, fTops[index], Bounds().right, fTops[index + 1] - 1);
}

void BListView::InvalidateItem(int32 index)
{
    BRect frame = ItemFrame(index);
    if (frame.IsValid() && Window() != nullptr)
        Invalidate(frame);
}

void BListView::UpdateScrollBars()
{
    BRect bounds = Bounds();
    if (BScrollBar* bar = ScrollBar(B_VERTICAL)) {
        float total = fTops.back();
        float visible = bounds.Height() + 1;
        float step = CountItems() > 0 ? std::ceil(fItems[0]->Height()) : 20;
        // The range ends where the last row touches the bottom edge: 420 pixels of rows in a view
        // of 100 give 0 to 320.
        bar->SetRange(0, std::max(0.0f, total - visible));
        bar->SetProportion(total > 0 ? std::min(1.0f, visible / total) : 1);
        // A page step is one row short of the visible height, so that a row of the old page stays
        // in sight.
        bar->SetSteps(step, std::max(step, visible - step));
    }
    if (BScrollBar* bar = ScrollBar(B_HORIZONTAL)) {
        float widest = 0;
        for (BListItem* item : fItems)
            widest = std::max(widest, item->Width());
        float visible = bounds.Width() + 1;
        bar->SetRange(0, std::max(0.0f, widest - visible));
        bar->SetProportion(widest > 0 ? std::min(1.0f, visible / widest) : 1);
        bar->SetSteps(10, std::max(10.0f, visible - 10));
    }
}

void BListView::ScrollToSelection()
{
    // With nothing selected the index is -1 and the frame invalid, so the view stays where it is.
    BRect frame = ItemFrame(CurrentSelection());
    if (!frame.IsValid())
        return;
    // The view moves as little as possible: a row above goes to the top edge, one below to the
    // bottom edge. A row ending at 299 in bounds of height 99 scrolls to 200.
    BRect bounds = Bounds();
    if (frame.top < bounds.top)
        ScrollTo(BPoint(bounds.left, frame.top));
    else if (frame.bottom > bounds.bottom)
        ScrollTo(BPoint(bounds.left, std::max(0.0f, frame.bottom - bounds.Height())));
}

void BListView::Draw(BRect updateRect)
{
    // IndexOf gives -1 when no row lies at the top of the update rectangle; drawing then starts at
    // row 0.
    int32 first = std::max(int32(0), IndexOf(BPoint(0, updateRect.top)));
    for (int32 i = first; i < CountItems() && fTops[i] <= updateRect.bottom; i++)
        DrawRow(fItems[i], i, ItemFrame(i));
}

void BListView::DrawRow(BListItem* item, int32, BRect frame)
{
    item->DrawItem(this, frame, true);
}

// -- Selection ---------------------------------------------------------------------------

void BListView::SetSelectionMessage(BMessage* message)
{
    // The list owns the message from here on, and the one it held before is deleted.
    fSelectionMessage.reset(message);
}

void BListView::SetInvocationMessage(BMessage* message)
{
    SetMessage(message);
}

uint32 BListView::SelectionCommand() const
{
    return fSelectionMessage != nullptr ? fSelectionMessage->what : 0;
}

void BListView::SetListType(list_view_type type)
{
    fType = type;
    if (type == B_SINGLE_SELECTION_LIST) {
        // A single-selection list can have one selected row at most, so the first selected one is
        // kept.
        int32 keep = CurrentSelection();
        if (keep >= 0)
            DeselectExcept(keep, keep);
    }
}

// Changes and redraws one row without reporting it. The result says whether anything changed, so
// that callers can handle many rows and then call SelectionDone once.
bool BListView::SetSelected(int32 index, bool selected)
{
    BListItem* item = ItemAt(index);
    if (item == nullptr || item->IsSelected() == selected)
        return false;
    if (selected)
        item->Select();
    else
        item->Deselect();
    InvalidateItem(index);
    return true;
}

void BListView::Select(int32 index, bool extend)
{
    Select(index, index, extend);
}

void BListView::Select(int32 from, int32 to, bool extend)
{
    if (from > to)
        std::swap(from, to);
    if (ItemAt(from) == nullptr || ItemAt(to) == nullptr)
        return;
    if (fType == B_SINGLE_SELECTION_LIST) {
        // A single-selection list takes the higher of the two indexes, as they have been put in
        // order by now.
        from = to;
        extend = false;
    }
    bool changed = false;
    if (!extend) {
        for (int32 i = 0; i < CountItems(); i++)
            if (i < from || i > to)
                changed |= SetSelected(i, false);
    }
    for (int32 i = from; i <= to; i++)
        changed |= SetSelected(i, true);
    // The anchor becomes the lower end and the cursor the upper one, whichever way round the
    // caller gave them. Callers that extend from a fixed anchor must put both back afterwards.
    fAnchor = from;
    fCursor = to;
    if (changed)
        SelectionDone();
}

bool BListView::IsItemSelected(int32 index) const
{
    BListItem* item = ItemAt(index);
    return item != nullptr && item->IsSelected();
}

int32 BListView::CurrentSelection(int32 index) const
{
    if (index < 0)
        return -1;
    // The argument counts selected rows, not rows: with 2, 5 and 7 selected, 1 gives 5. The
    // countdown moves on selected rows alone, because && skips it for the others.
    for (int32 i = 0; i < CountItems(); i++)
        if (fItems[i]->IsSelected() && index-- == 0)
            return i;
    return -1;
}

void BListView::DeselectAll()
{
    bool changed = false;
    for (int32 i = 0; i < CountItems(); i++)
        changed |= SetSelected(i, false);
    if (changed)
        SelectionDone();
}

void BListView::DeselectExcept(int32 exceptFrom, int32 exceptTo)
{
    bool changed = false;
    for (int32 i = 0; i < CountItems(); i++)
        if (i < exceptFrom || i > exceptTo)
            changed |= SetSelected(i, false);
    if (changed)
        SelectionDone();
}

void BListView::Deselect(int32 index)
{
    if (SetSelected(index, false))
        SelectionDone();
}

void BListView::SelectionChanged() {}

void BListView::SelectionDone()
{
    SelectionChanged();
    if (fSelectionMessage != nullptr)
        Invoke(fSelectionMessage.get());
}

status_t BListView::Invoke(BMessage* message)
{
    // The indexes go into a copy, so they do not pile up in the stored message from one call to
    // the next.
    BMessage copy;
    if (!StampedCopy(message, this, &copy))
        return B_BAD_VALUE;
    // With rows 1 and 4 selected, "index" holds 1 and 4, in row order. After the last row is
    // deselected the message carries no index from here.
    for (int32 i = 0; i < CountItems(); i++)
        if (fItems[i]->IsSelected())
            copy.AddInt32("index", i);
    return BInvoker::Invoke(&copy);
}

// -- The mouse ---------------------------------------------------------------------------

void BListView::MouseDown(BPoint where)
{
    if ((Flags() & B_NAVIGABLE) && !IsFocus())
        MakeFocus(true);
    int32 index = IndexOf(where);
    BListItem* item = ItemAt(index);
    // A press on a disabled row or below the last one leaves the selection alone, though the list
    // may have taken the focus.
    if (item == nullptr || !item->IsEnabled())
        return;
    int32 clicks = 1, mods = 0;
    if (BMessage* current = Window()->CurrentMessage()) {
        current->FindInt32("clicks", &clicks);
        current->FindInt32("modifiers", &mods);
    }
    // The second click must hit the row of the previous press, and that row must still be
    // selected; a Command click that deselected it does not invoke.
    if (clicks >= 2 && index == fPressIndex && item->IsSelected()) {
        Invoke();
        return;
    }
    fPressIndex = index;
    fPressPoint = where;
    // Noted before the selection changes below, since InitiateDrag is told whether the row was
    // selected before the press.
    fPressSelected = item->IsSelected();
    fDragStarted = false;
    fTracking = true;
    if (fType == B_MULTIPLE_SELECTION_LIST && (mods & B_SHIFT_KEY) && ItemAt(fAnchor) != nullptr) {
        // Select moves the anchor to the lower end, so it is put back. With the anchor at 5, a
        // Shift click on 2 selects 2 to 5, and a later one on 7 must select 5 to 7.
        int32 anchor = fAnchor;
        Select(anchor, index, (mods & B_COMMAND_KEY) != 0);
        fAnchor = anchor;
        fCursor = index;
    } else if (fType == B_MULTIPLE_SELECTION_LIST && (mods & B_COMMAND_KEY)) {
        if (item->IsSelected())
            Deselect(index);
        else
            Select(index, true);
        // Deselect leaves the marks alone, so they are set here for both cases.
        fAnchor = fCursor = index;
    } else {
        Select(index);
    }
    // Pointer movement keeps coming while the button is down, even outside the list.
    SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}

void BListView::MouseMoved(BPoint where, uint32, const BMessage*)
{
    if (!fTracking || fPressIndex < 0 || fDragStarted)
        return;
    if (std::fabs(where.x - fPressPoint.x) > kDragSlop ||
        std::fabs(where.y - fPressPoint.y) > kDragSlop) {
        // While InitiateDrag returns false, tracking goes on and it is asked again at the next
        // move beyond the slop.
        fDragStarted = InitiateDrag(fPressPoint, fPressIndex, fPressSelected);
        if (fDragStarted)
            return;
    }
    // In a single-selection list the selection follows the pressed pointer.
    if (fType == B_SINGLE_SELECTION_LIST) {
        int32 index = IndexOf(where);
        BListItem* item = ItemAt(index);
        if (item != nullptr && item->IsEnabled() && !item->IsSelected()) {
            Select(index);
            // The remembered row follows the selection, so a click on the row where the pointer
            // ended can count as the second of a double click.
            fPressIndex = index;
        }
    }
}

void BListView::MouseUp(BPoint)
{
    // The row stays remembered for a double click.
    fTracking = false;
    fDragStarted = false;
}

// By default nothing is dragged. An override that starts a drag returns true, which ends the
// tracking of the selection in MouseMoved.
bool BListView::InitiateDrag(BPoint, int32, bool)
{
    return false;
}

// -- The keyboard ------------------------------------------------------------------------

int32 BListView::MoveFrom(int32 index, int32 steps) const
{
    // The start may lie one place outside the list: -1 with a positive step finds the first
    // enabled row, the count with a negative one the last.
    int32 count = CountItems();
    if (count == 0)
        return -1;
    int32 direction = steps < 0 ? -1 : 1;
    int32 target = index;
    int32 last = index;
    for (int32 moved = 0; moved < std::abs(steps);) {
        target += direction;
        if (target < 0 || target >= count)
            break;
        // Disabled rows are passed over without being counted: with row 2 disabled, one step from
        // 1 leads to 3. At the end of the list the last enabled row reached is returned, or the
        // start itself if there was none, which KeyboardSelect ignores when it is outside the
        // list.
        if (fItems[target]->IsEnabled()) {
            last = target;
            moved++;
        }
    }
    return last;
}

void BListView::KeyboardSelect(int32 index, bool extend)
{
    if (ItemAt(index) == nullptr)
        return;
    if (extend && fType == B_MULTIPLE_SELECTION_LIST && ItemAt(fAnchor) != nullptr) {
        // As with a Shift click, the anchor has to survive Select so that the range can shrink and
        // turn round.
        int32 anchor = fAnchor;
        Select(anchor, index);
        fAnchor = anchor;
        fCursor = index;
    } else {
        Select(index);
    }
    // The row just reached is brought into view, not the first selected one, which in a range
    // extended downwards is the anchor.
    BRect frame = ItemFrame(index);
    BRect bounds = Bounds();
    if (frame.top < bounds.top)
        ScrollTo(BPoint(bounds.left, frame.top));
    else if (frame.bottom > bounds.bottom)
        ScrollTo(BPoint(bounds.left, std::max(0.0f, frame.bottom - bounds.Height())));
}

void BListView::KeyDown(const char* bytes, int32 numBytes)
{
    // Sending an empty list's keys to the base class also guards the use of the first item below.
    if (numBytes != 1 || CountItems() == 0) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    int32 mods = 0;
    if (BMessage* current = Window()->CurrentMessage())
        current->FindInt32("modifiers", &mods);
    bool extend = (mods & B_SHIFT_KEY) != 0;
    // Without a valid cursor the first selected row takes its place; -1 means there is neither.
    int32 cursor = ItemAt(fCursor) != nullptr ? fCursor : CurrentSelection();
    // A page is one row less than fits, going by the first row's height, and at least one: 100
    // pixels with rows of 14 give 6.
    int32 page = std::max(
        int32(1),
        int32((Bounds().Height() + 1) / std::max(1.0f, std::ceil(fItems[0]->Height()))) - 1);
    switch (bytes[0]) {
    case B_UP_ARROW:
        // With no cursor, Up starts from the last enabled row and Down from the first.
        KeyboardSelect(cursor < 0 ? MoveFrom(CountItems(), -1) : MoveFrom(cursor, -1), extend);
        return;
    case B_DOWN_ARROW:
        KeyboardSelect(cursor < 0 ? MoveFrom(-1, 1) : MoveFrom(cursor, 1), extend);
        return;
    case B_HOME:
        KeyboardSelect(MoveFrom(-1, 1), extend);
        return;
    case B_END:
        KeyboardSelect(MoveFrom(CountItems(), -1), extend);
        return;
    case B_PAGE_UP:
        KeyboardSelect(cursor < 0 ? MoveFrom(-1, 1) : MoveFrom(cursor, -page), extend);
        return;
    case B_PAGE_DOWN:
        KeyboardSelect(cursor < 0 ? MoveFrom(-1, 1) : MoveFrom(cursor, page), extend);
        return;
    case B_SPACE:
        if (fType == B_MULTIPLE_SELECTION_LIST && ItemAt(cursor) != nullptr) {
            if (IsItemSelected(cursor))
                Deselect(cursor);
            else
                Select(cursor, true);
            fAnchor = fCursor = cursor;
            return;
        }
        // In a single-selection list Space is not used here and goes on to the base class.
        break;
    case B_ENTER:
        // Without an invocation message Enter goes on to the window's default button.
        if (CurrentSelection() >= 0 && InvocationMessage() != nullptr) {
            Invoke();
            return;
        }
        break;
    default:
        break;
    }
    BView::KeyDown(bytes, numBytes);
}
