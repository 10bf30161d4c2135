// A display backend: the OS side of the display server. Every call comes from the
// display server's thread, except Wake, which any thread may call.
#pragma once

#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/Region.h"
#include "kits/interface/display/InputEvent.h"
#include "kits/interface/display/ScreenMode.h"

#include <memory>
#include <string>
#include <vector>

namespace display {

struct CursorImage;

// What a window asks of its OS window.
struct WindowSpec {
    BRect frame; // the content area in screen coordinates
    std::string title;
    window_look look = B_TITLED_WINDOW_LOOK;
    window_feel feel = B_NORMAL_WINDOW_FEEL;
    uint32 flags = 0;
    float minWidth = 0, maxWidth = 32768, minHeight = 0, maxHeight = 32768;
    // Tool tips and pop-up menus: no frame, no focus, above everything.
    bool tooltip = false;
    bool popupMenu = false;
};

// Pixels to show: 32-bit native xRGB rows.
struct PixelSource {
    const uint8* data = nullptr;
    int32 width = 0;
    int32 height = 0;
    int32 stride = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual const char* Name() const = 0;
    // On the display thread; false when the backend cannot run here.
    virtual bool Init() = 0;
    // Why Init failed, for the user; empty when it did not.
    virtual std::string InitError() const { return {}; }
    virtual void Shutdown() = 0;
    virtual ScreenMode Screen() = 0;

    // Blocks until an event arrives, Wake is called or the timeout (microseconds) passes.
    virtual void WaitForEvents(bigtime_t timeout) = 0;
    virtual void Wake() = 0;
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;

    virtual bool CreateWindow(int32 id, const WindowSpec& spec) = 0;
    virtual void DestroyWindow(int32 id) = 0;
    virtual void SetTitle(int32 id, const std::string& title) = 0;
    virtual void SetFrame(int32 id, BRect frame) = 0;
    virtual void SetSizeLimits(int32 id, const WindowSpec& spec) = 0;
    virtual void SetVisible(int32 id, bool visible) = 0;
    virtual void Activate(int32 id) = 0;

    // Presenting: Copy takes the pixels of area (window coordinates) from source, so
    // that the drawing thread may go on; Show then puts them on the screen.
    virtual void Copy(int32 id, const PixelSource& source, const BRegion& area) = 0;
    virtual void Show(int32 id, const BRegion& area) = 0;

    // Null: the system's default pointer.
    virtual void SetCursor(const std::shared_ptr<CursorImage>& cursor) = 0;
    virtual void SetCursorVisible(bool visible) = 0;

    // The clipboard's text: the desktop's, or one of the process's own.
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;
    // While an open menu tracks the pointer, presses outside our windows must reach us
    // too: the backend grabs the pointer where it can.
    virtual void CaptureMouse(bool capture) = 0;
};

std::unique_ptr<Backend> CreateHeadlessBackend();
// The SDL2 backend, or null when SDL2 finds no real display.
std::unique_ptr<Backend> CreateSdlBackend();

} // namespace display
