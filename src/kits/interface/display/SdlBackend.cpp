// The SDL2 backend: starting SDL on the display the environment names, the screen,
// waking the display thread, windows. Presenting, the pointer and the clipboard are in
// SdlPresenting.cpp, events in SdlEvents.cpp, keys in SdlKeys.cpp.
#include "kits/interface/display/SdlBackend.h"

#include "kits/interface/display/X11Errors.h"
#include "platform/OS.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace display {

// -- Starting ------------------------------------------------------------------------

bool SdlBackend::Init()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click into an inactive window is a click, as on BeOS.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    std::vector<const char*> drivers;
    if (wayland != nullptr && wayland[0] != '\0')
        drivers.push_back("wayland");
    if (x11 != nullptr && x11[0] != '\0')
        drivers.push_back("x11");
    for (const char* driver : drivers) {
        const char* name = std::strcmp(driver, "x11") == 0 ? x11 : wayland;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            fInitError = std::string("cannot open display \"") + name + "\": " + SDL_GetError();
            continue;
        }
        const char* current = SDL_GetCurrentVideoDriver();
        if (current != nullptr && std::strcmp(current, driver) == 0) {
            fDriver = std::string("sdl2-") + current;
            fStarted = true;
            if (std::strcmp(current, "x11") == 0)
                display::KeepGoingOnX11Errors();
            break;
        }
        fInitError = std::string("cannot open display \"") + name + "\": SDL chose the " +
                     (current != nullptr ? current : "unknown") + " driver";
        SDL_Quit();
    }
    if (!fStarted)
        return false;
    fInitError.clear();
    fWakeType = SDL_RegisterEvents(1);
    if (fWakeType == Uint32(-1)) {
        fInitError = std::string("cannot start the display: ") + SDL_GetError();
        SDL_Quit();
        fStarted = false;
        return false;
    }
    SDL_StartTextInput();
    return true;
}

void SdlBackend::Shutdown()
{
    if (!fStarted)
        return;
    for (auto& [id, w] : fWindows) {
        SDL_HideWindow(w.window);
        fBuried.push_back(w.window);
    }
    fWindows.clear();
    fIds.clear();
    // A wake-up on its way lands before its window goes (see Bury).
    bigtime_t deadline = system_time() + 10 * kWakeUpSettles;
    while (system_time() - fLastWake.load() < kWakeUpSettles && system_time() < deadline) {
        SDL_PumpEvents();
        snooze(5000);
    }
    SDL_PumpEvents();
    for (SDL_Window* window : fBuried)
        SDL_DestroyWindow(window);
    fBuried.clear();
    if (fCursor != nullptr)
        SDL_FreeCursor(fCursor);
    fCursor = nullptr;
    SDL_Quit();
    fStarted = false;
}

// -- The screen ----------------------------------------------------------------------

ScreenMode SdlBackend::Screen()
{
    ScreenMode mode;
    SDL_DisplayMode display;
    if (SDL_GetDesktopDisplayMode(0, &display) != 0)
        return mode;
    mode.width = display.w;
    mode.height = display.h;
    switch (SDL_BITSPERPIXEL(display.format)) {
    case 8:
        mode.space = B_CMAP8;
        break;
    case 15:
        mode.space = B_RGB15;
        break;
    case 16:
        mode.space = B_RGB16;
        break;
    default:
        mode.space = B_RGB32;
        break;
    }
    return mode;
}

// -- Waking and waiting --------------------------------------------------------------

void SdlBackend::WaitForEvents(bigtime_t timeout)
{
    if (timeout <= 0) {
        SDL_PumpEvents();
        return;
    }
    SDL_WaitEventTimeout(nullptr, int(timeout / 1000));
}

void SdlBackend::Wake()
{
    // One wake-up event in the queue is enough.
    if (fWakePending.exchange(true))
        return;
    fLastWake.store(system_time());
    SDL_Event event;
    SDL_zero(event);
    event.type = fWakeType;
    SDL_PushEvent(&event);
}

// -- Windows -------------------------------------------------------------------------

SDL_Window* SdlBackend::Find(int32 id)
{
    auto found = fWindows.find(id);
    return found != fWindows.end() ? found->second.window : nullptr;
}

int32 SdlBackend::IdFor(Uint32 sdlId)
{
    auto found = fIds.find(sdlId);
    return found != fIds.end() ? found->second : 0;
}

BRect SdlBackend::FrameOf(SDL_Window* window)
{
    int x, y, w, h;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    return BRect(x, y, x + w - 1, y + h - 1);
}

bool SdlBackend::CreateWindow(int32 id, const WindowSpec& spec)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    bool resizable =
        !(spec.flags & B_NOT_RESIZABLE) && (spec.flags & (B_NOT_H_RESIZABLE | B_NOT_V_RESIZABLE)) !=
                                               (B_NOT_H_RESIZABLE | B_NOT_V_RESIZABLE);
    if (resizable && !spec.tooltip && !spec.popupMenu)
        flags |= SDL_WINDOW_RESIZABLE;
    if (spec.look == B_NO_BORDER_WINDOW_LOOK || spec.look == B_BORDERED_WINDOW_LOOK)
        flags |= SDL_WINDOW_BORDERLESS;
    if (spec.tooltip)
        flags |= SDL_WINDOW_TOOLTIP;
    else if (spec.popupMenu)
        flags |= SDL_WINDOW_POPUP_MENU;
    if (spec.feel == B_FLOATING_APP_WINDOW_FEEL || spec.feel == B_FLOATING_ALL_WINDOW_FEEL ||
        spec.feel == B_FLOATING_SUBSET_WINDOW_FEEL)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    int width = std::max(1, int(spec.frame.Width()) + 1);
    int height = std::max(1, int(spec.frame.Height()) + 1);
    SDL_Window* window = SDL_CreateWindow(spec.title.c_str(), int(spec.frame.left),
                                          int(spec.frame.top), width, height, flags);
    if (window == nullptr)
        return false;
    fWindows[id] = Window{window, spec};
    fIds[SDL_GetWindowID(window)] = id;
    SetSizeLimits(id, spec);
    return true;
}

// To wake its event wait from another thread, SDL sends an X event to one of its windows,
// on a connection of its own. Destroyed while such an event is on its way, the window
// makes the server answer BadWindow, which SDL reads only as it quits, after handing the
// errors back to Xlib's default handler: the program then ends with status 1. So a window
// is hidden at once and destroyed once no wake-up has been sent for a while.
void SdlBackend::Bury()
{
    if (fBuried.empty() || system_time() - fLastWake.load() < kWakeUpSettles)
        return;
    for (SDL_Window* window : fBuried)
        SDL_DestroyWindow(window);
    fBuried.clear();
}

void SdlBackend::DestroyWindow(int32 id)
{
    auto found = fWindows.find(id);
    if (found == fWindows.end())
        return;
    fIds.erase(SDL_GetWindowID(found->second.window));
    SDL_HideWindow(found->second.window);
    fBuried.push_back(found->second.window);
    fWindows.erase(found);
    if (fFocused == id)
        fFocused = 0;
    fFocusChanged = true;
}

void SdlBackend::SetTitle(int32 id, const std::string& title)
{
    if (SDL_Window* window = Find(id))
        SDL_SetWindowTitle(window, title.c_str());
}

void SdlBackend::SetFrame(int32 id, BRect frame)
{
    SDL_Window* window = Find(id);
    if (window == nullptr)
        return;
    SDL_SetWindowPosition(window, int(frame.left), int(frame.top));
    SDL_SetWindowSize(window, std::max(1, int(frame.Width()) + 1),
                      std::max(1, int(frame.Height()) + 1));
}

void SdlBackend::SetSizeLimits(int32 id, const WindowSpec& spec)
{
    SDL_Window* window = Find(id);
    if (window == nullptr)
        return;
    auto clampSize = [](float v) { return std::clamp(int(v) + 1, 1, 16384); };
    SDL_SetWindowMinimumSize(window, clampSize(spec.minWidth), clampSize(spec.minHeight));
    SDL_SetWindowMaximumSize(window, clampSize(spec.maxWidth), clampSize(spec.maxHeight));
}

void SdlBackend::SetVisible(int32 id, bool visible)
{
    auto found = fWindows.find(id);
    if (found == fWindows.end())
        return;
    if (visible) {
        bool avoidFocus = (found->second.spec.flags & B_AVOID_FOCUS) != 0;
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, avoidFocus ? "1" : "0");
        SDL_Window* focused = SDL_GetKeyboardFocus();
        SDL_ShowWindow(found->second.window);
        // Without a window manager SDL gives every window it shows the keyboard (and its
        // own idea of the focus follows only later); a window that must never have it (a
        // menu, a tool tip) hands it back at once. With a window manager the owner has it
        // still, and this changes nothing.
        if (avoidFocus && focused != nullptr && focused != found->second.window)
            SDL_SetWindowInputFocus(focused);
    } else {
        SDL_HideWindow(found->second.window);
    }
}

void SdlBackend::Activate(int32 id)
{
    auto found = fWindows.find(id);
    if (found == fWindows.end())
        return;
    SDL_RaiseWindow(found->second.window);
    // Without a window manager nobody gives the keyboard to a raised window.
    if (!(found->second.spec.flags & B_AVOID_FOCUS))
        SDL_SetWindowInputFocus(found->second.window);
}

std::unique_ptr<Backend> CreateSdlBackend()
{
    return std::make_unique<SdlBackend>();
}

} // namespace display
