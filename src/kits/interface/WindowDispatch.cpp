// BWindow: dispatching messages (the mouse, keys, drops, pulses), its task, and updates.
#include "kits/interface/Window.h"

#include "kits/app/Message.h"
#include "kits/app/MessageDelivery.h"
#include "kits/interface/Button.h"
#include "kits/interface/display/InputGrab.h"
#include "kits/interface/display/WindowHost.h"

#include <cstring>
#include <utility>

// -- Dispatching ---------------------------------------------------------------------

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    // Messages for a view or another handler go straight to the base class. The switch below sees
    // only what is addressed to the window itself, and picks the view from the pointer position or
    // the focus.
    if (handler != this || message == nullptr) {
        BLooper::DispatchMessage(message, handler);
        return;
    }
    // An open menu sees the input first; it may end itself while it handles it.
    if (fInputGrab != nullptr && fInputGrab->GrabbedMessage(message))
        return;
    switch (message->what) {
    case B_MOUSE_DOWN:
    case B_MOUSE_UP:
    case B_MOUSE_MOVED:
        DispatchMouse(message);
        return;
    case display::kMsgMouseExited:
        MouseExited();
        return;
    case B_KEY_DOWN:
        DispatchKey(message);
        return;
    case B_KEY_UP:
        // Key releases skip the shortcut check and go to the focus view. With no focus view they
        // are dropped. A message without "bytes" gives an empty string of length 0.
        if (fFocus != nullptr) {
            const char* bytes = "";
            message->FindString("bytes", &bytes);
            fFocus->KeyUp(bytes, int32(std::strlen(bytes)));
        }
        return;
    case B_MOUSE_WHEEL_CHANGED: {
        BPoint where;
        message->FindPoint("where", &where);
        BView* view = FindView(where);
        // The base class is called directly, because a message left for the window itself would
        // otherwise come back into this switch.
        BLooper::DispatchMessage(message, view != nullptr ? static_cast<BHandler*>(view) : this);
        return;
    }
    case B_SIMPLE_DATA:
        if (message->WasDropped() && message->HasPoint("be:drop_where")) {
            DispatchDrop(message);
            return;
        }
        break;
    case B_WINDOW_ACTIVATED: {
        bool active = false;
        message->FindBool("active", &active);
        // A repeated report of the same state ends here, so the hooks run only on a real change.
        // The field is set before the hooks, so IsActive() already gives the new value inside
        // them.
        if (active == fActive)
            return;
        fActive = active;
        WindowActivated(active);
        struct Walk {
            static void Tell(BView* view, bool on)
            {
                for (int32 i = 0; i < view->CountChildren(); i++) {
                    view->ChildAt(i)->WindowActivated(on);
                    Tell(view->ChildAt(i), on);
                }
            }
        };
        // Walks the tree depth first, each view hearing of the change before its own children. The
        // top view is only the starting point and is not told.
        Walk::Tell(TopView(), active);
        if (fFocus != nullptr)
            fFocus->Invalidate();
        return;
    }
    case B_WINDOW_MOVED: {
        BPoint where;
        message->FindPoint("where", &where);
        BRect frame;
        // Only reports that carry "be:frame" can change fFrame. MoveTo has already set the frame
        // and posts just "where", so its message goes directly to the hook. A report of the corner
        // the window already has is dropped without calling FrameMoved.
        if (message->FindRect("be:frame", &frame) == B_OK) {
            if (frame.LeftTop() == fFrame.LeftTop() || OvertakenReport(message))
                return;
            fFrame.OffsetTo(frame.LeftTop());
        }
        FrameMoved(where);
        return;
    }
    case B_WINDOW_RESIZED: {
        BRect frame;
        if (message->FindRect("be:frame", &frame) == B_OK) {
            if (OvertakenReport(message))
                return;
            // Dragging the left or top edge moves the corner as well. It is taken over here,
            // before the size test, so it is kept even when the size turns out unchanged and the
            // case returns early.
            if (frame.LeftTop() != fFrame.LeftTop())
                fFrame.OffsetTo(frame.LeftTop());
            if (frame.Width() == fFrame.Width() && frame.Height() == fFrame.Height())
                return;
            ApplyFrame(frame);
        }
        FrameResized(fFrame.Width(), fFrame.Height());
        return;
    }
    case B_SCREEN_CHANGED: {
        BRect frame;
        int32 mode = B_RGB32;
        message->FindRect("frame", &frame);
        message->FindInt32("mode", &mode);
        ScreenChanged(frame, color_space(mode));
        return;
    }
    // The close box only queues B_QUIT_REQUESTED, so closing passes through the message loop like
    // any other quit request.
    case display::kMsgCloseBox:
        if (!(fFlags & B_NOT_CLOSABLE))
            PostMessage(B_QUIT_REQUESTED);
        return;
    case B_PULSE:
        PulseViews(TopView());
        return;
    // The reply is sent last: a sender that waits for it knows that the update, unless updates are
    // disabled, and the flush have already run.
    case display::kMsgSettle:
        RunUpdate();
        fHost->FlushDrawing();
        message->SendReply(B_REPLY);
        return;
    default:
        break;
    }
    BLooper::DispatchMessage(message, handler);
}

void BWindow::MessageReceived(BMessage* message)
{
    if (message->what == B_KEY_DOWN) {
        const char* bytes = nullptr;
        int32 mods = 0;
        message->FindString("bytes", &bytes);
        message->FindInt32("modifiers", &mods);
        // The test on the second byte makes sure Tab is the whole string and not the start of a
        // longer one. Shift reverses the direction; with the command key held, Tab does not
        // navigate.
        if (bytes != nullptr && bytes[0] == B_TAB && bytes[1] == '\0' && !(mods & B_COMMAND_KEY)) {
            NavigateFocus(!(mods & B_SHIFT_KEY));
            return;
        }
        // Enter goes to the default button unless that button has just had it.
        if (bytes != nullptr && bytes[0] == B_ENTER && bytes[1] == '\0' &&
            fDefaultButton != nullptr && static_cast<BView*>(fDefaultButton) != fFocus &&
            fDefaultButton->IsEnabled()) {
            fDefaultButton->KeyDown(bytes, 1);
            return;
        }
        // Any other key stops here and is not passed on to BLooper.
        return;
    }
    BLooper::MessageReceived(message);
}

void BWindow::PulseViews(BView* view)
{
    for (int32 i = 0; i < view->CountChildren(); i++) {
        BView* child = view->ChildAt(i);
        // A hidden view gets no pulse and neither does anything below it, since the walk does not
        // descend into it.
        if (child->fHideLevel > 0)
            continue;
        if (child->Flags() & B_PULSE_NEEDED)
            child->Pulse();
        // Pulse may have removed views: look the child up again.
        if (i < view->CountChildren() && view->ChildAt(i) == child)
            PulseViews(child);
    }
}

void BWindow::DispatchMouse(BMessage* message)
{
    BPoint where;
    message->FindPoint("where", &where);
    BView* under = FindView(where);
    const BMessage* dragged = fDragMessage.get();

    // Turns the window position into the view's own coordinates: with the pointer at (120, 45) and
    // a view at offset (100, 30), the view gets (20, 15).
    auto local = [&](BView* view) {
        BPoint p = where - view->OffsetInHost();
        return p;
    };

    switch (message->what) {
    case B_MOUSE_DOWN: {
        fMouseDown = true;
        BView* target = under;
        if (target == nullptr)
            return;
        BPoint p = local(target);
        message->AddPoint("be:view_where", p);
        target->MouseDown(p);
        return;
    }
    case B_MOUSE_UP: {
        fMouseDown = false;
        if (fDragMessage != nullptr) {
            // Moving the message out ends the drag before any hook runs. The drop is posted, not
            // delivered here, so the window handles it after the MouseUp below has returned.
            std::unique_ptr<BMessage> drop = std::move(fDragMessage);
            BPoint screen = ConvertToScreen(where);
            MessageDelivery::SetDropped(drop.get(), screen, BPoint(0, 0));
            drop->AddPoint("be:drop_where", where);
            PostMessage(drop.get(), under != nullptr ? static_cast<BHandler*>(under) : this);
        }
        // A tracking view gets the release even when the pointer is over another view or none.
        // Tracking is cleared before the hook is called, so the hook no longer finds itself the
        // tracker.
        BView* target = fMouseTracker != nullptr ? fMouseTracker : under;
        fMouseTracker = nullptr;
        if (target == nullptr)
            return;
        BPoint p = local(target);
        message->AddPoint("be:view_where", p);
        target->MouseUp(p);
        return;
    }
    default: {
        BView* tracker = fMouseTracker;
        // The tracker is left out of these calls because it gets its own transit further down;
        // otherwise it would hear of one move twice. fLastMouseMoved changes before the exit hook,
        // which lets the check after the hook notice a view that has gone.
        if (under != fLastMouseMoved) {
            BView* old = fLastMouseMoved;
            fLastMouseMoved = under;
            if (old != nullptr && old != tracker)
                old->MouseMoved(local(old), B_EXITED_VIEW, dragged);
            // The exit hook may have detached the new view.
            if (fLastMouseMoved == under && under != nullptr && under != tracker)
                under->MouseMoved(local(under), B_ENTERED_VIEW, dragged);
        } else if (under != nullptr && under != tracker) {
            under->MouseMoved(local(under), B_INSIDE_VIEW, dragged);
        }
        // Read again, because the hooks above may have ended or started tracking.
        tracker = fMouseTracker;
        if (tracker != nullptr) {
            bool inside = tracker->VisibleInHost().Contains(where);
            // Compares the pointer with the tracker's visible part now and at the last move. Going
            // from inside to outside gives B_EXITED_VIEW once, and further moves outside give
            // B_OUTSIDE_VIEW until the pointer returns with B_ENTERED_VIEW.
            uint32 transit = inside ? (fTrackerInside ? B_INSIDE_VIEW : B_ENTERED_VIEW)
                                    : (fTrackerInside ? B_EXITED_VIEW : B_OUTSIDE_VIEW);
            fTrackerInside = inside;
            tracker->MouseMoved(local(tracker), transit, dragged);
        }
        return;
    }
    }
}

void BWindow::MouseExited()
{
    // Clearing the field first means the next move over the same view counts as entering it again.
    // A tracker is not told here, as it keeps its own inside state.
    BView* old = fLastMouseMoved;
    fLastMouseMoved = nullptr;
    if (old != nullptr && old != fMouseTracker) {
        BPoint where;
        uint32 buttons;
        old->GetMouse(&where, &buttons);
        old->MouseMoved(where, B_EXITED_VIEW, fDragMessage.get());
    }
}

void BWindow::DispatchKey(BMessage* message)
{
    // Shortcuts come before the focus view, so a view never sees a key that a shortcut has used.
    if (HandleShortcut(message))
        return;
    const char* bytes = "";
    message->FindString("bytes", &bytes);
    int32 length = int32(std::strlen(bytes));
    // A hidden focus view is passed over and the window takes the key itself, so Tab can still
    // move the focus on.
    if (fFocus != nullptr && !fFocus->IsHidden(nullptr)) {
        fFocus->KeyDown(bytes, length);
        return;
    }
    // Without a focus view the window itself has the key.
    MessageReceived(message);
}

// A drop from the desktop. The backends report nothing while the files are dragged over
// the window, so the view under the drop point sees the drag arrive and leave around the
// drop itself: a view that marks itself as a drop target gets to clear the mark.
void BWindow::DispatchDrop(BMessage* message)
{
    BPoint where;
    message->FindPoint("be:drop_where", &where);
    BView* view = FindView(where);
    if (view != nullptr)
        view->MouseMoved(where - view->OffsetInHost(), B_ENTERED_VIEW, message);
    // Entering may have changed the views.
    view = FindView(where);
    BLooper::DispatchMessage(message, view != nullptr ? static_cast<BHandler*>(view) : this);
    // The view may have been removed while it handled the drop. The old pointer is therefore only
    // compared, never followed, and the exit is sent only if the same view is still under the
    // point.
    BView* after = FindView(where);
    if (after != nullptr && after == view)
        after->MouseMoved(where - after->OffsetInHost(), B_EXITED_VIEW, message);
}

// -- Updates -------------------------------------------------------------------------

void BWindow::ScheduleTask()
{
    // Several requests before the task runs become one.
    if (fTaskRequested)
        return;
    fTaskRequested = true;
    RequestLoopTask();
}

void BWindow::LoopTask()
{
    // Cleared before the update, so that a request made while drawing asks for another run and is
    // not swallowed.
    fTaskRequested = false;
    RunUpdate();
    fHost->FlushDrawing();
}

void BWindow::RunUpdate()
{
    // While updates are disabled the host is not asked to update, but the callers still flush what
    // was drawn directly.
    if (fUpdatesDisabled == 0)
        fHost->Update();
}

void BWindow::UpdateIfNeeded()
{
    // Views are drawn only on the window's own thread; a call from any other thread returns
    // without doing anything.
    if (find_thread(nullptr) != Thread())
        return;
    RunUpdate();
    fHost->FlushDrawing();
}

bool BWindow::NeedsUpdate() const
{
    return fHost->HasDamage();
}

void BWindow::DisableUpdates()
{
    fUpdatesDisabled++;
}

void BWindow::EnableUpdates()
{
    // Calls nest: after two DisableUpdates the first EnableUpdates only lowers the count to 1, and
    // the second reaches 0 and schedules the update. A surplus call is ignored, so the count never
    // goes negative.
    if (fUpdatesDisabled > 0 && --fUpdatesDisabled == 0)
        ScheduleTask();
}

void BWindow::Flush() const
{
    fHost->FlushDrawing();
}

void BWindow::Sync() const
{
    fHost->SyncDrawing();
}
