// BView: construction and hooks, the tree, the mouse. Geometry is in ViewGeometry.cpp,
// the drawing state in ViewState.cpp, the primitives and pictures in ViewDrawing.cpp,
// painter set-up, damage and updates in ViewUpdates.cpp.
#include "kits/interface/View.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/DisplayServer.h"
#include "kits/interface/display/PictureData.h"
#include "kits/interface/display/ViewHost.h"
#include "kits/interface/display/WindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

// -- Construction and hooks ----------------------------------------------------------

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fResizingMode(resizingMode), fFlags(flags)
{
    // Frames are whole pixels.
    fFrame = BRect(std::round(frame.left), std::round(frame.top), std::round(frame.right),
                   std::round(frame.bottom));
    fState.fontSerial = display::NextFontSerial();
    fState.subpixel = (flags & B_SUBPIXEL_PRECISE) != 0;
}

// Unhooks the view from its scroll bars and its parent before deleting the children it owns. With
// a parent, RemoveChild runs the detach hooks of an attached view. The derived part of this object
// is gone by then, so for this view BView's own versions run, while its children, still whole, get
// their overrides. A view without a parent but with a host is detached without hooks.
BView::~BView()
{
    if (fHorScroller != nullptr)
        fHorScroller->SetTarget(static_cast<BView*>(nullptr));
    if (fVerScroller != nullptr)
        fVerScroller->SetTarget(static_cast<BView*>(nullptr));
    if (fParent != nullptr)
        fParent->RemoveChild(this);
    else if (fHost != nullptr)
        Detach(false);
    for (BView* child : fChildren) {
        // Clearing the link first keeps the child's destructor from calling RemoveChild on this
        // view, which would erase from fChildren while this loop walks it.
        child->fParent = nullptr;
        delete child;
    }
    fChildren.clear();
}

// These hooks are empty, so an override loses nothing by not calling the base version.
void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::AllDetached() {}
void BView::Draw(BRect) {}
void BView::DrawAfterChildren(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::KeyUp(const char*, int32) {}
void BView::FrameMoved(BPoint) {}
void BView::FrameResized(float, float) {}
void BView::Pulse() {}
void BView::WindowActivated(bool) {}
void BView::TargetedByScrollView(BScrollView*) {}

void BView::KeyDown(const char* bytes, int32 numBytes)
{
    if (fWindow == nullptr)
        return;
    BMessage* current = fWindow->CurrentMessage();
    if (numBytes == 1 && bytes[0] == B_TAB) {
        // The modifiers of this key, not of whatever the server has seen since.
        int32 mods = int32(modifiers());
        if (current != nullptr)
            current->FindInt32("modifiers", &mods);
        // Plain Tab passes true and Shift+Tab passes false, which reverses the direction.
        fWindow->NavigateFocus((mods & B_SHIFT_KEY) == 0);
        return;
    }
    // The rest goes to the window, whose MessageReceived sees the key message.
    if (current != nullptr && (current->what == B_KEY_DOWN || current->what == B_UNMAPPED_KEY_DOWN))
        fWindow->MessageReceived(current);
}

void BView::MakeFocus(bool focus)
{
    if (fWindow == nullptr)
        return;
    if (focus) {
        if (fWindow->fFocus == this)
            return;
        BView* old = fWindow->fFocus;
        // The old view gives up the focus through its own virtual MakeFocus(false), so an override
        // learns of the loss. In BView that call lands in the branch below and sets the window's
        // focus to null before this view takes it.
        if (old != nullptr)
            old->MakeFocus(false);
        fWindow->SetFocus(this);
    } else if (fWindow->fFocus == this) {
        fWindow->SetFocus(nullptr);
    }
}

void BView::MessageReceived(BMessage* message)
{
    // The wheel scrolls a view that has scroll bars; others pass it to their parent.
    if (message->what == B_MOUSE_WHEEL_CHANGED &&
        (fHorScroller != nullptr || fVerScroller != nullptr)) {
        // With only a horizontal bar, deltas of dx 0 and dy 3 are swapped to dx 3 and dy 0, so the
        // bar scrolls by 3. With a vertical bar present the two stay on their own axes.
        float dx = 0, dy = 0;
        message->FindFloat("be:wheel_delta_x", &dx);
        message->FindFloat("be:wheel_delta_y", &dy);
        // A horizontal bar alone takes the vertical wheel too, as desktops do.
        if (fVerScroller == nullptr && dx == 0)
            std::swap(dx, dy);
        if (fVerScroller != nullptr && dy != 0)
            fVerScroller->ScrollByWheel(dy);
        if (fHorScroller != nullptr && dx != 0)
            fHorScroller->ScrollByWheel(dx);
        // A view with a bar uses up the message even if both deltas are 0, so its parent does not
        // scroll as well.
        return;
    }
    BHandler::MessageReceived(message);
}

BScrollBar* BView::ScrollBar(orientation posture) const
{
    return posture == B_VERTICAL ? fVerScroller : fHorScroller;
}

void BView::GetPreferredSize(float* width, float* height)
{
    if (width != nullptr)
        *width = fFrame.Width();
    if (height != nullptr)
        *height = fFrame.Height();
}

void BView::ResizeToPreferred()
{
    // Neither variable has a starting value, so an override of GetPreferredSize must set both.
    float width, height;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

// -- The tree ------------------------------------------------------------------------

void BView::AddChild(BView* child, BView* before)
{
    if (child == nullptr || child == this)
        return;
    if (child->fParent != nullptr) {
        std::fprintf(stderr, "AddChild failed - the view <%s> already has a parent\n",
                     child->Name() != nullptr ? child->Name() : "");
        return;
    }
    // If before is not a child of this view, the search yields the end and the child is appended,
    // just as for null.
    auto at = std::find(fChildren.begin(), fChildren.end(), before);
    fChildren.insert(before != nullptr ? at : fChildren.end(), child);
    // Must be set before Attach, which reads fParent to choose the child's next handler.
    child->fParent = this;
    // Without a host the child is only linked; it gets its host when this view is attached, since
    // Attach walks the whole subtree.
    if (fHost != nullptr) {
        child->Attach(fHost, fWindow, true);
        child->InvalidateHostRect(child->VisibleInHost());
    }
}

// Unlinks the child without deleting it, so the caller owns it afterwards.
bool BView::RemoveChild(BView* child)
{
    if (child == nullptr || child->fParent != this)
        return false;
    if (child->fHost != nullptr) {
        // The area has to be invalidated first, because Detach clears the child's host.
        child->InvalidateHostRect(child->VisibleInHost());
        child->Detach(true);
    }
    fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
    child->fParent = nullptr;
    // Detach reported a change while the child was still in the list; this reports the tree
    // without it.
    if (fHost != nullptr)
        fHost->Changed();
    return true;
}

bool BView::RemoveSelf()
{
    return fParent != nullptr && fParent->RemoveChild(this);
}

BView* BView::ChildAt(int32 index) const
{
    if (index < 0 || index >= CountChildren())
        return nullptr;
    return fChildren[index];
}

BView* BView::NextSibling() const
{
    if (fParent == nullptr)
        return nullptr;
    // Uses fParent and not Parent(), so views added straight to a window find their siblings too.
    auto& siblings = fParent->fChildren;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
}

BView* BView::PreviousSibling() const
{
    if (fParent == nullptr)
        return nullptr;
    auto& siblings = fParent->fChildren;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return (at == siblings.end() || at == siblings.begin()) ? nullptr : *(at - 1);
}

BView* BView::Parent() const
{
    return (fParent != nullptr && !fParent->fIsRoot) ? fParent : nullptr;
}

// Searches depth first and does not test the view itself. A child's whole subtree comes before the
// next child, so with duplicate names a deep match under the first child wins over the second
// child.
BView* BView::FindView(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (BView* child : fChildren) {
        if (child->Name() != nullptr && std::strcmp(child->Name(), name) == 0)
            return child;
        if (BView* found = child->FindView(name))
            return found;
    }
    return nullptr;
}

// Gives the whole subtree its host and window before a hook runs. The recursion passes false for
// callHooks, so the hooks run once, from the top view, when every view below is already attached.
void BView::Attach(display::ViewHost* host, BWindow* window, bool callHooks)
{
    fHost = host;
    fWindow = window;
    ResetPainter();
    // A host can come without a window; such a view gets no handler chain and no pulse.
    if (window != nullptr) {
        window->AddHandler(this);
        // Unhandled messages climb from view to parent and finally to the window; the root view is
        // left out of the chain.
        SetNextHandler(fParent != nullptr && !fParent->fIsRoot ? static_cast<BHandler*>(fParent)
                                                               : window);
        // fPulseViews counts the attached views that want pulses. Detach takes the view off again
        // by the same flag, so the flag and the count must change together while a view is
        // attached.
        if (fFlags & B_PULSE_NEEDED) {
            window->fPulseViews++;
            window->UpdatePulse();
        }
    }
    for (BView* child : fChildren)
        child->Attach(host, window, false);
    host->Changed();
    if (callHooks) {
        CallAttachedHooks();
        CallAllAttached();
    }
}

// Parents come before their children here.
void BView::CallAttachedHooks()
{
    AttachedToWindow();
    for (BView* child : fChildren)
        child->CallAttachedHooks();
}

// Children come first, so a view's AllAttached runs after those of its descendants. Attach calls
// this only when the whole AttachedToWindow pass is over.
void BView::CallAllAttached()
{
    for (BView* child : fChildren)
        child->CallAllAttached();
    AllAttached();
}

void BView::CallDetachedHooks()
{
    DetachedFromWindow();
    for (BView* child : fChildren)
        child->CallDetachedHooks();
}

void BView::CallAllDetached()
{
    for (BView* child : fChildren)
        child->CallAllDetached();
    AllDetached();
}

// Undoes Attach, and does nothing for a view without a host. The hooks run first, while Window()
// and the host are still set throughout the subtree.
void BView::Detach(bool callHooks)
{
    if (fHost == nullptr)
        return;
    if (callHooks) {
        CallDetachedHooks();
        CallAllDetached();
    }
    for (BView* child : fChildren)
        child->Detach(false);
    if (fWindow != nullptr) {
        fWindow->ViewDetached(this);
        if (fFlags & B_PULSE_NEEDED) {
            fWindow->fPulseViews--;
            fWindow->UpdatePulse();
        }
        fWindow->RemoveHandler(this);
        SetNextHandler(nullptr);
    }
    fHost->ForgetView(this);
    fHost->Changed();
    ResetPainter();
    // Cleared last, since the steps above still go through both pointers.
    fHost = nullptr;
    fWindow = nullptr;
}

// -- The mouse -----------------------------------------------------------------------

void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
    // These values stand if there is no window to ask: no buttons, and the host's left top as the
    // pointer.
    BPoint where(0, 0);
    uint32 held = 0;
    if (fWindow != nullptr && fWindow->fHost != nullptr)
        display::DisplayServer::Get().GetMouse(fWindow->fHost->Id(), &where, &held);
    // The server's point is relative to the window. With the pointer at (50, 40) and the view's
    // offset at (20, 10), the result is (30, 30).
    if (location != nullptr)
        *location = where - OffsetInHost();
    if (buttons != nullptr)
        *buttons = held;
}

status_t BView::SetMouseEventMask(uint32 mask, uint32 options)
{
    if (fWindow == nullptr)
        return B_ERROR;
    if (mask & B_POINTER_EVENTS) {
        BMessage* current = fWindow->CurrentMessage();
        // Only while a button is down, as BeOS: the mask lasts until it is released.
        if (current == nullptr || current->what != B_MOUSE_DOWN)
            return B_ERROR;
        // The window keeps a single tracker, so a later call from another view takes over the
        // pointer.
        fWindow->fMouseTracker = this;
        fWindow->fTrackerInside = true;
    }
    // SetEventMask writes the same field, so the later call of the two decides the options.
    fEventOptions = options;
    return B_OK;
}

status_t BView::SetEventMask(uint32 mask, uint32 options)
{
    fEventMask = mask;
    fEventOptions = options;
    return B_OK;
}

void BView::DragMessage(BMessage* message, BRect, BHandler*)
{
    // Without a button down there is no drag: the next click would drop it.
    if (fWindow == nullptr || message == nullptr || !fWindow->fMouseDown)
        return;
    // The window keeps its own copy, so the caller still owns its message. A drag message already
    // held is replaced and freed.
    fWindow->fDragMessage = std::make_unique<BMessage>(*message);
}
