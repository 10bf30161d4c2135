// The SDL2 backend: real windows on X11 or Wayland. The only file that speaks SDL.
//
// Sections: starting, the screen, waking and waiting, windows, presenting, the pointer,
// the clipboard and the pointer grab, events (keys, the mouse, windows, drops).
//
// SDL facts this follows: every SDL call stays on the display thread; other threads
// wake it by pushing an event of our own registered type. Pixels go through the window
// surface (no accelerated framebuffer), fetched afresh for every presentation because a
// resize replaces it. SDL quietly falls back to its offscreen driver when there is no
// display; that driver is never taken: only x11 and wayland count.
#include "kits/interface/display/Backend.h"

#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/display/CursorImage.h"
#include "kits/interface/display/X11Errors.h"
#include "platform/OS.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace display {

namespace {

// BeOS key codes by SDL scan code; scan codes not listed have none (0).
struct KeyCodeEntry {
    SDL_Scancode scancode;
    int32 key;
};

constexpr KeyCodeEntry kKeyCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},      {SDL_SCANCODE_F1, 0x02},
    {SDL_SCANCODE_F2, 0x03},          {SDL_SCANCODE_F3, 0x04},
    {SDL_SCANCODE_F4, 0x05},          {SDL_SCANCODE_F5, 0x06},
    {SDL_SCANCODE_F6, 0x07},          {SDL_SCANCODE_F7, 0x08},
    {SDL_SCANCODE_F8, 0x09},          {SDL_SCANCODE_F9, 0x0a},
    {SDL_SCANCODE_F10, 0x0b},         {SDL_SCANCODE_F11, 0x0c},
    {SDL_SCANCODE_F12, 0x0d},         {SDL_SCANCODE_PRINTSCREEN, 0x0e},
    {SDL_SCANCODE_SCROLLLOCK, 0x0f},  {SDL_SCANCODE_PAUSE, 0x10},
    {SDL_SCANCODE_GRAVE, 0x11},       {SDL_SCANCODE_1, 0x12},
    {SDL_SCANCODE_2, 0x13},           {SDL_SCANCODE_3, 0x14},
    {SDL_SCANCODE_4, 0x15},           {SDL_SCANCODE_5, 0x16},
    {SDL_SCANCODE_6, 0x17},           {SDL_SCANCODE_7, 0x18},
    {SDL_SCANCODE_8, 0x19},           {SDL_SCANCODE_9, 0x1a},
    {SDL_SCANCODE_0, 0x1b},           {SDL_SCANCODE_MINUS, 0x1c},
    {SDL_SCANCODE_EQUALS, 0x1d},      {SDL_SCANCODE_BACKSPACE, 0x1e},
    {SDL_SCANCODE_INSERT, 0x1f},      {SDL_SCANCODE_HOME, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},      {SDL_SCANCODE_NUMLOCKCLEAR, 0x22},
    {SDL_SCANCODE_KP_DIVIDE, 0x23},   {SDL_SCANCODE_KP_MULTIPLY, 0x24},
    {SDL_SCANCODE_KP_MINUS, 0x25},    {SDL_SCANCODE_TAB, 0x26},
    {SDL_SCANCODE_Q, 0x27},           {SDL_SCANCODE_W, 0x28},
    {SDL_SCANCODE_E, 0x29},           {SDL_SCANCODE_R, 0x2a},
    {SDL_SCANCODE_T, 0x2b},           {SDL_SCANCODE_Y, 0x2c},
    {SDL_SCANCODE_U, 0x2d},           {SDL_SCANCODE_I, 0x2e},
    {SDL_SCANCODE_O, 0x2f},           {SDL_SCANCODE_P, 0x30},
    {SDL_SCANCODE_LEFTBRACKET, 0x31}, {SDL_SCANCODE_RIGHTBRACKET, 0x32},
    {SDL_SCANCODE_BACKSLASH, 0x33},   {SDL_SCANCODE_DELETE, 0x34},
    {SDL_SCANCODE_END, 0x35},         {SDL_SCANCODE_PAGEDOWN, 0x36},
    {SDL_SCANCODE_KP_7, 0x37},        {SDL_SCANCODE_KP_8, 0x38},
    {SDL_SCANCODE_KP_9, 0x39},        {SDL_SCANCODE_KP_PLUS, 0x3a},
    {SDL_SCANCODE_CAPSLOCK, 0x3b},    {SDL_SCANCODE_A, 0x3c},
    {SDL_SCANCODE_S, 0x3d},           {SDL_SCANCODE_D, 0x3e},
    {SDL_SCANCODE_F, 0x3f},           {SDL_SCANCODE_G, 0x40},
    {SDL_SCANCODE_H, 0x41},           {SDL_SCANCODE_J, 0x42},
    {SDL_SCANCODE_K, 0x43},           {SDL_SCANCODE_L, 0x44},
    {SDL_SCANCODE_SEMICOLON, 0x45},   {SDL_SCANCODE_APOSTROPHE, 0x46},
    {SDL_SCANCODE_RETURN, 0x47},      {SDL_SCANCODE_KP_4, 0x48},
    {SDL_SCANCODE_KP_5, 0x49},        {SDL_SCANCODE_KP_6, 0x4a},
    {SDL_SCANCODE_LSHIFT, 0x4b},      {SDL_SCANCODE_Z, 0x4c},
    {SDL_SCANCODE_X, 0x4d},           {SDL_SCANCODE_C, 0x4e},
    {SDL_SCANCODE_V, 0x4f},           {SDL_SCANCODE_B, 0x50},
    {SDL_SCANCODE_N, 0x51},           {SDL_SCANCODE_M, 0x52},
    {SDL_SCANCODE_COMMA, 0x53},       {SDL_SCANCODE_PERIOD, 0x54},
    {SDL_SCANCODE_SLASH, 0x55},       {SDL_SCANCODE_RSHIFT, 0x56},
    {SDL_SCANCODE_UP, 0x57},          {SDL_SCANCODE_KP_1, 0x58},
    {SDL_SCANCODE_KP_2, 0x59},        {SDL_SCANCODE_KP_3, 0x5a},
    {SDL_SCANCODE_KP_ENTER, 0x5b},    {SDL_SCANCODE_LCTRL, 0x5c},
    {SDL_SCANCODE_LALT, 0x5d},        {SDL_SCANCODE_SPACE, 0x5e},
    {SDL_SCANCODE_RALT, 0x5f},        {SDL_SCANCODE_RCTRL, 0x60},
    {SDL_SCANCODE_LEFT, 0x61},        {SDL_SCANCODE_DOWN, 0x62},
    {SDL_SCANCODE_RIGHT, 0x63},       {SDL_SCANCODE_KP_0, 0x64},
    {SDL_SCANCODE_KP_PERIOD, 0x65},   {SDL_SCANCODE_LGUI, 0x66},
    {SDL_SCANCODE_RGUI, 0x67},        {SDL_SCANCODE_APPLICATION, 0x68},
};

int32 BeKeyCode(SDL_Scancode code)
{
    // Built once: a scan code indexes it directly.
    static const auto byScancode = [] {
        std::array<int32, SDL_NUM_SCANCODES> keys{};
        for (const KeyCodeEntry& entry : kKeyCodes)
            keys[entry.scancode] = entry.key;
        return keys;
    }();
    return code >= 0 && code < SDL_NUM_SCANCODES ? byScancode[code] : 0;
}

// The byte of a key that has no text of its own; 0 for a character key.
char SpecialKeyByte(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return B_ENTER;
    case SDLK_TAB:
        return B_TAB;
    case SDLK_BACKSPACE:
        return B_BACKSPACE;
    case SDLK_ESCAPE:
        return B_ESCAPE;
    case SDLK_LEFT:
        return B_LEFT_ARROW;
    case SDLK_RIGHT:
        return B_RIGHT_ARROW;
    case SDLK_UP:
        return B_UP_ARROW;
    case SDLK_DOWN:
        return B_DOWN_ARROW;
    case SDLK_HOME:
        return B_HOME;
    case SDLK_END:
        return B_END;
    case SDLK_PAGEUP:
        return B_PAGE_UP;
    case SDLK_PAGEDOWN:
        return B_PAGE_DOWN;
    case SDLK_INSERT:
        return B_INSERT;
    case SDLK_DELETE:
        return B_DELETE;
    case SDLK_F1:
    case SDLK_F2:
    case SDLK_F3:
    case SDLK_F4:
    case SDLK_F5:
    case SDLK_F6:
    case SDLK_F7:
    case SDLK_F8:
    case SDLK_F9:
    case SDLK_F10:
    case SDLK_F11:
    case SDLK_F12:
    case SDLK_PRINTSCREEN:
    case SDLK_SCROLLLOCK:
    case SDLK_PAUSE:
        return B_FUNCTION_KEY;
    default:
        return 0;
    }
}

bool IsModifierKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

// Control is the shortcut key on Linux desktops, so it is BeOS's Command key; Alt is
// Option and the logo key Control.
uint32 BeModifiers(Uint16 mod)
{
    uint32 m = 0;
    if (mod & KMOD_LSHIFT)
        m |= B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
    if (mod & KMOD_RSHIFT)
        m |= B_SHIFT_KEY | B_RIGHT_SHIFT_KEY;
    if (mod & KMOD_LCTRL)
        m |= B_COMMAND_KEY | B_LEFT_COMMAND_KEY;
    if (mod & KMOD_RCTRL)
        m |= B_COMMAND_KEY | B_RIGHT_COMMAND_KEY;
    if (mod & KMOD_LALT)
        m |= B_OPTION_KEY | B_LEFT_OPTION_KEY;
    if (mod & KMOD_RALT)
        m |= B_OPTION_KEY | B_RIGHT_OPTION_KEY;
    if (mod & KMOD_LGUI)
        m |= B_CONTROL_KEY | B_LEFT_CONTROL_KEY;
    if (mod & KMOD_RGUI)
        m |= B_CONTROL_KEY | B_RIGHT_CONTROL_KEY;
    if (mod & KMOD_CAPS)
        m |= B_CAPS_LOCK;
    if (mod & KMOD_NUM)
        m |= B_NUM_LOCK;
    if (mod & KMOD_SCROLL)
        m |= B_SCROLL_LOCK;
    return m;
}

uint32 BeButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return B_PRIMARY_MOUSE_BUTTON;
    case SDL_BUTTON_RIGHT:
        return B_SECONDARY_MOUSE_BUTTON;
    case SDL_BUTTON_MIDDLE:
        return B_TERTIARY_MOUSE_BUTTON;
    default:
        return 0;
    }
}

uint32 BeButtons(Uint32 state)
{
    uint32 b = 0;
    if (state & SDL_BUTTON_LMASK)
        b |= B_PRIMARY_MOUSE_BUTTON;
    if (state & SDL_BUTTON_RMASK)
        b |= B_SECONDARY_MOUSE_BUTTON;
    if (state & SDL_BUTTON_MMASK)
        b |= B_TERTIARY_MOUSE_BUTTON;
    return b;
}

class SdlBackend final : public Backend {
public:
    const char* Name() const override { return fDriver.c_str(); }
    std::string InitError() const override { return fInitError; }
    bool Init() override;
    void Shutdown() override;
    ScreenMode Screen() override;

    void WaitForEvents(bigtime_t timeout) override;
    void Wake() override;
    void PollEvents(std::vector<InputEvent>& events) override;

    bool CreateWindow(int32 id, const WindowSpec& spec) override;
    void DestroyWindow(int32 id) override;
    void SetTitle(int32 id, const std::string& title) override;
    void SetFrame(int32 id, BRect frame) override;
    void SetSizeLimits(int32 id, const WindowSpec& spec) override;
    void SetVisible(int32 id, bool visible) override;
    void Activate(int32 id) override;
    void Copy(int32 id, const PixelSource& source, const BRegion& area) override;
    void Show(int32 id, const BRegion& area) override;
    void SetCursor(const std::shared_ptr<CursorImage>& cursor) override;
    void SetCursorVisible(bool visible) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    void CaptureMouse(bool capture) override;

private:
    struct Window {
        SDL_Window* window = nullptr;
        WindowSpec spec;
    };

    SDL_Window* Find(int32 id);
    int32 IdFor(Uint32 sdlId);
    BRect FrameOf(SDL_Window* window);
    void KeyDown(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events);
    void KeyUp(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events);
    void EmitPendingKey(std::vector<InputEvent>& events);
    void WindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& events);
    void UpdateFocus(std::vector<InputEvent>& events);
    void Bury();

    // How long after the last wake-up no X event of SDL's is on its way any more.
    static constexpr bigtime_t kWakeUpSettles = 50000;

    std::string fDriver;
    std::string fInitError;
    bool fStarted = false;
    Uint32 fWakeType = 0;
    std::atomic<bool> fWakePending{false};
    std::atomic<bigtime_t> fLastWake{0};
    // Hidden windows waiting to be destroyed.
    std::vector<SDL_Window*> fBuried;
    std::map<int32, Window> fWindows;
    std::map<Uint32, int32> fIds;
    uint32 fButtons = 0;

    bool fHavePendingKey = false;
    InputEvent fPendingKey;
    std::map<int32, std::string> fKeyBytes;

    std::vector<std::string> fDropPaths;
    int32 fDropWindow = 0;

    // The window last reported to have the keyboard.
    int32 fFocused = 0;
    bool fFocusChanged = false;
    // An open menu grabs the pointer.
    bool fCaptureWanted = false;

    SDL_Cursor* fCursor = nullptr;
    std::shared_ptr<CursorImage> fCursorImage;
};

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

// -- Presenting ----------------------------------------------------------------------

void SdlBackend::Copy(int32 id, const PixelSource& source, const BRegion& area)
{
    SDL_Window* window = Find(id);
    if (window == nullptr || source.data == nullptr)
        return;
    // Fetched each time: a resize replaces the surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr)
        return;
    int width = std::min(source.width, surface->w);
    int height = std::min(source.height, surface->h);
    Uint32 format = surface->format->format;
    // Cairo's RGB24 is 32-bit xRGB in native order, SDL's RGB888 (ARGB8888 with the
    // alpha ignored); anything else is converted.
    bool same = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    int bytesPerPixel = surface->format->BytesPerPixel;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    uint8* target = static_cast<uint8*>(surface->pixels);
    for (int32 i = 0; i < area.CountRects(); i++) {
        BRect r = area.RectAt(i) & BRect(0, 0, width - 1, height - 1);
        if (!r.IsValid())
            continue;
        int x = int(r.left);
        int y = int(r.top);
        int w = int(r.right) - x + 1;
        int h = int(r.bottom) - y + 1;
        const uint8* from = source.data + y * source.stride + x * 4;
        uint8* to = target + y * surface->pitch + x * bytesPerPixel;
        if (same) {
            for (int row = 0; row < h; row++)
                std::memcpy(to + row * surface->pitch, from + row * source.stride, size_t(w) * 4);
        } else {
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, from, source.stride, format, to,
                              surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

void SdlBackend::Show(int32 id, const BRegion& area)
{
    SDL_Window* window = Find(id);
    if (window == nullptr)
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr)
        return;
    std::vector<SDL_Rect> rects;
    BRect bounds(0, 0, surface->w - 1, surface->h - 1);
    for (int32 i = 0; i < area.CountRects(); i++) {
        BRect r = area.RectAt(i) & bounds;
        if (r.IsValid())
            rects.push_back(SDL_Rect{int(r.left), int(r.top), int(r.right - r.left) + 1,
                                     int(r.bottom - r.top) + 1});
    }
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
}

// -- The pointer ---------------------------------------------------------------------

void SdlBackend::SetCursor(const std::shared_ptr<CursorImage>& image)
{
    if (image == fCursorImage || (image && fCursorImage && *image == *fCursorImage))
        return;
    SDL_Cursor* cursor = nullptr;
    if (image != nullptr && !image->systemDefault)
        cursor = SDL_CreateCursor(image->data, image->mask, 16, 16, image->hotX, image->hotY);
    SDL_SetCursor(cursor != nullptr ? cursor : SDL_GetDefaultCursor());
    if (fCursor != nullptr)
        SDL_FreeCursor(fCursor);
    fCursor = cursor;
    fCursorImage = image;
}

void SdlBackend::SetCursorVisible(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// -- The clipboard and the pointer grab ----------------------------------------------

void SdlBackend::SetClipboardText(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

std::string SdlBackend::ClipboardText()
{
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}

// SDL grabs through the window that has the keyboard; without one (nothing of ours is
// active) the grab is refused and only our own windows report the pointer.
void SdlBackend::CaptureMouse(bool capture)
{
    fCaptureWanted = capture;
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

// -- Events --------------------------------------------------------------------------

void SdlBackend::EmitPendingKey(std::vector<InputEvent>& events)
{
    if (!fHavePendingKey)
        return;
    fHavePendingKey = false;
    fKeyBytes[fPendingKey.key] = fPendingKey.bytes;
    events.push_back(fPendingKey);
}

void SdlBackend::KeyDown(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events)
{
    EmitPendingKey(events);
    InputEvent e;
    e.window = IdFor(key.windowID);
    e.modifiers = BeModifiers(key.keysym.mod);
    e.key = BeKeyCode(key.keysym.scancode);
    e.repeat = key.repeat != 0;
    e.when = system_time();
    if (IsModifierKey(key.keysym.sym)) {
        e.type = EventType::kModifiersChanged;
        events.push_back(e);
        return;
    }
    e.type = EventType::kKeyDown;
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
    if (c >= 'a' && c <= 'z' && (e.modifiers & (B_SHIFT_KEY | B_CAPS_LOCK)) != 0)
        c = char(c - 'a' + 'A');
    if (c != 0)
        e.bytes.assign(1, c);
    fPendingKey = e;
    fHavePendingKey = true;
}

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
    auto found = fKeyBytes.find(e.key);
    if (found != fKeyBytes.end())
        e.bytes = found->second;
    events.push_back(e);
}

void SdlBackend::WindowEvent(const SDL_WindowEvent& w, std::vector<InputEvent>& events)
{
    int32 id = IdFor(w.windowID);
    SDL_Window* window = Find(id);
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
        return;
    case SDL_WINDOWEVENT_MOVED:
        e.type = EventType::kMoved;
        e.frame = FrameOf(window);
        break;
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

void SdlBackend::PollEvents(std::vector<InputEvent>& events)
{
    Bury();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == fWakeType) {
            fWakePending.store(false);
            continue;
        }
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
            if (button == 0)
                break;
            InputEvent e;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            e.type = down ? EventType::kMouseDown : EventType::kMouseUp;
            e.window = IdFor(event.button.windowID);
            e.where = BPoint(float(event.button.x), float(event.button.y));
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
            SDL_GetMouseState(&x, &y);
            e.where = BPoint(float(x), float(y));
            float dx = event.wheel.preciseX;
            float dy = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            // BeOS counts downwards and rightwards.
            e.wheelX = dx;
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
            fDropPaths.clear();
            fDropWindow = IdFor(event.drop.windowID);
            break;
        case SDL_DROPFILE:
            if (event.drop.file != nullptr) {
                fDropPaths.emplace_back(event.drop.file);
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
            if (window != nullptr && !fDropPaths.empty()) {
                InputEvent e;
                e.type = EventType::kFilesDropped;
                e.window = id;
                int gx, gy, wx, wy;
                SDL_GetGlobalMouseState(&gx, &gy);
                SDL_GetWindowPosition(window, &wx, &wy);
                e.where = BPoint(float(gx - wx), float(gy - wy));
                e.paths = fDropPaths;
                e.modifiers = BeModifiers(SDL_GetModState());
                e.when = system_time();
                events.push_back(e);
            }
            fDropPaths.clear();
            fDropWindow = 0;
            break;
        }
        default:
            break;
        }
    }
    EmitPendingKey(events);
    if (fFocusChanged)
        UpdateFocus(events);
}

// The window that has the keyboard, as SDL sees it once its events are read. Windows that
// never take the keyboard (menus, tool tips) do not count: SDL gives them the focus for a
// moment when it shows them without a window manager, and they hand it back.
void SdlBackend::UpdateFocus(std::vector<InputEvent>& events)
{
    fFocusChanged = false;
    // SDL drops the grab whenever the keyboard moves, even for that moment: take it again.
    if (fCaptureWanted)
        SDL_CaptureMouse(SDL_TRUE);
    SDL_Window* window = SDL_GetKeyboardFocus();
    int32 id = window != nullptr ? IdFor(SDL_GetWindowID(window)) : 0;
    auto found = fWindows.find(id);
    if (found != fWindows.end() && (found->second.spec.flags & B_AVOID_FOCUS))
        return;
    if (id == fFocused)
        return;
    InputEvent e;
    e.type = EventType::kActivated;
    e.when = system_time();
    if (fFocused != 0 && fWindows.count(fFocused) > 0) {
        e.window = fFocused;
        e.active = false;
        events.push_back(e);
    }
    fFocused = id;
    if (id != 0) {
        e.window = id;
        e.active = true;
        events.push_back(e);
    }
}

} // namespace

std::unique_ptr<Backend> CreateSdlBackend()
{
    return std::make_unique<SdlBackend>();
}

} // namespace display
