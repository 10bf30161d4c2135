/*
 * Shows a row of tabs above a box whose container holds the selected tab's view. Mouse, keyboard,
 * attaching, adding and removing all change the selection through Select, which swaps the views
 * and moves the focus tab along with it. fSelection and fFocus are indices into fTabs, or -1 for
 * none, so RemoveTab has to adjust both when the list shrinks. Tab frames are not stored: TabFrame
 * works them out from the labels and the font for drawing and for hit testing alike.
 */
#include "kits/interface/TabView.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the first tab starts, the room around a label, and the usual width.
constexpr float kFirstTab = 4;
constexpr float kLabelPadding = 10;
constexpr float kUsualWidth = 80;
// A selected tab stands this much taller than the others.
constexpr float kRaise = 2;

float DefaultTabHeight(const BView* view)
{
    font_height fh;
    view->GetFontHeight(&fh);
    return std::ceil(fh.ascent + fh.descent + fh.leading) + 8;
}

} // namespace

BTabView::BTabView(BRect frame, const char* name, button_width width, uint32 resizingMode,
                   uint32 flags)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS), fTabWidth(width)
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    // The height must be known before LayoutContainer, which places the container below the tabs.
    fTabHeight = DefaultTabHeight(this);
    fContainer = new BView(BRect(0, 0, 10, 10), "view container", B_FOLLOW_ALL_SIDES, 0);
    fContainer->SetViewColor(ViewColor());
    LayoutContainer();
    AddChild(fContainer);
}

BTabView::~BTabView()
{
    // Each tab deletes its view, which leaves the container on the way.
    for (BTab* tab : fTabs)
        delete tab;
    fTabs.clear();
}

void BTabView::LayoutContainer()
{
    // Inside the box's lines, below the tabs.
    BRect bounds = Bounds();
    // With bounds 0, 0 to 199, 149 and a tab height of 24, the container covers 1, 25 to 198, 148.
    BRect frame(bounds.left + 1, bounds.top + fTabHeight + 1, bounds.right - 1, bounds.bottom - 1);
    // A view too small for the box gives the container a single point instead of a negative size.
    if (!frame.IsValid())
        frame = BRect(frame.left, frame.top, frame.left, frame.top);
    fContainer->MoveTo(frame.LeftTop());
    fContainer->ResizeTo(frame.Width(), frame.Height());
}

void BTabView::AttachedToWindow()
{
    // The parent's colour is taken only while this view still has the default panel colour, so a
    // colour set earlier is kept.
    if (Parent() != nullptr && ViewColor() == ui_color(B_PANEL_BACKGROUND_COLOR))
        SetViewColor(Parent()->ViewColor());
    fContainer->SetViewColor(ViewColor());
    SetLowColor(ViewColor());
    // Tabs added before the view had a window were not selected by AddTab, so the first is
    // selected here.
    if (fSelection < 0 && CountTabs() > 0)
        Select(0);
}

void BTabView::SetFont(const BFont* font, uint32 mask)
{
    BView::SetFont(font, mask);
    Invalidate();
}

float BTabView::WidthOf(int32 index) const
{
    // The padding applies on both sides: a label 45 wide needs 65, which the usual width raises to
    // 80, while one 70 wide gets 90.
    float own = std::ceil(StringWidth(fTabs[index]->Label())) + 2 * kLabelPadding;
    switch (fTabWidth) {
    case B_WIDTH_FROM_WIDEST: {
        float widest = 0;
        for (BTab* tab : fTabs)
            widest = std::max(widest, std::ceil(StringWidth(tab->Label())) + 2 * kLabelPadding);
        return widest;
    }
    case B_WIDTH_FROM_LABEL:
        return own;
    default:
        return std::max(own, kUsualWidth);
    }
}

BRect BTabView::TabFrame(int32 index) const
{
    if (index < 0 || index >= CountTabs())
        return BRect();
    float x = kFirstTab;
    for (int32 i = 0; i < index; i++)
        x += WidthOf(i);
    // The right edge is inclusive, so tabs 80 and 90 wide cover 4 to 83 and 84 to 173 without
    // sharing a column.
    return BRect(x, 0, x + WidthOf(index) - 1, fTabHeight - 1);
}

BRect BTabView::DrawTabs()
{
    for (int32 i = 0; i < CountTabs(); i++) {
        // The selected tab is left for last, so that it is drawn over its neighbours.
        if (i == fSelection)
            continue;
        BRect frame = TabFrame(i);
        frame.top += kRaise;
        fTabs[i]->DrawTab(this, frame, i == 0 ? B_TAB_FIRST : B_TAB_ANY);
    }
    // With no selection the index is -1, TabFrame returns an invalid rectangle, and no front tab
    // is drawn.
    BRect selected = TabFrame(fSelection);
    if (selected.IsValid()) {
        // The front tab covers the box's top line.
        selected.bottom += 1;
        fTabs[fSelection]->DrawTab(this, selected, B_TAB_FRONT);
    }
    return selected;
}

void BTabView::DrawBox(BRect selectedTabFrame)
{
    BRect bounds = Bounds();
    look::DrawTabFrame(this,
                       BRect(bounds.left, bounds.top + fTabHeight, bounds.right, bounds.bottom),
                       selectedTabFrame);
}

void BTabView::Draw(BRect)
{
    // The tabs go first because DrawBox needs the frame of the selected one.
    DrawBox(DrawTabs());
}

void BTabView::Select(int32 index)
{
    BTab* tab = TabAt(index);
    // An index out of range, the current tab or a disabled tab leaves everything as it is, so
    // callers need not check first.
    if (tab == nullptr || index == fSelection || !tab->IsEnabled())
        return;
    // The old view leaves the container before the new one enters, so the two are never in it
    // together.
    if (BTab* old = TabAt(fSelection))
        old->Deselect();
    tab->Select(fContainer);
    fSelection = index;
    SetFocusTab(index, true);
    Invalidate(BRect(Bounds().left, Bounds().top, Bounds().right, Bounds().top + fTabHeight));
}

void BTabView::SetFocusTab(int32 tab, bool focused)
{
    if (BTab* old = TabAt(fFocus))
        old->MakeFocus(false);
    // An index without a tab is stored as -1, as is a call that takes the focus away.
    fFocus = focused && TabAt(tab) != nullptr ? tab : -1;
    if (BTab* now = TabAt(fFocus))
        now->MakeFocus(true);
    if (Window() != nullptr)
        Invalidate(BRect(Bounds().left, Bounds().top, Bounds().right, Bounds().top + fTabHeight));
}

void BTabView::AddTab(BView* target, BTab* tab)
{
    // The list takes over the tab, whether made here or passed in. A target given along with a tab
    // replaces that tab's view; a null target leaves it.
    if (tab == nullptr)
        tab = new BTab(target);
    else if (target != nullptr)
        tab->SetView(target);
    fTabs.push_back(tab);
    if (Window() != nullptr && fSelection < 0)
        Select(0);
    if (Window() != nullptr)
        Invalidate();
}

BTab* BTabView::RemoveTab(int32 index)
{
    BTab* tab = TabAt(index);
    if (tab == nullptr)
        return nullptr;
    bool wasSelected = index == fSelection;
    // The view must leave the container before the tab is handed back, since the caller owns both
    // from then on.
    if (wasSelected)
        tab->Deselect();
    fTabs.erase(fTabs.begin() + index);
    // Later tabs move down by one: with tab 2 selected, removing tab 0 makes the selection 1.
    if (fSelection > index)
        fSelection--;
    else if (wasSelected)
        fSelection = -1;
    // The focus index follows its tab as the selection's does.
    if (fFocus == index) {
        tab->MakeFocus(false);
        fFocus = -1;
    } else if (fFocus > index) {
        fFocus--;
    }
    if (wasSelected && CountTabs() > 0) {
        // The nearest enabled tab, looking back first.
        int32 from = std::min(index, CountTabs());
        // Neighbour starts one step past its first argument. If tab 1 of three is removed, from is
        // 1: tab 0 is tried first, then the search forward starts at 1, the tab that slid into the
        // gap. If none is enabled, Select gets -1 and does nothing.
        int32 next = Neighbour(from, -1);
        Select(next >= 0 ? next : Neighbour(from - 1, 1));
    }
    if (fFocus < 0)
        SetFocusTab(fSelection, true);
    Invalidate();
    return tab;
}

BTab* BTabView::TabAt(int32 index) const
{
    return index >= 0 && index < CountTabs() ? fTabs[index] : nullptr;
}

BView* BTabView::ViewForTab(int32 index) const
{
    BTab* tab = TabAt(index);
    return tab != nullptr ? tab->View() : nullptr;
}

void BTabView::SetTabWidth(button_width width)
{
    fTabWidth = width;
    Invalidate();
}

void BTabView::SetTabHeight(float height)
{
    // Whole pixels keep the tabs and the box's lines aligned, and the minimum of 1 keeps a tab's
    // frame valid.
    fTabHeight = std::max(1.0f, std::round(height));
    LayoutContainer();
    Invalidate();
}

void BTabView::FrameResized(float, float)
{
    Invalidate();
}

void BTabView::MakeFocus(bool focus)
{
    if (focus == IsFocus())
        return;
    BView::MakeFocus(focus);
    if (focus && fFocus < 0)
        SetFocusTab(fSelection, true);
    Invalidate(BRect(Bounds().left, Bounds().top, Bounds().right, Bounds().top + fTabHeight));
}

void BTabView::WindowActivated(bool)
{
    if (IsFocus())
        Invalidate();
}

void BTabView::MouseDown(BPoint where)
{
    for (int32 i = 0; i < CountTabs(); i++) {
        // A press on a disabled tab neither selects it nor takes the focus.
        if (!TabFrame(i).Contains(where) || !fTabs[i]->IsEnabled())
            continue;
        if (Flags() & B_NAVIGABLE)
            MakeFocus(true);
        Select(i);
        return;
    }
}

int32 BTabView::Neighbour(int32 from, int32 direction) const
{
    // The start itself is not tested, so -1 and CountTabs() are valid starts that search the whole
    // list from either end.
    for (int32 i = from + direction; i >= 0 && i < CountTabs(); i += direction)
        if (fTabs[i]->IsEnabled())
            return i;
    return -1;
}

void BTabView::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes == 1) {
        int32 target = -1;
        switch (bytes[0]) {
        case B_LEFT_ARROW:
            target = Neighbour(fSelection, -1);
            break;
        case B_RIGHT_ARROW:
            target = Neighbour(fSelection, 1);
            break;
        case B_HOME:
            target = Neighbour(-1, 1);
            break;
        case B_END:
            target = Neighbour(CountTabs(), -1);
            break;
        default:
            BView::KeyDown(bytes, numBytes);
            return;
        }
        // At either end of the row target stays -1: the selection does not wrap, and the key still
        // counts as handled.
        if (target >= 0)
            Select(target);
        return;
    }
    BView::KeyDown(bytes, numBytes);
}
