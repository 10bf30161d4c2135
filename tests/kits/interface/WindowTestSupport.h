// Helpers for the window tests: windows that quit themselves at the end of a test,
// input as the display server delivers it, pixels of the backing store, and waits.
// Waits have no time limit: a lost message or a deadlock shows as a hung test, which
// CTest's time-out ends.
#pragma once

#include "kits/app/Message.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/DisplayServer.h"
#include "kits/interface/display/WindowAccess.h"
#include "platform/OS.h"
#include "support/Event.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace test {

using display::EventType;
using display::InputEvent;

// Polls until the condition holds, with the window settled between looks.
inline void WaitUntil(BWindow* window, const std::function<bool()>& condition)
{
    while (true) {
        display::Settle(window);
        if (window->Lock()) {
            bool done = condition();
            window->Unlock();
            if (done)
                return;
        }
        snooze(2000);
    }
}

// A window that keeps every message it does not handle itself, and remembers them.
class RecordingWindow : public BWindow {
public:
    explicit RecordingWindow(BRect frame, const char* name = "test window",
                             uint32 flags = B_NOT_ZOOMABLE)
        : BWindow(frame, name, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, flags)
    {
    }
    void MessageReceived(BMessage* message) override
    {
        {
            std::lock_guard lock(fMutex);
            fReceived.push_back(*message);
        }
        BWindow::MessageReceived(message);
    }
    void FrameResized(float width, float height) override
    {
        std::lock_guard lock(fMutex);
        fResized.emplace_back(width, height);
    }
    std::vector<BMessage> Received(uint32 what)
    {
        std::lock_guard lock(fMutex);
        std::vector<BMessage> out;
        for (const BMessage& m : fReceived)
            if (m.what == what)
                out.push_back(m);
        return out;
    }
    std::vector<std::pair<float, float>> Resized()
    {
        std::lock_guard lock(fMutex);
        return fResized;
    }

private:
    std::mutex fMutex;
    std::vector<BMessage> fReceived;
    std::vector<std::pair<float, float>> fResized;
};

// What the window has received of a kind, once it has handled what came before and what
// it sent itself meanwhile: a control posts its message while it handles the click, which
// may put it behind a first settling.
inline std::vector<BMessage> Sent(RecordingWindow* window, uint32 what)
{
    display::Settle(window);
    display::Settle(window);
    return window->Received(what);
}

// Shows the window and quits it at the end of the scope.
class Shown {
public:
    explicit Shown(BWindow* window) : fWindow(window)
    {
        fWindow->Show();
        display::Settle(fWindow);
    }
    ~Shown()
    {
        if (fWindow->Lock())
            fWindow->Quit();
    }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

private:
    BWindow* fWindow;
};

inline void Mouse(BWindow* window, EventType type, BPoint where, uint32 buttons,
                  uint32 modifiers = 0)
{
    InputEvent e;
    e.type = type;
    e.where = where;
    e.buttons = buttons;
    e.button = B_PRIMARY_MOUSE_BUTTON;
    e.modifiers = modifiers;
    display::InjectEvent(window, e);
}

// A click as SDL reports one: the pointer arrives, the button goes down and up.
inline void Click(BWindow* window, BPoint where, uint32 modifiers = 0)
{
    Mouse(window, EventType::kMouseMoved, where, 0, modifiers);
    Mouse(window, EventType::kMouseDown, where, B_PRIMARY_MOUSE_BUTTON, modifiers);
    Mouse(window, EventType::kMouseUp, where, 0, modifiers);
    display::Settle(window);
}

// For a window that may vanish on the click (an alert): only its server id is used,
// taken first, and nothing is waited for afterwards.
inline void ClickAndForget(BWindow* window, BPoint where, const char* keyBytes = nullptr,
                           int32 key = 0, uint32 modifiers = 0)
{
    int32 id = display::ServerWindowId(window);
    display::DisplayServer& server = display::DisplayServer::Get();
    InputEvent e;
    e.window = id;
    e.modifiers = modifiers;
    if (keyBytes != nullptr) {
        e.type = EventType::kKeyDown;
        e.bytes = keyBytes;
        e.key = key;
        server.InjectEvent(e);
        e.type = EventType::kKeyUp;
        server.InjectEvent(e);
    } else {
        e.where = where;
        e.type = EventType::kMouseMoved;
        server.InjectEvent(e);
        e.type = EventType::kMouseDown;
        e.button = e.buttons = B_PRIMARY_MOUSE_BUTTON;
        server.InjectEvent(e);
        e.type = EventType::kMouseUp;
        e.buttons = 0;
        server.InjectEvent(e);
    }
    server.Sync();
}

inline void Key(BWindow* window, const char* bytes, int32 key, uint32 modifiers = 0)
{
    InputEvent e;
    e.type = EventType::kKeyDown;
    e.bytes = bytes;
    e.key = key;
    e.modifiers = modifiers;
    display::InjectEvent(window, e);
    e.type = EventType::kKeyUp;
    display::InjectEvent(window, e);
    display::Settle(window);
}

inline uint32 Pixel(BWindow* window, int32 x, int32 y)
{
    uint32 value = 0;
    if (window->Lock()) {
        value = display::BackingPixel(window, x, y);
        window->Unlock();
    }
    return value;
}

// Pixels of the backing store in the rectangle that are not the given colour.
inline int32 CountOther(BWindow* window, BRect r, uint32 rgb, BRect* extent = nullptr)
{
    int32 count = 0;
    BRect e(1e9, 1e9, -1e9, -1e9);
    if (!window->Lock())
        return -1;
    for (int32 y = int32(r.top); y <= int32(r.bottom); y++) {
        for (int32 x = int32(r.left); x <= int32(r.right); x++) {
            if (display::BackingPixel(window, x, y) != rgb) {
                count++;
                e = e | BRect(x, y, x, y);
            }
        }
    }
    window->Unlock();
    if (extent != nullptr)
        *extent = count > 0 ? e : BRect();
    return count;
}

} // namespace test
