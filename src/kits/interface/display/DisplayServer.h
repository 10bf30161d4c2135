// The display server: one thread that owns the backend (SDL2 or headless), creates and
// changes the OS windows for the BWindows, shows their backing stores and turns the
// backend's events into calls on the windows. Every backend call happens on its thread;
// the other threads queue requests and wake it.
#pragma once

#include "kits/interface/display/Backend.h"
#include "kits/interface/display/CursorImage.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace display {

// The window side: BWindow implements it.
class WindowClient {
public:
    virtual ~WindowClient() = default;
    // On the display thread, with the server locked: post the event to the window's
    // queue and return; never wait and never call the server back.
    virtual void DisplayEvent(const InputEvent& event) = 0;
};

class DisplayServer {
public:
    // Starts the server on first use.
    static DisplayServer& Get();

    const char* BackendName();
    bool IsHeadless();
    ScreenMode Screen();

    // Windows. The id is valid at once; the OS window follows on the server's thread.
    // After DestroyWindow returns, the client is never called again.
    int32 CreateWindow(WindowClient* client, const WindowSpec& spec);
    void DestroyWindow(int32 id);
    void SetTitle(int32 id, const std::string& title);
    // Returns the frame's serial number, which the window's later reports carry.
    uint64 SetFrame(int32 id, BRect frame);
    void SetSizeLimits(int32 id, float minWidth, float maxWidth, float minHeight, float maxHeight);
    void SetVisible(int32 id, bool visible);
    void Activate(int32 id);
    int32 ActiveWindow();

    // Hands area of the pixels to the server and returns once they are copied, so the
    // caller may draw on; the returned number goes to WaitPresented, which returns once
    // they are on the screen. One presentation at a time per window: a caller that
    // presents faster than the screen takes waits for the previous one.
    uint64 Present(int32 id, const PixelSource& source, const BRegion& area);
    void WaitPresented(int32 id, uint64 sequence);

    // The pointer, for every window of the process.
    void SetCursor(std::shared_ptr<CursorImage> cursor);
    void HideCursor();
    void ShowCursor();
    // Hidden until the mouse next moves.
    void ObscureCursor();
    bool IsCursorHidden();

    // What the server last saw of the keyboard and the mouse.
    uint32 Modifiers();
    // The mouse in the window's coordinates and the buttons held; false for an unknown
    // window.
    bool GetMouse(int32 id, BPoint* where, uint32* buttons);

    // The clipboard's text (the desktop's on SDL). Reading waits for the server's thread.
    void SetClipboardText(const std::string& text);
    std::string ClipboardText();

    // While a window captures the input (an open menu), every mouse, wheel and key event
    // goes to it, in its own coordinates, wherever it happened; 0 ends the capture.
    void SetCapture(int32 id);
    int32 Capture();

    // Enters an event where the backend's events enter, for tests and tools.
    void InjectEvent(const InputEvent& event);
    // Returns once everything asked and injected before has been handled.
    void Sync();

    // Stops the thread (at exit); later calls do nothing.
    void Stop();

private:
    struct Record {
        WindowClient* client = nullptr;
        WindowSpec spec;
        bool visible = false;
        BPoint mouse;
        bool mouseInside = false;
        // Presenting.
        PixelSource source;
        BRegion pending;
        uint64 requested = 0;
        uint64 copied = 0;
        uint64 shown = 0;
        // Frames the program has set, and how many of them the backend has applied.
        uint64 framesSet = 0;
        uint64 framesApplied = 0;
    };

    DisplayServer();
    void Run();
    void Queue(std::function<void(Backend&)> request);
    void ServeRequests();
    void ServePresents();
    void Deliver(InputEvent& event);
    bool BlockedByModal(int32 id);
    void SetCursorNow(Backend& backend);

    std::mutex fLock;
    std::condition_variable fChanged;
    std::unique_ptr<Backend> fBackend;
    std::thread fThread;
    bool fReady = false;
    // Why the display could not be opened; the process ends with it.
    std::string fStartError;
    bool fStopping = false;
    bool fStopped = false;
    std::string fBackendName;
    ScreenMode fScreen;

    std::vector<std::function<void(Backend&)>> fRequests;
    std::vector<InputEvent> fInjected;
    bool fPresentsPending = false;
    uint64 fSyncRequested = 0;
    uint64 fSyncDone = 0;

    int32 fNextId = 1;
    std::map<int32, Record> fWindows;
    int32 fActive = 0;
    int32 fMouseWindow = 0;
    int32 fCapture = 0;
    uint32 fModifiers = 0;
    uint32 fButtons = 0;
    BPoint fScreenMouse;

    // Multi-clicks.
    bigtime_t fLastClickTime = 0;
    BPoint fLastClickWhere;
    uint32 fLastClickButton = 0;
    int32 fLastClickWindow = 0;
    int32 fClicks = 0;

    std::shared_ptr<CursorImage> fCursor;
    int32 fHideCount = 0;
    bool fObscured = false;
};

} // namespace display
