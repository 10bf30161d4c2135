// The SDL2 backend: SDL events as the server's input events (keys, the mouse, windows,
// drops).
#include "kits/interface/display/SdlBackend.h"

#include "kits/interface/InterfaceDefs.h"
#include "platform/OS.h"

namespace display {

// -- Events --------------------------------------------------------------------------

void SdlBackend::EmitPendingKey(std::vector<InputEvent>& events)
{
    // Nothing waits when the last key already went out, so callers may call this at any point
    // without checking first.
    if (!fHavePendingKey)
        return;
    fHavePendingKey = false;
    fKeyBytes[fPendingKey.key] = fPendingKey.bytes;
    events.push_back(fPendingKey);
}

// A press ends in one of three ways: a modifier change, a special key queued at once, or a
// character key parked in fPendingKey until PollEvents sees its text or another event.
void SdlBackend::KeyDown(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events)
{
    // fPendingKey has room for one key, so an older one must be queued before this press can
    // overwrite it.
    EmitPendingKey(events);
    InputEvent e;
    e.window = IdFor(key.windowID);
    e.modifiers = BeModifiers(key.keysym.mod);
    e.key = BeKeyCode(key.keysym.scancode);
    e.repeat = key.repeat != 0;
    e.when = system_time();
    // Tested before SpecialKeyByte because Scroll Lock is in both lists; this order makes it a
    // modifier change and not a key down.
    if (IsModifierKey(key.keysym.sym)) {
        e.type = EventType::kModifiersChanged;
        events.push_back(e);
        return;
    }
    e.type = EventType::kKeyDown;
    // No text is awaited for these keys, so the event goes out now and records its byte for KeyUp
    // itself.
    if (char special = SpecialKeyByte(key.keysym.sym)) {
        e.bytes.assign(1, special);
        fKeyBytes[e.key] = e.bytes;
        events.push_back(e);
        return;
    }
    // A character key: its text follows as SDL_TEXTINPUT, unless a shortcut modifier
    // swallows it; the key code's character stands in until then.
    SDL_Keycode sym = key.keysym.sym;
    char c = (sym >= 32 && sym < 127) ? char(sym) : 0;
    // SDL names a letter key by its lower case character, so Shift or Caps Lock raises it here:
    // 'c' becomes 'C'. Other characters stay unshifted, so Shift with the 1 key keeps '1' until
    // its text arrives.
    if (c >= 'a' && c <= 'z' && (e.modifiers & (B_SHIFT_KEY | B_CAPS_LOCK)) != 0)
        c = char(c - 'a' + 'A');
    if (c != 0)
        e.bytes.assign(1, c);
    fPendingKey = e;
    fHavePendingKey = true;
}

// A key up has no text of its own, so it repeats the bytes stored under the same key code by the
// key down.
void SdlBackend::KeyUp(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events)
{
    EmitPendingKey(events);
    InputEvent e;
    e.window = IdFor(key.windowID);
    e.modifiers = BeModifiers(key.keysym.mod);
    e.key = BeKeyCode(key.keysym.scancode);
    e.when = system_time();
    if (IsModifierKey(key.keysym.sym)) {
        e.type = EventType::kModifiersChanged;
        events.push_back(e);
        return;
    }
    e.type = EventType::kKeyUp;
    // Looked up and not worked out again, because the modifiers may have changed: press Shift and
    // A, let go of Shift, then of A, and the key up still says "A". A key with no recorded press
    // keeps empty bytes.
    auto found = fKeyBytes.find(e.key);
    if (found != fKeyBytes.end())
        e.bytes = found->second;
    events.push_back(e);
}

void SdlBackend::WindowEvent(const SDL_WindowEvent& w, std::vector<InputEvent>& events)
{
    int32 id = IdFor(w.windowID);
    SDL_Window* window = Find(id);
    // An event can still be queued for a window that no longer exists; it is dropped.
    if (window == nullptr)
        return;
    InputEvent e;
    e.window = id;
    e.when = system_time();
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        e.type = EventType::kCloseRequested;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Told once the events are read: see UpdateFocus.
        fFocusChanged = true;
        // Returns without queuing anything: e has no type yet, and PollEvents calls UpdateFocus
        // once the queue is empty.
        return;
    case SDL_WINDOWEVENT_MOVED:
        e.type = EventType::kMoved;
        e.frame = FrameOf(window);
        break;
    // SDL sends this for a resize by the program as well as by the user. SDL_WINDOWEVENT_RESIZED
    // follows it in the second case and is left to the default, so one resize is not reported
    // twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        e.type = EventType::kResized;
        e.frame = FrameOf(window);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        e.type = EventType::kMouseLeft;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The surface still holds what was last presented.
        if (SDL_GetWindowSurface(window) != nullptr)
            SDL_UpdateWindowSurface(window);
        return;
    default:
        return;
    }
    events.push_back(e);
}

// Empties SDL's queue into events in the order SDL gives them. Two things are held back: a
// character key, until its text or the next other event, and focus changes, until the end.
void SdlBackend::PollEvents(std::vector<InputEvent>& events)
{
    Bury();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The wake type is registered at run time, so it cannot be a case label below. Skipping
        // the rest also leaves a pending key alone, so a wake-up between a key and its text does
        // not part them.
        if (event.type == fWakeType) {
            fWakePending.store(false);
            continue;
        }
        // Text is the one event that can complete a pending key. Anything else means none is
        // coming, and the key must be queued ahead of what happened after it.
        if (event.type != SDL_TEXTINPUT)
            EmitPendingKey(events);
        switch (event.type) {
        case SDL_KEYDOWN:
            KeyDown(event.key, events);
            break;
        case SDL_KEYUP:
            KeyUp(event.key, events);
            break;
        case SDL_TEXTINPUT:
            if (fHavePendingKey) {
                fPendingKey.bytes = event.text.text;
                EmitPendingKey(events);
            } else {
                // Text without a key (an input method): a key down with no key code.
                InputEvent e;
                e.type = EventType::kKeyDown;
                e.window = IdFor(event.text.windowID);
                e.modifiers = BeModifiers(SDL_GetModState());
                e.bytes = event.text.text;
                e.when = system_time();
                events.push_back(e);
            }
            break;
        case SDL_MOUSEMOTION: {
            InputEvent e;
            e.type = EventType::kMouseMoved;
            e.window = IdFor(event.motion.windowID);
            e.where = BPoint(float(event.motion.x), float(event.motion.y));
            // Motion carries the state of all the buttons, so it sets fButtons afresh, where a
            // button event below changes a single bit.
            fButtons = BeButtons(event.motion.state);
            e.buttons = fButtons;
            e.modifiers = BeModifiers(SDL_GetModState());
            e.when = system_time();
            events.push_back(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            uint32 button = BeButton(event.button.button);
            // Buttons other than left, right and middle have no counterpart and leave fButtons as
            // it was.
            if (button == 0)
                break;
            InputEvent e;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            e.type = down ? EventType::kMouseDown : EventType::kMouseUp;
            e.window = IdFor(event.button.windowID);
            e.where = BPoint(float(event.button.x), float(event.button.y));
            // With the primary button held, pressing the secondary gives both bits; releasing the
            // primary then leaves the secondary.
            fButtons = down ? (fButtons | button) : (fButtons & ~button);
            e.button = button;
            e.buttons = fButtons;
            e.modifiers = BeModifiers(SDL_GetModState());
            e.when = system_time();
            events.push_back(e);
            break;
        }
        case SDL_MOUSEWHEEL: {
            InputEvent e;
            e.type = EventType::kMouseWheel;
            e.window = IdFor(event.wheel.windowID);
            int x, y;
            // The x and y of a wheel event are scroll amounts, so the pointer's position is asked
            // for separately.
            SDL_GetMouseState(&x, &y);
            e.where = BPoint(float(x), float(y));
            float dx = event.wheel.preciseX;
            float dy = event.wheel.preciseY;
            // A flipped wheel reports both amounts with the opposite sign; undoing that first lets
            // the lines below assume one direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            // BeOS counts downwards and rightwards.
            e.wheelX = dx;
            // SDL counts away from the user as positive, so one notch up, preciseY 1, becomes -1.
            e.wheelY = -dy;
            e.buttons = fButtons;
            e.modifiers = BeModifiers(SDL_GetModState());
            e.when = system_time();
            events.push_back(e);
            break;
        }
        case SDL_WINDOWEVENT:
            WindowEvent(event.window, events);
            break;
        case SDL_DROPBEGIN:
            // A drop comes as a sequence: begin, one event per file, complete. The paths gather in
            // fDropPaths and leave as a single event.
            fDropPaths.clear();
            fDropWindow = IdFor(event.drop.windowID);
            break;
        case SDL_DROPFILE:
            if (event.drop.file != nullptr) {
                fDropPaths.emplace_back(event.drop.file);
                // SDL hands the string over to the receiver; the path has been copied, so it is
                // freed here.
                SDL_free(event.drop.file);
            }
            if (fDropWindow == 0)
                fDropWindow = IdFor(event.drop.windowID);
            break;
        case SDL_DROPTEXT:
            if (event.drop.file != nullptr)
                SDL_free(event.drop.file);
            break;
        case SDL_DROPCOMPLETE: {
            int32 id = fDropWindow != 0 ? fDropWindow : IdFor(event.drop.windowID);
            SDL_Window* window = Find(id);
            // A drop that brought no files, such as one of text, reports nothing.
            if (window != nullptr && !fDropPaths.empty()) {
                InputEvent e;
                e.type = EventType::kFilesDropped;
                e.window = id;
                int gx, gy, wx, wy;
                // The position is worked out from screen coordinates: a pointer at (500, 300) over
                // a window at (420, 250) gives (80, 50).
                SDL_GetGlobalMouseState(&gx, &gy);
                SDL_GetWindowPosition(window, &wx, &wy);
                e.where = BPoint(float(gx - wx), float(gy - wy));
                e.paths = fDropPaths;
                e.modifiers = BeModifiers(SDL_GetModState());
                e.when = system_time();
                events.push_back(e);
            }
            // Reset even when nothing was reported, so the next drop does not inherit these paths
            // or this window.
            fDropPaths.clear();
            fDropWindow = 0;
            break;
        }
        default:
            break;
        }
    }
    EmitPendingKey(events);
    // Comes after the pending key, so that key is queued before the activation changes. However
    // many focus events were read, this runs once.
    if (fFocusChanged)
        UpdateFocus(events);
}

// The window that has the keyboard, as SDL sees it once its events are read. Windows that
// never take the keyboard (menus, tool tips) do not count: SDL gives them the focus for a
// moment when it shows them without a window manager, and they hand it back.
void SdlBackend::UpdateFocus(std::vector<InputEvent>& events)
{
    // Cleared before the early returns below, so a change that needs no report is not looked at
    // again on the next poll.
    fFocusChanged = false;
    // SDL drops the grab whenever the keyboard moves, even for that moment: take it again.
    if (fCaptureWanted)
        SDL_CaptureMouse(SDL_TRUE);
    SDL_Window* window = SDL_GetKeyboardFocus();
    int32 id = window != nullptr ? IdFor(SDL_GetWindowID(window)) : 0;
    auto found = fWindows.find(id);
    // fFocused stays as it is, so when the focus returns to the earlier window nothing is
    // reported.
    if (found != fWindows.end() && (found->second.spec.flags & B_AVOID_FOCUS))
        return;
    if (id == fFocused)
        return;
    InputEvent e;
    e.type = EventType::kActivated;
    e.when = system_time();
    // The window that had the focus may have been destroyed since; then there is nobody left to
    // tell.
    if (fFocused != 0 && fWindows.count(fFocused) > 0) {
        e.window = fFocused;
        e.active = false;
        events.push_back(e);
    }
    // The old window is told before the new one. An id of 0 means none of ours has the keyboard,
    // so just the loss is reported.
    fFocused = id;
    if (id != 0) {
        e.window = id;
        e.active = true;
        events.push_back(e);
    }
}

} // namespace display
