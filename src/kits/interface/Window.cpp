// Sections: construction and life cycle, showing and activation, geometry, looks,
// views and focus, dispatching (the mouse, keys, drops, window events), updates.
#include "kits/interface/Window.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/app/MessageDelivery.h"
#include "kits/interface/Button.h"
#include "kits/interface/MenuBar.h"
#include "kits/interface/View.h"
#include "kits/interface/display/InputGrab.h"
#include "kits/interface/display/WindowHost.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

struct BWindow::Shortcut {
    uint32 key;
    uint32 modifiers;
    std::unique_ptr<BMessage> message;
    BHandler* target;
};

namespace {

// The modifiers a shortcut compares: the side-specific bits and the locks do not count.
constexpr uint32 kShortcutModifiers =
    B_SHIFT_KEY | B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY | B_MENU_KEY;

void LookAndFeelFor(window_type type, window_look* look, window_feel* feel)
{
    *feel = B_NORMAL_WINDOW_FEEL;
    switch (type) {
    case B_DOCUMENT_WINDOW:
        *look = B_DOCUMENT_WINDOW_LOOK;
        break;
    case B_MODAL_WINDOW:
        *look = B_MODAL_WINDOW_LOOK;
        *feel = B_MODAL_APP_WINDOW_FEEL;
        break;
    case B_FLOATING_WINDOW:
        *look = B_FLOATING_WINDOW_LOOK;
        *feel = B_FLOATING_APP_WINDOW_FEEL;
        break;
    case B_BORDERED_WINDOW:
        *look = B_BORDERED_WINDOW_LOOK;
        break;
    default:
        *look = B_TITLED_WINDOW_LOOK;
        break;
    }
}

BRect Rounded(BRect r)
{
    return BRect(std::round(r.left), std::round(r.top), std::round(r.right), std::round(r.bottom));
}

} // namespace

// -- Construction and life cycle -----------------------------------------------------

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
    : BLooper(title, B_DISPLAY_PRIORITY)
{
    window_look look;
    window_feel feel;
    LookAndFeelFor(type, &look, &feel);
    Init(frame, title, look, feel, flags, workspace);
}

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
                 uint32 workspace)
    : BLooper(title, B_DISPLAY_PRIORITY)
{
    Init(frame, title, look, feel, flags, workspace);
}

void BWindow::Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
                   uint32 workspace)
{
    fTitle = title != nullptr ? title : "";
    fFrame = Rounded(frame);
    if (!fFrame.IsValid())
        fFrame = BRect(fFrame.left, fFrame.top, fFrame.left, fFrame.top);
    fLook = look;
    fFeel = feel;
    fFlags = flags;
    fWorkspaces = workspace;

    display::WindowSpec spec;
    spec.frame = fFrame;
    spec.title = fTitle;
    spec.look = look;
    spec.feel = feel;
    spec.flags = flags;
    // Tool tips: borderless floating windows that never take the focus.
    spec.tooltip = (look == B_BORDERED_WINDOW_LOOK || look == B_NO_BORDER_WINDOW_LOOK) &&
                   IsFloating() && (flags & B_AVOID_FOCUS) != 0;
    spec.popupMenu = (flags & kPopupMenuWindowFlag) != 0;
    fHost = std::make_unique<display::WindowHost>(this, spec);
    MarkAsWindow();
}

BWindow::~BWindow()
{
    // The host goes first: it leaves the display server, then deletes the views.
    fHost.reset();
}

thread_id BWindow::Run()
{
    fRunCalled = true;
    return BLooper::Run();
}

void BWindow::Quit()
{
    if ((IsLocked() || Thread() == find_thread(nullptr)) && fHost != nullptr)
        fHost->SetVisible(false);
    BLooper::Quit();
}

bool BWindow::QuitRequested()
{
    return true;
}

void BWindow::LoopEnding()
{
    if (fInputGrab != nullptr) {
        display::InputGrab* grab = fInputGrab;
        fInputGrab = nullptr;
        grab->Cancel();
    }
    if (fHost != nullptr)
        fHost->SetVisible(false);
}

void BWindow::FrameMoved(BPoint) {}
void BWindow::FrameResized(float, float) {}
void BWindow::WindowActivated(bool) {}
void BWindow::ScreenChanged(BRect, color_space) {}
void BWindow::WorkspacesChanged(uint32, uint32) {}
void BWindow::WorkspaceActivated(int32, bool) {}
void BWindow::Zoom(BPoint, float, float) {}
void BWindow::Minimize(bool) {}
void BWindow::MenusBeginning() {}
void BWindow::MenusEnded() {}

// -- Showing and activation ----------------------------------------------------------

void BWindow::Show()
{
    bool run = false;
    if (Lock()) {
        // As BeOS counts: Show undoes one Hide, and a new window starts hidden once.
        if (--fShowLevel == 0) {
            fHost->SetVisible(true);
            if (!(fFlags & B_AVOID_FOCUS))
                display::DisplayServer::Get().Activate(fHost->Id());
        }
        run = !fRunCalled && Thread() < 0;
        Unlock();
    }
    if (run)
        Run();
}

void BWindow::Hide()
{
    if (!Lock())
        return;
    if (++fShowLevel == 1) {
        fHost->SetVisible(false);
        if (fMouseTracker != nullptr)
            fMouseTracker = nullptr;
    }
    Unlock();
}

bool BWindow::IsHidden() const
{
    return fShowLevel > 0;
}

void BWindow::Activate(bool active)
{
    if (active && !IsHidden())
        display::DisplayServer::Get().Activate(fHost->Id());
}

// -- Geometry ------------------------------------------------------------------------

BRect BWindow::Bounds() const
{
    return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BWindow::MoveBy(float dx, float dy)
{
    MoveTo(BPoint(fFrame.left + dx, fFrame.top + dy));
}

void BWindow::MoveTo(BPoint where)
{
    BPoint to(std::round(where.x), std::round(where.y));
    if (to == fFrame.LeftTop())
        return;
    fFrame.OffsetTo(to);
    display::DisplayServer::Get().SetFrame(fHost->Id(), fFrame);
    BMessage moved(B_WINDOW_MOVED);
    moved.AddPoint("where", to);
    PostMessage(&moved);
}

void BWindow::ResizeBy(float dx, float dy)
{
    ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

void BWindow::ResizeTo(float width, float height)
{
    width = std::clamp(std::round(width), fMinWidth, std::max(fMinWidth, fMaxWidth));
    height = std::clamp(std::round(height), fMinHeight, std::max(fMinHeight, fMaxHeight));
    if (width == fFrame.Width() && height == fFrame.Height())
        return;
    ApplyFrame(BRect(fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height));
    display::DisplayServer::Get().SetFrame(fHost->Id(), fFrame);
    BMessage resized(B_WINDOW_RESIZED);
    resized.AddFloat("width", width);
    resized.AddFloat("height", height);
    PostMessage(&resized);
}

void BWindow::ApplyFrame(BRect frame)
{
    fFrame = frame;
    fHost->Resize(frame);
    fHost->Root()->SetFrame(BRect(0, 0, frame.Width(), frame.Height()));
}

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
    fMinWidth = std::max(0.0f, minWidth);
    fMaxWidth = std::max(fMinWidth, maxWidth);
    fMinHeight = std::max(0.0f, minHeight);
    fMaxHeight = std::max(fMinHeight, maxHeight);
    display::DisplayServer::Get().SetSizeLimits(fHost->Id(), fMinWidth, fMaxWidth, fMinHeight,
                                                fMaxHeight);
    ResizeTo(fFrame.Width(), fFrame.Height());
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight,
                            float* maxHeight) const
{
    if (minWidth != nullptr)
        *minWidth = fMinWidth;
    if (maxWidth != nullptr)
        *maxWidth = fMaxWidth;
    if (minHeight != nullptr)
        *minHeight = fMinHeight;
    if (maxHeight != nullptr)
        *maxHeight = fMaxHeight;
}

void BWindow::SetZoomLimits(float, float) {}

void BWindow::ConvertToScreen(BPoint* point) const
{
    *point += fFrame.LeftTop();
}
BPoint BWindow::ConvertToScreen(BPoint point) const
{
    return point + fFrame.LeftTop();
}
void BWindow::ConvertToScreen(BRect* rect) const
{
    rect->OffsetBy(fFrame.LeftTop());
}
BRect BWindow::ConvertToScreen(BRect rect) const
{
    return rect.OffsetByCopy(fFrame.LeftTop());
}
void BWindow::ConvertFromScreen(BPoint* point) const
{
    *point -= fFrame.LeftTop();
}
BPoint BWindow::ConvertFromScreen(BPoint point) const
{
    return point - fFrame.LeftTop();
}
void BWindow::ConvertFromScreen(BRect* rect) const
{
    rect->OffsetBy(BPoint(0, 0) - fFrame.LeftTop());
}
BRect BWindow::ConvertFromScreen(BRect rect) const
{
    return rect.OffsetByCopy(BPoint(0, 0) - fFrame.LeftTop());
}

// -- Looks ---------------------------------------------------------------------------

void BWindow::SetTitle(const char* title)
{
    fTitle = title != nullptr ? title : "";
    display::DisplayServer::Get().SetTitle(fHost->Id(), fTitle);
}

window_type BWindow::Type() const
{
    switch (fLook) {
    case B_DOCUMENT_WINDOW_LOOK:
        return B_DOCUMENT_WINDOW;
    case B_MODAL_WINDOW_LOOK:
        return B_MODAL_WINDOW;
    case B_FLOATING_WINDOW_LOOK:
        return B_FLOATING_WINDOW;
    case B_BORDERED_WINDOW_LOOK:
        return B_BORDERED_WINDOW;
    case B_TITLED_WINDOW_LOOK:
        return B_TITLED_WINDOW;
    default:
        return B_UNTYPED_WINDOW;
    }
}

// FIXME: changes of look, feel and flags after construction are kept but do not reach
// the OS window.
status_t BWindow::SetLook(window_look look)
{
    fLook = look;
    return B_OK;
}

status_t BWindow::SetFeel(window_feel feel)
{
    fFeel = feel;
    return B_OK;
}

status_t BWindow::SetFlags(uint32 flags)
{
    fFlags = flags;
    return B_OK;
}

bool BWindow::IsModal() const
{
    return fFeel == B_MODAL_APP_WINDOW_FEEL || fFeel == B_MODAL_ALL_WINDOW_FEEL ||
           fFeel == B_MODAL_SUBSET_WINDOW_FEEL;
}

bool BWindow::IsFloating() const
{
    return fFeel == B_FLOATING_APP_WINDOW_FEEL || fFeel == B_FLOATING_ALL_WINDOW_FEEL ||
           fFeel == B_FLOATING_SUBSET_WINDOW_FEEL;
}

void BWindow::SetWorkspaces(uint32 workspaces)
{
    fWorkspaces = workspaces;
}

void BWindow::SetPulseRate(bigtime_t rate)
{
    fPulseRate = std::max<bigtime_t>(rate, 0);
    UpdatePulse();
}

void BWindow::UpdatePulse()
{
    SetLoopPulse(fPulseViews > 0 && fPulseRate > 0 ? fPulseRate : 0);
}

// -- Views and focus -----------------------------------------------------------------

BView* BWindow::TopView() const
{
    return fHost != nullptr ? fHost->Root() : nullptr;
}

void BWindow::AddChild(BView* child, BView* before)
{
    TopView()->AddChild(child, before);
}

bool BWindow::RemoveChild(BView* child)
{
    return TopView()->RemoveChild(child);
}

int32 BWindow::CountChildren() const
{
    return TopView()->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
    return TopView()->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
    return TopView()->FindView(name);
}

BView* BWindow::FindView(BPoint point) const
{
    BView* view = TopView()->ViewAt(point);
    return view == TopView() ? nullptr : view;
}

void BWindow::SetFocus(BView* view)
{
    BView* old = fFocus;
    fFocus = view;
    SetPreferredHandler(view);
    if (old != nullptr)
        old->Invalidate();
    if (view != nullptr)
        view->Invalidate();
}

void BWindow::SetDefaultButton(BButton* button)
{
    if (button == fDefaultButton)
        return;
    BButton* old = fDefaultButton;
    fDefaultButton = button;
    if (old != nullptr)
        old->MakeDefault(false);
    if (button != nullptr)
        button->MakeDefault(true);
}

void BWindow::SetKeyMenuBar(BMenuBar* bar)
{
    fKeyMenuBar = bar;
}

void BWindow::ViewDetached(BView* view)
{
    if (static_cast<BView*>(fKeyMenuBar) == view)
        fKeyMenuBar = nullptr;
    if (fFocus == view)
        SetFocus(nullptr);
    if (fLastMouseMoved == view)
        fLastMouseMoved = nullptr;
    if (fMouseTracker == view)
        fMouseTracker = nullptr;
    if (static_cast<BView*>(fDefaultButton) == view)
        fDefaultButton = nullptr;
}

void BWindow::CollectNavigable(BView* view, std::vector<BView*>& out) const
{
    for (int32 i = 0; i < view->CountChildren(); i++) {
        BView* child = view->ChildAt(i);
        if (child->fHideLevel > 0)
            continue;
        if (child->Flags() & B_NAVIGABLE)
            out.push_back(child);
        CollectNavigable(child, out);
    }
}

bool BWindow::NavigateFocus(bool forward)
{
    std::vector<BView*> navigable;
    CollectNavigable(TopView(), navigable);
    if (navigable.empty())
        return false;
    int32 count = int32(navigable.size());
    auto at = std::find(navigable.begin(), navigable.end(), fFocus);
    int32 index = at == navigable.end() ? -1 : int32(at - navigable.begin());
    int32 next;
    if (index < 0)
        next = forward ? 0 : count - 1;
    else
        next = forward ? (index + 1) % count : (index - 1 + count) % count;
    navigable[next]->MakeFocus(true);
    return true;
}

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message)
{
    AddShortcut(key, modifiers, message, nullptr);
}

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
    if (message == nullptr)
        return;
    RemoveShortcut(key, modifiers);
    auto shortcut = std::make_unique<Shortcut>();
    shortcut->key = uint32(std::tolower(int(key)));
    shortcut->modifiers = (modifiers | B_COMMAND_KEY) & kShortcutModifiers;
    shortcut->message.reset(message);
    shortcut->target = target;
    fShortcuts.push_back(std::move(shortcut));
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
    uint32 k = uint32(std::tolower(int(key)));
    uint32 m = (modifiers | B_COMMAND_KEY) & kShortcutModifiers;
    fShortcuts.erase(std::remove_if(fShortcuts.begin(), fShortcuts.end(),
                                    [&](const std::unique_ptr<Shortcut>& s) {
                                        return s->key == k && s->modifiers == m;
                                    }),
                     fShortcuts.end());
}

bool BWindow::HasShortcut(uint32 key, uint32 modifiers)
{
    uint32 k = uint32(std::tolower(int(key)));
    uint32 m = (modifiers | B_COMMAND_KEY) & kShortcutModifiers;
    for (const auto& s : fShortcuts)
        if (s->key == k && s->modifiers == m)
            return true;
    return false;
}

bool BWindow::HandleShortcut(BMessage* message)
{
    int32 mods = 0;
    message->FindInt32("modifiers", &mods);
    const char* bytes = nullptr;
    if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr || bytes[0] == '\0')
        return false;
    if (!(uint32(mods) & B_COMMAND_KEY))
        return fKeyMenuBar != nullptr && fKeyMenuBar->HandleKeyboard(message);
    uint32 key = uint32(std::tolower(static_cast<unsigned char>(bytes[0])));
    uint32 held = uint32(mods) & kShortcutModifiers;
    for (const auto& s : fShortcuts) {
        if (s->key != key || s->modifiers != held)
            continue;
        BMessage copy(*s->message);
        copy.AddInt64("when", system_time());
        if (s->target != nullptr && s->target->Looper() != nullptr)
            s->target->Looper()->PostMessage(&copy, s->target);
        else
            PostMessage(&copy);
        return true;
    }
    // Then the shortcuts of the menu items.
    return fKeyMenuBar != nullptr && fKeyMenuBar->HandleKeyboard(message);
}

// -- Dispatching ---------------------------------------------------------------------

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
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
        Walk::Tell(TopView(), active);
        if (fFocus != nullptr)
            fFocus->Invalidate();
        return;
    }
    case B_WINDOW_MOVED: {
        BPoint where;
        message->FindPoint("where", &where);
        BRect frame;
        if (message->FindRect("be:frame", &frame) == B_OK) {
            if (frame.LeftTop() == fFrame.LeftTop())
                return;
            fFrame.OffsetTo(frame.LeftTop());
        }
        FrameMoved(where);
        return;
    }
    case B_WINDOW_RESIZED: {
        BRect frame;
        if (message->FindRect("be:frame", &frame) == B_OK) {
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
    case display::kMsgCloseBox:
        if (!(fFlags & B_NOT_CLOSABLE))
            PostMessage(B_QUIT_REQUESTED);
        return;
    case B_PULSE:
        PulseViews(TopView());
        return;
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
        return;
    }
    BLooper::MessageReceived(message);
}

void BWindow::PulseViews(BView* view)
{
    for (int32 i = 0; i < view->CountChildren(); i++) {
        BView* child = view->ChildAt(i);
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
            std::unique_ptr<BMessage> drop = std::move(fDragMessage);
            BPoint screen = ConvertToScreen(where);
            MessageDelivery::SetDropped(drop.get(), screen, BPoint(0, 0));
            drop->AddPoint("be:drop_where", where);
            PostMessage(drop.get(), under != nullptr ? static_cast<BHandler*>(under) : this);
        }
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
        tracker = fMouseTracker;
        if (tracker != nullptr) {
            bool inside = tracker->VisibleInHost().Contains(where);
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
    if (HandleShortcut(message))
        return;
    const char* bytes = "";
    message->FindString("bytes", &bytes);
    int32 length = int32(std::strlen(bytes));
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
    BView* after = FindView(where);
    if (after != nullptr && after == view)
        after->MouseMoved(where - after->OffsetInHost(), B_EXITED_VIEW, message);
}

// -- Updates -------------------------------------------------------------------------

void BWindow::ScheduleTask()
{
    if (fTaskRequested)
        return;
    fTaskRequested = true;
    RequestLoopTask();
}

void BWindow::LoopTask()
{
    fTaskRequested = false;
    RunUpdate();
    fHost->FlushDrawing();
}

void BWindow::RunUpdate()
{
    if (fUpdatesDisabled == 0)
        fHost->Update();
}

void BWindow::UpdateIfNeeded()
{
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
