// Sections: starting, levels, the pointer, the keyboard, ending.
#include "kits/interface/MenuSession.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/Menu.h"
#include "kits/interface/MenuBar.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/MenuWindow.h"
#include "kits/interface/Screen.h"
#include "kits/interface/display/DisplayServer.h"
#include "kits/interface/display/WindowAccess.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

// Shared by the thread waiting in Go and the session, each with its own shared_ptr, because the
// session deletes itself while the caller may still be reading. The lock guards finished and item;
// finished alone tells that the menu closed, since item is also null when nothing was chosen.
struct MenuSession::Result {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    BMenuItem* item = nullptr;
};

namespace {

// A press that moves less than this before its release is a click.
constexpr float kClickSlop = 3;

// Keeps an opening menu on the screen: a submenu that does not fit right of its item
// opens to the left, a menu that does not fit below its bar opens above it.
BRect KeepOnScreen(BRect frame, BRect opener, bool beside)
{
    // A submenu that would span 900 to 1100 on a screen ending at 1023, with its opener's left at
    // 800, moves to 800 - 200 - 1 = 599 and ends at 799, just left of the opener. A menu under a
    // bar slides left instead.
    BRect screen = BScreen().Frame();
    if (frame.right > screen.right) {
        if (beside)
            frame.OffsetTo(opener.left - frame.Width() - 1, frame.top);
        else
            frame.OffsetBy(screen.right - frame.right, 0);
    }
    // Checked after the right edge, so a menu wider than the screen keeps its left side visible;
    // the top is checked last for the same reason.
    if (frame.left < screen.left)
        frame.OffsetBy(screen.left - frame.left, 0);
    // With the opener's top at 700 and a height of 100, a menu goes above it from 599 to 699. A
    // submenu, or a menu without that room, slides up.
    if (frame.bottom > screen.bottom) {
        if (!beside && opener.top - frame.Height() - 1 >= screen.top)
            frame.OffsetTo(frame.left, opener.top - frame.Height() - 1);
        else
            frame.OffsetBy(0, screen.bottom - frame.bottom);
    }
    if (frame.top < screen.top)
        frame.OffsetBy(0, screen.top - frame.top);
    return frame;
}

void StartCapture(BWindow* host)
{
    display::DisplayServer::Get().SetCapture(display::ServerWindowId(host));
}

} // namespace

// -- Starting --------------------------------------------------------------------------

MenuSession::MenuSession(BWindow* host, BMenu* root, MenuWindow* rootWindow) : fHost(host)
{
    // Level 0 stays the root for the whole session, and End still reads it. A null rootWindow
    // marks a bar, which is what RootIsBar tests.
    fLevels.push_back(Level{root, rootWindow});
}

MenuSession::~MenuSession() = default;

// Nobody else keeps a pointer to the new session: messages reach it through the input grab, and
// End deletes it.
void MenuSession::OpenFromBar(BMenuBar* bar, int32 index, bool byKeyboard)
{
    BWindow* host = bar->Window();
    if (host == nullptr || display::CurrentInputGrab(host) != nullptr)
        return;
    BMenuItem* item = bar->ItemAt(index);
    if (item == nullptr || !item->IsEnabled())
        return;
    auto* session = new MenuSession(host, bar, nullptr);
    BMessage* current = host->CurrentMessage();
    if (!byKeyboard && current != nullptr && current->what == B_MOUSE_DOWN) {
        session->fOpeningPress = true;
        BPoint where;
        current->FindPoint("where", &where);
        session->fPressPoint = host->ConvertToScreen(where);
    }
    // Opened by a press, the pointer was where it pressed (the server may have seen it
    // move on since); opened by a key, where it is now.
    BPoint pointer;
    uint32 buttons;
    if (session->fOpeningPress) {
        session->fHavePointer = true;
        session->fPointer = session->fPressPoint;
    } else if (display::DisplayServer::Get().GetMouse(display::ServerWindowId(host), &pointer,
                                                      &buttons)) {
        session->fHavePointer = true;
        session->fPointer = host->ConvertToScreen(pointer);
    }
    // Comes before the submenu is looked up and measured, so menu changes made in this hook count.
    // The index is used from here on, not item, which the hook may have replaced.
    host->MenusBeginning();
    display::SetInputGrab(host, session);
    StartCapture(host);
    session->Select(0, index);
    session->OpenSubmenu(0, index, byKeyboard);
}

BMenuItem* MenuSession::Go(BMenu* menu, BPoint where, bool deliver, const BRect* clickToOpen,
                           bool async, bool autoDelete)
{
    if (menu == nullptr || menu->Window() != nullptr || menu->Superitem() != nullptr)
        return nullptr;
    float width, height;
    menu->GetPreferredSize(&width, &height);
    BRect frame = KeepOnScreen(BRect(where.x, where.y, where.x + width, where.y + height),
                               BRect(where, where), false);
    // Locked by this thread until Show runs it.
    auto* window = new MenuWindow(frame);
    menu->MoveTo(0, 0);
    window->AddChild(menu);
    menu->ResizeTo(width, height);

    auto* session = new MenuSession(window, menu, window);
    session->fDeliver = deliver;
    // Honoured just for async calls: a waiting caller gets an item of this menu back, so the menu
    // has to outlive the session.
    session->fAutoDelete = async && autoDelete;
    if (clickToOpen != nullptr)
        session->fClickToOpen = *clickToOpen;
    BLooper* caller = BLooper::LooperForThread(find_thread(nullptr));
    if (caller != nullptr)
        session->fFallback = BMessenger(caller);
    BPoint pointer;
    uint32 buttons = 0;
    // A button still down means a press opened the pop-up, so its release is judged as part of
    // that click. The pointer comes relative to the new window, hence the added left top.
    if (display::DisplayServer::Get().GetMouse(display::ServerWindowId(window), &pointer,
                                               &buttons) &&
        buttons != 0) {
        session->fOpeningPress = true;
        session->fPressPoint = frame.LeftTop() + pointer;
    }
    session->fHavePointer = true;
    session->fPointer = frame.LeftTop() + pointer;
    auto result = std::make_shared<Result>();
    session->fResult = result;
    // Grab, capture and selection are set up while this thread still has the window locked; after
    // Show the session runs on the window's thread.
    display::SetInputGrab(window, session);
    StartCapture(window);
    session->Select(0, -1);
    // From here on the session and its window may end at any moment.
    window->Show();
    if (async)
        return nullptr;

    // A window that waits here goes on drawing, as behind an alert.
    BWindow* callerWindow = dynamic_cast<BWindow*>(caller);
    std::unique_lock<std::mutex> lock(result->lock);
    while (!result->finished) {
        if (callerWindow == nullptr) {
            result->done.wait(lock);
            continue;
        }
        // A window caller wakes at least every 50 milliseconds to redraw itself. The lock is let
        // go while it draws, so that End can store the result meanwhile.
        result->done.wait_for(lock, std::chrono::milliseconds(50));
        if (result->finished)
            break;
        lock.unlock();
        callerWindow->UpdateIfNeeded();
        lock.lock();
    }
    return result->item;
}

// -- Levels ----------------------------------------------------------------------------

template <class F>
void MenuSession::WithLevel(int32 level, F f)
{
    // A bar has no window of its own and a pop-up's root window is the host, which is locked
    // already; other levels need their own lock. If that fails, f is skipped.
    MenuWindow* window = fLevels[level].window;
    if (window == nullptr || static_cast<BWindow*>(window) == fHost) {
        f();
        return;
    }
    if (window->Lock()) {
        f();
        window->Unlock();
    }
}

BRect MenuSession::ScreenFrame(int32 level) const
{
    const Level& l = fLevels[level];
    if (l.window != nullptr)
        return l.window->Frame();
    return l.menu->ConvertToScreen(l.menu->Bounds());
}

MenuSession::Hit MenuSession::HitAt(BPoint screen) const
{
    // Searches from the deepest level down, so where a submenu overlaps its parent the submenu
    // wins. A point outside the menus gives level -1.
    for (int32 level = Deepest(); level >= 0; level--) {
        BRect frame = ScreenFrame(level);
        if (!frame.Contains(screen))
            continue;
        const Level& l = fLevels[level];
        BPoint local =
            l.window != nullptr ? screen - frame.LeftTop() : l.menu->ConvertFromScreen(screen);
        return Hit{level, l.menu->ItemIndexAt(local)};
    }
    return Hit{};
}

int32 MenuSession::Selected(int32 level) const
{
    return fLevels[level].menu->SelectedIndex();
}

void MenuSession::Select(int32 level, int32 index)
{
    BMenu* menu = fLevels[level].menu;
    WithLevel(level, [&] { menu->SetSelectedIndex(index); });
}

bool MenuSession::OpenSubmenu(int32 level, int32 index, bool selectFirst)
{
    // Happens before the checks, so even a call that returns false leaves this level as the
    // deepest one.
    CloseAbove(level);
    BMenu* menu = fLevels[level].menu;
    BMenuItem* item = menu->ItemAt(index);
    if (item == nullptr || item->Submenu() == nullptr || !item->IsEnabled())
        return false;
    BMenu* sub = item->Submenu();
    if (sub->Window() != nullptr)
        return false;

    BRect opener = item->Frame();
    if (fLevels[level].window != nullptr)
        opener.OffsetBy(ScreenFrame(level).LeftTop());
    else
        opener = menu->ConvertToScreen(opener);
    // A menu field's item stops short of the marker; its choices take the whole button.
    if (menu->fStretchLast)
        opener.right = ScreenFrame(level).right;
    float width, height;
    sub->GetPreferredSize(&width, &height);
    bool beside = menu->Layout() != B_ITEMS_IN_ROW;
    // Below a bar the menu is at least as wide as its title (a menu field's choices are
    // as wide as the field).
    if (!beside)
        width = std::max(width, opener.Width());
    // One unit past the opener, so the two don't overlap: an opener ending at 199 puts the
    // submenu's left edge at 200.
    BPoint at = beside ? BPoint(opener.right + 1, opener.top - sub->fPad[1])
                       : BPoint(opener.left, opener.bottom + 1);
    BRect frame = KeepOnScreen(BRect(at.x, at.y, at.x + width, at.y + height), opener, beside);

    auto* window = new MenuWindow(frame);
    sub->MoveTo(0, 0);
    window->AddChild(sub);
    sub->ResizeTo(width, height);
    // From the keyboard the marked item, else the first, is highlighted.
    int32 first = sub->IsSelectable(sub->FindMarkedIndex()) ? sub->FindMarkedIndex()
                                                            : sub->NextSelectable(-1, 1);
    // Set before Show, while this thread still has the new window locked, so WithLevel isn't
    // needed.
    sub->SetSelectedIndex(selectFirst ? first : -1);
    window->Show();
    fLevels.push_back(Level{sub, window});
    return true;
}

bool MenuSession::OwnsWindow(int32 serverId) const
{
    if (serverId == display::ServerWindowId(fHost))
        return true;
    for (const Level& level : fLevels)
        if (level.window != nullptr && display::ServerWindowId(level.window) == serverId)
            return true;
    return false;
}

void MenuSession::CloseAbove(int32 keep)
{
    // Goes from the deepest level outwards. The menu is taken out before Quit, because a window
    // deletes the views still attached to it, while this menu belongs to its item and may be
    // opened again.
    while (Deepest() > keep) {
        Level level = fLevels.back();
        fLevels.pop_back();
        if (level.window->Lock()) {
            level.menu->SetSelectedIndex(-1);
            level.window->RemoveChild(level.menu);
            level.window->Quit();
        }
    }
}

void MenuSession::SwitchBarItem(int32 index, bool selectFirst)
{
    CloseAbove(0);
    Select(0, index);
    OpenSubmenu(0, index, selectFirst);
}

// -- The pointer -----------------------------------------------------------------------

bool MenuSession::GrabbedMessage(BMessage* message)
{
    // True means that the session took the message, not that it ended as in the handlers called
    // here. After one of them no member may be touched, since End may have deleted the session.
    switch (message->what) {
    case B_MOUSE_MOVED:
    case B_MOUSE_DOWN:
    case B_MOUSE_UP: {
        BPoint where;
        message->FindPoint("where", &where);
        BPoint screen = fHost->ConvertToScreen(where);
        if (message->what == B_MOUSE_DOWN)
            MouseDown(screen);
        else if (message->what == B_MOUSE_UP)
            MouseUp(screen);
        else
            MouseMoved(screen);
        return true;
    }
    case B_KEY_DOWN: {
        const char* bytes = "";
        message->FindString("bytes", &bytes);
        int32 key = 0;
        message->FindInt32("key", &key);
        // F10 closes what it opened.
        if (bytes[0] == B_FUNCTION_KEY && key == B_F10_KEY)
            End(nullptr);
        else
            KeyDown(bytes);
        return true;
    }
    case B_KEY_UP:
    case B_UNMAPPED_KEY_DOWN:
    case B_UNMAPPED_KEY_UP:
    case B_MOUSE_WHEEL_CHANGED:
        return true;
    case B_WINDOW_ACTIVATED: {
        // The desktop gave the keyboard to another window: the menus close. (A display
        // without a window manager may hand it to a menu's own window for a moment.)
        bool active = true;
        message->FindBool("active", &active);
        if (!active && RootIsBar() && !OwnsWindow(display::DisplayServer::Get().ActiveWindow()))
            End(nullptr);
        return false;
    }
    default:
        return false;
    }
}

bool MenuSession::MouseMoved(BPoint screen)
{
    // Taking the grab can report the pointer where it was: only a move moves highlights.
    if (fHavePointer && screen == fPointer)
        return false;
    fHavePointer = true;
    fPointer = screen;
    // fMovedAway stays set even if the pointer comes back. From a press at 100, 100 a move to 103,
    // 100 still counts as a click, one to 104, 100 as a drag.
    if (fOpeningPress && !fMovedAway &&
        (std::fabs(screen.x - fPressPoint.x) > kClickSlop ||
         std::fabs(screen.y - fPressPoint.y) > kClickSlop))
        fMovedAway = true;
    Hit hit = HitAt(screen);
    int32 deepest = Deepest();
    if (hit.level < 0) {
        // Off every menu the deepest loses its highlight; the bar keeps its title's.
        if (!(RootIsBar() && deepest == 0))
            Select(deepest, -1);
        return false;
    }
    if (RootIsBar() && hit.level == 0) {
        if (hit.index >= 0 && hit.index != Selected(0))
            SwitchBarItem(hit.index, false);
        return false;
    }
    // Coming back from a submenu to the item that opened it changes nothing, so the submenu stays
    // open.
    if (hit.index == Selected(hit.level))
        return false;
    // What the old item opened goes first. Over an item that can't be selected index becomes -1,
    // so the highlight goes too and nothing opens.
    CloseAbove(hit.level);
    BMenu* menu = fLevels[hit.level].menu;
    int32 index = menu->IsSelectable(hit.index) ? hit.index : -1;
    Select(hit.level, index);
    if (index >= 0)
        OpenSubmenu(hit.level, index, false);
    return false;
}

bool MenuSession::MouseDown(BPoint screen)
{
    fOpeningPress = false;
    Hit hit = HitAt(screen);
    // A click outside every menu closes them; it does nothing else.
    if (hit.level < 0)
        return End(nullptr);
    if (RootIsBar() && hit.level == 0) {
        if (hit.index < 0 || hit.index == Selected(0))
            return End(nullptr);
        SwitchBarItem(hit.index, false);
        return false;
    }
    // Inside a menu a press just moves the highlight; the choice waits for the release.
    return MouseMoved(screen);
}

bool MenuSession::MouseUp(BPoint screen)
{
    // Kept in a local because the flag is cleared whichever way this returns. A release outside
    // that follows a later press finds opening false and leaves the menus open.
    bool opening = fOpeningPress;
    fOpeningPress = false;
    Hit hit = HitAt(screen);
    if (hit.level < 0) {
        // A click that opened the menu leaves it open; a drag released outside closes it.
        if (!opening || !fMovedAway || fClickToOpen.Contains(screen))
            return false;
        return End(nullptr);
    }
    BMenu* menu = fLevels[hit.level].menu;
    BMenuItem* item = menu->ItemAt(hit.index);
    if (item == nullptr || !menu->IsSelectable(hit.index) || item->Submenu() != nullptr)
        return false;
    // Items with submenus were dealt with above, so this is a bar item that acts by itself. Even
    // the click that started the session may choose it.
    if (RootIsBar() && hit.level == 0)
        return hit.index == Selected(0) ? Choose(0, hit.index) : false;
    // The release of the press that opened a pop-up under the pointer is no choice.
    if (opening && !fMovedAway && !RootIsBar())
        return false;
    return Choose(hit.level, hit.index);
}

// -- The keyboard ----------------------------------------------------------------------

bool MenuSession::KeyDown(const char* bytes)
{
    if (bytes == nullptr || bytes[0] == '\0')
        return false;
    int32 deepest = Deepest();
    bool barOnly = RootIsBar() && deepest == 0;
    BMenu* menu = fLevels[deepest].menu;
    int32 selected = Selected(deepest);
    switch (bytes[0]) {
    case B_ESCAPE:
        // Under a bar, level 1 is the title's own menu, so Escape there ends the session instead
        // of leaving a bare highlighted title. Deeper submenus close one at a time.
        if (deepest == 0 || (RootIsBar() && deepest == 1))
            return End(nullptr);
        CloseAbove(deepest - 1);
        return false;
    case B_UP_ARROW:
    case B_DOWN_ARROW: {
        int32 direction = bytes[0] == B_DOWN_ARROW ? 1 : -1;
        if (barOnly) {
            if (direction > 0)
                OpenSubmenu(0, Selected(0), true);
            return false;
        }
        Select(deepest, menu->NextSelectable(selected, direction));
        return false;
    }
    case B_HOME:
    case B_END:
        if (!barOnly)
            Select(deepest, menu->NextSelectable(-1, bytes[0] == B_HOME ? 1 : -1));
        return false;
    case B_RIGHT_ARROW: {
        BMenuItem* item = barOnly ? nullptr : menu->ItemAt(selected);
        // If the submenu can't be opened, the key goes on to the next bar title, as it does on a
        // plain item.
        if (item != nullptr && item->Submenu() != nullptr && OpenSubmenu(deepest, selected, true))
            return false;
        if (RootIsBar()) {
            int32 next = fLevels[0].menu->NextSelectable(Selected(0), 1);
            // If the search comes back to the same title, switching would close and reopen its
            // menu for nothing.
            if (next >= 0 && next != Selected(0))
                SwitchBarItem(next, true);
        }
        return false;
    }
    case B_LEFT_ARROW:
        // Goes back to the parent menu. The menu right under a bar title is left out, because
        // there the key moves to the previous title.
        if (deepest >= 2 || (deepest == 1 && !RootIsBar())) {
            CloseAbove(deepest - 1);
            return false;
        }
        if (RootIsBar()) {
            int32 previous = fLevels[0].menu->NextSelectable(Selected(0), -1);
            if (previous >= 0 && previous != Selected(0))
                SwitchBarItem(previous, true);
        }
        return false;
    case B_ENTER:
    case B_SPACE: {
        BMenuItem* item = menu->ItemAt(selected);
        if (item == nullptr)
            return false;
        if (item->Submenu() != nullptr) {
            OpenSubmenu(deepest, selected, true);
            return false;
        }
        return Choose(deepest, selected);
    }
    default:
        break;
    }
    // A letter highlights the next item it triggers.
    unsigned char c = static_cast<unsigned char>(bytes[0]);
    if (barOnly || bytes[1] != '\0' || !std::isalnum(c))
        return false;
    int32 count = menu->CountItems();
    for (int32 step = 1; step <= count; step++) {
        // Starts after the highlighted item and wraps round: with 5 items and item 3 selected the
        // steps give 4, 0, 1, 2 and finally 3 again. With none selected, (-1 + 1 + 5) % 5 gives 0
        // first. An empty menu skips the loop, so nothing is divided by zero.
        int32 candidate = ((selected < 0 ? -1 : selected) + step + count) % count;
        if (menu->IsSelectable(candidate) &&
            menu->ItemAt(candidate)->TriggerKey() == std::tolower(c)) {
            Select(deepest, candidate);
            break;
        }
    }
    return false;
}

// -- Ending ----------------------------------------------------------------------------

bool MenuSession::Choose(int32 level, int32 index)
{
    BMenu* menu = fLevels[level].menu;
    BMenuItem* item = menu->ItemAt(index);
    if (item == nullptr || !menu->IsSelectable(index))
        return false;
    // Done before End, while the levels are still open and WithLevel can lock their windows, the
    // parent's first and then the item's own.
    if (menu->IsRadioMode()) {
        // Marking may relabel the item that opened the menu, one level up.
        auto mark = [&] { WithLevel(level, [&] { item->SetMarked(true); }); };
        if (level > 0)
            WithLevel(level - 1, mark);
        else
            mark();
    }
    return End(item);
}

void MenuSession::Cancel()
{
    End(nullptr, true);
}

bool MenuSession::End(BMenuItem* chosen, bool hostEnding)
{
    // The submenus are detached here, not deleted, so the chosen item is still valid for Deliver
    // below.
    CloseAbove(0);
    display::SetInputGrab(fHost, nullptr);
    display::DisplayServer& server = display::DisplayServer::Get();
    if (server.Capture() == display::ServerWindowId(fHost))
        server.SetCapture(0);
    BMenu* root = fLevels[0].menu;
    root->SetSelectedIndex(-1);
    bool bar = RootIsBar();
    if (!bar) {
        // Detached before Quit, so that the window doesn't delete the menu with itself; the caller
        // keeps the menu unless fAutoDelete has it deleted below.
        fHost->RemoveChild(root);
        if (!hostEnding)
            fHost->Quit();
    }
    // Before MenusEnded, which may rebuild the menus and delete the item; the window
    // handles the message after it all the same.
    if (chosen != nullptr && fDeliver)
        chosen->Deliver(nullptr, bar ? nullptr : &fFallback);
    if (bar)
        fHost->MenusEnded();
    // Has to follow Deliver, because the chosen item goes with its menu.
    if (fAutoDelete)
        delete root;
    if (fResult != nullptr) {
        // Wakes the thread waiting in Go. The item is withheld for a menu deleted above, since the
        // pointer would no longer be valid.
        std::lock_guard<std::mutex> lock(fResult->lock);
        fResult->item = fAutoDelete ? nullptr : chosen;
        fResult->finished = true;
        fResult->done.notify_all();
    }
    // The last step: a handler that gets true back must return without touching a member.
    delete this;
    return true;
}
