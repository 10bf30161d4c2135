// BWindow: construction and life cycle, showing and activation, views and focus. Frames
// and looks are in WindowGeometry.cpp, dispatching and updates in WindowDispatch.cpp.
#include "kits/interface/Window.h"

#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/MenuBar.h"
#include "kits/interface/display/InputGrab.h"
#include "kits/interface/display/WindowHost.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

// Carries a window from construction to the end of its loop, and keeps its focus, default button
// and shortcuts. Both constructors end in Init, which fills the fields and then creates the host;
// the child and find calls go to the host's root view. Show and Hide share the count fShowLevel
// and switch the host's visibility as it reaches 0 or 1. Shortcuts are stored with a lower-case
// key and reduced modifiers, and HandleShortcut brings each key press into the same form before
// comparing.
struct BWindow::Shortcut {
    uint32 key;
    uint32 modifiers;
    // Owned by the entry: removing the shortcut deletes the message.
    std::unique_ptr<BMessage> message;
    // Not owned; null sends the message to the window itself.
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
    // Any type not listed above gets a titled window with the normal feel.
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
    // A frame with either side reversed collapses to its left top corner: (10, 10, 5, 50) becomes
    // (10, 10, 10, 10), so the height is dropped along with the width.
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
    // The host receives this window's pointer, so the fields above are set before it is created.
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
    // Set before the loop starts, so that Show does not start it a second time.
    fRunCalled = true;
    return BLooper::Run();
}

void BWindow::Quit()
{
    // The host is touched only by a caller that holds the lock or is the window's own thread.
    // Hiding has to come first, since BLooper::Quit may delete the window.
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
        // Cleared before Cancel, so code that Cancel reaches no longer finds this grab in the
        // window.
        fInputGrab = nullptr;
        grab->Cancel();
    }
    if (fHost != nullptr)
        fHost->SetVisible(false);
}

// These hooks do nothing by default; subclasses override the ones they need.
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
    // The count starts at 1, so the first Show reaches 0 and makes the window visible. A second
    // Show in a row takes it to -1, after which two Hides are needed to hide the window.
    bool run = false;
    if (Lock()) {
        // As BeOS counts: Show undoes one Hide, and a new window starts hidden once.
        if (--fShowLevel == 0) {
            fHost->SetVisible(true);
            if (!(fFlags & B_AVOID_FOCUS))
                display::DisplayServer::Get().Activate(fHost->Id());
        }
        // The decision is made under the lock, but Run is called after it is released. A negative
        // Thread() means that no thread has been started.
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
    // Only the step from 0 to 1 hides the window; deeper Hides just count. The mouse tracker is
    // dropped too, so no view goes on tracking in a hidden window.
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
    // Passing false does nothing, and a hidden window is not activated.
    if (active && !IsHidden())
        display::DisplayServer::Get().Activate(fHost->Id());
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
    // A point that hits only the root counts as no view, because the root is not one of the
    // window's own children.
    return view == TopView() ? nullptr : view;
}

void BWindow::SetFocus(BView* view)
{
    BView* old = fFocus;
    // The new focus is in place before either view is invalidated, so a redraw finds IsFocus
    // already up to date. The preferred handler follows it, and null clears both.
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
    // Stored before the buttons are told, so a SetDefaultButton call for the same button made from
    // MakeDefault returns at once.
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
    // The window holds plain pointers to its views, so each one that names the leaving view must
    // be cleared or it would dangle. Only this exact view is compared; its children need calls of
    // their own. The focus goes through SetFocus so that the preferred handler is cleared with it.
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
        // Skipping a hidden view skips its whole subtree. Otherwise a view is listed before its
        // children, which gives the order of keyboard navigation.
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
    // -1 stands for no focus, or a focus that is not in the list, such as a hidden view.
    int32 index = at == navigable.end() ? -1 : int32(at - navigable.begin());
    int32 next;
    // Without a starting point, forward takes the first view and backward the last. Among three
    // views, backward from 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives 0; adding count
    // keeps the remainder from going negative.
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
    // At most one shortcut exists for a combination, so the new one replaces the old.
    RemoveShortcut(key, modifiers);
    auto shortcut = std::make_unique<Shortcut>();
    // 'S' with B_SHIFT_KEY is stored as 's' with shift and command: command is always added, and
    // bits outside kShortcutModifiers are dropped.
    shortcut->key = uint32(std::tolower(int(key)));
    shortcut->modifiers = (modifiers | B_COMMAND_KEY) & kShortcutModifiers;
    shortcut->message.reset(message);
    shortcut->target = target;
    fShortcuts.push_back(std::move(shortcut));
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
    // Key and modifiers must be reduced exactly as in AddShortcut, or the stored entry would not
    // be found.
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
    // Stays 0 if the message has no modifiers, which then counts as command not held.
    int32 mods = 0;
    message->FindInt32("modifiers", &mods);
    const char* bytes = nullptr;
    if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr || bytes[0] == '\0')
        return false;
    // Without command no window shortcut can match, so only the key menu bar is asked.
    if (!(uint32(mods) & B_COMMAND_KEY))
        return fKeyMenuBar != nullptr && fKeyMenuBar->HandleKeyboard(message);
    // Just the first byte is compared. The cast to unsigned char matters because tolower is
    // undefined for negative values other than EOF.
    uint32 key = uint32(std::tolower(static_cast<unsigned char>(bytes[0])));
    // The match is exact: with command and shift held, a shortcut stored with command alone does
    // not fire.
    uint32 held = uint32(mods) & kShortcutModifiers;
    for (const auto& s : fShortcuts) {
        if (s->key != key || s->modifiers != held)
            continue;
        // The stored message stays unchanged for the next press; the time is added to the copy.
        BMessage copy(*s->message);
        copy.AddInt64("when", system_time());
        // A target that belongs to no looper cannot be posted to, so the window gets the message
        // instead.
        if (s->target != nullptr && s->target->Looper() != nullptr)
            s->target->Looper()->PostMessage(&copy, s->target);
        else
            PostMessage(&copy);
        return true;
    }
    // Then the shortcuts of the menu items.
    return fKeyMenuBar != nullptr && fKeyMenuBar->HandleKeyboard(message);
}
