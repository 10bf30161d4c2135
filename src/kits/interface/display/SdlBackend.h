// The SDL2 backend: real windows on X11 or Wayland. The SDL files
// (SdlBackend, SdlKeys, SdlPresenting, SdlEvents) are the only ones that speak SDL.
//
// SDL facts this follows: every SDL call stays on the display thread; other threads
// wake it by pushing an event of our own registered type. Pixels go through the window
// surface (no accelerated framebuffer), fetched afresh for every presentation because a
// resize replaces it. SDL quietly falls back to its offscreen driver when there is no
// display; that driver is never taken: only x11 and wayland count.
#pragma once

#include "kits/interface/display/Backend.h"
#include "kits/interface/display/CursorImage.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace display {

// How SDL's keys, modifiers and buttons read in BeOS terms (SdlKeys.cpp).
int32 BeKeyCode(SDL_Scancode code);
// The byte of a key that has no text of its own; 0 for a character key.
char SpecialKeyByte(SDL_Keycode key);
bool IsModifierKey(SDL_Keycode key);
// Control is the shortcut key on Linux desktops, so it is BeOS's Command key; Alt is
// Option and the logo key Control.
uint32 BeModifiers(Uint16 mod);
uint32 BeButton(Uint8 button);
uint32 BeButtons(Uint32 state);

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

} // namespace display
